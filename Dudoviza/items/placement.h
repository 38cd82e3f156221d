// The operations of items placed by a matrix (the sine curve, the sine-modulated ellipse, the
// guilloche): their figure is kept in a local frame and m_Matrix places it in the document,
// so moving, turning and stretching such an item change only that matrix. Each function
// applies one operation to a placement matrix; the item clears its bounds cache afterwards
// (a move carries it along instead).
// They are free functions rather than a shared base class, so that the items' run-time
// classes and stored forms stay as they are.
#pragma once

#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"

void OffsetPlacement(CFMatrix& placement, double dx, double dy);
// Turns about centre by angle (radians) or by the rotation cs.
void RotatePlacement(CFMatrix& placement, CFPoint centre, double angle);
void RotatePlacementCS(CFMatrix& placement, CFPoint centre, CFComplex cs);
// Scales by sx and sy about centre.
void ScalePlacement(CFMatrix& placement, CFPoint centre, double sx, double sy);
// Stretches by factor across the axis through centre at angle (radians) or along direction.
void AxisScalePlacement(CFMatrix& placement, CFPoint centre, double angle, double factor);
void AxisScalePlacementCS(CFMatrix& placement, CFPoint centre, CFComplex direction, double factor);
// Applies matrix after the placement.
void TransformPlacement(CFMatrix& placement, const CFMatrix& matrix);
