// The handle table and the creation and destruction of windows.
#include "platform/ui/wnd.h"

#include "platform/core/debug.h"
#include "platform/ui/caret.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/wndclass.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace platform::ui {

namespace {

// Links handles to their window objects. A handle is in both containers from AllocateWindowHandle
// until FreeWindowHandle, and the two must change together.
struct HandleTable {
    std::unordered_map<HWND, CWnd*> map;
    // Handles in order of creation, which the unordered map cannot give.
    std::vector<HWND> order;
    // Handles count up and are never reused, so a stale one finds nothing.
    std::uintptr_t nNext = 0x10000;
};

// The table is built on first use, so it also exists for windows created during static
// initialization.
HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

// Name of the widget property that holds the window handle as an integer. CreateWindowFromStruct
// sets it, WndFromWidget reads it and DetachFromLayer removes it.
const char kHwndProperty[] = "vellumetHwnd";

} // namespace

// Climbs parent links while the window has WS_CHILD. An unknown handle comes back unchanged.
HWND TopLevelOf(HWND hWnd)
{
    HWND hTop = hWnd;
    for (WndState* s = StateOf(hWnd); s != nullptr && (s->dwStyle & WS_CHILD); s = StateOf(s->hWndParent))
        hTop = s->hWndParent;
    return hTop;
}

// Climbs only from children to parents, so an owned popup is not a descendant of its owner.
// Unknown handles give false, unless both arguments are the same non-null one.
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

// The counter is advanced before use, so the first handle is 0x10004 and the next 0x10008.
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

// Returns a copy, so callers such as DestroyTree can destroy windows while looping over it.
// Entries may therefore be stale by the time they are reached.
std::vector<HWND> AllWindowHandles()
{
    return Handles().order;
}

// Gives null for a stale handle. Code that sends a message keeps the handle and calls this
// afterwards, because the handler may have destroyed the window and freed the state.
WndState* StateOf(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? pWnd->GetWndState() : nullptr;
}

WndState* StateOf(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->GetWndState() : nullptr;
}

// Climbs from the given widget to the nearest one that carries a handle, so a part inside a native
// control leads to the control's window. If that handle is stale the result is null and the search
// stops there.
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

// Common last step of CreateEx and CreateNativeWindow. It binds a new state and handle to the
// object, makes or adopts the widget, sends WM_CREATE, then reports geometry and shows the window.
// It takes over pNativeWidget even on failure, so callers must not delete it.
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
    // WS_VISIBLE is held back until ShowWindow at the end. With the bit already set, ShowWindow
    // would see no change and send no WM_SHOWWINDOW.
    s->dwStyle = static_cast<DWORD>(cs.style) & ~WS_VISIBLE;
    s->dwExStyle = cs.dwExStyle;
    // A name may be an integer resource id packed into the pointer, which must not be read as
    // text.
    s->strText = cs.lpszName != nullptr && !IS_INTRESOURCE(cs.lpszName) ? cs.lpszName : "";
    s->nClassStyle = wc.style;
    s->hClassCursor = wc.hCursor;
    s->hbrBackground = wc.hbrBackground;
    if (bChild) {
        s->hWndParent = pParent->m_hWnd;
        // For a child the hMenu field carries the control id.
        s->nID = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cs.hMenu));
    } else if (pParent != nullptr) {
        // The owner of a top-level window is always a top-level window.
        CWnd* pTop = pParent;
        // If a button inside a dialog is given as owner, the climb ends at the dialog, and that
        // becomes the owner.
        for (WndState* ps = StateOf(pTop); ps != nullptr && (ps->dwStyle & WS_CHILD) && ps->hWndParent != nullptr;
             ps = StateOf(pTop))
            pTop = CWnd::FromHandle(ps->hWndParent);
        s->hWndOwner = pTop->m_hWnd;
    }
    // State, handle and object are tied together before the widget exists, so lookups by handle
    // already work while it is being made and during WM_CREATE.
    WndState::Bind(pWnd, s);
    pWnd->m_hWnd = AllocateWindowHandle(pWnd);
    s->hWnd = pWnd->m_hWnd;
    if (bChild)
        StateOf(pParent)->children.push_back(pWnd->m_hWnd);

    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    // The default marker in x replaces y too, and the one in cx replaces cy too.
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
        // Without flags, setParent embeds the widget in its parent. Qt::Window in the other branch
        // keeps it a separate window although it has a Qt parent.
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
    // A new child widget lands on top of its siblings, so the parent's scroll bars are raised
    // above it again.
    if (bChild)
        RaiseScrollBars(StateOf(pParent));
    // The surface gets its size here so that WM_CREATE handlers can already draw. ReportGeometry
    // would do nothing yet, as bCreated is still false.
    ResizeSurface(s, ClientSizeOf(s));

    HWND hWnd = s->hWnd;
    const LRESULT lResult = CallWndProc(pWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    s = StateOf(hWnd);
    if (s == nullptr)
        return FALSE;
    // A result of -1 from WM_CREATE refuses the window. The object may delete itself during
    // DestroyWindow, so it is not touched afterwards.
    if (lResult == -1) {
        pWnd->DestroyWindow();
        return FALSE;
    }
    s->bCreated = true;
    // Sends the first WM_SIZE and WM_MOVE. The window may be destroyed in either, hence the new
    // lookup.
    ReportGeometry(s);
    s = StateOf(hWnd);
    if (s == nullptr)
        return FALSE;
    // WS_MAXIMIZE takes effect here only together with WS_VISIBLE. A plain child is shown without
    // activation.
    if (cs.style & WS_VISIBLE)
        pWnd->ShowWindow((cs.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (bChild ? SW_SHOWNA : SW_SHOW));
    return IsWindow(hWnd);
}

// Wraps an existing Qt widget as a window. It turns the rectangle into position and size and hands
// over ownership of the widget, which is deleted if creation is refused.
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

// ---------------------------------------------------------------------------- Handles

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    auto& map = Handles().map;
    auto it = map.find(hWnd);
    return it != map.end() ? it->second : nullptr;
}

// Does nothing here. SubclassWindow calls it once the handle and state belong to the new object.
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
    // Only the map entry changes. The handle stays the same, so its place in the creation order
    // and in the parent's child list remains valid.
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
    // PreCreateWindow may change the structure or refuse the window. On refusal PostNcDestroy
    // still runs, so a class that deletes itself there is disposed of, and the object must not be
    // used after it.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    return CreateWindowFromStruct(this, cs, nullptr);
}

// The bDestroying test turns away a second call made from inside the destruction. Success is
// judged by the saved handle, as the object may no longer exist.
BOOL CWnd::DestroyWindow()
{
    if (m_pState == nullptr || m_hWnd == nullptr || m_pState->bDestroying)
        return FALSE;
    HWND hWnd = m_hWnd;
    DestroyTree();
    return !IsWindow(hWnd);
}

// A parent gets WM_DESTROY before its children and WM_NCDESTROY after them. For a dialog with one
// button the order is dialog WM_DESTROY, button WM_DESTROY, button WM_NCDESTROY, dialog
// WM_NCDESTROY.
void CWnd::DestroyTree()
{
    HWND hWnd = m_hWnd;
    // Owned windows go first, whole.
    for (HWND h : AllWindowHandles()) {
        // Destroying one owned window can take others with it, so each handle in the copied list
        // is looked up afresh.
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
    // Capture is released if any window in this subtree holds it, not just this one.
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
    // Each child removes itself from the parent's list in DetachFromLayer, so the loop needs its
    // own copy.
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

// Undoes what creation set up: the parent's list entry, the widget, the handle and the state. A
// second call finds no state and returns.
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
        // Removing the property first keeps WndFromWidget from matching this widget if it is still
        // asked about while being disposed of.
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
