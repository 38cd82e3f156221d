// Glyph outlines of the font selected into a DC, in the DC's logical units, read from the font
// file through FreeType without hinting, so that an outline is the same at every resolution.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/gdi/glyphoutline.h"

class CDC;

// The identity of MAT2.
MAT2 IdentityMat2();

// The outline of the character code (a cell value, as TarvoTextOut takes it) in the font
// selected into the DC: points with y upwards from the baseline and PolyDraw point types
// (PT_MOVETO, PT_LINETO, PT_BEZIERTO, the last point of each contour with PT_CLOSEFIGURE).
// Without buffers (or with a capacity of 0) the result is the number of points; with buffers
// it fills at most nCapacity of them and returns the number written. A glyph without outline
// (a space, a character the font lacks) gives 0; pMetrics, when given, still gets the advance.
// -1 when the DC's font cannot be read.
int GetTrueTypePathInLP(HDC hdc, WORD wCode, const MAT2* pMatrix, GLYPHMETRICS* pMetrics, POINT* pPoints,
                        BYTE* pTypes, int nCapacity);

// Fills an outline given as PolyDraw points (logical units) in the DC's text colour, with no
// pen and the winding rule, as glyphs are filled; the DC's objects and fill mode are put back.
void FillOutlineInTextColor(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount);
