#include "platform/ui/imm.h"

#include "platform/ui/caret.h"
#include "platform/ui/focus.h"
#include "platform/ui/message.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/wnd.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace platform::ui {

namespace {

// The window's own answer, turned from screen into client coordinates.
BOOL QueryCharPosition(HWND hWnd, RECT& rc)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    IMECHARPOSITION position;
    if (::SendMessage(hWnd, WM_IME_REQUEST, IMR_QUERYCHARPOSITION, reinterpret_cast<LPARAM>(&position)) == 0)
        return FALSE;
    POINT pt = position.pt;
    pWnd->ScreenToClient(&pt);
    rc = RECT{pt.x, pt.y, pt.x + 1, pt.y + LONG(position.cLineHeight)};
    return TRUE;
}

} // namespace

BOOL GetInputCursorRect(HWND hWnd, RECT& rc)
{
    if (!IsWindow(hWnd))
        return FALSE;
    return QueryCharPosition(hWnd, rc) || GetCaretRect(hWnd, rc);
}

void InputCursorMoved(HWND hWnd)
{
    // Only the focus window's input method is open; Qt asks its widget again.
    if (hWnd == nullptr || hWnd != ::GetFocus())
        return;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

} // namespace platform::ui
