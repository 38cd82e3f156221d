#include "Dudoviza/generators/lacecut.h"

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/pathcut.h"
#include "Dudoviza/items/gpolyline.h"

namespace {

// How far the cutting segment reaches beyond the unit's bounds.
constexpr double kCutReach = 1.0;

// The part of the unit on the side of P->Q where (Q - P) x (X - P) > 0.
CPolyLine* CutUnitBySegment(CPolyLine* pUnit, const CFPoint& P, const CFPoint& Q)
{
    CFigure cutter;
    cutter.m_PointArray.Add(CPLPoint(P, PL_MOVETO));
    cutter.m_PointArray.Add(CPLPoint(Q, PL_LINETO));
    return static_cast<CPolyLine*>(pUnit->CutBy(&cutter, kKeepOutside, 0));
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
