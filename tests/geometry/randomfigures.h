// Random closed figures for the region tests: blobs in general position (simple closed curves
// of lines and Beziers, judged simple by Qt) and wild point sequences (self-crossing,
// repeated points, shared edges, damaged types) that only have to end.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "tests/geometry/crossoracle.h"
#include "tests/geometry/qtregion.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace geomtest {

// A star-shaped blob about a random centre: k nodes at jittered angles and radii, joined by
// lines or by Beziers with Catmull-Rom tangents, the last edge closing it.
inline CFigure RandomBlob(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int attempt = 0; attempt < 50; ++attempt) {
        const CFPoint centre(-40 + 80 * u(rng), -40 + 80 * u(rng));
        const double r0 = 15 + 30 * u(rng);
        const int k = 3 + static_cast<int>(7 * u(rng));
        std::vector<CFPoint> p(k);
        for (int i = 0; i < k; ++i) {
            const double a = 2 * std::numbers::pi * (i + 0.6 * u(rng)) / k;
            const double r = r0 * (0.6 + 0.8 * u(rng));
            p[i] = CFPoint(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
        }
        CFigure f;
        f.m_PointArray.Add(CPLPoint(p[0], PL_MOVETO));
        for (int i = 0; i < k; ++i) {
            const CFPoint& a = p[i];
            const CFPoint& b = p[(i + 1) % k];
            const BOOL bLast = i == k - 1;
            if (u(rng) < 0.25) {
                if (bLast)
                    f.m_PointArray.Add(CPLPoint(b, PL_CLOSEFIGURE));
                else
                    f.m_PointArray.Add(CPLPoint(b, PL_LINETO));
                continue;
            }
            const double s = (0.5 + u(rng)) / 6;
            const CFPoint c1 = a + s * (b - p[(i + k - 1) % k]);
            const CFPoint c2 = b - s * (p[(i + 2) % k] - a);
            f.m_PointArray.Add(CPLPoint(c1, PL_BEZIERTO));
            f.m_PointArray.Add(CPLPoint(c2, PL_BEZIERTO));
            f.m_PointArray.Add(CPLPoint(bLast ? c2 : b, bLast ? PL_CLOSEFIGURE : PL_BEZIERTO));
        }
        // Simple when the area Qt fills equals the outline's own signed area.
        const QPainterPath flat = Flat(ToQt(f));
        const double filled = Area(flat.simplified());
        double outline = 0.0;
        for (const QPolygonF& poly : flat.toSubpathPolygons())
            outline += SignedArea(poly);
        if (std::fabs(filled - std::fabs(outline)) < 1e-6 * filled)
            return f;
    }
    return CFigure();
}

// Points with no care for shape: self-crossings, repeated points and points of the other
// figure, collinear runs, and now and then a damaged point type.
inline CFigure RandomWildFigure(std::mt19937& rng, const CFigure& other)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    CFigure f;
    const int nSubpaths = 1 + static_cast<int>(2 * u(rng));
    for (int sp = 0; sp < nSubpaths; ++sp) {
        const int k = 1 + static_cast<int>(7 * u(rng));
        const auto point = [&]() {
            const double c = u(rng);
            const CArray<CPLPoint>& o = other.m_PointArray;
            if (c < 0.2 && !o.IsEmpty())
                return CFPoint(o[static_cast<INT_PTR>(u(rng) * o.GetSize())]);
            if (c < 0.35 && !f.m_PointArray.IsEmpty())
                return CFPoint(f.m_PointArray[f.m_PointArray.GetSize() - 1]);
            // A coarse grid, so that edges run along each other.
            if (c < 0.6)
                return CFPoint(10 * std::floor(8 * u(rng) - 4), 10 * std::floor(8 * u(rng) - 4));
            return CFPoint(-40 + 80 * u(rng), -40 + 80 * u(rng));
        };
        f.m_PointArray.Add(CPLPoint(point(), PL_MOVETO));
        for (int i = 0; i < k; ++i) {
            const BOOL bLast = i == k - 1;
            if (u(rng) < 0.5) {
                f.m_PointArray.Add(CPLPoint(point(), bLast ? PL_CLOSEFIGURE : PL_LINETO));
            } else {
                f.m_PointArray.Add(CPLPoint(point(), PL_BEZIERTO));
                f.m_PointArray.Add(CPLPoint(point(), PL_BEZIERTO));
                f.m_PointArray.Add(CPLPoint(point(), bLast ? PL_CLOSEFIGURE : PL_BEZIERTO));
            }
        }
    }
    if (u(rng) < 0.05 && !f.m_PointArray.IsEmpty())
        f.m_PointArray[static_cast<INT_PTR>(u(rng) * f.m_PointArray.GetSize())].type = static_cast<int>(6 * u(rng));
    return f;
}

// The edges of a figure as cubics (a line as the cubic along it).
inline std::vector<Cubic> CubicsOf(const CArray<CPLPoint>& p)
{
    std::vector<Cubic> out;
    CFPoint start, current;
    for (INT_PTR i = 0; i < p.GetSize(); ++i) {
        switch (p[i].type) {
        case PL_MOVETO:
            start = current = p[i];
            break;
        case PL_LINETO:
        case PL_CLOSEFIGURE: {
            const CFPoint end = p[i].type == PL_CLOSEFIGURE ? start : CFPoint(p[i]);
            out.push_back({current, current + (1.0 / 3) * (end - current), current + (2.0 / 3) * (end - current), end});
            current = end;
            break;
        }
        case PL_BEZIERTO: {
            const CFPoint end = p[i + 2].type == PL_CLOSEFIGURE ? start : CFPoint(p[i + 2]);
            out.push_back({current, p[i], p[i + 1], end});
            current = end;
            i += 2;
            break;
        }
        }
    }
    return out;
}

// Two figures are in general position when their edges cross at clear angles, away from
// their nodes and from each other (an independent dense search in long double).
inline bool InGeneralPosition(const CFigure& A, const CFigure& B)
{
    std::vector<LPoint> crossings;
    for (const Cubic& a : CubicsOf(A.m_PointArray)) {
        for (const Cubic& b : CubicsOf(B.m_PointArray)) {
            for (const DenseCross& c : DenseCrossings(a, b, 256)) {
                if (c.sinAngle < 0.1 || c.tA < 1e-3 || c.tA > 1 - 1e-3 || c.tB < 1e-3 || c.tB > 1 - 1e-3)
                    return false;
                crossings.push_back(Eval(a, c.tA));
            }
        }
    }
    for (size_t i = 0; i < crossings.size(); ++i)
        for (size_t j = i + 1; j < crossings.size(); ++j)
            if (std::hypot(crossings[i].x - crossings[j].x, crossings[i].y - crossings[j].y) < 0.5)
                return false;
    // A node of one figure on the other's outline is a touch, not a crossing.
    const QPainterPath qa = ToQt(A), qb = ToQt(B);
    for (const auto& [fig, q] : {std::pair{&A, &qb}, std::pair{&B, &qa}}) {
        for (INT_PTR i = 0; i < fig->m_PointArray.GetSize(); ++i) {
            const CFPoint p = fig->m_PointArray[i];
            const bool in = q->contains(QPointF(p.x, p.y));
            for (const QPointF d : {QPointF(0.05, 0), QPointF(-0.05, 0), QPointF(0, 0.05), QPointF(0, -0.05)})
                if (q->contains(QPointF(p.x, p.y) + d) != in)
                    return false;
        }
    }
    return true;
}

} // namespace geomtest
