/*
 * Builds closed figures as raw point arrays and measures them for the ring tests. The builders
 * write moveto, line, curve and closing points straight into a figure's array. The measuring side
 * walks that array edge by edge through a cursor and hands each edge to a visitor, which either
 * draws a QPainterPath or collects sample points. Areas are then taken from the polygon Qt
 * flattens that path into.
 */
#include "tests/effects/ringfixtures.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/pathedgecursor.h"

#include <QPolygonF>

#include <cmath>

namespace ringtest {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

// Feeds the walk's edges into a painter path or a sample list.
struct PainterVisitor {
    QPainterPath& path;
    void Move(const CFPoint& p) { path.moveTo(p.x, p.y); }
    void Line(const CFPoint&, const CFPoint& to) { path.lineTo(to.x, to.y); }
    void CloseLine(const CFPoint&, const CFPoint&) { path.closeSubpath(); }
    void Bezier(const CFPoint&, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, bool bClosing)
    {
        // The start point goes unused because QPainterPath continues from its current position, so
        // edges must arrive in outline order.
        path.cubicTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
        if (bClosing)
            path.closeSubpath();
    }
};

struct SampleVisitor {
    std::vector<CFPoint>& out;
    int n;
    void Move(const CFPoint& p) { out.push_back(p); }
    void Line(const CFPoint& from, const CFPoint& to)
    {
        // Starts at 1 because the segment's start was already stored by Move or by the previous
        // segment. With n = 16, one Move and four edges give 1 + 4 * 16 = 65 points.
        for (int i = 1; i <= n; ++i)
            out.push_back(from + (static_cast<double>(i) / n) * (to - from));
    }
    void CloseLine(const CFPoint& from, const CFPoint& to) { Line(from, to); }
    void Bezier(const CFPoint& p0, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, bool)
    {
        CBezierCoefs coefs;
        BezierToCoefs(p0, c1, c2, end, &coefs);
        for (int i = 1; i <= n; ++i)
            out.push_back(BezierPoint(coefs, static_cast<double>(i) / n));
    }
};

template <class Visitor>
void WalkFigure(const CFigure& figure, Visitor& visitor)
{
    CPathEdgeCursor cursor(figure.m_PointArray);
    CPathEdge edge;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        // Steps that are neither an edge nor the end are passed over and the walk goes on.
        if (step == CPathEdgeCursor::kStepEdge)
            VisitPathEdge(edge, visitor);
    }
}

} // namespace

CFigure Circle(CFPoint centre, double r, double a0)
{
    CFigure figure;
    for (int k = 0; k < 4; ++k) {
        CFPoint pts[4];
        ArcSegmentToBezier(&centre, r, a0 + k * kQuarterTurn, a0 + (k + 1) * kQuarterTurn, pts);
        if (k == 0)
            figure.m_PointArray.Add(CPLPoint(pts[0], PL_MOVETO));
        figure.m_PointArray.Add(CPLPoint(pts[1], PL_BEZIERTO));
        figure.m_PointArray.Add(CPLPoint(pts[2], PL_BEZIERTO));
        // The last quarter has two PL_BEZIERTO points, and its third is the PL_CLOSEFIGURE. That
        // point repeats the second control point, so its coordinates are not the curve's end.
        figure.m_PointArray.Add(CPLPoint(k == 3 ? CFPoint(pts[2]) : pts[3], k == 3 ? PL_CLOSEFIGURE : PL_BEZIERTO));
    }
    return figure;
}

CFigure PolygonFigure(std::initializer_list<CFPoint> points)
{
    CFigure figure;
    for (const CFPoint& p : points)
        figure.m_PointArray.Add(CPLPoint(p, figure.m_PointArray.IsEmpty() ? PL_MOVETO : PL_LINETO));
    // The closing point repeats the first, so four corners make five entries. The list must not be
    // empty.
    figure.m_PointArray.Add(CPLPoint(*points.begin(), PL_CLOSEFIGURE));
    return figure;
}

CPath PathOf(std::initializer_list<CFigure> figures)
{
    CPath path;
    for (const CFigure& f : figures)
        path.m_FigureArray.Add(f);
    return path;
}

CFigure Reversed(const CFigure& figure)
{
    CFigure out(figure);
    ReversePointArray(out.m_PointArray);
    return out;
}

QPainterPath ToPainterPath(const CFigure& figure)
{
    QPainterPath path;
    PainterVisitor visitor{path};
    WalkFigure(figure, visitor);
    return path;
}

QPainterPath ToPainterPath(const CPath& path)
{
    QPainterPath out;
    // Odd-even filling leaves the inner outline a hole whichever way either outline runs.
    out.setFillRule(Qt::OddEvenFill);
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        out.addPath(ToPainterPath(path.m_FigureArray[i]));
    return out;
}

double FlatArea(const CFigure& figure)
{
    const QPolygonF polygon = ToPainterPath(figure).toFillPolygon();
    double twice = 0.0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    // The sign of the sum depends on the outline's direction, so it is dropped. A square of side
    // 40 sums to 3200 either way round, giving 1600.
    return std::fabs(0.5 * twice);
}

std::vector<CFPoint> Samples(const CFigure& figure, int n)
{
    std::vector<CFPoint> out;
    SampleVisitor visitor{out, n};
    WalkFigure(figure, visitor);
    return out;
}

std::vector<CFPoint> Anchors(const CFigure& figure)
{
    std::vector<CFPoint> out;
    for (INT_PTR i = 0; i < figure.m_PointArray.GetSize(); ++i) {
        if (figure.m_PointArray[i].mark != 0)
            out.push_back(figure.m_PointArray[i]);
    }
    return out;
}

} // namespace ringtest
