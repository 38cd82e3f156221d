// The entry of the contour generator: the outlines of one figure at the distances d, 2d, ...
// on one side, as new path objects. The figure's segments are prepared once and shared by the
// distances; open ends get long tangent lines during each walk, so that the first and last
// pieces have partners to be joined to, and their offsets are cut away afterwards; the outline
// of a closed figure is closed at its closing corner.
#pragma once

#include "Dudoviza/effects/contoursegs.h"

class CGItem;
class CPolyLine;

// The outline at distance d (count 1, a CPolyLine) or a CGroupItem of the outlines at d, 2d,
// ... count d (fewer when a distance yields nothing); null when nothing could be built. The
// caller owns the result.
CGItem* ContourFigure(CFigure* pFigure, int mode, double d, double turningLimit, double tol, int count);
// Closes the joined outline of a closed figure: by cutting its first and last pieces at their
// crossing where the closing corner turns towards the offset side, otherwise by joining a copy
// of the first piece after the last one.
void CloseOffsetRing(int mode, double d, double tol, CCurveSegList& out);
// Cuts the outline where an element near its head crosses one near its tail, dropping what
// lies outside the crossing; FALSE, out unchanged, when no two elements cross.
BOOL CloseRingAtCrossing(CCurveSegList& out);
// Replaces the path object's points with the segments: a moveto, then a lineto per line and
// a Bezier triple per Bezier.
void CurveSegsToPolyLine(CCurveSegList& segs, CPolyLine* pPolyLine);
