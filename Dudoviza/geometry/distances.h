// Distances for hit testing and snapping, and the compass search that steps along a curve.
//
// The distance of a point to a Bezier here is an axis probe: the smallest vertical or
// horizontal distance at which the curve passes the point, not the true nearest distance.
// Searches that find nothing report 32767.0.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

// What the Bezier probes report when no probe meets the curve.
constexpr double kNoHitDistance = 32767.0;

double DistanceToSegment(const CFPoint& p, const CFPoint& a, const CFPoint& b);
// Also the parameter of the nearest point, 0 at a to 1 at b.
void DistanceToSegmentParam(const CFPoint& p, const CFPoint& a, const CFPoint& b, double& d, double& t);
// Distance to the line through q along v (never signed).
double DistanceToLineDir(const CFPoint& p, const CFPoint& q, const CFVector& v);
// x = a + ((a - b) . u) u with u the unit direction of v.
void ProjectAlongDirection(const CFPoint& a, const CFPoint& b, const CFVector& v, CFPoint& x);
// Distance to the arc of the circle (centre, r) from startAngle over the signed sweep.
double DistanceToArc(const CFPoint& p, const CFPoint& centre, double r, double startAngle, double sweep);

// Bits: 1 x <= left, 2 x >= right, 4 y <= top, 8 y >= bottom. The edges count as outside.
UINT PointRectOutcode(CFRect rect, const CFPoint& p);
// 0 inside or on an edge; at a corner the larger of the two axis distances.
double PointRectDistance(CFRect rect, const CFPoint& p);
CFPoint NearestPointInRect(const CFPoint& p, CFRect rect);

// The smallest axis probe from p to the Bezier, or 32767.0.
double BezierAxisDistance(const CFPoint& p, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3);
double CurveAxisDistance(const CFPoint& p, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3);
// The same with the parameter of the best probe; FALSE (and d = 32767.0) when none exists.
BOOL BezierAxisNearest(const CFPoint& p, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3,
                       double& d, double& t);

// The first parameter t > t0 at which the curve lies at distance r from p (a compass of
// radius r set at the curve point of t0). FALSE when the curve after t0 never gets that far.
// Bounded: 32 samples, 64 bisections and at most 500 refinements.
BOOL BezierParamAtDistance(const CFPoint& p, double r, const CBezierCtrlPts* pBezier, double t0, double& t);
// A parameter at which the curve from P0 (inside the circle) to P3 meets the circle (p, r).
void BezierParamOnCircle(const CFPoint& p, double r, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2,
                         const CFPoint& P3, double& t);
