// The crossing search of the region engine. It runs lazily, one segment at a time, when a
// walk reaches the segment: the segment is crossed with every segment of every buffer that
// has not been searched yet, each crossing recorded on both segments (a point on a line, a
// parameter on a Bezier); then the segment's own list is ordered and cleaned and its done
// mark set. A segment searched earlier recorded its crossings with this one then, so every
// pair is crossed once. Lists of segments not yet searched hold what was found so far, in the
// order found.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/region/closepathbuf.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"

// Makes the crossing lists of one segment complete and ordered; nothing when it is done.
void ComputeSegCrossings(int nPath, int nSeg, CClosePathBufArray& bufs);

// Orders a segment's lists: a line's points along it from its start, without those on its
// ends; a Bezier's parameters ascending, without the ends, and its points rebuilt from them.
void FinishSegCrossings(S_EnvSect& sect, const CFPoint& pathStart, const CFPoint& segStart);

// The pair rules: CrossLineLine and CrossLineBezier (envsect.h), and the Bezier pair.
// Each crossing's parameter on S to S's parameters, on T to T's.
void CrossBezierBezier(const CBezierCtrlPts& S, CArray<double>& sParams, const CBezierCtrlPts& T, CArray<double>& tParams);
