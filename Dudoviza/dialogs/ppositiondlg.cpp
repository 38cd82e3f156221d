/*
 * Holds one position in points, m_ptPosition, and shows it in two fields that can have different
 * units. Cell clicks, typing and spin steps change that position, while a unit change keeps it and
 * rewrites the numbers. In relative mode the position is an offset from the centre of the bounds,
 * otherwise a coordinate, and OnOK turns either into the move m_ptOffset. The mode is read from
 * the check box whenever it matters, so a set cell's position is worked out again when the box
 * changes.
 */
#include "Dudoviza/dialogs/ppositiondlg.h"

#include "platform/ui/ctldefs.h"

int CPPositionDlg::s_nLastHUnitIndex = kDefaultTransformUnitIndex;
int CPPositionDlg::s_nLastVUnitIndex = kDefaultTransformUnitIndex;

CPPositionDlg::CPPositionDlg() : CPPositionDlg(CFRect()) {}

CPPositionDlg::CPPositionDlg(CFRect rcBound) : CTransformDialog(IDD_TRANSFORM_POSITION, rcBound) {}

BEGIN_MESSAGE_MAP(CPPositionDlg, CTransformDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CELL_CENTRE, IDC_CELL_UPPER_RIGHT, OnCellClicked)
    ON_CONTROL(BN_CLICKED, IDC_POSITION_RELATIVE, OnRelative)
    ON_CONTROL(EN_CHANGE, IDC_TRANSFORM_H, OnHChanged)
    ON_CONTROL(EN_CHANGE, IDC_TRANSFORM_V, OnVChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_H_SPIN, OnHSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_V_SPIN, OnVSpin)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRANSFORM_H_UNIT, OnHUnitChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRANSFORM_V_UNIT, OnVUnitChanged)
END_MESSAGE_MAP()

BOOL CPPositionDlg::OnInitDialog()
{
    CTransformDialog::OnInitDialog();
    SetChecked(IDC_POSITION_RELATIVE, FALSE);
    HideModeBoxInChinese(IDC_POSITION_RELATIVE);
    ChooseCell(IDC_CELL_CENTRE);
    // CellPosition reads the relative box, so the box has to be cleared before this.
    m_ptPosition = CellPosition(IDC_CELL_CENTRE);
    SelectUnitIndex(IDC_TRANSFORM_H_UNIT, s_nLastHUnitIndex);
    SelectUnitIndex(IDC_TRANSFORM_V_UNIT, s_nLastVUnitIndex);
    // The conversion reads the unit lists, so both must have their selection by now.
    ShowPosition();
    return TRUE;
}

// With bounds from x 100 to 300, a cell on the right edge gives x = 300, or 100 in relative mode
// because the centre is at 200.
CFPoint CPPositionDlg::CellPosition(int nCellID) const
{
    const CFPoint point = ReferencePoint(m_rcBound, nCellID);
    if (!IsRelative())
        return point;
    const CFPoint centre = BoundsCentre(m_rcBound);
    return {point.x - centre.x, point.y - centre.y};
}

void CPPositionDlg::ShowPosition()
{
    m_fH = PointsToUnit(m_ptPosition.x, HUnit());
    m_fV = PointsToUnit(m_ptPosition.y, VUnit());
    ShowValues();
}

void CPPositionDlg::OnCellClicked(UINT nID)
{
    m_ptPosition = CellPosition(ChooseCell(static_cast<int>(nID)));
    ShowPosition();
}

void CPPositionDlg::OnRelative()
{
    const int nCell = FirstSetCell();
    // Without a set cell the position keeps its numbers, and they are then read in the new mode.
    if (nCell != kNoCell)
        m_ptPosition = CellPosition(nCell);
    ShowPosition();
}

void CPPositionDlg::OnHChanged()
{
    ReadFieldsQuietly();
    // A typed offset belongs to no cell. In absolute mode the cell stays, because it tells OnOK
    // which reference point goes to the typed coordinate.
    if (IsRelative())
        ClearCells();
    m_ptPosition.x = UnitToPoints(m_fH, HUnit());
}

void CPPositionDlg::OnVChanged()
{
    ReadFieldsQuietly();
    if (IsRelative())
        ClearCells();
    m_ptPosition.y = UnitToPoints(m_fV, VUnit());
}

void CPPositionDlg::OnHSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int nStep = SpinStep(pNMHDR);
    if (nStep == 0)
        return;
    // The step is added before the conversion, so it counts in the field's own unit.
    m_ptPosition.x = UnitToPoints(m_fH + nStep, HUnit());
    ShowPosition();
}

void CPPositionDlg::OnVSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int nStep = SpinStep(pNMHDR);
    if (nStep == 0)
        return;
    m_ptPosition.y = UnitToPoints(m_fV + nStep, VUnit());
    ShowPosition();
}

void CPPositionDlg::OnHUnitChanged()
{
    UpdateData(TRUE);
    ShowPosition();
}

void CPPositionDlg::OnVUnitChanged()
{
    UpdateData(TRUE);
    ShowPosition();
}

void CPPositionDlg::OnOK()
{
    UpdateData(TRUE);
    if (IsRelative()) {
        m_ptOffset = m_ptPosition;
    } else {
        // With no cell set (relative mode cleared them and was switched off again) the fields
        // name the new centre, rather than leaving the move undefined.
        const int nCell = FirstSetCell();
        const CFPoint reference = ReferencePoint(m_rcBound, nCell == kNoCell ? IDC_CELL_CENTRE : nCell);
        // A reference point at x = 200 and a typed 250 give a move of 50.
        m_ptOffset = {m_ptPosition.x - reference.x, m_ptPosition.y - reference.y};
    }
    const int nH = HUnit();
    const int nV = VUnit();
    // A negative index means no usable list selection and must not be remembered.
    s_nLastHUnitIndex = nH >= 0 ? nH : kDefaultTransformUnitIndex;
    s_nLastVUnitIndex = nV >= 0 ? nV : kDefaultTransformUnitIndex;
    CTransformDialog::OnOK();
}
