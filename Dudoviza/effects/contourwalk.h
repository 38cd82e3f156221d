// One offset walk of the contour generator: the prepared segments of a figure offset by one
// distance and joined into one outline. Each offset piece meets the outline's last piece by
// continuing it, by cutting both at their crossing, by merging collinear lines, by a miter
// (both extended to the crossing of their tangent lines) or by a squared join. A Bezier whose
// offset runs backwards (the distance exceeds its radius of curvature) is skipped, and the
// pieces after it cut the outline at the nearest earlier piece they cross, so that a loop the
// offset swallowed disappears.
#pragma once

#include "Dudoviza/effects/contoursegs.h"

// The walk refines the prepared list in place (a Bezier halved, or turned into a line); the
// refinements are meant for the next distances of the same run. out is expected empty.
void OffsetCurveSegs(CCurveSegList& prepared, int mode, double d, double tol, CCurveSegList& out);
// Joins one piece to the end of out; may change the piece before appending it. Sets
// *pSkipFlag to 1 when the join consumed the piece beyond its end.
void JoinOffsetSeg(double d, CCurveSeg& piece, double tol, CCurveSegList& out, int* pSkipFlag);
// Joins a piece that follows skipped ones: out is cut at the last element the piece crosses
// (or continued where an element ends at the piece's start) and *pSkipFlag cleared; with no
// such element the piece is dropped and the flag stays 1.
void JoinAfterGap(CCurveSeg& piece, CCurveSegList& out, int* pSkipFlag);
// Removes the elements after the position after (from the head when it is null) up to, not
// including, the position until (to the end when it is null).
void RemoveCurveSegs(CCurveSegList& list, POSITION after, POSITION until);

// The part of a segment from t1 to t2 (a line's part is a line).
CCurveSeg CurveSegPart(const CCurveSeg& seg, double t1, double t2);
