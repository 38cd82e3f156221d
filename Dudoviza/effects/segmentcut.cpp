#include "Dudoviza/effects/segmentcut.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/plpointlist.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How far outside a path segment's box a cut may pass and still be tried. A line's crossing
// that is kept lies farther than the same-point distance (IsSamePoint) from the line's ends,
// so inside the line's box; a curve's kept crossing lies inside its control points' hull.
// The margin is the same-point distance, widened for the rounding of large coordinates.
constexpr double kNearSlack = 0.002;
constexpr double kNearRounding = 1e-9;

CFRect BoxOf(const CPathEdge& edge)
{
    const bool bCurve = edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier;
    CFRect box(edge.p0.x, edge.p0.y, edge.p1.x, edge.p1.y);
    if (bCurve) {
        for (const CFPoint& p : {edge.p2, edge.p3})
            box = CFRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y));
    }
    return box;
}

double SlackFor(const CFRect& box)
{
    const double dLargest = std::max({std::fabs(box.left), std::fabs(box.right), std::fabs(box.top), std::fabs(box.bottom)});
    return kNearSlack + kNearRounding * dLargest;
}

// Where the cuts tried so far put nodes on one line: its ends and the crossings kept, ordered
// along it.
struct CLineNode {
    double dAlong;
    CFPoint point;
};

// The pieces a sweep works with, kept from one path segment to the next.
struct CCutScratch {
    std::vector<int> near;
    std::vector<CLineNode> nodes;
    std::vector<double> knots;
    std::vector<double> taken;
};

void CutLine(CPLPointList& points, POSITION posEnd, const CPathEdge& edge, const CSegmentCuts& cuts, CCutScratch& work)
{
    std::vector<CLineNode>& nodes = work.nodes;
    nodes.assign({{0.0, edge.p0}, {1.0, edge.p1}});
    const CFVector dir = edge.p1 - edge.p0;
    const double dLength2 = dir.x * dir.x + dir.y * dir.y;
    for (int i : work.near) {
        const CCutSegment& cut = cuts.GetAt(i);
        CFPoint cross;
        if (SegmentIntersect(cut.a, cut.b, edge.p0, edge.p1, cross) != kSegmentsCross)
            continue;
        const double dAlong = dLength2 > 0.0 ? ((cross.x - edge.p0.x) * dir.x + (cross.y - edge.p0.y) * dir.y) / dLength2 : 0.0;
        // The nodes on either side: a crossing at one of them is already a node.
        const auto after = std::upper_bound(nodes.begin() + 1, nodes.end() - 1, dAlong,
                                            [](double d, const CLineNode& node) { return d < node.dAlong; });
        if (IsSamePoint(cross, (after - 1)->point) || IsSamePoint(cross, after->point))
            continue;
        nodes.insert(after, CLineNode{dAlong, cross});
    }
    for (size_t k = 1; k + 1 < nodes.size(); ++k)
        points.InsertBefore(posEnd, CPLPoint(nodes[k].point, PL_LINETO));
}

// The parameters at which one cut splits the curve whose pieces run between knots. Each
// piece keeps the end rule in its own parameter, as if it were a curve of its own.
void TakeCurveCrossings(const std::vector<double>& knots, const double* params, int nCount, std::vector<double>& taken)
{
    taken.clear();
    size_t nPiece = 0;
    double prev = 0.0;
    bool bStopped = false;
    for (int i = 0; i < nCount; ++i) {
        const double t = params[i];
        size_t nHolder = nPiece;
        while (nHolder + 2 < knots.size() && t >= knots[nHolder + 1])
            ++nHolder;
        if (nHolder != nPiece) {
            nPiece = nHolder;
            prev = 0.0;
            bStopped = false;
        }
        if (bStopped)
            continue;
        const double u = (t - knots[nPiece]) / (knots[nPiece + 1] - knots[nPiece]);
        if (u - prev < kCurveCutEndSlack)
            continue;
        if (1.0 - u < kCurveCutEndSlack) {
            bStopped = true;
            continue;
        }
        taken.push_back(t);
        prev = u;
    }
}

// posControl1 holds the Bezier's first control, the end follows two points later.
void WriteCurvePieces(CPLPointList& points, POSITION posControl1, const CBezierCoefs& coefs, const std::vector<double>& knots)
{
    POSITION posControl2 = posControl1;
    points.GetNext(posControl2);
    POSITION posEnd = posControl2;
    points.GetNext(posEnd);
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(coefs, knots[k], knots[k + 1], q0, q1, q2, q3);
        if (k == 0) {
            static_cast<CFPoint&>(points.GetAt(posControl1)) = q1;
            static_cast<CFPoint&>(points.GetAt(posControl2)) = q2;
            continue;
        }
        for (const CFPoint& q : {q0, q1, q2})
            points.InsertBefore(posEnd, CPLPoint(q, PL_BEZIERTO));
    }
}

void CutBezier(CPLPointList& points, POSITION posControl1, const CPathEdge& edge, const CSegmentCuts& cuts, CCutScratch& work)
{
    CBezierCoefs coefs;
    BezierToCoefs(edge.p0, edge.p1, edge.p2, edge.p3, &coefs);
    std::vector<double>& knots = work.knots;
    knots.assign({0.0, 1.0});
    for (int i : work.near) {
        const CCutSegment& cut = cuts.GetAt(i);
        int nCount = 0;
        double params[3];
        LineBezierIntersect2(cut.a, cut.b, &coefs, nCount, params);
        if (nCount == 0)
            continue;
        TakeCurveCrossings(knots, params, nCount, work.taken);
        // This cut's pieces are there for the cuts after it.
        for (double t : work.taken)
            knots.insert(std::upper_bound(knots.begin(), knots.end(), t), t);
    }
    if (knots.size() > 2)
        WriteCurvePieces(points, posControl1, coefs, knots);
}

} // namespace

CSegmentCuts::CSegmentCuts(std::vector<CCutSegment> cuts) : m_cuts(std::move(cuts))
{
    for (int i = 0; i < GetCount(); ++i) {
        const CCutSegment& cut = GetAt(i);
        if (IsSamePoint(cut.a, cut.b))
            m_other.push_back(i);
        else if (cut.a.y == cut.b.y)
            m_level.push_back(CKey{cut.a.y, i});
        else if (cut.a.x == cut.b.x)
            m_upright.push_back(CKey{cut.a.x, i});
        else
            m_other.push_back(i);
    }
    const auto byPlace = [](const CKey& p, const CKey& q) { return p.dAt < q.dAt; };
    std::stable_sort(m_level.begin(), m_level.end(), byPlace);
    std::stable_sort(m_upright.begin(), m_upright.end(), byPlace);
}

void CSegmentCuts::CollectAlong(const std::vector<CKey>& keys, double dFrom, double dTo, const CFRect& box,
                                std::vector<int>& out) const
{
    auto it = std::lower_bound(keys.begin(), keys.end(), dFrom, [](const CKey& key, double d) { return key.dAt < d; });
    for (; it != keys.end() && it->dAt <= dTo; ++it) {
        const CCutSegment& cut = GetAt(it->nIndex);
        const CFRect span(cut.a.x, cut.a.y, cut.b.x, cut.b.y);
        if (span.left <= box.right && box.left <= span.right && span.top <= box.bottom && box.top <= span.bottom)
            out.push_back(it->nIndex);
    }
}

void CSegmentCuts::CollectNear(const CFRect& box, std::vector<int>& out) const
{
    const double dSlack = SlackFor(box);
    const CFRect wide(box.left - dSlack, box.top - dSlack, box.right + dSlack, box.bottom + dSlack);
    out.assign(m_other.begin(), m_other.end());
    CollectAlong(m_level, wide.top, wide.bottom, wide, out);
    CollectAlong(m_upright, wide.left, wide.right, wide, out);
    std::sort(out.begin(), out.end());
}

void CutPointsBySegment(CPLPointList& points, const CFPoint& a, const CFPoint& b)
{
    CutPointsBySegments(points, CSegmentCuts({CCutSegment{a, b}}));
}

void CutPointsBySegments(CPLPointList& points, const CSegmentCuts& cuts)
{
    CPointListEdgeCursor cursor(points, CPathEdgeGrammar::kTriplesStrict);
    CPathEdge edge;
    CCutScratch work;
    for (;;) {
        // Insertions go in front of points still to be read, so the cursor's next position
        // stays where it was.
        const POSITION pos = cursor.GetIndex();
        const int nStep = cursor.Next(edge);
        if (nStep == CPathEdgeGrammar::kStepEnd || nStep == CPathEdgeGrammar::kStepCutShort)
            return;
        if (nStep != CPathEdgeGrammar::kStepEdge)
            continue;
        const bool bLine = edge.kind == CPathEdge::kLine;
        const bool bCurve = edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier;
        if (!bLine && !bCurve)
            continue;
        cuts.CollectNear(BoxOf(edge), work.near);
        if (work.near.empty())
            continue;
        if (bLine)
            CutLine(points, pos, edge, cuts, work);
        else
            CutBezier(points, pos, edge, cuts, work);
    }
}
