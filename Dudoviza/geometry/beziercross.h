// Where two cubic Beziers cross. The search is a numerical walk, not a subdivision: from
// sixteen evenly spaced parameters on each curve it follows tangent lines, alternately on the
// two curves, until the two current points meet. The path intersection engine, the region
// engine and the contour, relief and mesh generators build on IntersectBezierPair.
//
// Every parameter handed between these operations lies in (-1e-6, 1.000001). Nothing here
// allocates: a search collects into a fixed local array of 32 entries (16 starts each way),
// keeps where each tangent line met the other curve in a fixed table (walks closing in on one
// crossing pass through the same parameters, and a line is solved once), and each walk is
// bounded by 500 iterations.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

// One crossing of two curves: the parameter on the first, then the one on the second.
struct S_CrossParam {
    double tA = 0.0;
    double tB = 0.0;

    S_CrossParam() = default;
    S_CrossParam(double a, double b) : tA(a), tB(b) {}
};

// The most crossings one pair of curves reports; more than this is taken as an overlap and
// reported as none.
constexpr int kMaxBezierCrossings = 9;

// (x'(t), y'(t)) of the curve.
CFVector BezierTangentAt(const CBezierCoefs& curve, double t);

// Of the *pCount parameters where the line through P along V meets the curve, keeps the one
// whose point is nearest to P along V (params[0], *pCount 1). FALSE when there is none.
BOOL PickNearestCrossParam(const CFPoint& P, const CFVector& V, const CBezierCoefs& curve, int* pCount, double params[]);

// One walk from parameter t0 on A. TRUE with (parameter on A, parameter on B) when it meets B;
// FALSE, *pOut untouched, when it loses B, diverges or runs out of iterations.
BOOL RefineBezierCrossParams(const CBezierCoefs& A, const CBezierCoefs& B, double t0, S_CrossParam* pOut);
// The same walk without the fallback directions, handing out the crossing point.
BOOL RefineBezierCrossPoint(const CBezierCoefs& A, const CBezierCoefs& B, double t0, CFPoint* pOut);

// Every crossing the 32 walks find, ascending by the parameter on A, none within 1e-6 of
// another on A; *pCount 0..9 (out needs room for 9). The walks stop at the first crossing
// where no later walk can report another (IsLoneBezierCrossing): the result is the same.
void GetBezierCrossParams(const CBezierCoefs& A, const CBezierCoefs& B, int* pCount, S_CrossParam out[]);
// Crossing points from the starts 0 and 0.5 each way; *pCount 0..9.
void GetBezierCrossPoints(const CBezierCoefs& A, const CBezierCoefs& B, int* pCount, CFPoint out[]);

// GetBezierCrossParams on two curves given by control points, after a test of their exact
// bounds (1e-6 slack) that rejects far-apart pairs without any walk.
void IntersectBezierPair(const CBezierCtrlPts* pA, const CBezierCtrlPts* pB, int* pCount, S_CrossParam out[]);
// The same on curves whose polynomial forms and exact bounds the caller computed once.
void IntersectBezierCoefs(const CBezierCoefs& A, const CFRect& rA, const CBezierCoefs& B, const CFRect& rB, int* pCount,
                          S_CrossParam out[]);
BOOL GetBezierCrossParamsFrom(const CBezierCtrlPts* pA, const CBezierCtrlPts* pB, double t0, S_CrossParam* pOut);
BOOL GetBezierCrossPointFrom(const CBezierCtrlPts* pA, const CBezierCtrlPts* pB, double t0, CFPoint* pOut);

// Ascending by the parameter on A; of entries within 1e-6 on A the earlier one stays.
void SortUniqueCrossParams(int* pCount, S_CrossParam params[]);
// Drops every point that is the same point (IsSamePoint) as an earlier one; no sorting.
void RemoveSamePoints(int* pCount, CFPoint points[]);
