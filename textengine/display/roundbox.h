// The outline of a background box with rounded corners, for the box display and the preview of
// the background-shade dialog.
#pragma once

#include "platform/core/pointrect.h"
#include "textengine/include/quillan3api.h"

// Slot order of the four corner arcs: top-left first (then bottom-left, bottom-right,
// top-right), or top-right first (then top-left, bottom-left, bottom-right).
constexpr BOOL ROUNDBOX_START_TOPLEFT = 1;
constexpr BOOL ROUNDBOX_START_TOPRIGHT = 0;

// The most points one corner arc gets when the caller sets no budget, beside the bound of one
// point per pixel of the arc's length.
constexpr int ROUNDBOX_MAX_CORNER_POINTS = 4096;

// Fills pPoints (or, when it is null, only counts) with the outline of the box (x1, y1) -
// (x2, y2), ordered corners, whose corner rounding grows with dAngle (radians; a right angle
// rounds the short sides into half circles). nMaxPoints > 0 bounds the count; nTolerance is the
// flatness of the arcs in display units. Returns the number of points, a multiple of 4, or 0
// for an angle of 0 or less.
QUILLAN3_API int MakeRoundBoxPoly(int x1, int y1, int x2, int y2, double dAngle, POINT* pPoints, int nMaxPoints,
                                  int nTolerance, BOOL bStartTopLeft);
// The same with the angle in whole degrees.
QUILLAN3_API int MakeRoundBoxPolyDeg(int x1, int y1, int x2, int y2, int nDegrees, POINT* pPoints, int nMaxPoints,
                                     int nTolerance, BOOL bStartTopLeft);
