// The straight-line side of the geometry kernel: point measures, collinearity and parameters
// along lines and segments, implicit lines and the crossings of lines and segments.
//
// An implicit line is (a, b, c) for a x + b y + c = 0. Tolerances: collinearity relative
// 0.001; degenerate segment 0.0001 (Manhattan length); parallel lines and on-line tests 1e-9;
// end slack of crossings 1e-6 (dot-product form).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/types.h"

double PointDistance(const CFPoint& p, const CFPoint& q);
double PointDistanceSq(const CFPoint& p, const CFPoint& q);
// For device coordinates.
double PointDistanceInt(int x1, int y1, int x2, int y2);
double ManhattanDistance(const CFPoint& p, const CFPoint& q);
// p + k v
CFPoint PointAlongVector(const CFPoint& p, const CFVector& v, double k);

// |cross| <= 0.001 times the largest coordinate difference from p1: the tolerated offset
// does not grow with the length of the base.
BOOL IsCollinear(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);
// q on the closed segment ab (no slack along it).
BOOL IsPointOnSegment(const CFPoint& a, const CFPoint& b, const CFPoint& q);
// t with c = a + t (b - a), measured along the larger extent of ab (y on ties); c must lie
// on the line.
double ParamOnSegment(const CFPoint& a, const CFPoint& b, const CFPoint& c);
// s with q = p + s v, measured along the larger component of v (y on ties).
double ParamOnLine(const CFPoint& p, const CFVector& v, const CFPoint& q);

// (a, b) is the unit normal of the line through p along v.
void ImplicitLineFromDirection(const CFPoint& p, const CFVector& v, double& a, double& b, double& c);
// Not normalized.
void ImplicitLineThroughPoints(const CFPoint& p1, const CFPoint& p2, double& a, double& b, double& c);
// 0 both points on the line, 1 both on one side, 2 exactly one on the line, 3 on opposite
// sides.
int ClassifyAgainstLine(double a, double b, double c, const CFPoint& p1, const CFPoint& p2);

// The crossing of the lines p + s v and q + s w; FALSE when they are parallel.
BOOL LineLineIntersectParam(const CFPoint& p, const CFVector& v, const CFPoint& q, const CFVector& w, CFPoint& x);
// What SegmentIntersect finds.
constexpr int kSegmentsCross = 0;
constexpr int kSegmentsApart = 1;
constexpr int kSegmentsOverlap = 2;

// Segment ab against segment cd: kSegmentsCross they cross at x, kSegmentsApart they do not,
// kSegmentsOverlap they overlap along one line (x unset). The two segments are not treated alike: the ends of ab are measured
// against the line of cd, and a cd shorter than 0.0001 is taken as a point.
int SegmentIntersect(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, CFPoint& x);
// TRUE when ab crosses the line of cd strictly inside cd.
BOOL SegmentCrossesInside(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, CFPoint& x);
// The crossing of an implicit line with segment p1 p2; FALSE when the segment lies on it.
BOOL ImplicitLineCrossSegment(double a, double b, double c, const CFPoint& p1, const CFPoint& p2, CFPoint& x);
// s of the crossing p + s v of the line with segment ab.
BOOL LineSegmentCrossParam(const CFPoint& p, const CFVector& v, const CFPoint& a, const CFPoint& b, double& s);
