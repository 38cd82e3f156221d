// CPSkewDlg: the horizontal and vertical skew angles (degrees, -75 to 75) and the anchor
// they act about: the centre of the bounds, or with "Use anchor point" the chosen cell.
#pragma once

#include "Dudoviza/dialogs/transformdialog.h"

// The steepest skew the fields accept, in degrees.
constexpr double kMaxSkewDegrees = 75.0;

class CPSkewDlg : public CTransformDialog {
public:
    CPSkewDlg();
    explicit CPSkewDlg(CFRect rcBound);

    CFPoint m_ptAnchor;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnCellClicked(UINT nID);
    void OnUseAnchor();
    void OnHSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnVSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void StepAngle(double& dAngle, NMHDR* pNMHDR, LRESULT* pResult);
};
