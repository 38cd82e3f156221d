// The Qt side of windows: the widget that shows a drawing window's surface, its scroll bars,
// and the translation of Qt's events into the window messages of every window.
#include "platform/core/textcodec.h"
#include "platform/ui/capture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/focus.h"
#include "platform/ui/imm.h"
#include "platform/ui/keystate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/vkmap.h"
#include "platform/ui/windowmanager.h"
#include "platform/ui/wndclass.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace platform::ui {

namespace {

const char kWidgetHwndProperty[] = "vellumetHwnd";

HWND HandleOfWidget(const QObject* pObject)
{
    const QVariant v = pObject->property(kWidgetHwndProperty);
    return v.isValid() ? reinterpret_cast<HWND>(v.value<quintptr>()) : nullptr;
}

// The widget of a drawing window: it only shows the surface; everything drawn reaches the
// surface through device contexts.
class WndWidget : public QWidget {
public:
    WndWidget(QWidget* pParent, Qt::WindowFlags flags) : QWidget(pParent, flags)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_InputMethodEnabled);
        setFocusPolicy(Qt::NoFocus);
    }

    // The input method opens its candidate list beside the caret, wherever the window draws it.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        RECT rc;
        if (query == Qt::ImCursorRectangle && GetInputCursorRect(HandleOfWidget(this), rc))
            return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        return QWidget::inputMethodQuery(query);
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        QPainter painter(this);
        WndState* s = StateOf(HandleOfWidget(this));
        const QImage* pSurface = s != nullptr ? &s->surface.Image() : nullptr;
        if (pSurface == nullptr || pSurface->isNull()) {
            painter.fillRect(pEvent->rect(), QColor(212, 208, 200));
            return;
        }
        const QRect r = pEvent->rect();
        painter.drawImage(r.topLeft(), *pSurface, r);
        // The corner between two scroll bars, and anything beyond the surface.
        const QRegion rest = QRegion(r).subtracted(QRegion(pSurface->rect()));
        for (const QRect& part : rest)
            painter.fillRect(part, QColor(212, 208, 200));
    }
};

// Tracks whether the messages made from one Qt event for a native control all reached
// DefWindowProc, in which case the control gets the event.
struct NativePass {
    HWND hWnd = nullptr;
    UINT nMessage = 0;
    int nSent = 0;
    int nReached = 0;
};
NativePass* g_pNativePass = nullptr;

bool IsInputBlocked(HWND hWnd)
{
    for (WndState* s = StateOf(hWnd); s != nullptr;) {
        if (s->dwStyle & WS_DISABLED)
            return true;
        if (!(s->dwStyle & WS_CHILD))
            return false;
        s = StateOf(s->hWndParent);
    }
    return true;
}

// The mouse over a disabled control belongs to the window the control lies on, as on Windows.
HWND EnabledWindowUnder(HWND hWnd)
{
    constexpr DWORD dwDisabledChild = WS_CHILD | WS_DISABLED;
    for (WndState* s = StateOf(hWnd); s != nullptr && (s->dwStyle & dwDisabledChild) == dwDisabledChild &&
                                      s->hWndParent != nullptr;
         s = StateOf(hWnd))
        hWnd = s->hWndParent;
    return hWnd;
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT nFlags = 0;
    if (buttons & Qt::LeftButton)
        nFlags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        nFlags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        nFlags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        nFlags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        nFlags |= MK_CONTROL;
    return nFlags;
}

// The window each of Shift and Ctrl went down in, until that window has seen the key go up.
struct ModifierHolder {
    UINT nVk;
    Qt::KeyboardModifier flag;
    HWND hWnd;
};
std::array<ModifierHolder, 2> g_modifierHolders{{{VK_SHIFT, Qt::ShiftModifier, nullptr},
                                                  {VK_CONTROL, Qt::ControlModifier, nullptr}}};

// WM_KEYUP's lParam: once, the key was down, it goes up.
constexpr LPARAM kKeyUpOnce = static_cast<LPARAM>(static_cast<LONG>(0xC0000001u));

void NoteModifierDown(UINT nVk, HWND hWnd)
{
    for (ModifierHolder& holder : g_modifierHolders)
        if (holder.nVk == nVk)
            holder.hWnd = hWnd;
}

// A window that saw Shift or Ctrl go down sees it go up, wherever the key-up went: a dialog
// opened by Ctrl+L takes Ctrl's key-up (or a window of another program does), and a view
// that keeps its own Ctrl flag from its keys would go on drawing as if Ctrl were held.
// hWndKeyUp is the window the key-up is dispatched to now, which sees it itself.
void ReleaseModifiers(Qt::KeyboardModifiers modifiers, HWND hWndKeyUp)
{
    for (ModifierHolder& holder : g_modifierHolders) {
        if ((modifiers & holder.flag) || holder.hWnd == nullptr)
            continue;
        const HWND hHolder = std::exchange(holder.hWnd, nullptr);
        if (hHolder != hWndKeyUp && IsWindow(hHolder))
            ::SendMessage(hHolder, WM_KEYUP, holder.nVk, kKeyUpOnce);
    }
}

// hWndKey: the window a key event goes to (null when it takes no input); mouse events leave
// the holders alone.
void TrackModifiers(Qt::KeyboardModifiers modifiers, bool bKey = false, HWND hWndKey = nullptr)
{
    if (bKey)
        ReleaseModifiers(modifiers, hWndKey);
    SetTrackedKeyState(VK_SHIFT, (modifiers & Qt::ShiftModifier) != 0);
    SetTrackedKeyState(VK_CONTROL, (modifiers & Qt::ControlModifier) != 0);
    SetTrackedKeyState(VK_MENU, (modifiers & Qt::AltModifier) != 0);
}

// Keys released while another program had the keyboard came to no window of ours: as one of
// ours is activated, the window system says which modifiers are down now, and a window still
// holding Shift or Ctrl from its own keys sees it go up (Ctrl+click to another program, Ctrl
// released there: the drawing drew its next rectangle from its centre, as if Ctrl were held).
// Without a window system (the offscreen platform) Qt's answer is only the modifiers of the
// last key event it delivered, each of which was tracked already as it came.
void FollowKeyboardModifiers()
{
    static const bool bAsksTheWindowSystem = QGuiApplication::platformName() != "offscreen";
    if (bAsksTheWindowSystem)
        TrackModifiers(QGuiApplication::queryKeyboardModifiers(), true);
}

void TrackButtons(Qt::MouseButtons buttons)
{
    SetTrackedKeyState(VK_LBUTTON, (buttons & Qt::LeftButton) != 0);
    SetTrackedKeyState(VK_RBUTTON, (buttons & Qt::RightButton) != 0);
    SetTrackedKeyState(VK_MBUTTON, (buttons & Qt::MiddleButton) != 0);
}

// Dispatches a message made from a Qt event for window hWnd; counts it for the native pass
// when it is for the control that received the event.
BOOL DispatchTranslated(MSG& msg, NativePass& pass)
{
    NativePass* pOuter = g_pNativePass;
    g_pNativePass = &pass;
    pass.nMessage = msg.message;
    if (msg.hwnd == pass.hWnd)
        ++pass.nSent;
    const BOOL bDispatched = DispatchQueuedMessage(msg);
    g_pNativePass = pOuter;
    return bDispatched;
}

bool PassToNative(WndState* s, const NativePass& pass)
{
    return s->bNative && pass.nSent > 0 && pass.nReached == pass.nSent;
}

bool TranslateMouse(WndState* s, QMouseEvent* e)
{
    UINT nDown = 0, nUp = 0, nDbl = 0;
    switch (e->button()) {
    case Qt::LeftButton:
        nDown = WM_LBUTTONDOWN, nUp = WM_LBUTTONUP, nDbl = WM_LBUTTONDBLCLK;
        break;
    case Qt::RightButton:
        nDown = WM_RBUTTONDOWN, nUp = WM_RBUTTONUP, nDbl = WM_RBUTTONDBLCLK;
        break;
    case Qt::MiddleButton:
        nDown = WM_MBUTTONDOWN, nUp = WM_MBUTTONUP, nDbl = WM_MBUTTONDBLCLK;
        break;
    default:
        break;
    }
    UINT message = WM_MOUSEMOVE;
    if (e->type() != QEvent::MouseMove) {
        if (nDown == 0)
            return !s->bNative; // buttons Windows has no message for
        message = e->type() == QEvent::MouseButtonPress ? nDown : (e->type() == QEvent::MouseButtonRelease ? nUp : nDbl);
    }
    const QPoint ptGlobal = e->globalPosition().toPoint();
    TrackModifiers(e->modifiers());
    TrackButtons(e->buttons());
    NotePointerPos(ptGlobal.x(), ptGlobal.y());

    HWND hTarget = ::GetCapture();
    const bool bCaptured = hTarget != nullptr;
    if (!bCaptured) {
        hTarget = s->hWnd;
        const QPoint ptLocal = e->position().toPoint();
        // Qt keeps sending to the pressed widget; Windows sends to the window under the mouse.
        if (!s->pWidget->rect().contains(ptLocal)) {
            CWnd* pUnder = WndFromWidget(QApplication::widgetAt(ptGlobal));
            if (pUnder == nullptr)
                return true;
            hTarget = pUnder->m_hWnd;
        } else if (e->buttons() == Qt::NoButton && e->type() == QEvent::MouseMove) {
            // A move a native child ignored comes on to its parent; the child's window had it.
            if (CWnd* pUnder = WndFromWidget(s->pWidget->childAt(ptLocal));
                pUnder != nullptr && pUnder != s->pWnd && EnabledWindowUnder(pUnder->m_hWnd) != s->hWnd)
                return true;
        }
        hTarget = EnabledWindowUnder(hTarget);
        if (IsInputBlocked(hTarget)) {
            if (message == nDown)
                MessageBeep(MB_OK);
            return true;
        }
    }
    WndState* st = StateOf(hTarget);
    if (st == nullptr || st->pWidget == nullptr)
        return true;
    if (message == nDbl && !(st->nClassStyle & CS_DBLCLKS))
        message = nDown;

    const QPoint ptClient = st->pWidget->mapFromGlobal(ptGlobal);
    MSG msg;
    msg.hwnd = hTarget;
    msg.message = message;
    msg.wParam = MouseFlags(e->buttons(), e->modifiers());
    msg.lParam = MAKELPARAM(static_cast<WORD>(ptClient.x()), static_cast<WORD>(ptClient.y()));
    msg.time = MessageTimeNow();
    msg.pt.x = ptGlobal.x();
    msg.pt.y = ptGlobal.y();

    SetCursorWindow(hTarget);
    if (!bCaptured) {
        if (message == nDown || message == nDbl) {
            EndMenuBarKeyboardMode();
            // Every press in a window that is not the active one asks it, a child of the active
            // window too: a view takes the focus that way (the menu bar or a bar's field may have
            // had it).
            HWND hTop = TopLevelOf(hTarget);
            if (hTarget != ::GetActiveWindow()) {
                const unsigned nKeptBefore = ActivationsKept();
                const LRESULT nActivate = ::SendMessage(hTarget, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hTop),
                                                        MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
                // The window the press would take the activation from kept it (its field's
                // check failed, prompted, and took the focus back): the press is spent, or
                // asking again would check, and prompt, once more.
                if (ActivationsKept() != nKeptBefore)
                    return true;
                if (nActivate != MA_NOACTIVATE && nActivate != MA_NOACTIVATEANDEAT && IsWindow(hTop) &&
                    hTop != ::GetActiveWindow())
                    ::SetActiveWindow(hTop);
                if (nActivate == MA_ACTIVATEANDEAT || nActivate == MA_NOACTIVATEANDEAT)
                    return true;
            }
        }
        if (IsWindow(hTarget))
            ::SendMessage(hTarget, WM_SETCURSOR, reinterpret_cast<WPARAM>(hTarget),
                          MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
        if (!IsWindow(hTarget))
            return true;
    }
    NativePass pass;
    pass.hWnd = s->hWnd;
    DispatchTranslated(msg, pass);
    // The handler may have destroyed the window, and its state with it.
    WndState* sNow = StateOf(pass.hWnd);
    return !(hTarget == pass.hWnd && sNow != nullptr && PassToNative(sNow, pass));
}

bool TranslateWheel(WndState* s, QWheelEvent* e)
{
    const QPoint ptGlobal = e->globalPosition().toPoint();
    TrackModifiers(e->modifiers());
    HWND hTarget = ::GetCapture() != nullptr ? ::GetCapture() : s->hWnd;
    if (IsInputBlocked(hTarget) && ::GetCapture() == nullptr)
        return true;
    MSG msg;
    msg.hwnd = hTarget;
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = MAKEWPARAM(static_cast<WORD>(MouseFlags(e->buttons(), e->modifiers())),
                            static_cast<WORD>(static_cast<short>(e->angleDelta().y())));
    msg.lParam = MAKELPARAM(static_cast<WORD>(ptGlobal.x()), static_cast<WORD>(ptGlobal.y()));
    msg.time = MessageTimeNow();
    msg.pt.x = ptGlobal.x();
    msg.pt.y = ptGlobal.y();
    NativePass pass;
    pass.hWnd = s->hWnd;
    DispatchTranslated(msg, pass);
    // The handler may have destroyed the window, and its state with it.
    WndState* sNow = StateOf(pass.hWnd);
    return !(hTarget == pass.hWnd && sNow != nullptr && PassToNative(sNow, pass));
}

LPARAM KeyLParam(UINT nRepeat, UINT nVirtKey, bool bAlt, bool bPrevDown, bool bUp)
{
    DWORD dw = std::min<UINT>(std::max<UINT>(nRepeat, 1), 0xFFFF);
    if (IsExtendedVk(nVirtKey))
        dw |= 1u << 24;
    if (bAlt)
        dw |= 1u << 29;
    if (bPrevDown)
        dw |= 1u << 30;
    if (bUp)
        dw |= 1u << 31;
    return static_cast<LPARAM>(static_cast<LONG>(dw));
}

// Where the pointer was last seen: a key message carries it, as on Windows, so that a key
// leaves the place the messages after it are given (those posted, input a loop deferred)
// where the pointer is, not at the screen's corner.
POINT PointerPlace()
{
    const DWORD dwPos = ::GetMessagePos();
    POINT pt;
    pt.x = static_cast<SHORT>(LOWORD(dwPos));
    pt.y = static_cast<SHORT>(HIWORD(dwPos));
    return pt;
}

// Characters in the ANSI code page: one WM_CHAR per byte, the lead byte of a two-byte
// character first. A character the code page has no one- or two-byte form for is refused
// with a beep, as a keyboard refuses a key it cannot type: a stand-in would be typed as if
// meant.
bool SendChars(WndState* s, const QString& text, UINT nRepeat, bool bAlt, NativePass& pass)
{
    HWND hWnd = s->hWnd;
    const QList<uint> codes = text.toUcs4();
    for (uint code : codes) {
        if (code == 0x7F) // Delete types no character on Windows
            continue;
        std::string bytes = platform::Gb18030FromUtf8(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1).toStdString());
        if (bytes.empty() || bytes.size() > 2) {
            MessageBeep(MB_OK);
            continue;
        }
        for (char ch : bytes) {
            if (!IsWindow(hWnd))
                return false;
            MSG msg;
            msg.hwnd = hWnd;
            msg.message = bAlt ? WM_SYSCHAR : WM_CHAR;
            msg.wParam = static_cast<BYTE>(ch);
            msg.lParam = KeyLParam(codes.size() == 1 ? nRepeat : 1, 0, bAlt, false, false);
            msg.time = MessageTimeNow();
            msg.pt = PointerPlace();
            DispatchTranslated(msg, pass);
        }
    }
    return true;
}

// The window that takes the keys Qt delivered to window hWnd, which takes no input: the focus
// window of the modal dialog that disabled hWnd's top-level window; null when there is none.
HWND KeyboardOwnerFor(HWND hWnd)
{
    const HWND hTop = TopLevelOf(hWnd);
    const HWND hDialog = ActivationTargetOf(hTop);
    const HWND hFocus = ::GetFocus();
    if (hDialog == hTop || hFocus == nullptr || TopLevelOf(hFocus) != hDialog || IsInputBlocked(hFocus))
        return nullptr;
    return hFocus;
}

// Qt delivers keys and an input method's text to the window it counts as active, and it counts
// a dialog's owner active for a moment when the owner is clicked (it asks the window manager
// for the owner at once, and takes its own request for done) or while the program, busy making
// the dialog, has not yet seen the dialog take the keyboard. The window manager keeps the
// keyboard with a modal dialog: what was typed is the dialog's, and it goes to the dialog's
// focus window as it would have.
bool PassInputToModalDialog(QEvent* e, HWND hWnd)
{
    const HWND hFocus = KeyboardOwnerFor(hWnd);
    QWidget* pFocus = hFocus != nullptr ? WidgetOf(CWnd::FromHandle(hFocus)) : nullptr;
    if (pFocus == nullptr)
        return false;
    const std::unique_ptr<QEvent> pInput(e->clone());
    QCoreApplication::sendEvent(pFocus, pInput.get());
    return true;
}

bool TranslateKey(WndState* s, QKeyEvent* e)
{
    if (IsInputBlocked(s->hWnd) && PassInputToModalDialog(e, s->hWnd))
        return true;
    const bool bPress = e->type() == QEvent::KeyPress;
    const UINT nVk = VkFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
    // The modifier being pressed or released is reported by its own key, not by the
    // modifiers of its event.
    Qt::KeyboardModifiers modifiers = e->modifiers();
    if (nVk == VK_SHIFT)
        modifiers.setFlag(Qt::ShiftModifier, bPress);
    else if (nVk == VK_CONTROL)
        modifiers.setFlag(Qt::ControlModifier, bPress);
    else if (nVk == VK_MENU)
        modifiers.setFlag(Qt::AltModifier, bPress);
    const bool bWasDown = nVk != 0 && GetKeyState(static_cast<int>(nVk)) < 0;
    // A window that takes no input does not see its key-up here either.
    TrackModifiers(modifiers, true, IsInputBlocked(s->hWnd) ? nullptr : s->hWnd);
    if (nVk != 0)
        SetTrackedKeyState(static_cast<int>(nVk), bPress);
    if (IsInputBlocked(s->hWnd))
        return true;

    const bool bAlt = (modifiers & Qt::AltModifier) != 0;
    const bool bSys = bAlt || nVk == VK_F10 || nVk == VK_MENU;
    const UINT nRepeat = static_cast<UINT>(std::max(e->count(), 1));
    NativePass pass;
    pass.hWnd = s->hWnd;
    BOOL bDispatched = TRUE;
    if (nVk != 0) {
        MSG msg;
        msg.hwnd = s->hWnd;
        msg.message = bPress ? (bSys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSys ? WM_SYSKEYUP : WM_KEYUP);
        msg.wParam = nVk;
        msg.lParam = KeyLParam(nRepeat, nVk, bAlt, bPress ? (bWasDown || e->isAutoRepeat()) : true, !bPress);
        msg.time = MessageTimeNow();
        msg.pt = PointerPlace();
        bDispatched = DispatchTranslated(msg, pass);
        if (bDispatched && msg.message == WM_KEYDOWN && (nVk == VK_SHIFT || nVk == VK_CONTROL))
            NoteModifierDown(nVk, msg.hwnd);
    }
    // As with TranslateMessage: only a key that was dispatched types its characters.
    if (bPress && bDispatched && !e->text().isEmpty() && IsWindow(pass.hWnd))
        SendChars(s, e->text(), nRepeat, bAlt, pass);
    WndState* sNow = StateOf(pass.hWnd);
    return sNow == nullptr || !PassToNative(sNow, pass);
}

bool TranslateInputMethod(WndState* s, QInputMethodEvent* e)
{
    // A window that takes no input takes no text either: the drawing behind a dialog, say.
    if (IsInputBlocked(s->hWnd)) {
        PassInputToModalDialog(e, s->hWnd);
        return true;
    }
    if (s->bNative || e->commitString().isEmpty())
        return false;
    NativePass pass;
    pass.hWnd = s->hWnd;
    SendChars(s, e->commitString(), 1, false, pass);
    return true;
}

void OnScrollAction(HWND hWnd, int nBar, int nAction)
{
    WndState* s = StateOf(hWnd);
    if (s == nullptr || s->scroll[nBar].pBar == nullptr)
        return;
    QScrollBar* pBar = s->scroll[nBar].pBar;
    SCROLLINFO& info = s->scroll[nBar].info;
    const UINT nCode = ScrollCodeOfAction(nAction);
    if (nCode == SB_ENDSCROLL)
        return;
    int nPos = info.nPos;
    if (nCode == SB_THUMBTRACK) {
        nPos = pBar->sliderPosition();
        info.nTrackPos = nPos;
    }
    // The program moves the thumb itself (SetScrollPos), as on Windows.
    if (nCode != SB_THUMBTRACK)
        pBar->setSliderPosition(info.nPos);
    CallWndProc(s->pWnd, nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)), 0);
}

void OnScrollReleased(HWND hWnd, int nBar)
{
    WndState* s = StateOf(hWnd);
    if (s == nullptr)
        return;
    const UINT message = nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    const int nTrack = s->scroll[nBar].info.nTrackPos;
    CallWndProc(s->pWnd, message, MAKEWPARAM(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(nTrack)), 0);
    if ((s = StateOf(hWnd)) != nullptr)
        CallWndProc(s->pWnd, message, MAKEWPARAM(static_cast<WORD>(SB_ENDSCROLL), 0), 0);
    if ((s = StateOf(hWnd)) != nullptr)
        ApplyScrollInfo(s, nBar);
}

class EventTranslator : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* e) override
    {
        HWND hWnd = HandleOfWidget(pObject);
        WndState* s = StateOf(hWnd);
        if (s == nullptr || s->pWidget != pObject || s->bDestroying)
            return false;
        NoteUserInput(e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return TranslateMouse(s, static_cast<QMouseEvent*>(e));
        case QEvent::Wheel:
            return TranslateWheel(s, static_cast<QWheelEvent*>(e));
        case QEvent::KeyRelease:
            return TranslateKey(s, static_cast<QKeyEvent*>(e));
        // Clicks, keys and typing move the caret a window draws itself.
        case QEvent::MouseButtonRelease: {
            const bool bDone = TranslateMouse(s, static_cast<QMouseEvent*>(e));
            InputCursorMoved(hWnd);
            return bDone;
        }
        case QEvent::KeyPress: {
            const bool bDone = TranslateKey(s, static_cast<QKeyEvent*>(e));
            InputCursorMoved(hWnd);
            return bDone;
        }
        case QEvent::InputMethod: {
            const bool bDone = TranslateInputMethod(s, static_cast<QInputMethodEvent*>(e));
            InputCursorMoved(hWnd);
            return bDone;
        }
        case QEvent::FocusIn:
            SyncFocusFromQt(s->pWidget);
            return false;
        case QEvent::WindowActivate:
            FollowKeyboardModifiers();
            SyncActivationFromQt();
            return false;
        case QEvent::WindowDeactivate:
            SyncActivationFromQt();
            return false;
        case QEvent::WindowStateChange:
            s->bMaximized = (s->pWidget->windowState() & Qt::WindowMaximized) != 0;
            s->bMinimized = (s->pWidget->windowState() & Qt::WindowMinimized) != 0;
            return false;
        case QEvent::Resize:
        case QEvent::Move:
            ReportGeometry(s);
            return false;
        case QEvent::Close:
            // Closing is the window's decision (WM_CLOSE, whose default destroys it).
            e->ignore();
            if (s->bCreated)
                CallWndProc(s->pWnd, WM_CLOSE, 0, 0);
            return true;
        case QEvent::ContextMenu:
            // Drawing windows get WM_CONTEXTMENU from the right button's release.
            return !s->bNative;
        default:
            return false;
        }
    }
};

EventTranslator* Translator()
{
    static EventTranslator* pTranslator = new EventTranslator;
    return pTranslator;
}

} // namespace

void NoteDefaultReached(HWND hWnd, UINT message)
{
    if (g_pNativePass != nullptr && g_pNativePass->hWnd == hWnd && g_pNativePass->nMessage == message)
        ++g_pNativePass->nReached;
}

QWidget* MakeWindowWidget(WndState* s, QWidget* pParentWidget)
{
    Qt::WindowFlags flags = Qt::Widget;
    if (!(s->dwStyle & WS_CHILD)) {
        // An owned window (a dialog, a panel) is the window manager's transient of its owner, so
        // that it stays above it; only tool windows and dialogs are made transient.
        if (s->dwExStyle & WS_EX_TOOLWINDOW)
            flags = Qt::Tool;
        else
            flags = s->hWndOwner != nullptr ? Qt::Dialog : Qt::Window;
        if ((s->dwStyle & WS_POPUP) && (s->dwStyle & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        if (s->dwExStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
    }
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        ScrollBarState& bar = s->scroll[nBar];
        bar.info.nMin = 0;
        bar.info.nMax = 100;
        bar.bShown = (s->dwStyle & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
    }
    return new WndWidget(pParentWidget, flags);
}

void InstallEventTranslation(QWidget* pWidget)
{
    pWidget->setMouseTracking(true);
    pWidget->installEventFilter(Translator());
}

void RaiseWidget(QWidget* pWidget)
{
    static const bool bCanRaise = QGuiApplication::platformName() != "offscreen";
    if (pWidget == nullptr || (!bCanRaise && pWidget->isWindow()))
        return;
    pWidget->raise();
    if (!pWidget->isWindow() && pWidget->parentWidget() != nullptr)
        RaiseScrollBars(StateOf(HandleOfWidget(pWidget->parentWidget())));
}

void RaiseScrollBars(WndState* s)
{
    if (s == nullptr)
        return;
    for (const ScrollBarState& bar : s->scroll) {
        if (bar.pBar != nullptr && !bar.pBar->isHidden())
            bar.pBar->raise();
    }
}

void DisposeWidget(QWidget* pWidget)
{
    if (pWidget == nullptr)
        return;
    pWidget->removeEventFilter(Translator());
    // The window's behaviour goes with its handle, but the widget lives on until the event
    // loop: a signal from it or a child (a combo box's edit losing the focus while its frame
    // closes) must reach none of the handlers connected to the behaviour that went.
    pWidget->blockSignals(true);
    for (QObject* pChild : pWidget->findChildren<QObject*>())
        pChild->blockSignals(true);
    pWidget->hide();
    // Qt may be inside one of this widget's events, or a child control's (a button's click
    // that closes its dialog): it goes once control is back in the event loop.
    pWidget->deleteLater();
}

QRect LayoutScrollBars(WndState* s)
{
    QWidget* w = s->pWidget;
    if (w == nullptr)
        return QRect();
    const int nExtent = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool bVert = (s->dwStyle & WS_VSCROLL) && s->scroll[SB_VERT].bShown;
    const bool bHorz = (s->dwStyle & WS_HSCROLL) && s->scroll[SB_HORZ].bShown;
    const int cx = std::max(w->width() - (bVert ? nExtent : 0), 0);
    const int cy = std::max(w->height() - (bHorz ? nExtent : 0), 0);
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        ScrollBarState& bar = s->scroll[nBar];
        const bool bShow = nBar == SB_VERT ? bVert : bHorz;
        if (bShow && bar.pBar == nullptr) {
            bar.pBar = new QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, w);
            HWND hWnd = s->hWnd;
            QObject::connect(bar.pBar, &QAbstractSlider::actionTriggered, bar.pBar,
                             [hWnd, nBar](int nAction) { OnScrollAction(hWnd, nBar, nAction); });
            QObject::connect(bar.pBar, &QAbstractSlider::sliderReleased, bar.pBar,
                             [hWnd, nBar]() { OnScrollReleased(hWnd, nBar); });
            ApplyScrollInfo(s, nBar);
        }
        if (bar.pBar == nullptr)
            continue;
        if (bShow) {
            const QRect r = nBar == SB_VERT ? QRect(cx, 0, nExtent, cy) : QRect(0, cy, cx, nExtent);
            if (bar.pBar->geometry() != r)
                bar.pBar->setGeometry(r);
            if (bar.pBar->isHidden()) {
                bar.pBar->show();
                // Children made while it was hidden stay below it.
                bar.pBar->raise();
            }
        } else if (!bar.pBar->isHidden()) {
            bar.pBar->hide();
        }
    }
    return QRect(0, 0, cx, cy);
}

void ApplyScrollInfo(WndState* s, int nBar)
{
    ScrollBarState& bar = s->scroll[nBar];
    if (bar.pBar == nullptr)
        return;
    ShowScrollInfoOn(bar.pBar, bar.info);
}

void ShowScrollInfoOn(QScrollBar* pBar, const SCROLLINFO& info)
{
    const QSignalBlocker block(pBar);
    pBar->setRange(info.nMin, ScrollPosLimit(info));
    pBar->setPageStep(std::max(static_cast<int>(info.nPage), 1));
    pBar->setSingleStep(1);
    pBar->setValue(info.nPos);
}

} // namespace platform::ui
