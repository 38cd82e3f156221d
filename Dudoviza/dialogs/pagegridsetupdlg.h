// PageGridSetupDlg: the grid of the active document: its density across and down, in grid
// lines per metre (1000 gives 1 mm cells), and whether it is shown and snapped to. The view
// writes the values back after OK.
#pragma once

#include "platform/ui/dialog.h"

constexpr UINT IDD_GRID_SETUP = 13002;
constexpr int IDC_GRID_VISIBLE = 13201;
constexpr int IDC_GRID_HORIZONTAL = 13202;
constexpr int IDC_GRID_HORIZONTAL_SPIN = 13203;
constexpr int IDC_GRID_SNAP = 13204;
constexpr int IDC_GRID_VERTICAL = 13205;
constexpr int IDC_GRID_VERTICAL_SPIN = 13206;
constexpr int IDC_GRID_FREQUENCY_GROUP = 13245;
constexpr int IDC_GRID_HORIZONTAL_LABEL = 13248;
constexpr int IDC_GRID_VERTICAL_LABEL = 13249;

// The densities a grid may have, in lines per metre.
constexpr int kGridDensityMin = 1;
constexpr int kGridDensityMax = 32767;

class PageGridSetupDlg : public CDialog {
public:
    PageGridSetupDlg(BOOL bVisible, BOOL bSnap, double dHorizontal, double dVertical, CWnd* pParent = nullptr);

    int m_bVisible = 0;
    int m_bSnap = 0;
    int m_nHorizontal = 0;
    int m_nVertical = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
