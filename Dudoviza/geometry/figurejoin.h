// Laying a pattern unit along a path: nodes inserted in the middle of a unit's end segments,
// and mapped copies of units concatenated figure by figure into continuous figures with
// smooth joints (the stripe unit path builds its outline this way).
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/types.h"

// Inserts a node in the middle of the first and of the last segment (at t = 0.5 of a
// Bezier); the shape stays. A figure of fewer than two points, one that begins with its
// closing line, and a damaged one are left as they are.
void SubdivideEndSegments(CFigure* pFigure);

// Appends b (at least two points) to a. Ends apart (squared distance above 1e-6): b follows
// as a second subpath, or with bConnect after a Bezier that continues both ends' tangents.
// Ends that meet: b's first point is not repeated and the joint is smoothed; where a line
// takes part the joint's arm is d. A joint at a closepath point appends nothing.
void JoinFigure(CFigure* pA, const CFigure* pB, const CFVector* pD, BOOL bConnect);
// Figure i of b onto figure i of a; an a without figures becomes a copy of b. Paths with
// different figure counts are left as they are.
void JoinPathFigures(CPath* pA, const CPath* pB, const CFVector* pD, BOOL bConnect);
// Ends less than sqrt(10) apart are first both moved to their middle (b changes too).
void JoinFigureSnapped(CFigure* pA, CFigure* pB, const CFVector* pD, BOOL bConnect);
void JoinPathFiguresSnapped(CPath* pA, CPath* pB, const CFVector* pD, BOOL bConnect);
