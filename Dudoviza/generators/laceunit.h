// Lace units: path items whose point list holds one figure, read as a strand when open (it
// runs from its start on the left to its end on the right, and its opening |end.x - start.x|
// is the period at which it repeats) and as a decoration when closed. These are the
// operations on one unit that the lace generator, the Mirror command and the mesh fill share.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/types.h"

class CFigure;
class CPath;
class CPolyLine;

// The smallest opening a strand may have; also the factor used instead of a vanishing one.
constexpr double kLaceMinOpening = 0.001;

// TRUE when the last point closes the figure (the list must not be empty).
BOOL IsPolyLineClosed(const CPolyLine* pUnit);
// The whole point list run backwards; the bounds are recomputed on the next query.
void ReversePolyLine(CPolyLine* pUnit);
// |end.x - start.x|; 0 for an empty list.
double UnitOpening(const CPolyLine* pUnit);
// An open unit that runs right to left is reversed; closed units stay as they are.
void OrientUnitLeftToRight(CPolyLine* pUnit);
// An open unit that runs left to right is reversed and TRUE returned.
BOOL OrientUnitRightToLeft(CPolyLine* pUnit);
// Every point of the source but its first, appended in order: the caller makes the source
// start where the destination ends. The destination's bounds are left alone. FALSE, nothing
// appended, for an empty source.
BOOL AppendPolyLinePoints(CPolyLine* pDest, const CPolyLine* pSource);
// A unit whose ends are the same point gets a closing last point (its coordinates stay).
// FALSE for fewer than two points.
BOOL CloseIfEndsMeet(CPolyLine* pUnit);
// x := 2 c.x - x for every point.
void MirrorPointsAcross(CPolyLine* pUnit, const CFPoint& c);
// (x, y) := (y + d, x - d), d = c.x - c.y: the reflection across the slope +1 line through c.
void ReflectAcrossDiagonal(CPolyLine* pUnit, const CFPoint& c);
// y := 2 Y - y for every point.
void FlipPolyLineY(CPolyLine* pUnit, double Y);
// An open unit continued by its own mirror image about the vertical line through its end, so
// that it runs out and back; closed when the mirror ends on the unit's start.
void ExtendByMirror(CPolyLine* pUnit);
// An open figure that runs right to left is reversed in place (same point count).
void OrientFigureLeftToRight(CFigure& figure);
// The right-hand end, of greatest x, over the open figures of the path (each turned left to
// right first). FALSE, out untouched, when every figure is closed.
BOOL FindMirrorPoint(CPath& path, CFPoint& out);
