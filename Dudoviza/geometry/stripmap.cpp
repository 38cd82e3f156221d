/*
 * Rewrites figure points in place, by a quadrilateral map or by a stretch, turn and shift; the
 * path functions run the figure functions over each figure with the same arguments.
 */
#include "Dudoviza/geometry/stripmap.h"

#include "Dudoviza/geometry/bilinearmap.h"
#include "platform/core/debug.h"

void MapFigureToQuad(CFigure* pFigure, double w, CFPoint P, CFVector U, CFPoint Q, CFVector V)
{
    ASSERT(w != 0.0);
    // Every point would fall onto the strip's first edge.
    if (w == 0.0)
        return;
    // With w = 4, the point (1, 0.5) lands at 3/4 (P + U/2) + 1/4 (Q + V/2).
    const CQuadMap map(CFRect(0.0, 0.0, w, 1.0), P, Q, Q + CFPoint(V), P + CFPoint(U));
    CArray<CPLPoint>& pts = pFigure->m_PointArray;
    for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
        const CFPoint p = map.MapPoint(pts[i].x, pts[i].y);
        pts[i].SetPoint(p.x, p.y);
    }
}

void MapPathToQuad(CPath* pPath, double w, CFPoint P, CFVector U, CFPoint Q, CFVector V)
{
    // U and V are copies, so the caller's vectors keep their lengths.
    U.Normalize();
    V.Normalize();
    for (INT_PTR i = 0; i < pPath->m_FigureArray.GetSize(); ++i)
        MapFigureToQuad(&pPath->m_FigureArray[i], w, P, U, Q, V);
}

void TransformFigureByVector(CFigure* pFigure, CFPoint offset, CFVector v)
{
    CArray<CPLPoint>& pts = pFigure->m_PointArray;
    for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
        // Must precede the offset, which would otherwise be stretched and turned too: v = (0, 2)
        // takes (3, 1) to (6, 1), then (-1, 6).
        pts[i].ScaleRotate(CFPoint(0.0, 0.0), v);
        pts[i] += offset;
    }
}

void TransformPathByVector(CPath* pPath, CFPoint offset, CFVector v)
{
    for (INT_PTR i = 0; i < pPath->m_FigureArray.GetSize(); ++i)
        TransformFigureByVector(&pPath->m_FigureArray[i], offset, v);
}
