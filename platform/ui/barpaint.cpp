/*
 * Fills rectangles, draws one-pixel lines and builds a raised or sunken frame from four filled
 * strips. Everything goes through the caller's DC, which gets its own pen back after a line.
 */
#include "platform/ui/barpaint.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

namespace platform::ui {

void FillSolid(CDC* pDC, const CRect& rect, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FillRect(&rect, &brush);
}

void DrawLine(CDC* pDC, CPoint ptFrom, CPoint ptTo, COLORREF cr)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(ptFrom);
    pDC->LineTo(ptTo);
    pDC->SelectObject(pOld);
}

void Draw3dFrame(CDC* pDC, const CRect& rect, COLORREF crTopLeft, COLORREF crBottomRight)
{
    if (rect.IsRectEmpty())
        return;
    // For (0, 0, 10, 10) the top strip covers x 0 to 8 and the left strip y 0 to 8.
    FillSolid(pDC, CRect(rect.left, rect.top, rect.right - 1, rect.top + 1), crTopLeft);
    FillSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom - 1), crTopLeft);
    FillSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), crBottomRight);
    FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), crBottomRight);
}

} // namespace platform::ui
