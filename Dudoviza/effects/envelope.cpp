/*
 * Bends items into a four-sided frame. SetFrame must succeed first: it splits the frame outline at
 * its anchors, takes it back through the inverse of the frame's matrix and stores four sides
 * oriented for u and v. MapPoint then turns a point into u and v within m_rcRef, and PatchPoint
 * blends the points that LocateOnSide finds on the four sides. EnvTransItem drives this for a
 * whole item, descending into groups and mapping a fresh copy of the stored outline before the
 * caller's matrix is applied.
 */
#include "Dudoviza/effects/envelope.h"

#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"
#include "platform/ui/msgbox.h"

#include <algorithm>
#include <cmath>

const char kEnvelopeAnchorMessage[] = "锚点设置错误或锚点数目不等于4";

namespace {

// How far past a segment's end the even walk still takes the segment, in points.
constexpr double kEvenReach = 0.0001;
constexpr int kAnchorCount = 4;
constexpr int kSideCount = 4;

CFPoint Blend2(double wa, const CFPoint& a, double wb, const CFPoint& b)
{
    return CFPoint(wa * a.x + wb * b.x, wa * a.y + wb * b.y);
}

// The segment run the other way: start and end exchanged, and the controls.
CCurveSeg Reversed(const CCurveSeg& seg)
{
    CCurveSeg r = seg;
    r.start = seg.end;
    r.end = seg.start;
    r.ctrl1 = seg.ctrl2;
    r.ctrl2 = seg.ctrl1;
    return r;
}

void AppendReversed(const CCurveSegArray& from, CCurveSegArray& to)
{
    for (INT_PTR i = from.GetSize() - 1; i >= 0; --i)
        to.Add(Reversed(from[i]));
}

int CountAnchors(const CPLPointList& points)
{
    int nCount = 0;
    for (const CPLPoint& p : points) {
        if (p.mark != 0)
            ++nCount;
    }
    return nCount;
}

// The frame outline walked once into the four sides as they are visited: top, right, bottom
// (anchor 2 to 3) and left (anchor 3 back to 0). FALSE for an outline that is not one figure
// of whole segments or does not visit four anchors.
class CFrameSideWalk {
public:
    CFrameSideWalk(const CPLPointList& points, const CFMatrix& inverse) : m_points(points), m_inverse(inverse) {}

    // Files each segment under the current side and moves on to the next side once a segment ends
    // at a marked point. With a moveto and four Bezier triples, marks at positions 0, 3, 6 and 9
    // end sides 0, 1 and 2 at 3, 6 and 9; the triple ending at 12 falls to side 3. m_nSide and
    // m_sides are not reset, so one object serves one walk.
    BOOL Walk()
    {
        CPointListEdgeCursor cursor(m_points, CPathEdgeGrammar::kTriplesStrict);
        CPathEdge edge;
        BOOL bFirst = TRUE;
        for (;;) {
            POSITION posLast = cursor.GetIndex();
            const int nStep = cursor.Next(edge);
            if (nStep == CPathEdgeGrammar::kStepEnd)
                break;
            if (nStep != CPathEdgeGrammar::kStepEdge)
                return FALSE;
            if (edge.kind == CPathEdge::kMove) {
                // Only the first point may start a figure.
                if (!bFirst)
                    return FALSE;
                bFirst = FALSE;
                continue;
            }
            // A Bezier takes three list points; two steps move from its first control to its end
            // node, whose mark decides whether the side is done.
            if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier) {
                m_points.GetNext(posLast);
                m_points.GetNext(posLast);
            }
            if (m_nSide >= kSideCount)
                return FALSE;
            m_sides[m_nSide].Add(MakeSegment(edge));
            if (m_points.GetAt(posLast).mark != 0)
                ++m_nSide;
        }
        // SetFrame reads the first and last segments of the sides, so an empty side is refused
        // here; an outline that stops at its fourth anchor leaves side 3 empty.
        for (const CCurveSegArray& side : m_sides) {
            if (side.GetSize() == 0)
                return FALSE;
        }
        return TRUE;
    }

    CCurveSegArray m_sides[kSideCount];

private:
    CCurveSeg MakeSegment(const CPathEdge& edge) const
    {
        CCurveSeg seg;
        seg.start = m_inverse.TransformPoint(edge.p0);
        if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier) {
            seg.kind = CCurveSeg::kBezier;
            seg.ctrl1 = m_inverse.TransformPoint(edge.p1);
            seg.ctrl2 = m_inverse.TransformPoint(edge.p2);
            seg.end = m_inverse.TransformPoint(edge.p3);
        } else {
            seg.kind = CCurveSeg::kLine;
            seg.end = m_inverse.TransformPoint(edge.p1);
        }
        return seg;
    }

    // Both are references, so the point list and the matrix must outlive the walk.
    const CPLPointList& m_points;
    const CFMatrix& m_inverse;
    int m_nSide = 0;
};

} // namespace

CEnvelope::CEnvelope() : m_rcRef(0.0, 0.0, 1.0, 1.0) {}

BOOL CEnvelope::SetFrame(CEnvelopeFrame* pFrame)
{
    ASSERT(pFrame != nullptr);
    // The sides are emptied before the first check, so a refused frame leaves none behind, and
    // mapping may only follow a TRUE result.
    m_LeftSide.RemoveAll();
    m_TopSide.RemoveAll();
    m_RightSide.RemoveAll();
    m_BottomSide.RemoveAll();
    if (pFrame == nullptr)
        return FALSE;
    m_rcRef = pFrame->GetOrigRect();
    if (!pFrame->m_Matrix.IsInvertible())
        return FALSE;
    CFMatrix inverse;
    pFrame->m_Matrix.GetInverse(inverse);

    const CPLPointList& points = pFrame->m_PointList;
    const BOOL bAnchorStart = !points.IsEmpty() && points.GetHead().type == PL_MOVETO && points.GetHead().mark != 0;
    CFrameSideWalk walk(points, inverse);
    if (!bAnchorStart || CountAnchors(points) != kAnchorCount || !walk.Walk()) {
        AfxMessageBox(kEnvelopeAnchorMessage, MB_OK);
        return FALSE;
    }
    // A reference rectangle without width or height gives no u or v: the mapping would divide
    // by nothing and write points that are not numbers.
    if (m_rcRef.Width() < kEnvelopeMinExtent || m_rcRef.Height() < kEnvelopeMinExtent)
        return FALSE;

    m_TopSide.Append(walk.m_sides[0]);
    m_RightSide.Append(walk.m_sides[1]);
    // The walk goes from anchor 0 through 1, 2 and 3 back to 0, but u must grow from anchor 3 to 2
    // along the bottom and v from anchor 0 to 3 down the left, so these two sides are turned
    // round.
    AppendReversed(walk.m_sides[2], m_BottomSide);
    AppendReversed(walk.m_sides[3], m_LeftSide);
    m_P0 = m_TopSide[0].start;
    m_P1 = m_TopSide[m_TopSide.GetSize() - 1].end;
    m_P2 = m_RightSide[m_RightSide.GetSize() - 1].end;
    m_P3 = m_LeftSide[m_LeftSide.GetSize() - 1].end;
    if (m_bEven)
        MeasureSides();
    return TRUE;
}

void CEnvelope::MeasureSides()
{
    // In the order of the Side enum, as are m_Index and the table in LengthOf; all of them must
    // change together.
    double* pTotals[kSideCount] = {&m_dLeftLen, &m_dTopLen, &m_dRightLen, &m_dBottomLen};
    for (int nSide = 0; nSide < kSideCount; ++nSide) {
        const CCurveSegArray& side = SideOf(nSide);
        CSideIndex& index = m_Index[nSide];
        index = CSideIndex();
        double acc = 0.0;
        // Lengths 3, 0, 1 give segments {0, 2}, lengths {3, 1}, ends {0, 3} and a total of 4.
        for (INT_PTR i = 0; i < side.GetSize(); ++i) {
            const double len = side[i].GetLength();
            // Written this way round, the test also drops a length that is not a number; a kept
            // length is later a divisor.
            if (!(len > 0.0))
                continue;
            index.segments.push_back(static_cast<int>(i));
            index.lengths.push_back(len);
            // The walk compares the target less the length before a segment with the
            // segment's own length; keep the length before it, summed in walk order.
            index.ends.push_back(acc);
            acc += len;
        }
        *pTotals[nSide] = acc;
    }
}

const CCurveSegArray& CEnvelope::SideOf(int nSide) const
{
    switch (nSide) {
    case kLeft:
        return m_LeftSide;
    case kTop:
        return m_TopSide;
    case kRight:
        return m_RightSide;
    default:
        return m_BottomSide;
    }
}

double CEnvelope::LengthOf(int nSide) const
{
    const double lengths[kSideCount] = {m_dLeftLen, m_dTopLen, m_dRightLen, m_dBottomLen};
    return lengths[nSide];
}

void CEnvelope::LocateEven(int nSide, double t, int& nSegment, double& s) const
{
    const CSideIndex& index = m_Index[nSide];
    const double target = t * LengthOf(nSide);
    // The first segment where target - before <= length + reach: the same one a walk from the
    // first segment stops at.
    const size_t n = index.segments.size();
    size_t lo = 0;
    size_t hi = n;
    // Halving works because the measured segments' ends never decrease along the side: once the
    // test holds for one segment it holds for those after it.
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (target - index.ends[mid] <= index.lengths[mid] + kEvenReach)
            hi = mid;
        else
            lo = mid + 1;
    }
    // No segment reaches the target, as with t well above 1 or not a number: the last measured
    // segment's end is used.
    if (lo == n) {
        nSegment = index.segments[n - 1];
        s = 1.0;
        return;
    }
    nSegment = index.segments[lo];
    s = std::clamp((target - index.ends[lo]) / index.lengths[lo], 0.0, 1.0);
}

// By count, t = 0.6 on four segments gives nt = 2.4: segment 2, s = 0.4. At t = 1, nt = 4 is past
// the last index and becomes segment 3 with s = 1.
void CEnvelope::LocateOnSide(int nSide, double t, int& nSegment, double& s) const
{
    const INT_PTR n = SideOf(nSide).GetSize();
    ASSERT(n > 0);
    if (m_bEven && !m_Index[nSide].segments.empty()) {
        LocateEven(nSide, t, nSegment, s);
        return;
    }
    // A side that has no length at all falls back to the count, where every piece is the
    // same point anyway.
    // A damaged point's t may be far out or no number: held in range, it takes an end below.
    const double nt = static_cast<double>(n) * t;
    nSegment = TruncToInt(nt);
    s = nt - nSegment;
    if (nSegment >= n) {
        nSegment = static_cast<int>(n - 1);
        s = 1.0;
    }
    // A point beyond the reference rectangle takes the side's nearer end.
    if (nSegment < 0) {
        nSegment = 0;
        s = 0.0;
    }
    s = std::clamp(s, 0.0, 1.0);
}

CFPoint CEnvelope::SidePoint(int nSide, double t) const
{
    int nSegment = 0;
    double s = 0.0;
    LocateOnSide(nSide, t, nSegment, s);
    return SideOf(nSide)[nSegment].PointAt(s);
}

// Adds the left-right and top-bottom blends, then takes off the bilinear blend of the corners,
// which the sum counts twice. At u = v = 0, with L and T both on m_P0, the sides give twice m_P0
// and the corners once, leaving m_P0. Along v = 0 the corner terms cancel the share of L and R and
// leave T, so the patch edge follows the side.
CFPoint CEnvelope::PatchPoint(double u, double v) const
{
    const CFPoint L = SidePoint(kLeft, v);
    const CFPoint R = SidePoint(kRight, v);
    const CFPoint T = SidePoint(kTop, u);
    const CFPoint B = SidePoint(kBottom, u);
    const double w0 = (1 - u) * (1 - v);
    const double w1 = u * (1 - v);
    const double w3 = (1 - u) * v;
    const double w2 = u * v;
    const CFPoint sides = Blend2(1 - u, L, u, R) + Blend2(1 - v, T, v, B);
    const CFPoint corners = Blend2(w0, m_P0, w1, m_P1) + Blend2(w3, m_P3, w2, m_P2);
    return CFPoint(sides.x - corners.x, sides.y - corners.y);
}

// With left = 100 and right = 300, x = 150 gives u = 0.25. Outside m_rcRef the side lookups hold
// to the ends but the blend weights do not, so the result is extrapolated.
CFPoint CEnvelope::MapPoint(CFPoint p) const
{
    const double u = (p.x - m_rcRef.left) / (m_rcRef.right - m_rcRef.left);
    const double v = (p.y - m_rcRef.top) / (m_rcRef.bottom - m_rcRef.top);
    return PatchPoint(u, v);
}

namespace {

void SetXY(CPLPoint& p, const CFPoint& q)
{
    p.x = q.x;
    p.y = q.y;
}

void MapEveryPoint(CPLPointList& points, const CEnvelope& envelope)
{
    for (CPLPoint& p : points)
        SetXY(p, envelope.MapPoint(p));
}

CFPoint CubicAt(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, double t)
{
    const double s = 1.0 - t;
    const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    return CFPoint(w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y);
}

// Each node mapped; each Bezier refitted through its mapped points at t = 0, 1/3, 2/3, 1.
// The walk reads the unmapped points, since it stands one point ahead of the changes.
void RefitPoints(CPLPointList& points, const CEnvelope& envelope)
{
    CPointListEdgeCursor cursor(points, CPathEdgeGrammar::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        POSITION pos = cursor.GetIndex();
        const int nStep = cursor.Next(edge);
        if (nStep == CPathEdgeGrammar::kStepEnd || nStep == CPathEdgeGrammar::kStepCutShort)
            return;
        if (nStep != CPathEdgeGrammar::kStepEdge)
            continue;
        if (edge.kind == CPathEdge::kMove || edge.kind == CPathEdge::kLine) {
            SetXY(points.GetAt(pos), envelope.MapPoint(points.GetAt(pos)));
            continue;
        }
        if (edge.kind != CPathEdge::kBezier && edge.kind != CPathEdge::kClosingBezier)
            continue; // A closing line's point stays as it is.
        // The mapping is not affine in general, so mapped controls would not give the mapped
        // curve; points on the curve are mapped instead. Both ends come from unmapped nodes, so
        // neighbouring segments get the same joint.
        const CFPoint S = envelope.MapPoint(edge.p0);
        const CFPoint Q1 = envelope.MapPoint(CubicAt(edge.p0, edge.p1, edge.p2, edge.p3, 1.0 / 3.0));
        const CFPoint Q2 = envelope.MapPoint(CubicAt(edge.p0, edge.p1, edge.p2, edge.p3, 2.0 / 3.0));
        const CFPoint E = envelope.MapPoint(edge.p3);
        CFPoint p0, c1, c2, p3;
        BezierThroughFourPoints(S, Q1, Q2, E, p0, c1, c2, p3);
        SetXY(points.GetNext(pos), c1);
        SetXY(points.GetNext(pos), c2);
        SetXY(points.GetAt(pos), E);
    }
}

// Each member goes through EnvTransItem, so nested groups recurse. A null result keeps the member
// that was there.
CGItem* EnvTransGroup(CGroupItem* pGroup, const CFMatrix& matrix, CEnvelope* pEnvelope, BOOL bKeepLines, int nMode)
{
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        CGExtItem& link = pGroup->GetNext(pos);
        if (link.m_pItem == nullptr)
            continue;
        CGItem* pResult = EnvTransItem(link.m_pItem, matrix, pEnvelope, bKeepLines, nMode);
        if (pResult != nullptr)
            link.m_pItem = pResult;
    }
    pGroup->InvalidateBounds();
    return pGroup;
}

} // namespace

void EnvTransPolyLine(CPolyLine* pPolyLine, CEnvelope* pEnvelope, BOOL bKeepLines, int nMode)
{
    ASSERT(pPolyLine != nullptr && pEnvelope != nullptr);
    if (pPolyLine == nullptr || pEnvelope == nullptr)
        return;
    // Must come before the mapping: a line has only its ends to move and would stay straight.
    if (!bKeepLines)
        pPolyLine->LinesToCurves();
    if (nMode == kEnvelopeMapPoints)
        MapEveryPoint(pPolyLine->m_PointList, *pEnvelope);
    else
        RefitPoints(pPolyLine->m_PointList, *pEnvelope);
    pPolyLine->InvalidateBounds();
}

CGItem* EnvTransItem(CGItem* pItem, const CFMatrix& matrix, CEnvelope* pEnvelope, BOOL bKeepLines, int nMode)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return nullptr;
    switch (pItem->GetItemType()) {
    case ITEM_TEXT:
        return pItem;
    case ITEM_GROUP:
        return EnvTransGroup(static_cast<CGroupItem*>(pItem), matrix, pEnvelope, bKeepLines, nMode);
    default:
        break;
    }
    ASSERT(pItem->m_pEnvelope != nullptr);
    if (pItem->m_pEnvelope == nullptr)
        return nullptr;
    auto* pResult = new CPolyLine;
    for (const CPLPoint& p : pItem->m_pEnvelope->m_OrigOutline)
        pResult->m_PointList.AddTail(p);
    EnvTransPolyLine(pResult, pEnvelope, bKeepLines, nMode);
    // The sides were built with the frame's matrix taken out, so the mapped points are in that
    // untransformed space, and matrix has to follow the mapping.
    pResult->Transform(matrix);
    pResult->SetFillStruct(pItem->m_FillStruct);
    pResult->SetLineCharacter(pItem->m_LineCharacter, 3);
    // The frame passes to the new item and the old pointer is cleared, so the two do not share it;
    // calling again with the same pItem meets a null frame.
    pResult->m_pEnvelope = pItem->m_pEnvelope;
    pItem->m_pEnvelope = nullptr;
    return pResult;
}
