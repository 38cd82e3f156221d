// Bending line work onto a quadrilateral: each copy of a stripe unit is drawn in the straight
// strip 0 <= x <= w, 0 <= y <= 1 and mapped onto the quadrilateral between two cross-sections
// of the guiding path. Also the scale-and-turn of a figure by a vector.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/path.h"

// Every point (x, y) becomes (1 - x/w)(P + y U) + (x/w)(Q + y V): the strip's corners (0, 0),
// (w, 0), (w, 1), (0, 1) go to P, Q, Q + V, P + U. Point types stay. A strip without width
// leaves the figure as it is.
void MapFigureToQuad(CFigure* pFigure, double w, CFPoint P, CFVector U, CFPoint Q, CFVector V);
// U and V are first made unit vectors (a zero vector stays zero).
void MapPathToQuad(CPath* pPath, double w, CFPoint P, CFVector U, CFPoint Q, CFVector V);

// Every point p becomes p with its x stretched by |v|, turned by the direction of v about the
// origin, then moved by offset.
void TransformFigureByVector(CFigure* pFigure, CFPoint offset, CFVector v);
void TransformPathByVector(CPath* pPath, CFPoint offset, CFVector v);
