// Items whose coordinates a damaged drawing file left far outside any page (or not numbers at
// all) are drawn without an int overflowing: the sums of the screen's corners and sizes are
// reckoned where they cannot (the sanitizers watch), and what is drawn near the window is
// still drawn.
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/items/gcircle.h"
#include "tests/items/damageddrawing.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

using namespace itemtest;

TEST(IntRangeTest, ConversionsHoldAtTheEndsOfTheRange)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int n;
    } truncations[] = {{0.0, 0}, {-2.7, -2}, {2.7, 2}, {kNaN, 0}, {kInf, INT_MAX}, {-kInf, INT_MIN},
                       {1e300, INT_MAX}, {-1e300, INT_MIN}, {2147483647.5, INT_MAX}, {-2147483648.5, INT_MIN}};
    for (const auto& t : truncations)
        EXPECT_EQ(TruncToInt(t.v), t.n) << t.v;
    EXPECT_EQ(ClampToInt((long long)INT_MAX + 5), INT_MAX);
    EXPECT_EQ(ClampToInt((long long)INT_MIN - 5), INT_MIN);
    EXPECT_EQ(MidInt(INT_MAX, INT_MAX - 2), INT_MAX - 1);
    EXPECT_EQ(MidInt(INT_MIN, INT_MAX), 0);
}

TEST_F(ItemTest, CirclesFarAwayOrDamagedAreDrawnWithoutOverflow)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        CFPoint centre;
        double dRadius;
    } cases[] = {
        {"centre beyond int's end, huge radius", CFPoint(3e9, 3e9), 1e9},
        {"centre before int's start", CFPoint(-3e9, -3e9), 1e9},
        {"NaN centre", CFPoint(kNaN, kNaN), 10},
        {"NaN radius", CFPoint(160, 120), kNaN},
        {"huge radius about the window", CFPoint(160, 120), 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCircle circle(c.centre, c.dRadius);
        TestView view;
        Canvas canvas(view);
        EXPECT_TRUE(circle.DrawPath(&canvas.dc, &view));
    }
    // A circle in the window is still drawn there.
    CCircle near(CFPoint(160, 120), 30);
    TestView view;
    Canvas canvas(view);
    ASSERT_TRUE(near.DrawPath(&canvas.dc, &view));
    canvas.dc.StrokePath();
    EXPECT_GT(canvas.CountDark(), 100);
}

// A drawing file whose items hold damaged coordinates is opened, drawn with its selection
// marks, hit-tested and measured: every conversion on the way holds in int's range (the
// sanitizer build checks each), and the undamaged rectangle is still drawn where it belongs.
TEST(DamagedDrawingFile, IsDrawnHitTestedAndMeasuredWithDefinedResults)
{
    using namespace damageddrawing;
    const DamagedFiles files;
    for (double v : kDamagedValues) {
        SCOPED_TRACE(v);
        COrvantaDoc doc;
        ASSERT_TRUE(files.Open(v, doc));
        CAllLayer* pAll = doc.m_pAllLayer;
        ASSERT_NE(pAll, nullptr);

        TestView view;
        Canvas canvas(view);
        pAll->Draw(&canvas.dc, &view);
        pAll->DrawSelection(&canvas.dc, &view);
        // The undamaged rectangle's left and right edges (y up from the view's bottom).
        EXPECT_NE(canvas.Pixel(20, 240 - 40), RGB(255, 255, 255));
        EXPECT_NE(canvas.Pixel(80, 240 - 40), RGB(255, 255, 255));
        for (const CFPoint& at : {CFPoint(20, 40), CFPoint(150, 150), CFPoint(v, 150), CFPoint(1e9, -1e9)}) {
            CGExtItem hit;
            pAll->HitTest(at, &view, &hit);
        }
        for (CLayer* pLayer : pAll->m_LayerList)
            for (POSITION p = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); p != nullptr;) {
                CGItem* pItem = pLayer->m_Graphes.m_ItemList.GetNext(p).m_pItem;
                pItem->GetBoundRect(FALSE);
                pItem->GetHitDistance(CFPoint(50, 40), &view);
                pItem->PtInArea(&view, CFPoint(50, 40));
                pItem->DrawTracker(&view, &canvas.dc);
            }
    }
}
