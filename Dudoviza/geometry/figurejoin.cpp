/*
 * Halves the end segments of a figure and joins figures end to start, working directly on their
 * typed point arrays. A join first compares a's last point with b's first: a gap is bridged by a
 * Bezier or left as a second subpath, while a shared point is smoothed by turning the lines beside
 * it into Beziers with opposite arms. The path versions pair figures by index, and the snapped
 * versions first pull nearly touching ends together, which changes b as well.
 */
#include "Dudoviza/geometry/figurejoin.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

namespace {

// TRUE when node steps lead from the first point to the last without a damaged segment.
BOOL IsWalkable(const CArray<CPLPoint>& points)
{
    const int n = static_cast<int>(points.GetSize());
    for (int i = 0; i < n - 1;) {
        const int next = NextNodeOf(points, i);
        if (next < 0)
            return FALSE;
        i = next;
    }
    return TRUE;
}

void Add(CArray<CPLPoint>& points, const CFPoint& p, int type)
{
    points.Add(CPLPoint(p, type));
}

// A Bezier edge as its two halves: both halves' controls and ends, the last point a
// closepath point (at the control before it) for a closing Bezier.
void AddHalves(CArray<CPLPoint>& points, const CPathEdge& e)
{
    CBezierCtrlPts h1, h2;
    BezierPiece(e.p0, e.p1, e.p2, e.p3, 0.0, 0.5, &h1);
    BezierPiece(e.p0, e.p1, e.p2, e.p3, 0.5, 1.0, &h2);
    Add(points, h1.p1, PL_BEZIERTO);
    Add(points, h1.p2, PL_BEZIERTO);
    Add(points, h1.p3, PL_BEZIERTO);
    Add(points, h2.p1, PL_BEZIERTO);
    Add(points, h2.p2, PL_BEZIERTO);
    // Only the type of a closing point matters to the walkers, which end the curve at pt[0], so
    // its own coordinates may be those of the control.
    if (e.kind == CPathEdge::kClosingBezier)
        Add(points, h2.p2, PL_CLOSEFIGURE);
    else
        Add(points, h2.p3, PL_BEZIERTO);
}

void AppendFrom(CArray<CPLPoint>& a, const CArray<CPLPoint>& b, INT_PTR nFrom)
{
    for (INT_PTR i = nFrom; i < b.GetSize(); ++i)
        a.Add(b[i]);
}

} // namespace

void SubdivideEndSegments(CFigure* pFigure)
{
    CArray<CPLPoint>& out = pFigure->m_PointArray;
    if (out.GetSize() < 2)
        return;
    // Checked before anything is cleared: the rebuild copies only what the iterator reaches, so
    // points after a damaged segment would be lost.
    if (!IsWalkable(out))
        return;
    // The iterator and the middle points read from this copy, because the figure's own array is
    // emptied and refilled below.
    const CFigure copy(*pFigure);
    CFigureIterator it(&copy, 0);
    CPathEdge first;
    const BOOL bFirst = it.GetEdge(first);
    ASSERT(bFirst && first.kind != CPathEdge::kClosingLine);
    // A figure that is only its closing line has no segment to halve.
    if (!bFirst || first.kind == CPathEdge::kClosingLine)
        return;
    it.Next();
    const int e = it.GetIndex();
    int s = 0;
    CPathEdge last;
    // Leaves s at the start node of the last segment. With a single segment the loop finds nothing
    // and s stays 0, below e.
    for (CPathEdge edge; it.GetEdge(edge);) {
        s = it.GetIndex();
        last = edge;
        if (!it.Next())
            break;
    }

    out.RemoveAll();
    Add(out, first.p0, PL_MOVETO);
    if (first.kind == CPathEdge::kLine) {
        Add(out, 0.5 * (first.p0 + first.p1), PL_LINETO);
        Add(out, first.p1, PL_LINETO);
    } else {
        AddHalves(out, first);
    }
    if (s < e)
        return;
    // Node e was already added as the end of the first segment, so copying starts after it. For
    // three lines over points 0 to 3, e is 1 and s is 2: only point 2 is copied, then the last
    // line is halved.
    for (int i = e + 1; i <= s; ++i)
        out.Add(copy.m_PointArray[i]);
    switch (last.kind) {
    case CPathEdge::kLine:
        Add(out, 0.5 * (last.p0 + last.p1), PL_LINETO);
        Add(out, last.p1, PL_LINETO);
        break;
    case CPathEdge::kClosingLine: {
        const CFPoint mid = 0.5 * (last.p0 + last.p1);
        Add(out, mid, PL_LINETO);
        // The first half ends at mid, and this closing point draws the second half from there back
        // to the start.
        Add(out, mid, PL_CLOSEFIGURE);
        break;
    }
    default:
        AddHalves(out, last);
        break;
    }
}

void JoinFigure(CFigure* pA, const CFigure* pB, const CFVector* pD, BOOL bConnect)
{
    CArray<CPLPoint>& a = pA->m_PointArray;
    const CArray<CPLPoint>& b = pB->m_PointArray;
    ASSERT(b.GetSize() >= 2);
    if (b.GetSize() < 2)
        return;
    // Nothing to join onto: a takes b as it is.
    if (a.IsEmpty()) {
        a.Copy(b);
        return;
    }
    const INT_PTR L = a.GetSize() - 1;
    // pD must point to a vector whenever a has points, even on the branches that do not use d.
    const CFPoint d(pD->x, pD->y);
    const CPLPoint b0 = b[0], b1 = b[1];

    // The distance is squared, so ends up to 0.001 apart count as the same point.
    if (PointDistanceSq(a[L], b0) > 1e-6) {
        if (!bConnect) {
            // b keeps its moveto here, so a then holds more than one subpath.
            AppendFrom(a, b, 0);
            return;
        }
        CFPoint c1;
        if (a[L].type == PL_LINETO)
            c1 = a[L];
        else if (a[L].type == PL_BEZIERTO && L >= 1)
            c1 = 2.0 * a[L] - a[L - 1];
        else
            return;
        CFPoint c2 = b0;
        if (b1.type == PL_BEZIERTO)
            c2 = 2.0 * b0 - b1;
        else
            ASSERT(b1.type == PL_LINETO);
        Add(a, c1, PL_BEZIERTO);
        Add(a, c2, PL_BEZIERTO);
        Add(a, b0, PL_BEZIERTO);
        AppendFrom(a, b, 1);
        return;
    }

    const int aType = a[L].type, bType = b1.type;
    // A closed a, or one with no segment, has no arm to smooth and stays as it was, without b's
    // points.
    if (L < 1 || (aType != PL_LINETO && aType != PL_BEZIERTO) || (bType != PL_LINETO && bType != PL_BEZIERTO))
        return;
    if (aType == PL_BEZIERTO && bType == PL_BEZIERTO) {
        // Both arms at the joint become the average of the two.
        a[L - 1] = CPLPoint(a[L] + 0.5 * (a[L - 1] - b1), PL_BEZIERTO);
        Add(a, 2.0 * b0 - a[L - 1], PL_BEZIERTO);
        AppendFrom(a, b, 2);
    } else if (aType == PL_BEZIERTO) {
        // Averages a's control with the point d before the joint. b's first line then becomes a
        // Bezier with its second control on its end.
        a[L - 1] = CPLPoint(0.5 * (a[L] + a[L - 1] - d), PL_BEZIERTO);
        Add(a, 2.0 * b0 - a[L - 1], PL_BEZIERTO);
        Add(a, b1, PL_BEZIERTO);
        Add(a, b1, PL_BEZIERTO);
        AppendFrom(a, b, 2);
    } else if (bType == PL_BEZIERTO) {
        // a's last line becomes a Bezier that starts with its own start as first control.
        a[L] = CPLPoint(a[L - 1], PL_BEZIERTO);
        // m is the mean of b's first arm and d. Its two opposite uses put the controls in line
        // through b0: an arm of (4,0) and d of (0,2) give m = (2,1).
        const CFPoint m = 0.5 * ((b1 - b0) + d);
        Add(a, b0 - m, PL_BEZIERTO);
        Add(a, b0, PL_BEZIERTO);
        Add(a, b0 + m, PL_BEZIERTO);
        AppendFrom(a, b, 2);
    } else {
        // Both lines become Beziers and d alone sets the arms at the joint. The last control lies
        // two thirds of the way along b's line, at (6,0) for a line from (0,0) to (9,0).
        a[L] = CPLPoint(a[L - 1], PL_BEZIERTO);
        Add(a, b0 - d, PL_BEZIERTO);
        Add(a, b0, PL_BEZIERTO);
        Add(a, b0 + d, PL_BEZIERTO);
        Add(a, (2.0 / 3.0) * b1 + (1.0 / 3.0) * b0, PL_BEZIERTO);
        Add(a, b1, PL_BEZIERTO);
        AppendFrom(a, b, 2);
    }
}

void JoinPathFigures(CPath* pA, const CPath* pB, const CFVector* pD, BOOL bConnect)
{
    if (pA->m_FigureArray.IsEmpty()) {
        pA->m_FigureArray.Copy(pB->m_FigureArray);
        return;
    }
    const INT_PTR n = pA->m_FigureArray.GetSize();
    ASSERT(n == pB->m_FigureArray.GetSize());
    if (n != pB->m_FigureArray.GetSize())
        return;
    for (INT_PTR i = 0; i < n; ++i) {
        // Copied so that pA and pB may be the same path: a figure appended to itself would
        // otherwise grow while it is being read.
        const CFigure b(pB->m_FigureArray[i]);
        JoinFigure(&pA->m_FigureArray[i], &b, pD, bConnect);
    }
}

void JoinFigureSnapped(CFigure* pA, CFigure* pB, const CFVector* pD, BOOL bConnect)
{
    CArray<CPLPoint>& a = pA->m_PointArray;
    CArray<CPLPoint>& b = pB->m_PointArray;
    if (b.GetSize() < 2)
        return;
    if (!a.IsEmpty()) {
        CPLPoint& last = a[a.GetSize() - 1];
        // Squared again, so ends closer than about 3.16 units snap: (0,0) and (2,0) both move to
        // (1,0), while a gap of 4 stays. Only the end points move, not the controls beside them,
        // and JoinFigure then finds a shared point.
        if (PointDistanceSq(last, b[0]) < 10.0) {
            const CFPoint mid = 0.5 * (last + b[0]);
            last.SetPoint(mid.x, mid.y);
            b[0].SetPoint(mid.x, mid.y);
        }
    }
    JoinFigure(pA, pB, pD, bConnect);
}

void JoinPathFiguresSnapped(CPath* pA, CPath* pB, const CFVector* pD, BOOL bConnect)
{
    // An empty pA takes the figures unsnapped; differing counts leave both paths unchanged.
    if (pA->m_FigureArray.IsEmpty()) {
        pA->m_FigureArray.Copy(pB->m_FigureArray);
        return;
    }
    const INT_PTR n = pA->m_FigureArray.GetSize();
    if (n != pB->m_FigureArray.GetSize())
        return;
    for (INT_PTR i = 0; i < n; ++i)
        JoinFigureSnapped(&pA->m_FigureArray[i], &pB->m_FigureArray[i], pD, bConnect);
}
