// Cutting one cubic Bezier into simpler pieces: at its vertical tangents, also at its
// inflections (the contour generator offsets each such piece on its own), or where it has
// turned by half a turn.
#pragma once

#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

// Distinct values in ascending order. With no tolerance only exactly equal values count as
// one; with one, values closer than it do (the first of them kept).
void SortUniqueParams(CArray<double>& params, double dTolerance = 0.0);

// Appends one to three pieces, cut where x'(t) = 0 inside (0, 1); always TRUE.
BOOL SplitBezierAtXExtremes(const CBezierCtrlPts* pBezier, CArray<CBezierCtrlPts>& pieces);
// Appends the pieces between the vertical tangents and inflections inside (0, 1); a curve
// without either comes back as one copy of itself. Always TRUE.
BOOL SplitBezierAtXExtremesAndInflections(const CBezierCtrlPts* pBezier, CArray<CBezierCtrlPts>& pieces);
// On entry *pCount is the room in out (at least 5). A curve that turns by less than half a
// turn comes back whole (1); otherwise it is cut where its tangent is parallel to the start
// tangent again (2), or nothing is written (0) when there is no such place.
void SplitBezierAtHalfTurn(const CBezierCtrlPts* pBezier, CBezierCtrlPts out[], int* pCount);
