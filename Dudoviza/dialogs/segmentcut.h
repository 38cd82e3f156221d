// Cutting a path where a straight segment crosses it: every line and Bezier segment of the
// path that the segment crosses is split at the crossings, in place, so that the pieces can
// later be bent apart (the fisheye cuts its line work at the lines of its grid).
#pragma once

#include "Dudoviza/geometry/fpoint.h"

class CPLPointList;

// A crossing closer than this (in curve parameter) to an end of a Bezier is no cut.
constexpr double kCurveCutEndSlack = 1e-6;

// Lines get the crossing as a new node in front of their end; a crossing at either end of a
// line (IsSamePoint) is already a node and is not added again. Beziers are split into pieces
// at the crossings' parameters, the first piece taking the old controls' places and the others
// inserted in front of the old end, which keeps its place and type; crossings within
// kCurveCutEndSlack of the curve's ends are passed over. Nothing else of the list changes.
void CutPointsBySegment(CPLPointList& points, const CFPoint& a, const CFPoint& b);
