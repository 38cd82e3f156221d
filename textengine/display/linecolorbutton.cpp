/*
 * Shows a library text in a message box and paints an owner-drawn button. The painting runs from
 * back to front, white face, shadow lines, then caption and swatch, because each step covers what
 * lies beneath it. The pen and background mode it changes are put back before it returns.
 */
#include "textengine/display/linecolorbutton.h"

#include "platform/core/stringtable.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd.h"
#include "textengine/display/enginetexts.h"

namespace {
constexpr COLORREF kButtonWhite = RGB(255, 255, 255);
constexpr COLORREF kShadowOuter = RGB(0, 0, 0);
constexpr COLORREF kShadowInner = RGB(0x40, 0x40, 0x40);
} // namespace

void ShowEngineMessage(CWnd* pDlg, UINT nID)
{
    if (pDlg != nullptr)
        pDlg->MessageBox(EngineText(nID), nullptr, MB_OK);
    else
        AfxMessageBox(EngineText(nID), MB_OK);
}

void DrawLineColorButton(const DRAWITEMSTRUCT& item, COLORREF crLine, int nSwatchWidth, int nGap)
{
    CDC* pDC = CDC::FromHandle(item.hDC);
    if (pDC == nullptr)
        return;
    const CRect rc(item.rcItem);
    CBrush white(kButtonWhite);
    pDC->FillRect(&rc, &white);
    // The shadow: bottom-left to bottom-right to top-right, then the same one pixel inside.
    CPen outer(PS_SOLID, 1, kShadowOuter);
    CPen inner(PS_SOLID, 1, kShadowInner);
    CPen* pOld = pDC->SelectObject(&outer);
    pDC->MoveTo(rc.left, rc.bottom - 1);
    pDC->LineTo(rc.right - 1, rc.bottom - 1);
    // LineTo leaves out its end point, so the target lies one row above the top: in a 20 pixel
    // high item at 0 the line still reaches row 0.
    pDC->LineTo(rc.right - 1, rc.top - 1);
    pDC->SelectObject(&inner);
    pDC->MoveTo(rc.left + 1, rc.bottom - 2);
    pDC->LineTo(rc.right - 2, rc.bottom - 2);
    pDC->LineTo(rc.right - 2, rc.top);
    // The pens are locals and must leave the DC before they are destroyed.
    pDC->SelectObject(pOld);

    const CString caption = EngineText(IDS_LINECOLOR);
    const CSize text = pDC->GetTextExtent(caption);
    const int xMid = (rc.left + rc.right) / 2;
    const int yTop = (rc.top + rc.bottom - text.cy) / 2;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(xMid - text.cx / 2, yTop, caption);
    pDC->SetBkMode(nOldMode);
    // The swatch does not shift the caption: in an item from 0 to 100, a 40 wide caption starts at
    // 30 and, with a gap of 4, the swatch at 74.
    const int xSwatch = xMid + text.cx / 2 + nGap;
    const CRect swatch(xSwatch, yTop, xSwatch + nSwatchWidth, yTop + text.cy);
    CBrush brush(crLine);
    pDC->FillRect(&swatch, &brush);
}
