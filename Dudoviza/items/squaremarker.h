// A square node marker of 100 by 100 logical units, drawn straight into a device context: one
// of the items' drawing helpers.
#pragma once

#include "platform/core/types.h"

class CDC;

// Not selected: white outline and white fill; selected: a blue outline of width 1 over the
// background. flag does not change the drawing.
void DrawSquareMarker(CDC* pDC, int x, int y, BOOL bSelected, BOOL bFlag);
