// Figures, areas and containment for the ring split and fill tests: circles of four Beziers,
// polygons, and Qt's own flattening and odd-even fill as the judge of areas and insides.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"

#include <QPainterPath>

#include <initializer_list>
#include <vector>

namespace ringtest {

// A circle as four quarter Beziers, counterclockwise, starting at angle a0 (radians).
CFigure Circle(CFPoint centre, double r, double a0 = 0.0);
// A closed polygon through the points.
CFigure PolygonFigure(std::initializer_list<CFPoint> points);
CPath PathOf(std::initializer_list<CFigure> figures);
CFigure Reversed(const CFigure& figure);

QPainterPath ToPainterPath(const CPath& path);
QPainterPath ToPainterPath(const CFigure& figure);
// The area of the flattened outline (one figure, by the shoelace formula over Qt's polygon).
double FlatArea(const CFigure& figure);
// Points along every segment of the figure (ends included), n per segment.
std::vector<CFPoint> Samples(const CFigure& figure, int n = 16);
// The anchored points of a figure, in order.
std::vector<CFPoint> Anchors(const CFigure& figure);

} // namespace ringtest
