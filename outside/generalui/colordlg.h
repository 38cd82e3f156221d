// CTeskColorDlg: the colour dialog of the library general. It edits a whole COLORSTRUCT:
// RGB or CMYK components (0-255), the name, or a colour taken from the document's colour
// list shown as swatches. GetColor gives the record as chosen: a colour left untouched comes
// back exactly as it came in (a separation colour keeps its model and tint), a picked swatch
// comes back as the list holds it, an edited one as an RGB or CMYK record with the name
// shown.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/list.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

// The colour list of a document, as the program hands it over.
using CColorList = CList<COLORSTRUCT, COLORSTRUCT>;

constexpr UINT IDD_GENERAL_COLOR = 2600;

// The swatches of the colour list; a click picks a colour.
class CColorSwatches : public CWnd {
public:
    CColorList* m_pList = nullptr;
    int m_nSelected = -1;
    // The swatch at a client point, or -1.
    int SwatchAt(CPoint point) const;
    CRect SwatchRect(int nIndex) const;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
};

class CTeskColorDlg : public CDialog {
public:
    // pColorList may be null (no swatches); pColor null starts from black.
    CTeskColorDlg(CColorList* pColorList, const COLORSTRUCT* pColor, CWnd* pParent = nullptr);
    ~CTeskColorDlg() override;

    // Copies the chosen colour (the whole record); valid after IDOK.
    void GetColor(COLORSTRUCT* pColor) const;

    int m_nModel = 0; // 0 RGB, 1 CMYK
    int m_nValue[4] = {0, 0, 0, 0};
    CString m_strName;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;
    void OnModelChanged();
    void OnComponentChanged();
    void OnSwatchPicked();
    DECLARE_MESSAGE_MAP()

private:
    void LoadFields();
    void LoadCMYKValues();
    void ShowColor();
    void ShowLabels();
    void PaintPreview();

    CColorList* m_pColorList;
    COLORSTRUCT m_color;
    CString m_strLoadedName;
    BOOL m_bEdited = FALSE;
    BOOL m_bUpdating = FALSE;
    CColorSwatches m_wndSwatches;
};

// Registers general's dialog templates (the colour dialog); the dialog does it when made.
void RegisterGeneralDialogs();
