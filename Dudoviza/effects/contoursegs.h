// The segment side of the contour generator (offset outlines): a figure turned into line and
// Bezier segments, those segments prepared so that each Bezier piece turns one way only and by
// less than a turning limit, and the offset of one line or Bezier segment to one side.
//
// Coordinates are document units; angles are radians. A side (mode) is kContourLeft or
// kContourRight: for a unit direction u the offset normal is (-u.y, u.x) on the left and
// (u.y, -u.x) on the right, with y up.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/list.h"
#include "platform/core/types.h"

// The segments of one figure in path order; block size 10.
using CCurveSegList = CList<CCurveSeg, CCurveSeg>;

// The sides an outline is drawn on.
constexpr int kContourLeft = 0;
constexpr int kContourRight = 1;

// What the contour panel passes: the largest turning of one prepared Bezier piece (pi/6) and
// the near-parallel bound of two unit tangents' cross product.
constexpr double kContourTurningLimit = 0.5235987755982988;
constexpr double kContourParallelTolerance = 0.01;

// Appends the figure's segments: lines to the same point are left out, a Bezier whose points
// all coincide with its start too, the closing line always (also at zero length).
void FigureToCurveSegs(const CFigure& figure, CCurveSegList& segs);
// Appends the prepared segments: lines unchanged, Beziers straightened when their controls
// lie on the chord, dropped when they are straight loops, and cut into pieces that each turn
// one way by less than turningLimit.
void PrepareContourSegs(CCurveSegList& segs, double turningLimit, CCurveSegList& prepared);
// Cuts at vertical tangents and inflections, then by turning; appends the pieces.
void SplitBezierForContour(const CBezierCtrlPts& bezier, double turningLimit, CArray<CBezierCtrlPts>& pieces);
// The same with the room for the first cut's parts handed in (empty).
void SplitBezierForContour(const CBezierCtrlPts& bezier, double turningLimit, CArray<CBezierCtrlPts>& pieces,
                           CArray<CBezierCtrlPts>& parts);
// Appends the piece whole or cut into n equal turns where its total turning reaches the limit.
void SplitBezierByTurning(const CBezierCtrlPts& piece, double turningLimit, CArray<CBezierCtrlPts>& pieces);

// The line start-end moved by d to the side; FALSE, *pOut untouched, when start and end are
// the same point.
BOOL OffsetLineSeg(CFPoint start, CFPoint end, int mode, double d, CCurveSeg* pOut);
// The approximate offset of a Bezier piece: its ends moved along their normals and its
// controls put on the end tangents where they meet the moved middle control chord. A piece
// whose controls coincide and whose end tangents are parallel comes out as a line.
void OffsetBezierSeg(const CBezierCtrlPts& bezier, int mode, double d, CCurveSeg* pOut);
// Cuts the Bezier where its tangent points halfway between its end directions.
void SplitBezierAtMidAngle(const CBezierCtrlPts& bezier, CCurveSeg* pFirst, CCurveSeg* pSecond);
// The sense of the Bezier's turning from its sampled turning value: 1 towards increasing
// angle, -1 the other way, 0 when it is straight.
int GetBezierTurnSign(const CBezierCtrlPts& bezier);

// The sampled turning value: (x'y'' - y'x'') / 2 at t = 0.5, 0.3, 0.6, 0.25, 0.75, the one of
// largest magnitude (an earlier one kept on ties).
double SampledTurning(const CBezierCtrlPts& bezier);
// A Bezier segment as control points, and back.
CBezierCtrlPts SegToBezier(const CCurveSeg& seg);
CCurveSeg BezierToSeg(const CBezierCtrlPts& bezier);
CCurveSeg LineSeg(const CFPoint& start, const CFPoint& end);
// A Bezier whose control points and end all coincide with its start (no curve at all).
BOOL IsPointBezier(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);
