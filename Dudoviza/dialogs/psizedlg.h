// CPSizeDlg: the new width and height of the selection, optionally in proportion, with the
// chosen reference point of the bounds kept in place. After OK the caller sizes the
// selection into m_rcResult (points; a negative size leaves it with right < left or
// bottom < top, which the caller reads as a mirror).
#pragma once

#include "Dudoviza/dialogs/transformdialog.h"

// The largest width or height a field keeps when it is left, in points.
constexpr double kMaxSizePoints = 80000.0;
// The range the fields must lie in whenever they are read.
constexpr double kSizeFieldLimit = 10000000000.0;

class CPSizeDlg : public CTransformDialog {
public:
    CPSizeDlg();
    explicit CPSizeDlg(CFRect rcBound);

    CFRect m_rcResult;
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
    double m_fRatio = 0.0;
    int m_bEdited = 0;

    static int s_nLastHUnitIndex;
    static int s_nLastVUnitIndex;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnCellClicked(UINT nID);
    void OnProportional();
    void OnHChanged();
    void OnVChanged();
    void OnHKillFocus();
    void OnVKillFocus();
    void OnHSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnVSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHUnitChanged();
    void OnVUnitChanged();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsProportional() const { return IsChecked(IDC_SIZE_PROPORTIONAL); }
    // The fields with three decimals, written by the following UpdateData(FALSE).
    void RoundFields();
    void HeightFromWidth();
    void WidthFromHeight();
    // Within the largest size either way.
    static double ClampSize(double dPoints);
    // The text of a field that lost the focus as a number; FALSE (value unchanged) when the
    // text is no number.
    BOOL ReadLeftField(int nID, double& dValue) const;
    BOOL m_bShowing = FALSE;
};
