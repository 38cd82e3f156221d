/*
 * Runs a frame window from creation to deletion, keeping one active view as the target for
 * commands, focus, title and activation. LoadFrame and Create lead to OnCreate, which builds the
 * client view before the first layout, and InitialUpdateFrame later updates the views and shows
 * the window. A layout starts from GetLayoutArea, the client area less the menu bar strip and the
 * frame insets. Desktop drops travel from a Qt event filter through WM_DROPFILES to the
 * application's OpenDocumentFile. Closing asks the documents first, and the frame object deletes
 * itself in PostNcDestroy, so nothing may use it after that.
 */
#include "platform/ui/framewnd.h"

#include "platform/core/debug.h"
#include "platform/ui/document.h"
#include "platform/ui/framewidget.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/message.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {
// The View menu's bar switches (the bars' ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR).
constexpr UINT kFrameViewToolBarCmd = 0xE800;
constexpr UINT kFrameViewStatusBarCmd = 0xE801;
} // namespace

// The _EX form hands the command id to the handler, so one OnBarCheck serves both bars and tells
// them apart by nID.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_DROPFILES, OnDropFilesMessage)
    ON_COMMAND_EX(kFrameViewStatusBarCmd, OnBarCheck)
    ON_COMMAND_EX(kFrameViewToolBarCmd, OnBarCheck)
    ON_UPDATE_COMMAND_UI(kFrameViewStatusBarCmd, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(kFrameViewToolBarCmd, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

// ---------------------------------------------------------------------------- dropped files

struct HDROP__ {
    // Paths in UTF-8, in the order the drop listed them. An HDROP is a pointer to this struct, and
    // DragFinish deletes it.
    std::vector<CString> files;
};

namespace {

// The size a frame gets when its creator leaves the choice to the window layer.
constexpr int kDefaultFrameWidth = 800;
constexpr int kDefaultFrameHeight = 600;
// The status bar's child id (the bars' AFX_IDW_STATUS_BAR).
constexpr int kStatusBarId = static_cast<int>(kFrameViewStatusBarCmd);
// The property under which a frame's widget keeps its menu bar widget.
const char kMenuBarProperty[] = "vellumetMenuBar";

// Turns the desktop's drops on a frame's widget into WM_DROPFILES for its window.
class DropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Runs before the widget sees the event. Returning true ends the delivery there; false lets
    // the widget handle the event as if no filter were installed.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::DragEnter || pEvent->type() == QEvent::DragMove) {
            // Qt derives the enter and move events from QDropEvent, so this one cast fits both
            // types.
            auto* pDrag = static_cast<QDropEvent*>(pEvent);
            if (!FilesOf(pDrag->mimeData()).empty()) {
                // Qt delivers a drop only where the drag was accepted, so a drag that carries
                // files has to be accepted here for the Drop branch below to run.
                pDrag->acceptProposedAction();
                return true;
            }
            return false;
        }
        if (pEvent->type() != QEvent::Drop)
            return false;
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        std::vector<CString> files = FilesOf(pDrop->mimeData());
        // The filter object is shared between widgets, so the target window is found from the
        // widget that received the event.
        CWnd* pWnd = platform::ui::WndFromWidget(qobject_cast<QWidget*>(pObject));
        if (files.empty() || pWnd == nullptr)
            return false;
        pDrop->acceptProposedAction();
        // Ownership of the list passes to whoever handles WM_DROPFILES, which must end with
        // DragFinish, as OnDropFiles does. SendMessage returns only after the handler has run.
        auto* hDrop = new HDROP__{std::move(files)};
        pWnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop));
        return true;
    }

private:
    static std::vector<CString> FilesOf(const QMimeData* pData)
    {
        std::vector<CString> files;
        if (pData == nullptr || !pData->hasUrls())
            return files;
        // URLs that are not local files are skipped. A drag of web links alone therefore gives an
        // empty list and is not accepted.
        for (const QUrl& url : pData->urls()) {
            if (url.isLocalFile())
                files.emplace_back(url.toLocalFile().toUtf8().constData());
        }
        return files;
    }
};

// One filter serves all accepting widgets. The application object owns it, and the QPointer turns
// null when the filter is deleted, so a later call makes a new one instead of returning a dangling
// pointer.
DropFilter* TheDropFilter()
{
    static QPointer<DropFilter> s_pFilter;
    if (s_pFilter == nullptr)
        s_pFilter = new DropFilter(QCoreApplication::instance());
    return s_pFilter;
}

} // namespace

// Answers three questions by its arguments: the number of files for DRAGQUERY_COUNT, the length of
// a path without its terminator when there is no buffer, and otherwise the path itself. A null
// handle or an index past the end gives 0.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch)
{
    if (hDrop == nullptr)
        return 0;
    if (iFile == DRAGQUERY_COUNT)
        return static_cast<UINT>(hDrop->files.size());
    if (iFile >= hDrop->files.size())
        return 0;
    const CString& strFile = hDrop->files[iFile];
    const UINT nLength = static_cast<UINT>(strFile.GetLength());
    if (lpszFile == nullptr || cch == 0)
        return nLength;
    // One place is kept for the terminator. A path of 10 bytes with cch 5 copies 4 bytes, writes
    // the terminator at index 4 and returns 4. The test above rules out cch 0, for which cch - 1
    // would wrap around.
    const UINT nCopied = std::min(nLength, cch - 1);
    std::memcpy(lpszFile, strFile.c_str(), nCopied);
    lpszFile[nCopied] = '\0';
    return nCopied;
}

void DragFinish(HDROP hDrop)
{
    delete hDrop;
}

// Turns Qt's drop delivery and the translating filter on or off together, as either alone would
// bring no WM_DROPFILES. Accepting twice is harmless, because Qt moves a filter that is already
// installed rather than adding it again.
void DragAcceptFiles(HWND hWnd, BOOL bAccept)
{
    QWidget* pWidget = platform::ui::WidgetOf(CWnd::FromHandle(hWnd));
    if (pWidget == nullptr)
        return;
    pWidget->setAcceptDrops(bAccept != FALSE);
    if (bAccept)
        pWidget->installEventFilter(TheDropFilter());
    else
        pWidget->removeEventFilter(TheDropFilter());
}

// ---------------------------------------------------------------------------- menu bar strip

namespace platform {

void AttachMenuBarWidget(CWnd* pFrame, QWidget* pMenuBar)
{
    QWidget* pWidget = ui::WidgetOf(pFrame);
    if (pWidget == nullptr)
        return;
    // The old bar is deleted only when control is back in the event loop, so it may still be
    // handling an event, such as the menu choice that led here. Attaching the same bar again must
    // not delete it, hence the second test.
    if (QWidget* pOld = AttachedMenuBarWidget(pFrame); pOld != nullptr && pOld != pMenuBar)
        pOld->deleteLater();
    // Stored as a QObject pointer, the type AttachedMenuBarWidget reads back. Storing null is what
    // takes the bar away.
    pWidget->setProperty(kMenuBarProperty, QVariant::fromValue(static_cast<QObject*>(pMenuBar)));
    if (pMenuBar != nullptr) {
        // setParent hides a widget whose parent changes, so the show call below is needed even for
        // a bar that was visible before.
        pMenuBar->setParent(pWidget);
        pMenuBar->setGeometry(0, 0, pWidget->width(), pMenuBar->sizeHint().height());
        pMenuBar->show();
        pMenuBar->raise();
    }
    // Needed for attaching and for removing, since either can change the strip height that
    // GetLayoutArea takes off.
    if (auto* pFrameWnd = dynamic_cast<CFrameWnd*>(pFrame); pFrameWnd != nullptr)
        pFrameWnd->RecalcLayout();
}

QWidget* AttachedMenuBarWidget(const CWnd* pFrame)
{
    QWidget* pWidget = ui::WidgetOf(pFrame);
    if (pWidget == nullptr)
        return nullptr;
    return qobject_cast<QWidget*>(pWidget->property(kMenuBarProperty).value<QObject*>());
}

int MenuBarHeight(const CWnd* pFrame)
{
    QWidget* pMenuBar = AttachedMenuBarWidget(pFrame);
    // isHidden is true only for a bar that is itself hidden. Testing isVisible instead would give
    // 0 while the frame is not yet on the screen, and the first layout would put the view under
    // the menu bar.
    return pMenuBar != nullptr && !pMenuBar->isHidden() ? pMenuBar->height() : 0;
}

} // namespace platform

// ---------------------------------------------------------------------------- CFrameWnd

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    DestroyBarLayout();
}

// Takes title, help id and menu from one resource id. The title is set before Create, which keeps
// a title that is already there.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    m_nIDResource = nIDResource;
    // The title is the first line of the frame's string.
    CString strFull;
    strFull.LoadString(nIDResource);
    // For "Editor\nText" the title is "Editor"; without a line break the whole string is taken. A
    // missing string or an empty first line falls back to the application's name.
    const int nLineEnd = strFull.Find('\n');
    m_strTitle = nLineEnd >= 0 ? strFull.Left(nLineEnd) : strFull;
    if (m_strTitle.IsEmpty())
        m_strTitle = AfxGetAppName();
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext))
        return FALSE;
    platform::LoadFrameMenu(this, nIDResource);
    // Without a context the views get their initial update here. With one it is left to the
    // caller, and InitialUpdateFrame sends the same message.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR /*lpszMenuName*/, DWORD dwExStyle, CCreateContext* pContext)
{
    if (lpszWindowName != nullptr && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    CRect rc(rect);
    // rectDefault is all zeros and so counts as empty, which gives 800 by 600. A rectangle with no
    // width or no height gets the default too, and its position is replaced by 0, 0.
    if (rc.IsRectEmpty())
        rc = CRect(0, 0, kDefaultFrameWidth, kDefaultFrameHeight);
    // A top-level frame has no parent window: its owner is pParentWnd.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rc, pParentWnd, 0, pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The view (or the MDI client) covers the whole client area: the frame itself never
    // needs its background erased beneath it.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return CWnd::PreCreateWindow(cs);
}

// The creation context travels through lpCreateParams and is null when the creator gave none.
// Returning -1 makes the window's creation fail.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return OnCreateHelper(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams));
}

// The client pane must exist before the layout runs: CreateView makes the view with an empty
// rectangle, and it gets its real size only from RecalcLayout.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!OnCreateClient(lpcs, pContext)) {
        TRACE("Failed to create client pane/view for frame.\n");
        return -1;
    }
    RecalcLayout();
    return 0;
}

// No view class is not an error: the frame is then created without a client pane. Only a view that
// was asked for and could not be made fails the creation.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr) {
        TRACE("Warning: Dynamic create of view type %s failed.\n", pContext->m_pNewViewClass->m_lpszClassName);
        // An object of a class that is not a window has no window to delete it, so it is deleted
        // here. When CreateObject gave null, this delete does nothing.
        delete pObject;
        return nullptr;
    }
    // A view deletes itself when its window goes (PostNcDestroy), also after a failed creation.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
        TRACE("Warning: could not create view for frame.\n");
        return nullptr;
    }
    return pView;
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

// With bNotify FALSE only the pointer changes and neither view is told, which InitialUpdateFrame
// uses to announce the activation later. Setting the view that is already active does nothing.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is being told, the frame has no active view, so a call to GetActiveView
    // from its handler gives null and commands skip the view.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

// The search begins at the parent, so a frame never returns itself. Null thus marks a frame with
// no frame around it, which InitialUpdateFrame and PreTranslateMessage rely on.
CFrameWnd* CFrameWnd::GetParentFrame() const
{
    for (CWnd* pWnd = GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        if (pWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the frame choose: a hidden one is shown, a minimized one restored. In any other
    // state -1 remains and ShowWindow is skipped, so a maximized frame stays maximized and is only
    // brought to the top.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    BringWindowToTop();
}

// Expects the view to exist already. If none is active, the client pane is taken when it is a
// view, without notice. The initial update goes out before the frame is shown, so the views have
// their content when they first appear.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = GetActiveView();
    if (pView == nullptr) {
        pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        ActivateFrame();
        // The view's activation is told once it is on the screen; a document window's
        // view hears it from the MDI activation instead.
        if (pView != nullptr && m_hWnd != nullptr && GetParentFrame() == nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    if (m_hWnd != nullptr)
        OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    CString strText = m_strTitle;
    // With title "Editor" and document "a.txt" the text is "a.txt - Editor" under FWS_PREFIXTITLE
    // and "Editor - a.txt" otherwise. A document without a title leaves just "Editor".
    if (bAddToTitle && pDocument != nullptr && !pDocument->GetTitle().IsEmpty()) {
        if (GetStyle() & FWS_PREFIXTITLE)
            strText = pDocument->GetTitle() + " - " + m_strTitle;
        else
            strText = m_strTitle + " - " + pDocument->GetTitle();
    }
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // The text is sent, not posted, so the caller's string need only live until this call returns.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDlgItem(kStatusBarId);
}

// A text in lParam wins over a string id in wParam. With both 0 the message stays empty and clears
// the pane, which is also what SetMessageText does with a null text.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CWnd* pBar = GetMessageBar();
    if (pBar == nullptr)
        return 0;
    CString strMessage;
    if (lParam != 0)
        strMessage = reinterpret_cast<LPCTSTR>(lParam);
    else if (wParam != 0)
        strMessage.LoadString(static_cast<UINT>(wParam));
    // The status bar's message pane is its window text.
    pBar->SetWindowText(strMessage);
    return 0;
}

void CFrameWnd::DragAcceptFiles(BOOL bAccept)
{
    ::DragAcceptFiles(m_hWnd, bAccept);
}

LRESULT CFrameWnd::OnDropFilesMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    OnDropFiles(reinterpret_cast<HDROP>(wParam));
    return 0;
}

// Takes over hDropInfo and frees it at the end, so the handle is invalid after this call.
void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    CWinApp* pApp = AfxGetApp();
    const UINT nFiles = DragQueryFile(hDropInfo, DRAGQUERY_COUNT, nullptr, 0);
    for (UINT i = 0; i < nFiles; ++i) {
        // The length query leaves out the terminator, hence the + 1. A path of 10 bytes gets a
        // buffer of 11 and is copied whole.
        std::vector<char> buffer(DragQueryFile(hDropInfo, i, nullptr, 0) + 1);
        DragQueryFile(hDropInfo, i, buffer.data(), static_cast<UINT>(buffer.size()));
        if (pApp != nullptr)
            pApp->OpenDocumentFile(buffer.data());
    }
    DragFinish(hDropInfo);
}

// Each edge is clamped against the opposite one, so a frame too small for its strips gives an
// empty rectangle, never an inverted one. With a client height of 20 and a menu bar of 25, top
// becomes 20, equal to bottom. At 800 by 600 without insets the area runs from 0, 25 to 800, 600.
CRect CFrameWnd::GetLayoutArea() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.top = std::min(rect.bottom, rect.top + platform::MenuBarHeight(this));
    const CRect insets = GetFrameInsets();
    rect.left = std::min(rect.right, rect.left + insets.left);
    rect.top = std::min(rect.bottom, rect.top + insets.top);
    rect.right = std::max(rect.left, rect.right - insets.right);
    rect.bottom = std::max(rect.top, rect.bottom - insets.bottom);
    return rect;
}

void CFrameWnd::PlaceClientPane(const CRect& rect)
{
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST); pPane != nullptr)
        pPane->MoveWindow(&rect);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first (it asks its document after itself), then the frame's own map,
    // then the application for the main frame.
    if (CView* pView = GetActiveView(); pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_pMainWnd == this && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // In help mode the next click asks for help, wherever it is.
    CFrameWnd* pTop = GetParentFrame();
    if (pTop == nullptr)
        pTop = this;
    // The help state is read from the enclosing frame when there is one, so a document window's
    // frame follows the mode of the frame around it.
    if ((pTop->m_bHelpMode || pTop->m_bEatHelpRelease) && pTop->ProcessHelpMsg(pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu item or key chosen in help mode gives the command's help, not the command.
    if (m_bHelpMode && lParam == 0) {
        // lParam is 0 for menu items and keys. A notification from a control carries the control's
        // handle there and goes on to the normal handling. Id 0 names no command, so it opens the
        // help finder instead of a topic.
        const UINT nID = LOWORD(wParam);
        ExitHelpMode();
        WinHelp(nID != 0 ? HID_BASE_COMMAND + nID : 0, nID != 0 ? HELP_CONTEXT : HELP_FINDER);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// Tells the active view that the frame gained or lost activation. The view stays the frame's
// active view in both cases.
void CFrameWnd::OnActivateFrameView(BOOL bActivate)
{
    if (CView* pView = GetActiveView(); pView != nullptr)
        pView->OnActivateView(bActivate, pView, pView);
}

// A refusal by SaveAllModified or CanCloseFrame returns before this function closes anything, so
// the frame stays open.
void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The main frame asks every document before anything closes.
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        if (m_hWnd != nullptr)
            DestroyWindow();
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    if (pDocument != nullptr && pDocument->m_bAutoDelete && pDocument->GetDocTemplate() != nullptr) {
        // The document's last frame closes the document (which destroys this frame).
        int nFrames = 0;
        // Counts the views of this document that sit in other frames. Two views in this frame give
        // 0 and the document closes; with one more view in a second frame the count is 1 and only
        // this frame goes.
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView != nullptr && pView->GetParentFrame() != this)
                ++nFrames;
        }
        if (nFrames == 0) {
            // The frame may already be deleted when this returns, so no member may be touched
            // after it.
            pDocument->OnCloseDocument();
            return;
        }
        // Called while this frame and its views still exist, before DestroyWindow takes them down.
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    ExitHelpMode();
    CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client size, so bars and view keep their places until the
    // next real size.
    if (nType == SIZE_MINIMIZED)
        return;
    // The menu bar spans the frame's width.
    if (QWidget* pMenuBar = platform::AttachedMenuBarWidget(this); pMenuBar != nullptr)
        pMenuBar->setGeometry(0, 0, cx, pMenuBar->height());
    RecalcLayout();
}

// Passes the frame's enabled state on to the windows it owns, such as tool windows. Just those
// that were enabled are disabled and noted in m_modalDisabled, so a window the program had
// disabled itself stays disabled when the frame is enabled again.
void CFrameWnd::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    if (bEnable) {
        // A noted window may have been destroyed while the frame was disabled, so each handle is
        // checked first.
        for (HWND hWnd : m_modalDisabled)
            if (IsWindow(hWnd))
                ::EnableWindow(hWnd, TRUE);
        m_modalDisabled.clear();
        return;
    }
    for (HWND hWnd : platform::ui::AllWindowHandles()) {
        const platform::ui::WndState* s = platform::ui::StateOf(hWnd);
        if (s != nullptr && s->hWndOwner == m_hWnd && !(s->dwStyle & WS_CHILD) && !s->bDestroying &&
            ::IsWindowEnabled(hWnd)) {
            ::EnableWindow(hWnd, FALSE);
            m_modalDisabled.push_back(hWnd);
        }
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The focus belongs to the active view: this frame's, or, in a frame of document windows,
    // the active document window's (a main frame that takes the focus at its first showing,
    // its document window made while it was hidden, passes it on so).
    CFrameWnd* pFrame = GetActiveFrame();
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    if (pView != nullptr && pView->m_hWnd != nullptr)
        pView->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::PostNcDestroy()
{
    // The main frame's end ends the program's loop.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // Cleared before the object is deleted, so that the application does not keep a pointer to
        // a dead main window.
        pApp->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // Frames are made with new by their templates and the program, and go with their window.
    delete this;
}
