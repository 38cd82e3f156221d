// Crossings of lines and segments with circles, an ellipse and cubic Beziers; the signed
// ray-crossing counts under the point-in-closed-path tests; and the tests that tell when two
// path edges, or a straight Bezier and a segment, describe the same stretch.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

// The implicit line a x + b y + c = 0 against the circle (cx, cy, r): n 0, 1 (a tangent, only
// for an exactly zero discriminant) or 2.
void ImplicitLineCircleIntersect(double a, double b, double c, double cx, double cy, double r, int& n, CFPoint& x1, CFPoint& x2);
// Line parameters s1 <= s2 of the crossings of p + s v with the circle.
void LineCircleParams(const CFPoint& p, const CFVector& v, const CFPoint& centre, double r, int& n, double& s1, double& s2);
// Parameters t1 <= t2 of the crossings of segment p1 p2 with the circle, within
// (-0.0001, 1.0001).
void SegmentCircleParams(const CFPoint& p1, const CFPoint& p2, const CFPoint& centre, double r, int& n, double& t1, double& t2);
// The same as points; only the first n are meaningful.
void SegmentCirclePoints(const CFPoint& p1, const CFPoint& p2, const CFPoint& centre, double r, int& n, CFPoint& x1, CFPoint& x2);
// The line p + t v against the ellipse whose one axis runs from a to b and whose other
// semi-axis is r: n 0, 1 or 2 with t1 <= t2, or -1 when the line lies on a flat ellipse.
void LineEllipseParams(const CFPoint& p, const CFVector& v, const CFPoint& a, const CFPoint& b, double r, int& n, double& t1, double& t2);

// Parameters in [0, 1], ascending, where the Bezier meets the line through p along v.
void LineBezierRoots(const CFPoint* p, const CFVector* v, const CBezierCoefs* pCoefs, int& n, double roots[3]);
// Parameters of the Bezier where it meets segment ab. A root is taken when its point lies in
// the segment's x-range or in its y-range, so a horizontal segment decides by x alone.
void LineBezierIntersect(const CFPoint& a, const CFPoint& b, const CBezierCtrlPts* pBezier, int& n, double params[3]);
void LineBezierIntersect2(const CFPoint& a, const CFPoint& b, const CBezierCoefs* pCoefs, int& n, double params[3]);
// Points in which the Bezier crosses an implicit line.
void BezierImplicitLineCross(double a, double b, double c, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2,
                             const CFPoint& P3, int& n, CFPoint points[3]);

// Signed crossings with the ray from p towards +x: +2 where y increases along the segment,
// -2 where it decreases, +-1 for a crossing at an end. Summed over a closed path, zero means
// outside.
int SegmentRayCrossings(double px, double py, double ax, double ay, double bx, double by);
// The same for a Bezier, by the multiplicity of each root of y(t) = p.y.
int BezierRayCrossings(const CFPoint& p, const CBezierCtrlPts* pBezier);
// The heights a ray must start between for BezierRayCrossings to count anything: above or
// below them it counts 0 without solving.
struct SRayHeights {
    double yLow = 0.0, yHigh = 0.0;
};
SRayHeights BezierRayHeights(const CBezierCtrlPts& bezier);

// TRUE when two path edges run over the same stretch in the same direction; a line and a
// straight Bezier with its controls on that line coincide.
BOOL EdgesCoincide(CPathEdge e1, CPathEdge e2);
BOOL IsStraightBezier(const CBezierCtrlPts* pBezier);
// The stretch e1 e2 of the line p0 + u v that a straight Bezier with its points at u = 0, t1,
// t2 and t3 covers.
void StraightBezierExtent(const CFPoint& p0, const CFVector& v, double t1, double t2, double t3, CFPoint& e1, CFPoint& e2);
// TRUE when the Bezier is straight and overlaps segment ab along one line; e1 e2 is the
// stretch the Bezier covers.
BOOL StraightBezierOverlapsSegment(const CFPoint& a, const CFPoint& b, const CBezierCtrlPts* pBezier, CFPoint& e1, CFPoint& e2);
