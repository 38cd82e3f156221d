// Qt's path operations as the judge of the region operations: the program's point arrays as
// Qt paths, flattened so that Qt's boolean operations work on the same polygons for both
// operands, and areas of the results.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/array.h"

#include <QPainterPath>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <cmath>

namespace geomtest {

// The subpaths of a point array (a closing Bezier ends at its subpath's first point).
inline QPainterPath ToQt(const CArray<CPLPoint>& p)
{
    QPainterPath q;
    q.setFillRule(Qt::WindingFill);
    CFPoint start;
    for (INT_PTR i = 0; i < p.GetSize(); ++i) {
        switch (p[i].type) {
        case PL_MOVETO:
            start = p[i];
            q.moveTo(p[i].x, p[i].y);
            break;
        case PL_LINETO:
            q.lineTo(p[i].x, p[i].y);
            break;
        case PL_BEZIERTO: {
            if (i + 2 >= p.GetSize())
                return q;
            const CFPoint end = p[i + 2].type == PL_CLOSEFIGURE ? start : CFPoint(p[i + 2]);
            q.cubicTo(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, end.x, end.y);
            if (p[i + 2].type == PL_CLOSEFIGURE)
                q.closeSubpath();
            i += 2;
            break;
        }
        case PL_CLOSEFIGURE:
            q.closeSubpath();
            break;
        }
    }
    return q;
}

inline QPainterPath ToQt(const CFigure& f)
{
    return ToQt(f.m_PointArray);
}

inline QPainterPath Flat(const QPainterPath& q)
{
    QPainterPath flat;
    flat.setFillRule(Qt::WindingFill);
    for (const QPolygonF& poly : q.toSubpathPolygons())
        flat.addPolygon(poly);
    flat.closeSubpath();
    return flat;
}

// The subpaths as polygons of n chords per Bezier, finer than Qt's own flattening, so that
// points close to curved outlines are judged by the curves.
inline QPainterPath FinePolygons(const CArray<CPLPoint>& p, int n = 64)
{
    QPainterPath q;
    q.setFillRule(Qt::WindingFill);
    QPolygonF poly;
    CFPoint start, current;
    const auto flush = [&]() {
        if (poly.size() > 1)
            q.addPolygon(poly);
        q.closeSubpath();
        poly.clear();
    };
    for (INT_PTR i = 0; i < p.GetSize(); ++i) {
        switch (p[i].type) {
        case PL_MOVETO:
            flush();
            start = current = p[i];
            poly << QPointF(start.x, start.y);
            break;
        case PL_LINETO:
            current = p[i];
            poly << QPointF(current.x, current.y);
            break;
        case PL_BEZIERTO: {
            if (i + 2 >= p.GetSize())
                return q;
            const CFPoint c1 = p[i], c2 = p[i + 1], end = p[i + 2].type == PL_CLOSEFIGURE ? start : CFPoint(p[i + 2]);
            for (int k = 1; k <= n; ++k) {
                const double t = static_cast<double>(k) / n, s = 1 - t;
                const CFPoint b = (s * s * s) * current + (3 * s * s * t) * c1 + (3 * s * t * t) * c2 + (t * t * t) * end;
                poly << QPointF(b.x, b.y);
            }
            current = end;
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    flush();
    return q;
}

inline double SignedArea(const QPolygonF& poly)
{
    double a = 0.0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF& p = poly[i];
        const QPointF& r = poly[(i + 1) % poly.size()];
        a += p.x() * r.y() - r.x() * p.y();
    }
    return a / 2.0;
}

// The areas of the subpaths added: the area covered when they are disjoint outlines.
inline double Area(const QPainterPath& q)
{
    double sum = 0.0;
    for (const QPolygonF& poly : q.toSubpathPolygons())
        sum += std::fabs(SignedArea(poly));
    return sum;
}

// The summed area and length of a path's figures.
inline double TotalArea(const CPath& path)
{
    double a = 0.0;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        a += Area(ToQt(path.m_FigureArray[i]));
    return a;
}

inline double TotalLength(const CPath& path)
{
    double l = 0.0;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        l += ToQt(path.m_FigureArray[i]).length();
    return l;
}

// The subpaths of a Qt union that enclose none of its area: holes.
inline int CountHoles(const QPainterPath& united)
{
    int n = 0;
    for (const QPolygonF& poly : united.toSubpathPolygons()) {
        const double a = SignedArea(poly);
        if (poly.size() < 3 || std::fabs(a) < 1e-9)
            continue;
        // Just inside the polygon beside the middle of its longest side.
        int k = 0;
        double longest = 0.0;
        for (int i = 0; i + 1 < poly.size(); ++i) {
            const double l = QLineF(poly[i], poly[i + 1]).length();
            if (l > longest) {
                longest = l;
                k = i;
            }
        }
        const QPointF d = poly[k + 1] - poly[k];
        const QPointF left(-d.y() / longest, d.x() / longest);
        const QPointF inside = (poly[k] + poly[k + 1]) / 2 + (a > 0 ? 1e-3 : -1e-3) * left;
        if (!united.contains(inside))
            ++n;
    }
    return n;
}

struct Judgement {
    // Our area and Qt's; grid points judged and those on which the two differ.
    double area, expected;
    int nSamples, nDisagree;
};

// A region made of disjoint outlines against the region Qt made: areas, and the points of a
// grid over the box that lie clearly inside or outside both.
inline Judgement JudgeRegion(const QPainterPath& expected, const QPainterPath& ours, const QRectF& area, int nGrid)
{
    Judgement j{Area(ours), Area(expected), 0, 0};
    const QRectF box = area.adjusted(-2, -2, 2, 2);
    const double eps = 0.02;
    const auto clear = [&](const QPainterPath& q, const QPointF& p) {
        const bool in = q.contains(p);
        for (const QPointF d : {QPointF(eps, 0), QPointF(-eps, 0), QPointF(0, eps), QPointF(0, -eps)})
            if (q.contains(p + d) != in)
                return false;
        return true;
    };
    for (int ix = 0; ix <= nGrid; ++ix) {
        for (int iy = 0; iy <= nGrid; ++iy) {
            const QPointF p(box.left() + box.width() * (ix + 0.37) / (nGrid + 1), box.top() + box.height() * (iy + 0.61) / (nGrid + 1));
            if (!clear(expected, p) || !clear(ours, p))
                continue;
            ++j.nSamples;
            if (expected.contains(p) != ours.contains(p))
                ++j.nDisagree;
        }
    }
    return j;
}

} // namespace geomtest
