// CMDIChildWnd: the caption and borders a restored or minimised document window draws around
// its bars and view, and the drags that move and size it.
#include "platform/ui/mdichildwnd.h"

#include "platform/gdi/dc.h"
#include "platform/ui/capture.h"
#include "platform/ui/captionpaint.h"
#include "platform/ui/cursor.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/windc.h"

#include <algorithm>

namespace {

// Painting, hit testing and GetFrameInsets share this width, so the border drawn, the border that
// can be dragged and the space kept free of the view agree.
constexpr int kFrameBorder = 4;
constexpr int kCaptionHeight = 18;
// Caption buttons: squares inset in the caption, with a gap between them.
constexpr int kButtonInset = 2;
constexpr int kButtonGap = 2;
// How far along an edge from a corner the corner sizes both ways.
constexpr int kCornerReach = 16;
// A minimised window's width.
constexpr int kIconicWidth = 160;
// What must stay inside the MDI client of a window moved by its caption.
constexpr int kMinVisible = 32;
// The smallest a window may be sized to.
constexpr int kMinTrackWidth = 120;
// Comes to 18 + 8 + 24 = 50, which leaves 24 pixels of height inside the frame.
constexpr int kMinTrackHeight = kCaptionHeight + 2 * kFrameBorder + 24;

// Relies on the eight border and corner codes being consecutive in Windows, from HTLEFT (10) to
// HTBOTTOMRIGHT (17). The button codes lie outside that range.
bool IsSizingHit(UINT nHit)
{
    return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT;
}

bool IsButtonHit(UINT nHit)
{
    return nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE;
}

// A corner answers true in two of these four tests, one for each axis, which is how TrackTo moves
// both of its edges.
bool MovesLeft(UINT nHit) { return nHit == HTLEFT || nHit == HTTOPLEFT || nHit == HTBOTTOMLEFT; }
bool MovesRight(UINT nHit) { return nHit == HTRIGHT || nHit == HTTOPRIGHT || nHit == HTBOTTOMRIGHT; }
bool MovesTop(UINT nHit) { return nHit == HTTOP || nHit == HTTOPLEFT || nHit == HTTOPRIGHT; }
bool MovesBottom(UINT nHit) { return nHit == HTBOTTOM || nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT; }

LPCTSTR SizingCursor(UINT nHit)
{
    switch (nHit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    // Left for the top right and bottom left corners. Callers check IsSizingHit first, since any
    // other code would get this cursor too.
    default: return IDC_SIZENESW;
    }
}

// The border or corner a point within the frame's border lies on.
UINT BorderHit(CPoint pt, const CRect& rect)
{
    const bool bLeft = pt.x < rect.left + kFrameBorder;
    const bool bRight = pt.x >= rect.right - kFrameBorder;
    const bool bTop = pt.y < rect.top + kFrameBorder;
    const bool bBottom = pt.y >= rect.bottom - kFrameBorder;
    // The near tests only widen a corner along a border and are not hits alone. With the window at
    // 0,0, the point (2,10) is the top left corner and (2,50) the left edge, while (10,10) is near
    // both sides but on no border.
    const bool bNearLeft = pt.x < rect.left + kCornerReach;
    const bool bNearRight = pt.x >= rect.right - kCornerReach;
    const bool bNearTop = pt.y < rect.top + kCornerReach;
    const bool bNearBottom = pt.y >= rect.bottom - kCornerReach;
    // Corners are tested before plain edges; in the other order the edges would claim every corner
    // point.
    if ((bLeft && bNearTop) || (bTop && bNearLeft))
        return HTTOPLEFT;
    if ((bRight && bNearTop) || (bTop && bNearRight))
        return HTTOPRIGHT;
    if ((bLeft && bNearBottom) || (bBottom && bNearLeft))
        return HTBOTTOMLEFT;
    if ((bRight && bNearBottom) || (bBottom && bNearRight))
        return HTBOTTOMRIGHT;
    if (bLeft)
        return HTLEFT;
    if (bRight)
        return HTRIGHT;
    if (bTop)
        return HTTOP;
    if (bBottom)
        return HTBOTTOM;
    return HTNOWHERE;
}

} // namespace

// Gives 160 by 26: the caption and its borders, with no room for a view.
CSize CMDIChildWnd::GetIconicSize()
{
    return CSize(kIconicWidth, kCaptionHeight + 2 * kFrameBorder);
}

// The CRect holds four margins, not a rectangle: 4 left, 22 top, 4 right and 4 bottom, or none
// when maximised.
CRect CMDIChildWnd::GetFrameInsets() const
{
    if (m_bMaximized)
        return CRect(0, 0, 0, 0);
    return CRect(kFrameBorder, kFrameBorder + kCaptionHeight, kFrameBorder, kFrameBorder);
}

// Measured in client coordinates, because the frame is painted inside the client area. A window
// 200 wide and 100 high gives (4,4)-(196,22). The empty result for a maximised or uncreated window
// makes the button rectangles empty too.
CRect CMDIChildWnd::GetCaptionRect() const
{
    if (m_bMaximized || m_hWnd == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(kFrameBorder, kFrameBorder);
    // Keeps the caption from reaching past the lower border of a very short window.
    rect.bottom = std::min<int>(rect.bottom, rect.top + kCaptionHeight);
    return rect;
}

CRect CMDIChildWnd::GetCaptionButtonRect(UINT nHitTest) const
{
    const CRect caption = GetCaptionRect();
    if (caption.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    // From the right: close, maximise, minimise (or restore, when minimised).
    int nSlot = 0;
    switch (nHitTest) {
    case HTCLOSE: nSlot = 0; break;
    case HTMAXBUTTON: nSlot = 1; break;
    case HTMINBUTTON: nSlot = 2; break;
    default: return CRect(0, 0, 0, 0);
    }
    // With a caption of (4,4)-(196,22) the side is 14. Close spans x 180 to 194, maximise 164 to
    // 178 and minimise 148 to 162, each from y 6 to 20.
    const int nSide = caption.Height() - 2 * kButtonInset;
    const int nRight = caption.right - kButtonInset - nSlot * (nSide + kButtonGap);
    return CRect(nRight - nSide, caption.top + kButtonInset, nRight, caption.top + kButtonInset + nSide);
}

UINT CMDIChildWnd::HitTestFrame(CPoint point) const
{
    if (m_bMaximized || m_hWnd == nullptr)
        return HTCLIENT;
    // Buttons come first because they lie inside the caption, which would otherwise claim their
    // points.
    for (UINT nButton : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        if (GetCaptionButtonRect(nButton).PtInRect(point))
            return nButton;
    }
    if (GetCaptionRect().PtInRect(point))
        return HTCAPTION;
    CRect rect;
    GetClientRect(&rect);
    if (!rect.PtInRect(point))
        return HTNOWHERE;
    // A minimised window is moved by any part of it, never sized.
    const UINT nBorder = BorderHit(point, rect);
    if (m_bMinimized)
        return HTCAPTION;
    return nBorder != HTNOWHERE ? nBorder : HTCLIENT;
}

void CMDIChildWnd::OnPaint()
{
    // Constructed before the maximised check on purpose: beginning the paint validates the update
    // region, and without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_bMaximized)
        return;
    CRect rect;
    GetClientRect(&rect);
    const BOOL bActive = m_pMDIFrame != nullptr && m_pMDIFrame->MDIGetActive() == this;
    platform::ui::DrawWindowFrame(&dc, rect, kFrameBorder, bActive);
    CString strTitle;
    GetWindowText(strTitle);
    // The leftmost of the three buttons, so its left edge marks where the row of buttons begins.
    const CRect rectMin = GetCaptionButtonRect(HTMINBUTTON);
    platform::ui::DrawCaptionStrip(&dc, GetCaptionRect(), strTitle, bActive, rectMin.left);
    using platform::ui::CaptionButton;
    // The tracked code lasts from press to release, so the button keeps this look even while the
    // mouse has slid off it.
    platform::ui::DrawCaptionButton(&dc, rectMin, m_bMinimized ? CaptionButton::Restore : CaptionButton::Minimize,
                                    m_nTrackHit == HTMINBUTTON);
    platform::ui::DrawCaptionButton(&dc, GetCaptionButtonRect(HTMAXBUTTON), CaptionButton::Maximize,
                                    m_nTrackHit == HTMAXBUTTON);
    platform::ui::DrawCaptionButton(&dc, GetCaptionButtonRect(HTCLOSE), CaptionButton::Close, m_nTrackHit == HTCLOSE);
}

BOOL CMDIChildWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The border is part of the client area, so nHitTest cannot tell it apart; the cursor position
    // is tested again instead. Child windows and a press in progress are left to the base class.
    if (pWnd == this && m_nTrackHit == HTNOWHERE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const UINT nHit = HitTestFrame(pt);
        if (IsSizingHit(nHit)) {
            ::SetCursor(::LoadCursor(nullptr, SizingCursor(nHit)));
            return TRUE;
        }
    }
    return CFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CMDIChildWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const UINT nHit = HitTestFrame(point);
    if (nHit == HTCLIENT || nHit == HTNOWHERE) {
        CFrameWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_nTrackHit = nHit;
    m_ptTrackStart = point;
    // Kept in screen coordinates, since the client origin moves with the window while it is
    // dragged.
    ClientToScreen(&m_ptTrackStart);
    m_rectTrackStart = GetRectInClient();
    SetCapture();
    if (IsButtonHit(nHit)) {
        const CRect rect = GetCaptionButtonRect(nHit);
        InvalidateRect(&rect, FALSE);
    }
}

void CMDIChildWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // A pressed button does not drag the window, and a move without the capture belongs to no
    // drag.
    if (m_nTrackHit == HTNOWHERE || IsButtonHit(m_nTrackHit) || ::GetCapture() != m_hWnd) {
        CFrameWnd::OnMouseMove(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    // Passes the whole distance from the press, not the step since the last move. After a limit
    // has held the window back, it therefore falls in with the mouse again without drift.
    TrackTo(point - m_ptTrackStart);
}

void CMDIChildWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTrackHit == HTNOWHERE) {
        CFrameWnd::OnLButtonUp(nFlags, point);
        return;
    }
    const UINT nHit = m_nTrackHit;
    // Cleared before the capture is released, because ReleaseCapture calls OnCaptureChanged at
    // once, which would take a set code for an interrupted press. The copy in nHit serves the
    // rest.
    m_nTrackHit = HTNOWHERE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!IsButtonHit(nHit))
        return;
    const CRect rect = GetCaptionButtonRect(nHit);
    InvalidateRect(&rect, FALSE);
    // A button acts when it is released over it.
    if (HitTestFrame(point) == nHit)
        OnCaptionButton(nHit);
}

// Windows sends this in place of the second button-down, so no new press is tracked and the
// release that follows goes to the base class. A minimised window answers anywhere outside its
// buttons.
void CMDIChildWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (HitTestFrame(point) != HTCAPTION) {
        CFrameWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (m_bMinimized)
        MDIRestore();
    else
        MDIMaximize();
}

// Ends a press or drag when another window takes the capture. A dragged window stays where it was;
// a pressed button is redrawn and does not act.
void CMDIChildWnd::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd != this && m_nTrackHit != HTNOWHERE) {
        const bool bButton = IsButtonHit(m_nTrackHit);
        m_nTrackHit = HTNOWHERE;
        if (bButton)
            Invalidate(FALSE);
    }
    CFrameWnd::OnCaptureChanged(pWnd);
}

void CMDIChildWnd::TrackTo(CSize delta)
{
    CWnd* pClient = GetParent();
    if (pClient == nullptr)
        return;
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    CRect rect = m_rectTrackStart;
    if (m_nTrackHit == HTCAPTION) {
        // In a client 800 by 600, a window 300 wide may have its left edge from -268 to 768, which
        // leaves 32 pixels in view, and its top from 0 to 578.
        rect.OffsetRect(delta);
        // The caption stays where the mouse can take it again.
        const int x = std::clamp<int>(rect.left, rcClient.left + kMinVisible - rect.Width(),
                                      std::max<int>(rcClient.left, rcClient.right - kMinVisible));
        // The inner max keeps the upper bound from dropping below the lower in a tiny client,
        // where std::clamp would be undefined.
        const int y = std::clamp<int>(rect.top, rcClient.top,
                                      std::max<int>(rcClient.top, rcClient.bottom - kCaptionHeight - kFrameBorder));
        rect.OffsetRect(x - rect.left, y - rect.top);
    } else {
        // The opposite edge stays fixed and limits the moving one: with x from 100 to 300,
        // dragging the left edge by 150 stops at 180, not 250.
        if (MovesLeft(m_nTrackHit))
            rect.left = std::min<int>(rect.left + delta.cx, rect.right - kMinTrackWidth);
        if (MovesRight(m_nTrackHit))
            rect.right = std::max<int>(rect.right + delta.cx, rect.left + kMinTrackWidth);
        // Also held at the client's top, so that sizing cannot push the caption out of reach above
        // it.
        if (MovesTop(m_nTrackHit))
            rect.top = std::max<int>(rcClient.top, std::min<int>(rect.top + delta.cy, rect.bottom - kMinTrackHeight));
        if (MovesBottom(m_nTrackHit))
            rect.bottom = std::max<int>(rect.bottom + delta.cy, rect.top + kMinTrackHeight);
    }
    // While a limit holds, mouse moves yield the same rectangle, and the window is not moved again
    // for nothing.
    if (rect != GetRectInClient())
        MoveWindow(&rect);
}

void CMDIChildWnd::OnCaptionButton(UINT nHitTest)
{
    switch (nHitTest) {
    case HTCLOSE:
        // Closing may destroy the window: it is done once this click is handled.
        PostMessage(WM_CLOSE);
        break;
    case HTMAXBUTTON:
        MDIMaximize();
        MDIActivate();
        break;
    // One button serves both ways, matching the picture OnPaint chooses from the same flag.
    case HTMINBUTTON:
        if (m_bMinimized)
            MDIRestore();
        else
            MDIMinimize();
        break;
    default:
        break;
    }
}

// The layout is redone before repainting because the insets depend on the maximised state. The
// menu bar's buttons follow, as they show only while the active child is maximised.
void CMDIChildWnd::FrameChanged()
{
    RecalcLayout();
    Invalidate();
    if (m_pMDIFrame != nullptr && m_pMDIFrame->m_hWnd != nullptr)
        m_pMDIFrame->UpdateChildButtons();
}

LRESULT CMDIChildWnd::OnSysCommandMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF012 is
    // compared as 0xF010. The buttons on the menu bar arrive here too.
    switch (wParam & 0xFFF0) {
    case SC_MINIMIZE:
        MDIMinimize();
        return 0;
    case SC_MAXIMIZE:
        MDIMaximize();
        return 0;
    case SC_RESTORE:
        MDIRestore();
        return 0;
    case SC_CLOSE:
        // Closing may destroy the window: it is done once this message is handled.
        PostMessage(WM_CLOSE);
        return 0;
    default:
        return Default();
    }
}
