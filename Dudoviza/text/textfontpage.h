// CTFontPag0: the font page of the character sheet. It edits copies of the current text
// settings: the Latin and the Chinese font (one list, switched by two radio buttons), the
// character width and height (each shown in a unit of its own list, kept in quarter points),
// the named sizes, the script position, bold with its weight and italic with its slant, and it
// shows a typeset sample of the two fonts.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/propertypage.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/static.h"

class CTextSettings;

// Which font the list edits.
constexpr int kFontKindLatin = 0;
constexpr int kFontKindChinese = 1;

class CTFontPag0 : public CPropertyPage {
    DECLARE_DYNCREATE(CTFontPag0)
public:
    // With the defaults of a new settings record.
    CTFontPag0();
    explicit CTFontPag0(const CTextSettings& settings);

    // The unit code of an entry of the unit lists; another index is points (asserted).
    static int UnitCodeFromIndex(int nIndex);

    int m_nFontKind = kFontKindLatin;
    CString m_strLatinFont;
    CString m_strChineseFont;
    int m_nXSize = 0; // quarter points
    int m_nYSize = 0;
    CListBox m_FontList;
    CButton m_btnLatin;
    CButton m_btnChinese;
    CStatic m_stcLatinName;
    CStatic m_stcChineseName;
    CSpinButtonCtrl m_spinXSize;
    CComboBox m_cbXUnit;
    CSpinButtonCtrl m_spinYSize;
    CComboBox m_cbYUnit;
    CComboBox m_cbNamedSize;
    CSpinButtonCtrl m_spinSlant;
    float m_fXSize = 0.0f; // in the X unit
    float m_fYSize = 0.0f; // in the Y unit
    int m_nWeight = 0;
    int m_nScript = 0;
    int m_nSlant = 0; // degrees
    int m_bBold = 0;
    int m_bItalic = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Reads the page; the sizes shown become the sizes kept, also when OK came by the Enter
    // key while a size field still had the focus.
    BOOL OnKillActive() override;

    void OnLatinClicked();
    void OnChineseClicked();
    void OnFontSelected();
    void OnNamedSizeSelected();
    void OnXUnitChanged();
    void OnYUnitChanged();
    void OnXSizeLeft();
    void OnYSizeLeft();
    void OnXSizeSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnYSizeSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSlantSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBoldClicked();
    void OnItalicClicked();
    DECLARE_MESSAGE_MAP()

private:
    void TakeSettings(const CTextSettings& settings);
    // Empties the list and fills it for the font kind, selecting the entry of its font.
    void FillFontList();
    int XUnitCode() const;
    int YUnitCode() const;
    // The size in quarter points of a shown value (whole part of the value + 0.5, at least 1).
    static int QuarterPoints(float shown, int nUnit);
    static float ShownSize(int nQuarterPoints, int nUnit);
    // Whether entry nIndex of the list stands for a font the machine has.
    bool IsEntryInstalled(int nIndex) const;
    void DrawFontEntry(LPDRAWITEMSTRUCT lpDis);
    void PaintSample();
    // Confirms a size field: read, rounded to whole quarter points, shown again.
    void ConfirmSize(int& nSize, float& fShown, int nUnit);

    // Set while a size field is confirmed: its prompt takes the focus from the field, which
    // must not start another check.
    bool m_bConfirming = false;
};
