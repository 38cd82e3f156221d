// Whole outlines of figures: closing, the extension lines, several distances, and two outside
// judges of the result (distances measured against a dense polyline, and the region of Qt's
// stroker).
#include "Dudoviza/effects/contourfigure.h"
#include "Dudoviza/effects/contourwalk.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "tests/effects/contourfixtures.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using contourtest::Circle;
using contourtest::MakeFigure;
using contourtest::Rectangle;

namespace {

struct FigureCorner {
    double x, y;
};

CPolyLine* AsPath(CGItem* pItem)
{
    return dynamic_cast<CPolyLine*>(pItem);
}

std::unique_ptr<CGItem> Contour(CFigure figure, int mode, double d, int count = 1)
{
    return std::unique_ptr<CGItem>(ContourFigure(&figure, mode, d, kContourTurningLimit, kContourParallelTolerance, count));
}

std::vector<CPLPoint> PointsOf(const CPolyLine& path)
{
    return std::vector<CPLPoint>(path.m_PointList.begin(), path.m_PointList.end());
}

void ExpectPolygon(const CPolyLine* pPath, const std::vector<FigureCorner>& corners, bool bClosed, const char* name)
{
    ASSERT_NE(pPath, nullptr) << name;
    const std::vector<CPLPoint> points = PointsOf(*pPath);
    ASSERT_EQ(points.size(), corners.size()) << name;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, corners[i].x, 1e-9) << name << " point " << i;
        EXPECT_NEAR(points[i].y, corners[i].y, 1e-9) << name << " point " << i;
        const int type = i == 0 ? PL_MOVETO : (bClosed && i + 1 == points.size() ? PL_CLOSEFIGURE : PL_LINETO);
        EXPECT_EQ(points[i].type, type) << name << " point " << i;
    }
}

TEST(ContourFigure, RectangleGrowsAndShrinksWithSharpCorners)
{
    // Counter-clockwise: its corners open to the right of the travel.
    const std::unique_ptr<CGItem> grown = Contour(Rectangle(0, 0, 100, 50), kContourRight, 5);
    ExpectPolygon(AsPath(grown.get()), {{105, -5}, {105, 55}, {-5, 55}, {-5, -5}, {105, -5}}, true, "grown");
    const std::unique_ptr<CGItem> shrunk = Contour(Rectangle(0, 0, 100, 50), kContourLeft, 5);
    ExpectPolygon(AsPath(shrunk.get()), {{5, 5}, {95, 5}, {95, 45}, {5, 45}, {5, 5}}, true, "shrunk");
    // Drawn back to its start before the closepath: the closing line has no length, and the
    // end direction comes from the last side.
    const CFigure redrawn = MakeFigure({{0, 0, PL_MOVETO}, {100, 0, PL_LINETO}, {100, 50, PL_LINETO}, {0, 50, PL_LINETO},
                                        {0, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}});
    const std::unique_ptr<CGItem> grownAgain = Contour(redrawn, kContourRight, 5);
    ExpectPolygon(AsPath(grownAgain.get()), {{105, -5}, {105, 55}, {-5, 55}, {-5, -5}, {105, -5}}, true, "redrawn, grown");
    const std::unique_ptr<CGItem> shrunkAgain = Contour(redrawn, kContourLeft, 5);
    ExpectPolygon(AsPath(shrunkAgain.get()), {{5, 5}, {95, 5}, {95, 45}, {5, 45}, {5, 5}}, true, "redrawn, shrunk");
}

TEST(ContourFigure, OpenPolylineEndsAbreastOfItsEnds)
{
    const CFigure figure = MakeFigure({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}, {0, 10, PL_LINETO}});
    const std::unique_ptr<CGItem> outer = Contour(figure, kContourRight, 2);
    ExpectPolygon(AsPath(outer.get()), {{0, -2}, {12, -2}, {12, 12}, {0, 12}}, false, "open, outer");
    const std::unique_ptr<CGItem> inner = Contour(figure, kContourLeft, 2);
    ExpectPolygon(AsPath(inner.get()), {{0, 2}, {8, 2}, {8, 8}, {0, 8}}, false, "open, inner");
}

TEST(ContourFigure, NothingToBuild)
{
    EXPECT_EQ(Contour(MakeFigure({{3, 3, PL_MOVETO}}), kContourLeft, 5), nullptr);
    EXPECT_EQ(Contour(Rectangle(0, 0, 10, 10), kContourLeft, 5, 0), nullptr);
    // Inwards by more than the radius: the circle's offset vanishes.
    EXPECT_EQ(Contour(Circle(0, 0, 10), kContourLeft, 15), nullptr);
}

TEST(ContourFigure, SeveralDistancesInOrderUntilOneYieldsNothing)
{
    const std::unique_ptr<CGItem> group = Contour(Rectangle(0, 0, 100, 50), kContourRight, 5, 3);
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(group.get());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetCount(), 3);
    double expected = 5;
    for (const CGExtItem& link : pGroup->m_ChildList) {
        const CPolyLine* pPath = AsPath(link.m_pItem);
        ASSERT_NE(pPath, nullptr);
        EXPECT_NEAR(pPath->m_PointList.GetHead().x, 100 + expected, 1e-9);
        expected += 5;
    }
    // A circle of radius 12 inwards by 5: at 5 and 10 an outline, at 15 none.
    const std::unique_ptr<CGItem> rings = Contour(Circle(0, 0, 12), kContourLeft, 5, 3);
    CGroupItem* pRings = dynamic_cast<CGroupItem*>(rings.get());
    ASSERT_NE(pRings, nullptr);
    ASSERT_EQ(pRings->GetCount(), 2);
    double radius = 7;
    for (const CGExtItem& link : pRings->m_ChildList) {
        const CPolyLine* pPath = AsPath(link.m_pItem);
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(pPath->m_PointList.GetTail().type, PL_CLOSEFIGURE);
        for (const CFPoint& p : contourtest::SamplesOf(pPath->m_PointList, 8))
            EXPECT_NEAR(std::hypot(p.x, p.y), radius, 0.01 * (12 - radius));
        radius -= 5;
    }
}

TEST(ContourFigure, CloseRingAtCrossingKeepsWhatLiesBetween)
{
    // The ends of an open outline overlap: cut at their crossing.
    CCurveSegList out(10);
    out.AddTail(LineSeg(CFPoint(-5, 0), CFPoint(10, 0)));
    out.AddTail(LineSeg(CFPoint(10, 0), CFPoint(10, 10)));
    out.AddTail(LineSeg(CFPoint(10, 10), CFPoint(0, 10)));
    out.AddTail(LineSeg(CFPoint(0, 10), CFPoint(0, -5)));
    ASSERT_TRUE(CloseRingAtCrossing(out));
    ASSERT_EQ(out.GetCount(), 4);
    EXPECT_TRUE(IsSamePoint(out.GetHead().start, CFPoint(0, 0)));
    EXPECT_TRUE(IsSamePoint(out.GetTail().end, CFPoint(0, 0)));
    // Ends that do not meet, and neighbours that only share their joints: no crossing.
    CCurveSegList apart(10);
    apart.AddTail(LineSeg(CFPoint(1, 0), CFPoint(10, 0)));
    apart.AddTail(LineSeg(CFPoint(10, 0), CFPoint(10, 10)));
    apart.AddTail(LineSeg(CFPoint(10, 10), CFPoint(0, 10)));
    apart.AddTail(LineSeg(CFPoint(0, 10), CFPoint(0, 1)));
    EXPECT_FALSE(CloseRingAtCrossing(apart));
    EXPECT_EQ(apart.GetCount(), 4);
}

// Every sample of the outline lies at distance d from the figure: these figures are smooth,
// so there are no corners to mitre. A piece turns by up to 30 degrees, and its offset, built
// from the moved ends and controls, strays by up to about 1 - cos(7.5 degrees) of d.
TEST(ContourFigure, OutlinesOfSmoothFiguresLieAtTheDistance)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (const bool bClosed : {true, false}) {
            const CFigure figure = contourtest::SmoothBlob(seed, 7, 100.0, 0.2, bClosed);
            const std::vector<CFPoint> dense = contourtest::DensePolyline(figure.m_PointArray, 400);
            for (const int mode : {kContourLeft, kContourRight}) {
                for (const double d : {2.0, 10.0}) {
                    const std::unique_ptr<CGItem> outline = Contour(figure, mode, d);
                    const CPolyLine* pPath = AsPath(outline.get());
                    ASSERT_NE(pPath, nullptr) << seed;
                    double worst = 0.0;
                    for (const CFPoint& p : contourtest::SamplesOf(pPath->m_PointList, 10))
                        worst = std::max(worst, std::fabs(contourtest::DistanceToPolyline(p, dense) - d));
                    EXPECT_LT(worst, 1e-2 * d) << "seed " << seed << " closed " << bClosed << " mode " << mode << " d " << d;
                }
            }
        }
    }
}

QPainterPath ToQt(const CPLPointList& points)
{
    QPainterPath path;
    const std::vector<CPLPoint> p(points.begin(), points.end());
    path.moveTo(p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) {
        if (p[i].type == PL_BEZIERTO && i + 2 < p.size()) {
            const CFPoint end = p[i + 2].type == PL_CLOSEFIGURE ? CFPoint(p[0]) : CFPoint(p[i + 2]);
            path.cubicTo(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, end.x, end.y);
            i += 2;
        } else if (p[i].type == PL_CLOSEFIGURE) {
            path.closeSubpath();
        } else {
            path.lineTo(p[i].x, p[i].y);
        }
    }
    path.closeSubpath();
    return path;
}

// Qt's stroker as a second judge: the region inside the outline is the figure's region united
// with (outwards) or less (inwards) a mitred stroke of width 2d, at points away from the
// boundaries.
TEST(ContourFigure, RegionMatchesTheFigureWithItsStroke)
{
    std::vector<CFigure> figures;
    figures.push_back(Rectangle(0, 0, 120, 70));
    figures.push_back(Circle(50, 40, 45));
    figures.push_back(contourtest::SmoothBlob(11, 9, 60.0, 0.25, true));
    figures.push_back(MakeFigure({{0, 0, PL_MOVETO}, {100, 0, PL_LINETO}, {100, 40, PL_LINETO}, {60, 40, PL_BEZIERTO},
                                  {40, 80, PL_BEZIERTO}, {0, 60, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}}));
    const double d = 6.0;
    for (size_t f = 0; f < figures.size(); ++f) {
        CPLPointList figurePoints;
        for (const CPLPoint& p : figures[f].m_PointArray)
            figurePoints.AddTail(p);
        const QPainterPath area = ToQt(figurePoints);
        QPainterPathStroker stroker;
        stroker.setWidth(2 * d);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setMiterLimit(100);
        stroker.setCurveThreshold(0.01);
        const QPainterPath stroke = stroker.createStroke(area);
        const std::vector<CFPoint> figureLine = contourtest::DensePolyline(figures[f].m_PointArray, 200);
        for (const int mode : {kContourLeft, kContourRight}) {
            const std::unique_ptr<CGItem> outline = Contour(figures[f], mode, d);
            const CPolyLine* pPath = AsPath(outline.get());
            ASSERT_NE(pPath, nullptr) << f;
            const QPainterPath inside = ToQt(pPath->m_PointList);
            // Counter-clockwise figures: the left side is inside.
            const QPainterPath expected = mode == kContourRight ? area.united(stroke) : area.subtracted(stroke);
            const std::vector<CFPoint> outlineLine = contourtest::DensePolyline(pPath->m_PointList, 200);
            const QRectF box = area.boundingRect().adjusted(-3 * d, -3 * d, 3 * d, 3 * d);
            int compared = 0, differing = 0;
            for (double y = box.top(); y <= box.bottom(); y += 1.7) {
                for (double x = box.left(); x <= box.right(); x += 1.7) {
                    const CFPoint p(x, y);
                    if (std::fabs(contourtest::DistanceToPolyline(p, figureLine) - d) < 0.3 ||
                        contourtest::DistanceToPolyline(p, outlineLine) < 0.3)
                        continue;
                    ++compared;
                    differing += inside.contains(QPointF(x, y)) != expected.contains(QPointF(x, y));
                }
            }
            EXPECT_GT(compared, 500) << f;
            EXPECT_EQ(differing, 0) << "figure " << f << " mode " << mode;
        }
    }
}

} // namespace
