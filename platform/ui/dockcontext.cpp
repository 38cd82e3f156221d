#include "platform/ui/dockcontext.h"

#include "platform/ui/capture.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/framebars.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/miniframe.h"
#include "platform/ui/sysmetrics.h"

#include <cstdlib>

namespace {

// Where the mouse holds an outline of the other orientation: just inside its gripper.
constexpr int kGripHold = 4;

// The bar measured as it would be docked or floating (a floating bar has no gripper).
class CMeasuredAs {
public:
    CMeasuredAs(CControlBar* pBar, bool bFloating) : m_pBar(pBar), m_dwStyle(pBar->m_dwStyle)
    {
        pBar->m_dwStyle = bFloating ? (m_dwStyle | CBRS_FLOATING) : (m_dwStyle & ~CBRS_FLOATING);
    }
    ~CMeasuredAs() { m_pBar->m_dwStyle = m_dwStyle; }
    CMeasuredAs(const CMeasuredAs&) = delete;
    CMeasuredAs& operator=(const CMeasuredAs&) = delete;

private:
    CControlBar* m_pBar;
    DWORD m_dwStyle;
};

// The size a bar takes docked on a horizontal or vertical side.
CSize DockedShape(CControlBar* pBar, bool bHorz)
{
    const CMeasuredAs docked(pBar, false);
    if (!(pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC))
        return pBar->CalcFixedLayout(FALSE, bHorz);
    return pBar->CalcDynamicLayout(-1, bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
}

// The size of the small window the bar floats in.
CSize FloatingShape(CControlBar* pBar)
{
    const CMeasuredAs floating(pBar, true);
    return CMiniDockFrameWnd::FrameSizeFor(pBar->CalcFixedLayout(FALSE, TRUE));
}

// An outline of the given size held by the mouse at pt, at the grip.
CRect HeldAt(CPoint pt, CSize size)
{
    return CRect(CPoint(pt.x - kGripHold, pt.y - kGripHold), size);
}

bool IsDraggedFar(CPoint ptFrom, CPoint ptTo)
{
    return std::abs(ptTo.x - ptFrom.x) >= GetSystemMetrics(SM_CXDRAG) ||
           std::abs(ptTo.y - ptFrom.y) >= GetSystemMetrics(SM_CYDRAG);
}

} // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

CDockContext::~CDockContext()
{
    if (m_bTracking && m_pBar != nullptr && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

void CDockContext::StartDrag(CPoint pt)
{
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || m_pBar->m_pDockSite == nullptr)
        return;
    m_ptStart = m_ptLast = pt;
    m_bMoved = FALSE;
    m_bNoDock = FALSE;
    // Each shape starts where the bar is when it has that shape now, else held at the grip.
    CRect rectBar;
    m_pBar->GetWindowRect(&rectBar);
    const bool bFloating = m_pBar->IsFloating() != FALSE;
    const bool bHorz = m_pBar->IsHorz() != FALSE;
    m_rectDragHorz = !bFloating && bHorz ? rectBar : HeldAt(pt, DockedShape(m_pBar, true));
    m_rectDragVert = !bFloating && !bHorz ? rectBar : HeldAt(pt, DockedShape(m_pBar, false));
    CWnd* pFloatFrame = bFloating ? m_pBar->m_pDockBar->GetParent() : nullptr;
    if (pFloatFrame != nullptr) {
        pFloatFrame->GetWindowRect(&m_rectFloat);
    } else {
        m_rectFloat = HeldAt(pt, FloatingShape(m_pBar));
    }
    m_bTracking = TRUE;
    m_pBar->SetCapture();
    m_pTargetDock = bFloating ? nullptr : m_pBar->m_pDockBar;
}

void CDockContext::Move(CPoint pt, BOOL bNoDock)
{
    if (!m_bTracking)
        return;
    const CSize delta = pt - m_ptLast;
    m_ptLast = pt;
    m_rectDragHorz.OffsetRect(delta);
    m_rectDragVert.OffsetRect(delta);
    m_rectFloat.OffsetRect(delta);
    m_bNoDock = bNoDock;
    if (!m_bMoved && !IsDraggedFar(m_ptStart, pt))
        return;
    m_bMoved = TRUE;
    m_pTargetDock = bNoDock ? nullptr : FindDockBar();
    ShowOutline();
}

void CDockContext::EndDrag(CPoint pt, BOOL bNoDock)
{
    if (!m_bTracking)
        return;
    Move(pt, bNoDock);
    const BOOL bMoved = m_bMoved;
    CDockBar* pTarget = m_pTargetDock;
    const CRect rectDock = GetTrackRect();
    const CPoint ptFloat = m_rectFloat.TopLeft();
    CancelDrag();
    if (!bMoved)
        return;
    CFrameWnd* pFrame = m_pBar->m_pDockSite;
    if (pFrame == nullptr)
        return;
    if (pTarget != nullptr)
        pFrame->DockControlBar(m_pBar, static_cast<UINT>(pTarget->GetDlgCtrlID()), &rectDock);
    else
        pFrame->FloatControlBar(m_pBar, ptFloat, CBRS_ALIGN_TOP);
}

void CDockContext::CancelDrag()
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    m_dragFrame.Hide();
    if (m_pBar != nullptr && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

CRect CDockContext::GetTrackRect() const
{
    if (m_pTargetDock == nullptr)
        return m_rectFloat;
    return m_pTargetDock->IsHorz() ? m_rectDragHorz : m_rectDragVert;
}

CDockBar* CDockContext::FindDockBar() const
{
    CFrameBarLayout* pLayout = platform::ui::BarLayoutOf(m_pBar);
    if (pLayout == nullptr)
        return nullptr;
    // The side the bar lies on now is asked first, so that a bar moved along its own dock bar
    // stays on it near a corner.
    CDockBar* pDocks[5] = {m_pBar->IsFloating() ? nullptr : m_pBar->m_pDockBar};
    int nDocks = 1;
    for (const DockSide& side : kDockSides) {
        if (m_pBar->m_dwDockStyle & side.dwAlign)
            pDocks[nDocks++] = pLayout->GetDockBar(side.nDockBarID);
    }
    for (int i = 0; i < nDocks; ++i) {
        CDockBar* pDock = pDocks[i];
        if (pDock == nullptr || pDock->m_hWnd == nullptr || !(m_pBar->m_dwDockStyle & pDock->GetBarStyle()))
            continue;
        // An empty dock bar is a line along its side: the outline must cross it.
        CRect rectDock;
        pDock->GetWindowRect(&rectDock);
        if (rectDock.Width() == 0)
            ++rectDock.right;
        if (rectDock.Height() == 0)
            ++rectDock.bottom;
        const CRect rectDrag = pDock->IsHorz() ? m_rectDragHorz : m_rectDragVert;
        CRect rectMeet;
        if (rectMeet.IntersectRect(&rectDock, &rectDrag))
            return pDock;
    }
    return nullptr;
}

void CDockContext::ShowOutline()
{
    m_dragFrame.Show(GetTrackRect(), m_pTargetDock == nullptr);
}
