// The items' typed-point drawing helper: its type bytes, its pixels against the figures' own
// drawing, and damaged arrays; the view's conversion as numbers, and a path item drawn through it.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/polydraw.h"
#include "tests/geometry/figuretest.h"
#include "tests/items/itemtest.h"

#include "Dudoviza/view/viewcoords.h"
#include "platform/gdi/pen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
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

namespace {

// A view that hands out no conversion as numbers, so that a path item asks it for each point,
// as it always did.
class PointByPointView : public TestView {
public:
    using TestView::TestView;
    BOOL GetDocToLogical(CDocToLogical* /*pMap*/) const override { return FALSE; }
};

// The view's conversion as it was written before it could be had as numbers.
CPoint ReferenceDocToLogical(const CViewZoom& zoom, int nMaxCoord, double x, double y)
{
    const double M = nMaxCoord;
    const auto convert = [M](double v) {
        if (v <= -M)
            v = 1.0 - M;
        else if (v >= M)
            v = M - 1.0;
        v += 0.5;
        if (std::isnan(v))
            return 0;
        if (v >= double(INT_MAX))
            return INT_MAX;
        if (v <= double(INT_MIN))
            return INT_MIN;
        return static_cast<int>(v);
    };
    return CPoint(convert((x - zoom.m_ptDocOrigin.x) * zoom.m_dZoom), convert((y - zoom.m_ptDocOrigin.y) * zoom.m_dZoom));
}

} // namespace

// The view's conversion as numbers gives each point as the view gives it, clamped and rounded
// alike at the edges of the device's range, for infinite and damaged (NaN) coordinates too.
TEST(DocToLogicalTest, NumbersGiveWhatTheViewGives)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,   -0.0,  0.25,   -0.25, 0.5,   -0.5,   0.75,  -1.7,  1.5,    -1.5,  2.5e9,
                             -2.5e9, 32766.4, 32767.0, -32767.0, 1e300, -1e300, kInf, -kInf, std::nan("")};
    for (int nMax : {2147483647, 32767}) {
        CViewCoords coords(nMax);
        for (double zoom : {1.0, 2.37, 1e-3}) {
            coords.m_Zoom.m_dZoom = zoom;
            coords.m_Zoom.m_ptDocOrigin = CFPoint(-1.25, 3.5);
            CDocToLogical map(CViewZoom(), 1);
            ASSERT_TRUE(coords.GetDocToLogical(&map));
            for (double x : values)
                for (double y : {0.0, -7.3, x}) {
                    const CPoint expected = ReferenceDocToLogical(coords.m_Zoom, nMax, x, y);
                    EXPECT_EQ(map.Map(CFPoint(x, y)), expected) << x << " " << y << " " << zoom;
                    EXPECT_EQ(coords.DocToLogical(x, y), expected) << x << " " << y << " " << zoom;
                }
        }
    }
}

// A path item draws through the view's conversion as numbers the pixels it drew asking the
// view for each point: random outlines of lines and Beziers, open and closed, some points far
// beyond the device's range, at zooms and origins of fractions.
TEST_F(ItemTest, PathItemPointsConvertedAsNumbersGiveThePointByPointPixels)
{
    std::mt19937 random(20261217);
    auto coord = [&](double span) { return (int(random() % 2000) - 200) * span / 1600.0; };
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    int nInked = 0;
    for (int nRound = 0; nRound < 60; ++nRound) {
        TestView view(48, 40);
        PointByPointView asked(48, 40);
        for (CCoordsItemView* pView : {static_cast<CCoordsItemView*>(&view), static_cast<CCoordsItemView*>(&asked)}) {
            pView->m_Coords.m_Zoom.m_dZoom = 0.6 + (random() % 1000) / 250.0;
            pView->m_Coords.m_Zoom.m_ptDocOrigin = CFPoint((int(random() % 100) - 50) / 7.0, (int(random() % 100) - 50) / 9.0);
        }
        asked.m_Coords.m_Zoom = view.m_Coords.m_Zoom;
        CPolyLine item;
        const int nFigures = 1 + int(random() % 2);
        for (int f = 0; f < nFigures; ++f) {
            item.m_PointList.AddTail(CPLPoint(CFPoint(coord(20), coord(16)), PL_MOVETO));
            const int nEdges = 1 + int(random() % 5);
            for (int k = 0; k < nEdges; ++k) {
                if (random() % 4 == 0) {
                    for (int c = 0; c < 3; ++c)
                        item.m_PointList.AddTail(CPLPoint(CFPoint(coord(20), coord(16)), PL_BEZIERTO));
                } else {
                    const bool bFar = random() % 10 == 0;
                    item.m_PointList.AddTail(
                        CPLPoint(bFar ? CFPoint(coord(20) * 1e12, coord(16)) : CFPoint(coord(20), coord(16)), PL_LINETO));
                }
            }
            if (random() % 2 == 0)
                item.m_PointList.AddTail(CPLPoint(CFPoint(coord(20), coord(16)), PL_CLOSEFIGURE));
        }
        Canvas numbers(view), pointByPoint(asked);
        for (Canvas* pCanvas : {&numbers, &pointByPoint}) {
            pCanvas->dc.SelectObject(&pen);
            item.DrawPath(&pCanvas->dc, pCanvas == &numbers ? static_cast<CItemView*>(&view) : &asked);
            pCanvas->dc.StrokePath();
            pCanvas->dc.SelectStockObject(BLACK_PEN);
        }
        EXPECT_EQ(numbers.DarkMask(), pointByPoint.DarkMask()) << "round " << nRound;
        nInked += numbers.CountDark() > 0;
    }
    EXPECT_GT(nInked, 40);
}
