// The device side of drawing a picture into a quadrilateral: the whole picture stretched onto
// an axis-parallel rectangle, the visible window of an item, and the scan conversion's spans
// set into the device one row at a time.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/linked/quadscan.h"

class CDC;
class CItemView;

// The picture stretched onto the rectangle from p0 to p2 (view logical points; a size that
// runs backward mirrors it), nearest pixel, copied.
BOOL StretchWholePicture(CDC* pDC, const QuadSource& source, const CPoint& p0, const CPoint& p2);
// Whether the sides of the rectangle from p0 to p2 fit in int, as StretchWholePicture takes
// them. Corners held at the ends of the device's range (a picture far away, or at no finite
// place) lie further apart; such a picture is drawn by the scan conversion, which keeps to the
// visible window.
bool StretchFits(const CPoint& p0, const CPoint& p2);
// The item's bounds in view logical units within the DC's clip box: the rows and columns of
// pixels both hold, first to last (none when nothing is visible).
QuadWindow VisibleWindow(CDC* pDC, CItemView* pView, const CFRect& rcBounds);
// The scan conversion's spans set into the device (stretched 1:1 on a printer); nThreads as
// CQuadScanner::SetThreadCount takes it.
BOOL DrawQuadScanned(CDC* pDC, const QuadSource& source, const QuadWindow& window, const CPoint* pPoints,
                     int nThreads = 0);
