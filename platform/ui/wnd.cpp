// CWnd itself: construction, message dispatch and default handling, focus, timers, the
// caret and modal loops.
#include "platform/ui/wnd.h"

#include "platform/core/exception.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/caret.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/winapp.h"

#include <QIcon>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

// Routes a window's messages from the layer to handler methods and supplies the default behaviour
// when no handler takes one. CallWndProc records the message in g_currentMsg and calls WindowProc,
// which tries OnWndMsg (commands, notifications, the message map, then the On... handlers) and
// gives what is left to DefWindowProc. The base On... handlers reach DefWindowProc through
// Default(), which replays g_currentMsg, so they depend on that record being the message in hand.
// Messages about a child control are offered to the child first, by reflection. Per-window data
// sits behind m_pState, which can go while a message is being handled, so it is tested again after
// calls that may destroy the window.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

using platform::ui::StateOf;
using platform::ui::WndState;

namespace {

// The message being handled now, for Default().
MSG g_currentMsg;

// Keeps the icon WM_SETICON gives and answers the one it replaces. A top-level window shows
// its small icon in its caption, or its big one while it has no small one.
HICON SetStateIcon(WndState* s, WPARAM nKind, HICON hIcon)
{
    // A kind other than ICON_BIG goes to the small slot, so an unexpected wParam still indexes one
    // of the two slots. WM_GETICON maps its kind the same way.
    const int nSlot = nKind == ICON_BIG ? ICON_BIG : ICON_SMALL;
    const HICON hOld = s->hIcons[nSlot];
    s->hIcons[nSlot] = hIcon;
    // Chosen after the new icon is stored: clearing the small icon with null brings the big one
    // back into the caption at once, and with both null the widget gets an empty QIcon.
    const HICON hShown = s->hIcons[ICON_SMALL] != nullptr ? s->hIcons[ICON_SMALL] : s->hIcons[ICON_BIG];
    if (!(s->dwStyle & WS_CHILD) && s->pWidget != nullptr)
        s->pWidget->setWindowIcon(hShown != nullptr ? platform::ui::QtIconOf(hShown) : QIcon());
    // The replaced icon is not destroyed here; it goes back to the sender of WM_SETICON.
    return hOld;
}

// WM_CREATE's answer that stops the window being made.
constexpr LRESULT kCreateFailed = -1;

// Both ends of the range count, so typed characters (WM_CHAR) and the Alt-key messages
// (WM_SYSKEYDOWN, WM_SYSKEYUP) are key messages here too.
bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// The user's message for an exception no handler caught.
CString EscapedExceptionText(CException* e)
{
    // The error number is an errno value read by strerror. On Linux, error 28 with the file name
    // plan.dat gives "The command could not finish: No space left on device (plan.dat)." An error
    // of 0 or less gives the general words, and an empty name leaves out the brackets.
    if (auto* pFile = dynamic_cast<CFileException*>(e)) {
        CString strText = "The command could not finish: ";
        strText += pFile->m_lOsError > 0 ? std::strerror(int(pFile->m_lOsError)) : "the file could not be used";
        if (!pFile->m_strFileName.IsEmpty()) {
            strText += " (";
            strText += pFile->m_strFileName;
            strText += ")";
        }
        strText += ".";
        return strText;
    }
    if (dynamic_cast<CMemoryException*>(e) != nullptr)
        return "The command could not finish: there is not enough memory.";
    return "The command could not finish because of an unexpected error.";
}

// The exception is only read here; CallWndProc deletes it afterwards.
void ReportEscapedException(CException* e)
{
    // A user exception stands for a failure the user has been told of already.
    if (dynamic_cast<CUserException*>(e) != nullptr)
        return;
    AfxMessageBox(EscapedExceptionText(e), MB_ICONSTOP);
}

// Standard exceptions carry text meant for programmers, so what() is not shown: the user reads
// either the memory message or the general one.
void ReportEscapedException(const std::exception& e)
{
    const bool bMemory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    AfxMessageBox(bMemory ? "The command could not finish: there is not enough memory."
                          : "The command could not finish because of an unexpected error.",
                  MB_ICONSTOP);
}

} // namespace

using namespace platform::ui;

// ---------------------------------------------------------------------------- CWnd basics

CWnd::CWnd() = default;

// Wraps a special handle value such as HWND_TOP, which names a place in the window order and not a
// window. No layer state is attached here, so the destructor finds nothing to destroy.
CWnd::CWnd(HWND hWndSpecial)
{
    m_hWnd = hWndSpecial;
}

// Virtual calls made from here resolve to CWnd's own versions, so a derived class's OnDestroy or
// PostNcDestroy override does not run. A class that needs them must destroy its window before its
// own destructor ends.
CWnd::~CWnd()
{
    if (m_pState != nullptr) {
        // A window object going away with its window still alive: the window goes too,
        // with the handlers of this class (the derived parts are already gone).
        DestroyWindow();
    }
    // Tested again because DestroyWindow may already have led to OnNcDestroy, which detaches. A
    // state still attached at this point must be released before the object's memory goes.
    if (m_pState != nullptr)
        DetachFromLayer();
}

// The pointer is to the shared record, whose content changes with each nested message. A caller
// that needs the values later must copy them.
const MSG* CWnd::GetCurrentMessage()
{
    return &g_currentMsg;
}

// The entry point for delivering a message to a window object. An object with no handle or no
// layer state gets no call, and the answer is 0.
LRESULT platform::ui::CallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || pWnd->GetWndState() == nullptr)
        return 0;
    // Handlers send messages of their own, which come back through here and overwrite the record.
    // Keeping a copy per call lets a WM_LBUTTONDOWN handler send WM_SETTEXT and still have
    // Default() replay WM_LBUTTONDOWN afterwards.
    const MSG saved = g_currentMsg;
    g_currentMsg.hwnd = pWnd->m_hWnd;
    g_currentMsg.message = message;
    g_currentMsg.wParam = wParam;
    g_currentMsg.lParam = lParam;
    LRESULT lResult = 0;
    // A handler that lets an exception out (a full disk under a command that does not catch
    // it) ends only its own message: the user is told and the program and its drawings stay.
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // Reported before it is deleted, since the text is built from the exception's fields.
        ReportEscapedException(e);
        e->Delete();
        // An answer of 0 to WM_CREATE means success, so a failed creation handler must answer -1,
        // or a half-built window would stay. For other messages 0 is the neutral answer.
        lResult = message == WM_CREATE ? kCreateFailed : 0;
    } catch (const std::exception& e) {
        ReportEscapedException(e);
        lResult = message == WM_CREATE ? kCreateFailed : 0;
    }
    // Reached after a caught exception as well, so the outer message is current again either way.
    // pWnd is not touched after WindowProc: the handler may have destroyed the window and deleted
    // the object.
    g_currentMsg = saved;
    return lResult;
}

// Offers a queued message to the target window and then to its parents, up to and including
// hWndStop, before normal dispatch. TRUE means one of them consumed it. A handle with no window
// object is passed over and the walk goes on above it.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        // A window disabled under a modal dialog (the owner of a dialog, and above it the
        // main frame) takes no part in the input of the windows it owns: its accelerators
        // and keys must not act on a document behind the dialog.
        if (hWnd != pMsg->hwnd && !::IsWindowEnabled(hWnd))
            break;
        CWnd* pWnd = FromHandle(hWnd);
        if (pWnd != nullptr && pWnd->m_pState != nullptr && pWnd->m_pState->bToolTips)
            pWnd->FilterToolTipMessage(pMsg);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The keys typed in a dialog are its own, a modeless panel's too, not its owner's.
        if (hWnd == hWndStop || (IsKeyMessage(pMsg->message) && platform::ui::KeepsTypedKeys(hWnd)))
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return;
    // A copy, because a handler may create or destroy children and change the list during the
    // loop.
    const std::vector<HWND> children = s->children;
    for (HWND hChild : children) {
        ::SendMessage(hChild, message, wParam, lParam);
        if (bDeep) {
            // Looked up after the send, since the message may have destroyed the child. Each child
            // gets the message before its own children do; a child without a window object gets
            // it, but its descendants are not visited.
            if (CWnd* pChild = FromHandle(hChild); pChild != nullptr)
                pChild->SendMessageToDescendants(message, wParam, lParam, TRUE);
        }
    }
}

// Uses the recorded message and not a handler's arguments: a derived handler that passes a changed
// point or flag to its base handler does not change what the default handling sees.
LRESULT CWnd::Default()
{
    return DefWindowProc(g_currentMsg.message, g_currentMsg.wParam, g_currentMsg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// TRUE means the message was handled and *pResult is set; on FALSE *pResult is left alone and
// WindowProc goes on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    // WM_COMMAND and WM_NOTIFY are looked up by control ID and notification code, so they leave
    // through OnCommand and OnNotify and do not reach the message map lookup below.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR != nullptr && OnNotify(wParam, lParam, &lResult)) {
            *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    // The message map comes before the switch, so a class's own map entry for a message replaces
    // the handler call below.
    if (DispatchMessageMap(message, 0, 0, wParam, lParam, nullptr, &lResult)) {
        *pResult = lResult;
        return TRUE;
    }

    // Unpacked for every message that reaches here but meaningful only for those whose lParam
    // holds a point: x in the low word, y in the high word.
    const CPoint ptClient(static_cast<DWORD>(lParam));
    switch (message) {
    case WM_CREATE:
        lResult = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        lResult = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_MOVE:
        // Positions can be negative, left of or above the origin, so each half is sign-extended:
        // 0xFFF6 becomes -10 and not 65526. The sizes in WM_SIZE stay unsigned.
        OnMove(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        break;
    case WM_SETCURSOR:
        lResult = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<DWORD_PTR>(lParam)),
                              HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_MOUSEACTIVATE:
        lResult = OnMouseActivate(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<DWORD_PTR>(lParam)),
                                  HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_MBUTTONUP:
        OnMButtonUp(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), ptClient);
        break;
    case WM_MOUSEWHEEL:
        // The wheel's turn is signed: a high word of 0xFF88 is -120, one notch towards the user.
        // The low word holds the keys and buttons held down.
        lResult = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), ptClient);
        break;
    case WM_KEYDOWN:
        // The low word of lParam is the repeat count and the high word holds the key flags, such
        // as KF_ALTDOWN. The other key messages are split the same way.
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_SYSKEYUP:
        OnSysKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        // A scroll-bar control may handle its own notification (reflection).
        if (lParam != 0 && ReflectLastMsg(reinterpret_cast<HWND>(lParam), &lResult))
            break;
        // CScrollBar derives from CWnd alone, so the window object is the control object.
        auto* pBar = reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam)));
        // The low word of wParam is the scroll code and the high word the thumb position, which
        // therefore arrives here as 16 bits.
        if (message == WM_VSCROLL)
            OnVScroll(LOWORD(wParam), HIWORD(wParam), pBar);
        else
            OnHScroll(LOWORD(wParam), HIWORD(wParam), pBar);
        break;
    }
    case WM_CONTEXTMENU:
        // The point is in screen coordinates here, despite the variable's name: DefWindowProc
        // converts it before it sends WM_CONTEXTMENU. Both words are 0xFFFF when the keyboard
        // asked for the menu.
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), ptClient);
        break;
    case WM_GETDLGCODE:
        lResult = OnGetDlgCode();
        break;
    case WM_DRAWITEM: {
        auto* pDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (pDIS != nullptr && ReflectLastMsg(pDIS->hwndItem, &lResult))
            break;
        OnDrawItem(static_cast<int>(wParam), pDIS);
        lResult = TRUE;
        break;
    }
    case WM_MEASUREITEM: {
        auto* pMIS = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // WM_MEASUREITEM carries a control ID and no handle, so the child is looked up by ID. With
        // no such child, or one that does not handle the message, the window's own OnMeasureItem
        // is asked.
        CWnd* pChild = pMIS != nullptr ? GetDlgItem(static_cast<int>(pMIS->CtlID)) : nullptr;
        if (pChild != nullptr && ReflectLastMsg(pChild->m_hWnd, &lResult))
            break;
        OnMeasureItem(static_cast<int>(wParam), pMIS);
        lResult = TRUE;
        break;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        if (lParam != 0 && ReflectLastMsg(reinterpret_cast<HWND>(lParam), &lResult))
            break;
        // The control kind is the message's distance from WM_CTLCOLORMSGBOX. In the Windows
        // numbering WM_CTLCOLORSTATIC is 0x0138, and 0x0138 - 0x0132 = 6, which is
        // CTLCOLOR_STATIC. The case labels must therefore stay a run of consecutive messages.
        lResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                       FromHandle(reinterpret_cast<HWND>(lParam)),
                                                       message - WM_CTLCOLORMSGBOX));
        break;
    }
    default:
        // Messages without a case, such as WM_SETTEXT or WM_GETICON, go on to DefWindowProc from
        // here.
        return FALSE;
    }
    *pResult = lResult;
    // TRUE even when the handler merely called Default(): DefWindowProc has then run already, and
    // FALSE would make WindowProc run it a second time.
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For a control, wParam packs the ID and the notification code: 0x030003E9 is control 1001
    // with code 0x0300, EN_CHANGE.
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // Menus (code 0) and accelerators (code 1) are both commands.
        nCode = CN_COMMAND;
    } else if (ReflectLastMsg(hWndCtrl)) {
        // The control handled its own notification, so the parent's command handlers are not
        // asked.
        return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    // The child is asked first; once it handles the notification, the parent's map does not see
    // it.
    if (pNMHDR->hwndFrom != nullptr && ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // A tip asking for the text of a window tool names the tool by its handle: the handlers
    // are found under id 0 and read the handle from idFrom.
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    if (pNMHDR->code == TTN_NEEDTEXT && (reinterpret_cast<TOOLTIPTEXT*>(pNMHDR)->uFlags & TTF_IDISHWND))
        nID = 0;
    // WM_NOTIFY in the high word keeps these codes apart from WM_COMMAND's in the same map.
    // NM_CLICK is -2, so its low word 0xFFFE with WM_NOTIFY (0x004E) gives 0x004EFFFE. The
    // handler's answer comes back through notify.pResult.
    return OnCmdMsg(nID, MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY), &notify, nullptr);
}

// Lets a child control handle a message its parent received about it. It takes the message from
// g_currentMsg, so it may be called only while the parent is handling that message. FALSE means
// there is no window object for the child or it did not want the message.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandle(hWndChild);
    if (pChild == nullptr)
        return FALSE;
    const MSG msg = g_currentMsg;
    return pChild->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own message map for the reflected form of a parent's message. The offset
// WM_REFLECT_BASE keeps these entries apart from those for messages sent to the control itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND) {
        // The notification code is part of the lookup, and the ID is 0 because the control handles
        // its own notification whatever its ID.
        bHandled = DispatchMessageMap(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, wParam, lParam, nullptr, &lResult);
    } else if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR != nullptr) {
            AFX_NOTIFY notify;
            notify.pResult = &lResult;
            notify.pNMHDR = pNMHDR;
            // The answer travels through notify.pResult, which points at lResult, so no separate
            // result pointer is passed.
            bHandled = DispatchMessageMap(WM_REFLECT_BASE + WM_NOTIFY, LOWORD(pNMHDR->code), 0, wParam, lParam,
                                          &notify, nullptr);
        }
    } else {
        bHandled = DispatchMessageMap(WM_REFLECT_BASE + message, 0, 0, wParam, lParam, nullptr, &lResult);
    }
    // pResult may be null, as for a command, which needs no answer. When nothing handled the
    // message the caller's value stays as it was.
    if (bHandled && pResult != nullptr)
        *pResult = lResult;
    return bHandled;
}

// ---------------------------------------------------------------------------- Default handling

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Comes before the state test, so it is noted for a window without state too.
    NoteDefaultReached(m_hWnd, message);
    WndState* s = m_pState;
    if (s == nullptr)
        return 0;
    if (s->pControl != nullptr) {
        // This copy holds the control object alive through the call: its procedure may destroy the
        // window, and the state's own reference with it.
        const std::shared_ptr<ControlProc> pControl = s->pControl;
        LRESULT lResult = 0;
        // Stops when the control handled the message, or when the window lost its state during the
        // call.
        if (pControl->ControlWindowProc(message, wParam, lParam, &lResult) || m_pState == nullptr)
            return lResult;
        // Read again, because the pointer taken before the call may no longer be the window's
        // state.
        s = m_pState;
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(&ps);
        EndPaint(&ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Without a background brush the answer is 0, meaning not erased; 1 is given only after
        // the client area has been filled.
        HBRUSH hbr = ResolveBackgroundBrush(s->hbrBackground);
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (hbr == nullptr || pDC == nullptr)
            return 0;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillRect(&rc, CBrush::FromHandle(hbr));
        return 1;
    }
    case WM_SETCURSOR: {
        // The parent goes first and can settle the cursor by answering TRUE. With default handling
        // all the way up, outer windows set their class cursor before inner ones, so the innermost
        // window with a cursor has the last word.
        if ((s->dwStyle & WS_CHILD) && s->hWndParent != nullptr &&
            ::SendMessage(s->hWndParent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && s->hClassCursor != nullptr)
            ::SetCursor(s->hClassCursor);
        return FALSE;
    }
    case WM_MOUSEACTIVATE: {
        if ((s->dwStyle & WS_CHILD) && s->hWndParent != nullptr) {
            // A parent's non-zero answer is final, which lets an outer window refuse activation
            // for clicks on its children. The top of the chain answers MA_ACTIVATE.
            const LRESULT r = ::SendMessage(s->hWndParent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r != 0)
                return r;
        }
        return MA_ACTIVATE;
    }
    case WM_SETTEXT: {
        // A null pointer clears the text. The text is kept for every window, but only a top-level
        // one shows it as its widget's title.
        s->strText = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : "";
        if (!(s->dwStyle & WS_CHILD) && s->pWidget != nullptr)
            s->pWidget->setWindowTitle(QString::fromUtf8(s->strText.c_str()));
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* pBuf = reinterpret_cast<LPTSTR>(lParam);
        const int nMax = static_cast<int>(wParam);
        if (pBuf == nullptr || nMax <= 0)
            return 0;
        // nMax counts bytes and includes the terminator. For "Größe", 7 bytes in UTF-8, and nMax
        // 6, n starts at 5, inside the ß, and steps back to 4: "Grö" is copied and 4 is returned.
        int n = std::min(s->strText.GetLength(), nMax - 1);
        // Never cut a character in two.
        while (n > 0 && !platform::IsUtf8Boundary(s->strText, n))
            --n;
        std::memcpy(pBuf, s->strText.c_str(), static_cast<size_t>(n));
        pBuf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        // A length in bytes without the terminator, so a buffer for WM_GETTEXT needs one more.
        return s->strText.GetLength();
    case WM_SETICON:
        return reinterpret_cast<LRESULT>(SetStateIcon(s, wParam, reinterpret_cast<HICON>(lParam)));
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(s->hIcons[wParam == ICON_BIG ? ICON_BIG : ICON_SMALL]);
    case WM_CONTEXTMENU:
        // Each child passes the request to its parent until a handler takes it; an unhandled one
        // ends at the top-level window.
        if ((s->dwStyle & WS_CHILD) && s->hWndParent != nullptr)
            ::SendMessage(s->hWndParent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // The context menu request grows out of the default handling of the button's release, so a
        // WM_RBUTTONUP handler that does not call Default() suppresses it. It is sent to this
        // window first, whose own handlers see it before the parent's.
        CPoint pt(static_cast<DWORD>(lParam));
        ClientToScreen(&pt);
        ::SendMessage(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                      MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The menu key or Shift+F10 asks for the context menu on release. GetKeyState is negative
        // while the key is down, and the 0xFFFF pair stands for (-1, -1), no mouse position.
        if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
            ::SendMessage(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, whichever child has the keyboard. WM_CLOSE is posted
        // and not sent, so the window is not destroyed while this key message is still being
        // handled.
        if (wParam == VK_F4 && (HIWORD(static_cast<DWORD_PTR>(lParam)) & KF_ALTDOWN)) {
            if (CWnd* pTop = GetTopLevelParent(); pTop != nullptr)
                pTop->PostMessage(WM_CLOSE);
        }
        return 0;
    case WM_ACTIVATE:
        // Runs for an activation of a window that is not minimized (the high word is non-zero when
        // it is), and not during a focus change already under way, which would be overridden. A
        // focus already inside the window is left alone; with no saved window the focus goes to
        // this one.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && !IsFocusChangePending()) {
            HWND hFocus = ::GetFocus();
            // The focus goes back where it was when the window lost the activation.
            if (hFocus == nullptr || !IsSelfOrDescendant(hFocus, m_hWnd)) {
                const HWND hSaved = TakeFocusOnDeactivate(m_hWnd);
                ::SetFocus(hSaved != nullptr ? hSaved : m_hWnd);
            }
        }
        return 0;
    default:
        return 0;
    }
}

// Default handlers: each passes its message to DefWindowProc.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
// DefWindowProc answers 0 to the colour messages unless the window's control object handles them,
// so the brush is normally null here.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

void CWnd::OnNcDestroy()
{
    // The main window gone ends the program's loop.
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this) {
        // Cleared before the rest of the teardown, so that the thread does not keep a pointer to a
        // window object that may soon be deleted.
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The order matters. Default handling needs the state, which DetachFromLayer releases, and
    // PostNcDestroy comes last because an override may delete the object; nothing may touch it
    // after that call.
    Default();
    DetachFromLayer();
    PostNcDestroy();
}

// The base class does not delete itself, so objects on the stack or inside others can be used. A
// class whose objects live on the heap and own themselves overrides this with delete this.
void CWnd::PostNcDestroy() {}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

// ---------------------------------------------------------------------------- Modal loops

int CWnd::RunModalLoop(DWORD dwFlags)
{
    // The handle is kept aside because m_hWnd may change if the window is destroyed during the
    // loop. The object itself must outlive the loop, as its flags and result are read afterwards.
    HWND hWnd = m_hWnd;
    // WF_MODALLOOP marks that a loop is running, while WF_CONTINUEMODAL is what ContinueModal()
    // reports and EndModalLoop() clears.
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    RunModalLoopFor(this, hWnd, (dwFlags & MLF_SHOWONIDLE) != 0);
    if (IsWindow(hWnd))
        m_nFlags &= ~WF_MODALLOOP;
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the flag is cleared, so the result is in place once the loop may end. A later
    // call still replaces the result but does not wake the loop again.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // A loop waiting for events would otherwise notice the cleared flag only when the next
        // event arrived.
        WakeEventLoop();
    }
}

// ---------------------------------------------------------------------------- Focus, capture

CWnd* CWnd::SetFocus()
{
    // Gives back the window that had the focus before, not this one; the activation and capture
    // setters below follow the same pattern.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // In Win32 a timer set without a window is not tied to one and ignores the ID given, so
    // KillTimer could not find it by that ID. The answer 0 means no timer was set.
    if (m_hWnd == nullptr)
        return 0;
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---------------------------------------------------------------------------- Caret

void CWnd::CreateCaret(CBitmap* pBitmap)
{
    ::CreateCaret(m_hWnd, pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr, 0, 0);
}

// With no bitmap the caret is a solid block of the given size.
void CWnd::CreateSolidCaret(int nWidth, int nHeight)
{
    ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight);
}

// The value 1 is Win32's mark for a gray caret and not a real bitmap handle; it must not be used
// or freed as one.
void CWnd::CreateGrayCaret(int nWidth, int nHeight)
{
    ::CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(1), nWidth, nHeight);
}

CPoint CWnd::GetCaretPos()
{
    CPoint pt;
    ::GetCaretPos(&pt);
    return pt;
}

void CWnd::SetCaretPos(POINT point)
{
    ::SetCaretPos(point.x, point.y);
}

void CWnd::HideCaret()
{
    ::HideCaret(m_hWnd);
}

void CWnd::ShowCaret()
{
    ::ShowCaret(m_hWnd);
}

// ---------------------------------------------------------------------------- Message boxes

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // A null caption is replaced by the program's name; an empty string is passed on as it is.
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
