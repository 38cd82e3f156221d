// CControlBar: the base of the bars a frame lays out along its edges (tool bars, the status
// bar, dialog bars) and of the dock bars that hold them; the CBRS_ styles and the AFX_IDW_
// window ids of the frame's parts.
//
// A bar is a child window of its frame (or of a dock bar when it docks). The frame's layout
// (framebars.h) asks each visible bar for its size (CalcFixedLayout, CalcDynamicLayout) and
// places it. During idle time the frame sends WM_IDLEUPDATECMDUI to its descendants; a bar
// answers it by running the command-update handlers of its items along the frame's command
// route (OnUpdateCmdUI), so buttons enable and check themselves as menu items do.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/wnd.h"

#include <memory>
#include <vector>

class CFrameWnd;
class CDockBar;
class CDockContext;
class CCmdUI;

// Bar styles (the low word of a bar's style, kept in m_dwStyle).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_NOALIGN = 0x00000000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// Window ids of a frame's parts (the panes, the status text messages and the idle prompt
// AFX_IDS_IDLEMESSAGE are the frame's, framewnd.h).
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;        // 59392
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;     // 59393
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE802;
constexpr UINT AFX_IDW_RESIZE_BAR = 0xE803;
constexpr UINT AFX_IDW_REBAR = 0xE804;
constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;    // 59419
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;   // 59420
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;  // 59421
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E; // 59422
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
constexpr UINT AFX_IDW_HSCROLL_FIRST = 0xEA00;
constexpr UINT AFX_IDW_VSCROLL_FIRST = 0xEA10;
constexpr UINT AFX_IDW_SIZE_BOX = 0xEA20;
constexpr UINT AFX_IDW_PANE_SAVE = 0xEA21;

// The bar toggles of the View menu (the ids of the bars they show and hide).
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;

// CalcDynamicLayout modes.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

// A private message: the frame asks its bars whether they are visible in its layout.
constexpr UINT WM_SIZEPARENT = 0x0361;
// Posted to a bar: it floats when docked and docks again when floating (a double click on
// the caption of its floating window, which that window cannot do while it handles the click).
constexpr UINT WM_TOGGLEDOCKING = 0x0378;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // ---- Attributes
    int GetCount() const;
    // Bar style (CBRS_ bits); SetBarStyle keeps the window's own style apart.
    void SetBarStyle(DWORD dwStyle);
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);
    CRect GetBorders() const;
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const;
    // Shown in the frame's layout (its window visible, or shown with a delay).
    virtual BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    BOOL IsHorz() const;

    // ---- Docking: the sides (CBRS_ALIGN_ bits) this bar may dock on; 0 none. The frame
    // must enable docking too (CFrameWnd::EnableDocking) before DockControlBar. A bar that
    // may dock can be dragged (m_pDockContext): by its gripper and margins while docked, by
    // the caption of its window while floating.
    void EnableDocking(DWORD dwDockStyle);
    // The window title shown when it floats.
    // (CWnd::SetWindowText.)

    // ---- Layout
    // The size of the bar: stretched over the frame's length when bStretch, along the frame's
    // width when bHorz.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a length (LM_ modes); bars without CBRS_SIZE_DYNAMIC give the fixed size.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // The client area left inside the borders.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;

    // ---- Command updates: runs the update handlers of the bar's items along pTarget's route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    // ---- Messages
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void PostNcDestroy() override;
    // Draws the borders (CBRS_BORDER_ bits, 3D when CBRS_BORDER_3D) and the background.
    virtual void DoPaint(CDC* pDC);
    void DrawBorders(CDC* pDC, CRect& rect);
    // The gripper of a docked bar that may be dragged: two raised lines across the margin
    // before its first item.
    void DrawGripper(CDC* pDC, const CRect& rect);
    // The gripper's place in client coordinates (empty when the bar shows none).
    CRect GetGripperRect() const;
    // A bar that may be dragged shows a gripper, and keeps room for it, unless it floats.
    BOOL ShowsGripper() const;
    // WM_IDLEUPDATECMDUI: updates the items when the bar is visible.
    virtual void OnIdleUpdateCmdUI(BOOL bDisableIfNoHndler);

    // Delete the object when its window is destroyed.
    BOOL m_bAutoDelete = FALSE;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    int m_cxDefaultGap = 2;
    // The longest a floating bar has been made (the width it floats with again).
    UINT m_nMRUWidth = 32767;
    // The window style bits of the bar (CBRS_); m_dwDockStyle the sides it docks on.
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    // The frame the bar docks in, the dock bar it sits on (null while free).
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    // The drag of a bar that may dock (made by EnableDocking).
    std::unique_ptr<CDockContext> m_pDockContext;
    // Shown or hidden at the frame's next layout (ShowControlBar with bDelay).
    int m_nStateFlags = 0;
    enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };

protected:
    // The number of items (buttons, panes) GetCount answers; 0 for a bar without items.
    virtual int GetItemCount() const { return 0; }
    // Creates the bar window (WS_CHILD) in the frame; the low word of dwStyle becomes m_dwStyle.
    BOOL CreateBarWindow(LPCTSTR lpszClassName, DWORD dwStyle, CWnd* pParentWnd, UINT nID);
    // A fly-by prompt or tip for nID: the string table's text of the id, its part before
    // "\n" (the prompt) or after (the tip).
    static CString PromptText(UINT nID);
    static CString TipText(UINT nID);
    // Shows nID's prompt in the frame's status text while the mouse is over an item
    // (CBRS_FLYBY); 0 restores the idle text.
    void SetStatusText(UINT nID);
    UINT m_nFlyByID = 0;

private:
    // The mouse while the bar is dragged; FALSE when the message is not the drag's.
    BOOL TrackDrag(UINT message, WPARAM wParam, LPARAM lParam);
};

namespace platform::ui {
// The bars a window holds among its children (directly or on its dock bars), in creation order.
std::vector<CControlBar*> GetControlBars(CWnd* pFrame);
} // namespace platform::ui
