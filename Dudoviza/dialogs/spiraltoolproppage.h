// CSpiralToolPropPage: the spiral tool's page of the tool settings: the ring count and the
// direction. The caller presets both from the tool; SaveSettings keeps them in the profile
// section the tool reads at its construction.
#pragma once

#include "platform/ui/propertypage.h"
#include "platform/ui/spinbutton.h"

constexpr UINT IDD_SPIRAL_TOOL_PAGE = 232;
constexpr int IDC_SPIRAL_CLOCKWISE = 1068;
constexpr int IDC_SPIRAL_COUNTERCLOCKWISE = 1080;
constexpr int IDC_SPIRAL_RINGS = 1312;
constexpr int IDC_SPIRAL_RINGS_SPIN = 1324;

// The profile section and keys of the spiral's settings, in the string table.
constexpr UINT IDS_SPIRAL_SECTION = 61459;
constexpr UINT IDS_SPIRAL_RINGS_KEY = 61460;
constexpr UINT IDS_SPIRAL_CLOCKWISE_KEY = 61461;

constexpr UINT kSpiralPageInitialRings = 8;
// A spiral has at least one ring: the arrows stop there, and a typed 0 is taken as 1.
constexpr UINT kSpiralPageMinRings = 1;

class CSpiralToolPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSpiralToolPropPage)
public:
    CSpiralToolPropPage();

    // Writes "m_RingNum" and "m_bClockwise" ("TRUE" or "FALSE").
    void SaveSettings();

    CSpinButtonCtrl m_RingSpin;
    UINT m_RingNum = kSpiralPageInitialRings;
    int m_bClockwise = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    void OnClockwise();
    void OnCounterclockwise();
    void OnRingSpin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void ShowDirection();
};
