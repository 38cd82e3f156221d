// COrvantaView: the scroll bars' messages. A scroll moves the document origin by whole units
// (a tenth of the client area), moves the pixels already drawn and repaints only the strip
// that came into view, with the ruler along that direction.
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/scrollsteps.h"
#include "platform/ui/windefs.h"

namespace {

ScrollMove MoveOfCode(UINT nSBCode)
{
    switch (nSBCode) {
    case SB_LINEUP: return ScrollMove::kLineBack;
    case SB_LINEDOWN: return ScrollMove::kLineForward;
    case SB_PAGEUP: return ScrollMove::kPageBack;
    case SB_PAGEDOWN: return ScrollMove::kPageForward;
    case SB_THUMBPOSITION: return ScrollMove::kToPosition;
    case SB_TOP: return ScrollMove::kToStart;
    case SB_BOTTOM: return ScrollMove::kToEnd;
    default: return ScrollMove::kNone; // thumb tracking scrolls only when the thumb is let go
    }
}

// Pixels to move the drawn image by: a jump beyond the client area moves it all out.
int ScrollPixels(int nFrom, int nTo, int nUnit, int nClientSide)
{
    const long long d = (static_cast<long long>(nFrom) - nTo) * nUnit;
    const long long limit = static_cast<long long>(nClientSide) + 1;
    return static_cast<int>(d < -limit ? -limit : (d > limit ? limit : d));
}

} // namespace

void COrvantaView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollBy(TRUE, nSBCode, nPos);
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void COrvantaView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollBy(FALSE, nSBCode, nPos);
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void COrvantaView::ScrollBy(BOOL bHorz, UINT nSBCode, UINT nPos)
{
    // The rubber band is drawn on what moves; it is taken off first and marked hidden, so that
    // the next move draws it afresh from the command's first point in the new mapping.
    if (m_pRubberBand != nullptr) {
        EraseRubberBand();
        m_pRubberBand->m_bHidden = 1;
    }
    const int nBar = bHorz ? SB_HORZ : SB_VERT;
    ScrollBarState bar;
    bar.nPos = GetScrollPos(nBar);
    GetScrollRange(nBar, &bar.nMin, &bar.nMax);
    int q = bar.nPos;
    if (!NextScrollPos(MoveOfCode(nSBCode), bar, static_cast<int>(nPos), &q))
        return;
    const int p = bar.nPos;
    CRect rc;
    GetClientRect(&rc);
    auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame());
    if (bHorz) {
        const int u = ScrollUnit(rc.Width());
        m_Coords.m_Zoom.m_ptDocOrigin.x += static_cast<double>(q - p) * u / m_Coords.m_Zoom.m_dZoom;
        SetScrollPos(SB_HORZ, q, TRUE);
        ScrollWindow(ScrollPixels(p, q, u, rc.Width()), 0);
        InvalidateRect(ExposedHorzStrip(rc, p, q, u), TRUE);
        if (pFrame != nullptr && pFrame->m_wndRulerX.GetSafeHwnd() != nullptr)
            pFrame->m_wndRulerX.Invalidate(TRUE);
    } else {
        const int u = ScrollUnit(rc.Height());
        m_Coords.m_Zoom.m_ptDocOrigin.y += static_cast<double>(p - q) * u / m_Coords.m_Zoom.m_dZoom;
        SetScrollPos(SB_VERT, q, TRUE);
        ScrollWindow(0, ScrollPixels(p, q, u, rc.Height()));
        InvalidateRect(ExposedVertStrip(rc, p, q, u), TRUE);
        if (pFrame != nullptr && pFrame->m_wndRulerY.GetSafeHwnd() != nullptr)
            pFrame->m_wndRulerY.Invalidate(TRUE);
    }
}
