// The font dialog: the font library and font of a FONT record and its two character sizes,
// in one of three templates (full, sizes only, fonts only). DlgGetFont (fontdialogs.h) runs it.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/ui/dialog.h"

class GLOBALENV;

class CFontDlg : public CDialog {
public:
    CFontDlg(UINT nIDTemplate, CWnd* pParentWnd);
    ~CFontDlg() override;

    FONT m_Font;                  // the working copy
    int m_nType = 0;              // FONTDLG_FULL, FONTDLG_SIZE or FONTDLG_STYLE
    GLOBALENV* m_pEnv = nullptr;  // handed to DlgGetFont; may be null
    int m_nUnit;                  // the unit of the size fields
    int m_nReserved = 0;          // handed on to the attribute dialog

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnPaint() override;

private:
    void InitSizes();
    void InitSpinBars();
    void InitFonts();
    // A size field read in points, rounded to a quarter point (at least 0.25).
    double ReadSizePoints(int nID) const;
    void ShowSize(int nID, double dPoints);
    void RefreshSample();
    void DrawSample(CDC& dc, const CRect& rect);
    // The library the font lists show for the current library (1 for the group).
    int ListedLibrary() const;
    void SelectCurrentStyle();

    void OnAccept();
    BOOL AcceptSizes();
    BOOL AcceptFontNumber(const CString& text);
    void OnVariant();
    void OnAttributes();
    void OnSizeList(UINT nCode);
    void OnStyleList(UINT nCode);
    void OnTypeList(UINT nCode);
    void OnSizeEdit(int nFrom, int nTo);
    void OnUnitChange();
    BOOL CheckUnitChangeSize(int nID);
};

// The unit code of an entry of the unit list, and the entry of a unit code (code 5 is no
// entry of the list).
int FontUnitFromIndex(int nIndex);
int FontIndexFromUnit(int nUnit);
// The spin step of a unit, in points.
double FontUnitStep(int nUnit);
