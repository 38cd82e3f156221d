/*
 * Draws a square centred on (x, y), reaching 50 units each way, so (200, 300) gives corners (150,
 * 350) and (250, 250).
 */
#include "Dudoviza/items/squaremarker.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

void DrawSquareMarker(CDC* pDC, int x, int y, BOOL bSelected, BOOL /*bFlag*/)
{
    if (!bSelected) {
        CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
        CGdiObject* pOldBrush = pDC->SelectStockObject(WHITE_BRUSH);
        pDC->Rectangle(x - 50, y + 50, x + 50, y - 50);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Rectangle(x - 50, y + 50, x + 50, y - 50);
    // The old pen goes back before the local pen is destroyed, since GDI must not delete a
    // selected pen.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
