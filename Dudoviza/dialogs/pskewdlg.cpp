/*
 * Takes two skew angles in degrees through the fields that the base class provides, and an anchor
 * point. The cells can be used while the anchor box is checked, and OnOK reads the box and the
 * cell together to set m_ptAnchor. The angles stay in m_fH and m_fV for the caller.
 */
#include "Dudoviza/dialogs/pskewdlg.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"

CPSkewDlg::CPSkewDlg() : CPSkewDlg(CFRect()) {}

CPSkewDlg::CPSkewDlg(CFRect rcBound) : CTransformDialog(IDD_TRANSFORM_SKEW, rcBound) {}

BEGIN_MESSAGE_MAP(CPSkewDlg, CTransformDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CELL_CENTRE, IDC_CELL_UPPER_RIGHT, OnCellClicked)
    ON_CONTROL(BN_CLICKED, IDC_SKEW_ANCHOR, OnUseAnchor)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_H_SPIN, OnHSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TRANSFORM_V_SPIN, OnVSpin)
END_MESSAGE_MAP()

void CPSkewDlg::DoDataExchange(CDataExchange* pDX)
{
    CTransformDialog::DoDataExchange(pDX);
    // Checked at each exchange, so 80 degrees is refused by the spin handlers' read as well as by
    // OK.
    DDV_MinMaxDouble(pDX, m_fH, -kMaxSkewDegrees, kMaxSkewDegrees);
    DDV_MinMaxDouble(pDX, m_fV, -kMaxSkewDegrees, kMaxSkewDegrees);
}

BOOL CPSkewDlg::OnInitDialog()
{
    CTransformDialog::OnInitDialog();
    SetChecked(IDC_SKEW_ANCHOR, FALSE);
    ChooseCell(IDC_CELL_CENTRE);
    // Matches the cleared box; OnUseAnchor enables the cells later.
    EnableCells(FALSE);
    return TRUE;
}

void CPSkewDlg::OnCellClicked(UINT nID)
{
    ChooseCell(static_cast<int>(nID));
}

void CPSkewDlg::OnUseAnchor()
{
    EnableCells(IsChecked(IDC_SKEW_ANCHOR));
}

// dAngle refers to m_fH or m_fV, so the first UpdateData refreshes it from the field before the
// step is added.
void CPSkewDlg::StepAngle(double& dAngle, NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    dAngle += SpinStep(pNMHDR) > 0 ? 1 : -1;
    UpdateData(FALSE);
    *pResult = 0;
}

void CPSkewDlg::OnHSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepAngle(m_fH, pNMHDR, pResult);
}

void CPSkewDlg::OnVSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepAngle(m_fV, pNMHDR, pResult);
}

void CPSkewDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int nCell = FirstSetCell();
    // A cell chosen earlier stays set when the box is cleared, so the box is tested first.
    if (!IsChecked(IDC_SKEW_ANCHOR) || nCell == IDC_CELL_CENTRE)
        m_ptAnchor = BoundsCentre(m_rcBound);
    else
        m_ptAnchor = nCell == kNoCell ? CFPoint() : ReferencePoint(m_rcBound, nCell);
    EndDialog(IDOK);
}
