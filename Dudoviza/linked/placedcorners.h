// Plane geometry of the four placed corners of a linked file, shared by the pictures' and the
// EPS files' PostScript: both turn, flip, skew and scale the file onto the same kind of
// parallelogram.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/pointrect.h"

// The straight distance between two corners.
double CornerDistance(const CFPoint& a, const CFPoint& b);
// The cosine of an angle given in degrees.
double CosOfDegrees(double degrees);
// The direction of an edge (angle as the edge measure gives it, raw its unfolded value)
// turned for a mirrored placement.
double MirroredEdgeAngle(double angle, double raw);
// The corner as the screen's logical units have it (y up), fine enough that the side of an
// edge a corner lies on survives rounding.
CPoint CornerOrientationPoint(const CFPoint& p);
