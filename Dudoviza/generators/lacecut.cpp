#include "Dudoviza/generators/lacecut.h"

#include <cmath>

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathcut.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/items/gpolyline.h"

namespace {

// How far the cutting segment reaches beyond the unit's bounds.
constexpr double kCutReach = 1.0;

// Points closer to the cutting line than this count as on it.
constexpr double kOnLine = 1e-9;

// How far X lies on the kept side of P->Q (negative on the other side).
double SideOf(const CFPoint& P, const CFPoint& Q, const CFPoint& X)
{
    const double dx = Q.x - P.x, dy = Q.y - P.y;
    return (dx * (X.y - P.y) - dy * (X.x - P.x)) / std::hypot(dx, dy);
}

// TRUE when some point of the figure's outline (a node or the middle of an edge) lies on the
// kept side. The cut keeps a figure that the line does not cross whole, whichever side it is
// on; a figure wholly on the other side is dropped here.
BOOL ReachesKeptSide(const CFigure& figure, const CFPoint& P, const CFPoint& Q)
{
    CPathEdgeCursor cursor(figure.m_PointArray);
    CPathEdge e;
    for (int step; (step = cursor.Next(e)) != CPathEdgeCursor::kStepEnd && step != CPathEdgeCursor::kStepCutShort;) {
        if (step != CPathEdgeCursor::kStepEdge)
            continue;
        if (SideOf(P, Q, e.p0) > kOnLine)
            return TRUE;
        CFPoint mid, end;
        if (e.kind == CPathEdge::kBezier || e.kind == CPathEdge::kClosingBezier) {
            CBezierCoefs coefs;
            BezierToCoefs(e.p0, e.p1, e.p2, e.p3, &coefs);
            mid = BezierPoint(coefs, 0.5);
            end = e.p3;
        } else if (e.kind != CPathEdge::kMove) {
            mid = CFPoint((e.p0.x + e.p1.x) / 2, (e.p0.y + e.p1.y) / 2);
            end = e.p1;
        } else {
            continue;
        }
        if (SideOf(P, Q, mid) > kOnLine || SideOf(P, Q, end) > kOnLine)
            return TRUE;
    }
    return FALSE;
}

// The part of the unit on the side of P->Q where (Q - P) x (X - P) > 0.
CPolyLine* CutUnitBySegment(CPolyLine* pUnit, const CFPoint& P, const CFPoint& Q)
{
    CFigure cutter;
    cutter.m_PointArray.Add(CPLPoint(P, PL_MOVETO));
    cutter.m_PointArray.Add(CPLPoint(Q, PL_LINETO));
    auto* pCut = static_cast<CPolyLine*>(pUnit->CutBy(&cutter, kKeepOutside, 0));
    if (pCut == nullptr)
        return nullptr;
    CPath pieces, kept;
    pCut->GetPath(pieces);
    for (INT_PTR i = 0; i < pieces.m_FigureArray.GetSize(); ++i) {
        if (ReachesKeptSide(pieces.m_FigureArray[i], P, Q))
            kept.m_FigureArray.Add(pieces.m_FigureArray[i]);
    }
    if (kept.m_FigureArray.IsEmpty()) {
        delete pCut;
        return nullptr;
    }
    if (kept.m_FigureArray.GetSize() != pieces.m_FigureArray.GetSize()) {
        PathToPolyLine(kept, pCut);
        pCut->InvalidateBounds();
    }
    return pCut;
}

// The unit takes the cut's points; a cut that leaves nothing deletes the unit.
void KeepCutPart(CPolyLine** ppUnit, CPolyLine* pCut)
{
    if (pCut == nullptr) {
        delete *ppUnit;
        *ppUnit = nullptr;
        return;
    }
    (*ppUnit)->CopyPolyLine(*pCut);
    (*ppUnit)->InvalidateBounds();
    delete pCut;
}

} // namespace

CPolyLine* CutUnitAtX(CPolyLine* pUnit, double X)
{
    const CFRect b = pUnit->GetBoundRect(TRUE);
    return CutUnitBySegment(pUnit, CFPoint(X, b.bottom + kCutReach), CFPoint(X, b.top - kCutReach));
}

CPolyLine* CutUnitAtY(CPolyLine* pUnit, double Y)
{
    const CFRect b = pUnit->GetBoundRect(TRUE);
    return CutUnitBySegment(pUnit, CFPoint(b.left - kCutReach, Y), CFPoint(b.right + kCutReach, Y));
}

void CutUnitAlongDiagonal(CPolyLine** ppUnit, const CFPoint& c)
{
    const CFRect b = (*ppUnit)->GetBoundRect(TRUE);
    const double k = c.y - c.x;
    const double x1 = b.left - kCutReach;
    const double x2 = b.right + kCutReach;
    KeepCutPart(ppUnit, CutUnitBySegment(*ppUnit, CFPoint(x1, x1 + k), CFPoint(x2, x2 + k)));
}

void CutUnitAlongDiagonal(double x, double y, CPolyLine** ppUnit)
{
    CutUnitAlongDiagonal(ppUnit, CFPoint(x, y));
}

void CutUnitAlongAntiDiagonal(CPolyLine** ppUnit, const CFPoint& c)
{
    const CFRect b = (*ppUnit)->GetBoundRect(TRUE);
    const double k = c.x + c.y;
    const double x1 = b.left - kCutReach;
    const double x2 = b.right + kCutReach;
    KeepCutPart(ppUnit, CutUnitBySegment(*ppUnit, CFPoint(x1, k - x1), CFPoint(x2, k - x2)));
}

void CutUnitAlongAntiDiagonal(double x, double y, CPolyLine** ppUnit)
{
    CutUnitAlongAntiDiagonal(ppUnit, CFPoint(x, y));
}
