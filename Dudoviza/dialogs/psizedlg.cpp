/*
 * Edits a width and a height that are held twice: as points in m_fWidth and m_fHeight, and as
 * field values in m_fH and m_fV in the selected units. Typing updates the field values, leaving a
 * field or using a spin button carries them over to the points, and a unit change goes the other
 * way. In proportional mode a change on one side derives the other through m_fRatio, height over
 * width as the dialog opened. OnOK builds m_rcResult around the chosen reference point, which
 * stays where it is.
 */
#include "Dudoviza/dialogs/psizedlg.h"

#include "Dudoviza/dialogs/fieldnumber.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"

#include <algorithm>

namespace {

// The longest field text read when a field is left.
constexpr int kSizeFieldTextMax = 255;
// Below this a ratio gives no width from a height.
constexpr double kMinSizeRatio = 1e-10;

} // namespace

int CPSizeDlg::s_nLastHUnitIndex = kDefaultTransformUnitIndex;
int CPSizeDlg::s_nLastVUnitIndex = kDefaultTransformUnitIndex;

CPSizeDlg::CPSizeDlg() : CPSizeDlg(CFRect()) {}

CPSizeDlg::CPSizeDlg(CFRect rcBound) : CTransformDialog(IDD_TRANSFORM_SIZE, rcBound) {}

BEGIN_MESSAGE_MAP(CPSizeDlg, CTransformDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CELL_CENTRE, IDC_CELL_UPPER_RIGHT, OnCellClicked)
    ON_CONTROL(BN_CLICKED, IDC_SIZE_PROPORTIONAL, OnProportional)
    ON_CONTROL(EN_CHANGE, IDC_TRANSFORM_H, OnHChanged)
    ON_CONTROL(EN_CHANGE, IDC_TRANSFORM_V, OnVChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_TRANSFORM_H, OnHKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_TRANSFORM_V, OnVKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_H_SPIN, OnHSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_V_SPIN, OnVSpin)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRANSFORM_H_UNIT, OnHUnitChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRANSFORM_V_UNIT, OnVUnitChanged)
END_MESSAGE_MAP()

void CPSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CTransformDialog::DoDataExchange(pDX);
    DDV_MinMaxDouble(pDX, m_fH, -kSizeFieldLimit, kSizeFieldLimit);
    DDV_MinMaxDouble(pDX, m_fV, -kSizeFieldLimit, kSizeFieldLimit);
}

BOOL CPSizeDlg::OnInitDialog()
{
    CTransformDialog::OnInitDialog();
    SetChecked(IDC_SIZE_PROPORTIONAL, FALSE);
    ChooseCell(IDC_CELL_CENTRE);
    m_fWidth = m_rcBound.right - m_rcBound.left;
    m_fHeight = m_rcBound.bottom - m_rcBound.top;
    // Bounds of 200 by 100 give 0.5. Bounds without width give 0, which WidthFromHeight recognises
    // and leaves the width alone.
    m_fRatio = m_fWidth != 0.0 ? m_fHeight / m_fWidth : 0.0;
    SelectUnitIndex(IDC_TRANSFORM_V_UNIT, s_nLastVUnitIndex);
    SelectUnitIndex(IDC_TRANSFORM_H_UNIT, s_nLastHUnitIndex);
    m_fH = PointsToUnit(m_fWidth, HUnit());
    m_fV = PointsToUnit(m_fHeight, VUnit());
    m_bEdited = 0;
    RoundFields();
    return TRUE;
}

void CPSizeDlg::RoundFields()
{
    // Just the field values are rounded. The sizes in points keep their precision, so switching
    // units does not convert an already rounded number.
    m_fH = ShownValue(m_fH);
    m_fV = ShownValue(m_fV);
    // The fields' own change notifications would take the half-written pair for typing.
    m_bShowing = TRUE;
    UpdateData(FALSE);
    m_bShowing = FALSE;
}

void CPSizeDlg::HeightFromWidth()
{
    m_fHeight = m_fWidth * m_fRatio;
    m_fV = PointsToUnit(m_fHeight, VUnit());
}

void CPSizeDlg::WidthFromHeight()
{
    // A flat or empty selection has a ratio near 0, and dividing by it would give a huge or
    // infinite width.
    if (m_fRatio > kMinSizeRatio) {
        m_fWidth = m_fHeight / m_fRatio;
        m_fH = PointsToUnit(m_fWidth, HUnit());
    }
}

// Keeps the sign, which stands for mirroring: -90000 becomes -80000.
double CPSizeDlg::ClampSize(double dPoints)
{
    return std::clamp(dPoints, -kMaxSizePoints, kMaxSizePoints);
}

void CPSizeDlg::OnCellClicked(UINT nID)
{
    ChooseCell(static_cast<int>(nID));
}

void CPSizeDlg::OnProportional()
{
    // Switching the mode does not change the sizes; the ratio is applied at the next edit or spin
    // step.
    RoundFields();
}

void CPSizeDlg::OnHChanged()
{
    if (m_bShowing)
        return;
    // Tells the kill-focus handler that the number was typed and not merely passed over.
    m_bEdited = 1;
    ReadFieldsQuietly();
    if (!IsProportional())
        return;
    // Goes through points because the two fields may have different units: at a ratio of 0.5, a
    // width of 200 points gives a height of 100 points, then shown in the vertical unit. m_fWidth
    // and m_fHeight wait until the field is left.
    m_fV = PointsToUnit(UnitToPoints(m_fH, HUnit()) * m_fRatio, VUnit());
    RoundFields();
}

void CPSizeDlg::OnVChanged()
{
    if (m_bShowing)
        return;
    m_bEdited = 1;
    ReadFieldsQuietly();
    if (!IsProportional() || m_fRatio <= kMinSizeRatio)
        return;
    m_fH = PointsToUnit(UnitToPoints(m_fV, VUnit()) / m_fRatio, HUnit());
    RoundFields();
}

BOOL CPSizeDlg::ReadLeftField(int nID, double& dValue) const
{
    CString strText;
    GetDlgItemText(nID, strText);
    return ReadFieldNumber(strText.Left(kSizeFieldTextMax), dValue);
}

void CPSizeDlg::OnHKillFocus()
{
    // A text that is no number stays as typed: OK refuses it with the data exchange's message
    // and keeps the dialog open, where reading it as 0 would shrink the selection to nothing.
    if (!ReadLeftField(IDC_TRANSFORM_H, m_fH))
        return;
    m_fWidth = UnitToPoints(m_fH, HUnit());
    // The field is rewritten from the limited size, so it shows what is really held.
    if (m_fWidth != ClampSize(m_fWidth)) {
        m_fWidth = ClampSize(m_fWidth);
        m_fH = PointsToUnit(m_fWidth, HUnit());
    }
    // Tabbing through an untouched field must not derive the height again from a rounded width.
    // Clearing the flag also keeps the next field left from deriving this one back.
    if (IsProportional() && m_bEdited) {
        m_bEdited = 0;
        HeightFromWidth();
    }
    RoundFields();
}

void CPSizeDlg::OnVKillFocus()
{
    if (!ReadLeftField(IDC_TRANSFORM_V, m_fV))
        return;
    m_fHeight = UnitToPoints(m_fV, VUnit());
    if (m_fHeight != ClampSize(m_fHeight)) {
        m_fHeight = ClampSize(m_fHeight);
        m_fV = PointsToUnit(m_fHeight, VUnit());
    }
    if (IsProportional() && m_bEdited) {
        m_bEdited = 0;
        WidthFromHeight();
    }
    RoundFields();
}

void CPSizeDlg::OnHSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_fH += SpinStep(pNMHDR) > 0 ? 1 : -1;
    m_fWidth = UnitToPoints(m_fH, HUnit());
    if (IsProportional()) {
        // The other side is settled right here, so leaving the field later has nothing to derive.
        m_bEdited = 0;
        HeightFromWidth();
    }
    RoundFields();
    *pResult = 0;
}

void CPSizeDlg::OnVSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_fV += SpinStep(pNMHDR) > 0 ? 1 : -1;
    m_fHeight = UnitToPoints(m_fV, VUnit());
    if (IsProportional()) {
        m_bEdited = 0;
        WidthFromHeight();
    }
    RoundFields();
    *pResult = 0;
}

void CPSizeDlg::OnHUnitChanged()
{
    if (!UpdateData(TRUE))
        return;
    // Converts the held size, not the number just read, which still belongs to the previous unit.
    m_fH = PointsToUnit(m_fWidth, HUnit());
    RoundFields();
}

void CPSizeDlg::OnVUnitChanged()
{
    if (!UpdateData(TRUE))
        return;
    m_fV = PointsToUnit(m_fHeight, VUnit());
    RoundFields();
}

void CPSizeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Takes the sizes from the fields again, since OK can come before a field has lost the focus.
    m_fWidth = UnitToPoints(m_fH, HUnit());
    m_fHeight = UnitToPoints(m_fV, VUnit());
    int nCell = FirstSetCell();
    if (nCell == kNoCell)
        nCell = IDC_CELL_CENTRE;
    const CFPoint reference = ReferencePoint(m_rcBound, nCell);
    // The column decides how much of the width lies left of the reference point: none for -1, half
    // for 0, all for 1. With the reference at x = 200, column 0 and a width of 100 the result runs
    // from 150 to 250; a width of -100 gives left 250 and right 150. Rows work the same way.
    const int nColumn = CellColumn(nCell);
    const int nRow = CellRow(nCell);
    // Field by field: a negative size must stay reversed for the caller.
    m_rcResult.left = reference.x - (nColumn + 1) * m_fWidth / 2;
    m_rcResult.right = m_rcResult.left + m_fWidth;
    m_rcResult.top = reference.y - (nRow + 1) * m_fHeight / 2;
    m_rcResult.bottom = m_rcResult.top + m_fHeight;
    const int nH = HUnit();
    const int nV = VUnit();
    s_nLastHUnitIndex = nH >= 0 ? nH : kDefaultTransformUnitIndex;
    s_nLastVUnitIndex = nV >= 0 ? nV : kDefaultTransformUnitIndex;
    EndDialog(IDOK);
}
