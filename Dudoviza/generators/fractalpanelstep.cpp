/*
 * Checks picked paths, bounds the step count and grows the fractal in place in a point list.
 * IterateGenerator copies the generator into complex numbers and runs ReplaceSegments once per
 * step; that walks the list and has FitGenerator compute the points to insert into each segment.
 * The generator must have passed IsGeneratorPolyline, because the fit divides by the vector
 * between its ends.
 */
#include "Dudoviza/generators/fractalpanelstep.h"

#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kGeneratorTinyExtent = 1e-6;

// One figure of more than one point whose inner points are line ends and whose last point is
// a line end or, when allowed, a closing point.
BOOL IsOnePolylineFigure(const CPath& path, bool bClosedAllowed)
{
    if (path.m_FigureArray.GetSize() != 1)
        return FALSE;
    const CArray<CPLPoint>& points = path.m_FigureArray[0].m_PointArray;
    const INT_PTR n = points.GetSize();
    if (n < 2)
        return FALSE;
    // Rejects curve points and a closing point in the middle; the type of the first point is not
    // looked at.
    for (INT_PTR i = 1; i + 1 < n; ++i) {
        if (points[i].type != PL_LINETO)
            return FALSE;
    }
    const int nLast = points[n - 1].type;
    return nLast == PL_LINETO || (bClosedAllowed && nLast == PL_CLOSEFIGURE);
}

// The generator fitted to the segment from h to o: its inner points, appended to out.
// False when the segment cannot take it (no extent to scale by).
bool FitGenerator(const std::vector<CFComplex>& generator, const CFPoint& h, const CFPoint& o,
                  std::vector<CFComplex>& out)
{
    const CFComplex first = generator.front();
    const CFComplex s(o.x - h.x, o.y - h.y);
    const CFComplex d = generator.back() - first;
    if (s.re == 0.0 && s.im == 0.0)
        return false;
    // Dividing complex numbers subtracts their angles, so r, once brought to length 1, is the pure
    // rotation from the generator's chord to the segment.
    CFComplex r = s / d;
    const double dModulus = std::hypot(r.re, r.im);
    r = CFComplex(r.re / dModulus, r.im / dModulus);
    const CFComplex dTurned = d * r;
    // The turned chord is parallel to the segment, so either axis gives the same scale; the second
    // serves upright segments, where the first is near zero. Generator (0,0) (1,1) (2,0) on the
    // segment (0,0) to (0,4): the chord turns to (0,2), k is 4 / 2 = 2, and the inner point lands
    // on (-2,2).
    double k = 0.0;
    if (std::fabs(dTurned.re) > kGeneratorTinyExtent)
        k = std::fabs(s.re / dTurned.re);
    else if (std::fabs(dTurned.im) > kGeneratorTinyExtent)
        k = std::fabs(s.im / dTurned.im);
    else
        return false;
    // Turned about the first point, scaled about the origin, then moved onto h.
    const CFComplex firstScaled(first.re * k, first.im * k);
    // The two ends are left out, since the segment's own end points already stand in the list.
    for (size_t i = 1; i + 1 < generator.size(); ++i) {
        const CFComplex turned = first + (generator[i] - first) * r;
        out.emplace_back(turned.re * k - firstScaled.re + h.x, turned.im * k - firstScaled.im + h.y);
    }
    return true;
}

// One step; false when stopped.
bool ReplaceSegments(CPLPointList& points, const std::vector<CFComplex>& generator,
                     const std::function<bool()>& shouldStop)
{
    POSITION pos = points.GetHeadPosition();
    if (pos == nullptr)
        return true;
    CFPoint h = points.GetNext(pos);
    const CFPoint figureStart = h;
    std::vector<CFComplex> inner;
    while (pos != nullptr) {
        if (shouldStop())
            return false;
        // pos moves past the segment's end before anything is inserted, so the new points are not
        // visited again in this step.
        const POSITION posSegmentEnd = pos;
        const CPLPoint& end = points.GetNext(pos);
        // A closing point stands for the way back to the figure's start, so its own coordinates
        // are not used. It stays last in the list, which keeps the figure closed.
        const CFPoint o = end.type == PL_CLOSEFIGURE ? figureStart : CFPoint(end);
        inner.clear();
        if (!FitGenerator(generator, h, o, inner))
            continue;
        for (const CFComplex& z : inner)
            points.InsertBefore(posSegmentEnd, CPLPoint(CFPoint(z.re, z.im), PL_LINETO));
        h = o;
    }
    return true;
}

} // namespace

BOOL IsGeneratorPolyline(const CPath& path)
{
    if (!IsOnePolylineFigure(path, false))
        return FALSE;
    const CArray<CPLPoint>& points = path.m_FigureArray[0].m_PointArray;
    const CPLPoint& first = points[0];
    const CPLPoint& last = points[points.GetSize() - 1];
    return first.x != last.x || first.y != last.y;
}

BOOL IsInitiatorPolyline(const CPath& path)
{
    return IsOnePolylineFigure(path, true);
}

int CountPolylineSegments(const CArray<CPLPoint>& points)
{
    return points.GetSize() > 1 ? static_cast<int>(points.GetSize() - 1) : 0;
}

UINT MaxGeneratorSteps(int nInitiatorSegments, int nGeneratorSegments)
{
    // A generator of one segment adds no points, so the step count has no bound.
    if (nInitiatorSegments <= 0 || nGeneratorSegments <= 1)
        return UINT(-1);
    UINT nSteps = 0;
    std::int64_t nSegments = nInitiatorSegments;
    // With 3 and 4 segments the count goes 12, 48, 192, so a limit of 100 would allow 2 steps.
    while (nSegments * nGeneratorSegments <= kMaxFractalLength) {
        nSegments *= nGeneratorSegments;
        ++nSteps;
    }
    return nSteps;
}

UINT IterateGenerator(CPLPointList& points, const CArray<CPLPoint>& generator, UINT nSteps,
                      const std::function<bool()>& shouldStop)
{
    std::vector<CFComplex> shape;
    for (const CPLPoint& p : generator)
        shape.emplace_back(p.x, p.y);
    if (shape.size() < 2)
        return nSteps;
    UINT i = 0;
    for (; i < nSteps; ++i) {
        if (!ReplaceSegments(points, shape, shouldStop))
            break;
    }
    // A stopped step is not counted, but the segments it had already replaced stay in points.
    return i;
}
