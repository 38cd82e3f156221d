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
    // LineTo leaves out its last pixel, so each corner is drawn once.
    pDC->MoveTo(x - 1, y - 1);
    pDC->LineTo(x + 1, y - 1);
    pDC->LineTo(x + 1, y + 1);
    pDC->LineTo(x - 1, y + 1);
    pDC->LineTo(x - 1, y - 1);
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
