/*
 * Draws a small square outline around a document point in an inverting pen mode, so that a second
 * draw at the same place removes it.
 */
#include "Dudoviza/tools/snapmark.h"

#include "Dudoviza/items/itemview.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/pen.h"

namespace {

constexpr int kSnapMarkHalf = 2;
constexpr COLORREF kSnapMarkColour = RGB(0, 0, 255);

} // namespace

void CSnapMark::Draw(CDC* pDC, CItemView* pView) const
{
    if (!m_bShown)
        return;
    // Converted on each draw, so the mark must be taken off before the point or the view changes.
    const CPoint q = pView->DocToClient(m_ptDoc);
    CPen pen(PS_SOLID, 1, kSnapMarkColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    // One closed outline, so that no pixel is drawn twice in one drawing.
    pDC->MoveTo(q.x - kSnapMarkHalf, q.y - kSnapMarkHalf);
    // LineTo leaves out its end pixel, so each corner is drawn once.
    pDC->LineTo(q.x + kSnapMarkHalf, q.y - kSnapMarkHalf);
    pDC->LineTo(q.x + kSnapMarkHalf, q.y + kSnapMarkHalf);
    pDC->LineTo(q.x - kSnapMarkHalf, q.y + kSnapMarkHalf);
    pDC->LineTo(q.x - kSnapMarkHalf, q.y - kSnapMarkHalf);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}
