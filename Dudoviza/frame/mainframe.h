// CMainFrame: the program's MDI frame (resource 109). It owns the status bar and the six tool
// bars (standard, palette, text, align, zoom, view), keeps its placement and the bars' layout
// in the profile when it closes, shows the mouse position in the status bar, opens the bars'
// pop-up menu on a right click on any bar and answers the help commands.
#pragma once

#include "Dudoviza/panels/playermanager.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/frame/palettebar.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/toolbar.h"

#include <memory>
#include <vector>

class CDrawTool;

class CMainFrame : public CMDIFrameWnd, public CDrawingViewHost {
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The mouse position (document points) in status pane 1, in the settings' unit.
    void ShowPosition(double x, double y);
    // Docks pBar on the dock bar of pLeftOf's side, just right of (or below) pLeftOf.
    void DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf);

    // CDrawingViewHost
    CDrawingView* GetActiveDrawingView() const override { return m_pActiveDrawingView; }
    void SetActiveDrawingView(CDrawingView* pView) override { m_pActiveDrawingView = pView; }
    void ShowStatusPosition(const CFPoint& point) override { ShowPosition(point.x, point.y); }

    // Checks the tool's button of the palette; the other tools' buttons are cleared.
    void CheckPaletteTool(UINT nID);

    // The bar of a toggle command (ID_VIEW_STANDARDBAR ...), or null.
    CControlBar* GetBarOfCommand(UINT nID);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CPaletteBar m_wndPaletteBar;
    // The text attribute bar: font and size boxes, bold, italic and script buttons.
    CTextToolBar m_wndTextBar;
    CToolBar m_wndAlignBar;
    CToolBar m_wndZoomBar;
    CToolBar m_wndSnapBar;
    // The layer manager: one panel for every drawing; its window is made by the command.
    CPLayerManager m_wndLayerManager;

    // The Node Editor panel: its window made on first use, then shown, its buttons set from
    // the active view's node editing (all disabled without a drawing window).
    void ShowNodeEditor();
    CPBezierAdjustDlg m_wndNodeEditor;

    // Help for a command, a dialog or a window opens the user's guide at its section.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnClose() override;

    void OnToggleBar(UINT nID);
    void OnUpdateToggleBar(CCmdUI* pCmdUI);
    // Help Topics and Default Help (the help finder), and Help (F1): each opens the user's
    // guide. Context help (Shift+F1) is the frame's help mode (CFrameWnd::OnContextHelp).
    void OnHelpFinder();
    void OnHelp();

private:
    BOOL CreateStatusBar();
    BOOL CreateStandardBar();
    BOOL CreateTextBar();
    BOOL CreatePaletteBar();
    BOOL CreateAlignBar();
    BOOL CreateSnapBar();
    BOOL CreateZoomBar();
    void SavePlacement();

    CDrawingView* m_pActiveDrawingView = nullptr;

    // One object of each drawing tool, made in the order the tools are searched in.
    void CreateTools();
    std::vector<std::unique_ptr<CDrawTool>> m_Tools;
};

// The program's main frame, or null.
CMainFrame* GetMainFrame();
