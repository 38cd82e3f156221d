/*
 * Lifts the parts of shade lines that lie inside closed outlines. SplitCurves comes first: it
 * takes over the outlines, reads the parameters and puts marked points into the shade paths where
 * they cross an outline. ReliefItem then cuts each figure into runs between marks, tests the
 * middle of a run's first segment against the outlines and rebuilds the inside runs, either
 * shifted with a ramp at both ends or as one Bezier bump. m_Outlines, m_OutlineData and
 * m_ShiftParams share one index, and m_rcSegment carries the current segment's box to the crossing
 * search.
 */
#include "Dudoviza/generators/curverelief.h"

#include "Dudoviza/generators/laceunit.h"
#include "Dudoviza/generators/meshfill.h"
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pathedgewalker.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/progress.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>

namespace {

// Crossings closer than this in parameter are one crossing.
constexpr double kReliefParamSlack = 1e-6;
// Below this the two end tangents of a run cancel and the chord gives the direction.
constexpr double kReliefTangentSum = 0.001;
// The bump of custom-curve mode is at most this many heights long at each end.
constexpr double kReliefBumpHeights = 10.0;
const double kSqrt2 = std::sqrt(2.0);

// The vector from b to a: Diff(C, A) is the chord from A to C.
CFVector Diff(const CFPoint& a, const CFPoint& b)
{
    return CFVector(a - b);
}

CFPoint Add(const CFPoint& p, const CFVector& v)
{
    return CFPoint(p.x + v.x, p.y + v.y);
}

CFPoint Sub(const CFPoint& p, const CFVector& v)
{
    return CFPoint(p.x - v.x, p.y - v.y);
}

// The unit vector of v; when v has no length, the unit vector of the fallback (the chord).
CFVector UnitOr(const CFVector& v, const CFVector& fallback)
{
    // A Bezier control lying on its end point gives a zero vector, which has no direction to
    // normalise.
    if (v.x != 0.0 || v.y != 0.0)
        return UnitVector(v);
    return UnitVector(fallback);
}

CPLPoint MakePoint(const CFPoint& p, int nType, int nMark = 0)
{
    CPLPoint pt(p, nType);
    pt.mark = nMark;
    return pt;
}

CFRect BoxOf(const CFPoint& a, const CFPoint& b)
{
    CFRect r;
    r.SetRectPoints(a, b);
    return r;
}

// TRUE when the closing point at pos ends a Bezier: the type-3 points right before it come
// in whole triples plus the two controls.
BOOL ClosingEndsBezier(const CPLPointList& list, POSITION pos)
{
    int nRun = 0;
    POSITION walk = pos;
    list.GetPrev(walk);
    while (walk != nullptr && list.GetPrev(walk).type == PL_BEZIERTO)
        ++nRun;
    // Five Bezier points before the close are one full curve and two controls, 5 % 3 = 2, so the
    // close ends a second curve; three are a full curve, 3 % 3 = 0, and the close is a straight
    // line.
    return nRun % 3 == 2;
}

// The walk of a ramp: from the first point (the previous point, removed first) node by node
// over the points up to posStop (excluded; null: the end of the list) until the slope line
// through anchor along dir meets the curve. The points walked over are removed; at the hit
// the crossing point X goes in where the curve was met, followed by the rest of that segment.
struct RampWalk {
    BOOL bHit = FALSE;
    // The control next to the anchor, taken from the first segment walked and moved back by the
    // shift to the unlifted line.
    CFPoint ctl1;
    // The control next to the crossing point, on the lifted curve; set only with bHit.
    CFPoint ctl2;
};

// Without a hit the points walked over are gone and bHit stays FALSE. posFirst is removed as soon
// as the range is not empty, so the caller may not use that position again.
RampWalk WalkRamp(CPLPointList& list, POSITION posFirst, POSITION posStop, const CFPoint& anchor, const CFVector& dir,
                  const CFVector& shift)
{
    RampWalk ramp;
    if (posFirst == nullptr || posFirst == posStop)
        return ramp;
    CFPoint prev = list.GetAt(posFirst);
    POSITION pos = posFirst;
    list.GetNext(pos);
    list.RemoveAt(posFirst);
    BOOL bFirst = TRUE;
    while (pos != nullptr && pos != posStop) {
        POSITION posK = pos;
        const CPLPoint K = list.GetNext(pos);
        if (K.type == PL_BEZIERTO) {
            POSITION posK2 = pos;
            if (posK2 == nullptr || posK2 == posStop)
                break;
            const CPLPoint K2 = list.GetNext(pos);
            POSITION posK3 = pos;
            if (posK3 == nullptr || posK3 == posStop)
                break;
            const CPLPoint K3 = list.GetNext(pos);
            CBezierCoefs coefs;
            BezierToPolyCoefs(prev, K, K2, K3, &coefs);
            int n = 0;
            double roots[3];
            LineBezierRoots(&anchor, &dir, &coefs, n, roots);
            if (n > 0) {
                ramp.bHit = TRUE;
                CFPoint Q0, Q1, Q2, Q3;
                // The piece up to the crossing only lends its controls to the ramp; the piece
                // after it replaces the segment. Four points go in for three, since the crossing
                // point becomes a node of its own that ends the ramp's curve.
                BezierPieceFromCoefs(coefs, 0.0, roots[0], Q0, Q1, Q2, Q3);
                if (bFirst)
                    ramp.ctl1 = Sub(Q1, shift);
                ramp.ctl2 = Q2;
                BezierPieceFromCoefs(coefs, roots[0], 1.0, Q0, Q1, Q2, Q3);
                for (const CFPoint& q : {Q0, Q1, Q2, Q3})
                    list.InsertBefore(posK, MakePoint(q, PL_BEZIERTO));
                list.RemoveAt(posK);
                list.RemoveAt(posK2);
                list.RemoveAt(posK3);
                return ramp;
            }
            // The hit can still come in a later segment, but the ramp takes its first control from
            // this one.
            if (bFirst)
                ramp.ctl1 = Sub(K, shift);
            prev = K3;
            list.RemoveAt(posK);
            list.RemoveAt(posK2);
            list.RemoveAt(posK3);
        } else {
            double t = 0.0;
            if (LineSegmentCrossParam(anchor, dir, prev, K, t)) {
                ramp.bHit = TRUE;
                const CFPoint X = Add(anchor, t * dir);
                list.InsertBefore(posK, MakePoint(X, PL_LINETO));
                // With the anchor at (0, 0), a shift of (0, 5) and X at (5, 5), the middle of the
                // lifted piece is (2.5, 5). The controls become (2.5, 0) and (2.5, 5), so the ramp
                // leaves along the shade line and arrives along the lifted one.
                const CFPoint mid((prev.x + X.x) * 0.5, (prev.y + X.y) * 0.5);
                if (bFirst)
                    ramp.ctl1 = Sub(mid, shift);
                ramp.ctl2 = mid;
                return ramp;
            }
            if (bFirst)
                ramp.ctl1 = Sub(K, shift);
            prev = K;
            list.RemoveAt(posK);
        }
        bFirst = FALSE;
    }
    return ramp;
}

// Every point strictly between the two positions removed.
void RemoveBetween(CPLPointList& list, POSITION posA, POSITION posC)
{
    POSITION pos = posA;
    list.GetNext(pos);
    while (pos != nullptr && pos != posC) {
        POSITION here = pos;
        list.GetNext(pos);
        list.RemoveAt(here);
    }
}

void AddSegmentOf(CCurveRelief::OutlineData& data, const CFPoint* p, BOOL bBezier)
{
    CCurveRelief::OutlineSegment seg;
    seg.bBezier = bBezier;
    for (int k = 0; k < (bBezier ? 4 : 2); ++k)
        seg.p[k] = p[k];
    seg.bounds = bBezier ? BezierBoundingRect(p[0], p[1], p[2], p[3]) : BoxOf(p[0], p[1]);
    data.segments.push_back(seg);
}

// Breaks the point list into segments with their own boxes for the crossing search, and keeps the
// points as an array for the inside test. A closing point stands for the figure's start, so the
// segment it ends, line or Bezier, is ended at start instead of at its own coordinates.
void ReadOutline(CPolyLine* pOutline, CCurveRelief::OutlineData& data)
{
    const CPLPointList& list = pOutline->m_PointList;
    data.bounds = pOutline->GetBoundRect(TRUE);
    data.bClosed = !list.IsEmpty() && list.GetTail().type == PL_CLOSEFIGURE;
    for (const CPLPoint& pt : list)
        data.points.Add(pt);
    CFPoint start, prev;
    for (INT_PTR i = 0; i < data.points.GetSize(); ++i) {
        const CPLPoint& pt = data.points[i];
        if (pt.type == PL_MOVETO) {
            start = prev = pt;
        } else if (pt.type == PL_BEZIERTO && i + 2 < data.points.GetSize()) {
            const CPLPoint& end = data.points[i + 2];
            const CFPoint p[4] = {prev, pt, data.points[i + 1], end.type == PL_CLOSEFIGURE ? start : CFPoint(end)};
            AddSegmentOf(data, p, TRUE);
            prev = p[3];
            // Together with the loop's own step this passes over the second control and the end
            // point.
            i += 2;
        } else if (pt.type == PL_LINETO || pt.type == PL_CLOSEFIGURE) {
            const CFPoint p[2] = {prev, pt.type == PL_CLOSEFIGURE ? start : CFPoint(pt)};
            AddSegmentOf(data, p, FALSE);
            prev = p[1];
        }
    }
}

// Ascending, each value more than the slack above the one kept before it.
void SortUnique(std::vector<double>& values)
{
    // 0.3, 0.3000005 and 0.7 become 0.3 and 0.7, as 0.0000005 is under the slack. Sorting first
    // lets one comparison with the last kept value find the duplicates.
    std::sort(values.begin(), values.end());
    std::vector<double> kept;
    for (double v : values) {
        if (kept.empty() || v - kept.back() >= kReliefParamSlack)
            kept.push_back(v);
    }
    values.swap(kept);
}

} // namespace

// Divides along the longer axis, so a nearly vertical or horizontal segment never divides by its
// tiny extent: from (0, 0) to (10, 2) the point (5, 1) gives 5 / 10 = 0.5. If dx is 0 in the first
// branch, dy is 0 too; the segment is a point and the parameter 0.
double ReliefSegmentParam(const CFPoint& p0, const CFPoint& p1, const CFPoint& x)
{
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    if (std::fabs(dx) >= std::fabs(dy))
        return dx != 0.0 ? (x.x - p0.x) / dx : 0.0;
    return (x.y - p0.y) / dy;
}

CCurveRelief::CCurveRelief(CCurveReliefOwner* pDlg) : m_pDlg(pDlg) {}

BOOL CCurveRelief::Prepare()
{
    if (m_pDlg == nullptr || !m_pDlg->GetReliefParams(m_Params))
        return FALSE;
    // Within these limits the weights k1 and k2 computed later cannot become negative.
    m_nSlope1 = std::clamp(m_Params.nSlope1, kReliefSlopeMin, kReliefSlopeMax);
    m_nSlope2 = std::clamp(m_Params.nSlope2, kReliefSlopeMin, kReliefSlopeMax);
    // The cached shifts depend on height and direction, so new parameters make them stale.
    for (INT_PTR i = 0; i < m_ShiftParams.GetSize(); ++i)
        m_ShiftParams[i].m_bValid = 0;
    return TRUE;
}

// All three are emptied together because they are read by the same index. With no outline data
// left, no run counts as inside.
void CCurveRelief::FreeOutlines()
{
    m_Outlines.FreeAll();
    m_OutlineData.clear();
    m_ShiftParams.RemoveAll();
}

// Entry i describes outline i, and IsInsideOutlines hands that index on to ShiftFor. Pointers
// returned earlier by SegmentsNearSegment are dead after the clear.
void CCurveRelief::IndexOutlines()
{
    m_OutlineData.clear();
    for (INT_PTR i = 0; i < m_Outlines.GetSize(); ++i) {
        m_OutlineData.push_back(std::make_unique<OutlineData>());
        ReadOutline(m_Outlines.GetAt(i), *m_OutlineData.back());
    }
    m_Outlines.GetBoundRect(m_rcUnion);
}

void CCurveRelief::SplitCurves(CGItem* pShadeGroup, CPolyLineArray& outlines)
{
    // The outlines are the engine's from here on, whatever happens next.
    m_Outlines.FreeAll();
    m_Outlines.Copy(outlines);
    // The caller's array is emptied without freeing the outlines, as m_Outlines now owns them.
    outlines.m_Array.RemoveAll();
    m_ShiftParams.SetSize(m_Outlines.GetSize());
    for (INT_PTR i = 0; i < m_ShiftParams.GetSize(); ++i)
        m_ShiftParams[i] = CShiftParam();
    // Done before Prepare can fail, so the index matches the new outlines even on the early
    // return.
    IndexOutlines();
    if (!Prepare())
        return;
    ProgressBegin();
    int nLower = 0, nUpper = 0;
    ProgressGetSubRange(nLower, nUpper);
    const int nWidth = ProgressGetSubWidth();
    // At least one, because it divides the progress position.
    const int nCount = std::max(m_Params.nShadeCount, 1);
    m_nMember = 0;
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pShadeGroup)) {
        for (const CGExtItem& link : pGroup->m_ChildList) {
            ++m_nMember;
            // With 4 shades, a width of 50 and a lower bound of 20, the second member sets 2 * 50
            // / 4 + 20 = 45. The min keeps the position within the range when there are more
            // children than nShadeCount, and the wide type keeps the product from overflowing.
            ProgressSetPos(static_cast<int>(static_cast<long long>(std::min(m_nMember, nCount)) * nWidth / nCount) +
                           nLower);
            SplitMember(link.m_pItem);
        }
    } else {
        SplitMember(pShadeGroup);
    }
    ProgressSetPos(nLower + nWidth);
    ProgressEnd();
}

// Goes down through nested groups. An item whose box misses m_rcUnion is skipped together with its
// children, since no outline can cross it.
void CCurveRelief::SplitMember(CGItem* pItem)
{
    if (pItem == nullptr)
        return;
    m_rcItem = pItem->GetBoundRect(TRUE);
    if (!RectsOverlap(m_rcItem, m_rcUnion))
        return;
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem)) {
        for (const CGExtItem& link : pGroup->m_ChildList)
            SplitMember(link.m_pItem);
    } else if (auto* pPath = dynamic_cast<CPolyLine*>(pItem)) {
        SplitPolyLine(pPath);
    } else {
        ASSERT(FALSE);
    }
}

void CCurveRelief::SplitPolyLine(CPolyLine* pPath)
{
    CPLPointList& list = pPath->m_PointList;
    ASSERT(list.IsEmpty() || list.GetHead().type == PL_MOVETO);
    if (list.IsEmpty() || list.GetHead().type != PL_MOVETO)
        return;
    CFPoint start, prev;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        POSITION here = pos;
        // The point is copied and pos moves on before the split: SplitLine inserts in front of
        // here and SplitBezier removes the two controls, so the walk meets neither the new nor the
        // removed nodes.
        const CPLPoint pt = list.GetNext(pos);
        if (pt.type == PL_MOVETO) {
            start = prev = pt;
        } else if (pt.type == PL_LINETO || pt.type == PL_CLOSEFIGURE) {
            const CFPoint end = pt.type == PL_CLOSEFIGURE ? start : CFPoint(pt);
            // SegmentsNearSegment reads this box, so it has to be set before SplitLine is called.
            m_rcSegment = BoxOf(prev, end);
            if (RectsOverlap(m_rcSegment, m_rcUnion))
                SplitLine(prev, end, list, here);
            prev = end;
        } else if (pt.type == PL_BEZIERTO) {
            POSITION posC2 = pos;
            if (posC2 == nullptr)
                break;
            const CPLPoint C2 = list.GetNext(pos);
            POSITION posEnd = pos;
            if (posEnd == nullptr)
                break;
            const CPLPoint E = list.GetNext(pos);
            const CFPoint end = E.type == PL_CLOSEFIGURE ? start : CFPoint(E);
            m_rcSegment = BezierBoundingRect(prev, pt, C2, end);
            if (RectsOverlap(m_rcSegment, m_rcUnion))
                SplitBezier(prev, pt, C2, end, list, here, posC2, posEnd);
            prev = end;
        } else {
            ASSERT(FALSE);
        }
    }
    pPath->InvalidateBounds();
}

// Box tests, first per outline and then per segment, limit the exact crossing calculations to
// segments that can meet the current one. The pointers stay good only until the outlines are
// indexed again or freed.
std::vector<const CCurveRelief::OutlineSegment*> CCurveRelief::SegmentsNearSegment() const
{
    std::vector<const OutlineSegment*> found;
    for (const auto& pOutline : m_OutlineData) {
        if (!RectsOverlap(pOutline->bounds, m_rcSegment))
            continue;
        for (const OutlineSegment& seg : pOutline->segments)
            if (RectsOverlap(seg.bounds, m_rcSegment))
                found.push_back(&seg);
    }
    return found;
}

// Puts a marked point in front of posEnd for each crossing. On the line from (0, 0) to (10, 0),
// crossings at x = 7 and x = 3 give 0.7 and 0.3; sorted, they go in as (3, 0) and (7, 0). Without
// the ascending order the line would run back over itself.
void CCurveRelief::SplitLine(const CFPoint& P0, const CFPoint& P1, CPLPointList& list, POSITION posEnd)
{
    std::vector<double> values;
    for (const OutlineSegment* pSeg : SegmentsNearSegment()) {
        const OutlineSegment& seg = *pSeg;
        if (!seg.bBezier) {
            CFPoint x;
            if (SegmentIntersect(P0, P1, seg.p[0], seg.p[1], x) == kSegmentsCross)
                values.push_back(ReliefSegmentParam(P0, P1, x));
            continue;
        }
        const CBezierCtrlPts bezier(seg.p[0], seg.p[1], seg.p[2], seg.p[3]);
        int n = 0;
        double params[3];
        // The parameters found here belong to the outline's Bezier, so each is turned into a point
        // and that point into a parameter on the shade line.
        LineBezierIntersect(P0, P1, &bezier, n, params);
        CBezierCoefs coefs;
        BezierToPolyCoefs(seg.p[0], seg.p[1], seg.p[2], seg.p[3], &coefs);
        for (int k = 0; k < n; ++k)
            values.push_back(ReliefSegmentParam(P0, P1, BezierPoint(coefs, params[k])));
    }
    if (values.empty())
        return;
    for (double& v : values)
        v = std::clamp(v, 0.0, 1.0);
    // The same crossing found on two outline segments (at an outline's corner) is one.
    SortUnique(values);
    for (double t : values)
        list.InsertBefore(posEnd, MakePoint(CFPoint(P0.x + t * (P1.x - P0.x), P0.y + t * (P1.y - P0.y)), PL_LINETO, 1));
}

// Replaces the two controls by Bezier pieces that each end in a marked point, while the node at
// posEnd stays. One crossing at 0.5 leaves two controls, the marked point and two more controls in
// front of posEnd.
void CCurveRelief::SplitBezier(const CFPoint& P0, const CFPoint& C1, const CFPoint& C2, const CFPoint& P3,
                               CPLPointList& list, POSITION posC1, POSITION posC2, POSITION posEnd)
{
    CBezierCoefs base;
    BezierToPolyCoefs(P0, C1, C2, P3, &base);
    std::vector<double> values;
    for (const OutlineSegment* pSeg : SegmentsNearSegment()) {
        const OutlineSegment& seg = *pSeg;
        int n = 0;
        if (seg.bBezier) {
            CBezierCoefs other;
            BezierToPolyCoefs(seg.p[0], seg.p[1], seg.p[2], seg.p[3], &other);
            S_CrossParam out[kMaxBezierCrossings];
            // The shade curve is passed first, so tA is already its own parameter.
            GetBezierCrossParams(base, other, &n, out);
            for (int k = 0; k < n; ++k)
                values.push_back(out[k].tA);
        } else {
            double params[3];
            LineBezierIntersect2(seg.p[0], seg.p[1], &base, n, params);
            for (int k = 0; k < n; ++k)
                values.push_back(params[k]);
        }
    }
    if (values.empty())
        return;
    for (double& v : values)
        v = std::clamp(v, 0.0, 1.0);
    std::sort(values.begin(), values.end());
    list.RemoveAt(posC1);
    list.RemoveAt(posC2);
    double prev = 0.0;
    int nAdded = 0;
    for (double cur : values) {
        POSITION posBefore = posEnd;
        list.GetPrev(posBefore);
        // For 0.4 and 0.4000001 the point at 0.4 gives up its mark and the new one keeps it, so
        // one place never carries two marks with an almost empty run between them. For a first
        // crossing near 0 it is the curve's start point that loses its mark.
        if (cur - prev < kReliefParamSlack && posBefore != nullptr)
            list.GetAt(posBefore).mark = 0;
        CFPoint Q0, Q1, Q2, Q3;
        BezierPieceFromCoefs(base, prev, cur, Q0, Q1, Q2, Q3);
        list.InsertBefore(posEnd, MakePoint(Q1, PL_BEZIERTO));
        list.InsertBefore(posEnd, MakePoint(Q2, PL_BEZIERTO));
        list.InsertBefore(posEnd, MakePoint(Q3, PL_BEZIERTO, 1));
        nAdded += 3;
        prev = cur;
    }
    // The last piece ends in the node at posEnd, which is already in the list, so only its two
    // controls are added.
    if (1.0 - prev >= kReliefParamSlack) {
        CFPoint Q0, Q1, Q2, Q3;
        BezierPieceFromCoefs(base, prev, 1.0, Q0, Q1, Q2, Q3);
        list.InsertBefore(posEnd, MakePoint(Q1, PL_BEZIERTO));
        list.InsertBefore(posEnd, MakePoint(Q2, PL_BEZIERTO));
        nAdded += 2;
    } else {
        // The last crossing is the curve's end: the end itself takes the mark. A closing end
        // keeps its kind and stands for the figure's start as before.
        POSITION posBefore = posEnd;
        list.GetPrev(posBefore);
        const CPLPoint last = list.GetAt(posBefore);
        list.RemoveAt(posBefore);
        CPLPoint& E = list.GetAt(posEnd);
        if (E.type != PL_CLOSEFIGURE) {
            static_cast<CFPoint&>(E) = last;
            E.type = last.type;
        }
        E.mark = last.mark;
        nAdded -= 1;
    }
    // Two controls went out; the points that came in make the count grow by whole triples.
    ASSERT((nAdded - 2) % 3 == 0);
}

// Works on paths that SplitCurves has marked. Only a null item gives FALSE; the results for a
// group's children are not passed on. The children come first, as their changed points make the
// group's bounds stale.
BOOL CCurveRelief::ReliefItem(CGItem* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem)) {
        for (const CGExtItem& link : pGroup->m_ChildList)
            ReliefItem(link.m_pItem);
        pGroup->InvalidateBounds();
    } else if (auto* pPath = dynamic_cast<CPolyLine*>(pItem)) {
        ReliefPolyLine(pPath);
    } else {
        ASSERT(FALSE);
    }
    return TRUE;
}

void CCurveRelief::ReliefPolyLine(CPolyLine* pPath)
{
    CPLPointList& list = pPath->m_PointList;
    if (list.IsEmpty())
        return;
    if (!pPath->HasSeveralFigures()) {
        ReliefFigure(pPath);
        pPath->InvalidateBounds();
        return;
    }
    // A path of several figures: each figure relieved by itself (a closed one may be
    // restarted), then put back in order.
    std::vector<std::unique_ptr<CPolyLine>> figures;
    for (const CPLPoint& pt : list) {
        // RunMidPoint takes the head of the list for the figure's start, which holds only with one
        // figure in the list. The empty test gives the first point a figure even when it is no
        // move.
        if (pt.type == PL_MOVETO || figures.empty())
            figures.push_back(std::make_unique<CPolyLine>());
        figures.back()->m_PointList.AddTail(pt);
    }
    list.RemoveAll();
    for (const auto& pFigure : figures) {
        ReliefFigure(pFigure.get());
        for (const CPLPoint& pt : pFigure->m_PointList)
            list.AddTail(pt);
    }
    pPath->InvalidateBounds();
}

// Handles the runs between marks in order, then the stretch around the figure's ends. On an open
// line from (0, 0) to (10, 0) with marks at x = 3 and x = 7, the run 3 to 7 is tested at x = 5,
// then 7 to 10 at 8.5 and 0 to 3 at 1.5. Marks are cleared on the way, so they do not remain in
// the finished path.
void CCurveRelief::ReliefFigure(CPolyLine* pPath)
{
    CPLPointList& list = pPath->m_PointList;
    ASSERT(list.GetHead().type == PL_MOVETO);
    if (list.GetHead().type != PL_MOVETO)
        return;
    POSITION pos = list.GetHeadPosition();
    POSITION posM1 = nullptr;
    while (pos != nullptr) {
        POSITION here = pos;
        if (list.GetNext(pos).mark != 0) {
            posM1 = here;
            break;
        }
    }
    // Without a mark there is no run to rebuild, and the figure stays as it is.
    if (posM1 == nullptr)
        return;
    list.GetAt(posM1).mark = 0;
    int nIndex = -1;
    BOOL bInside = RunInside(list, posM1, nIndex);
    POSITION posStart = posM1;
    while (pos != nullptr) {
        POSITION here = pos;
        CPLPoint& pt = list.GetNext(pos);
        if (pt.mark == 0)
            continue;
        pt.mark = 0;
        // ShiftRun changes nodes between posStart and here only, and pos is already beyond here,
        // so the walk never enters a rebuilt run.
        if (bInside)
            ShiftRun(list, posStart, here, nIndex);
        bInside = RunInside(list, here, nIndex);
        posStart = here;
    }
    const POSITION posTail = list.GetTailPosition();
    if (list.GetTail().type == PL_CLOSEFIGURE) {
        // In a closed figure the run from the last mark passes through the closing point to the
        // first mark. Restarting at the last mark makes it one stretch from the head to posM1.
        // When the mark is on the closing point itself, the figure already starts there.
        if (posStart != posTail)
            RestartClosedPolyLine(pPath, posStart);
        ShiftRunIfInside(list, list.GetHeadPosition(), posM1);
        return;
    }
    // An open figure has two loose ends, which do not join and are therefore tested and lifted
    // separately.
    if (posStart != posTail)
        ShiftRunIfInside(list, posStart, posTail);
    if (posM1 != list.GetHeadPosition())
        ShiftRunIfInside(list, list.GetHeadPosition(), posM1);
}

void CCurveRelief::ShiftRunIfInside(CPLPointList& list, POSITION posStart, POSITION posEnd)
{
    if (posStart == posEnd)
        return;
    int nIndex = -1;
    if (RunInside(list, posStart, nIndex))
        ShiftRun(list, posStart, posEnd, nIndex);
}

// A path changes sides only at a mark, so the middle of the run's first segment answers for the
// whole run. nIndex may be used only when the result is TRUE.
BOOL CCurveRelief::RunInside(const CPLPointList& list, POSITION posStart, int& nIndex) const
{
    CFPoint mid;
    return RunMidPoint(list, posStart, mid) && IsInsideOutlines(mid, nIndex);
}

BOOL CCurveRelief::RunMidPoint(const CPLPointList& list, POSITION pos, CFPoint& mid) const
{
    if (pos == nullptr)
        return FALSE;
    const CFPoint head = list.GetHead();
    const CFPoint P0 = list.GetNext(pos);
    if (pos == nullptr)
        return FALSE;
    const CPLPoint& P1 = list.GetNext(pos);
    if (P1.type == PL_BEZIERTO && pos != nullptr) {
        const CFPoint C2 = list.GetNext(pos);
        if (pos == nullptr)
            return FALSE;
        const CPLPoint& E = list.GetNext(pos);
        const CFPoint P3 = E.type == PL_CLOSEFIGURE ? head : CFPoint(E);
        // The Bezier at parameter 0.5, with weights 1, 3, 3 and 1 over 8: x values 0, 0, 8 and 8
        // give (0 + 0 + 24 + 8) / 8 = 4.
        mid = CFPoint((P0.x + 3.0 * P1.x + 3.0 * C2.x + P3.x) / 8.0, (P0.y + 3.0 * P1.y + 3.0 * C2.y + P3.y) / 8.0);
        return TRUE;
    }
    const CFPoint end = P1.type == PL_CLOSEFIGURE ? head : CFPoint(P1);
    mid = CFPoint((P0.x + end.x) * 0.5, (P0.y + end.y) * 0.5);
    return TRUE;
}

// Counts the closed outlines around the point; an odd count is inside. A point within an outer
// outline and a second one nested in it counts 2 and is outside, so the inner one acts as a hole.
// nIndex is the last outline that contains the point.
BOOL CCurveRelief::IsInsideOutlines(const CFPoint& point, int& nIndex) const
{
    int nCount = 0;
    for (size_t i = 0; i < m_OutlineData.size(); ++i) {
        const OutlineData& outline = *m_OutlineData[i];
        const CFRect& r = outline.bounds;
        if (!(r.left < point.x && point.x < r.right && r.top < point.y && point.y < r.bottom))
            continue;
        if (!outline.bClosed || IsPointOutsideFigure(outline.points, point))
            continue;
        nIndex = static_cast<int>(i);
        ++nCount;
    }
    return nCount % 2 == 1;
}

// Returns the shift for a run, computed once and kept until Prepare clears it. Without
// bRadioSystem one direction serves all outlines and lives in entry 0; with it each outline has
// its own, set by the first run lifted there, so later runs in the same outline move the same way.
const CShiftParam& CCurveRelief::ShiftFor(int nIndex, const CFPoint& A, const CFPoint& B, const CFPoint& C,
                                          const CFPoint& D)
{
    const double h = m_Params.dHeight;
    if (!m_Params.bRadioSystem) {
        CShiftParam& param = m_ShiftParams[0];
        if (!param.m_bValid) {
            // Degrees to radians: 90 with a height of 5 gives the direction (0, 1) and the shift
            // (0, 5).
            const double a = m_Params.fDirection * std::numbers::pi / 180.0;
            param.m_vDirection = CFVector(std::cos(a), std::sin(a));
            param.m_dShiftX = h * param.m_vDirection.x;
            param.m_dShiftY = h * param.m_vDirection.y;
            param.m_bValid = 1;
        }
        return param;
    }
    CShiftParam& param = m_ShiftParams[nIndex];
    if (param.m_bValid)
        return param;
    const CFVector chord = Diff(C, A);
    const CFVector back(-chord.x, -chord.y);
    const CFVector e1 = UnitOr(Diff(B, A), chord);
    const CFVector e2 = UnitOr(Diff(D, C), back);
    // Both tangents point into the run, so their parts along the chord cancel and the side it
    // bulges to remains: (0.6, 0.8) and (-0.6, 0.8) add up to (0, 1.6), direction (0, 1). For a
    // single straight line they cancel completely, and the normal of the chord is used.
    CFVector n = e1 + e2;
    CFVector dir;
    if (n.GetLength() > kReliefTangentSum)
        dir = UnitVector(n);
    else
        dir = UnitVector(CFVector(chord.y, -chord.x));
    // bUpward leaves dir.y at zero or above, otherwise at zero or below; a purely horizontal
    // direction is not turned.
    if (m_Params.bUpward ? dir.y < 0.0 : dir.y > 0.0)
        dir = CFVector(-dir.x, -dir.y);
    param.m_vDirection = dir;
    param.m_dShiftX = h * dir.x;
    param.m_dShiftY = h * dir.y;
    param.m_bValid = 1;
    return param;
}

// Replaces the run by one Bezier from A to C. The end directions e1 and e2 follow the path's
// course and come from the caller, because the points they were measured on are removed here.
void CCurveRelief::CurveRun(CPLPointList& list, POSITION posA, POSITION posC, const CFVector& e1, const CFVector& e2)
{
    RemoveBetween(list, posA, posC);
    const CFPoint A = list.GetAt(posA);
    CPLPoint& C = list.GetAt(posC);
    const double k1 = (kReliefSlopeMax - m_nSlope1) / static_cast<double>(kReliefSlopeMax);
    const double k2 = (kReliefSlopeMax - m_nSlope2) / static_cast<double>(kReliefSlopeMax);
    const double L = std::min(PointDistance(A, C) / kSqrt2, kReliefBumpHeights * m_Params.dHeight);
    // e1 turned by -45 degrees and e2 by -135 degrees, each made sqrt(2) x sqrt(2) = 2 long.
    const CFVector f1(e1.x * kSqrt2 + e1.y * kSqrt2, e1.y * kSqrt2 - e1.x * kSqrt2);
    const CFVector f2(-e2.x * kSqrt2 + e2.y * kSqrt2, -e2.y * kSqrt2 - e2.x * kSqrt2);
    // For A (0, 0), C (10, 0), both directions (1, 0), k1 = k2 = 0.5 and a height of 1, L is 10 /
    // sqrt(2), about 7.07, and both controls fall on (5, -5). At kReliefSlopeMax the weight is 0
    // and the control falls on its end point.
    const CFPoint B1 = Add(A, (L * k1) * f1);
    const CFPoint D1 = Add(C, (L * k2) * f2);
    // A closing point keeps its type; the two controls put in front of it are what make it end a
    // Bezier.
    if (C.type != PL_CLOSEFIGURE)
        C.type = PL_BEZIERTO;
    list.InsertBefore(posC, MakePoint(B1, PL_BEZIERTO));
    list.InsertBefore(posC, MakePoint(D1, PL_BEZIERTO));
}

// Lifts the run from posA to posC and joins it to the unmoved ends by ramps. A straight run from
// (0, 0) to (20, 0) with a shift of (0, 5) and both weights 0.5 has slope lines that meet the
// lifted line at (5, 5) and (15, 5); it becomes a curve up to (5, 5), a line to (15, 5) and a
// curve down to (20, 0).
void CCurveRelief::ShiftRun(CPLPointList& list, POSITION posA, POSITION posC, int nIndex)
{
    ASSERT(posA != posC && list.GetAt(posA).type != PL_CLOSEFIGURE);
    // Nothing follows a closing point, and the index check also guarantees the entry 0 that
    // ShiftFor uses.
    if (posA == posC || list.GetAt(posA).type == PL_CLOSEFIGURE || nIndex < 0 ||
        nIndex >= m_ShiftParams.GetSize())
        return;
    POSITION posB = posA;
    list.GetNext(posB);
    POSITION posD = posC;
    list.GetPrev(posD);
    const CFPoint A = list.GetAt(posA);
    const CFPoint B = list.GetAt(posB);
    const CFPoint C = list.GetAt(posC);
    const CFPoint D = list.GetAt(posD);
    const CFVector chord = Diff(C, A);
    const CFVector back(-chord.x, -chord.y);
    if (m_Params.bCustomCurve) {
        CurveRun(list, posA, posC, UnitOr(Diff(B, A), chord), UnitOr(Diff(C, D), chord));
        return;
    }
    const CShiftParam& param = ShiftFor(nIndex, A, B, C, D);
    const CFVector shift = param.Shift();
    const CFVector dir = param.m_vDirection;

    // Lift: A, A', the run moved by the shift, C', C.
    CPLPoint& endC = list.GetAt(posC);
    const BOOL bClosing = endC.type == PL_CLOSEFIGURE;
    // C' takes over the type by which C was reached, so the run's last segment keeps its kind. A
    // closing point's type does not tell a line from a Bezier, hence the count.
    const int nLiftedEndType = bClosing ? (ClosingEndsBezier(list, posC) ? PL_BEZIERTO : PL_LINETO) : endC.type;
    POSITION posA1 = list.InsertAfter(posA, MakePoint(A, PL_LINETO));
    list.InsertBefore(posC, MakePoint(C, nLiftedEndType));
    if (!bClosing)
        endC.type = PL_LINETO;
    // Moves A', the inner points and C', but neither A nor C, so the neighbouring runs still join.
    for (POSITION pos = posA1; pos != posC;) {
        CPLPoint& pt = list.GetNext(pos);
        pt.x += shift.x;
        pt.y += shift.y;
    }

    // The slope lines, tilted from the shift towards the shade line.
    const double k1 = (kReliefSlopeMax - m_nSlope1) / static_cast<double>(kReliefSlopeMax);
    const double k2 = (kReliefSlopeMax - m_nSlope2) / static_cast<double>(kReliefSlopeMax);
    const CFVector e1 = UnitOr(Diff(B, A), chord);
    const CFVector e2 = UnitOr(Diff(D, C), back);
    // A weight of 0 makes the slope line follow the shift itself, the steepest ramp; a larger
    // weight leans it towards the run and lengthens the ramp.
    const CFVector s1 = (1.0 - k1) * dir + k1 * e1;
    const CFVector s2 = (1.0 - k2) * dir + k2 * e2;

    const RampWalk start = WalkRamp(list, posA1, posC, A, s1, shift);
    // The end ramp walks the rest backwards from C'.
    CPolyLine rest;
    // The walk has removed the node at posA1, so the rest is collected from the node after posA.
    POSITION pos = posA;
    list.GetNext(pos);
    while (pos != nullptr && pos != posC)
        rest.m_PointList.AddTail(list.GetNext(pos));
    // The slope line met nothing and the walk used up the lifted run; A and C are now joined
    // directly.
    if (rest.m_PointList.IsEmpty())
        return;
    rest.m_PointList.GetHead().type = PL_MOVETO;
    // Reversed, the piece starts at C', and the same walk serves for the other end.
    ReversePolyLine(&rest);
    const RampWalk end = WalkRamp(rest.m_PointList, rest.m_PointList.GetHeadPosition(), nullptr, C, s2, shift);
    RemoveBetween(list, posA, posC);
    // The end line found no crossing in what the start ramp left, as when the run is too short for
    // both ramps; again A is joined directly to C.
    if (rest.m_PointList.IsEmpty())
        return;
    rest.m_PointList.GetHead().type = PL_MOVETO;
    ReversePolyLine(&rest);
    // Back in path order, the head is the start ramp's crossing point, and it must end that ramp's
    // Bezier instead of beginning a figure.
    rest.m_PointList.GetHead().type = start.bHit ? PL_BEZIERTO : PL_LINETO;
    for (const CPLPoint& pt : rest.m_PointList)
        list.InsertBefore(posC, pt);
    if (start.bHit) {
        POSITION after = list.InsertAfter(posA, MakePoint(start.ctl1, PL_BEZIERTO));
        list.InsertAfter(after, MakePoint(start.ctl2, PL_BEZIERTO));
    }
    // This walk ran from C outwards, so its first control lies next to C and goes in last. A
    // closing C keeps its type and ends the Bezier through the two controls before it.
    if (end.bHit) {
        list.InsertBefore(posC, MakePoint(end.ctl2, PL_BEZIERTO));
        list.InsertBefore(posC, MakePoint(end.ctl1, PL_BEZIERTO));
        if (!bClosing)
            endC.type = PL_BEZIERTO;
    }
}
