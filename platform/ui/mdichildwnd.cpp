/*
 * Implements a document window inside the MDI client of a main frame, which is restored, maximised
 * or minimised. LoadFrame takes the title from the resource and the menu and keys from the
 * template, then Create picks the parent and place. OnCreate registers the window with the frame
 * and OnDestroy takes it out again. The maximise, restore and minimise methods share two state
 * flags and one saved rectangle, and set the flags before the window is moved. Activation is asked
 * of the frame, which answers with WM_MDIACTIVATE.
 */
#include "platform/ui/mdichildwnd.h"

#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMessage)
END_MESSAGE_MAP()

namespace {

// A new document window's place: cascaded below the ones before it.
constexpr int kChildCascadeStep = 24;

// Which of its document's windows pFrame is, from 1 in the order of their views, when the
// document has several; 0 for its only one (whose title then carries no number).
int WindowNumberOf(const CFrameWnd* pFrame, const CDocument& document)
{
    std::vector<const CFrameWnd*> frames;
    // A frame can hold several views of the document, so each frame is listed once, at its first
    // view; a frame without a window is passed over. With views in frames A, A and B the list is
    // A, B and B gets number 2; with A alone the result is 0.
    for (POSITION pos = document.GetFirstViewPosition(); pos != nullptr;) {
        const CFrameWnd* pViewFrame = document.GetNextView(pos)->GetParentFrame();
        if (pViewFrame != nullptr && pViewFrame->m_hWnd != nullptr &&
            std::find(frames.begin(), frames.end(), pViewFrame) == frames.end())
            frames.push_back(pViewFrame);
    }
    const auto it = std::find(frames.begin(), frames.end(), pFrame);
    return frames.size() > 1 && it != frames.end() ? static_cast<int>(it - frames.begin()) + 1 : 0;
}

} // namespace

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    m_nIDResource = nIDResource;
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd());
    if (pMDIFrame == nullptr)
        return FALSE;
    CString strFull;
    strFull.LoadString(nIDResource);
    // Only the text before the first newline becomes the title; a string without one is used
    // whole.
    const int nLineEnd = strFull.Find('\n');
    m_strTitle = nLineEnd >= 0 ? strFull.Left(nLineEnd) : strFull;
    // A document window shows its template's menu and keys in the MDI frame.
    auto* pTemplate = pContext != nullptr ? dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate) : nullptr;
    // Without a template both handles keep their null default, and the frame shows its own menu
    // and keys for this window.
    if (pTemplate != nullptr) {
        m_hMenuShared = pTemplate->m_hMenuShared;
        m_hAccelTable = pTemplate->m_hAccelTable;
    }
    return Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pMDIFrame, pContext);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CWnd* pClient = pParentWnd != nullptr ? pParentWnd->GetMDIClient() : nullptr;
    if (pClient == nullptr)
        return FALSE;
    // Set before CreateEx, because OnCreate runs inside that call and registers the window through
    // this pointer.
    m_pMDIFrame = pParentWnd;
    CRect rc(rect);
    // An empty rectangle asks for a default place: two thirds of the client, offset by the number
    // of windows already there. This one is not counted yet, as it registers in OnCreate, so
    // beside two others in a 900 by 600 client it gets (48, 48) to (648, 448). The minimum of 1
    // keeps the rectangle from being empty while the client has no size.
    if (rc.IsRectEmpty()) {
        CRect rcClient;
        pClient->GetClientRect(&rcClient);
        const int nOffset = kChildCascadeStep * pParentWnd->GetMDIChildCount();
        rc.SetRect(nOffset, nOffset, nOffset + std::max(rcClient.Width() * 2 / 3, 1),
                   nOffset + std::max(rcClient.Height() * 2 / 3, 1));
    }
    // Created hidden: the template shows it in its first update, once the view is ready.
    const DWORD dwChildStyle = (dwStyle | WS_CHILD | WS_CLIPSIBLINGS) & ~(WS_POPUP | WS_VISIBLE);
    return CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwChildStyle, rc, pClient, 0, pContext);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The frame learns of the window only after the base has succeeded, so a creation that fails
    // there leaves nothing in its list.
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->ChildCreated(this);
    return 0;
}

void CMDIChildWnd::OnDestroy()
{
    // The frame drops this window first and may activate another one within the call. With the
    // pointer cleared afterwards, later steps of the destruction no longer reach the frame.
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->ChildDestroyed(this);
    m_pMDIFrame = nullptr;
    CFrameWnd::OnDestroy();
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return m_pMDIFrame;
}

// Destroys the window directly, without passing through OnClose; OnDestroy still takes it off the
// frame's list.
void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->MDIActivate(this);
}

CRect CMDIChildWnd::GetRectInClient() const
{
    CRect rect;
    GetWindowRect(&rect);
    // MoveWindow takes a child's place in its parent's coordinates, so the converted rectangle can
    // later be handed back to it unchanged by MDIRestore.
    if (CWnd* pClient = GetParent())
        pClient->ScreenToClient(&rect);
    return rect;
}

void CMDIChildWnd::MDIMaximize()
{
    CWnd* pClient = GetParent();
    if (pClient == nullptr)
        return;
    // The place is saved only from the restored state. Maximising twice, or from minimised, would
    // otherwise replace it with the full client or the iconic place.
    if (!m_bMaximized && !m_bMinimized)
        m_rectRestored = GetRectInClient();
    // The flags change before the move, because OnSize reads m_bMaximized to decide whether a
    // caption and borders need repainting.
    m_bMaximized = true;
    m_bMinimized = false;
    m_bRestoreMaximized = false;
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    MoveWindow(&rcClient);
    BringWindowToTop();
    FrameChanged();
}

void CMDIChildWnd::MDIRestore()
{
    // m_bMinimized is still set when MDIMaximize runs, so it leaves m_rectRestored alone and a
    // later restore finds the original place.
    if (m_bMinimized && m_bRestoreMaximized) {
        MDIMaximize();
        return;
    }
    if (!m_bMaximized && !m_bMinimized)
        return;
    m_bMaximized = false;
    m_bMinimized = false;
    MoveWindow(&m_rectRestored);
    FrameChanged();
    // If this window was minimised it has left the row, so the remaining ones close the gap.
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->MDIIconArrange();
}

void CMDIChildWnd::MDIMinimize()
{
    if (m_bMinimized)
        return;
    if (!m_bMaximized)
        m_rectRestored = GetRectInClient();
    // Must be read before the next line clears m_bMaximized. The early return above protects it
    // too: a second minimise would record false and lose the maximised state.
    m_bRestoreMaximized = m_bMaximized;
    m_bMaximized = false;
    m_bMinimized = true;
    FrameChanged();
    // Its place in the row of minimised windows.
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->MDIIconArrange();
}

BOOL CMDIChildWnd::IsMDIMaximized() const
{
    return m_bMaximized;
}

BOOL CMDIChildWnd::IsMDIMinimized() const
{
    return m_bMinimized;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // A new window opens maximised when the active one is.
    BOOL bMaximized = FALSE;
    if (m_pMDIFrame != nullptr) {
        CMDIChildWnd* pActive = m_pMDIFrame->MDIGetActive(&bMaximized);
        // Only a window not yet shown takes over the maximised state here; a visible one keeps the
        // nCmdShow it was given.
        if (pActive != this && bMaximized && !IsWindowVisible())
            nCmdShow = SW_SHOWMAXIMIZED;
    }
    if (nCmdShow == SW_SHOWMAXIMIZED) {
        ShowWindow(SW_SHOW);
        MDIMaximize();
    } else {
        CFrameWnd::ActivateFrame(nCmdShow);
    }
    // Comes after the window is shown. If the old active window was maximised, the frame restores
    // it and maximises this one again, which leaves the saved place untouched.
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr) {
        // Several windows on one document are told apart by their number: "Drawing1:2".
        CString strTitle = pDocument->GetTitle();
        if (const int nWindow = WindowNumberOf(this, *pDocument); nWindow > 0)
            strTitle.Format("%s:%d", pDocument->GetTitle().c_str(), nWindow);
        // The text is set only when it differs, which spares a caption update each time the title
        // is refreshed without a change.
        CString strOld;
        GetWindowText(strOld);
        if (strOld != strTitle)
            SetWindowText(strTitle);
    }
    if (m_pMDIFrame != nullptr && m_pMDIFrame->m_hWnd != nullptr)
        m_pMDIFrame->OnUpdateFrameTitle(bAddToTitle);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // Both windows receive the same pair, the one losing the activation in wParam and the one
    // gaining it in lParam, so comparing with this tells which side the window is on.
    CWnd* pDeactivate = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    CWnd* pActivate = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    OnMDIActivate(pActivate == this, pActivate, pDeactivate);
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* /*pActivateWnd*/, CWnd* /*pDeactivateWnd*/)
{
    OnActivateFrameView(bActivate);
    // The caption shows whether the window is the active one.
    if (!m_bMaximized && m_hWnd != nullptr) {
        const CRect rect = GetCaptionRect();
        InvalidateRect(&rect, FALSE);
    }
}

void CMDIChildWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CFrameWnd::OnShowWindow(bShow, nStatus);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // The caption and borders are drawn inside the window, anchored to its right and bottom
    // edges: a resize moves them all, and the surface would keep them where they were.
    if (!m_bMaximized)
        Invalidate(FALSE);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A click anywhere that reaches this handler makes the document window active; for the one
    // already active the frame returns at once.
    MDIActivate();
    return nResult;
}

void CMDIChildWnd::OnClose()
{
    CFrameWnd::OnClose();
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}
