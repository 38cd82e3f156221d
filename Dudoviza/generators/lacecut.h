// Cutting lace units along straight lines: the pieces on one side of a vertical, horizontal or
// 45-degree line. The cutting segment reaches 1 point beyond the unit's bounds, so it crosses
// the whole unit.
#pragma once

#include "Dudoviza/geometry/fpoint.h"

class CPolyLine;

// A new path item (the unit's attributes) holding the part of the unit with x > X; null when
// nothing is there. The unit is unchanged.
CPolyLine* CutUnitAtX(CPolyLine* pUnit, double X);
// The same for y > Y.
CPolyLine* CutUnitAtY(CPolyLine* pUnit, double Y);
// The unit keeps its part with y - x > c.y - c.x; when nothing remains it is deleted and the
// pointer nulled.
void CutUnitAlongDiagonal(CPolyLine** ppUnit, const CFPoint& c);
void CutUnitAlongDiagonal(double x, double y, CPolyLine** ppUnit);
// The unit keeps its part with x + y > c.x + c.y; as above when nothing remains.
void CutUnitAlongAntiDiagonal(CPolyLine** ppUnit, const CFPoint& c);
void CutUnitAlongAntiDiagonal(double x, double y, CPolyLine** ppUnit);
