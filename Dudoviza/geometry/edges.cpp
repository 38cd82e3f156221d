/*
 * Classifies path edges by how they leave a shared start point and does small geometric jobs on
 * single edges and segments. CompareEdges ranks two edges by tangent, then curvature, then cubic
 * term; OrderPair turns that rank into an oriented pair X, Y, against which IsEdgeBetween and
 * EdgeSideOfPair place a third edge. These read p1 - p0 as the outgoing direction, so an edge that
 * ends at the shared point has to be turned round first, which ReverseEdge can do. AngleContains
 * works on bare vectors and needs none of this.
 */
#include "Dudoviza/geometry/edges.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "platform/core/debug.h"

#include <cmath>
#include <utility>

namespace {

BOOL IsBezierKind(int kind)
{
    return kind == CPathEdge::kBezier || kind == CPathEdge::kClosingBezier;
}

// The orientation of edges A and B as IsEdgeBetween and EdgeSideOfPair take them: X then Y.
// bInOrder is TRUE when X is A.
void OrderPair(const CPathEdge& A, const CPathEdge& B, const CPathEdge*& X, const CPathEdge*& Y, BOOL& bInOrder)
{
    const int c = CompareEdges(A, B);
    bInOrder = TRUE;
    if (c == kEdgeBFirst) {
        bInOrder = FALSE;
    } else if (c == kEdgesOpposite) {
        // Opposite directions: A turned through its start decides which way round.
        CPathEdge mirrored = A;
        // 2 p0 - p reflects a point through the start: with p0 = (1, 1), p1 = (4, 3) becomes (-2,
        // -1). The mirrored A then leaves the way B does, so curvature and the cubic term decide;
        // a full tie counts as in order.
        mirrored.p1 = 2.0 * A.p0 - A.p1;
        mirrored.p2 = 2.0 * A.p0 - A.p2;
        mirrored.p3 = 2.0 * A.p0 - A.p3;
        bInOrder = CompareEdges(mirrored, B) != kEdgeBFirst;
    } else {
        ASSERT(c == kEdgesAlike || c == kEdgeAFirst);
    }
    X = bInOrder ? &A : &B;
    Y = bInOrder ? &B : &A;
}

// s1 from X, s2 from Y: E leaves inside the sector swept from X to Y.
BOOL InsideSector(int s1, int s2)
{
    return (s1 == kEdgeBFirst || s1 == kEdgesOpposite) && (s2 == kEdgeAFirst || s2 == kEdgesOpposite);
}

} // namespace

void ReverseEdge(int kind, CFPoint& start, CFPoint& p1, CFPoint& p2, CFPoint& p3)
{
    switch (kind) {
    case CPathEdge::kLine:
    case CPathEdge::kClosingLine:
        // A line ends in p1, so p2 is free as the swap's temporary; it is left holding the old
        // start.
        p2 = start;
        start = p1;
        p1 = p2;
        break;
    case CPathEdge::kBezier:
    case CPathEdge::kClosingBezier:
        std::swap(start, p3);
        std::swap(p1, p2);
        break;
    default:
        break;
    }
}

CFPoint EdgeMidPoint(const CPathEdge& edge)
{
    switch (edge.kind) {
    case CPathEdge::kLine:
    case CPathEdge::kClosingLine:
        return 0.5 * (edge.p0 + edge.p1);
    case CPathEdge::kBezier:
    case CPathEdge::kClosingBezier: {
        CBezierCoefs coefs;
        BezierToCoefs(edge.p0, edge.p1, edge.p2, edge.p3, &coefs);
        // Halfway in the parameter, which is in general not halfway along the length.
        return BezierPoint(coefs, 0.5);
    }
    default:
        ASSERT(!"an edge of an unknown kind");
        return CFPoint();
    }
}

double EdgeStartCurvature(const CPathEdge& edge)
{
    if (!IsBezierKind(edge.kind))
        return 0.0;
    CBezierCoefs coefs;
    BezierToCoefs(edge.p0, edge.p1, edge.p2, edge.p3, &coefs);
    return BezierCurvature(&coefs, 0.0);
}

int CompareEdges(const CPathEdge& A, const CPathEdge& B)
{
    ASSERT(IsSamePoint(A.p0, B.p0));
    const CFPoint tA = A.p1 - A.p0, tB = B.p1 - B.p0;
    // A pointing to (0, 1) and B to (1, 0) give z = 1, so A is first; exchanging the edges negates
    // z and the answer. The tests against zero are exact, without tolerance.
    const double z = tB.x * tA.y - tA.x * tB.y;
    if (z > 0.0)
        return kEdgeAFirst;
    if (z < 0.0)
        return kEdgeBFirst;
    if (tA.x * tB.x + tA.y * tB.y < 0.0)
        return kEdgesOpposite;
    // Same start direction: the edge that turns away more is told by its curvature, and
    // where that is equal too by the cubic term.
    const double kA = EdgeStartCurvature(A), kB = EdgeStartCurvature(B);
    if (kA > kB)
        return kEdgeAFirst;
    if (kA < kB)
        return kEdgeBFirst;
    // The coefficient of t^3; a line has none and counts as zero.
    const CFPoint aA = IsBezierKind(A.kind) ? A.p3 - A.p0 + 3.0 * (A.p1 - A.p2) : CFPoint();
    const CFPoint aB = IsBezierKind(B.kind) ? B.p3 - B.p0 + 3.0 * (B.p1 - B.p2) : CFPoint();
    const CFPoint d = aB - aA;
    // Signed like z above: with tB = (1, 0), aA = (0, 3) and aB zero, d = (0, -3) and z2 = 3, so A
    // is first.
    const double z2 = d.x * tB.y - tB.x * d.y;
    if (z2 > 0.0)
        return kEdgeAFirst;
    if (z2 < 0.0)
        return kEdgeBFirst;
    return kEdgesAlike;
}

int IsEdgeBetween(const CPathEdge& A, const CPathEdge& B, const CPathEdge& E)
{
    const CPathEdge* X;
    const CPathEdge* Y;
    BOOL bInOrder;
    OrderPair(A, B, X, Y, bInOrder);
    const int s1 = CompareEdges(*X, E), s2 = CompareEdges(*Y, E);
    // Ties must be caught here, because InsideSector would turn one into a plain FALSE.
    if (s1 == kEdgesAlike || s2 == kEdgesAlike)
        return kSectorAlong;
    return InsideSector(s1, s2) ? kSectorInside : kSectorOutside;
}

BOOL EdgesOnSameSide(const CPathEdge& A, const CPathEdge& B, const CPathEdge& E, const CPathEdge& F)
{
    // FALSE too when either E or F runs along A or B.
    const int e = IsEdgeBetween(A, B, E);
    return e != kSectorAlong && e == IsEdgeBetween(A, B, F);
}

int EdgeSideOfPair(const CPathEdge& A, const CPathEdge& B, const CPathEdge& E)
{
    if (!IsSamePoint(A.p0, B.p0) || !IsSamePoint(A.p0, E.p0))
        return kSideUnknown;
    if (EdgesCoincide(E, A))
        return kSideAlongFirst;
    if (EdgesCoincide(E, B))
        return kSideAlongSecond;
    const CPathEdge* X;
    const CPathEdge* Y;
    BOOL bInOrder;
    OrderPair(A, B, X, Y, bInOrder);
    const BOOL bInside = InsideSector(CompareEdges(*X, E), CompareEdges(*Y, E));
    // Both values are exactly 0 or 1, which the == relies on; a pair taken in reverse order
    // inverts the answer.
    return bInside == bInOrder ? kSideInSector : kSideOutOfSector;
}

int AngleContains(const CFVector& a, const CFVector& b, const CFVector& e)
{
    // Ordering the pair by its cross product makes the result independent of the argument order,
    // except for exactly opposite a and b.
    const BOOL bAFirst = a.x * b.y - b.x * a.y >= 0.0;
    const CFVector& p = bAFirst ? a : b;
    const CFVector& q = bAFirst ? b : a;
    const double l = p.x * e.y - e.x * p.y;
    const double m = e.x * q.y - q.x * e.y;
    // Zero also arises when e points directly away from a or b: a = (1, 0), b = (0, 1), e = (-1,
    // 0) gives l = 0.
    if (l == 0.0 || m == 0.0)
        return kSectorAlong;
    return l > 0.0 && m > 0.0 ? kSectorInside : kSectorOutside;
}

BOOL VectorsOnSameSide(const CFVector& a, const CFVector& b, const CFVector& e, const CFVector& f)
{
    const int s = AngleContains(a, b, e);
    return s != kSectorAlong && s == AngleContains(a, b, f);
}

BOOL NextPointAtDistance(const CFPoint& A, const CFPoint& B, const CFPoint& C, BOOL bBeyond, double r, CFPoint* pOut)
{
    int n = 0;
    double t1 = 0.0, t2 = 0.0;
    SegmentCircleParams(A, B, C, r, n, t1, t2);
    CFPoint x1, x2;
    SegmentCirclePoints(A, B, C, r, n, x1, x2);
    if (!bBeyond) {
        if (n < 1)
            return FALSE;
        *pOut = x1;
        return TRUE;
    }
    // C must lie on the segment, so that its parameter separates the crossings behind it from
    // those ahead.
    const double t0 = ParamOnSegment(A, B, C);
    ASSERT(-0.001 < t0 && t0 < 1.001);
    BOOL bFound = FALSE;
    if (n >= 2 && t2 > t0) {
        *pOut = x2;
        bFound = TRUE;
    }
    // Tested last so that x1 wins if both qualify. For A = (0, 0), B = (10, 0), C = (4, 0), r = 3
    // the crossings are at 0.1 and 0.7, and only 0.7 exceeds t0 = 0.4. On FALSE *pOut is
    // unchanged.
    if (n >= 1 && t1 > t0) {
        *pOut = x1;
        bFound = TRUE;
    }
    return bFound;
}

void OffsetBezier(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, double d, CFPoint out[4])
{
    const CFVector N = UnitVector(CFVector(-(P1.y - P0.y), P1.x - P0.x));
    out[0] = P0 + d * CFPoint(N);
    const CFVector M = UnitVector(CFVector(-(P3.y - P2.y), P3.x - P2.x));
    out[3] = P3 + d * CFPoint(M);

    const CFPoint a = P1 - P0, b = P2 - P1, c = P3 - P2;
    const double la = std::hypot(a.x, a.y), lc = std::hypot(c.x, c.y);
    // The unsigned curvature at P0: a = (3, 0), b = (0, 3) gives 2/3 * 9 / 27 = 2/9. P1 must
    // differ from P0, and P2 from P3, or the divisor is zero.
    const double k0 = (2.0 / 3.0) * std::fabs(a.x * b.y - a.y * b.x) / (la * la * la);
    out[1] = out[0] + (1.0 + d * k0) * a;
    const double k3 = (2.0 / 3.0) * std::fabs(b.x * c.y - b.y * c.x) / (lc * lc * lc);
    out[2] = out[3] + (1.0 + d * k3) * (P2 - P3);
}
