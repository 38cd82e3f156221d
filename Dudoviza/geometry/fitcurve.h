// Turning the points recorded while the freehand tool is dragged into a chain of lines and
// cubic Beziers that stays within a tolerance of the polyline through them. The points are
// split greedily into runs, each as long as a bisection finds acceptable; a run becomes its
// chord or one least-squares cubic with fixed ends and chord-length parameters. There is no
// tangent continuity between segments and no reparameterisation.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

// Empties segs, then fills it with the chain from points[0] to points[n - 1]; each segment
// starts where the one before it ended. Fewer than two points give no segment.
void FitCurveToPoints(const CFPoint* points, int n, double tolerance, CArray<CCurveSeg>& segs);
// The run q[0] .. q[m - 1] as one segment from q[0] to q[m - 1]: its chord when no point lies
// farther than the tolerance from it, else the least-squares cubic, which must keep every
// stretch between consecutive points within the tolerance of that stretch's chord.
BOOL ApproximateRun(const CFPoint* q, int m, double tolerance, CCurveSeg& seg);
// The largest distance found between the curve piece over [t0, t1] and the segment AB.
double MaxChordDeviation(CBezierCoefs coefs, double t0, double t1, CFPoint A, CFPoint B);

double BernsteinB0(double u);
double BernsteinB1(double u);
double BernsteinB2(double u);
double BernsteinB3(double u);
