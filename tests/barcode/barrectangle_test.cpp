// The barcode's bars as rectangle items: narrowing by the width reduction, snapping to device
// dots, and the item the dialog adds to the barcode's group.
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/text/barrectangle.h"
#include "Dudoviza/text/pbarcodedlg.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr double kDot3600 = 25.3995 / 3600;  // one dot at 3600 dpi, in millimetres
constexpr double kPoints = 2.8347014705014;  // points per millimetre

TEST(BarRectangle, NarrowingAndDotSnapping)
{
    struct Case {
        const char* pszName;
        barcode::BarNarrowing narrowing;
        double dLeft;
        double dRight;
    };
    const Case cases[] = {
        {"10 micrometres from each side", {20.0, 0, 3600}, 10.01, 10.33},
        {"no reduction", {0.0, 0, 3600}, 10.0, 10.34},
        // 0.32 mm is 45.35 dots, taken as 45; the bar becomes 44 dots and keeps its left edge.
        {"snapped at 3600 dpi", {20.0, barcode::BAR_SNAP_TO_DOTS, 3600}, 10.01, 10.01 + 44 * kDot3600},
        // 0.34 mm is 48.19 dots, taken as 48: 47 dots.
        {"unreduced, snapped", {0.0, barcode::BAR_SNAP_TO_DOTS, 3600}, 10.0, 10.0 + 47 * kDot3600},
        {"no resolution snaps nothing", {20.0, barcode::BAR_SNAP_TO_DOTS, 0}, 10.01, 10.33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CFRect r = barcode::NarrowBar(10.0, 5.0, 10.34, 30.0, c.narrowing);
        EXPECT_NEAR(r.left, c.dLeft, 1e-12);
        EXPECT_NEAR(r.right, c.dRight, 1e-12);
        EXPECT_EQ(r.top, 5.0);
        EXPECT_EQ(r.bottom, 30.0);
    }
    // A 0.33 mm bar less 20 micrometres is 43.94 dots, taken as 44: 43 dots, about 0.3034 mm.
    const CFRect r = barcode::NarrowBar(0.0, 0.0, 0.33, 1.0, {20.0, barcode::BAR_SNAP_TO_DOTS, 3600});
    EXPECT_NEAR(r.right - r.left, 0.3034, 5e-5);
}

TEST(BarRectangle, TheDialogAddsAFilledRectangleInPoints)
{
    CPBarCodeDlg dlg(nullptr);
    dlg.SetDefaultSettings();
    dlg.m_nReduceLines = 1;
    CGroupItem group;
    dlg.AddBarRectangle(1.0, 2.0, 1.33, 20.0, &group, TRUE);
    dlg.AddBarRectangle(0.0, 0.0, 30.0, 25.0, &group, FALSE);
    ASSERT_EQ(group.GetCount(), 2);

    POSITION pos = group.GetHeadPosition();
    auto* pBar = dynamic_cast<CRectangle*>(group.GetNext(pos).m_pItem);
    ASSERT_NE(pBar, nullptr);
    EXPECT_NEAR(pBar->GetCorner1().x, 1.01 * kPoints, 1e-9);
    EXPECT_NEAR(pBar->GetCorner2().x, (1.01 + 43 * kDot3600) * kPoints, 1e-9);
    EXPECT_NEAR(pBar->GetCorner1().y, 2.0 * kPoints, 1e-9);
    EXPECT_NEAR(pBar->GetCorner2().y, 20.0 * kPoints, 1e-9);
    EXPECT_EQ(pBar->GetRadius(), 0.0);
    EXPECT_EQ(pBar->m_FillStruct.m_nKind, FILL_WINDING);
    EXPECT_STREQ(pBar->m_FillStruct.m_Color.szName, "black");
    EXPECT_EQ(pBar->m_LineCharacter.m_dWidth, 0.0);

    auto* pBack = dynamic_cast<CRectangle*>(group.GetNext(pos).m_pItem);
    ASSERT_NE(pBack, nullptr);
    EXPECT_STREQ(pBack->m_FillStruct.m_Color.szName, "white");
    EXPECT_EQ(pBack->m_FillStruct.m_nKind, FILL_WINDING);
}

} // namespace
