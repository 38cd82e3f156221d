// The bars of a frame window: its dock bars, the control bars it knows, and the layout that
// places them along the frame's edges around the client area.
//
// A frame makes its CFrameBarLayout on first use (EnableDocking, the first bar created in it,
// RecalcLayout) and deletes it with itself (CFrameWnd::DestroyBarLayout). The layout keeps no
// Qt types: bars are windows of this layer, and the layout is plain rectangle arithmetic.
//
// Layout order: the status bar and other bars fixed to an edge first in creation order, then
// the four dock bars (top, bottom, left, right); what is left is the client area for the
// view or the MDI client (the window with id AFX_IDW_PANE_FIRST).
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/controlbar.h"

#include <map>
#include <memory>
#include <vector>

class CFrameWnd;
class CWnd;
class CControlBar;
class CDockBar;
class CDockState;
class CMiniDockFrameWnd;
class CCmdTarget;

// The dock bar ids in the order DockControlBar looks for a side (top, bottom, left, right),
// and the alignment style of each.
struct DockSide {
    UINT nDockBarID;
    DWORD dwAlign;
};
inline constexpr DockSide kDockSides[4] = {{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
                                           {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
                                           {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
                                           {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT}};

// Places one bar along an edge of rectAvail (the edge its CBRS_ALIGN_ style names) with the
// size it asks for, and takes that strip away from rectAvail. Returns the bar's rectangle.
CRect PlaceBarAtEdge(CRect& rectAvail, DWORD dwAlign, CSize sizeBar);

class CFrameBarLayout {
public:
    explicit CFrameBarLayout(CFrameWnd* pFrame);
    ~CFrameBarLayout();
    CFrameBarLayout(const CFrameBarLayout&) = delete;
    CFrameBarLayout& operator=(const CFrameBarLayout&) = delete;

    CFrameWnd* GetFrame() const { return m_pFrame; }

    // Makes the dock bars of the sides in dwDockStyle (CBRS_ALIGN_ bits) that do not exist yet.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingSides() const { return m_dwDockStyle; }
    // The dock bar of a side (AFX_IDW_DOCKBAR_*), null when that side is not enabled.
    CDockBar* GetDockBar(UINT nDockBarID) const;
    // The dock bar DockControlBar chooses when given no id: the first enabled side, in the
    // order of kDockSides, that matches the bar's alignment style and may take it.
    CDockBar* ChooseDockBar(const CControlBar* pBar) const;

    // Every control bar the frame knows (dock bars included), in creation order.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    // A bar (or dock bar) by window id, or null.
    CControlBar* FindControlBar(UINT nID) const;

    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect);
    // Moves the bar into a floating tool window at the screen point.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle);
    // Shows or hides the bar; with bDelay at the next layout.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Places the bars inside the frame's client rectangle; returns what is left for the
    // client window.
    CRect RepositionBars(const CRect& rectClient);

    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);

    // Floats a docked bar at its place on the screen, or docks a floating one where it was
    // docked last (the first side it may take when it never was).
    void ToggleDocking(CControlBar* pBar);
    // The bar with this id that is the nOccurrence-th (from 0) among bars sharing the id.
    CControlBar* FindControlBar(UINT nID, int nOccurrence) const;

private:
    // The floating frame a bar floats in, or null.
    CMiniDockFrameWnd* FloatFrameOf(const CControlBar* pBar) const;
    // Floating frames left without a bar go.
    void DropEmptyFloatFrames();
    // Notes the bar's place on the side it is docked on, before it leaves it to float.
    void RememberDockPlace(CControlBar* pBar);
    void ApplyDelayedShow();

    CFrameWnd* m_pFrame = nullptr;
    DWORD m_dwDockStyle = 0;
    std::vector<CControlBar*> m_bars;
    std::vector<std::unique_ptr<CDockBar>> m_dockBars;
    std::vector<std::unique_ptr<CMiniDockFrameWnd>> m_floatFrames;
    // The dock bar each bar was docked on last.
    std::map<const CControlBar*, UINT> m_lastDockID;
    // Where on that dock bar it sat when it left it, in the dock bar's client coordinates.
    std::map<const CControlBar*, CRect> m_lastDockRect;
    bool m_bInLayout = false;
};

namespace platform::ui {
// The layout of the frame that pBar's parent (or its dock bar's parent) is, made on first use;
// null when the bar is not in a frame.
CFrameBarLayout* BarLayoutOf(CControlBar* pBar);
// Lets the bar's frame lay itself out again (RecalcLayout), when the bar is in a frame.
void RecalcBarFrame(CControlBar* pBar);
// A bar made in pParentWnd: joins the layout of the frame pParentWnd is (its docking frame
// and owner become that frame); nothing for a bar outside a frame.
void OnBarCreated(CControlBar* pBar, CWnd* pParentWnd);
// A bar going away leaves its dock bar and its frame's layout.
void OnBarDestroyed(CControlBar* pBar);
// The frame whose command route updates a bar's items: its owner when that is a frame, else
// the frame around it; null when none.
CFrameWnd* UpdateTargetOf(CControlBar* pBar);
CCmdTarget* CmdTargetOf(CFrameWnd* pFrame);
// The frame window a bar belongs to (through a floating frame to its owner), as a window.
CWnd* FrameWindowOf(CControlBar* pBar);
// Docks a floating bar again, or floats a docked one (a double click on the bar).
void ToggleBarDocking(CControlBar* pBar);
// How the menus a window opens are updated: FALSE when pWnd is no frame (its menus are left
// as they are); otherwise TRUE, with *pbDisableIfNoHndler the frame's m_bAutoMenuEnable.
BOOL MenuUpdateOf(CWnd* pWnd, BOOL* pbDisableIfNoHndler);
} // namespace platform::ui
