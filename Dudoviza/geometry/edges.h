// Relations between path edges that leave one common point, on which the cutting operations
// and the region engine choose the next edge; reversing an edge; stepping along a segment by
// a chord length; and an approximate parallel of a Bezier.
//
// Edges are CPathEdge records as the walkers hand them out (lines, Beziers and the closing
// ones). The start direction of an edge is p1 - p0. The comparisons are exact: only the
// common start is judged with the point tolerance.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

// Lines: start and p1 exchanged, p2 left holding the former start. Beziers: start and p3,
// p1 and p2 exchanged.
void ReverseEdge(int kind, CFPoint& start, CFPoint& p1, CFPoint& p2, CFPoint& p3);
CFPoint EdgeMidPoint(const CPathEdge& edge);
// Signed curvature at the start; 0 for lines.
double EdgeStartCurvature(const CPathEdge& edge);
// The order of two edges from one point (CompareEdges): A first or B first, by the side B
// leaves on; exactly opposite start directions; nothing tells them apart.
constexpr int kEdgeAFirst = 1;
constexpr int kEdgeBFirst = -1;
constexpr int kEdgesOpposite = -2;
constexpr int kEdgesAlike = 0;

// Where an edge or direction leaves against a sector (IsEdgeBetween, AngleContains).
constexpr int kSectorInside = 1;
constexpr int kSectorOutside = -1;
constexpr int kSectorAlong = 0;

// Orders two edges from one point by their start directions (kEdgeAFirst or kEdgeBFirst by
// the side B leaves on), kEdgesOpposite for exactly opposite directions, then by start
// curvature, then by the cubic coefficient; kEdgesAlike when nothing tells them apart.
int CompareEdges(const CPathEdge& A, const CPathEdge& B);
// kSectorInside when E leaves inside the sector swept from the first to the second of A and B
// (in the order CompareEdges gives them), kSectorOutside outside, kSectorAlong when E runs
// along either.
int IsEdgeBetween(const CPathEdge& A, const CPathEdge& B, const CPathEdge& E);
BOOL EdgesOnSameSide(const CPathEdge& A, const CPathEdge& B, const CPathEdge& E, const CPathEdge& F);
// Where an edge leaves a point it shares with a pair of edges (EdgeSideOfPair), or with the
// edges of an open cutter at one of its nodes (the cutting code).
constexpr int kSideUnknown = 0;
constexpr int kSideOutOfSector = 1;
constexpr int kSideInSector = 2;
constexpr int kSideAlongFirst = 3;
constexpr int kSideAlongSecond = 4;

// kSideUnknown the starts differ, kSideAlongFirst E coincides with A, kSideAlongSecond with B,
// kSideInSector E lies in the sector from A to B, kSideOutOfSector outside it.
int EdgeSideOfPair(const CPathEdge& A, const CPathEdge& B, const CPathEdge& E);
// For three directions: kSectorInside when e lies strictly inside the angle between a and b
// (taken counterclockwise from the one that has the other on its left), kSectorOutside
// outside, kSectorAlong along one.
int AngleContains(const CFVector& a, const CFVector& b, const CFVector& e);
BOOL VectorsOnSameSide(const CFVector& a, const CFVector& b, const CFVector& e, const CFVector& f);

// A crossing of segment AB with the circle of radius r about C. Not beyond: the first along
// AB. Beyond (C on the segment): the first whose parameter lies past C's. out is left alone
// when there is none.
BOOL NextPointAtDistance(const CFPoint& A, const CFPoint& B, const CFPoint& C, BOOL bBeyond, double r, CFPoint* pOut);
// An approximate parallel of the Bezier at the signed distance d (to the left of the start
// direction for d > 0).
void OffsetBezier(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, double d, CFPoint out[4]);
