// CArrayDialog: what the four modal array dialogs share. The starting values come from the
// first selected item (its line colour and width), lengths are shown in the unit the list
// chooses, the colour swatches open the colour dialog, the up-down controls report +1 and -1
// steps (range 0 to 100) that the dialog applies itself, and OK writes the profile.
// Each dialog names its unit values and its swatch colours; the swatch buttons, their drawing
// and OK are handled here once.
#pragma once

#include "Dudoviza/document/inifileio.h"
#include "outside/general/colorstruct.h"
#include "platform/ui/dialog.h"

#include <initializer_list>

class CAllLayer;
class CArrayUnitParam;
class CDrawingView;
class CGItem;

// Control ids the array dialogs share.
constexpr int IDC_ARRAY_NUM = 1106;
constexpr int IDC_ARRAY_NUM_SPIN = 1124;
constexpr int IDC_ARRAY_ANGLE = 1084;
constexpr int IDC_ARRAY_ANGLE_SPIN = 1125;
constexpr int IDC_ARRAY_ROTATE = 1126;
constexpr int IDC_ARRAY_COMPACT = 1127;
constexpr int IDC_ARRAY_COLORBLEND = 1340;
constexpr int IDC_ARRAY_WIDTHBLEND = 1341;
constexpr int IDC_ARRAY_COLORFROM = 1346;
constexpr int IDC_ARRAY_COLORTO = 1352;
constexpr int IDC_ARRAY_COLORTOY = 1353;
constexpr int IDC_ARRAY_LINEFROM = 1119;
constexpr int IDC_ARRAY_LINETO = 1121;
constexpr int IDC_ARRAY_LINETOY = 1122;
constexpr int IDC_ARRAY_UNIT = 1205;
constexpr int IDC_ARRAY_SETCENTER = 1478;
constexpr int IDC_ARRAY_CENTERX = 1480;
constexpr int IDC_ARRAY_CENTERY = 1482;

// The range every width field accepts.
constexpr double kArrayMaxLineWidth = 10000.0;
// The up-down range that makes every arrow click a step of +1 or -1.
constexpr int kArraySpinLower = 0;
constexpr int kArraySpinUpper = 100;

class CArrayDialog : public CDialog, public CInifileIO {
public:
    CArrayDialog(UINT nIDTemplate, CDrawingView* pView, CWnd* pParent);

    CDrawingView* m_pView = nullptr;

protected:
    // The dialog's values that carry the unit its lengths are held in.
    virtual CArrayUnitParam& UnitParam() = 0;
    virtual const CArrayUnitParam& UnitParam() const = 0;
    // The colour a swatch button shows and edits; null for any other control.
    virtual COLORSTRUCT* SwatchColor(int nIDCtl) = 0;
    // After the fields pass their checks on OK and before the profile is written: what a
    // dialog takes from its controls beyond the exchanged fields.
    virtual void OnValuesAccepted() {}

    void OnOK() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnSwatchClicked(UINT nIDCtl);
    DECLARE_MESSAGE_MAP()

    CAllLayer* GetDrawing() const;
    // The earliest selected item still selected; null without one.
    CGItem* GetFirstSelected() const;
    // Its line colour and width (points); black and 0 without a selection.
    COLORSTRUCT FirstSelectedColor() const;
    double FirstSelectedWidth() const;

    // A colour in the profile as its text form; read back with the name emptied.
    BOOL WriteColor(LPCTSTR lpszSection, LPCTSTR lpszKey, const COLORSTRUCT& color);
    BOOL ReadColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORSTRUCT& color);

    // A swatch: a grey frame round the colour.
    void DrawSwatch(LPDRAWITEMSTRUCT lpDrawItemStruct, const COLORSTRUCT& color);
    // The colour dialog over the document's colours; the member and swatch change on OK.
    void PickSwatchColor(int nIDButton, COLORSTRUCT& color);

    // A length in points shown in the dialog's unit.
    double PointsInUnit(double dPoints) const;
    // The lengths move from the held unit to the list's selection, which becomes the held one.
    void ConvertToSelectedUnit(std::initializer_list<double*> lengths);
    // The list's selection, where there is one, becomes the held unit.
    void RememberSelectedUnit();

    void SetSpinRange(int nID, int nLower, int nUpper);
    // A count up or down by one step, never below 1; the fields show it.
    void StepCount(int& nCount, NMHDR* pNMHDR, LRESULT* pResult);
    static int SpinStep(NMHDR* pNMHDR) { return SpinStepOf(pNMHDR); }

public:
    // +1 or -1 for an up-down step notification.
    static int SpinStepOf(NMHDR* pNMHDR);

protected:
    void EnableControls(std::initializer_list<int> ids, BOOL bEnable);
    // The unit list's selection; -1 without one.
    int GetUnitSelection() const;
    void SelectUnit(int nIndex);
};
