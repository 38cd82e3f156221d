// Where windows are: client and window rectangles, moving, sizing, showing and placement.
#include "platform/ui/wnd.h"

#include "platform/ui/qtbridge.h"
#include "platform/ui/sysmetrics.h"

#include <QWidget>

#include <algorithm>

namespace platform::ui {

namespace {

// Anything without WS_CHILD counts as top-level, owned popups included. ReportGeometry uses this
// to choose between screen and parent coordinates.
bool IsTopLevelStyle(DWORD dwStyle)
{
    return (dwStyle & WS_CHILD) == 0;
}

} // namespace

// A RECT excludes its right and bottom edges, while this QRect constructor takes the last pixel
// inside, hence the -1. RECT 0,0,10,5 becomes the corners (0,0) and (9,4), which QRect measures as
// 10 by 5. A zero-width RECT stays zero wide.
QRect ToQRect(const RECT& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Computes the edges from the width and height, because QRect::right() is one less than the
// exclusive edge a RECT needs. It undoes ToQRect exactly.
RECT ToRect(const QRect& r)
{
    RECT rc;
    rc.left = r.left();
    rc.top = r.top();
    rc.right = r.left() + r.width();
    rc.bottom = r.top() + r.height();
    return rc;
}

// A native control uses its whole widget as client area. Other windows get what LayoutScrollBars
// leaves, so asking for the size also lays out the bars. Without a widget the QSize is invalid,
// with both sides -1.
QSize ClientSizeOf(WndState* s)
{
    if (s->pWidget == nullptr)
        return QSize();
    if (s->bNative)
        return s->pWidget->size();
    return LayoutScrollBars(s).size();
}

// Compares the widget's present geometry with what the window was last told, and sends WM_SIZE and
// WM_MOVE only for differences. Nothing is sent until bCreated is set, so these messages cannot
// come before WM_CREATE has succeeded. Calling it again without a change is harmless.
void ReportGeometry(WndState* s)
{
    if (s == nullptr || s->pWidget == nullptr || !s->bCreated)
        return;
    HWND hWnd = s->hWnd;
    const QSize size = ClientSizeOf(s);
    // The surface is resized before WM_SIZE goes out, so a handler that draws at once finds one of
    // the new size.
    ResizeSurface(s, size);
    const CSize sizeNew(size.width(), size.height());
    if (!s->bSizeKnown || sizeNew != s->sizeClient) {
        // The new size is stored before the message is sent. A handler that moves or sizes the
        // window comes back into this function, and would otherwise be told the same size again.
        s->bSizeKnown = true;
        s->sizeClient = sizeNew;
        // Minimized is tested first because minimizing in ShowWindow leaves bMaximized set, so
        // both flags can be true together.
        const UINT nType = s->bMinimized ? SIZE_MINIMIZED : (s->bMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        CallWndProc(s->pWnd, WM_SIZE, nType, MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
        // The WM_SIZE handler may destroy the window, which frees the state. Looking it up again
        // by the saved handle gives null in that case.
        s = StateOf(hWnd);
        if (s == nullptr)
            return;
    }
    // Top-level windows report the client origin on the screen, children their position within the
    // parent widget.
    const QPoint pos = IsTopLevelStyle(s->dwStyle) ? s->pWidget->mapToGlobal(QPoint(0, 0)) : s->pWidget->pos();
    const CPoint ptNew(pos.x(), pos.y());
    if (!s->bPositionKnown || ptNew != s->ptPosition) {
        s->bPositionKnown = true;
        s->ptPosition = ptNew;
        // Each coordinate is cut to 16 bits, so x = -8 travels as 0xFFF8 and the receiver must
        // sign-extend it.
        CallWndProc(s->pWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(pos.x()), static_cast<WORD>(pos.y())));
    }
}

} // namespace platform::ui

using namespace platform::ui;

// ---------------------------------------------------------------------------- Geometry

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT();
    // The client origin is always (0,0), so only right and bottom are filled in. Without a window
    // the rectangle stays all zero.
    if (m_pState != nullptr) {
        const QSize size = ClientSizeOf(m_pState);
        lpRect->right = size.width();
        lpRect->bottom = size.height();
    }
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT();
    if (m_pState == nullptr || m_pState->pWidget == nullptr)
        return;
    // The rectangle covers the whole widget, including any scroll bars that GetClientRect leaves
    // out.
    const QPoint origin = m_pState->pWidget->mapToGlobal(QPoint(0, 0));
    *lpRect = ToRect(QRect(origin, m_pState->pWidget->size()));
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (lpPoint == nullptr || m_pState == nullptr || m_pState->pWidget == nullptr)
        return;
    const QPoint p = m_pState->pWidget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    // RECT holds left, top, right, bottom in a row, so its halves can be read as two POINTs, the
    // top-left and bottom-right corners.
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (lpPoint == nullptr || m_pState == nullptr || m_pState->pWidget == nullptr)
        return;
    const QPoint p = m_pState->pWidget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Goes through screen coordinates: from this window to the screen, then into pwndTo. With a null
// pwndTo the points stay in screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    for (UINT i = 0; lpPoint != nullptr && i < nCount; ++i) {
        ClientToScreen(&lpPoint[i]);
        if (pwndTo != nullptr)
            pwndTo->ScreenToClient(&lpPoint[i]);
    }
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    if (lpRect != nullptr)
        MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Width and height go on to SetWindowPos, which treats negative values as zero. Neither z-order
// nor activation changes.
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    if (lpRect != nullptr)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// Works in a fixed order: geometry, z-order, the size and move messages, visibility, then
// activation. Parts excluded by SWP_ flags keep their present values. It returns FALSE if there is
// no window or a message handler destroyed it on the way.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    WndState* s = m_pState;
    if (s == nullptr || s->pWidget == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    QWidget* w = s->pWidget;
    QRect geometry = w->geometry();
    // For a top-level window the starting position is the client origin on the screen, so a call
    // with SWP_NOMOVE has a position to keep.
    if (!(s->dwStyle & WS_CHILD))
        geometry.moveTopLeft(w->mapToGlobal(QPoint(0, 0)));
    if (!(nFlags & SWP_NOMOVE))
        geometry.moveTopLeft(QPoint(x, y));
    if (!(nFlags & SWP_NOSIZE))
        geometry.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
    if (geometry != w->geometry())
        w->setGeometry(geometry);
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter != nullptr) {
        const HWND hAfter = pWndInsertAfter->m_hWnd;
        if (hAfter == HWND_BOTTOM) {
            w->lower();
        } else if (hAfter == HWND_TOPMOST || hAfter == HWND_NOTOPMOST) {
            const bool bTop = hAfter == HWND_TOPMOST;
            if (bTop)
                s->dwExStyle |= WS_EX_TOPMOST;
            else
                s->dwExStyle &= ~WS_EX_TOPMOST;
            if (!(s->dwStyle & WS_CHILD)) {
                // Qt hides a widget when its window flags change, so a visible window has to be
                // shown again afterwards.
                const bool bVisible = w->isVisible();
                w->setWindowFlag(Qt::WindowStaysOnTopHint, bTop);
                if (bVisible)
                    w->show();
            }
            RaiseWidget(w);
        } else if (WndState* sa = StateOf(hAfter);
                   sa != nullptr && hAfter != hWnd && (s->dwStyle & WS_CHILD) && (sa->dwStyle & WS_CHILD) &&
                   sa->hWndParent == s->hWndParent) {
            // Among siblings the z-order is the order GetWindow walks and dialogs tab in: the
            // window comes right after the one named, and below it.
            if (WndState* sp = StateOf(s->hWndParent)) {
                // Takes the handle out first, then inserts it behind hAfter. With children A, B,
                // C, placing C after A gives A, B and then A, C, B. The equal hWndParent checked
                // above is what puts hAfter in this list.
                auto& v = sp->children;
                v.erase(std::remove(v.begin(), v.end(), hWnd), v.end());
                v.insert(std::find(v.begin(), v.end(), hAfter) + 1, hWnd);
            }
            if (sa->pWidget != nullptr)
                w->stackUnder(sa->pWidget);
        } else {
            RaiseWidget(w);
        }
    }
    ReportGeometry(s);
    // Handlers run by ReportGeometry can destroy the window, so the check uses the handle saved at
    // the start and not the member.
    if (!IsWindow(hWnd))
        return FALSE;
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    if (!(nFlags & SWP_NOACTIVATE) && !(s->dwStyle & WS_CHILD) && IsWindowVisible())
        ::SetActiveWindow(m_hWnd);
    return TRUE;
}

// Returns whether the window was visible before the call, judged by WS_VISIBLE and not by the Qt
// widget. A handler can destroy the window during the messages, so the state is checked again
// after each stage.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    WndState* s = m_pState;
    if (s == nullptr || s->pWidget == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    const BOOL bWasVisible = (s->dwStyle & WS_VISIBLE) != 0;
    const bool bShow = nCmdShow != SW_HIDE;
    // WM_SHOWWINDOW goes out only when visibility really changes, and before the style bit and the
    // widget do. Maximizing a window that is already visible does not send it.
    if (bShow != (bWasVisible != 0)) {
        SendMessage(WM_SHOWWINDOW, bShow ? TRUE : FALSE, 0);
        s = StateOf(hWnd);
        if (s == nullptr)
            return bWasVisible;
    }
    QWidget* w = s->pWidget;
    const bool bTopLevel = !(s->dwStyle & WS_CHILD);
    bool bActivate = false;
    switch (nCmdShow) {
    case SW_HIDE:
        s->dwStyle &= ~WS_VISIBLE;
        w->hide();
        break;
    case SW_SHOWMAXIMIZED:
        s->dwStyle |= WS_VISIBLE | WS_MAXIMIZE;
        s->bMaximized = true;
        s->bMinimized = false;
        if (bTopLevel) {
            w->showMaximized();
        } else {
            // A child fills its parent's client area.
            if (QWidget* pParent = w->parentWidget(); pParent != nullptr) {
                QSize size = pParent->size();
                // The parent's client size leaves out its scroll bars. The full widget size serves
                // only if the parent has no state.
                if (WndState* sp = StateOf(s->hWndParent); sp != nullptr)
                    size = ClientSizeOf(sp);
                w->setGeometry(QRect(QPoint(0, 0), size));
            }
            w->show();
        }
        bActivate = true;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        s->dwStyle |= WS_VISIBLE;
        s->bMinimized = true;
        if (bTopLevel)
            w->showMinimized();
        else
            w->show();
        // Of the three minimizing commands only SW_SHOWMINIMIZED asks for activation.
        bActivate = nCmdShow == SW_SHOWMINIMIZED;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        s->dwStyle |= WS_VISIBLE;
        s->dwStyle &= ~WS_MAXIMIZE;
        // The flags must be read before they are cleared below, since they decide whether Qt has
        // to leave a special window state.
        if ((s->bMaximized || s->bMinimized) && bTopLevel)
            w->showNormal();
        else
            w->show();
        s->bMaximized = false;
        s->bMinimized = false;
        bActivate = true;
        break;
    case SW_SHOW:
        s->dwStyle |= WS_VISIBLE;
        w->show();
        bActivate = true;
        break;
    default: // SW_SHOWNA, SW_SHOWNOACTIVATE
        s->dwStyle |= WS_VISIBLE;
        w->show();
        break;
    }
    if (bShow && !bWasVisible) {
        // A window that appears is painted whole.
        s->updateRegion = QRegion(s->surface.Rect());
        s->bEraseNeeded = true;
        RequestPaint();
    }
    ReportGeometry(s);
    if (!IsWindow(hWnd))
        return bWasVisible;
    if (bTopLevel && bActivate)
        ::SetActiveWindow(m_hWnd);
    // A hidden window must not remain the active one, so focus and activation are dropped along
    // with it.
    if (!bShow && ::GetActiveWindow() == m_hWnd)
        ForgetFocusAndActivation(m_hWnd);
    return bWasVisible;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (m_pState == nullptr)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcCenter;
    CWnd* pCenter = pAlternateOwner != nullptr ? pAlternateOwner : GetOwner();
    const CRect rcScreen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (pCenter != nullptr && pCenter->m_hWnd != nullptr && pCenter->IsWindowVisible())
        pCenter->GetWindowRect(&rcCenter);
    else
        rcCenter = rcScreen;
    // An owner spanning 100 to 500 with a window 200 wide gives x = 100 + (400 - 200) / 2 = 200.
    int x = rcCenter.left + (rcCenter.Width() - rcWindow.Width()) / 2;
    int y = rcCenter.top + (rcCenter.Height() - rcWindow.Height()) / 2;
    // Keep the window on the screen.
    x = std::max(rcScreen.left, std::min(x, rcScreen.right - rcWindow.Width()));
    // The outer max wins when the window is larger than the screen: height 1200 on a screen of
    // 1024 gives -176, then 0, so the top edge stays visible.
    y = std::max(rcScreen.top, std::min(y, rcScreen.bottom - rcWindow.Height()));
    // The position so far is in screen coordinates, but SetWindowPos places a child relative to
    // its parent.
    if (m_pState->dwStyle & WS_CHILD) {
        CPoint pt(x, y);
        GetParent()->ScreenToClient(&pt);
        x = pt.x;
        y = pt.y;
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop()
{
    if (m_pState == nullptr || m_pState->pWidget == nullptr)
        return;
    RaiseWidget(m_pState->pWidget);
    if (!(m_pState->dwStyle & WS_CHILD) && IsWindowVisible())
        ::SetActiveWindow(m_hWnd);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    if (lpwndpl == nullptr || m_pState == nullptr || m_pState->pWidget == nullptr)
        return FALSE;
    // The caller's length field is kept across the reset of the structure.
    const UINT length = lpwndpl->length;
    *lpwndpl = WINDOWPLACEMENT();
    lpwndpl->length = length;
    lpwndpl->showCmd = m_pState->bMaximized ? SW_SHOWMAXIMIZED : (m_pState->bMinimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    QRect normal = m_pState->pWidget->geometry();
    // While a top-level window is maximized or minimized, its present geometry is not the one to
    // restore. Qt's normal geometry is used if valid, otherwise the present one stands in.
    if (!(m_pState->dwStyle & WS_CHILD) && (m_pState->bMaximized || m_pState->bMinimized) &&
        m_pState->pWidget->normalGeometry().isValid())
        normal = m_pState->pWidget->normalGeometry();
    lpwndpl->rcNormalPosition = ToRect(normal);
    lpwndpl->ptMinPosition.x = lpwndpl->ptMinPosition.y = -1;
    lpwndpl->ptMaxPosition.x = lpwndpl->ptMaxPosition.y = -1;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    if (lpwndpl == nullptr || m_pState == nullptr)
        return FALSE;
    const RECT& rc = lpwndpl->rcNormalPosition;
    // Reversed rectangles are refused before anything changes. Empty ones pass.
    if (rc.right < rc.left || rc.bottom < rc.top)
        return FALSE;
    MoveWindow(&rc, TRUE);
    if (m_pState == nullptr)
        return FALSE;
    // Only hiding a window that is already hidden is skipped.
    if (IsWindowVisible() || lpwndpl->showCmd != SW_HIDE)
        ShowWindow(static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}
