// Tool bar images drawn anew at any size from short drawing scripts in a 16 x 16 grid, so
// that the program ships no image files. A script is a list of steps separated by ';':
//   c RRGGBB              pen colour (hex)       b RRGGBB   fill colour; n   no fill
//   l x1 y1 x2 y2 ...     a polyline             r x1 y1 x2 y2   a rectangle
//   e x1 y1 x2 y2         an ellipse             g x1 y1 x2 y2 ...   a filled polygon
//   t x y C               the character C (not a digit)
// Coordinates are integers; the image is scaled from 16 x 16 to the rectangle given.
#pragma once

#include "platform/core/pointrect.h"

class CDC;

// Draws a script into rect; a step it does not understand ends the drawing (FALSE).
BOOL DrawToolGlyph(CDC* pDC, const RECT& rect, const char* pszScript);
