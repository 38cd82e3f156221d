/*
 * Builds the main MDI frame with its drawing tools, status bar and docking tool bars, and routes
 * the commands that show, hide and save them. OnCreate makes the bars in a fixed order, because
 * later ones are docked by the position of earlier ones: text after standard, view after text,
 * zoom after palette. The bar layout and window placement written in OnClose are read back by the
 * next OnCreate. Bar commands find their bar through GetBarOfCommand, and help requests end in the
 * user's guide. The frame also shows the mouse position and opens the node editor.
 */
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/splashwnd.h"

#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/generators/meshfilltool.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/shapetool.h"
#include "Dudoviza/frame/zoomequaltool.h"
#include "Dudoviza/frame/texttool.h"
#include "Dudoviza/frame/zoomtool.h"
#include "Dudoviza/tools/edittool.h"
#include "Dudoviza/tools/freehandtool.h"
#include "Dudoviza/tools/loadblocktool.h"
#include "Dudoviza/tools/polygontool.h"
#include "Dudoviza/tools/spiraltool.h"

#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/guideanchors.h"
#include "Dudoviza/frame/helpguide.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/positiontext.h"
#include "Dudoviza/frame/windowplacement.h"

#include "platform/core/debug.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/keystate.h"
#include "platform/ui/menu.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/winapp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {

// Status panes: the message, the mouse position, a spare, then the key indicators.
const UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                            ID_INDICATOR_CAP, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
// An index into kIndicators, where 0 is the message pane.
constexpr int kPositionPane = 1;
// The position pane is widened by a fifth for its longer texts.
constexpr double kPositionPaneWidening = 1.2;

// The bars' styles.
constexpr DWORD kToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kSnapBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_BORDER_3D | CBRS_SIZE_DYNAMIC;
// Any change to a flag above stops the build here. The tool bar style includes top alignment
// (0x2000) while the snap bar style has no alignment bit, so CreateSnapBar adds it.
static_assert(kToolBarStyle == 0x50002834 && kSnapBarStyle == 0x500000B4, "the bars' stored styles");

// The bars' window ids: the standard bar has the class library's, the others come after the
// ids the library keeps for its own bars.
constexpr UINT kFirstProgramBarId = AFX_IDW_CONTROLBAR_FIRST + 32;
constexpr UINT kTextBarId = kFirstProgramBarId;
// The text bar's bitmap argument: the bar loads its one bitmap whatever it is.
constexpr int kTextBarBitmap = 1;
// The saved layout knows bars by id, so these offsets have to stay as they are; another bar would
// take the next free one.
constexpr UINT kPaletteBarId = kFirstProgramBarId + 1;
constexpr UINT kAlignBarId = kFirstProgramBarId + 2;
constexpr UINT kSnapBarId = kFirstProgramBarId + 3;
constexpr UINT kZoomBarId = kFirstProgramBarId + 4;

// The palette's first buttons, the drawing tools, act as one radio group.
constexpr int kToolButtonCount = 14;
constexpr UINT kPaletteColumns = 2;
// The profile section of the bars' layout.
constexpr const char* kBarStateSection = "General";

// The bar titles, shown when a bar floats.
constexpr const char* kStandardTitle = "标准";
constexpr const char* kPaletteTitle = "图形";
constexpr const char* kTextTitle = "文本";
constexpr const char* kAlignTitle = "对齐";
constexpr const char* kZoomTitle = "缩放";
constexpr const char* kSnapTitle = "视图";

// What OnCreate answers.
constexpr int kCreateFailed = -1;
constexpr int kCreated = 0;

// A bar that may dock on every side, in a frame that takes bars on every side.
void AllowDockingAnywhere(CControlBar& bar, LPCTSTR lpszTitle)
{
    bar.SetWindowText(lpszTitle);
    bar.EnableDocking(CBRS_ALIGN_ANY);
}

// The dock bar of the side a bar is aligned to, in the order top, bottom, left, right.
UINT DockBarOfAlignment(DWORD dwStyle)
{
    if (dwStyle & CBRS_ALIGN_TOP)
        return AFX_IDW_DOCKBAR_TOP;
    if (dwStyle & CBRS_ALIGN_BOTTOM)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if (dwStyle & CBRS_ALIGN_LEFT)
        return AFX_IDW_DOCKBAR_LEFT;
    if (dwStyle & CBRS_ALIGN_RIGHT)
        return AFX_IDW_DOCKBAR_RIGHT;
    // No alignment bit is set, so no dock bar is named.
    return 0;
}

} // namespace

// Two ranges share one pair of handlers, which look the bar up by id. An id in a range without a
// bar gives a null pointer there: the command does nothing and its menu item is disabled.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(ID_VIEW_STANDARDBAR, ID_VIEW_ALIGNBAR, OnToggleBar)
    ON_COMMAND_RANGE(ID_VIEW_SNAPBAR, ID_VIEW_ZOOMBAR, OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_STANDARDBAR, ID_VIEW_ALIGNBAR, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SNAPBAR, ID_VIEW_ZOOMBAR, OnUpdateToggleBar)
    ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpFinder)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    CreateTools();
}

CMainFrame::~CMainFrame() = default;

// The tools are made in the frame's constructor, before its window exists, and the frame owns
// them.
void CMainFrame::CreateTools()
{
    m_Tools.push_back(std::make_unique<CShapeTool>());
    m_Tools.push_back(std::make_unique<CLoadBlockTool>());
    m_Tools.push_back(std::make_unique<CPolygonTool>());
    m_Tools.push_back(std::make_unique<CZoomTool>());
    m_Tools.push_back(std::make_unique<CZoomEqualTool>());
    m_Tools.push_back(std::make_unique<CFreeHandTool>());
    m_Tools.push_back(std::make_unique<CEditTool>());
    m_Tools.push_back(std::make_unique<CSpiralTool>());
    // The mesh fill tool.
    m_Tools.push_back(std::make_unique<CMeshFillTool>());
    // The text tool.
    m_Tools.push_back(std::make_unique<CTextTool>());
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame starts out covering the primary screen; a saved placement replaces this in
    // OnCreate.
    cs.x = 0;
    cs.y = 0;
    cs.cx = GetSystemMetrics(SM_CXSCREEN);
    cs.cy = GetSystemMetrics(SM_CYSCREEN);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------- creation

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first, as the frame has to be set up before it can take bars. Returning
    // -1 makes Windows destroy the window.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == kCreateFailed)
        return kCreateFailed;
    WINDOWPLACEMENT wp;
    if (LoadWindowPlacement(&wp))
        SetWindowPlacement(&wp);
    // Both are vital: the standard bar also prepares the frame for docking, and the text bar is
    // placed by it.
    if (!CreateStatusBar() || !CreateStandardBar())
        return kCreateFailed;
    // The text, align and zoom bars are not vital: without one the frame goes on, without
    // the bars after it and without the saved layout.
    if (!CreateTextBar())
        return kCreated;
    // The palette is vital too, as the align step sets its columns and the zoom bar is docked by
    // it.
    if (!CreatePaletteBar())
        return kCreateFailed;
    if (!CreateAlignBar())
        return kCreated;
    if (!CreateSnapBar())
        return kCreateFailed;
    if (!CreateZoomBar())
        return kCreated;
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
        SetIcon(pApp->LoadIcon(IDI_VELLUMET), FALSE);
    // The layout is matched to bars by their ids, so it is loaded only once every bar exists; it
    // then overrides the default positions given above.
    LoadBarState(kBarStateSection);
    CSplashWnd::ShowOver(this);
    return kCreated;
}

BOOL CMainFrame::CreateStatusBar()
{
    // The indicators need the bar's window, so they are set only after Create has succeeded.
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0])) {
        TRACE("Failed to create status bar\n");
        return FALSE;
    }
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    // The pane's id and style are read so that they can be written back unchanged with the new
    // width. The cast drops the fraction: 100 becomes 120, and 57 becomes 68.
    m_wndStatusBar.GetPaneInfo(kPositionPane, nID, nStyle, cxWidth);
    m_wndStatusBar.SetPaneInfo(kPositionPane, nID, nStyle, static_cast<int>(cxWidth * kPositionPaneWidening));
    return TRUE;
}

BOOL CMainFrame::CreateStandardBar()
{
    if (!m_wndToolBar.Create(this, kToolBarStyle) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        TRACE("Failed to create toolbar\n");
        return FALSE;
    }
    AllowDockingAnywhere(m_wndToolBar, kStandardTitle);
    // This gives the frame its dock bars. It has to come before the first DockControlBar, and the
    // bars made later rely on it as well.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    return TRUE;
}

BOOL CMainFrame::CreateTextBar()
{
    // The bar keeps the frame's id, under which the saved layout knows it.
    if (!m_wndTextBar.CreateTextBar(this, kTextBarBitmap, TRUE, kTextBarId)) {
        TRACE("Failed to create text toolbar\n");
        return FALSE;
    }
    AllowDockingAnywhere(m_wndTextBar, kTextTitle);
    DockControlBarLeftOf(&m_wndTextBar, &m_wndToolBar);
    return TRUE;
}

BOOL CMainFrame::CreatePaletteBar()
{
    if (!m_wndPaletteBar.Create(this, kToolBarStyle, kPaletteBarId) ||
        !m_wndPaletteBar.LoadToolBar(IDR_PALETTE)) {
        TRACE("Failed to create palette toolbar\n");
        return FALSE;
    }
    m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndPaletteBar.SetWindowText(kPaletteTitle);
    // The flag is added to each button's own style. It covers indices 0 to 13; buttons after those
    // stay outside the group.
    for (int i = 0; i < kToolButtonCount; ++i)
        m_wndPaletteBar.SetButtonStyle(i, m_wndPaletteBar.GetButtonStyle(i) | TBBS_CHECKGROUP);
    m_wndPaletteBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndPaletteBar);
    // The selection tool is shown as pressed from the start.
    const int nSelect = m_wndPaletteBar.CommandToIndex(ID_TOOL_SELECT);
    m_wndPaletteBar.SetButtonStyle(nSelect, m_wndPaletteBar.GetButtonStyle(nSelect) | TBBS_CHECKED);
    return TRUE;
}

// Shows one tool as pressed and releases the others, for a tool change that does not come from a
// click on the palette. Nothing happens before the palette has a window.
void CMainFrame::CheckPaletteTool(UINT nID)
{
    if (m_wndPaletteBar.GetSafeHwnd() == nullptr)
        return;
    // A command that is not on the palette gives -1, which no i equals, so all 14 tool buttons are
    // released. The same happens for a button past the group.
    const int nTool = m_wndPaletteBar.CommandToIndex(nID);
    for (int i = 0; i < kToolButtonCount; ++i) {
        const UINT nStyle = m_wndPaletteBar.GetButtonStyle(i);
        m_wndPaletteBar.SetButtonStyle(i, i == nTool ? nStyle | TBBS_CHECKED : nStyle & ~TBBS_CHECKED);
    }
}

BOOL CMainFrame::CreateAlignBar()
{
    if (!m_wndAlignBar.Create(this, kToolBarStyle, kAlignBarId) || !m_wndAlignBar.LoadToolBar(IDR_ALIGNBAR)) {
        TRACE("Failed to create align toolbar\n");
        return FALSE;
    }
    AllowDockingAnywhere(m_wndAlignBar, kAlignTitle);
    // The palette gets its two columns in this step, so it keeps its first shape when the align
    // bar cannot be made.
    m_wndPaletteBar.SetColumns(kPaletteColumns);
    DockControlBar(&m_wndAlignBar, AFX_IDW_DOCKBAR_LEFT);
    return TRUE;
}

BOOL CMainFrame::CreateSnapBar()
{
    if (!m_wndSnapBar.Create(this, kSnapBarStyle, kSnapBarId) || !m_wndSnapBar.LoadToolBar(IDR_SNAPBAR)) {
        TRACE("Failed to create view toolbar\n");
        return FALSE;
    }
    m_wndSnapBar.SetWindowText(kSnapTitle);
    // The flags are added before docking: top alignment, borders on all sides, and leave to share
    // a floating frame with other bars.
    m_wndSnapBar.SetBarStyle(m_wndSnapBar.GetBarStyle() | CBRS_FLOAT_MULTI | CBRS_ALIGN_TOP | CBRS_BORDER_ANY);
    m_wndSnapBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBarLeftOf(&m_wndSnapBar, &m_wndTextBar);
    return TRUE;
}

BOOL CMainFrame::CreateZoomBar()
{
    if (!m_wndZoomBar.Create(this, kToolBarStyle, kZoomBarId) || !m_wndZoomBar.LoadToolBar(IDR_ZOOMBAR)) {
        TRACE("Failed to create zoom toolbar\n");
        return FALSE;
    }
    m_wndZoomBar.SetWindowText(kZoomTitle);
    const TOOLBARTEMPLATEDEF* pZoom = platform::ui::FindToolBarTemplate(nullptr, MAKEINTRESOURCE(IDR_ZOOMBAR));
    // The template supplies the number of buttons, and without one the loop does not run. Unlike
    // the palette loop, this replaces each button's style outright, making them plain push
    // buttons.
    for (size_t i = 0; pZoom != nullptr && i < pZoom->nIDs; ++i)
        m_wndZoomBar.SetButtonStyle(static_cast<int>(i), TBBS_BUTTON);
    m_wndZoomBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBarLeftOf(&m_wndZoomBar, &m_wndPaletteBar);
    return TRUE;
}

// Docks pBar on the side where pLeftOf is, aimed at that bar's own rectangle moved one pixel to
// the right, so that pBar joins the same row after it. Despite the name, pLeftOf is the bar that
// comes first.
void CMainFrame::DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf)
{
    // A bar docked a moment ago has its final rectangle only after a layout pass, so without this
    // GetWindowRect would give an outdated position.
    RecalcLayout(TRUE);
    CRect rect;
    pLeftOf->GetWindowRect(&rect);
    rect.OffsetRect(1, 0);
    DockControlBar(pBar, DockBarOfAlignment(pLeftOf->GetBarStyle()), &rect);
}

// ---------------------------------------------------------------------------- messages

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Shift+F1 is context help, as on the desktop the program comes from; it is no menu's key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && GetKeyState(VK_SHIFT) < 0) {
        // GetKeyState is negative while the key is held. The command reaches OnContextHelp through
        // the message map, and TRUE keeps the key from going any further.
        SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
        return TRUE;
    }
    if (platform::ui::TranslateFrameAccelerator(this, pMsg))
        return TRUE;
    if (pMsg->message == WM_RBUTTONDOWN) {
        // The permanent lookup finds only windows that already have a CWnd object, so no temporary
        // one is made for each click. A click on a control inside a bar arrives with that
        // control's handle and opens no menu.
        CWnd* pWnd = CWnd::FromHandlePermanent(pMsg->hwnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            CMenu menu;
            if (menu.LoadMenu(IDR_TOOLBARS_MENU)) {
                // The coordinates are signed 16-bit values: without the casts, 0xFFFF would be
                // read as 65535 instead of -1. They are relative to the bar, while the menu wants
                // screen positions.
                CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
                pWnd->ClientToScreen(&point);
                menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
            }
        }
    }
    // The right click is not used up by the menu and still takes the normal path.
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnClose()
{
    // Both saves come before the base class, which may destroy the frame and its bars.
    SaveBarState(kBarStateSection);
    SavePlacement();
    CMDIFrameWnd::OnClose();
}

void CMainFrame::SavePlacement()
{
    WINDOWPLACEMENT wp;
    // Windows requires the length to be filled in before the call.
    wp.length = sizeof wp;
    if (!GetWindowPlacement(&wp))
        return;
    // The flag records a maximised frame; a normal or minimised one is saved with 0.
    wp.flags = IsZoomed() ? WPF_RESTORETOMAXIMIZED : 0;
    SaveWindowPlacement(&wp);
}

// The one place that ties view commands to bars, used both for toggling and for the menu state.
// The pointer is to a member of the frame, so callers do not own it.
CControlBar* CMainFrame::GetBarOfCommand(UINT nID)
{
    switch (nID) {
    case ID_VIEW_STANDARDBAR:
        return &m_wndToolBar;
    case ID_VIEW_PALETTEBAR:
        return &m_wndPaletteBar;
    case ID_VIEW_TEXTBAR:
        return &m_wndTextBar;
    case ID_VIEW_ALIGNBAR:
        return &m_wndAlignBar;
    case ID_VIEW_ZOOMBAR:
        return &m_wndZoomBar;
    case ID_VIEW_SNAPBAR:
        return &m_wndSnapBar;
    default:
        return nullptr;
    }
}

void CMainFrame::OnToggleBar(UINT nID)
{
    CControlBar* pBar = GetBarOfCommand(nID);
    // A bar can lack a window when OnCreate ended early after a bar that is not vital.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // FALSE asks for the layout to change at once rather than later.
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetBarOfCommand(pCmdUI->m_nID);
    // Checked first, so that IsVisible below is not called on a null pointer.
    const bool bExists = pBar != nullptr && pBar->GetSafeHwnd() != nullptr;
    pCmdUI->Enable(bExists);
    pCmdUI->SetCheck(bExists && pBar->IsVisible() ? 1 : 0);
}

// ---------------------------------------------------------------------------- help

void CMainFrame::OnHelpFinder()
{
    OpenUserGuide();
}

void CMainFrame::OnHelp()
{
    OpenUserGuide();
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Every help context is a place in the user's guide; the guide's start for the rest.
    const CString strAnchor = nCmd == HELP_CONTEXT ? GuideAnchorOf(dwData) : CString();
    OpenUserGuide(strAnchor);
}

void CMainFrame::ShowPosition(double x, double y)
{
    const COrvantaApp* pApp = GetOrvantaApp();
    // Without the application object, unit index 0 is used.
    const int nUnitIndex = pApp != nullptr ? pApp->m_nUnitIndex : 0;
    if (m_wndStatusBar.GetSafeHwnd() == nullptr ||
        !m_wndStatusBar.SetPaneText(kPositionPane, FormatPositionText(x, y, nUnitIndex))) {
        TRACE("Failed to update statusbar\n");
        return;
    }
    // Paint messages wait until the queue has nothing else, so the bar is painted now to keep up
    // with a moving mouse.
    m_wndStatusBar.UpdateWindow();
}

CMainFrame* GetMainFrame()
{
    // Gives null when there is no main window or it is of another class, so callers have to check.
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

void CMainFrame::ShowNodeEditor()
{
    // The panel is created on first use and kept for later calls; if creation fails, nothing is
    // shown.
    if (m_wndNodeEditor.GetSafeHwnd() == nullptr && !m_wndNodeEditor.Create(IDD_NODE_EDITOR, this))
        return;
    m_wndNodeEditor.ShowPanel();
    // The buttons follow the active drawing view. With no such view the panel still opens, but its
    // buttons are disabled.
    if (auto* pView = dynamic_cast<COrvantaView*>(GetActiveDrawingView()))
        pView->UpdateNodeEditorButtons();
    else
        m_wndNodeEditor.DisableButtons();
}
