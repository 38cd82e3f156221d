/*
 * Builds outlines parallel to a figure at d, 2d, 3d and so on, as a polyline or a group of
 * polylines. ContourFigure has the figure turned into curve segments once, with a long straight
 * line added at both ends, and offsets that same list anew for each distance. The offsets of the
 * added lines are dropped, and for a closed figure CloseOffsetRing joins the loose ends by
 * trimming at a crossing or adding a corner. What remains is written out as polyline points.
 */
#include "Dudoviza/effects/contourfigure.h"

#include "Dudoviza/effects/contourwalk.h"
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/messages.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <new>

namespace {

const char* const kNoMemoryText = "没有足够内存";

CBezierCoefs RingCoefs(const CCurveSeg& seg)
{
    CBezierCoefs coefs;
    BezierToCoefs(seg.start, seg.ctrl1, seg.ctrl2, seg.end, &coefs);
    return coefs;
}

// A Bezier lies within the hull of its four points, so a box around them holds the curve without
// solving for its extremes.
CFRect RingBox(const CCurveSeg& seg)
{
    CFRect box(seg.start.x, seg.start.y, seg.end.x, seg.end.y);
    if (seg.kind == CCurveSeg::kBezier) {
        box.IncludePoint(seg.ctrl1.x, seg.ctrl1.y);
        box.IncludePoint(seg.ctrl2.x, seg.ctrl2.y);
    }
    box.InflateRect(0.01, 0.01);
    return box;
}

BOOL RingBoxesMeet(const CFRect& a, const CFRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The solvers may overshoot an end slightly: 1.0000005 becomes 1. The assertion catches anything
// further out.
double RingParam(double t)
{
    ASSERT(-1e-6 < t && t < 1.000001);
    return std::clamp(t, 0.0, 1.0);
}

// Neighbours meet at their common joint; that meeting is no crossing of the ring.
BOOL IsJoint(const CCurveSeg& a, const CFPoint& x, BOOL bAdjacent)
{
    return bAdjacent && IsSamePoint(x, a.end);
}

// The crossing of a (nearer the head) and b (nearer the tail) with a's parameter smallest,
// as parameters on both; FALSE when they do not cross.
BOOL RingCrossing(const CCurveSeg& a, const CCurveSeg& b, BOOL bAdjacent, double& ta, double& tb)
{
    // For two lines the parameter is the share of the length covered: (0,0) to (10,0) crossed at
    // (4,0) gives ta = 0.4. The tiny floor avoids dividing by zero for a zero-length line.
    if (a.kind == CCurveSeg::kLine && b.kind == CCurveSeg::kLine) {
        CFPoint x;
        if (SegmentIntersect(a.start, a.end, b.start, b.end, x) != kSegmentsCross || IsJoint(a, x, bAdjacent))
            return FALSE;
        ta = PointDistance(a.start, x) / std::max(PointDistance(a.start, a.end), 1e-300);
        tb = PointDistance(b.start, x) / std::max(PointDistance(b.start, b.end), 1e-300);
        return TRUE;
    }
    double params[3];
    int n = 0;
    // The search runs down from the curve's far end, so b keeps as much as it can: parameters 0.2
    // and 0.7 give tb = 0.7, unless that is the joint. ta is left alone, because CutRingPair takes
    // the cut point from the curve.
    if (a.kind == CCurveSeg::kLine) {
        const CBezierCoefs coefs = RingCoefs(b);
        LineBezierIntersect2(a.start, a.end, &coefs, n, params);
        std::sort(params, params + n);
        for (int i = n - 1; i >= 0; --i) {
            if (!IsJoint(a, b.PointAt(RingParam(params[i])), bAdjacent)) {
                tb = RingParam(params[i]);
                return TRUE;
            }
        }
        return FALSE;
    }
    if (b.kind == CCurveSeg::kLine) {
        const CBezierCoefs coefs = RingCoefs(a);
        LineBezierIntersect2(b.start, b.end, &coefs, n, params);
        std::sort(params, params + n);
        for (int i = 0; i < n; ++i) {
            if (!IsJoint(a, a.PointAt(RingParam(params[i])), bAdjacent)) {
                ta = RingParam(params[i]);
                return TRUE;
            }
        }
        return FALSE;
    }
    S_CrossParam found[kMaxBezierCrossings];
    GetBezierCrossParams(RingCoefs(a), RingCoefs(b), &n, found);
    BOOL bFound = FALSE;
    for (int i = 0; i < n; ++i) {
        if (IsJoint(a, a.PointAt(RingParam(found[i].tA)), bAdjacent))
            continue;
        if (!bFound || found[i].tA < ta) {
            ta = RingParam(found[i].tA);
            tb = RingParam(found[i].tB);
            bFound = TRUE;
        }
    }
    return bFound;
}

// Cuts a and b at their crossing: a keeps the part after it, b the part before it.
void CutRingPair(CCurveSeg& a, CCurveSeg& b, double ta, double tb)
{
    if (a.kind == CCurveSeg::kLine && b.kind == CCurveSeg::kLine) {
        const CFPoint x = a.PointAt(ta);
        a = LineSeg(x, a.end);
        b = LineSeg(b.start, x);
    } else if (a.kind == CCurveSeg::kLine) {
        // The curve is cut first and the line then drawn from its new end, so the two meet
        // exactly; swapped, the line would start at the old end of b.
        b = CurveSegPart(b, 0.0, tb);
        a = LineSeg(b.end, a.end);
    } else if (b.kind == CCurveSeg::kLine) {
        a = CurveSegPart(a, ta, 1.0);
        b = LineSeg(b.start, a.start);
    } else {
        a = CurveSegPart(a, ta, 1.0);
        b = CurveSegPart(b, 0.0, tb);
    }
}

// The start tangent of the first segment that has one, and the end tangent (pointing back)
// of the last one: a zero-length closing line gives no direction.
CFVector FirstDirection(const CCurveSegList& segs)
{
    for (const CCurveSeg& seg : segs) {
        const CFVector v = UnitVector(seg.GetStartTangent());
        if (v.x != 0.0 || v.y != 0.0)
            return v;
    }
    return CFVector();
}

CFVector LastBackDirection(const CCurveSegList& segs)
{
    POSITION pos = segs.GetTailPosition();
    while (pos != nullptr) {
        const CFVector v = UnitVector(segs.GetPrev(pos).GetEndTangent());
        if (v.x != 0.0 || v.y != 0.0)
            return v;
    }
    return CFVector();
}

// The prepared segments with the two extension lines at their ends.
void PrepareExtended(CFigure& figure, double reach, double turningLimit, CCurveSegList& prepared, BOOL& bEmpty)
{
    CCurveSegList raw(10);
    FigureToCurveSegs(figure, raw);
    bEmpty = raw.IsEmpty();
    if (bEmpty)
        return;
    CFRect bounds = figure.GetBoundRect();
    bounds.InflateRect(reach, reach);
    const double length = 2.0 * std::max(bounds.Width(), bounds.Height());
    const CFVector t = FirstDirection(raw);
    const CFVector e = LastBackDirection(raw);
    const CFPoint first = raw.GetHead().start;
    const CFPoint last = raw.GetTail().end;
    // With first at (0,0), t = (1,0) and length 320 the head line starts at (-320,0). e points
    // backwards, so subtracting it carries the tail line onwards past the end.
    const CCurveSeg head = LineSeg(CFPoint(first.x - length * t.x, first.y - length * t.y), first);
    const CCurveSeg tail = LineSeg(last, CFPoint(last.x - length * e.x, last.y - length * e.y));
    PrepareContourSegs(raw, turningLimit, prepared);
    prepared.AddHead(head);
    prepared.AddTail(tail);
}

// The outline of one distance without the offsets of the extension lines; empty when the walk
// left nothing else.
void OffsetOutline(CCurveSegList& prepared, int mode, double d, double tol, BOOL bClosed, CCurveSegList& out)
{
    // The first and last segments are taken to be the offsets of the added lines. The list is
    // tested before each removal because the one before may have emptied it.
    OffsetCurveSegs(prepared, mode, d, tol, out);
    if (!out.IsEmpty())
        out.RemoveHead();
    if (!out.IsEmpty())
        out.RemoveTail();
    if (!out.IsEmpty() && bClosed)
        CloseOffsetRing(mode, d, tol, out);
}

CPolyLine* OutlineToPolyLine(CCurveSegList& out, BOOL bClosed)
{
    CPolyLine* pPath = new (std::nothrow) CPolyLine;
    if (pPath == nullptr) {
        GShowMessage(kNoMemoryText);
        return nullptr;
    }
    CurveSegsToPolyLine(out, pPath);
    CPLPointList& points = pPath->m_PointList;
    if (bClosed && points.GetCount() != 1 && IsSamePoint(points.GetHead(), points.GetTail()))
        points.GetTail().type = PL_CLOSEFIGURE;
    return pPath;
}

} // namespace

// Returns null for a missing or empty figure or a count below 1. A count of 1 gives the bare
// polyline; a larger one gives a group, which may hold fewer outlines than asked for.
CGItem* ContourFigure(CFigure* pFigure, int mode, double d, double turningLimit, double tol, int count)
{
    if (count < 1 || pFigure == nullptr)
        return nullptr;
    CCurveSegList prepared(10);
    BOOL bEmpty = TRUE;
    PrepareExtended(*pFigure, count * d, turningLimit, prepared, bEmpty);
    if (bEmpty)
        return nullptr;
    const BOOL bClosed = pFigure->IsClosed();
    CGroupItem* pGroup = nullptr;
    if (count > 1) {
        pGroup = new (std::nothrow) CGroupItem;
        if (pGroup == nullptr)
            return nullptr;
    }
    for (int k = 1; k <= count; ++k) {
        CCurveSegList out(10);
        OffsetOutline(prepared, mode, k * d, tol, bClosed, out);
        // With d = 5 and count = 4 the distances are 5, 10, 15 and 20; if 15 leaves nothing, 20 is
        // not tried and the first two stay.
        if (out.IsEmpty())
            break;
        CPolyLine* pPath = OutlineToPolyLine(out, bClosed);
        if (pPath == nullptr)
            break;
        if (pGroup == nullptr)
            return pPath;
        pGroup->AddItem(CGExtItem(pPath));
    }
    return pGroup;
}

void CloseOffsetRing(int mode, double d, double tol, CCurveSegList& out)
{
    if (out.GetCount() <= 1 || IsSamePoint(out.GetHead().start, out.GetTail().end))
        return;
    const CFVector t = out.GetHead().GetStartTangent();
    const CFVector back = out.GetTail().GetEndTangent();
    // The cross product of the direction of travel at the end, -back, with the start direction.
    // back = (-1,0) and t = (0,1) give z = 1, so kContourLeft trims at a crossing and
    // kContourRight adds a corner; z = 0 adds a corner for both.
    const double z = -back.x * t.y + back.y * t.x;
    if ((mode == kContourLeft && z > 0.0) || (mode == kContourRight && z < 0.0)) {
        // The closing corner turns towards the offset side, where first and last overlap.
        CloseRingAtCrossing(out);
        return;
    }
    // A copy of the first segment is joined on behind the last, which makes the corner between
    // them. The original head must then go, or the ring would hold that segment twice.
    CCurveSeg copy = out.GetHead();
    int flag = 0;
    JoinOffsetSeg(d, copy, tol, out, &flag);
    ASSERT(flag == 0);
    out.RemoveHead();
}

// Pairs a from the head with b from the tail inwards and trims what lies outside the first hit: if
// the second of six segments crosses the fifth, the first and sixth go, and the second starts
// where the fifth ends. FALSE leaves the list unchanged and the ring open.
BOOL CloseRingAtCrossing(CCurveSegList& out)
{
    for (POSITION posA = out.GetHeadPosition(); posA != nullptr; out.GetNext(posA)) {
        CCurveSeg& a = out.GetAt(posA);
        const CFRect boxA = RingBox(a);
        POSITION posB = out.GetTailPosition();
        while (posB != nullptr && posB != posA) {
            // GetPrev moves posB before the tests, so b's own position is saved. For the same
            // reason posB == posA below means that b directly follows a and shares its joint.
            const POSITION atB = posB;
            CCurveSeg& b = out.GetPrev(posB);
            double ta = 0.0, tb = 0.0;
            if (!RingBoxesMeet(boxA, RingBox(b)) || !RingCrossing(a, b, posB == posA, ta, tb))
                continue;
            RemoveCurveSegs(out, nullptr, posA);
            RemoveCurveSegs(out, atB, nullptr);
            CutRingPair(a, b, ta, tb);
            return TRUE;
        }
    }
    return FALSE;
}

// Replaces the polyline's points. Only the first segment's start is written, later ones being
// taken as the previous end: a line followed by a Bezier gives 1 + 1 + 3 = 5 points.
void CurveSegsToPolyLine(CCurveSegList& segs, CPolyLine* pPolyLine)
{
    CPLPointList& points = pPolyLine->m_PointList;
    points.RemoveAll();
    ASSERT(!segs.IsEmpty());
    for (const CCurveSeg& seg : segs) {
        if (points.IsEmpty())
            points.AddTail(CPLPoint(seg.start, PL_MOVETO));
        if (seg.kind == CCurveSeg::kLine) {
            points.AddTail(CPLPoint(seg.end, PL_LINETO));
        } else {
            points.AddTail(CPLPoint(seg.ctrl1, PL_BEZIERTO));
            points.AddTail(CPLPoint(seg.ctrl2, PL_BEZIERTO));
            points.AddTail(CPLPoint(seg.end, PL_BEZIERTO));
        }
    }
    pPolyLine->InvalidateBounds();
}
