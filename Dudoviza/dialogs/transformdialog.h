// CTransformDialog: what the Positions, Size, Rotate and Skew dialogs share. Each is built
// with the bounds of the selection and hands back numbers in points or degrees; the view does
// the work. Two number fields H and V with up-down arrows, a unit list beside each (not for
// skew), a 3x3 grid of reference cells that act as one choice, and a check box that changes
// what the fields mean. Upper and lower mean larger and smaller y: the document's y grows
// upward, so the bounds' top field is the lower edge.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/gdi/bitmap.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_TRANSFORM_POSITION = 10005;
constexpr UINT IDD_TRANSFORM_SIZE = 10006;
constexpr UINT IDD_TRANSFORM_ROTATION = 10007;
constexpr UINT IDD_TRANSFORM_SKEW = 10008;

constexpr int IDC_TRANSFORM_H = 10059;
constexpr int IDC_TRANSFORM_H_SPIN = 10061;
constexpr int IDC_TRANSFORM_V = 10060;
constexpr int IDC_TRANSFORM_V_SPIN = 10044;
constexpr int IDC_TRANSFORM_H_UNIT = 1176;
constexpr int IDC_TRANSFORM_V_UNIT = 1166;
constexpr int IDC_POSITION_RELATIVE = 10062;
constexpr int IDC_ROTATION_RELATIVE = 10063;
constexpr int IDC_SKEW_ANCHOR = 10064;
constexpr int IDC_SIZE_PROPORTIONAL = 10065;
constexpr int IDC_ROTATION_ANGLE = 10047;
constexpr int IDC_ROTATION_ANGLE_SPIN = 10051;

// The reference cells; the centre one is a radio button, the other eight check boxes.
constexpr int IDC_CELL_CENTRE = 10066;
constexpr int IDC_CELL_MIDDLE_LEFT = 10067;
constexpr int IDC_CELL_UPPER_LEFT = 10068;
constexpr int IDC_CELL_LOWER_LEFT = 10069;
constexpr int IDC_CELL_LOWER_CENTRE = 10070;
constexpr int IDC_CELL_UPPER_CENTRE = 10071;
constexpr int IDC_CELL_LOWER_RIGHT = 10072;
constexpr int IDC_CELL_MIDDLE_RIGHT = 10073;
constexpr int IDC_CELL_UPPER_RIGHT = 10074;
// The axes picture beside the grid, and its image.
constexpr int IDC_TRANSFORM_AXES = 10076;
constexpr UINT IDB_COORDINATE_ANGLE = 10130;
// The order in which the cells are looked at; the first one set wins.
constexpr int kReferenceCells[] = {IDC_CELL_CENTRE,      IDC_CELL_UPPER_LEFT,  IDC_CELL_UPPER_CENTRE,
                                   IDC_CELL_UPPER_RIGHT, IDC_CELL_MIDDLE_LEFT, IDC_CELL_MIDDLE_RIGHT,
                                   IDC_CELL_LOWER_LEFT,  IDC_CELL_LOWER_CENTRE, IDC_CELL_LOWER_RIGHT};
// No cell set.
constexpr int kNoCell = 0;
// The unit index a list without selection counts as (mm).
constexpr int kDefaultTransformUnitIndex = 1;

// The cell's reference point of the bounds.
CFPoint ReferencePoint(const CFRect& rcBound, int nCellID);
// The column (-1 left, 0 centre, 1 right) and row (-1 lower, 0 middle, 1 upper) of a cell.
int CellColumn(int nCellID);
int CellRow(int nCellID);
CFPoint BoundsCentre(const CFRect& rcBound);
// Unit list index to unit code; any other index gives points.
int UnitCodeFromIndex(int nIndex);
double UnitToPoints(double dValue, int nUnitIndex);
double PointsToUnit(double dPoints, int nUnitIndex);

void RegisterTransformDialogTemplates();

class CTransformDialog : public CDialog {
public:
    CTransformDialog(UINT nIDTemplate, const CFRect& rcBound);

    CFRect m_rcBound;
    double m_fH = 0.0;
    double m_fV = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Shows the axes picture.
    BOOL OnInitDialog() override;

    // A click on a cell: it alone is set. Returns the cell id.
    int ChooseCell(int nCellID);
    void ClearCells();
    // The first cell set in the looking order, or kNoCell.
    int FirstSetCell() const;
    void EnableCells(BOOL bEnable);
    // The Chinese templates of the position and rotation dialogs carry the mode box without
    // showing it, so relative mode stays off there.
    void HideModeBoxInChinese(int nID);
    BOOL IsChecked(int nID) const;
    void SetChecked(int nID, BOOL bCheck);

    // "%.3f" of a value and the number that text reads back as.
    static double ShownValue(double dValue);
    // Writes both fields with three decimals; the members become the shown numbers. Writing
    // a field is a change of it, so its change handler runs.
    void ShowValues();
    // One field written with three decimals; the value becomes the shown number.
    void ShowNumber(int nID, double& dValue);
    // A field's text as a number; FALSE (value unchanged) when it is none.
    BOOL ReadField(int nID, double& dValue) const;
    // Both fields into m_fH and m_fV without a message: a field part-typed ("-", empty) keeps
    // its member, since a change notification comes with every key.
    void ReadFieldsQuietly();

    int UnitIndex(int nListID) const;
    void SelectUnitIndex(int nListID, int nIndex);
    int HUnit() const { return UnitIndex(IDC_TRANSFORM_H_UNIT); }
    int VUnit() const { return UnitIndex(IDC_TRANSFORM_V_UNIT); }

    // +1 for a negative position change (the upper arrow), -1 for any other, 0 for none.
    static int SpinStep(NMHDR* pNMHDR);

private:
    // The picture's image, owned while the dialog lives.
    CBitmap m_bmAxes;
};
