// INSIDE THE WINDOW LAYER: the few drawing steps the bars share (flat fills, 3D frames and
// edges in the system colours).
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CDC;

namespace platform::ui {
void FillSolid(CDC* pDC, const CRect& rect, COLORREF cr);
// A one-pixel frame: top and left in crTopLeft, bottom and right in crBottomRight.
void Draw3dFrame(CDC* pDC, const CRect& rect, COLORREF crTopLeft, COLORREF crBottomRight);
void DrawLine(CDC* pDC, CPoint ptFrom, CPoint ptTo, COLORREF cr);
} // namespace platform::ui
