#include "Dudoviza/items/reliefgen.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/grectangle.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

CFPoint PointOnLine(const CFPoint& base, const CFVector& dir, double t)
{
    return CFPoint(base.x + t * dir.x, base.y + t * dir.y);
}

// Which side of the line a point lies on: the sign of dir x (p - base).
double Side(const CFPoint& base, const CFVector& dir, const CFPoint& p)
{
    return dir.x * (p.y - base.y) - dir.y * (p.x - base.x);
}

// A crossing of one figure, with where it lies on its segment: at the segment's start, at its
// end, or between. A crossing at a node is found on both segments that meet there.
struct FigureCrossing {
    double t;
    int nSegment;
    BOOL bAtStart;
    BOOL bAtEnd;
    // Points of the outline just before and just after the node, for crossings at a node.
    CFPoint before;
    CFPoint after;
};

// The bump's ramps reach over a quarter of the chord at most; the Bezier samples that tell
// the side of a node lie well inside that.
constexpr double kNodeProbe = 1e-3;

void FigureCrossings(const CFPoint& base, const CFVector& dir, const CFigure& figure, CArray<FigureCrossing>& out)
{
    CFigureIterator it(&figure, 0);
    int kind = 0;
    CFPoint start, p1, p2, p3;
    // A damaged figure could keep the iterator in place; no figure has more segments than points.
    const INT_PTR nMaxSegments = figure.m_PointArray.GetSize();
    for (int nSegment = 0; nSegment < nMaxSegments && it.GetSegment(&kind, &start, &p1, &p2, &p3); ++nSegment) {
        if (kind == 2 || kind == 4) {
            double s = 0.0;
            if (LineSegmentCrossParam(base, dir, start, p1, s)) {
                const CFPoint x = PointOnLine(base, dir, s);
                out.Add({s, nSegment, IsSamePoint(x, start), IsSamePoint(x, p1), start, p1});
            }
        } else if (kind == 3 || kind == 5) {
            CBezierCoefs coefs;
            BezierToCoefs(start, p1, p2, p3, &coefs);
            int n = 0;
            double roots[3];
            LineBezierRoots(&base, &dir, &coefs, n, roots);
            for (int r = 0; r < n && r < 3; ++r) {
                const CFPoint x = BezierPoint(coefs, roots[r]);
                out.Add({ParamOnLine(base, dir, x), nSegment, IsSamePoint(x, start), IsSamePoint(x, p3),
                         BezierPoint(coefs, 1.0 - kNodeProbe), BezierPoint(coefs, kNodeProbe)});
            }
        } else {
            ASSERT(FALSE);
        }
        if (!it.Next())
            break;
    }
}

// The walker records a crossing at a node once for each of the two segments that meet there.
// Where the outline passes through the line at that node the two entries would stand as an
// entry and an exit at one point, flipping the parity of every later crossing and putting
// bumps outside the shape (a horizontal line through a circle's centre meets two nodes). So
// such a pair becomes one crossing; where the outline only touches the line at the node both
// stay, an entry and an exit that cancel.
void MergeNodeCrossings(const CFPoint& base, const CFVector& dir, BOOL bClosed, const CArray<BOOL>& empty,
                        CArray<FigureCrossing>& crossings)
{
    const int nSegments = static_cast<int>(empty.GetSize());
    for (INT_PTR i = 0; i < crossings.GetSize(); ++i) {
        const FigureCrossing& end = crossings[i];
        if (!end.bAtEnd)
            continue;
        // The segment that leaves the node, past lines without length.
        int nNext = -1;
        for (int step = 1; step <= nSegments; ++step) {
            int s = end.nSegment + step;
            if (s >= nSegments) {
                if (!bClosed)
                    break;
                s -= nSegments;
            }
            if (!empty[s]) {
                nNext = s;
                break;
            }
        }
        if (nNext < 0 || nNext == end.nSegment)
            continue;
        for (INT_PTR j = 0; j < crossings.GetSize(); ++j) {
            const FigureCrossing& start = crossings[j];
            if (j == i || start.nSegment != nNext || !start.bAtStart)
                continue;
            // end.before is the outline just before the node, start.after just after it.
            const double s1 = Side(base, dir, end.before);
            const double s2 = Side(base, dir, start.after);
            if ((s1 < 0.0 && s2 > 0.0) || (s1 > 0.0 && s2 < 0.0)) {
                crossings.RemoveAt(j);
                if (j < i)
                    --i;
            }
            break;
        }
    }
}

// For every segment of the figure whether it is a line without length: such a segment (an
// outline closed by a closepath on its last node) lies between two nodes that are one point.
void GetEmptySegments(const CFigure& figure, CArray<BOOL>& empty)
{
    CFigureIterator it(&figure, 0);
    int kind = 0;
    CFPoint start, p1, p2, p3;
    const INT_PTR nMax = figure.m_PointArray.GetSize();
    while (empty.GetSize() < nMax && it.GetSegment(&kind, &start, &p1, &p2, &p3)) {
        empty.Add((kind == 2 || kind == 4) && IsSamePoint(start, p1));
        if (!it.Next())
            break;
    }
}

BOOL IsClosedCrossing(const Relief_SectPoint& sect, const CPath& outline)
{
    if (sect.m_pItem != nullptr) {
        const int type = sect.m_pItem->GetItemType();
        return type == ITEM_RECTANGLE || type == ITEM_CIRCLE || type == ITEM_ELLIPSE;
    }
    if (sect.m_nFigure < 0 || sect.m_nFigure >= outline.m_FigureArray.GetSize())
        return FALSE;
    return outline.m_FigureArray[sect.m_nFigure].IsClosed();
}

// Hands the finished figure of a line to its list; a lone point draws nothing and is dropped.
void EndFigure(CFigure& figure, CArray<CFigure>& lineFigures)
{
    if (figure.m_PointArray.GetSize() >= 2)
        lineFigures.Add(figure);
    figure.m_PointArray.RemoveAll();
}

void LineIndexRange(const Relief_Param& param, const CFRect& bounds, const CFVector& normal, int& kMin, int& kMax)
{
    const CFPoint b0(param.m_dOffset * normal.x, param.m_dOffset * normal.y);
    const CFPoint corners[4] = {CFPoint(bounds.left, bounds.top), CFPoint(bounds.left, bounds.bottom),
                                CFPoint(bounds.right, bounds.top), CFPoint(bounds.right, bounds.bottom)};
    kMin = INT_MAX;
    kMax = INT_MIN;
    for (const CFPoint& q : corners) {
        const double dist = DistanceToLineDir(q, b0, param.m_vDirection);
        // Clamped so that a degenerate field cannot make the line loop run away.
        // A zero direction (not refused) gives no distance; its lines are all degenerate.
        double kd = std::trunc(dist / param.m_dSpacing);
        kd = std::isfinite(kd) ? std::clamp(kd, -1e8, 1e8) : 0.0;
        int k = static_cast<int>(kd);
        if (DotProduct(CFVector(q - b0), normal) < 0.0)
            k = -k;
        kMin = std::min(kMin, k - 1);
        kMax = std::max(kMax, k + 1);
    }
}

} // namespace

Relief_Param::Relief_Param(double spacing, const CFVector& direction, double offset, double bumpHeight, double rampFactor)
    : m_dOffset(offset), m_vDirection(direction), m_dSpacing(spacing), m_dRampFactor(rampFactor),
      m_dBumpHeight(bumpHeight)
{
    Finish();
}

void Relief_Param::Set(double spacing, const CFVector& direction, double offset)
{
    m_dSpacing = spacing;
    m_vDirection = direction;
    m_dOffset = offset;
    Finish();
}

void Relief_Param::Finish()
{
    ASSERT(m_dSpacing > 0.0);
    m_vDirection.Normalize();
    m_dOffset = std::fmod(m_dOffset, m_dSpacing);
}

void IntersectLineWithPath(const CFPoint& base, const CFVector& dir, const CPath& path, CArray<Relief_SectPoint>& sects)
{
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CFigure& figure = path.m_FigureArray[i];
        CArray<FigureCrossing> crossings;
        FigureCrossings(base, dir, figure, crossings);
        CArray<BOOL> empty;
        GetEmptySegments(figure, empty);
        MergeNodeCrossings(base, dir, figure.IsClosed(), empty, crossings);
        for (INT_PTR j = 0; j < crossings.GetSize(); ++j) {
            Relief_SectPoint sect;
            sect.m_dParam = crossings[j].t;
            sect.m_nFigure = static_cast<int>(i);
            sects.Add(sect);
        }
    }
}

void IntersectLineWithItem(const CFPoint& base, const CFVector& dir, CGItem* pItem, CArray<Relief_SectPoint>& sects)
{
    auto add = [&](double t) {
        Relief_SectPoint sect;
        sect.m_dParam = t;
        sect.m_pItem = pItem;
        sects.Add(sect);
    };
    double s1 = 0.0, s2 = 0.0;
    int n = 0;
    if (auto* pLine = dynamic_cast<CLine*>(pItem)) {
        if (LineSegmentCrossParam(base, dir, pLine->GetStartPoint(), pLine->GetEndPoint(), s1))
            add(s1);
    } else if (auto* pCircle = dynamic_cast<CCircle*>(pItem)) {
        LineCircleParams(base, dir, pCircle->m_ptCenter, pCircle->m_dRadius, n, s1, s2);
        if (n >= 1)
            add(s1);
        if (n >= 2)
            add(s2);
    } else if (auto* pRect = dynamic_cast<CRectangle*>(pItem)) {
        const CFPoint c1 = pRect->GetCorner1(), c2 = pRect->GetCorner2();
        const CFPoint corners[4] = {c1, CFPoint(c2.x, c1.y), c2, CFPoint(c1.x, c2.y)};
        for (int i = 0; i < 4; ++i)
            if (LineSegmentCrossParam(base, dir, corners[i], corners[(i + 1) % 4], s1))
                add(s1);
    } else if (auto* pEllipse = dynamic_cast<CEllipse*>(pItem)) {
        CFPoint a, b;
        pEllipse->GetAxisPoints(a, b);
        LineEllipseParams(base, dir, a, b, pEllipse->GetMinorAxis(), n, s1, s2);
        if (n >= 1)
            add(s1);
        if (n >= 2)
            add(s2);
    }
}

void SortSectPoints(CArray<Relief_SectPoint>& sects)
{
    const INT_PTR n = sects.GetSize();
    for (INT_PTR p = 0; p < n; ++p)
        for (INT_PTR q = p + 1; q < n; ++q)
            if (sects[q].m_dParam < sects[p].m_dParam) {
                const Relief_SectPoint swap = sects[p];
                sects[p] = sects[q];
                sects[q] = swap;
            }
}

void BuildBump(const CFPoint& A, const CFPoint& B, double rampFactor, double bumpHeight, CFigure& out)
{
    out.m_PointArray.RemoveAll();
    out.m_PointArray.Add(CPLPoint(A, PL_MOVETO));
    const double len = std::hypot(B.x - A.x, B.y - A.y);
    // An entry and an exit at one point (a line touching an outline at a node) give no
    // direction to raise the bump in: the line just passes.
    if (!(len > 1e-9))
        return;
    const double r = len * rampFactor / 8.0 > bumpHeight / 2.0 ? bumpHeight / 2.0 : len * rampFactor / 8.0;
    const CFPoint u((B.x - A.x) / len, (B.y - A.y) / len);
    const CFPoint w(-u.y, u.x);
    const CFPoint P1 = A + 2.0 * r * u + 2.0 * r * w;
    const CFPoint P2 = B - 2.0 * r * u + 2.0 * r * w;
    out.m_PointArray.Add(CPLPoint(A + r * u, PL_BEZIERTO));
    out.m_PointArray.Add(CPLPoint(P1 - r * u, PL_BEZIERTO));
    out.m_PointArray.Add(CPLPoint(P1, PL_BEZIERTO));
    out.m_PointArray.Add(CPLPoint(P2, PL_LINETO));
    out.m_PointArray.Add(CPLPoint(P2 + r * u, PL_BEZIERTO));
    out.m_PointArray.Add(CPLPoint(B - r * u, PL_BEZIERTO));
    out.m_PointArray.Add(CPLPoint(B, PL_BEZIERTO));
}

void GenerateRelief(const Relief_Param& param, CArray<CGItem*>& items, CPath& out)
{
    out.m_FigureArray.RemoveAll();
    // A spacing that is not positive is refused by the record's assertion; without this the
    // line range would be unbounded.
    if (items.GetSize() == 0 || !(param.m_dSpacing > 0.0))
        return;
    CFRect bounds = items[0]->GetBoundRect(0);
    CPath outline;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        bounds.IncludeRect(items[i]->GetBoundRect(0));
        items[i]->GetPath(outline);
    }
    const CFVector d = param.m_vDirection;
    const CFVector n = Perpendicular(UnitVector(d));
    int kMin = 0, kMax = 0;
    LineIndexRange(param, bounds, n, kMin, kMax);

    CArray<Relief_SectPoint> sects;
    CArray<CFigure> lineFigures;
    CFigure figure, bump;
    for (int k = kMin; k <= kMax; ++k) {
        sects.RemoveAll();
        lineFigures.RemoveAll();
        const double along = k * param.m_dSpacing + param.m_dOffset;
        const CFPoint b(along * n.x, along * n.y);
        IntersectLineWithPath(b, d, outline, sects);
        SortSectPoints(sects);
        const INT_PTR m = sects.GetSize();
        if (m < 2)
            continue;
        auto L = [&](INT_PTR j) { return PointOnLine(b, d, sects[j].m_dParam); };

        BOOL bPenDown = TRUE;
        figure.m_PointArray.RemoveAll();
        figure.m_PointArray.Add(CPLPoint(L(0), PL_MOVETO));
        for (INT_PTR j = 1; j < m - 1; ++j) {
            const INT_PTR entry = j;
            if (!IsClosedCrossing(sects[j], outline)) {
                if (bPenDown) {
                    figure.m_PointArray.Add(CPLPoint(L(j), PL_LINETO));
                    EndFigure(figure, lineFigures);
                    bPenDown = FALSE;
                } else {
                    figure.m_PointArray.Add(CPLPoint(L(j), PL_MOVETO));
                    bPenDown = TRUE;
                }
            } else {
                figure.m_PointArray.Add(CPLPoint(L(j), bPenDown ? PL_LINETO : PL_MOVETO));
                ++j;
                if (j < m && !IsClosedCrossing(sects[j], outline)) {
                    bPenDown = !bPenDown;
                    ++j;
                }
                if (j <= m - 1) {
                    BuildBump(L(entry), L(j), param.m_dRampFactor, param.m_dBumpHeight, bump);
                    figure.AppendFigure(bump);
                    if (!bPenDown)
                        EndFigure(figure, lineFigures);
                }
            }
        }
        // With the pen up the line ends in a gap: the last crossing starts nothing.
        if (bPenDown) {
            figure.m_PointArray.Add(CPLPoint(L(m - 1), PL_LINETO));
            EndFigure(figure, lineFigures);
        }
        figure.m_PointArray.RemoveAll();
        for (INT_PTR i = 0; i < lineFigures.GetSize(); ++i)
            out.m_FigureArray.Add(lineFigures[i]);
    }
}
