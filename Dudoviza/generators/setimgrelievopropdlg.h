// CSetImgRelievoPropDlg: the values of "Image Relief" and "Gray Images": depth, line and point
// spacing in pixels and the two directions. It starts from the defaults at every opening.
#pragma once

#include "Dudoviza/generators/dibrelievo.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spinbutton.h"

constexpr unsigned kIdImageReliefDialog = 126;
constexpr int IDC_RELIEF_POINTSPACE = 103;
constexpr int IDC_RELIEF_POINTSPACE_SPIN = 107;
constexpr int IDC_RELIEF_DEPTH = 110;
constexpr int IDC_RELIEF_DEPTH_SPIN = 114;
constexpr int IDC_RELIEF_LINESPACE = 117;
constexpr int IDC_RELIEF_LINESPACE_SPIN = 119;
constexpr int IDC_IMAGE_HORIZONTAL = 1302;
constexpr int IDC_IMAGE_VERTICAL = 1306;

class CSetImgRelievoPropDlg : public CDialog {
public:
    explicit CSetImgRelievoPropDlg(CWnd* pParent = nullptr);
    ~CSetImgRelievoPropDlg() override;

    ImageReliefParams GetParams() const;

    CSpinButtonCtrl m_spinDepth;
    CSpinButtonCtrl m_spinLineSpace;
    CSpinButtonCtrl m_spinPointSpace;
    int m_nDepth = 5;
    BOOL m_bHorizontal = TRUE;
    BOOL m_bVertical = FALSE;
    int m_nLineSpace = 3;
    int m_nPointSpace = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
