// The two steps every walker over a typed point array takes (the figure iterator, the
// closed-path walker and the node searches), each checking what it reads, because point
// arrays come from files.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

// The node after node i: i + 1 after a line, i + 3 after a Bezier, the point count after the
// closing segment (a lone type-4 point or a Bezier whose third point has type 4). -1, with
// an assertion, when no segment starts at i: no point after it, a Bezier cut short, or a
// point of a type with no meaning.
int NextNodeOf(const CArray<CPLPoint>& points, int i);

// The segment that starts at node i, as the walkers hand it out: kind 2 line (p1 its end),
// 3 Bezier (p1, p2 controls, p3 end), 4 closing line (p1 = point 0), 5 closing Bezier (p3 =
// point 0). FALSE, with the outputs untouched, when there is none: at or past the last point
// (the end of a walk), or with an assertion for a Bezier cut short or a type of no meaning.
BOOL GetSegmentAt(const CArray<CPLPoint>& points, int i, int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3);
