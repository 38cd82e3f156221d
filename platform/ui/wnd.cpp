#include "platform/ui/wnd.h"

#include "platform/core/debug.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/surface.h"
#include "platform/ui/caret.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wndclass.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

using platform::ui::StateOf;
using platform::ui::WndState;

namespace platform::ui {

namespace {

struct HandleTable {
    std::unordered_map<HWND, CWnd*> map;
    std::vector<HWND> order;
    // Handles count up and are never reused, so a stale one finds nothing.
    std::uintptr_t nNext = 0x10000;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

const char kHwndProperty[] = "vellumetHwnd";

// The message being handled now, for Default().
MSG g_currentMsg;

QRect ToQRect(const RECT& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

RECT ToRect(const QRect& r)
{
    RECT rc;
    rc.left = r.left();
    rc.top = r.top();
    rc.right = r.left() + r.width();
    rc.bottom = r.top() + r.height();
    return rc;
}

bool IsTopLevelStyle(DWORD dwStyle)
{
    return (dwStyle & WS_CHILD) == 0;
}

} // namespace

HWND TopLevelOf(HWND hWnd)
{
    HWND hTop = hWnd;
    for (WndState* s = StateOf(hWnd); s != nullptr && (s->dwStyle & WS_CHILD); s = StateOf(s->hWndParent))
        hTop = s->hWndParent;
    return hTop;
}

bool IsSelfOrDescendant(HWND hWnd, HWND hAncestor)
{
    for (HWND h = hWnd; h != nullptr;) {
        if (h == hAncestor)
            return true;
        WndState* s = StateOf(h);
        if (s == nullptr || !(s->dwStyle & WS_CHILD))
            return false;
        h = s->hWndParent;
    }
    return false;
}

HWND AllocateWindowHandle(CWnd* pWnd)
{
    HandleTable& t = Handles();
    t.nNext += 4;
    HWND hWnd = reinterpret_cast<HWND>(t.nNext);
    t.map[hWnd] = pWnd;
    t.order.push_back(hWnd);
    return hWnd;
}

void FreeWindowHandle(HWND hWnd)
{
    HandleTable& t = Handles();
    t.map.erase(hWnd);
    t.order.erase(std::remove(t.order.begin(), t.order.end(), hWnd), t.order.end());
}

std::vector<HWND> AllWindowHandles()
{
    return Handles().order;
}

WndState* StateOf(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? pWnd->GetWndState() : nullptr;
}

WndState* StateOf(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->GetWndState() : nullptr;
}

CWnd* WndFromWidget(const QWidget* pWidget)
{
    for (const QWidget* w = pWidget; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(kHwndProperty);
        if (v.isValid())
            return CWnd::FromHandle(reinterpret_cast<HWND>(v.value<quintptr>()));
    }
    return nullptr;
}

QWidget* WidgetOf(const CWnd* pWnd)
{
    WndState* s = StateOf(pWnd);
    return s != nullptr ? s->pWidget.data() : nullptr;
}

QImage* SurfaceOf(CWnd* pWnd)
{
    WndState* s = StateOf(pWnd);
    if (s == nullptr || s->bNative || s->surface.isNull())
        return nullptr;
    return &s->surface;
}

void ShowSurface(CWnd* pWnd, const QRect& rect)
{
    if (QWidget* w = WidgetOf(pWnd); w != nullptr)
        w->update(rect);
}

QSize ClientSizeOf(WndState* s)
{
    if (s->pWidget == nullptr)
        return QSize();
    if (s->bNative)
        return s->pWidget->size();
    return LayoutScrollBars(s).size();
}

void ResizeSurface(WndState* s, const QSize& size)
{
    if (s->bNative)
        return;
    const QSize old = s->surface.size();
    if (old == size)
        return;
    QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!s->surface.isNull() && !image.isNull()) {
        for (int y = 0; y < std::min(old.height(), size.height()); ++y)
            std::memcpy(image.scanLine(y), s->surface.constScanLine(y),
                        static_cast<size_t>(std::min(old.width(), size.width())) * 4);
    }
    // Assigned in place: a DC open on the surface keeps drawing on the same image object.
    s->surface = image;
    const QRect all(QPoint(0, 0), size);
    const bool bRedrawAll = s->surface.isNull() || old.isEmpty() ||
                            ((s->nClassStyle & CS_HREDRAW) && old.width() != size.width()) ||
                            ((s->nClassStyle & CS_VREDRAW) && old.height() != size.height());
    QRegion newPart = bRedrawAll ? QRegion(all) : QRegion(all).subtracted(QRegion(QRect(QPoint(0, 0), old)));
    s->updateRegion = (s->updateRegion & QRegion(all)) + newPart;
    if (!newPart.isEmpty()) {
        s->bEraseNeeded = true;
        RequestPaint();
    }
}

void ReportGeometry(WndState* s)
{
    if (s == nullptr || s->pWidget == nullptr || !s->bCreated)
        return;
    HWND hWnd = s->hWnd;
    const QSize size = ClientSizeOf(s);
    ResizeSurface(s, size);
    const CSize sizeNew(size.width(), size.height());
    if (!s->bSizeKnown || sizeNew != s->sizeClient) {
        s->bSizeKnown = true;
        s->sizeClient = sizeNew;
        const UINT nType = s->bMinimized ? SIZE_MINIMIZED : (s->bMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        CallWndProc(s->pWnd, WM_SIZE, nType, MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
        s = StateOf(hWnd);
        if (s == nullptr)
            return;
    }
    const QPoint pos = IsTopLevelStyle(s->dwStyle) ? s->pWidget->mapToGlobal(QPoint(0, 0)) : s->pWidget->pos();
    const CPoint ptNew(pos.x(), pos.y());
    if (!s->bPositionKnown || ptNew != s->ptPosition) {
        s->bPositionKnown = true;
        s->ptPosition = ptNew;
        CallWndProc(s->pWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(pos.x()), static_cast<WORD>(pos.y())));
    }
}

BOOL CreateWindowFromStruct(CWnd* pWnd, CREATESTRUCT& cs, QWidget* pNativeWidget)
{
    EnsureApplication();
    CWnd* pParent = cs.hwndParent != nullptr ? CWnd::FromHandle(cs.hwndParent) : nullptr;
    const bool bChild = (cs.style & WS_CHILD) != 0;
    // A child needs a live parent, as on Windows; a stale owner is refused too.
    if ((cs.hwndParent != nullptr && pParent == nullptr) || (bChild && pParent == nullptr) || pWnd->m_hWnd != nullptr) {
        delete pNativeWidget;
        return FALSE;
    }

    const WNDCLASS wc = FindWndClass(cs.lpszClass);
    auto* s = new WndState;
    s->pWnd = pWnd;
    s->bNative = pNativeWidget != nullptr;
    s->dwStyle = static_cast<DWORD>(cs.style) & ~WS_VISIBLE;
    s->dwExStyle = cs.dwExStyle;
    s->strText = cs.lpszName != nullptr && !IS_INTRESOURCE(cs.lpszName) ? cs.lpszName : "";
    s->nClassStyle = wc.style;
    s->hClassCursor = wc.hCursor;
    s->hbrBackground = wc.hbrBackground;
    if (bChild) {
        s->hWndParent = pParent->m_hWnd;
        s->nID = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cs.hMenu));
    } else if (pParent != nullptr) {
        // The owner of a top-level window is always a top-level window.
        CWnd* pTop = pParent;
        for (WndState* ps = StateOf(pTop); ps != nullptr && (ps->dwStyle & WS_CHILD) && ps->hWndParent != nullptr;
             ps = StateOf(pTop))
            pTop = CWnd::FromHandle(ps->hWndParent);
        s->hWndOwner = pTop->m_hWnd;
    }
    WndState::Bind(pWnd, s);
    pWnd->m_hWnd = AllocateWindowHandle(pWnd);
    s->hWnd = pWnd->m_hWnd;
    if (bChild)
        StateOf(pParent)->children.push_back(pWnd->m_hWnd);

    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (cx == CW_USEDEFAULT) {
        cx = 800;
        cy = 600;
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);

    QWidget* pParentWidget = nullptr;
    if (bChild)
        pParentWidget = WidgetOf(pParent);
    else if (s->hWndOwner != nullptr)
        pParentWidget = WidgetOf(CWnd::FromHandle(s->hWndOwner));
    QWidget* w = pNativeWidget;
    if (w != nullptr) {
        if (bChild)
            w->setParent(pParentWidget);
        else
            w->setParent(pParentWidget, Qt::Window);
    } else {
        w = MakeWindowWidget(s, pParentWidget);
    }
    s->pWidget = w;
    w->setProperty(kHwndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(s->hWnd)));
    w->setGeometry(x, y, cx, cy);
    if (!bChild)
        w->setWindowTitle(QString::fromUtf8(s->strText.c_str()));
    if (bChild && (cs.style & WS_DISABLED))
        w->setEnabled(false);
    InstallEventTranslation(w);
    ResizeSurface(s, ClientSizeOf(s));

    HWND hWnd = s->hWnd;
    const LRESULT lResult = CallWndProc(pWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    s = StateOf(hWnd);
    if (s == nullptr)
        return FALSE;
    if (lResult == -1) {
        pWnd->DestroyWindow();
        return FALSE;
    }
    s->bCreated = true;
    ReportGeometry(s);
    s = StateOf(hWnd);
    if (s == nullptr)
        return FALSE;
    if (cs.style & WS_VISIBLE)
        pWnd->ShowWindow((cs.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (bChild ? SW_SHOWNA : SW_SHOW));
    return IsWindow(hWnd);
}

BOOL CreateNativeWindow(CWnd* pWnd, QWidget* pWidget, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPCTSTR lpszWindowName)
{
    if (pWnd == nullptr || pWidget == nullptr) {
        delete pWidget;
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID));
    return CreateWindowFromStruct(pWnd, cs, pWidget);
}

} // namespace platform::ui

using namespace platform::ui;

// ---------------------------------------------------------------------------- CWnd basics

CWnd::CWnd() = default;

CWnd::CWnd(HWND hWndSpecial)
{
    m_hWnd = hWndSpecial;
}

CWnd::~CWnd()
{
    if (m_pState != nullptr) {
        // A window object going away with its window still alive: the window goes too,
        // with the handlers of this class (the derived parts are already gone).
        DestroyWindow();
    }
    if (m_pState != nullptr)
        DetachFromLayer();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    auto& map = Handles().map;
    auto it = map.find(hWnd);
    return it != map.end() ? it->second : nullptr;
}

const MSG* CWnd::GetCurrentMessage()
{
    return &g_currentMsg;
}

LRESULT platform::ui::CallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || pWnd->GetWndState() == nullptr)
        return 0;
    const MSG saved = g_currentMsg;
    g_currentMsg.hwnd = pWnd->m_hWnd;
    g_currentMsg.message = message;
    g_currentMsg.wParam = wParam;
    g_currentMsg.lParam = lParam;
    const LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);
    g_currentMsg = saved;
    return lResult;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandle(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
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
    const std::vector<HWND> children = s->children;
    for (HWND hChild : children) {
        ::SendMessage(hChild, message, wParam, lParam);
        if (bDeep) {
            if (CWnd* pChild = FromHandle(hChild); pChild != nullptr)
                pChild->SendMessageToDescendants(message, wParam, lParam, TRUE);
        }
    }
}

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

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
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
    if (DispatchMessageMap(message, 0, 0, wParam, lParam, nullptr, &lResult)) {
        *pResult = lResult;
        return TRUE;
    }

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
        lResult = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), ptClient);
        break;
    case WM_KEYDOWN:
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
        if (message == WM_VSCROLL)
            OnVScroll(LOWORD(wParam), HIWORD(wParam), pBar);
        else
            OnHScroll(LOWORD(wParam), HIWORD(wParam), pBar);
        break;
    }
    case WM_CONTEXTMENU:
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
        lResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                       FromHandle(reinterpret_cast<HWND>(lParam)),
                                                       message - WM_CTLCOLORMSGBOX));
        break;
    }
    default:
        return FALSE;
    }
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // Menus (code 0) and accelerators (code 1) are both commands.
        nCode = CN_COMMAND;
    } else if (ReflectLastMsg(hWndCtrl)) {
        return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    if (pNMHDR->hwndFrom != nullptr && ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY), &notify, nullptr);
}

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

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND) {
        bHandled = DispatchMessageMap(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, wParam, lParam, nullptr, &lResult);
    } else if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR != nullptr) {
            AFX_NOTIFY notify;
            notify.pResult = &lResult;
            notify.pNMHDR = pNMHDR;
            bHandled = DispatchMessageMap(WM_REFLECT_BASE + WM_NOTIFY, LOWORD(pNMHDR->code), 0, wParam, lParam,
                                          &notify, nullptr);
        }
    } else {
        bHandled = DispatchMessageMap(WM_REFLECT_BASE + message, 0, 0, wParam, lParam, nullptr, &lResult);
    }
    if (bHandled && pResult != nullptr)
        *pResult = lResult;
    return bHandled;
}

// ---------------------------------------------------------------------------- Default handling

namespace {

// A window's own surface DC, limited to the region when given.
HDC SurfaceDC(CWnd* pWnd, const QRegion* pRegion)
{
    WndState* s = StateOf(pWnd);
    if (s == nullptr || s->bNative || s->surface.isNull())
        return nullptr;
    HDC hDC = platform::gdi::CreateSurfaceDC(&s->surface, pWnd);
    if (hDC != nullptr) {
        ++s->nOpenDCs;
        if (pRegion != nullptr)
            platform::gdi::SetSurfaceVisibleRegion(hDC, *pRegion);
    }
    return hDC;
}

void ReleaseSurfaceDC(CWnd* pWnd, HDC hDC)
{
    if (hDC == nullptr)
        return;
    ::DeleteDC(hDC);
    if (WndState* s = StateOf(pWnd); s != nullptr) {
        if (s->nOpenDCs > 0)
            --s->nOpenDCs;
        ShowSurface(pWnd, s->surface.rect());
    }
}


} // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    NoteDefaultReached(m_hWnd, message);
    WndState* s = m_pState;
    if (s == nullptr)
        return 0;
    if (s->pControl != nullptr) {
        const std::shared_ptr<ControlProc> pControl = s->pControl;
        LRESULT lResult = 0;
        if (pControl->ControlWindowProc(message, wParam, lParam, &lResult) || m_pState == nullptr)
            return lResult;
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
        if ((s->dwStyle & WS_CHILD) && s->hWndParent != nullptr &&
            ::SendMessage(s->hWndParent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && s->hClassCursor != nullptr)
            ::SetCursor(s->hClassCursor);
        return FALSE;
    }
    case WM_MOUSEACTIVATE: {
        if ((s->dwStyle & WS_CHILD) && s->hWndParent != nullptr) {
            const LRESULT r = ::SendMessage(s->hWndParent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r != 0)
                return r;
        }
        return MA_ACTIVATE;
    }
    case WM_SETTEXT: {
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
        int n = std::min(s->strText.GetLength(), nMax - 1);
        // Never cut a character in two.
        while (n > 0 && !platform::IsUtf8Boundary(s->strText, n))
            --n;
        std::memcpy(pBuf, s->strText.c_str(), static_cast<size_t>(n));
        pBuf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return s->strText.GetLength();
    case WM_CONTEXTMENU:
        if ((s->dwStyle & WS_CHILD) && s->hWndParent != nullptr)
            ::SendMessage(s->hWndParent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        CPoint pt(static_cast<DWORD>(lParam));
        ClientToScreen(&pt);
        ::SendMessage(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                      MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
            ::SendMessage(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (HIWORD(static_cast<DWORD_PTR>(lParam)) & KF_ALTDOWN)) {
            if (CWnd* pTop = GetTopLevelParent(); pTop != nullptr)
                pTop->PostMessage(WM_CLOSE);
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && !IsFocusChangePending()) {
            HWND hFocus = ::GetFocus();
            if (hFocus == nullptr || !IsSelfOrDescendant(hFocus, m_hWnd))
                ::SetFocus(m_hWnd);
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? pWnd->CWnd::DefWindowProc(message, wParam, lParam) : 0;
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
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

void CWnd::OnNcDestroy()
{
    // The main window gone ends the program's loop.
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this) {
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
    DetachFromLayer();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    CWnd* pOld = FromHandle(hWnd);
    if (m_hWnd != nullptr || pOld == nullptr || pOld == this) {
        ASSERT(m_hWnd == nullptr && pOld != nullptr && pOld != this);
        return FALSE;
    }
    // The window keeps its state and its control behaviour; only the object that receives
    // its messages changes. The previous object is left without a window.
    WndState* s = pOld->m_pState;
    WndState::Bind(pOld, nullptr);
    pOld->m_hWnd = nullptr;
    Handles().map[hWnd] = this;
    s->pWnd = this;
    WndState::Bind(this, s);
    m_hWnd = hWnd;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* pItem = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    return pItem != nullptr && SubclassWindow(pItem->m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

// ---------------------------------------------------------------------------- Creation

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // The class library's Create makes child windows; top-level ones come from CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr) {
        ASSERT(m_hWnd == nullptr); // one window per object
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    return CreateWindowFromStruct(this, cs, nullptr);
}

BOOL CWnd::DestroyWindow()
{
    if (m_pState == nullptr || m_hWnd == nullptr || m_pState->bDestroying)
        return FALSE;
    HWND hWnd = m_hWnd;
    DestroyTree();
    return !IsWindow(hWnd);
}

void CWnd::DestroyTree()
{
    HWND hWnd = m_hWnd;
    // Owned windows go first, whole.
    for (HWND h : AllWindowHandles()) {
        WndState* so = StateOf(h);
        if (so != nullptr && so->hWndOwner == hWnd && !so->bDestroying)
            ::DestroyWindow(h);
    }
    WndState* s = StateOf(hWnd);
    if (s == nullptr)
        return;
    s->bDestroying = true;
    KillWindowTimers(hWnd);
    CaretWindowDestroyed(hWnd);
    if (HWND hCapture = ::GetCapture(); hCapture != nullptr && IsSelfOrDescendant(hCapture, hWnd))
        ::ReleaseCapture();
    ForgetFocusAndActivation(hWnd);
    if (s->pWidget != nullptr && !(s->dwStyle & WS_CHILD))
        s->pWidget->hide();
    s->dwStyle &= ~WS_VISIBLE;

    CallWndProc(this, WM_DESTROY, 0, 0);
    s = StateOf(hWnd);
    if (s == nullptr)
        return;
    const std::vector<HWND> children = s->children;
    for (HWND hChild : children) {
        if (CWnd* pChild = FromHandle(hChild); pChild != nullptr && pChild->m_pState != nullptr &&
                                               !pChild->m_pState->bDestroying)
            pChild->DestroyTree();
    }
    // WM_NCDESTROY may end with the object deleting itself.
    CWnd* pSelf = FromHandle(hWnd);
    if (pSelf == nullptr)
        return;
    CallWndProc(pSelf, WM_NCDESTROY, 0, 0);
    // A class whose OnNcDestroy did not reach the base still loses its window.
    if (CWnd* pLeft = FromHandle(hWnd); pLeft != nullptr)
        pLeft->DetachFromLayer();
}

void CWnd::DetachFromLayer()
{
    WndState* s = m_pState;
    if (s == nullptr)
        return;
    HWND hWnd = m_hWnd;
    if (WndState* sp = StateOf(s->hWndParent); sp != nullptr)
        sp->children.erase(std::remove(sp->children.begin(), sp->children.end(), hWnd), sp->children.end());
    for (auto& bar : s->scroll)
        bar.pBar = nullptr;
    if (s->pWidget != nullptr) {
        s->pWidget->setProperty(kHwndProperty, QVariant());
        DisposeWidget(s->pWidget);
    }
    FreeWindowHandle(hWnd);
    WndState::Bind(this, nullptr);
    if (s->nOpenDCs > 0) {
        // A DC still open on the surface (released after the window went) must not draw into
        // freed memory: the state is kept, unreachable, for the rest of the run.
        static std::vector<std::unique_ptr<WndState>> orphans;
        s->pWnd = nullptr;
        orphans.emplace_back(s);
    } else {
        delete s;
    }
    m_hWnd = nullptr;
}

// ---------------------------------------------------------------------------- Modal loops

int CWnd::RunModalLoop(DWORD dwFlags)
{
    HWND hWnd = m_hWnd;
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
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        WakeEventLoop();
    }
}

// ---------------------------------------------------------------------------- Window state

DWORD CWnd::GetStyle() const
{
    return m_pState != nullptr ? m_pState->dwStyle : 0;
}

DWORD CWnd::GetExStyle() const
{
    return m_pState != nullptr ? m_pState->dwExStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (m_pState == nullptr)
        return FALSE;
    const DWORD dwOld = m_pState->dwStyle;
    // Visibility, enabling and scroll bars have their own calls, which keep the widget in step.
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if ((dwNew ^ dwOld) & WS_VISIBLE)
        ShowWindow((dwNew & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((dwNew ^ dwOld) & WS_DISABLED)
        EnableWindow((dwNew & WS_DISABLED) == 0);
    if (m_pState == nullptr)
        return FALSE;
    m_pState->dwStyle = (dwNew & ~(WS_VISIBLE | WS_DISABLED)) | (m_pState->dwStyle & (WS_VISIBLE | WS_DISABLED));
    if ((dwNew ^ dwOld) & (WS_HSCROLL | WS_VSCROLL)) {
        for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
            const DWORD bit = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
            m_pState->scroll[nBar].bShown = (dwNew & bit) != 0;
        }
        ReportGeometry(m_pState);
    }
    if (nFlags != 0 && m_pState != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return dwNew != dwOld;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (m_pState == nullptr)
        return FALSE;
    const DWORD dwOld = m_pState->dwExStyle;
    m_pState->dwExStyle = (dwOld & ~dwRemove) | dwAdd;
    if (nFlags != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return m_pState->dwExStyle != dwOld;
}

int CWnd::GetDlgCtrlID() const
{
    return m_pState != nullptr && (m_pState->dwStyle & WS_CHILD) ? static_cast<int>(m_pState->nID) : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    if (m_pState == nullptr || !(m_pState->dwStyle & WS_CHILD))
        return 0;
    const int nOld = static_cast<int>(m_pState->nID);
    m_pState->nID = static_cast<UINT>(nID);
    return nOld;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (m_pState == nullptr)
        return nullptr;
    for (HWND hChild : m_pState->children) {
        WndState* sc = StateOf(hChild);
        if (sc != nullptr && static_cast<int>(sc->nID) == nID)
            return sc->pWnd;
    }
    return nullptr;
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    if (phWnd != nullptr) {
        CWnd* p = GetDlgItem(nID);
        *phWnd = p != nullptr ? p->m_hWnd : nullptr;
    }
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return nullptr;
    CWnd* pOld = GetParent();
    WndState* sNew = StateOf(pWndNewParent);
    if (pWndNewParent != nullptr && sNew == nullptr)
        return nullptr;
    if ((s->dwStyle & WS_CHILD) && sNew == nullptr)
        return nullptr; // a child window cannot be without a parent here
    if (s->dwStyle & WS_CHILD) {
        if (WndState* sp = StateOf(s->hWndParent); sp != nullptr)
            sp->children.erase(std::remove(sp->children.begin(), sp->children.end(), m_hWnd), sp->children.end());
        s->hWndParent = pWndNewParent->m_hWnd;
        sNew->children.push_back(m_hWnd);
        const bool bVisible = s->pWidget->isVisibleTo(s->pWidget->parentWidget());
        s->pWidget->setParent(sNew->pWidget);
        s->pWidget->setVisible(bVisible);
    } else {
        s->hWndOwner = pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr;
    }
    return pOld;
}

CWnd* CWnd::GetOwner() const
{
    if (m_pState != nullptr && m_pState->hWndOwner != nullptr)
        return FromHandle(m_pState->hWndOwner);
    return GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (m_pState != nullptr)
        m_pState->hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_pState == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    for (HWND hParent = ::GetParent(hWnd); hParent != nullptr; hParent = ::GetParent(hParent))
        hWnd = hParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    WndState* s = m_pState;
    if (s == nullptr)
        return nullptr;
    if (nCmd == GW_CHILD)
        return s->children.empty() ? nullptr : FromHandle(s->children.front());
    if (nCmd == GW_OWNER)
        return FromHandle(s->hWndOwner);
    std::vector<HWND> siblings;
    if ((s->dwStyle & WS_CHILD) && StateOf(s->hWndParent) != nullptr) {
        siblings = StateOf(s->hWndParent)->children;
    } else {
        for (HWND h : AllWindowHandles()) {
            if (WndState* sh = StateOf(h); sh != nullptr && !(sh->dwStyle & WS_CHILD))
                siblings.push_back(h);
        }
    }
    auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    if (siblings.empty() || it == siblings.end())
        return nullptr;
    switch (nCmd) {
    case GW_HWNDFIRST:
        return FromHandle(siblings.front());
    case GW_HWNDLAST:
        return FromHandle(siblings.back());
    case GW_HWNDNEXT:
        return it + 1 != siblings.end() ? FromHandle(*(it + 1)) : nullptr;
    case GW_HWNDPREV:
        return it != siblings.begin() ? FromHandle(*(it - 1)) : nullptr;
    default:
        return nullptr;
    }
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return GetWindow(nFlag == GW_HWNDPREV ? GW_HWNDPREV : GW_HWNDNEXT);
}

CWnd* CWnd::GetTopWindow() const
{
    return GetWindow(GW_CHILD);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    if (pWnd == nullptr || pWnd == this || pWnd->m_hWnd == nullptr)
        return FALSE;
    return IsSelfOrDescendant(pWnd->m_hWnd, m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pState != nullptr && !(m_pState->dwStyle & WS_DISABLED);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return FALSE;
    const BOOL bWasDisabled = (s->dwStyle & WS_DISABLED) != 0;
    if (bWasDisabled == !bEnable)
        return bWasDisabled;
    if (bEnable)
        s->dwStyle &= ~WS_DISABLED;
    else
        s->dwStyle |= WS_DISABLED;
    // Children take Qt's enabling (which also greys native controls); a top-level window only
    // refuses input, so that disabling an owner does not disable the dialog it owns.
    if ((s->dwStyle & WS_CHILD) && s->pWidget != nullptr)
        s->pWidget->setEnabled(bEnable != 0);
    if (!bEnable) {
        if (HWND hFocus = ::GetFocus(); hFocus != nullptr && IsSelfOrDescendant(hFocus, m_hWnd) && (s->dwStyle & WS_CHILD))
            ::SetFocus(nullptr);
        if (HWND hCapture = ::GetCapture(); hCapture != nullptr && IsSelfOrDescendant(hCapture, m_hWnd))
            ::ReleaseCapture();
    }
    SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsIconic() const
{
    return m_pState != nullptr && m_pState->bMinimized;
}

BOOL CWnd::IsZoomed() const
{
    return m_pState != nullptr && m_pState->bMaximized;
}

// ---------------------------------------------------------------------------- Text

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString != nullptr ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(std::max(nMaxCount, 0)),
                                          reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLen = GetWindowTextLength();
    char* pBuf = rString.GetBuffer(nLen + 1);
    pBuf[0] = '\0';
    GetWindowText(pBuf, nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* p = GetDlgItem(nID); p != nullptr)
        p->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    CWnd* p = GetDlgItem(nID);
    if (p == nullptr) {
        if (lpStr != nullptr && nMaxCount > 0)
            lpStr[0] = '\0';
        return 0;
    }
    return p->GetWindowText(lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID); p != nullptr)
        p->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    char sz[24];
    if (bSigned)
        std::snprintf(sz, sizeof sz, "%d", static_cast<int>(nValue));
    else
        std::snprintf(sz, sizeof sz, "%u", nValue);
    SetDlgItemText(nID, sz);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    if (lpTrans != nullptr)
        *lpTrans = FALSE;
    CString str;
    if (GetDlgItem(nID) == nullptr)
        return 0;
    GetDlgItemText(nID, str);
    // Blanks around the number are allowed; anything else, or a value out of range, fails.
    str.Trim();
    const char* p = str.c_str();
    bool bNegative = false;
    if (*p == '-' && bSigned) {
        bNegative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    if (*p != '\0')
        return 0;
    if (bSigned && value > (bNegative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTrans != nullptr)
        *lpTrans = TRUE;
    const long long signedValue = bNegative ? -static_cast<long long>(value) : static_cast<long long>(value);
    return static_cast<UINT>(signedValue);
}

namespace {
// The check-state messages of the dialog layer's buttons.
constexpr UINT kButtonGetCheck = 0x00F0;
constexpr UINT kButtonSetCheck = 0x00F1;
} // namespace

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* p = GetDlgItem(nIDButton); p != nullptr)
        p->SendMessage(kButtonSetCheck, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* p = GetDlgItem(nIDButton);
    return p != nullptr ? static_cast<UINT>(p->SendMessage(kButtonGetCheck)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        CheckDlgButton(nID, nID == nIDCheckButton ? 1 : 0);
}

// ---------------------------------------------------------------------------- Geometry

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT();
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

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    if (lpRect != nullptr)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    WndState* s = m_pState;
    if (s == nullptr || s->pWidget == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    QWidget* w = s->pWidget;
    QRect geometry = w->geometry();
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

BOOL CWnd::ShowWindow(int nCmdShow)
{
    WndState* s = m_pState;
    if (s == nullptr || s->pWidget == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    const BOOL bWasVisible = (s->dwStyle & WS_VISIBLE) != 0;
    const bool bShow = nCmdShow != SW_HIDE;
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
        bActivate = nCmdShow == SW_SHOWMINIMIZED;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        s->dwStyle |= WS_VISIBLE;
        s->dwStyle &= ~WS_MAXIMIZE;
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
        s->updateRegion = QRegion(s->surface.rect());
        s->bEraseNeeded = true;
        RequestPaint();
    }
    ReportGeometry(s);
    if (!IsWindow(hWnd))
        return bWasVisible;
    if (bTopLevel && bActivate)
        ::SetActiveWindow(m_hWnd);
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
    int x = rcCenter.left + (rcCenter.Width() - rcWindow.Width()) / 2;
    int y = rcCenter.top + (rcCenter.Height() - rcWindow.Height()) / 2;
    // Keep the window on the screen.
    x = std::max(rcScreen.left, std::min(x, rcScreen.right - rcWindow.Width()));
    y = std::max(rcScreen.top, std::min(y, rcScreen.bottom - rcWindow.Height()));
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
    const UINT length = lpwndpl->length;
    *lpwndpl = WINDOWPLACEMENT();
    lpwndpl->length = length;
    lpwndpl->showCmd = m_pState->bMaximized ? SW_SHOWMAXIMIZED : (m_pState->bMinimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    QRect normal = m_pState->pWidget->geometry();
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
    if (rc.right < rc.left || rc.bottom < rc.top)
        return FALSE;
    MoveWindow(&rc, TRUE);
    if (m_pState == nullptr)
        return FALSE;
    if (IsWindowVisible() || lpwndpl->showCmd != SW_HIDE)
        ShowWindow(static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}

// ---------------------------------------------------------------------------- Focus, capture

CWnd* CWnd::SetFocus()
{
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
    if (m_hWnd == nullptr)
        return 0;
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---------------------------------------------------------------------------- Painting

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    PaintWindowNow(this);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return FALSE;
    const QRect r = s->updateRegion.boundingRect();
    if (lpRect != nullptr)
        *lpRect = r.isEmpty() ? RECT() : ToRect(r);
    if (bErase && s->bEraseNeeded && !r.isEmpty()) {
        s->bEraseNeeded = false;
        const QRegion region = s->updateRegion;
        if (HDC hDC = SurfaceDC(this, &region); hDC != nullptr) {
            SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC));
            ReleaseSurfaceDC(this, hDC);
        }
    }
    return !r.isEmpty();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    if (m_pState == nullptr)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0 && !(flags & RDW_NOERASE));
    if (flags & RDW_VALIDATE)
        ValidateRect(lpRectUpdate);
    if (flags & RDW_ALLCHILDREN) {
        const std::vector<HWND> children = m_pState->children;
        for (HWND h : children) {
            if (CWnd* p = FromHandle(h); p != nullptr)
                p->RedrawWindow(nullptr, nullptr, flags);
        }
    }
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return TRUE;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    WndState* s = m_pState;
    if (s == nullptr || s->surface.isNull() || (xAmount == 0 && yAmount == 0))
        return;
    const QRect client = s->surface.rect();
    const QRect scroll = lpRect != nullptr ? ToQRect(*lpRect) & client : client;
    const QRect clip = lpClipRect != nullptr ? ToQRect(*lpClipRect) & client : client;
    CaretSuspend(m_hWnd);
    const QRect target = scroll.translated(xAmount, yAmount) & clip;
    if (!target.isEmpty()) {
        const QImage moved = s->surface.copy(target.translated(-xAmount, -yAmount));
        for (int y = 0; y < target.height(); ++y)
            std::memcpy(s->surface.scanLine(target.top() + y) + static_cast<size_t>(target.left()) * 4,
                        moved.constScanLine(y), static_cast<size_t>(target.width()) * 4);
    }
    // What the move uncovered needs painting, and so do the moved parts that were invalid.
    const QRegion clipped = QRegion(scroll & clip);
    const QRegion uncovered = clipped.subtracted(QRegion(target));
    QRegion invalid = s->updateRegion;
    if (lpRect == nullptr) {
        invalid = (invalid & clipped).translated(xAmount, yAmount) + (invalid - clipped);
        // Without a rectangle the children move with the pixels.
        for (HWND hChild : s->children) {
            if (WndState* sc = StateOf(hChild); sc != nullptr && sc->pWidget != nullptr)
                sc->pWidget->move(sc->pWidget->pos() + QPoint(xAmount, yAmount));
        }
    }
    s->updateRegion = (invalid + uncovered) & QRegion(client);
    if (!uncovered.isEmpty())
        s->bEraseNeeded = true;
    CaretResume(m_hWnd);
    ShowSurface(this, client);
    RequestPaint();
    if (lpRect == nullptr) {
        for (HWND hChild : std::vector<HWND>(s->children))
            ReportGeometry(StateOf(hChild));
    }
}

CDC* CWnd::GetDC()
{
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return nullptr;
    // Owned by this layer until ReleaseDC.
    auto* pDC = new CDC;
    pDC->Attach(hDC);
    return pDC;
}

CDC* CWnd::GetWindowDC()
{
    return GetDC();
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (pDC == nullptr)
        return 0;
    const int nResult = ::ReleaseDC(m_hWnd, pDC->Detach());
    delete pDC;
    return nResult;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    HDC hDC = ::BeginPaint(m_hWnd, lpPaint);
    return hDC != nullptr ? CDC::FromHandle(hDC) : nullptr;
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

HDC GetDC(HWND hWnd)
{
    // The screen's DC serves for measuring (resolution, text): a DC of the screen's metrics
    // that draws nowhere visible.
    if (hWnd == nullptr)
        return ::CreateCompatibleDC(nullptr);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? SurfaceDC(pWnd, nullptr) : nullptr;
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    if (hDC == nullptr)
        return 0;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr) {
        ::DeleteDC(hDC);
        return 1;
    }
    ReleaseSurfaceDC(pWnd, hDC);
    return 1;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    WndState* s = StateOf(pWnd);
    if (lpPaint == nullptr)
        return nullptr;
    *lpPaint = PAINTSTRUCT();
    if (s == nullptr)
        return nullptr;
    const QRegion region = s->updateRegion;
    lpPaint->rcPaint = region.isEmpty() ? RECT() : ToRect(region.boundingRect());
    HDC hDC = SurfaceDC(pWnd, &region);
    lpPaint->hdc = hDC;
    if (s->bEraseNeeded) {
        s->bEraseNeeded = false;
        lpPaint->fErase = ::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) == 0;
    }
    if (WndState* sNow = StateOf(hWnd); sNow != nullptr)
        sNow->updateRegion = QRegion();
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (lpPaint == nullptr)
        return FALSE;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr) {
        if (lpPaint->hdc != nullptr)
            ::DeleteDC(lpPaint->hdc);
        return TRUE;
    }
    ReleaseSurfaceDC(pWnd, lpPaint->hdc);
    return TRUE;
}

// ---------------------------------------------------------------------------- Caret

void CWnd::CreateCaret(CBitmap* pBitmap)
{
    ::CreateCaret(m_hWnd, pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr, 0, 0);
}

void CWnd::CreateSolidCaret(int nWidth, int nHeight)
{
    ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight);
}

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

// ---------------------------------------------------------------------------- Scroll bars

namespace {
bool IsWindowBar(int nBar)
{
    return nBar == SB_HORZ || nBar == SB_VERT;
}
} // namespace

int CWnd::GetScrollPos(int nBar) const
{
    return m_pState != nullptr && IsWindowBar(nBar) ? m_pState->scroll[nBar].info.nPos : 0;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    const int nOld = GetScrollPos(nBar);
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(nBar, &si, bRedraw);
    return nOld;
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    const bool bValid = m_pState != nullptr && IsWindowBar(nBar);
    if (lpMinPos != nullptr)
        *lpMinPos = bValid ? m_pState->scroll[nBar].info.nMin : 0;
    if (lpMaxPos != nullptr)
        *lpMaxPos = bValid ? m_pState->scroll[nBar].info.nMax : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = nMinPos;
    si.nMax = nMaxPos;
    SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return;
    for (int n = SB_HORZ; n <= SB_VERT; ++n) {
        if (static_cast<int>(nBar) != n && nBar != static_cast<UINT>(SB_BOTH))
            continue;
        s->scroll[n].bShown = bShow != FALSE;
        const DWORD bit = n == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        s->dwStyle = bShow ? (s->dwStyle | bit) : (s->dwStyle & ~bit);
    }
    ReportGeometry(s);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    WndState* s = m_pState;
    if (s == nullptr || lpScrollInfo == nullptr || !IsWindowBar(nBar))
        return FALSE;
    ScrollBarState& bar = s->scroll[nBar];
    SCROLLINFO& info = bar.info;
    const UINT fMask = lpScrollInfo->fMask;
    if (fMask & SIF_RANGE) {
        info.nMin = lpScrollInfo->nMin;
        info.nMax = lpScrollInfo->nMax;
    }
    if (fMask & SIF_PAGE)
        info.nPage = lpScrollInfo->nPage;
    if (fMask & SIF_POS)
        info.nPos = lpScrollInfo->nPos;
    // The page never exceeds the range, and the thumb stays where a page still fits.
    const long long nSpan = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (nSpan <= 0)
        info.nPage = 0;
    else if (info.nPage > nSpan)
        info.nPage = static_cast<UINT>(nSpan);
    const int nLimit = std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
    info.nPos = std::clamp(info.nPos, info.nMin, nLimit);
    if (fMask & (SIF_RANGE | SIF_PAGE)) {
        // An empty range, or a page that shows it all, hides the bar (as on Windows), unless
        // the caller wants it kept.
        const bool bNeeded = info.nMax > info.nMin && (info.nPage == 0 || static_cast<long long>(info.nPage) < nSpan);
        const bool bShow = bNeeded || (fMask & SIF_DISABLENOSCROLL) != 0;
        const DWORD bit = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        const bool bWasShown = bar.bShown && (s->dwStyle & bit);
        if (bShow != bWasShown) {
            bar.bShown = bShow;
            s->dwStyle = bShow ? (s->dwStyle | bit) : (s->dwStyle & ~bit);
            ReportGeometry(s);
            if ((s = m_pState) == nullptr)
                return FALSE;
        }
        if (s->scroll[nBar].pBar != nullptr)
            s->scroll[nBar].pBar->setEnabled(bNeeded);
    }
    ApplyScrollInfo(s, nBar);
    return s->scroll[nBar].info.nPos;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (m_pState == nullptr || lpScrollInfo == nullptr || !IsWindowBar(nBar))
        return FALSE;
    const SCROLLINFO& info = m_pState->scroll[nBar].info;
    lpScrollInfo->fMask = nMask;
    if (nMask & SIF_RANGE) {
        lpScrollInfo->nMin = info.nMin;
        lpScrollInfo->nMax = info.nMax;
    }
    if (nMask & SIF_PAGE)
        lpScrollInfo->nPage = info.nPage;
    if (nMask & SIF_POS)
        lpScrollInfo->nPos = info.nPos;
    if (nMask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = info.nTrackPos;
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    if (m_pState == nullptr || !IsWindowBar(nBar))
        return 0;
    const SCROLLINFO& info = m_pState->scroll[nBar].info;
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

// ---------------------------------------------------------------------------- Message boxes

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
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
    if (s->dwStyle & WS_CHILD)
        return s->hWndParent;
    // As on Windows, a pop-up window answers with its owner.
    return (s->dwStyle & WS_POPUP) ? s->hWndOwner : nullptr;
}

BOOL IsWindowVisible(HWND hWnd)
{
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
    if (s->bNative) {
        if (s->pWidget != nullptr)
            lpRect != nullptr ? s->pWidget->update(ToQRect(*lpRect)) : s->pWidget->update();
        return TRUE;
    }
    const QRect client = s->surface.rect();
    const QRect r = lpRect != nullptr ? ToQRect(*lpRect) & client : client;
    if (r.isEmpty())
        return TRUE;
    s->updateRegion += r;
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
    return static_cast<BOOL>(::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : "")));
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    if (p == nullptr) {
        if (lpString != nullptr && nMaxCount > 0)
            lpString[0] = '\0';
        return 0;
    }
    return p->GetWindowText(lpString, nMaxCount);
}

HWND WindowFromPoint(POINT point)
{
    EnsureApplication();
    QWidget* w = QApplication::widgetAt(QPoint(point.x, point.y));
    CWnd* p = WndFromWidget(w);
    return p != nullptr ? p->m_hWnd : nullptr;
}
