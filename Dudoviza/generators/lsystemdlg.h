// CFractalsDlg: the L-system command's dialog: axiom, rule, turn angle and iteration count.
// It starts from the defaults at every opening.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spinbutton.h"

constexpr unsigned kIdLSystemDialog = 206;
constexpr int IDC_LSYSTEM_ITERATIONS_SPIN = 1140;
constexpr int IDC_LSYSTEM_ANGLE_SPIN = 1133;
constexpr int IDC_LSYSTEM_RULE = 1394;
constexpr int IDC_LSYSTEM_ANGLE = 1396;
constexpr int IDC_LSYSTEM_ITERATIONS = 1398;
constexpr int IDC_LSYSTEM_AXIOM = 1400;
constexpr int kLSystemMinAngle = 1;
constexpr int kLSystemMaxAngle = 179;

class CFractalsDlg : public CDialog {
public:
    explicit CFractalsDlg(CWnd* pParent = nullptr);
    ~CFractalsDlg() override;

    CSpinButtonCtrl m_spinIterations;
    CSpinButtonCtrl m_spinAngle;
    CString m_strRule = "FF-F-F-F-F-F+F";
    UINT m_nIterations = 4;
    int m_nAngle = 90;
    CString m_strAxiom = "F-F-F-F";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
