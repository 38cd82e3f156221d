// CMultiCopyDialog: the values of MultiCopy: the number of copies, the first offset and its
// growth, scaling by ratios ("Proportional") or by size increments, the turn per copy and
// the colour and width gradients.
#pragma once

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/document/arrayparams.h"

constexpr int IDC_MULTICOPY_OFFSETX = 1109;
constexpr int IDC_MULTICOPY_OFFSETY = 1111;
constexpr int IDC_MULTICOPY_OFFSETXINC = 1110;
constexpr int IDC_MULTICOPY_OFFSETYINC = 1112;
constexpr int IDC_MULTICOPY_PROPORTIONAL = 1020;
constexpr int IDC_MULTICOPY_SCALEX = 1114;
constexpr int IDC_MULTICOPY_SCALEY = 1115;
constexpr int IDC_MULTICOPY_WIDTHINC = 1116;
constexpr int IDC_MULTICOPY_HEIGHTINC = 1118;

class CMultiCopyDialog : public CArrayDialog, public CMultiCopyParam {
public:
    CMultiCopyDialog(CDrawingView* pView, CWnd* pParent = nullptr);

    BOOL WriteToIni() override;
    BOOL ReadFromIni() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    CArrayUnitParam& UnitParam() override { return *this; }
    const CArrayUnitParam& UnitParam() const override { return *this; }
    COLORSTRUCT* SwatchColor(int nIDCtl) override;
    void OnValuesAccepted() override;
    void OnUnitChange();
    void OnProportional();
    DECLARE_MESSAGE_MAP()

private:
    void SetDefaults();
    // Ratios when proportional, increments otherwise.
    void EnableScaleFields(BOOL bProportional);
};
