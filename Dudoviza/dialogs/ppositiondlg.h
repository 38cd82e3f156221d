// CPPositionDlg: where the selection goes. With relative mode off the fields are the new
// coordinates of the chosen reference point; with it on they are the move itself. After OK
// the caller moves the selection by m_ptOffset (points).
#pragma once

#include "Dudoviza/dialogs/transformdialog.h"

class CPPositionDlg : public CTransformDialog {
public:
    CPPositionDlg();
    explicit CPPositionDlg(CFRect rcBound);

    CFPoint m_ptOffset;
    // The two field values in points.
    CFPoint m_ptPosition;

    // The unit list choices remembered for the life of the program.
    static int s_nLastHUnitIndex;
    static int s_nLastVUnitIndex;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnCellClicked(UINT nID);
    void OnRelative();
    void OnHChanged();
    void OnVChanged();
    void OnHSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnVSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHUnitChanged();
    void OnVUnitChanged();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsRelative() const { return IsChecked(IDC_POSITION_RELATIVE); }
    // The cell's point, or in relative mode its offset from the centre of the bounds.
    CFPoint CellPosition(int nCellID) const;
    void ShowPosition();
};
