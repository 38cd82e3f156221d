// The marks node editing draws on handles, in client pixels on a DC of the view's window.
// They are drawn with the DC's current pen and raster operation; in R2_NOTXORPEN mode a
// second drawing at the same point removes a mark. The node-edit tool and the items under
// node editing share them, so they sit with the items.
#pragma once

#include "platform/core/types.h"

class CDC;

// A 5 x 5 cross when bCross is set, else a hollow 3 x 3 square, centred on (x, y).
void DrawNodeMark(CDC* pDC, int x, int y, BOOL bCross);
// A filled 5 x 5 box centred on (x, y).
void DrawFilledHandleBox(CDC* pDC, int x, int y);
