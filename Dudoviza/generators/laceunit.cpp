/*
 * Edits the point lists of single units in place: turning, reflecting, appending and closing them.
 * The type of the last point alone decides whether a unit counts as closed, and the x order of
 * first and last point decides which way an open one runs. Orientation comes first where a unit is
 * to be continued, because appending and mirroring both carry on from the last point. Changed
 * coordinates make cached bounds stale, so the reflections and the reversal invalidate them.
 */
#include "Dudoviza/generators/laceunit.h"

#include <cmath>

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "platform/core/debug.h"

BOOL IsPolyLineClosed(const CPolyLine* pUnit)
{
    ASSERT(pUnit != nullptr && !pUnit->m_PointList.IsEmpty());
    if (pUnit == nullptr || pUnit->m_PointList.IsEmpty())
        return FALSE;
    return pUnit->m_PointList.GetTail().type == PL_CLOSEFIGURE;
}

void ReversePolyLine(CPolyLine* pUnit)
{
    // The reversed points go into a list of their own because the unit's list is emptied before it
    // is refilled.
    CPLPointList reversed;
    pUnit->GetReversedPoints(reversed);
    pUnit->m_PointList.RemoveAll();
    for (const CPLPoint& p : reversed)
        pUnit->m_PointList.AddTail(p);
    pUnit->InvalidateBounds();
}

double UnitOpening(const CPolyLine* pUnit)
{
    if (pUnit->m_PointList.IsEmpty())
        return 0.0;
    return std::fabs(pUnit->m_PointList.GetTail().x - pUnit->m_PointList.GetHead().x);
}

void OrientUnitLeftToRight(CPolyLine* pUnit)
{
    ASSERT(pUnit != nullptr);
    if (pUnit == nullptr || pUnit->m_PointList.IsEmpty() || IsPolyLineClosed(pUnit))
        return;
    // The comparison is strict, so a strand whose ends share one x keeps its direction here and in
    // OrientUnitRightToLeft.
    if (pUnit->m_PointList.GetTail().x < pUnit->m_PointList.GetHead().x)
        ReversePolyLine(pUnit);
}

BOOL OrientUnitRightToLeft(CPolyLine* pUnit)
{
    ASSERT(pUnit != nullptr);
    if (pUnit == nullptr || pUnit->m_PointList.IsEmpty() || IsPolyLineClosed(pUnit))
        return FALSE;
    if (pUnit->m_PointList.GetTail().x > pUnit->m_PointList.GetHead().x) {
        ReversePolyLine(pUnit);
        return TRUE;
    }
    return FALSE;
}

BOOL AppendPolyLinePoints(CPolyLine* pDest, const CPolyLine* pSource)
{
    ASSERT(!pSource->m_PointList.IsEmpty());
    if (pSource->m_PointList.IsEmpty())
        return FALSE;
    POSITION pos = pSource->m_PointList.GetHeadPosition();
    // Steps over the joint, which the destination already holds; a second copy would put a move
    // into the middle of the strand and split the figure.
    pSource->m_PointList.GetNext(pos);
    while (pos != nullptr)
        pDest->m_PointList.AddTail(pSource->m_PointList.GetNext(pos));
    return TRUE;
}

BOOL CloseIfEndsMeet(CPolyLine* pUnit)
{
    if (pUnit->m_PointList.GetCount() < 2)
        return FALSE;
    if (IsSamePoint(pUnit->m_PointList.GetHead(), pUnit->m_PointList.GetTail()))
        pUnit->m_PointList.GetTail().type = PL_CLOSEFIGURE;
    // TRUE says only that there were two points to compare, not that the unit was closed.
    return TRUE;
}

void MirrorPointsAcross(CPolyLine* pUnit, const CFPoint& c)
{
    ASSERT(!pUnit->m_PointList.IsEmpty());
    for (CPLPoint& p : pUnit->m_PointList)
        p.x = 2.0 * c.x - p.x;
    pUnit->InvalidateBounds();
}

void ReflectAcrossDiagonal(CPolyLine* pUnit, const CFPoint& c)
{
    // With c = (10, 4), d is 6: c maps to itself and (12, 4) goes to (10, 6).
    const double d = c.x - c.y;
    for (CPLPoint& p : pUnit->m_PointList) {
        // The old x is kept because p.x is overwritten before p.y needs it.
        const double x = p.x;
        p.x = p.y + d;
        p.y = x - d;
    }
    pUnit->InvalidateBounds();
}

void FlipPolyLineY(CPolyLine* pUnit, double Y)
{
    for (CPLPoint& p : pUnit->m_PointList)
        p.y = 2.0 * Y - p.y;
    pUnit->InvalidateBounds();
}

void ExtendByMirror(CPolyLine* pUnit)
{
    ASSERT(!pUnit->m_PointList.IsEmpty());
    if (pUnit->m_PointList.IsEmpty())
        return;
    CPLPointList reversed;
    pUnit->GetReversedPoints(reversed);
    const CPLPoint first = pUnit->m_PointList.GetHead();
    POSITION pos = reversed.GetHeadPosition();
    // The first reversed point is the unit's own end, which lies on the axis and is not added
    // again. Points at x = 0, 4, 10 give Lx = 10 and gain 16 and 20.
    const double Lx = reversed.GetNext(pos).x;
    while (pos != nullptr) {
        CPLPoint p = reversed.GetNext(pos);
        p.x = 2.0 * Lx - p.x;
        pUnit->m_PointList.AddTail(p);
    }
    CPLPoint& last = pUnit->m_PointList.GetTail();
    // The mirrored start meets the original only when the strand's two ends share one x. The count
    // test keeps a lone point, which is its own first and last, from becoming a closing point.
    if (pUnit->m_PointList.GetCount() > 1 && IsSamePoint(last, first)) {
        last.x = first.x;
        last.y = first.y;
        last.type = PL_CLOSEFIGURE;
    }
    pUnit->InvalidateBounds();
}

void OrientFigureLeftToRight(CFigure& figure)
{
    CArray<CPLPoint>& pts = figure.m_PointArray;
    ASSERT(!pts.IsEmpty());
    if (pts.IsEmpty())
        return;
    const INT_PTR n = pts.GetSize();
    if (pts[n - 1].type == PL_CLOSEFIGURE || pts[0].x <= pts[n - 1].x)
        return;
    // The figure is reversed through a temporary path item, and the points are then written back
    // over the same n slots.
    CPolyLine unit;
    FigureToPolyLine(figure, &unit);
    ReversePolyLine(&unit);
    INT_PTR i = 0;
    for (const CPLPoint& p : unit.m_PointList) {
        if (i >= n)
            break;
        pts[i++] = p;
    }
}

BOOL FindMirrorPoint(CPath& path, CFPoint& out)
{
    BOOL bFound = FALSE;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        CFigure& figure = path.m_FigureArray[i];
        if (figure.m_PointArray.IsEmpty())
            continue;
        if (figure.m_PointArray[figure.m_PointArray.GetSize() - 1].type == PL_CLOSEFIGURE)
            continue;
        OrientFigureLeftToRight(figure);
        const CPLPoint& end = figure.m_PointArray[figure.m_PointArray.GetSize() - 1];
        // The first open figure is taken whatever out held before; after that only a greater x
        // replaces it, so the first of equals stays.
        if (!bFound || end.x > out.x)
            out = end;
        bFound = TRUE;
    }
    return bFound;
}
