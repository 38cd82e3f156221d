// Making new Bezier geometry: a cubic with given end directions and end curvatures (a node
// between two curves deleted), the merge of two joined Beziers into one (node reduction), the
// cubic through four points or through a reflected middle point, one Bezier for an arc of at
// most a quarter turn (imported arcs), and two Beziers joined smoothly.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

// The cubic p0, c1 = p0 + d0 u0, c2 = p3 + d1 u1, p3 whose signed curvature is k0 at p0 and k1
// at p3 (both as the curve runs from p0 to p3). u0 leaves p0; u1 leads from p3 back into the
// curve. FALSE when no such cubic has both arms positive; c1 and c2 are then untouched.
BOOL BezierFromEndCurvatures(CFPoint p0, CFPoint p3, CFVector u0, CFVector u1, double k0, double k1, CFPoint& c1, CFPoint& c2);

// TRUE when B continues the cubic A beyond its end, with *pOut the single cubic from A0 to B3
// that covers both.
BOOL MergeBezierPair(CFPoint A0, CFPoint A1, CFPoint A2, CFPoint A3, CFPoint B0, CFPoint B1, CFPoint B2, CFPoint B3,
                     CBezierCtrlPts* pOut);

// The cubic through q0 .. q3 at t = 0, 1/3, 2/3, 1.
void BezierThroughFourPoints(CFPoint q0, CFPoint q1, CFPoint q2, CFPoint q3, CFPoint& p0, CFPoint& p1, CFPoint& p2, CFPoint& p3);
// The cubic from a along da to b along db whose point at t = 1/2 is a + b - m (m reflected
// through the chord's middle). Parallel directions give the straight cubic a, a, b, b.
void BezierThroughMidpoint(CFPoint a, CFPoint b, CFVector da, CFVector db, CFPoint m, CBezierCtrlPts* pOut);

// One Bezier for the arc of radius r about *pCentre from angle a0 to a1 (counterclockwise,
// 0 < a1 - a0 <= pi/2).
void ArcSegmentToBezier(const CFPoint* pCentre, double r, double a0, double a1, CFPoint points[4]);

// P0 .. P3 and P4 .. P7 as one point list: a bridging Bezier between ends that differ (10
// points), or one shared node with symmetric handles (7 points). On entry *pCount is the
// room in points (at least 15); on exit the number of points.
void JoinBeziersSmooth(CFPoint P0, CFPoint P1, CFPoint P2, CFPoint P3, CFPoint P4, CFPoint P5, CFPoint P6, CFPoint P7,
                       CFPoint points[], int* pCount);

// Two small helpers of the node-editing code.
BOOL ReturnFalse();
// 0 -> 1 -> 2 -> 0; any other value becomes 0.
int* NextTriState(int* pState);
