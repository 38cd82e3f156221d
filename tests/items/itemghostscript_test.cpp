// Ghostscript renders each item's PostScript; the device context's drawing of the same item
// must cover the same pixels but along the outline (fill rules, widths, caps and joins).
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/gsinecurve.h"
#include "tests/items/itemtest.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace itemtest;

namespace {

class ItemGhostscriptTest : public ItemTest {
protected:
    // The item drawn by both, black on white, one pixel per point.
    void ExpectSamePixels(CGItem& item, int nMinDark)
    {
        TestView view;
        Canvas canvas(view);
        ASSERT_TRUE(item.Draw(&canvas.dc, &view));
        const std::vector<bool> gs = GhostscriptMask(m_dir, item, view.m_nWidth, view.m_nHeight);
        ASSERT_EQ(gs.size(), size_t(view.m_nWidth) * view.m_nHeight);
        const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gs, canvas.DarkMask(), view.m_nWidth, view.m_nHeight);
        EXPECT_EQ(cmp.offOutline, 0);
        EXPECT_GT(cmp.dark, nMinDark);
        // Rounding to whole pixels may move an edge by one pixel: a thin ring of width 10 can
        // differ along both its edges.
        EXPECT_LT(cmp.differing, cmp.dark / 6) << cmp.differing << " of " << cmp.dark;
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(ItemGhostscriptTest, LineCaps)
{
    for (int cap = 0; cap <= 2; ++cap) {
        SCOPED_TRACE(cap);
        CLine line(CFPoint(40, 60), CFPoint(260, 180));
        line.m_LineCharacter.m_dWidth = 16.0;
        line.m_LineCharacter.m_nCap = cap;
        ExpectSamePixels(line, 3500);
    }
}

TEST_F(ItemGhostscriptTest, CircleFilledAndStroked)
{
    CCircle circle(CFPoint(160, 120), 80);
    circle.m_LineCharacter.m_dWidth = 6.0;
    circle.m_FillStruct.m_nKind = 2;
    ExpectSamePixels(circle, 20000);
    CCircle ring(CFPoint(150, 110), 60);
    ring.m_LineCharacter.m_dWidth = 10.0;
    ExpectSamePixels(ring, 3000);
}

TEST_F(ItemGhostscriptTest, TurnedEllipses)
{
    CEllipse filled(CFPoint(40, 40), CFPoint(280, 200), 50);
    filled.m_FillStruct.m_nKind = 1;
    filled.m_LineCharacter.m_dWidth = 0.0;
    ExpectSamePixels(filled, 20000);
    // The other axis the longer one, stroked with mitre joins.
    CEllipse stroked(CFPoint(200, 120), CFPoint(120, 120), 100);
    stroked.m_LineCharacter.m_dWidth = 8.0;
    stroked.m_LineCharacter.m_nJoin = 0;
    ExpectSamePixels(stroked, 3000);
}

TEST_F(ItemGhostscriptTest, RectanglesWithConvexAndConcaveCorners)
{
    for (int style = 0; style <= 1; ++style) {
        SCOPED_TRACE(style);
        // Filled: the PostScript arcs (arct for convex corners, arc about the corner for
        // concave ones) against the device context's Bezier quarters.
        CRectangle filled(CFPoint(30, 30), CFPoint(290, 210), 50);
        filled.m_nCornerStyle = style;
        filled.m_FillStruct.m_nKind = FILL_WINDING;
        filled.m_LineCharacter.m_dWidth = 0.0;
        ExpectSamePixels(filled, style == 0 ? 40000 : 35000);
        // Stroked with mitre joins; the concave corners meet the sides at right angles.
        CRectangle stroked(CFPoint(40, 40), CFPoint(280, 200), 35);
        stroked.m_nCornerStyle = style;
        stroked.m_LineCharacter.m_dWidth = 8.0;
        stroked.m_LineCharacter.m_nJoin = 0;
        ExpectSamePixels(stroked, 5000);
    }
    // Without a radius, whatever the style.
    CRectangle plain(CFPoint(60, 50), CFPoint(250, 190), 0);
    plain.m_nCornerStyle = 1;
    plain.m_LineCharacter.m_dWidth = 10.0;
    ExpectSamePixels(plain, 5000);
}

TEST_F(ItemGhostscriptTest, SineCurvesStroked)
{
    CSineCurve wave(60, 90, 0.8, 250);
    wave.m_Matrix = CFMatrix(1, 0, 35, 0, 1, 120);
    wave.m_LineCharacter.m_dWidth = 6.0;
    wave.m_LineCharacter.m_nCap = 0;
    ExpectSamePixels(wave, 2500);
    // Turned and stretched.
    CSineCurve turned(40, 70, 2.0, 200);
    turned.Rotate(CFPoint(0, 0), 0.5);
    turned.Offset(60, 20);
    turned.m_LineCharacter.m_dWidth = 5.0;
    ExpectSamePixels(turned, 1500);
}
