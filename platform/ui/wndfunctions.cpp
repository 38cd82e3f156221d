// The Win32 window functions over handles, for code that holds an HWND rather than a CWnd.
#include "platform/ui/wnd.h"

#include "platform/ui/qtbridge.h"

#include <QApplication>
#include <QWidget>

using namespace platform::ui;

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // The qualified call skips virtual dispatch: it runs CWnd's own default handling even when the
    // window's class overrides DefWindowProc.
    return pWnd != nullptr ? pWnd->CWnd::DefWindowProc(message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------- Win32 functions

BOOL IsWindow(HWND hWnd)
{
    return CWnd::FromHandle(hWnd) != nullptr;
}

HWND GetParent(HWND hWnd)
{
    WndState* s = StateOf(hWnd);
    if (s == nullptr)
        return nullptr;
    // WS_CHILD is tested first, so it decides when both style bits are set. A top-level window
    // without WS_POPUP gets null even if it has an owner.
    if (s->dwStyle & WS_CHILD)
        return s->hWndParent;
    // As on Windows, a pop-up window answers with its owner.
    return (s->dwStyle & WS_POPUP) ? s->hWndOwner : nullptr;
}

BOOL IsWindowVisible(HWND hWnd)
{
    // Climbs from the window to its first ancestor without WS_CHILD, and each one on the way needs
    // WS_VISIBLE. A shown child of a hidden parent therefore counts as not visible. An unknown
    // handle, or a parent without state, ends the loop with FALSE.
    for (WndState* s = StateOf(hWnd); s != nullptr;) {
        if (!(s->dwStyle & WS_VISIBLE))
            return FALSE;
        if (!(s->dwStyle & WS_CHILD))
            return TRUE;
        s = StateOf(s->hWndParent);
    }
    return FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p != nullptr && p->IsWindowEnabled();
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p != nullptr ? p->EnableWindow(bEnable) : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p != nullptr ? p->ShowWindow(nCmdShow) : FALSE;
}

BOOL DestroyWindow(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p != nullptr ? p->DestroyWindow() : FALSE;
}

BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase)
{
    WndState* s = StateOf(hWnd);
    if (s == nullptr)
        return FALSE;
    // A native control paints through Qt, so it only gets an update request; the update region and
    // bErase play no part.
    if (s->bNative) {
        if (s->pWidget != nullptr)
            lpRect != nullptr ? s->pWidget->update(ToQRect(*lpRect)) : s->pWidget->update();
        return TRUE;
    }
    const QRect client = s->surface.Rect();
    // Clipped to the surface: on a 100 by 50 client area, a rectangle from (90, 40) to (120, 60)
    // leaves the 10 by 10 corner. If nothing is left, no paint is requested and the call still
    // succeeds.
    const QRect r = lpRect != nullptr ? ToQRect(*lpRect) & client : client;
    if (r.isEmpty())
        return TRUE;
    s->updateRegion += r;
    // The flag is only ever set here, so a later call with bErase FALSE does not cancel an erase
    // already asked for.
    if (bErase)
        s->bEraseNeeded = true;
    RequestPaint();
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, LPCRECT lpRect)
{
    WndState* s = StateOf(hWnd);
    if (s == nullptr)
        return FALSE;
    // Null clears the whole pending region, while a rectangle is cut out of it and the rest still
    // waits for painting.
    if (lpRect == nullptr)
        s->updateRegion = QRegion();
    else
        s->updateRegion -= ToQRect(*lpRect);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr)
        return FALSE;
    p->UpdateWindow();
    // TRUE says that the handle named a window, not that anything had to be painted.
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr)
        return FALSE;
    p->GetClientRect(lpRect);
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr)
        return FALSE;
    p->GetWindowRect(lpRect);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr)
        return FALSE;
    p->ClientToScreen(lpPoint);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr)
        return FALSE;
    p->ScreenToClient(lpPoint);
    return TRUE;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    CWnd* p = CWnd::FromHandle(hDlg);
    CWnd* pItem = p != nullptr ? p->GetDlgItem(nIDDlgItem) : nullptr;
    return pItem != nullptr ? pItem->m_hWnd : nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p != nullptr ? p->GetDlgCtrlID() : 0;
}

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // Sent as a message so that the window's own WM_SETTEXT handling takes part. A null text is
    // replaced first, so lParam never carries a null pointer.
    return static_cast<BOOL>(::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : "")));
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr) {
        // Terminates the buffer for an unknown handle too, so a caller that ignores the result can
        // still read it; with no room for one character it is left untouched.
        if (lpString != nullptr && nMaxCount > 0)
            lpString[0] = '\0';
        return 0;
    }
    return p->GetWindowText(lpString, nMaxCount);
}

HWND WindowFromPoint(POINT point)
{
    // The application object has to exist before Qt is asked for the widget at a screen point.
    EnsureApplication();
    QWidget* w = QApplication::widgetAt(QPoint(point.x, point.y));
    CWnd* p = WndFromWidget(w);
    return p != nullptr ? p->m_hWnd : nullptr;
}
