// The items' typed-point drawing helper: its type bytes, its pixels against the figures' own
// drawing, and damaged arrays.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/polydraw.h"
#include "tests/geometry/figuretest.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace geomtest;
using namespace itemtest;

TEST_F(ItemTest, PolyDrawGivesTheFiguresPixels)
{
    TestView view(24, 16);
    view.m_Coords.m_Zoom.m_dZoom = 2.0;
    view.m_Coords.m_Zoom.m_ptDocOrigin = CFPoint(-1, -1);
    CBrush black(RGB(0, 0, 0));
    // A rectangle of lines closed by a line, and a hump closed by a Bezier, as one path.
    CPath path = PathOf({Fig({M(0, 0), L(4, 0), L(4, 3), L(0, 3), Z(0, 0)}),
                         Fig({M(6, 0), L(10, 0), C(10, 4), C(6, 4), Z(77, 77)})});
    Canvas drawn(view);
    drawn.dc.SelectObject(&black);
    drawn.dc.SelectStockObject(NULL_PEN);
    drawn.dc.BeginPath();
    path.Draw(&drawn.dc, &view);
    drawn.dc.EndPath();
    drawn.dc.FillPath();

    // The same outline through the typed point helper gives the same pixels.
    Canvas again(view);
    again.dc.SelectObject(&black);
    again.dc.SelectStockObject(NULL_PEN);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    for (INT_PTR f = 0; f < path.m_FigureArray.GetSize(); ++f)
        for (INT_PTR i = 0; i < path.m_FigureArray[f].m_PointArray.GetSize(); ++i) {
            const CPLPoint& p = path.m_FigureArray[f].m_PointArray[i];
            points.push_back(view.DocToLogical(p));
            types.push_back(PLTypeToPolyDrawType(p.type));
        }
    again.dc.BeginPath();
    PolyDrawPoints(&again.dc, points.data(), types.data(), static_cast<int>(points.size()));
    again.dc.EndPath();
    again.dc.FillPath();
    EXPECT_GT(drawn.CountDark(), 0);
    EXPECT_EQ(again.DarkMask(), drawn.DarkMask());
}

TEST(PolyDrawTest, TypeBytesAndDamagedArrays)
{
    EXPECT_EQ(PLTypeToPolyDrawType(0), PT_MOVETO);
    EXPECT_EQ(PLTypeToPolyDrawType(1), PT_LINETO);
    EXPECT_EQ(PLTypeToPolyDrawType(3), PT_BEZIERTO);
    EXPECT_EQ(PLTypeToPolyDrawType(4), PT_CLOSEFIGURE);
    EXPECT_EQ(PLTypeToPolyDrawType(2), 0x7F);
    EXPECT_EQ(PLTypeToPolyDrawType(-1), 0x7F);

    // A byte of no meaning is stepped over and a Bezier cut short ends the drawing; neither
    // reads past the arrays.
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    const POINT points[] = {{0, 0}, {5, 0}, {5, 5}, {1, 1}, {2, 2}};
    const BYTE types[] = {PT_MOVETO, 0x7F, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO};
    AssertWatch watch;
    dc.BeginPath();
    PolyDrawPoints(&dc, points, types, 5);
    dc.EndPath();
    EXPECT_EQ(watch.Fired(), 2);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 5));
}
