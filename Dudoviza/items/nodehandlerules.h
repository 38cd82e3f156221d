// How the points next to a node follow when the node editor drags one of its parts, and how
// a Bezier segment bends when a point on it is dragged. One rule set serves the path item's
// drags, their rubber-band feedback (in client pixels) and the regular polygon's drags, so
// it works on plain points and knows nothing of lists or views.
//
// A direction of zero length (a handle dropped on its node, a node moved onto its neighbour)
// gives a dependent control no direction: that control then stays where it is, so a drag
// never writes a point that is not a number.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "platform/core/types.h"

// A node N (kind kNode...) with its segments (kSegment...), its incoming control A (next to
// N), its outgoing control B, the previous node P and the next node Q. A and B mean something
// only beside a Bezier, P and Q only beside a segment.
struct CNodeHandles {
    int nNodeKind = kNodeCusp;
    int nInKind = kSegmentNone;
    int nOutKind = kSegmentNone;
    CFPoint prev;
    CFPoint in;
    CFPoint node;
    CFPoint out;
    CFPoint next;
};

// A dragged to a; a smooth node turns B opposite A keeping B's length, a symmetrical node
// mirrors A into B (only with a Bezier going out); a cusp moves nothing else.
void SetIncomingControl(CNodeHandles& h, const CFPoint& a);
// The mirror image: B dragged to b, A following.
void SetOutgoingControl(CNodeHandles& h, const CFPoint& b);
// N moved by the offset. A smooth or symmetrical node between a line and a Bezier keeps the
// Bezier's control on the line's extension (at its old distance); otherwise the controls
// beside Beziers move with N.
void MoveNodeBy(CNodeHandles& h, const CFPoint& offset);

// The common motion of both controls of a cubic Bezier that moves its point at parameter t
// by delta: delta / (3t(1 - t)). FALSE, with no motion, at t 0 or 1 (the ends do not bend).
BOOL BendMotion(double t, const CFPoint& delta, CFPoint* pMotion);
// A join at node s between a neighbour's control x and the bent segment's control c, which
// is about to move by d: a symmetrical join (x + c = 2s) moves x by -d, a smooth one (x, s
// and c collinear) turns x to stay opposite the moved c at its own distance, a corner
// leaves x alone.
void FollowBentControl(CFPoint& x, const CFPoint& s, const CFPoint& c, const CFPoint& d);
