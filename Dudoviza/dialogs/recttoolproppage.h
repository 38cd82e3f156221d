// CRectToolPropPage: the rectangle tool's page of the tool settings: the corner kind of new
// rectangles (0 convex, 1 concave), read from the profile when the page opens. Whoever runs
// the sheet writes it back.
#pragma once

#include "platform/ui/propertypage.h"

constexpr UINT IDD_RECT_TOOL_PAGE = 222;
constexpr int IDC_RECT_CONVEX = 1034;
constexpr int IDC_RECT_CONCAVE = 1544;

class CRectToolPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CRectToolPropPage)
public:
    CRectToolPropPage();

    int m_nRoundCorner = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
