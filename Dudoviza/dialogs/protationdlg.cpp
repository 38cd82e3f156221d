/*
 * Collects a centre and an angle of rotation. m_ptCenterInput holds the centre in points as the
 * fields mean it, absolute or relative, and the fields show it converted to the selected units.
 * Typed centre values reach it when a field loses the focus, spin steps reach it at once, and OnOK
 * reads the fields a last time before it works out the absolute m_ptCenter. The unit choices are
 * loaded from the profile when the dialog opens and saved on OK, so cancelling leaves the stored
 * ones alone.
 */
#include "Dudoviza/dialogs/protationdlg.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/spinbutton.h"

namespace {

const char kRotationSection[] = "CPRotationDlg";
const char kRotationHUnitKey[] = "m_nLastHUnitIndex";
const char kRotationVUnitKey[] = "m_nLastVUnitIndex";
constexpr int kAngleSpinLower = 0;
constexpr int kAngleSpinUpper = 100;
constexpr double kFullTurn = 360.0;

} // namespace

CPRotationDlg::CPRotationDlg() : CPRotationDlg(CFRect()) {}

CPRotationDlg::CPRotationDlg(CFRect rcBound) : CTransformDialog(IDD_TRANSFORM_ROTATION, rcBound) {}

BEGIN_MESSAGE_MAP(CPRotationDlg, CTransformDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CELL_CENTRE, IDC_CELL_UPPER_RIGHT, OnCellClicked)
    ON_CONTROL(BN_CLICKED, IDC_ROTATION_RELATIVE, OnRelative)
    ON_CONTROL(EN_CHANGE, IDC_TRANSFORM_H, OnFieldChanged)
    ON_CONTROL(EN_CHANGE, IDC_TRANSFORM_V, OnFieldChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_TRANSFORM_H, OnHKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_TRANSFORM_V, OnVKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_ROTATION_ANGLE, OnAngleKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_H_SPIN, OnHSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_V_SPIN, OnVSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ROTATION_ANGLE_SPIN, OnAngleSpin)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRANSFORM_H_UNIT, OnUnitChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRANSFORM_V_UNIT, OnUnitChanged)
END_MESSAGE_MAP()

BOOL CPRotationDlg::WriteToIni()
{
    // The second key is not written when the first fails. ReadFromIni then falls back to the
    // defaults if a key is absent.
    return WriteValue(kRotationSection, kRotationHUnitKey, INI_INT, &m_nLastHUnitIndex) &&
           WriteValue(kRotationSection, kRotationVUnitKey, INI_INT, &m_nLastVUnitIndex);
}

BOOL CPRotationDlg::ReadFromIni()
{
    // Both units or neither: one key alone is not trusted.
    if (ReadValue(kRotationSection, kRotationHUnitKey, INI_INT, &m_nLastHUnitIndex) &&
        ReadValue(kRotationSection, kRotationVUnitKey, INI_INT, &m_nLastVUnitIndex))
        return TRUE;
    // The first read may have succeeded and changed its member already, so both are set back.
    m_nLastHUnitIndex = kDefaultTransformUnitIndex;
    m_nLastVUnitIndex = kDefaultTransformUnitIndex;
    return FALSE;
}

void CPRotationDlg::DoDataExchange(CDataExchange* pDX)
{
    CTransformDialog::DoDataExchange(pDX);
    // The base class exchanges the shared controls; the angle field exists just in this dialog and
    // is added here.
    DDX_Text(pDX, IDC_ROTATION_ANGLE, m_fAngle);
}

BOOL CPRotationDlg::OnInitDialog()
{
    CTransformDialog::OnInitDialog();
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_ROTATION_ANGLE_SPIN)))
        pSpin->SetRange32(kAngleSpinLower, kAngleSpinUpper);
    SetChecked(IDC_ROTATION_RELATIVE, FALSE);
    HideModeBoxInChinese(IDC_ROTATION_RELATIVE);
    ChooseCell(IDC_CELL_UPPER_LEFT);
    // CellCentre depends on the relative box, which was cleared above, so this is the absolute
    // corner of the bounds.
    m_ptCenterInput = CellCentre(IDC_CELL_UPPER_LEFT);
    // The result can be ignored: a failed read leaves the default units in the members. It must
    // come before the lists are selected from them.
    ReadFromIni();
    SelectUnitIndex(IDC_TRANSFORM_V_UNIT, m_nLastVUnitIndex);
    SelectUnitIndex(IDC_TRANSFORM_H_UNIT, m_nLastHUnitIndex);
    m_fAngle = 0.0;
    // Comes last because it converts with the units just selected and also writes the angle.
    ShowCentre();
    return TRUE;
}

// In relative mode the cell in the middle gives 0, 0, and the other cells give their distance from
// it.
CFPoint CPRotationDlg::CellCentre(int nCellID) const
{
    const CFPoint point = ReferencePoint(m_rcBound, nCellID);
    if (!IsRelative())
        return point;
    const CFPoint centre = BoundsCentre(m_rcBound);
    return {point.x - centre.x, point.y - centre.y};
}

void CPRotationDlg::ShowCentre()
{
    m_fH = PointsToUnit(m_ptCenterInput.x, HUnit());
    m_fV = PointsToUnit(m_ptCenterInput.y, VUnit());
    ShowFields();
}

void CPRotationDlg::OnCellClicked(UINT nID)
{
    m_ptCenterInput = CellCentre(ChooseCell(static_cast<int>(nID)));
    ShowCentre();
}

void CPRotationDlg::OnRelative()
{
    const int nCell = FirstSetCell();
    // A set cell replaces the numbers with its own point in the new mode. Typed relative values
    // have cleared the cells, so those stay as they are.
    if (nCell != kNoCell)
        m_ptCenterInput = CellCentre(nCell);
    ShowCentre();
}

void CPRotationDlg::OnFieldChanged()
{
    // The cell no longer describes a typed offset. Leaving it set would let OnRelative overwrite
    // the typed value with the cell's point.
    if (IsRelative())
        ClearCells();
}

void CPRotationDlg::OnHKillFocus()
{
    // The typed value is the centre now: shown as read, not recomputed from the old centre.
    UpdateData(TRUE);
    ShowFields();
    m_ptCenterInput.x = UnitToPoints(m_fH, HUnit());
}

void CPRotationDlg::OnVKillFocus()
{
    // The typed value is the centre now: shown as read, not recomputed from the old centre.
    UpdateData(TRUE);
    ShowFields();
    m_ptCenterInput.y = UnitToPoints(m_fV, VUnit());
}

void CPRotationDlg::OnAngleKillFocus()
{
    UpdateData(TRUE);
    ShowFields();
}

void CPRotationDlg::ShowFields()
{
    ShowValues();
    ShowNumber(IDC_ROTATION_ANGLE, m_fAngle);
}

void CPRotationDlg::OnHSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Takes in text typed since the last read, so the step starts from what the field shows.
    UpdateData(TRUE);
    m_fH += SpinStep(pNMHDR) > 0 ? 1 : -1;
    m_ptCenterInput.x = UnitToPoints(m_fH, HUnit());
    UpdateData(FALSE);
    *pResult = 0;
}

void CPRotationDlg::OnVSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_fV += SpinStep(pNMHDR) > 0 ? 1 : -1;
    m_ptCenterInput.y = UnitToPoints(m_fV, VUnit());
    UpdateData(FALSE);
    *pResult = 0;
}

void CPRotationDlg::OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_fAngle += reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // One turn is taken off at either end and the direction is kept: 359.5 plus 1 becomes 0.5, and
    // -359.5 minus 1 becomes -0.5. Exactly 360 or -360 becomes 0.
    if (m_fAngle >= kFullTurn)
        m_fAngle -= kFullTurn;
    else if (m_fAngle <= -kFullTurn)
        m_fAngle += kFullTurn;
    UpdateData(FALSE);
    *pResult = 0;
}

void CPRotationDlg::OnUnitChanged()
{
    // Picks up the typed angle, which ShowCentre writes back. The centre numbers read here are in
    // the old unit and are replaced from m_ptCenterInput.
    UpdateData(TRUE);
    ShowCentre();
}

void CPRotationDlg::OnOK()
{
    UpdateData(TRUE);
    // Reads the centre again from the fields, so a value typed without leaving its field still
    // counts.
    m_ptCenterInput = {UnitToPoints(m_fH, HUnit()), UnitToPoints(m_fV, VUnit())};
    if (IsRelative()) {
        const CFPoint centre = BoundsCentre(m_rcBound);
        // With the centre of the bounds at x = 200, an offset of 50 turns about x = 250.
        m_ptCenter = {centre.x + m_ptCenterInput.x, centre.y + m_ptCenterInput.y};
    } else {
        m_ptCenter = m_ptCenterInput;
    }
    const int nH = HUnit();
    const int nV = VUnit();
    // A list without a selection gives a negative index, which is replaced by the default before
    // it is saved.
    m_nLastHUnitIndex = nH >= 0 ? nH : kDefaultTransformUnitIndex;
    m_nLastVUnitIndex = nV >= 0 ? nV : kDefaultTransformUnitIndex;
    WriteToIni();
    CTransformDialog::OnOK();
}
