// The numerical core of the curve operations: the polynomial form of a cubic Bezier and its
// conversions, evaluation, derivatives, curvature, pieces, exact bounds and arc length.
//
// Parameters run from 0 (start) to 1 (end); evaluation accepts [-1e-6, 1.000001] and asserts
// outside it. Nothing here allocates or keeps state.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

// x(t) = ((ax t + bx) t + cx) t + dx, and the same for y.
struct CBezierCoefs {
    double ax = 0.0, bx = 0.0, cx = 0.0, dx = 0.0;
    double ay = 0.0, by = 0.0, cy = 0.0, dy = 0.0;
};

void BezierToCoefs(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, CBezierCoefs* pCoefs);
void BezierToPolyCoefs(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, CBezierCoefs* pCoefs);
void CoefsToControlPoints(const CBezierCoefs& coefs, CFPoint& P0, CFPoint& P1, CFPoint& P2, CFPoint& P3);
void CoefsToCtrlPts(const CBezierCoefs& coefs, CBezierCtrlPts* pCtrl);

double BezierX(const CBezierCoefs& coefs, double t);
double BezierY(const CBezierCoefs& coefs, double t);
CFPoint BezierPoint(const CBezierCoefs& coefs, double t);
// (x'(t), y'(t)); any t.
CFVector BezierTangent(const CBezierCoefs& coefs, double t);
// The direction in which the curve leaves P0, from the first control point that differs from
// it (not normalized).
CFVector BezierStartTangent(const CFPoint* P0, const CFPoint* P1, const CFPoint* P2, const CFPoint* P3);
// The unit tangent turned by +90 degrees, with fallbacks where the first derivative vanishes.
CFVector BezierUnitNormal(const CBezierCoefs& coefs, double t);
// Signed curvature; a vanishing derivative gives a non-finite value.
double BezierCurvature(const CBezierCoefs* pCoefs, double t);
// Length in n steps (callers use 128), each measured along its osculating circle.
double BezierArcLength(const CBezierCoefs* pCoefs, BYTE n);

// The piece [t1, t2] of the cubic as control points; a piece reaching beyond [0, 1]
// extrapolates the same cubic.
void BezierPieceFromCoefs(const CBezierCoefs& coefs, double t1, double t2, CFPoint& Q0, CFPoint& Q1, CFPoint& Q2, CFPoint& Q3);
void BezierSplit(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, double t1, double t2,
                 CFPoint& Q0, CFPoint& Q1, CFPoint& Q2, CFPoint& Q3);
void BezierPiece(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, double t1, double t2,
                 CBezierCtrlPts* pPiece);
void BezierCtrlPiece(const CBezierCtrlPts* pBezier, double t1, double t2, CBezierCtrlPts* pPiece);

// Exact bounds, from the ends and the extreme points (not the control hull).
CFRect BezierCoefsBoundRect(const CBezierCoefs* pCoefs);
// The same of the Bezier with these controls and coefficients, its ends taken from the controls
// as they stand. A coordinate whose controls lie between its ends' values is not searched for
// extremes: the curve stays between its ends there.
CFRect BezierCtrlBoundRect(const CBezierCtrlPts& bezier, const CBezierCoefs& coefs);
CFRect BezierBoundingRect(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3);
// The point of smallest x (smallest y among equals) and its parameter.
CFPoint BezierLeftmostPoint(const CBezierCtrlPts* pBezier, double& t);
// The first parameter in [0, 1] whose point has p's x and lies within 1e-6 of p's y.
BOOL BezierParamOfPoint(const CFPoint& p, const CBezierCoefs& coefs, double& t);
