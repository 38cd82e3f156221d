// The outline of a list of closed paths: one closed figure along the outer boundary of all of
// them taken together. The walk starts at the leftmost point of all the paths, which lies on
// that boundary, and follows the paths; where other pieces of path pass through the point it
// has reached, it leaves its path for the piece that runs outside it. Inner boundaries, and
// paths the walk never touches, are not part of the outline. Crossings are searched only for
// the segments the walk comes to.
//
// This header and figureunion.h are the region engine's public face: BuildOutline and
// TraceOutline here, UniteFigures and its two forms there. The other files of this folder
// (the path buffers, their crossing search and the positions on them) are the engine's
// internals; only the engine and its tests include them. The walk's own steps below the
// public calls are declared for their tests.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

// The engine's buffers (region/closepathbuf.h): TraceOutline walks buffers its caller built.
class CClosePathBufArray;

// Appends the outline to out, as a new subpath unless out ends where the outline starts, and
// closes it. FALSE, out as it was, when there is nothing to trace or when the walk does not
// come back to its start (damaged or degenerate paths): it is given up once it would leave a
// crossing the same way a second time.
BOOL TraceOutline(CClosePathBufArray& bufs, CArray<CPLPoint>& out);
// The outline of the paths, traced over buffers built from them.
BOOL BuildOutline(CClosePathList& paths, CArray<CPLPoint>& out);

// The walk's steps.

// A segment of one of the buffers: where an outline begins.
struct OutlineStart_Pos {
    int m_nPath = 0;
    int m_nSeg = 1;
};

// A is preferred to B (two edges from one point): B turns clockwise from A, or B runs
// exactly opposite to A and does not climb. Of the edges at the leftmost point the preferred
// one runs along the outside.
BOOL IsPreferredEdge(const CPathEdge& A, const CPathEdge& B);

// The leftmost point of all buffers (the lowest of equally far left ones; of the edges at a
// point several paths share, the preferred one decides): its segment, the parameter of the
// point on it (0 for the segment's start) and the direction to walk (1 forward, 0 backward).
// FALSE when no buffer holds a piece of path.
BOOL FindOutlineStart(CClosePathBufArray& bufs, OutlineStart_Pos& start, int& nDirection, double& t);
