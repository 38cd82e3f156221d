// The node steps of the walkers over a one-subpath point array (the figure iterator, the
// closed-path walker and the node searches). Both read through the one path walk
// (pathedgecursor.h) and check what they read, because point arrays come from files.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

class CPathEdge;

// What a node step hands back where it finds no node: no node (the walk cannot go on), or,
// stepping back, a point that ends no segment (a moveto, a closepath point, a type of no
// meaning), which the caller reads in its own way.
constexpr int kNoNode = -1;
constexpr int kEndsNoSegment = -2;

// Whether a point of this type is a node, where a segment can start: a moveto, a line's end or
// a Bezier point.
BOOL IsNodeType(int type);

// The node after node i: i + 1 after a line, i + 3 after a Bezier, the point count after the
// closing segment (a lone closepath point or a Bezier whose third point is one). -1, with
// an assertion, when no segment starts at i: no point after it, a Bezier cut short, or a
// point of a type with no meaning.
int NextNodeOf(const CArray<CPLPoint>& points, int i);

// The node before node i, where the segment that ends at i starts: i - 1 before a line's
// end, i - 3 before a Bezier's end; kNoNode, with an assertion, for such an end too near the
// start of the array, and kEndsNoSegment for any other point. i must be a point of the array.
int PrevNodeOf(const CArray<CPLPoint>& points, int i);

// The edge that starts at node i (with i + 1 a point of the array), read from point i + 1 on
// standing at node i; a closing edge ends at start, the subpath's moveto. The index the walk
// stands at after the edge (past a closing edge's closepath point), or -1, reported, for a
// Bezier cut short or a point after the node that starts no edge.
int ReadEdgeAfterNode(const CArray<CPLPoint>& points, int i, const CFPoint& start, CPathEdge& edge);

// The segment that starts at node i, as the walkers hand it out, with a CPathEdge kind:
// kLine (p1 its end), kBezier (p1, p2 controls, p3 end), kClosingLine (p1 = point 0),
// kClosingBezier (p3 = point 0). FALSE, with the outputs untouched, when there is none: at or past the last point
// (the end of a walk), or with an assertion for a Bezier cut short or a type of no meaning.
BOOL GetSegmentAt(const CArray<CPLPoint>& points, int i, int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3);
