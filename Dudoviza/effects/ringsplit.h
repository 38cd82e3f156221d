// Ring splitting for the fill with curves: a region of two outlines cut in two along a
// vertical line, each half a closed outline with exactly four anchor points (the points whose
// mark is nonzero), ready to be an envelope frame.
//
// MarkCutCrossings rebuilds both outlines with a vertex at the uppermost and at the lowermost
// point where the cut crosses each of them (upper means the larger y). The first crossing of an
// outline is both its extremes; every later crossing that is higher or lower replaces one, and
// the vertex that was inserted for the replaced extreme is taken back (WithdrawCutVertex): a
// vertex on a straight segment is removed, a vertex that split a curve is merged back into it.
// A crossing within 5 in x of a segment's end, or at a curve parameter below 0.005 or above
// 0.995, inserts nothing: the end itself is the extreme.
//
// BuildRingHalves then turns both outlines so that the outer (figure 0) leaves its upper
// crossing towards larger x and the inner (figure 1) towards smaller x, and assembles
//   half 0: outer upper, along the outer to its lower, across to the inner lower, along the
//           inner to its upper, closed straight to the start;
//   half 1: outer lower, along the outer to its upper, across to the inner upper, along the
//           inner to its lower, closed.
// Half 0 is the half on the side of larger x. Everything works on copies; the region's own
// item is never touched.
#pragma once

#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

class CDrawingView;

// The places of the four extremes in their array: the upper crossings of figures 0 and 1,
// then the lower ones. Figure e's upper extreme is [e], its lower [e + kLowerExtremes].
constexpr int kUpperExtreme0 = 0;
constexpr int kUpperExtreme1 = 1;
constexpr int kLowerExtreme0 = 2;
constexpr int kLowerExtreme1 = 3;
constexpr int kLowerExtremes = 2;
constexpr int kCutExtremeCount = 4;

// Crossings closer than this in x to a segment's end put the extreme on the end instead of
// inserting a vertex beside it.
constexpr double kCutEndReach = 5.0;
// Crossings at curve parameters outside this margin are the curve's own end.
constexpr double kCutParamSnap = 0.005;
// How closely an outline point must match an extreme to be found as its vertex.
constexpr double kCutMatchTolerance = 1e-6;

// Shown when the cut does not give two four-cornered halves.
extern const char kRingSplitUnfitText[];

// Splits the region (two figures) along the cut line (a moveto and a lineto). On TRUE, halves
// holds half 0 and then half 1, each with its four anchors. FALSE when a figure is missing or
// not crossed at two distinct points (with kRingSplitUnfitText where the crossings are
// unfit); halves is then left as it was. pView is not used.
BOOL SplitFillRegion(CDrawingView* pView, const CPath* pRegion, const CFigure* pCutLine, CPath* pHalves);

// Rebuilds the figures of sects (both figures' segments with their crossings of the cut,
// figure 0's first) into out, emptied first, and sets the four extremes (starting from the
// lowest and the highest doubles). TRUE exactly when out holds two figures. The segments'
// crossing lists are ordered and cleaned in place.
BOOL MarkCutCrossings(CArray<S_EnvSect>* pSects, CPath* pOut, CFPoint extremes[kCutExtremeCount]);

// Assembles the halves from the rebuilt path (whose figures may be reversed in place) and
// the extremes. FALSE after kRingSplitUnfitText when an extreme is not a vertex or a figure's
// two extremes are the same vertex.
BOOL BuildRingHalves(CPath* pRebuilt, const CFPoint extremes[kCutExtremeCount], CFigure* pHalf0, CFigure* pHalf1);

// Takes back the vertex at index i of the figure (nothing for -1) and moves the other
// extreme's index j down by the points removed when it lay beyond i.
void WithdrawCutVertex(CFigure* pFigure, int i, int& j);

// Removes the vertex at index i: a line's end is dropped (1); for a curve point, i is the
// first control of a curve whose end at i + 2 is followed by another curve, and the two are
// merged into one (3). 0, and nothing changed, when the curves cannot be merged or i is no
// such point.
int RemoveCutVertex(CFigure* pFigure, int i);
