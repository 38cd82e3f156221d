// The positions of copies along one subpath of a guide path: each a point and the unit
// tangent there, one item's (scaled) step apart measured as a straight chord.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/array.h"

class CFigure;

// One position on the curve: the point and the unit tangent (dx, dy) there.
struct ArrayCurve_Pos {
    CFPoint pt;
    double dx = 1.0;
    double dy = 0.0;
};

// Walks the figure from its first point, item after item (steps cycled): each found point
// becomes a position with the tangent there, the last point reached is the last position. The
// scale factor s becomes the subpath's factor 1 - (1 - s) / (L / step0), by which every step
// shrinks from the one before. No position for a negative step or a subpath shorter than
// 0.001 (the factor would divide by its length).
void FindArrayCurvePositions(const CFigure& figure, const CArray<double>& steps, double& dScale,
                             CArray<ArrayCurve_Pos>& positions);
