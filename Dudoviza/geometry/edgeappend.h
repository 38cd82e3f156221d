// Appending path edges (CPathEdge: a line, a Bezier, a closing line or a closing Bezier)
// to figures and point arrays; the cutting and outline-tracing code builds its pieces with
// these. A closing edge is appended as an ordinary line or Bezier to its end point, so the
// result never holds a closepath point.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"

// A moveto edge appends nothing. An empty figure first receives the edge's start as a moveto; a figure with points must end
// where the edge starts.
void AppendEdgeToFigure(CFigure* pFigure, CPathEdge edge);
// Adds the edge's start as a moveto when the array is empty, ends with a closepath point or
// ends elsewhere; then the edge.
void AppendEdge(CArray<CPLPoint>* pPoints, const CPathEdge* pEdge);

// The record ClearEdgePoints is handed with the array; it is not read.
struct SEdgeEnds {
    int nKind = CPathEdge::kEnd;
    CFPoint start, end;
};
void ClearEdgePoints(const SEdgeEnds& ends, CArray<CPLPoint>* pPoints);
