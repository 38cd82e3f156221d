// The dragon curve command: a selected straight line becomes a C curve or a random dragon.
// Each pass replaces every segment by the two legs of the right isosceles triangle built on
// it, turning left (+45 degrees) or, with random direction, to a side chosen per segment.
// After n passes the polyline has 2^n segments; passes that would give more than
// kMaxFractalLength points are refused.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/random15.h"
#include "platform/core/types.h"

class CDrawingView;
class CPolyLine;

// A random value above this takes the right turn (probability 16385/32768).
constexpr int kDragonRightThreshold = 16382;
// The most passes whose 2^n + 1 points stay within kMaxFractalLength.
int MaxDragonSteps();

// The command body: checks the selection (exactly one two-point polyline), asks the dialog
// and adds the curve to the current layer with an undo record of its creation; the line stays
// as it was.
void MakeDragonCurve(CDrawingView* pView);
// Runs the dialog and builds the curve between the points; null when cancelled, when the
// steps are not positive, the distance is below the minimum or the steps exceed the limit.
CPolyLine* BuildDragonCurve(const CPLPoint& start, const CPLPoint& end);
// The engine: nSteps passes from start to end, drawing one value of the generator per
// inserted point.
CPolyLine* MakeDragonPolyLine(const CPLPoint& start, const CPLPoint& end, int nSteps, BOOL bRandom,
                              platform::CRandom15& random);
