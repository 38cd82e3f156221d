// CPRotationDlg: the centre and angle of a rotation. The fields give the centre (absolute,
// or with relative mode on its offset from the centre of the bounds); the cells only fill the
// fields. After OK the caller turns the selection by m_fAngle degrees about m_ptCenter. The
// unit choices live in the profile section of the class.
#pragma once

#include "Dudoviza/dialogs/transformdialog.h"
#include "Dudoviza/document/inifileio.h"

class CPRotationDlg : public CTransformDialog, public CInifileIO {
public:
    CPRotationDlg();
    explicit CPRotationDlg(CFRect rcBound);

    BOOL WriteToIni() override;
    BOOL ReadFromIni() override;

    int m_nLastHUnitIndex = kDefaultTransformUnitIndex;
    int m_nLastVUnitIndex = kDefaultTransformUnitIndex;
    CFPoint m_ptCenter;
    CFPoint m_ptCenterInput;
    double m_fAngle = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnCellClicked(UINT nID);
    void OnRelative();
    void OnFieldChanged();
    void OnHKillFocus();
    void OnVKillFocus();
    void OnAngleKillFocus();
    void OnHSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnVSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnUnitChanged();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsRelative() const { return IsChecked(IDC_ROTATION_RELATIVE); }
    CFPoint CellCentre(int nCellID) const;
    void ShowCentre();
    // The centre fields and the angle as they are held.
    void ShowFields();
};
