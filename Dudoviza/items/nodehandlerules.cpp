/*
 * Rewrites a node's dependent control points in place, keeping no state between calls. The two
 * setters store the dragged control and let FollowOpposite place the other; MoveNodeBy and
 * FollowBentControl go to PlaceAlong directly. Distances are measured before the points they
 * depend on change.
 */
#include "Dudoviza/items/nodehandlerules.h"

#include <cmath>

#include "Dudoviza/geometry/lines.h"

namespace {

double LengthOf(const CFPoint& v)
{
    return std::hypot(v.x, v.y);
}

// centre + length * dir(toward); FALSE, leaving the target alone, when toward has no length.
BOOL PlaceAlong(const CFPoint& centre, double length, const CFPoint& toward, CFPoint& target)
{
    const double d = LengthOf(toward);
    if (d == 0.0 || !std::isfinite(d))
        return FALSE;
    // With centre (10, 10), length 5 and toward (0, 2), d is 2 and target becomes (10, 15).
    target = centre + (length / d) * toward;
    return TRUE;
}

// The control across a smooth or symmetrical node from the one that moved to 'moved'.
void FollowOpposite(int nNodeKind, const CFPoint& node, const CFPoint& moved, CFPoint& other)
{
    if (nNodeKind == kNodeSmooth)
        PlaceAlong(node, LengthOf(other - node), node - moved, other);
    else if (nNodeKind == kNodeSymmetrical)
        other = 2.0 * node - moved;
}

bool KeepsTangent(int nNodeKind)
{
    return nNodeKind == kNodeSmooth || nNodeKind == kNodeSymmetrical;
}

} // namespace

void SetIncomingControl(CNodeHandles& h, const CFPoint& a)
{
    h.in = a;
    if (h.nOutKind == kSegmentBezier)
        FollowOpposite(h.nNodeKind, h.node, h.in, h.out);
}

void SetOutgoingControl(CNodeHandles& h, const CFPoint& b)
{
    h.out = b;
    if (h.nInKind == kSegmentBezier)
        FollowOpposite(h.nNodeKind, h.node, h.out, h.in);
}

void MoveNodeBy(CNodeHandles& h, const CFPoint& offset)
{
    if (KeepsTangent(h.nNodeKind) && h.nInKind == kSegmentLine && h.nOutKind == kSegmentBezier) {
        // The length must be read before the node moves, or the offset would count into it.
        const double d = LengthOf(h.out - h.node);
        h.node += offset;
        PlaceAlong(h.node, d, h.node - h.prev, h.out);
        return;
    }
    if (KeepsTangent(h.nNodeKind) && h.nInKind == kSegmentBezier && h.nOutKind == kSegmentLine) {
        const double d = LengthOf(h.in - h.node);
        h.node += offset;
        PlaceAlong(h.node, d, h.node - h.next, h.in);
        return;
    }
    // Between two Beziers both controls shift equally, which keeps a smooth or symmetrical join
    // intact.
    if (h.nInKind == kSegmentBezier)
        h.in += offset;
    if (h.nOutKind == kSegmentBezier)
        h.out += offset;
    h.node += offset;
}

BOOL BendMotion(double t, const CFPoint& delta, CFPoint* pMotion)
{
    // The inner controls weigh 3t(1 - t)^2 and 3t^2(1 - t), together 3t(1 - t): 0.75 at t = 0.5,
    // so a delta of 3 takes a motion of 4.
    const double weight = 3.0 * t * (1.0 - t);
    if (t <= 0.0 || t >= 1.0 || weight == 0.0) {
        *pMotion = CFPoint();
        return FALSE;
    }
    *pMotion = (1.0 / weight) * delta;
    return TRUE;
}

void FollowBentControl(CFPoint& x, const CFPoint& s, const CFPoint& c, const CFPoint& d)
{
    if (!IsCollinear(x, s, c))
        return;
    // A symmetrical join is collinear too, so it is picked out before the smooth case.
    if (IsSamePoint(x + c, 2.0 * s)) {
        x = x - d;
        return;
    }
    // c must still be the position before the move, since d is added here.
    PlaceAlong(s, LengthOf(x - s), s - (c + d), x);
}
