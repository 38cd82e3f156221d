/*
 * Paints a dialog's colour button straight into its client area. The face and edge come first,
 * then the caption, whose measured width decides where the swatch starts. A missing dialog or
 * button draws nothing.
 */
#include "outside/quillan2/ownerbutton.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"
#include "platform/ui/wnd.h"

namespace {

// Gaps of the caption and the swatch inside the button, pixels.
constexpr int kButtonInset = 4;
constexpr int kSwatchGap = 4;
constexpr COLORREF kEdgeLight = RGB(255, 255, 255);
constexpr COLORREF kEdgeDark = RGB(0, 0, 0);

} // namespace

void DrawOwnerButton(CWnd* pDlg, int nID, COLORREF crColor, LPCTSTR lpszCaption, BOOL bRaised, HANDLE hPalette)
{
    (void)hPalette;
    CWnd* pButton = pDlg != nullptr ? pDlg->GetDlgItem(nID) : nullptr;
    if (pButton == nullptr)
        return;
    CClientDC dc(pButton);
    CRect rc;
    pButton->GetClientRect(&rc);
    CBrush face(GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&rc, &face);
    // Light at the top left looks raised; swapping the two colours makes the button look pressed.
    dc.Draw3dRect(&rc, bRaised ? kEdgeLight : kEdgeDark, bRaised ? kEdgeDark : kEdgeLight);

    const CString strCaption(lpszCaption != nullptr ? lpszCaption : "");
    const CSize text = dc.GetTextExtent(strCaption);
    // Caption and swatch move one pixel right and down together while pressed.
    const int nShift = bRaised ? 0 : 1;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.TextOut(rc.left + kButtonInset + nShift, (rc.top + rc.bottom - text.cy) / 2 + nShift, strCaption);

    CRect swatch(rc.left + kButtonInset + text.cx + kSwatchGap, rc.top + kButtonInset, rc.right - kButtonInset,
                 rc.bottom - kButtonInset);
    // A caption that fills the button leaves no room, so the swatch is dropped, not drawn
    // inverted.
    if (swatch.Width() <= 0 || swatch.Height() <= 0)
        return;
    swatch.OffsetRect(nShift, nShift);
    CBrush brush(crColor);
    dc.FillRect(&swatch, &brush);
    CBrush frame(kEdgeDark);
    dc.FrameRect(&swatch, &frame);
}
