// CSetNewOptoDlg: the values of the deflection: the mode, the cell in pixels, the hatch
// spacing in points and the number of angle levels. It starts from the defaults at every
// opening; a hatch spacing of 0 or less is refused, since no family of lines would end.
#pragma once

#include "Dudoviza/generators/dibrelievo.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spinbutton.h"

constexpr unsigned kIdDeflectionDialog = 221;
constexpr int IDC_DEFLECTION_POINTSPACE = 103;
constexpr int IDC_DEFLECTION_HATCHSPACE = 108;
constexpr int IDC_DEFLECTION_LEVELS = 111;
constexpr int IDC_DEFLECTION_LINESPACE = 117;
constexpr int IDC_DEFLECTION_MODE = 1044;
constexpr int IDC_DEFLECTION_HATCHMODE = 1054;
constexpr int IDC_DEFLECTION_LEVELS_SPIN = 1142;
constexpr int IDC_DEFLECTION_LINESPACE_SPIN = 1310;
constexpr int IDC_DEFLECTION_POINTSPACE_SPIN = 1470;

class CSetNewOptoDlg : public CDialog {
public:
    explicit CSetNewOptoDlg(CWnd* pParent = nullptr);
    ~CSetNewOptoDlg() override;

    DeflectionParams GetParams() const;

    CSpinButtonCtrl m_spinLineSpace;
    CSpinButtonCtrl m_spinPointSpace;
    CSpinButtonCtrl m_spinLevels;
    int m_nDeflectionMode = kDeflectionMode;
    int m_nLineSpace = 3;
    int m_nPointSpace = 3;
    double m_dHatchSpace = 1.0;
    int m_nLevels = 5;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
