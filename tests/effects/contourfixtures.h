// Figures for the contour tests, and the measures that judge an outline: a dense polyline of a
// figure or path object, the distance of a point from it and samples along an outline.
#pragma once

#include "Dudoviza/effects/contoursegs.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/plpointlist.h"

#include <vector>

namespace contourtest {

struct PointSpec {
    double x, y;
    int type;
};

CFigure MakeFigure(const std::vector<PointSpec>& points);
// Axis-parallel rectangle, counter-clockwise from (x0, y0), closed by a closepath point.
CFigure Rectangle(double x0, double y0, double x1, double y1);
// Circle of four Bezier quarters, counter-clockwise, closed by its last Bezier end.
CFigure Circle(double cx, double cy, double r);
// A smooth closed (or open) figure of Beziers through points around a centre at radii that
// vary with the seed.
CFigure SmoothBlob(unsigned seed, int nodes, double radius, double variation, bool bClosed);

// The points of a dense polyline along a point list or a figure (each curve in steps pieces).
std::vector<CFPoint> DensePolyline(const CArray<CPLPoint>& points, int steps = 200);
std::vector<CFPoint> DensePolyline(const CPLPointList& points, int steps = 200);
double DistanceToPolyline(const CFPoint& p, const std::vector<CFPoint>& line);
// Points along every segment of a path object's list, ends excluded.
std::vector<CFPoint> SamplesOf(const CPLPointList& points, int perSegment);
std::vector<CFPoint> SamplesOf(const CCurveSegList& segs, int perSegment);

} // namespace contourtest
