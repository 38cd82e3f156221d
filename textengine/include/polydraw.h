// Replaying a PolyDraw point array into a DC, for hosts that keep the text's outlines as
// arrays (GetTextPath) and draw them later.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "textengine/include/quillan3api.h"

// Draws the points with their PolyDraw types (PT_MOVETO, PT_LINETO, PT_BEZIERTO in threes,
// PT_CLOSEFIGURE added to a type closes the figure after its point) with MoveToEx, LineTo
// and PolyBezierTo. 1 when every point was drawn; 0 at the first type without meaning, a
// Bezier group cut short or a GDI call that fails, after drawing what came before.
QUILLAN3_API int _PolyDraw(HDC hdc, const POINT* pPoints, const BYTE* pTypes, int nCount);
