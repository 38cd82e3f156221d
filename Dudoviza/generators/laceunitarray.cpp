/*
 * Cuts a path into units, joins pieces that meet, and fits the openings of a set to one modulus
 * before making its strands symmetric. Splitting feeds each finished piece through AddOrJoinUnit,
 * which offers it to the units already in the array. Symmetrizing snaps the openings first,
 * because a stretch works about the centre of a unit's bounds and could move a strand off the
 * common axis afterwards. The units are changed in place, and a join can replace the pointer held
 * in the array.
 */
#include "Dudoviza/generators/laceunitarray.h"

#include <cmath>

#include "Dudoviza/generators/lacemessages.h"
#include "Dudoviza/generators/laceunit.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/polylinearray.h"
#include "outside/general/messages.h"
#include "platform/core/debug.h"

namespace {

// An absolute difference in length, not a fraction of the modulus.
constexpr double kMultipleTolerance = 1e-6;

BOOL IsOpenUnit(const CPolyLine* pUnit)
{
    // The empty test comes first because IsPolyLineClosed asserts on an empty list.
    return !pUnit->m_PointList.IsEmpty() && !IsPolyLineClosed(pUnit);
}

// Stretches the unit in x about the centre of its bounds so that its opening d becomes k.
void StretchOpening(CPolyLine* pUnit, double d, double k)
{
    // An opening of 95 that is to become 100 gives a factor of about 1.053; y keeps the factor 1.
    double f = k / d;
    if (std::fabs(f) < 1e-6)
        f = kLaceMinOpening;
    // Scaling works from the origin, so the unit is carried there by its centre and back again.
    // The centre is read once, before the first move.
    const CFPoint c = pUnit->GetBoundRect(TRUE).CenterPoint();
    pUnit->Offset(-c.x, -c.y);
    pUnit->ScaleFromOrigin(f, 1.0, TRUE);
    pUnit->Offset(c.x, c.y);
}

// Centres an open unit on cx, levels its ends, moves it by -h and mirrors its first half.
BOOL SymmetrizeStrand(CPolyLine* pUnit, double cx, double h)
{
    CPLPointList& list = pUnit->m_PointList;
    list.GetTail().y = list.GetHead().y;
    // The end moved: the move below carries no bounds of the old shape along.
    pUnit->InvalidateBounds();
    // Ends at 0 and 30 with cx = 20 give a shift of 5, so they land on 5 and 35, equally far from
    // the axis. The mirroring loop therefore leaves both end points out.
    const double shift = cx - (list.GetHead().x + list.GetTail().x) / 2.0;
    pUnit->Offset(shift, -h);
    // The positions are gathered so that the list can be reached by index from both ends.
    CArray<POSITION> at;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos))
        at.Add(pos);
    const INT_PTR n = at.GetSize();
    for (INT_PTR j = 1; j <= n / 2 - 1; ++j) {
        const CPLPoint& pj = list.GetAt(at[j]);
        // A point's type belongs to the piece leading to it, so the partner type sits one place
        // after the mirrored point. With n = 5 and j = 1, the piece from 0 to 1 answers the piece
        // from 3 to 4: types 1 and 4 are compared, while coordinates go from point 1 to point 3.
        if (pj.type != list.GetAt(at[n - j]).type) {
            GShowMessage(kMsgLaceNotSymmetric);
            return FALSE;
        }
        CPLPoint& mirror = list.GetAt(at[n - 1 - j]);
        mirror.x = 2.0 * cx - pj.x;
        mirror.y = pj.y;
    }
    // With an odd count the middle point has no partner; it is put on the axis and keeps its y.
    if (n % 2 == 1)
        list.GetAt(at[(n - 1) / 2]).x = cx;
    pUnit->InvalidateBounds();
    return TRUE;
}

BOOL SymmetrizeSnappedUnits(CPolyLineArray& units, double cx, double h);

} // namespace

double GetMinOpening(const CPolyLineArray& units)
{
    double m = kNoOpening;
    for (CPolyLine* pUnit : units.m_Array) {
        if (IsOpenUnit(pUnit) && UnitOpening(pUnit) < m)
            m = UnitOpening(pUnit);
    }
    return m;
}

int FindWidestOpening(const CPolyLineArray& units)
{
    int best = -1;
    double widest = kLaceMinOpening;
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        CPolyLine* pUnit = units.GetAt(i);
        if (pUnit->m_PointList.IsEmpty())
            continue;
        const double d = UnitOpening(pUnit);
        if (d > widest) {
            widest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

double RoundToModulus(double d, double m)
{
    // k = the first multiple of m that is not below d (at least m), computed in closed form so
    // that a huge ratio costs nothing; then one step down when it overshoots by more than m/2.
    double j = std::max(1.0, std::ceil(d / m));
    // The quotient can be rounded either way, so ceil may land one multiple off. These two steps
    // compare real products with d and correct j by one.
    if (j > 1.0 && (j - 1.0) * m >= d)
        j -= 1.0;
    if (j * m < d)
        j += 1.0;
    double k = j * m;
    // With m = 10, d = 23 first gives 30, which is 7 too far, and falls back to 20; d = 25
    // overshoots by exactly 5 and stays at 30.
    if (k - d > m / 2.0)
        k -= m;
    return k;
}

BOOL IsWidthMultiple(double d, double m)
{
    if (m > d)
        return FALSE;
    return std::fabs(RoundToModulus(d, m) - d) <= kMultipleTolerance;
}

void SnapOpeningsTo(CPolyLineArray& units, double m)
{
    for (CPolyLine* pUnit : units.m_Array) {
        if (!IsOpenUnit(pUnit))
            continue;
        const double d = UnitOpening(pUnit);
        // Units that already fit are skipped, so their points gather no rounding from a needless
        // scaling.
        if (!IsWidthMultiple(d, m))
            StretchOpening(pUnit, d, RoundToModulus(d, m));
    }
}

BOOL SnapOpeningsToMultiple(CPolyLineArray& units)
{
    const double m = GetMinOpening(units);
    if (m >= kNoOpening || m < kLaceMinOpening) {
        GShowMessage(kMsgLaceOpeningTooSmall);
        return FALSE;
    }
    SnapOpeningsTo(units, m);
    return TRUE;
}

namespace {

BOOL SymmetrizeSnappedUnits(CPolyLineArray& units, double cx, double h)
{
    for (CPolyLine* pUnit : units.m_Array) {
        if (pUnit->m_PointList.IsEmpty())
            continue;
        if (IsPolyLineClosed(pUnit))
            pUnit->Offset(0.0, -h);
        else if (!SymmetrizeStrand(pUnit, cx, h))
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL SymmetrizeUnits(CPolyLineArray& units)
{
    CFRect r;
    units.GetBoundRect(r);
    CFRect open;
    // Open units alone set the axis when there are some, so an overhanging decoration cannot shift
    // it: a strand from 0 to 30 beside a closed figure reaching 40 gives cx = 15, not 20. The
    // height still covers the whole set.
    if (units.GetOpenBoundRect(open)) {
        r.left = open.left;
        r.right = open.right;
    }
    // Centre and height are taken before snapping, which changes the widths.
    const double cx = r.CenterPoint().x;
    const double h = r.Height();
    if (!SnapOpeningsToMultiple(units)) {
        GShowMessage(kMsgLaceNoMultiple);
        return FALSE;
    }
    return SymmetrizeSnappedUnits(units, cx, h);
}

BOOL SymmetrizeUnitsAbout(CPolyLineArray& units, double cx, double h, double m)
{
    // The modulus is not checked here and is divided by while rounding, so the caller must pass
    // one above zero.
    SnapOpeningsTo(units, m);
    return SymmetrizeSnappedUnits(units, cx, h);
}

BOOL JoinPolyLines(CPolyLine** ppTarget, CPolyLine* pPiece)
{
    CPolyLine* pTarget = *ppTarget;
    if (pTarget->m_PointList.IsEmpty() || pPiece->m_PointList.IsEmpty() || IsPolyLineClosed(pTarget))
        return FALSE;
    const CFPoint tStart = pTarget->m_PointList.GetHead();
    const CFPoint tEnd = pTarget->m_PointList.GetTail();
    const CFPoint pStart = pPiece->m_PointList.GetHead();
    const CFPoint pEnd = pPiece->m_PointList.GetTail();
    // The piece ends where the target ends, so it is turned round first: A-B and C-B become A-B-C.
    if (IsSamePoint(pEnd, tEnd)) {
        ReversePolyLine(pPiece);
        AppendPolyLinePoints(pTarget, pPiece);
        delete pPiece;
    } else if (IsSamePoint(pStart, tEnd)) {
        AppendPolyLinePoints(pTarget, pPiece);
        delete pPiece;
    } else if (IsSamePoint(pEnd, tStart)) {
        // The piece leads into the target's start, so the target is appended to it and the piece
        // survives. The caller's pointer must follow, since the old target is deleted.
        AppendPolyLinePoints(pPiece, pTarget);
        delete pTarget;
        pTarget = pPiece;
        *ppTarget = pTarget;
    } else if (IsSamePoint(pStart, tStart)) {
        // Both start at one point. The target is turned, extended and turned back, so A-B with A-C
        // becomes C-A-B and keeps B as its end.
        ReversePolyLine(pTarget);
        AppendPolyLinePoints(pTarget, pPiece);
        ReversePolyLine(pTarget);
        delete pPiece;
    } else {
        return FALSE;
    }
    CPLPoint& last = pTarget->m_PointList.GetTail();
    const CFPoint start = pTarget->m_PointList.GetHead();
    // The join may have brought the two free ends together, as when B-A is added to A-B. The last
    // point then takes the start's exact coordinates, and the closed unit accepts no further
    // piece.
    if (pTarget->m_PointList.GetCount() > 1 && IsSamePoint(start, last)) {
        last.x = start.x;
        last.y = start.y;
        last.type = PL_CLOSEFIGURE;
    }
    pTarget->InvalidateBounds();
    return TRUE;
}

void AddOrJoinUnit(CPolyLine* pPiece, CPolyLineArray& units)
{
    if (pPiece == nullptr)
        return;
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        CPolyLine* pTarget = units.GetAt(i);
        if (JoinPolyLines(&pTarget, pPiece)) {
            // The join may have deleted the old unit and put the piece in its place, so the slot
            // is rewritten.
            units.m_Array.SetAt(i, pTarget);
            return;
        }
    }
    units.Add(pPiece);
}

BOOL SplitIntoUnits(CPolyLine* pPath, CPolyLineArray& units)
{
    ASSERT(!pPath->m_PointList.IsEmpty());
    if (pPath->m_PointList.IsEmpty())
        return FALSE;
    if (!pPath->HasSeveralFigures()) {
        // The path item itself becomes the unit and passes to the array, so it is not deleted on
        // this way out.
        units.Add(pPath);
        return TRUE;
    }
    CPolyLine* pPiece = nullptr;
    for (const CPLPoint& p : pPath->m_PointList) {
        if (p.type == PL_MOVETO) {
            // A move finishes the piece before it; at the first move there is none yet, and the
            // null is ignored.
            AddOrJoinUnit(pPiece, units);
            pPiece = new CPolyLine;
            pPiece->m_LineCharacter.Copy(pPath->m_LineCharacter);
            pPiece->m_FillStruct = pPath->m_FillStruct;
            pPiece->InvalidateBounds();
        }
        if (pPiece != nullptr)
            pPiece->m_PointList.AddTail(p);
    }
    // No move follows the last piece, so it is handed over after the loop.
    AddOrJoinUnit(pPiece, units);
    delete pPath;
    return TRUE;
}
