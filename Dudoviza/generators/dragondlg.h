// CCFractalDlg: the dragon curve's dialog: passes, a distance (which only has to be at least
// 0.001) and random direction. The passes entered last are offered again at the next
// opening; the distance and the check box start from their defaults each time.
#pragma once

#include "platform/core/types.h"
#include "platform/ui/dialog.h"

constexpr unsigned kIdDragonDialog = 218;
constexpr int IDC_DRAGON_STEPS = 1404;
constexpr int IDC_DRAGON_DISTANCE = 1408;
constexpr int IDC_DRAGON_RANDOM = 1412;

class CCFractalDlg : public CDialog {
public:
    explicit CCFractalDlg(CWnd* pParent = nullptr);
    ~CCFractalDlg() override;

    // The passes shared by every instance.
    static int GetSteps();
    static void SetSteps(int nSteps);

    double m_dDistance = 200.0;
    BOOL m_bRandom = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
