// When the first crossing the Bezier crossing search finds is the only one it can report, so
// that its remaining walks need not run.
//
// Near the crossing found, every tangent direction of each curve lies in the cone of its
// hodograph's control vectors over that stretch. Where the two cones, taken with their
// opposites, are apart by an angle, a chord of one stretch is never parallel to a chord of the
// other: the stretches meet once, a tangent line of one meets the other once, and points of the
// two that lie close together lie close to the crossing. When the stretches also turn slowly
// against their speed, a walk there closes in on the crossing faster than its stall test
// allows; and where the rest of each curve stays clear of the other by more than a walk's
// meeting distance, no walk can end anywhere else. Every other walk then fails or ends within
// rounding of the crossing found, which the search drops as the same crossing: the search's
// result is the first crossing, to the last bit.
#pragma once

#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "platform/core/types.h"

// TRUE when found, a meeting of A and B closer than the walk's strict distance (1e-9), is the
// only crossing the search over the pair can keep. FALSE says nothing.
BOOL IsLoneBezierCrossing(const CBezierCoefs& A, const CBezierCoefs& B, const S_CrossParam& found);
