#include "Dudoviza/items/nodemark.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"

void DrawNodeMark(CDC* pDC, int x, int y, BOOL bCross)
{
    if (bCross) {
        // The two strokes must not share a pixel, or an inverting mode would clear the centre.
        pDC->MoveTo(x - 2, y);
        pDC->LineTo(x + 3, y);
        pDC->MoveTo(x, y - 2);
        pDC->LineTo(x, y);
        pDC->MoveTo(x, y + 1);
        pDC->LineTo(x, y + 3);
        return;
    }
    // One rectangle outline, so that no pixel is drawn twice (which an inverting mode would
    // clear); a GDI rectangle leaves out its right and bottom edges.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(x - 1, y - 1, x + 2, y + 2);
    pDC->SelectObject(pOldBrush);
}

void DrawFilledHandleBox(CDC* pDC, int x, int y)
{
    CGdiObject* pOldBrush = pDC->SelectStockObject(BLACK_BRUSH);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    // Without a pen a GDI rectangle leaves out its right and bottom edges: 5 x 5 pixels.
    pDC->Rectangle(x - 2, y - 2, x + 4, y + 4);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
