// COptionDlg: the application settings: the Duplicate offsets, the default unit, how many
// undo steps a document keeps and the nudge distance. Lengths are shown in the chosen unit
// but kept in points, taken from a field only when it is left or an arrow is used, so that
// switching units back and forth loses nothing. OK writes the settings it was given; Cancel
// leaves them as they were.
#pragma once

#include "platform/ui/dialog.h"

constexpr UINT IDD_OPTIONS = 152;
constexpr int IDC_OPTION_DUPLICATE_H = 1232;
constexpr int IDC_OPTION_DUPLICATE_H_SPIN = 1234;
constexpr int IDC_OPTION_DUPLICATE_V = 1236;
constexpr int IDC_OPTION_DUPLICATE_V_SPIN = 1240;
constexpr int IDC_OPTION_UNIT = 1205;
constexpr int IDC_OPTION_UNDO_STEPS = 1226;
constexpr int IDC_OPTION_UNDO_STEPS_SPIN = 1227;
constexpr int IDC_OPTION_NUDGE = 1228;
constexpr int IDC_OPTION_NUDGE_SPIN = 1231;

// The application's settings the dialog edits (lengths in points).
struct COptionValues {
    double dDuplicateX = 0.0;
    double dDuplicateY = 0.0;
    double dNudge = 0.0;
    unsigned nUndoSteps = 0;
    int nUnitIndex = 0;
};

void RegisterOptionDialogTemplate();

class COptionDlg : public CDialog {
public:
    explicit COptionDlg(COptionValues* pValues, CWnd* pParent = nullptr);

    double m_dDuplicateH = 0.0;
    double m_dDuplicateV = 0.0;
    int m_nUndoSteps = 10;
    double m_dMicroadjust = 3.0;
    double m_dNudgePt = 0.0;
    double m_dDuplicateXPt = 0.0;
    double m_dDuplicateYPt = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnUnitChanged();
    void OnNudgeKillFocus();
    void OnDuplicateHKillFocus();
    void OnDuplicateVKillFocus();
    void OnUndoStepsKillFocus();
    void OnNudgeSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDuplicateHSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDuplicateVSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnUndoStepsSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int UnitIndex() const;
    double ToPoints(double dValue) const;
    double FromPoints(double dPoints) const;
    void ShowLengths();
    COptionValues* m_pValues = nullptr;
};
