// CFrameWnd: the frame of a document window or of the whole program. It holds the view (or
// the MDI client) in its client area below its bars, routes commands to the active view
// first, keeps its title in step with the active document and takes dropped files.
//
// Command route of a frame: the active view (which asks its document after itself), the
// frame's own map, then the application for the main frame. An MDI frame asks its active
// child frame first, which asks its own view.
//
// The bar members (docking, showing, the saved layout) live in framebars.cpp, beside the
// bars themselves.
#pragma once

#include "platform/ui/createcontext.h"
#include "platform/ui/wnd.h"

#include <vector>

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;
class CFrameBarLayout;
class CCmdUI;
class CMenu;

// Frame styles added to the window styles, in bits a frame's own window styles leave free
// (a resizable frame's WS_THICKFRAME must not read as a title order).
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// The child id of a frame's view, and of the MDI client.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
constexpr UINT AFX_IDW_MDICLIENT = 0xE900;

// The string resource of a frame: "window title\ndocument name\n..." (see CDocTemplate).
// The default title of a frame without a resource string.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
// "Ready": the idle text of the status bar.
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// Private messages of the frame layer.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// The frame asks its view for the text of the status bar's message pane (wParam: a command id).
constexpr UINT WM_POPMESSAGESTRING = 0x0375;

// The handle of a set of dropped files (DragQueryFile).
struct HDROP__;
using HDROP = HDROP__*;

// Dropped files: DragQueryFile(hDrop, 0xFFFFFFFF, nullptr, 0) gives their number; with a
// buffer, the file's UTF-8 path and its length (without the terminator); with a null buffer,
// the length alone. DragFinish frees the set.
constexpr UINT DRAGQUERY_COUNT = 0xFFFFFFFF;
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch);
void DragFinish(HDROP hDrop);
void DragAcceptFiles(HWND hWnd, BOOL bAccept);

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The default rectangle: the frame's size is chosen by the window layer.
    static const CRect rectDefault;

    // Creates the frame with the title from string nIDResource (its first line), the menu
    // nIDResource when one is registered, the icon nIDResource and, from pContext, its view.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    BOOL IsFrameWnd() const override { return TRUE; }

    // ---- Views and documents
    // The view that gets commands first: the one set with SetActiveView, else null.
    CView* GetActiveView() const;
    // bNotify tells both views (OnActivateView) and the frame.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The active view's document (an MDI frame: the active child's).
    virtual CDocument* GetActiveDocument();
    // The frame that holds the active view: this frame, or for an MDI frame its active child.
    virtual CFrameWnd* GetActiveFrame();
    // The top-level frame above this one (this frame when it is top-level).
    CFrameWnd* GetParentFrame() const;
    // Makes the view from pContext (m_pNewViewClass) as the pane AFX_IDW_PANE_FIRST.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Shows the frame (nCmdShow -1: as it would be shown by default) and brings it up.
    virtual void ActivateFrame(int nCmdShow = -1);
    // The first update of a new frame: the views get OnInitialUpdate, the view becomes
    // active and, with bMakeVisible, the frame is shown with ActivateFrame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // The title: "<document> - <title>" with FWS_ADDTOTITLE, else the title alone.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }

    // ---- Status text
    // Shows the text in the message pane (pane 0) of the status bar, when there is one.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The status bar (the bar with the id AFX_IDW_STATUS_BAR), or null.
    virtual CWnd* GetMessageBar();

    // Menus follow the command handlers: items without a handler are disabled.
    BOOL m_bAutoMenuEnable = TRUE;
    // The string id the frame was loaded from (title, menu, icon).
    UINT m_nIDHelp = 0;

    // ---- Dropped files: WM_DROPFILES reaches OnDropFiles.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // ---- Bars (framebars.cpp)
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    // Places the bars and puts the view (or the MDI client) into the rest of the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void LoadBarState(LPCTSTR lpszProfileName);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // The bars' layout and dock sites (defined beside the bars).
    CFrameBarLayout* m_pBarLayout = nullptr;

    // The part of the client area that bars and the view share: all of it, less the menu
    // bar's strip at the top when a menu bar is attached.
    CRect GetLayoutArea() const;
    // What the frame draws itself around its layout area (a document window's caption and
    // borders while it is not maximised): left, top, right and bottom widths.
    virtual CRect GetFrameInsets() const { return CRect(0, 0, 0, 0); }
    // Puts the view (or the MDI client: the child AFX_IDW_PANE_FIRST) at rect, in client
    // coordinates; RecalcLayout calls it with what the bars left.
    void PlaceClientPane(const CRect& rect);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- Context help (contexthelp.cpp)
    // The context-help command: the top-level frame goes into help mode, the pointer turns
    // into the help pointer, and the next click asks for help instead of acting: on a tool
    // bar button or a menu item (its command), on a dialog (its template), elsewhere in a
    // frame (its resource). Escape or the right button leaves help mode without help.
    void OnContextHelp();
    void ExitHelpMode();
    BOOL m_bHelpMode = FALSE;
    // The help context of a screen point in pWnd: asked of pWnd and then its parents
    // (WM_HELPHITTEST, then a dialog's or a frame's help id); 0 when none answers.
    static DWORD_PTR HelpContextAt(CWnd* pWnd, CPoint ptScreen);

    // Creates the view (or the MDI client, which CMDIFrameWnd makes) in the client area.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    // WM_DROPFILES: each file goes to the application's OpenDocumentFile.
    virtual void OnDropFiles(HDROP hDropInfo);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // Asks the documents of this frame whether they may close (save changes), then closes
    // the frame; the main frame ends the program.
    void OnClose() override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // A frame disabled under a modal dialog disables the windows it owns with it (floating
    // bars, panels), and enables them again with itself.
    void OnEnable(BOOL bEnable) override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The view's creation as a part of OnCreate.
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Called when the frame becomes or stops being the one with the active view.
    virtual void OnActivateFrameView(BOOL bActivate);

    CString m_strTitle;
    // The view commands go to first.
    CView* m_pViewActive = nullptr;
    // The resource the frame was loaded from.
    UINT m_nIDResource = 0;

    // Frees the bar layout (framebars.cpp).
    void DestroyBarLayout();

private:
    // A message while in help mode: TRUE when help mode took it.
    BOOL ProcessHelpMsg(MSG* pMsg);
    // The button release that follows the click help mode took is not passed on either.
    BOOL m_bEatHelpRelease = FALSE;
    // The owned windows OnEnable disabled, to be enabled again.
    std::vector<HWND> m_modalDisabled;
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropFilesMessage(WPARAM wParam, LPARAM lParam);
    friend class CView;
};
