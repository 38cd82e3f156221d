/*
 * Builds and runs the frame around a floating bar. Create makes the window at a token size with a
 * dock bar inside; RecalcLayout then lays out that dock bar, sizes the frame from the result and
 * copies the bar's title into the window text. Painting and mouse handling both take their areas
 * from GetCaptionRect and GetCloseBoxRect, so what is drawn and what reacts to a click stay the
 * same. Drags and docking are handed on to the bar that GetFloatingBar finds.
 */
#include "platform/ui/miniframe.h"

#include "platform/gdi/dc.h"
#include "platform/ui/barpaint.h"
#include "platform/ui/captionpaint.h"
#include "platform/ui/dockcontext.h"
#include "platform/ui/framebars.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"
#include "platform/ui/wndclass.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CWnd)

namespace {

// A frameless tool window: the layer draws the caption, so that dragging it is the bar's drag.
constexpr DWORD kMiniFrameStyle = WS_POPUP | WS_BORDER;
// FrameSizeFor, RecalcLayout and GetCaptionRect must use the same border and caption height, or
// the dock bar would overlap the caption.
constexpr int kMiniBorder = 2;
constexpr int kMiniCaptionHeight = 14;
// The close box inside the caption.
constexpr int kCloseBoxInset = 1;

} // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (pParent == nullptr)
        return FALSE;
    // A window class without CS_DBLCLKS gets no double-click messages, and OnLButtonDblClk relies
    // on them.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, lpszClass, "", kMiniFrameStyle, 0, 0, 1, 1, pParent->m_hWnd, nullptr))
        return FALSE;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    // The bars inside still serve the frame.
    m_wndDockBar.SetOwner(pParent);
    return TRUE;
}

// A bar of 100 by 30 gives 104 by 48: 2 on each side, plus 14 for the caption.
CSize CMiniDockFrameWnd::FrameSizeFor(CSize sizeBar)
{
    return CSize(sizeBar.cx + 2 * kMiniBorder, sizeBar.cy + 2 * kMiniBorder + kMiniCaptionHeight);
}

CRect CMiniDockFrameWnd::GetCaptionRect() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(kMiniBorder, kMiniBorder);
    rect.bottom = rect.top + kMiniCaptionHeight;
    return rect;
}

// A square as high as the caption: with a client area 104 wide the caption ends at 102, so the box
// runs from 88 to 102 and the inset leaves 89 to 101.
CRect CMiniDockFrameWnd::GetCloseBoxRect() const
{
    CRect rect = GetCaptionRect();
    rect.left = rect.right - rect.Height();
    rect.DeflateRect(kCloseBoxInset, kCloseBoxInset);
    return rect;
}

CControlBar* CMiniDockFrameWnd::GetFloatingBar() const
{
    for (CControlBar* pBar : m_wndDockBar.GetBarsAndRowEnds()) {
        if (pBar != nullptr)
            return pBar;
    }
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    const CSize size = m_wndDockBar.LayoutBars(CSize(32767, 32767));
    m_wndDockBar.MoveWindow(kMiniBorder, kMiniBorder + kMiniCaptionHeight, size.cx, size.cy);
    const CSize sizeFrame = FrameSizeFor(size);
    CRect rect;
    GetWindowRect(&rect);
    // The top-left corner stays where it is; the size alone follows the bar.
    if (rect.Width() != sizeFrame.cx || rect.Height() != sizeFrame.cy)
        MoveWindow(rect.left, rect.top, sizeFrame.cx, sizeFrame.cy);
    // The caption is the title of the bar it holds.
    if (CControlBar* pBar = GetFloatingBar()) {
        CString strTitle;
        pBar->GetWindowText(strTitle);
        SetWindowText(strTitle);
    }
    // OnPaint reads the title from the window text, so a new title needs a repaint even when the
    // size has not changed.
    Invalidate();
}

// The base class is not called: the default answer to WM_CLOSE would destroy the window and the
// dock bar in it.
void CMiniDockFrameWnd::OnClose()
{
    // Closing only hides the bar; the frame's toggle shows it again.
    for (CControlBar* pBar : m_wndDockBar.GetBarsAndRowEnds()) {
        if (pBar != nullptr)
            pBar->ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
}

BOOL CMiniDockFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    platform::ui::FillSolid(pDC, rect, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CMiniDockFrameWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    platform::ui::DrawWindowFrame(&dc, rect, kMiniBorder, TRUE);
    CString strTitle;
    GetWindowText(strTitle);
    const CRect rectClose = GetCloseBoxRect();
    // The strip covers the close box's area too, so the button is drawn after it.
    platform::ui::DrawCaptionStrip(&dc, GetCaptionRect(), strTitle, TRUE, rectClose.left);
    platform::ui::DrawCaptionButton(&dc, rectClose, platform::ui::CaptionButton::Close, FALSE);
}

void CMiniDockFrameWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The close box lies inside the caption, so it is tested before a drag can start.
    if (GetCloseBoxRect().PtInRect(point)) {
        SendMessage(WM_CLOSE);
        return;
    }
    CControlBar* pBar = GetFloatingBar();
    if (pBar == nullptr || pBar->m_pDockContext == nullptr) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // Anywhere on the caption or the border drags the bar.
    ClientToScreen(&point);
    pBar->m_pDockContext->StartDrag(point);
}

void CMiniDockFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CControlBar* pBar = GetFloatingBar();
    if (pBar == nullptr || GetCloseBoxRect().PtInRect(point)) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    // Docking destroys this window: the bar does it once the click is handled.
    pBar->PostMessage(WM_TOGGLEDOCKING);
}
