/*
 * Runs the main frame of a multi-document program: it creates the client window, keeps the list of
 * document windows and tracks which one is active. Document windows add and remove themselves
 * through ChildCreated and ChildDestroyed, and MDIActivate is where the activation passes from one
 * to another, followed by the menu, keys, title and buttons. The creation order of the list also
 * drives next and previous, tiling, cascading, the row of minimised windows and the numbers in the
 * Window menu. Commands go to the window list first, then to the active document window, then to
 * the frame itself.
 */
#include "platform/ui/mdiframewnd.h"

#include "platform/core/debug.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/view.h"
#include "platform/ui/wndclass.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
END_MESSAGE_MAP()

namespace {

// How far each cascaded window is moved from the one before.
constexpr int kCascadeStep = 24;
// The MDI client shows the application workspace's grey behind the documents.
LPCTSTR MDIClientClass()
{
    // Win32 takes a system colour index plus one in place of a brush handle, so that index 0 is
    // not mistaken for no brush.
    return AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)));
}

// The MDI client keeps maximised document windows filling it when the frame's layout
// changes its size.
class CMDIClientWnd : public CWnd {
protected:
    void OnSize(UINT nType, int cx, int cy) override
    {
        CWnd::OnSize(nType, cx, cy);
        auto* pFrame = dynamic_cast<CMDIFrameWnd*>(GetParent());
        if (pFrame == nullptr)
            return;
        for (int i = 0; i < pFrame->GetMDIChildCount(); ++i) {
            // A maximised window has no size of its own, so it is given the new client size
            // directly; restored windows keep their place.
            if (CMDIChildWnd* pChild = pFrame->GetMDIChild(i); pChild->IsMDIMaximized())
                pChild->MoveWindow(0, 0, cx, cy);
        }
        // Minimised windows keep to the bottom.
        pFrame->MDIIconArrange();
    }
};

// The Window menu lists at most this many document windows.
constexpr int kMaxListedWindows = 9;

} // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base must succeed first, since the lines below read back the menu and keys it has set
    // up. They are saved here, before a document window can lend its own, and OnUpdateFrameMenu
    // returns to them when none is active.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // What the frame shows while no document window is active.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    m_hAccelTable = platform::ui::GetFrameAccelerators(this);
    m_hWindowMenu = GetWindowMenuPopup(m_hMenuDefault);
    return TRUE;
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    const HMENU hOld = ::GetMenu(m_hWnd);
    // Setting the bar that is already shown is skipped. The Window menu handle is replaced in
    // either case, so a null pWindowMenu leaves no pop-up in which the window list would be built.
    if (pFrameMenu != nullptr && pFrameMenu->m_hMenu != hOld)
        ::SetMenu(m_hWnd, pFrameMenu->m_hMenu);
    m_hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->m_hMenu : nullptr;
    return CMenu::FromHandle(hOld);
}

// Looks one level deep and returns the first pop-up with an id in the window command range,
// whatever its caption says. A null bar counts as empty, and a plain item on the bar has no
// submenu and is passed over.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    const int nPopups = hMenuBar != nullptr ? ::GetMenuItemCount(hMenuBar) : 0;
    for (int i = 0; i < nPopups; ++i) {
        const HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        const int nItems = hPopup != nullptr ? ::GetMenuItemCount(hPopup) : 0;
        for (int j = 0; j < nItems; ++j) {
            const UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (m_hWnd == nullptr || m_bDestroying)
        return;
    // A template's menu that is gone already (its template was deleted) is not lent.
    const bool bChildMenu = m_pActiveChild != nullptr && CMenu::FromHandle(m_pActiveChild->m_hMenuShared) != nullptr;
    // hMenuAlt overrides the menu only; the keys below follow the active document window in any
    // case. A null hMenuAlt means the active window's menu if it still exists, else the default
    // one.
    if (hMenuAlt == nullptr)
        hMenuAlt = bChildMenu ? m_pActiveChild->m_hMenuShared : m_hMenuDefault;
    if (CMenu* pMenu = CMenu::FromHandle(hMenuAlt); pMenu != nullptr)
        MDISetMenu(pMenu, CMenu::FromHandle(GetWindowMenuPopup(hMenuAlt)));
    const bool bChildKeys = m_pActiveChild != nullptr && m_pActiveChild->m_hAccelTable != nullptr;
    // A document window without keys of its own leaves the frame's in force, so the two sources
    // are never combined.
    platform::ui::SetFrameAccelerators(this, bChildKeys ? m_pActiveChild->m_hAccelTable : m_hAccelTable);
}

void CMDIFrameWnd::OnDestroy()
{
    // The frame ends with its own menu: a template's menu stays the template's alone.
    m_bDestroying = true;
    // Windows destroys the menu still attached to a window along with it. The default menu is
    // therefore put back, so that it ends with the frame and a lent one does not; the FromHandle
    // test skips this when the default menu is already gone.
    if (m_hMenuDefault != nullptr && CMenu::FromHandle(m_hMenuDefault) != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CFrameWnd::OnDestroy();
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* /*pContext*/)
{
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT /*lpCreateStruct*/, CMenu* /*pWindowMenu*/)
{
    auto* pClient = new CMDIClientWnd;
    // The client starts with an empty rectangle and gets its size from the frame's layout later.
    // Until Create succeeds nothing owns the object, so the failure path deletes it by hand;
    // afterwards m_pMDIClient owns it and m_hWndMDIClient is the handle the other methods look it
    // up by.
    if (!pClient->Create(MDIClientClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                         AFX_IDW_MDICLIENT)) {
        delete pClient;
        return FALSE;
    }
    m_hWndMDIClient = pClient->m_hWnd;
    m_pMDIClient.reset(pClient);
    return TRUE;
}

CWnd* CMDIFrameWnd::GetMDIClient() const
{
    return CWnd::FromHandle(m_hWndMDIClient);
}

void CMDIFrameWnd::ChildCreated(CMDIChildWnd* pChild)
{
    // Appending keeps the list in creation order. The pointers do not own the windows; each one is
    // removed again from its OnDestroy.
    m_children.push_back(pChild);
}

void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* pChild)
{
    // Removed before a successor is chosen, so that back() cannot return the window that is going.
    // The loss of an inactive window ends here and changes no activation.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
    if (m_pActiveChild != pChild)
        return;
    // The window made last before it takes the activation, without telling the one gone.
    m_pActiveChild = nullptr;
    if (!m_children.empty()) {
        // With A, B and C in the list, closing the active C activates B, while closing the active
        // A activates C. As m_pActiveChild is null by now, MDIActivate finds no old window: it
        // sends no deactivation and passes no maximised state on, so the successor keeps the state
        // it had.
        MDIActivate(m_children.back());
    } else if (m_hWnd != nullptr) {
        // The last document window is gone, so the frame returns to its default menu and keys and
        // drops the document from its title and the buttons from its bar.
        OnUpdateFrameMenu(nullptr);
        OnUpdateFrameTitle(TRUE);
        UpdateChildButtons();
    }
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    auto* pNew = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    // Activating the active window again does nothing, which lets the mouse and show handlers of
    // the document windows call this freely.
    if (pNew == nullptr || pNew == m_pActiveChild || pNew->m_hWnd == nullptr)
        return;
    CMDIChildWnd* pOld = m_pActiveChild;
    // Set before any message goes out, so that handlers asking for the active window already get
    // the new one.
    m_pActiveChild = pNew;
    // A maximised window hands its state on, as document windows do.
    if (pOld != nullptr && pOld->IsMDIMaximized()) {
        // The old window is restored first, so that two are not maximised at once. The new one
        // then saves its own place if it was restored, and goes back there later.
        pOld->MDIRestore();
        pNew->MDIMaximize();
    }
    pNew->BringWindowToTop();
    // Taken once, before the first message, so that both messages carry the same pair of handles
    // even if a handler destroys the old window.
    const HWND hOld = pOld != nullptr ? pOld->m_hWnd : nullptr;
    if (pOld != nullptr && hOld != nullptr)
        pOld->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld), reinterpret_cast<LPARAM>(pNew->m_hWnd));
    // The handler of the first message may have activated another window or destroyed this one;
    // the second message is sent only if the new window still holds the activation.
    if (m_pActiveChild == pNew && pNew->m_hWnd != nullptr)
        pNew->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld), reinterpret_cast<LPARAM>(pNew->m_hWnd));
    if (m_hWnd != nullptr) {
        // The menu, title and buttons come last because they are derived from m_pActiveChild,
        // which the messages above may have changed.
        OnUpdateFrameMenu(nullptr);
        OnUpdateFrameTitle(TRUE);
        UpdateChildButtons();
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Without an active window the flag is set to false, so the caller need not initialise it.
    if (pbMaximized != nullptr)
        *pbMaximized = m_pActiveChild != nullptr && m_pActiveChild->IsMDIMaximized();
    return m_pActiveChild;
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pWnd); pChild != nullptr)
        pChild->MDIMaximize();
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pWnd); pChild != nullptr)
        pChild->MDIRestore();
}

void CMDIFrameWnd::MDINext()
{
    if (m_children.size() < 2 || m_pActiveChild == nullptr)
        return;
    // The active window is expected in the list; ChildDestroyed keeps this true by clearing
    // m_pActiveChild when it removes that window. After the last window the step wraps to the
    // first.
    auto it = std::find(m_children.begin(), m_children.end(), m_pActiveChild);
    ++it;
    MDIActivate(it == m_children.end() ? m_children.front() : *it);
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_children.size() < 2 || m_pActiveChild == nullptr)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), m_pActiveChild);
    // The same order backwards: from the first window it wraps to the last.
    MDIActivate(it == m_children.begin() ? m_children.back() : *(it - 1));
}

void CMDIFrameWnd::MDITile()
{
    MDITile(MDITILE_VERTICAL);
}

void CMDIFrameWnd::MDITile(int nType)
{
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr || m_children.empty())
        return;
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    const int nCount = static_cast<int>(m_children.size());
    for (int i = 0; i < nCount; ++i) {
        CMDIChildWnd* pChild = m_children[static_cast<size_t>(i)];
        // Restored before the move, so that a maximised or minimised window is not left with that
        // state in a tile's place. This means minimised windows are tiled as well.
        RestoreToNormal(pChild);
        CRect rc = rcClient;
        // MDITILE_VERTICAL is 0 and cannot be tested as a bit, so every type without the
        // horizontal bit gives columns side by side; the horizontal bit gives bands one above the
        // other.
        if (nType & MDITILE_HORIZONTAL) {
            rc.top = rcClient.Height() * i / nCount;
            rc.bottom = rcClient.Height() * (i + 1) / nCount;
        } else {
            // Multiplying before dividing makes neighbours share an edge and spreads the
            // remainder: three windows in a width of 1000 get 0 to 333, 333 to 666 and 666 to
            // 1000, with no strip left over.
            rc.left = rcClient.Width() * i / nCount;
            rc.right = rcClient.Width() * (i + 1) / nCount;
        }
        pChild->MoveWindow(&rc);
    }
}

void CMDIFrameWnd::MDICascade()
{
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr)
        return;
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    const int cx = rcClient.Width() * 2 / 3;
    const int cy = rcClient.Height() * 2 / 3;
    int nStep = 0;
    for (CMDIChildWnd* pChild : m_children) {
        RestoreToNormal(pChild);
        // The fourth window, for example, starts at (72, 72). The offset keeps growing with the
        // number of windows and does not start again at the client's edge.
        pChild->MoveWindow(nStep * kCascadeStep, nStep * kCascadeStep, cx, cy);
        ++nStep;
    }
    // The moves leave the stacking order as it was, so the active window is raised to stay in
    // view.
    if (m_pActiveChild != nullptr)
        m_pActiveChild->BringWindowToTop();
}

void CMDIFrameWnd::RestoreToNormal(CMDIChildWnd* pChild)
{
    // Tiled and cascaded windows are restored, also those minimised from maximised.
    pChild->m_bRestoreMaximized = false;
    pChild->MDIRestore();
}

void CMDIFrameWnd::MDIIconArrange()
{
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr)
        return;
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    const CSize size = CMDIChildWnd::GetIconicSize();
    // At least one per row, since a client narrower than one iconic window would give 0 here and a
    // division by zero below.
    const int nPerRow = std::max<int>(1, rcClient.Width() / size.cx);
    int nSlot = 0;
    // Minimised windows in a row along the bottom, the next row above it.
    for (CMDIChildWnd* pChild : m_children) {
        if (!pChild->IsMDIMinimized())
            continue;
        // Slots count minimised windows only, from the left and upwards. If the iconic size were
        // 200 by 30 in a 500 by 400 client, two would fit in a row: slots 0 and 1 lie at y 370,
        // and slot 2 starts the next row at x 0, y 340.
        const int x = rcClient.left + (nSlot % nPerRow) * size.cx;
        const int y = rcClient.bottom - (nSlot / nPerRow + 1) * size.cy;
        pChild->MoveWindow(x, y, size.cx, size.cy);
        ++nSlot;
    }
}

void CMDIFrameWnd::UpdateWindowList()
{
    const HMENU hMenu = m_hWindowMenu;
    // The handle may belong to a menu that has been destroyed since it was stored, so it is
    // checked before use.
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return;
    // The list is the menu's tail: a separator, then one item per window.
    int nCount = ::GetMenuItemCount(hMenu);
    // Deletes from the end, so the positions of the items before stay valid. GetMenuItemID returns
    // -1 for an item that opens a submenu; as an unsigned value that would pass the first
    // comparison, so the second one stops the loop there.
    while (nCount > 0 && ::GetMenuItemID(hMenu, nCount - 1) >= AFX_IDM_FIRST_MDICHILD &&
           ::GetMenuItemID(hMenu, nCount - 1) != static_cast<UINT>(-1))
        ::DeleteMenu(hMenu, static_cast<UINT>(--nCount), MF_BYPOSITION);
    // A separator has id 0. The one at the end is taken away only while m_bListAppended is set,
    // that is, after a pass that appended one.
    if (m_bListAppended && nCount > 0 && ::GetMenuItemID(hMenu, nCount - 1) == 0)
        ::DeleteMenu(hMenu, static_cast<UINT>(--nCount), MF_BYPOSITION);
    m_bListAppended = false;
    if (m_children.empty())
        return;
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    m_bListAppended = true;
    const int nListed = std::min<int>(kMaxListedWindows, GetMDIChildCount());
    for (int i = 0; i < nListed; ++i) {
        CMDIChildWnd* pChild = m_children[static_cast<size_t>(i)];
        CString strTitle;
        pChild->GetWindowText(strTitle);
        // An ampersand of the title is shown, not taken for a mnemonic.
        strTitle.Replace("&", "&&");
        CString strItem;
        // The digit is the item's mnemonic, so the list stops at nine, the last number with a
        // single key. The id added below is the index in m_children, which OnWindowListCmd turns
        // back into the window.
        strItem.Format("&%d %s", i + 1, strTitle.c_str());
        const UINT nFlags = MF_STRING | (pChild == m_pActiveChild ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenu(hMenu, nFlags, AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), strItem);
    }
}

LRESULT CMDIFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    // Sent for each pop-up that opens; only the Window menu is rebuilt, just before it shows, so
    // the titles and the check mark are current.
    if (reinterpret_cast<HMENU>(wParam) == m_hWindowMenu)
        UpdateWindowList();
    return 0;
}

BOOL CMDIFrameWnd::OnWindowListCmd(UINT nID, int nCode, void* pExtra)
{
    if (nID < AFX_IDM_FIRST_MDICHILD || nID >= AFX_IDM_FIRST_MDICHILD + kMaxListedWindows)
        return FALSE;
    // The id gives the index: AFX_IDM_FIRST_MDICHILD + 2 is the third window. An id past the end
    // of the list gives null, which disables the item on update and leaves the command unhandled.
    CMDIChildWnd* pChild = GetMDIChild(static_cast<int>(nID - AFX_IDM_FIRST_MDICHILD));
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->Enable(pChild != nullptr);
        pCmdUI->SetCheck(pChild != nullptr && pChild == m_pActiveChild);
        return TRUE;
    }
    if (nCode != CN_COMMAND || pChild == nullptr)
        return FALSE;
    // The chosen window comes up as it was before it was minimised.
    if (pChild->IsMDIMinimized())
        pChild->MDIRestore();
    // Restoring alone does not change the activation, so this follows for a window that was
    // minimised too.
    MDIActivate(pChild);
    return TRUE;
}

int CMDIFrameWnd::GetMDIChildCount() const
{
    return static_cast<int>(m_children.size());
}

CMDIChildWnd* CMDIFrameWnd::GetMDIChild(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetMDIChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(nIndex)];
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_pActiveChild != nullptr ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_pActiveChild != nullptr ? m_pActiveChild->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A caller that passes pHandlerInfo wants to learn who handles the command, not to run it, so
    // the window list is left out then: its handler would activate a window.
    if (pHandlerInfo == nullptr && OnWindowListCmd(nID, nCode, pExtra))
        return TRUE;
    // The active document window (its view, its document, itself) comes first.
    if (m_pActiveChild != nullptr && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    // FALSE lets the command go on to other handlers.
    default:
        return FALSE;
    }
}

void CMDIFrameWnd::OnWindowNew()
{
    // A second window on the active document, made by the document's own template.
    CDocument* pDocument = m_pActiveChild != nullptr ? m_pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument != nullptr ? pDocument->GetDocTemplate() : nullptr;
    if (pTemplate == nullptr)
        return;
    // The active window is passed along as the one the new frame is modelled on. The new window
    // comes up hidden, and InitialUpdateFrame then shows it once its view is ready.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, m_pActiveChild);
    if (pFrame != nullptr)
        pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pActiveChild != nullptr);
}
