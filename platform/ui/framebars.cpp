// The frame's bars: dock bars along its sides, floating frames, the layout of its client
// area, and the bar layout kept in the profile.
#include "platform/ui/framebars.h"

#include "platform/core/debug.h"
#include "platform/ui/barstate.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/miniframe.h"

#include <algorithm>

namespace {

// Stands for the free direction when a dock bar is laid out: a horizontal one is bounded only in
// width, a vertical one only in height, and LayoutBars answers how much of the other direction it
// used.
constexpr int kUnbounded = 32767;

DWORD AlignOf(const CControlBar* pBar)
{
    return pBar->GetBarStyle() & CBRS_ALIGN_ANY;
}

bool IsHorzAlign(DWORD dwAlign)
{
    return (dwAlign & CBRS_ORIENT_HORZ) != 0;
}

} // namespace

// Cuts the bar's strip off rectAvail and returns the bar's place in it, so the order of calls
// decides who gets the corners. With 800 x 600 available, a top bar of 200 x 30 gets (0, 0, 200,
// 30), and the area left starts at y = 30 over its whole width, not just under the bar. With no
// alignment bit set the result is empty and rectAvail is unchanged.
CRect PlaceBarAtEdge(CRect& rectAvail, DWORD dwAlign, CSize sizeBar)
{
    // The size is cut to what is left, so a bar larger than the area uses it up but never turns
    // rectAvail inside out.
    const int cx = std::min<int>(sizeBar.cx, rectAvail.Width());
    const int cy = std::min<int>(sizeBar.cy, rectAvail.Height());
    CRect rect = rectAvail;
    if (dwAlign & CBRS_ALIGN_TOP) {
        rect.bottom = rect.top + cy;
        rect.right = rect.left + cx;
        rectAvail.top = rect.bottom;
    } else if (dwAlign & CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - cy;
        rect.right = rect.left + cx;
        rectAvail.bottom = rect.top;
    } else if (dwAlign & CBRS_ALIGN_LEFT) {
        rect.right = rect.left + cx;
        rect.bottom = rect.top + cy;
        rectAvail.left = rect.right;
    } else if (dwAlign & CBRS_ALIGN_RIGHT) {
        rect.left = rect.right - cx;
        rect.bottom = rect.top + cy;
        rectAvail.right = rect.left;
    } else {
        rect.SetRectEmpty();
    }
    return rect;
}

// ---------------------------------------------------------------------------- CFrameBarLayout

CFrameBarLayout::CFrameBarLayout(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

CFrameBarLayout::~CFrameBarLayout()
{
    // The program's bars may outlive the frame's layout: they forget it first.
    for (CControlBar* pBar : m_bars) {
        // OnBarDestroyed reaches the layout through m_pDockSite. With it cleared, a bar destroyed
        // by the clears below, or later by the program, does not call RemoveControlBar on a layout
        // that is going away.
        pBar->m_pDockSite = nullptr;
    }
    m_bars.clear();
    m_floatFrames.clear();
    m_dockBars.clear();
}

// May be called again with further sides: a side that already has its dock bar is skipped, and the
// styles add up in m_dwDockStyle.
void CFrameBarLayout::EnableDocking(DWORD dwDockStyle)
{
    for (const DockSide& side : kDockSides) {
        if (!(dwDockStyle & side.dwAlign) || GetDockBar(side.nDockBarID) != nullptr)
            continue;
        auto pDock = std::make_unique<CDockBar>();
        if (pDock->Create(m_pFrame, side.dwAlign, side.nDockBarID))
            m_dockBars.push_back(std::move(pDock));
    }
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
}

CDockBar* CFrameBarLayout::GetDockBar(UINT nDockBarID) const
{
    for (const auto& pDock : m_dockBars) {
        if (static_cast<UINT>(pDock->GetDlgCtrlID()) == nDockBarID)
            return pDock.get();
    }
    return nullptr;
}

// Returns null when neither the bar's alignment nor its own docking style names a side that has a
// dock bar.
CDockBar* CFrameBarLayout::ChooseDockBar(const CControlBar* pBar) const
{
    // The side the bar is aligned to; a bar aligned to no enabled side takes the first side
    // it may dock on rather than failing.
    for (const DockSide& side : kDockSides) {
        if (AlignOf(pBar) == side.dwAlign) {
            if (CDockBar* pDock = GetDockBar(side.nDockBarID))
                return pDock;
        }
    }
    for (const DockSide& side : kDockSides) {
        if (pBar->m_dwDockStyle & side.dwAlign) {
            if (CDockBar* pDock = GetDockBar(side.nDockBarID))
                return pDock;
        }
    }
    return nullptr;
}

// The order of m_bars is the order in which RepositionBars hands out space. A bar that is already
// listed keeps its place, so docking or floating it again does not change the layout order.
void CFrameBarLayout::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end())
        m_bars.push_back(pBar);
}

// The remembered dock places are keyed by the bar's address, so they must go with it; otherwise a
// later bar at the same address would inherit them. The bar itself is not deleted.
void CFrameBarLayout::RemoveControlBar(CControlBar* pBar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
    m_lastDockID.erase(pBar);
    m_lastDockRect.erase(pBar);
}

CControlBar* CFrameBarLayout::FindControlBar(UINT nID) const
{
    return FindControlBar(nID, 0);
}

CControlBar* CFrameBarLayout::FindControlBar(UINT nID, int nOccurrence) const
{
    for (CControlBar* pBar : m_bars) {
        // The count goes down only on a bar whose id matches, because it is tested last. With ids
        // 5, 7, 5 and nOccurrence 1, the first 5 lowers it to 0, the 7 leaves it alone and the
        // second 5 is returned.
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID && nOccurrence-- == 0)
            return pBar;
    }
    return nullptr;
}

// A bar floats in one of our frames exactly when its dock bar is the one embedded in that frame;
// for a bar docked at a side this returns null.
CMiniDockFrameWnd* CFrameBarLayout::FloatFrameOf(const CControlBar* pBar) const
{
    for (const auto& pFloat : m_floatFrames) {
        if (pBar->m_pDockBar == &pFloat->m_wndDockBar)
            return pFloat.get();
    }
    return nullptr;
}

// Destroys the floating frames that no longer hold a bar, so a pointer to such a frame is dead
// after this call. Call it only after the bar has joined its new dock bar: a frame just made is
// empty until then.
void CFrameBarLayout::DropEmptyFloatFrames()
{
    m_floatFrames.erase(std::remove_if(m_floatFrames.begin(), m_floatFrames.end(),
                                       [](const auto& p) { return p->m_wndDockBar.GetDockedCount() == 0; }),
                        m_floatFrames.end());
}

// Moves the bar to a side of the frame; a null pDockBar lets ChooseDockBar pick it. lpRect is in
// screen coordinates, as ToggleDocking passes it, or null for no particular place.
void CFrameBarLayout::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr)
        return;
    if (pDockBar == nullptr)
        pDockBar = ChooseDockBar(pBar);
    // Docking where the frame has no dock bar is the caller's mistake; the bar stays put.
    ASSERT(pDockBar != nullptr);
    if (pDockBar == nullptr)
        return;
    AddControlBar(pBar);
    pBar->m_pDockSite = m_pFrame;
    pDockBar->DockControlBar(pBar, lpRect);
    // The side is remembered by id, not by pointer, and floating does not change it; this is how
    // ToggleDocking finds the way back.
    m_lastDockID[pBar] = static_cast<UINT>(pDockBar->GetDlgCtrlID());
    DropEmptyFloatFrames();
    m_pFrame->RecalcLayout();
}

// A bar that already floats keeps its frame and is only moved to the point, in which case dwStyle
// is not used. Otherwise it gets a new frame, and a style of 0 means CBRS_ALIGN_TOP.
void CFrameBarLayout::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr)
        return;
    CMiniDockFrameWnd* pFloat = FloatFrameOf(pBar);
    if (pFloat == nullptr) {
        auto pNew = std::make_unique<CMiniDockFrameWnd>();
        if (!pNew->Create(m_pFrame, dwStyle != 0 ? dwStyle : CBRS_ALIGN_TOP))
            return;
        pFloat = pNew.get();
        m_floatFrames.push_back(std::move(pNew));
        // Must come before the bar joins the floating dock bar: it reads the bar's present dock
        // bar and window position, and both change with the move.
        RememberDockPlace(pBar);
        AddControlBar(pBar);
        pBar->m_pDockSite = m_pFrame;
        pFloat->m_wndDockBar.DockControlBar(pBar);
        DropEmptyFloatFrames();
    }
    // The frame is laid out first so that the rectangle read next has the size that goes with its
    // bar; the move then changes only the position.
    pFloat->RecalcLayout();
    CRect rect;
    pFloat->GetWindowRect(&rect);
    pFloat->MoveWindow(point.x, point.y, rect.Width(), rect.Height());
    pFloat->ShowWindow(pBar->IsVisible() ? SW_SHOWNA : SW_HIDE);
    m_pFrame->RecalcLayout();
}

void CFrameBarLayout::ToggleDocking(CControlBar* pBar)
{
    if (!pBar->IsFloating()) {
        CRect rect;
        pBar->GetWindowRect(&rect);
        FloatControlBar(pBar, rect.TopLeft(), CBRS_ALIGN_TOP);
        return;
    }
    auto it = m_lastDockID.find(pBar);
    CDockBar* pDockBar = it == m_lastDockID.end() ? nullptr : GetDockBar(it->second);
    // Back into its row at its place, as a drag onto that place would put it.
    auto place = m_lastDockRect.find(pBar);
    if (pDockBar == nullptr || place == m_lastDockRect.end()) {
        DockControlBar(pBar, pDockBar, nullptr);
        return;
    }
    CRect rect = place->second;
    // The place was stored relative to the dock bar, so it still holds after the frame has moved.
    // A bar stored at (40, 2) goes to screen (340, 82) when the dock bar's origin is now at (300,
    // 80).
    pDockBar->ClientToScreen(&rect);
    DockControlBar(pBar, pDockBar, &rect);
}

// Keeps the bar's rectangle in client coordinates of its side's dock bar. A floating bar is passed
// over, so the last docked place is not overwritten by a floating one.
void CFrameBarLayout::RememberDockPlace(CControlBar* pBar)
{
    CDockBar* pDockBar = pBar->m_pDockBar;
    if (pDockBar == nullptr || pDockBar->IsFloatingDockBar() || pDockBar->m_hWnd == nullptr)
        return;
    CRect rect;
    pBar->GetWindowRect(&rect);
    pDockBar->ScreenToClient(&rect);
    m_lastDockRect[pBar] = rect;
}

void CFrameBarLayout::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    // Both pending requests are dropped first, so the latest call wins: a delayed hide followed by
    // a delayed show leaves only the show.
    pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
    // A delayed request is only noted here, without a new layout; it takes effect at the next
    // RepositionBars.
    if (bDelay) {
        pBar->m_nStateFlags |= bShow ? CControlBar::delayShow : CControlBar::delayHide;
        return;
    }
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (CMiniDockFrameWnd* pFloat = FloatFrameOf(pBar))
        pFloat->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    m_pFrame->RecalcLayout();
}

// Carries out the requests noted by ShowControlBar. It does not ask for a layout, because it runs
// at the start of one.
void CFrameBarLayout::ApplyDelayedShow()
{
    for (CControlBar* pBar : m_bars) {
        const int nFlags = pBar->m_nStateFlags;
        if (!(nFlags & (CControlBar::delayHide | CControlBar::delayShow)))
            continue;
        pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
        const bool bShow = (nFlags & CControlBar::delayShow) != 0;
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        if (CMiniDockFrameWnd* pFloat = FloatFrameOf(pBar))
            pFloat->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    }
}

// Places the bars and returns what is left for the client pane. In 800 x 600, a status bar 20 high
// made first takes the bottom, a top dock bar using 28 gets (0, 0, 800, 28), and a left one using
// 60 gets (0, 28, 60, 580). The pane is left with (60, 28, 800, 580).
CRect CFrameBarLayout::RepositionBars(const CRect& rectClient)
{
    CRect avail = rectClient;
    // Moving and showing windows below can ask for a layout again. Such a nested call moves no bar
    // and returns the whole area; the outer call goes on and returns the real remainder.
    if (m_bInLayout)
        return avail;
    m_bInLayout = true;
    ApplyDelayedShow();
    // In creation order: bars fixed to an edge (the status bar first, as it is made first)
    // and the dock bars, each taking its strip off what is left.
    for (CControlBar* pBar : m_bars) {
        // Only direct children of the frame take a strip. A bar that sits inside a dock bar is
        // arranged by that dock bar's LayoutBars.
        if (pBar->m_hWnd == nullptr || pBar->GetParent() != m_pFrame)
            continue;
        const DWORD dwAlign = AlignOf(pBar);
        const bool bHorz = IsHorzAlign(dwAlign);
        if (auto* pDock = dynamic_cast<CDockBar*>(pBar)) {
            const bool bShown = pDock->GetDockedVisibleCount() > 0;
            pDock->ShowWindow(bShown ? SW_SHOWNA : SW_HIDE);
            if (!bShown) {
                // An empty dock bar is a line along its side, where a dragged bar may meet it.
                const CRect rectLine =
                    PlaceBarAtEdge(avail, dwAlign, bHorz ? CSize(avail.Width(), 0) : CSize(0, avail.Height()));
                pDock->MoveWindow(&rectLine);
                continue;
            }
            const CSize used =
                pDock->LayoutBars(bHorz ? CSize(avail.Width(), kUnbounded) : CSize(kUnbounded, avail.Height()));
            // The strip spans the whole side even when the docked bars are shorter; only its depth
            // comes from what they used.
            const CRect rect = PlaceBarAtEdge(avail, dwAlign, bHorz ? CSize(avail.Width(), used.cy)
                                                                    : CSize(used.cx, avail.Height()));
            pDock->MoveWindow(&rect);
            continue;
        }
        // A hidden bar takes no space, so the bars after it and the client pane move up into its
        // place.
        if (!pBar->IsVisible() || pBar->m_pDockBar != nullptr)
            continue;
        const CRect rect = PlaceBarAtEdge(avail, dwAlign, pBar->CalcFixedLayout(TRUE, bHorz));
        // The rectangle is empty when the bar has no alignment or no space is left; the bar then
        // stays where it was.
        if (!rect.IsRectEmpty())
            pBar->MoveWindow(&rect);
    }
    for (const auto& pFloat : m_floatFrames)
        pFloat->RecalcLayout();
    m_bInLayout = false;
    return avail;
}

// Writes one record for each bar that has a window and an id. A bar with id 0 is left out, since
// SetDockState could not find it again.
void CFrameBarLayout::GetDockState(CDockState& state) const
{
    state.Clear();
    for (CControlBar* pBar : m_bars) {
        const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
        if (pBar->m_hWnd == nullptr || nID == 0)
            continue;
        auto pInfo = std::make_unique<CControlBarInfo>();
        pInfo->m_nBarID = nID;
        pInfo->m_bVisible = pBar->IsVisible();
        pInfo->m_bHorz = pBar->IsHorz();
        pInfo->m_bFloating = pBar->IsFloating();
        pInfo->m_nMRUWidth = pBar->m_nMRUWidth;
        pInfo->m_bDocking = pBar->m_dwDockStyle != 0;
        if (auto it = m_lastDockID.find(pBar); it != m_lastDockID.end())
            pInfo->m_uMRUDockID = it->second;
        // The stored position has two meanings: the screen position of the floating frame, or the
        // place within the dock bar. SetDockState reads it according to m_bFloating.
        if (CMiniDockFrameWnd* pFloat = FloatFrameOf(pBar)) {
            CRect rect;
            pFloat->GetWindowRect(&rect);
            pInfo->m_pointPos = rect.TopLeft();
        } else if (pBar->m_pDockBar != nullptr) {
            pInfo->m_pointPos = pBar->m_pDockBar->GetBarPosition(pBar);
        }
        if (auto* pDock = dynamic_cast<CDockBar*>(pBar)) {
            pInfo->m_bDockBar = TRUE;
            // The rows are stored as a flat list in which 0 ends a row: bars 1 and 2 in one row
            // and 3 in the next give 1, 2, 0, 3. A docked bar with id 0 is left out, as it would
            // read as a row end.
            for (CControlBar* pDocked : pDock->GetBarsAndRowEnds()) {
                if (pDocked == nullptr)
                    pInfo->m_arrBarID.push_back(0);
                else if (pDocked->GetDlgCtrlID() != 0)
                    pInfo->m_arrBarID.push_back(static_cast<UINT>(pDocked->GetDlgCtrlID()));
            }
        }
        state.m_arrBarInfo.push_back(std::move(pInfo));
    }
}

// Works in three steps: pair the records with bars, show and float the bars, then fill the dock
// bars' rows. Bars and dock bars must exist before the call, because nothing is created here
// except floating frames.
void CFrameBarLayout::SetDockState(const CDockState& state)
{
    // Records are matched to bars by id, the n-th record of an id to the n-th bar of it; a
    // record without its bar is skipped.
    std::map<UINT, int> seen;
    std::vector<std::pair<const CControlBarInfo*, CControlBar*>> records;
    for (const auto& pInfo : state.m_arrBarInfo) {
        if (pInfo->m_bDockBar)
            continue;
        CControlBar* pBar = FindControlBar(pInfo->m_nBarID, seen[pInfo->m_nBarID]++);
        if (pBar != nullptr && dynamic_cast<CDockBar*>(pBar) == nullptr)
            records.emplace_back(pInfo.get(), pBar);
    }
    for (const auto& [pInfo, pBar] : records) {
        pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
        if (CDockBar* pLast = GetDockBar(pInfo->m_uMRUDockID))
            m_lastDockID[pBar] = static_cast<UINT>(pLast->GetDlgCtrlID());
        // Visibility is set before floating, because FloatControlBar shows or hides the frame
        // according to the bar's own state.
        pBar->ShowWindow(pInfo->m_bVisible ? SW_SHOWNA : SW_HIDE);
        if (pInfo->m_bFloating)
            FloatControlBar(pBar, pInfo->m_pointPos, pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    }
    // The dock bars' rows, in the stored order and places.
    for (const auto& pInfo : state.m_arrBarInfo) {
        if (!pInfo->m_bDockBar)
            continue;
        CDockBar* pDock = GetDockBar(pInfo->m_nBarID);
        if (pDock == nullptr)
            continue;
        std::map<UINT, int> seenHere;
        std::vector<CControlBar*> order;
        for (UINT nID : pInfo->m_arrBarID) {
            if (nID == 0) {
                order.push_back(nullptr);
                continue;
            }
            CControlBar* pBar = FindControlBar(nID, seenHere[nID]++);
            // Only bars paired with a record of their own are placed, since the position comes
            // from that record. One recorded as floating was already handled above and must not be
            // pulled back into a row.
            auto rec = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.second == pBar; });
            if (pBar == nullptr || rec == records.end() || rec->first->m_bFloating)
                continue;
            // Docks directly at the dock bar rather than through DockControlBar, so the site and
            // the last side are set here, and the layout and the removal of emptied frames wait
            // until all rows are done.
            if (pBar->m_pDockBar != pDock) {
                pDock->DockControlBar(pBar, nullptr);
                pBar->m_pDockSite = m_pFrame;
                m_lastDockID[pBar] = static_cast<UINT>(pDock->GetDlgCtrlID());
            }
            pDock->SetBarPosition(pBar, rec->first->m_pointPos);
            order.push_back(pBar);
        }
        // The order is set once the listed bars have joined the dock bar; its null entries are the
        // row ends, in the form GetBarsAndRowEnds gives them.
        pDock->SetBarOrder(order);
    }
    DropEmptyFloatFrames();
    m_pFrame->RecalcLayout();
}

// ---------------------------------------------------------------------------- Helpers

namespace {

// Makes the layout on first use. The frame owns it by a plain pointer until DestroyBarLayout, and
// a call after that would make a new one; code that only reads or tears down tests m_pBarLayout
// itself instead.
CFrameBarLayout* LayoutFor(CFrameWnd* pFrame)
{
    if (pFrame->m_pBarLayout == nullptr)
        pFrame->m_pBarLayout = new CFrameBarLayout(pFrame);
    return pFrame->m_pBarLayout;
}

} // namespace

namespace platform::ui {

CFrameBarLayout* BarLayoutOf(CControlBar* pBar)
{
    return pBar->m_pDockSite == nullptr ? nullptr : LayoutFor(pBar->m_pDockSite);
}

void RecalcBarFrame(CControlBar* pBar)
{
    if (pBar->m_pDockSite != nullptr && pBar->m_pDockSite->m_hWnd != nullptr)
        pBar->m_pDockSite->RecalcLayout();
}

// A bar whose parent is not a frame is not listed here; it joins the layout when it is first
// docked or floated.
void OnBarCreated(CControlBar* pBar, CWnd* pParentWnd)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (pFrame == nullptr)
        return;
    pBar->m_pDockSite = pFrame;
    LayoutFor(pFrame)->AddControlBar(pBar);
}

void OnBarDestroyed(CControlBar* pBar)
{
    // A dock bar may name itself as its dock bar, and must not be asked to remove itself.
    if (pBar->m_pDockBar != nullptr && pBar->m_pDockBar != pBar)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    // Tests the pointer instead of calling LayoutFor, so that destroying a bar never creates a
    // layout.
    if (pBar->m_pDockSite != nullptr && pBar->m_pDockSite->m_pBarLayout != nullptr)
        pBar->m_pDockSite->m_pBarLayout->RemoveControlBar(pBar);
    pBar->m_pDockSite = nullptr;
}

// The bar's owner comes first, then the frame it docks in, then the nearest frame among its
// parents; null when there is none.
CFrameWnd* UpdateTargetOf(CControlBar* pBar)
{
    if (auto* pOwner = dynamic_cast<CFrameWnd*>(pBar->GetOwner()))
        return pOwner;
    if (pBar->m_pDockSite != nullptr)
        return pBar->m_pDockSite;
    for (CWnd* pParent = pBar->GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParent))
            return pFrame;
    }
    return nullptr;
}

CCmdTarget* CmdTargetOf(CFrameWnd* pFrame)
{
    return pFrame;
}

CWnd* FrameWindowOf(CControlBar* pBar)
{
    // The status bar lives in the top-level frame, also for bars of a document's frame.
    CFrameWnd* pFrame = UpdateTargetOf(pBar);
    if (pFrame == nullptr)
        return nullptr;
    CFrameWnd* pTop = pFrame->GetParentFrame();
    return pTop != nullptr ? pTop : pFrame;
}

void ToggleBarDocking(CControlBar* pBar)
{
    if (CFrameBarLayout* pLayout = BarLayoutOf(pBar))
        pLayout->ToggleDocking(pBar);
}

// On FALSE the caller's flag is left untouched.
BOOL MenuUpdateOf(CWnd* pWnd, BOOL* pbDisableIfNoHndler)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
    if (pFrame == nullptr)
        return FALSE;
    *pbDisableIfNoHndler = pFrame->m_bAutoMenuEnable;
    return TRUE;
}

} // namespace platform::ui

// ---------------------------------------------------------------------------- CFrameWnd's bars

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    LayoutFor(this)->EnableDocking(dwDockStyle);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CFrameBarLayout* pLayout = LayoutFor(this);
    // Id 0 and the id of a side without a dock bar both end as null, so in either case the bar's
    // alignment decides.
    pLayout->DockControlBar(pBar, nDockBarID == 0 ? nullptr : pLayout->GetDockBar(nDockBarID), lpRect);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    LayoutFor(this)->FloatControlBar(pBar, point, dwStyle);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    LayoutFor(this)->ShowControlBar(pBar, bShow, bDelay);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    return m_pBarLayout == nullptr ? nullptr : m_pBarLayout->FindControlBar(nID);
}

// The bars are placed first and the client pane gets the rest. Before the window exists this does
// nothing, so bars may be added early.
void CFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_hWnd == nullptr)
        return;
    const CRect area = GetLayoutArea();
    PlaceClientPane(m_pBarLayout == nullptr ? area : m_pBarLayout->RepositionBars(area));
}

// Call it after the bars are created and EnableDocking has made the sides: records without their
// bar or dock bar are skipped.
void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    LayoutFor(this)->SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    // A frame that never had a bar layout writes nothing, so a state stored earlier stays as it
    // is.
    if (m_pBarLayout == nullptr)
        return;
    CDockState state;
    m_pBarLayout->GetDockState(state);
    state.SaveState(lpszProfileName);
}

// Toggles the bar whose id equals the command's. FALSE for an unknown bar tells the command
// routing that it was not handled here.
BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, !(pBar->GetStyle() & WS_VISIBLE), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    // Reads the same style bit that OnBarCheck toggles, so the check mark always shows what the
    // next click will reverse.
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::DestroyBarLayout()
{
    // m_pBarLayout still points at the layout while its destructor runs, which is why the
    // destructor detaches the bars before it destroys any window.
    delete m_pBarLayout;
    m_pBarLayout = nullptr;
}
