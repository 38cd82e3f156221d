// Monochrome 8 x 8 pattern brushes. Such a brush keeps only its bits; it is coloured when it
// is drawn, with the DC's colours of that moment: a clear bit takes the text colour, a set bit
// the background colour (as a one-bit bitmap is coloured when copied onto a colour surface).
// The pattern is aligned to the device origin, as hatches are, and both colours are always
// drawn, whatever the background mode.
#pragma once

#include "platform/gdi/gdidefs.h"

// The brush style of pattern brushes (LOGBRUSH lbStyle).
constexpr UINT BS_PATTERN = 3;
// Rows and columns of a pattern.
constexpr int PATTERNBRUSH_SIZE = 8;

// Row 0 is the top row; bit 7 of a row is its leftmost pixel.
HBRUSH CreateMonoPatternBrush(const BYTE rows[PATTERNBRUSH_SIZE]);
// A pattern brush from the top-left 8 x 8 pixels of a monochrome bitmap (a white pixel is a
// set bit); NULL for a colour bitmap or one smaller than the pattern. The bitmap may be
// deleted afterwards: the brush keeps its own copy.
HBRUSH CreatePatternBrush(HBITMAP hBitmap);
// The rows of a pattern brush; FALSE (and the rows untouched) for any other brush.
BOOL GetPatternBrushRows(HBRUSH hBrush, BYTE rows[PATTERNBRUSH_SIZE]);

// One pass of a pattern fill: the text and background colours and the mix mode it is drawn with.
struct PATTERNPASS {
    COLORREF crText;
    COLORREF crBk;
    int nRop2;
};
// Fills the polygon with the DC's brush once for each pass, in order, in that pass's colours
// and mix mode, without an outline: as that many Polygon calls would under a null pen, each
// after SetTextColor, SetBkColor and SetROP2 (a transparent pattern is two such passes: one
// that clears the ink and one that lays its colour in). The DC's colours and mix mode are left
// as they were. A pattern over a box is drawn in one walk over its pixels. FALSE for a bad
// handle, too few points or no passes.
BOOL PolygonPatternPasses(HDC hdc, const POINT* lpPoints, int nCount, const PATTERNPASS* pPasses, int nPasses);
