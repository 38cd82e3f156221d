// The scroll bars of WS_HSCROLL / WS_VSCROLL windows.
#include "platform/ui/wnd.h"

#include "platform/ui/qtbridge.h"

#include <QScrollBar>

#include <algorithm>

using namespace platform::ui;

// ---------------------------------------------------------------------------- Scroll bars

namespace {
// nBar indexes WndState::scroll directly, so a caller's value must pass this test first; SB_CTL
// and SB_BOTH are turned away.
bool IsWindowBar(int nBar)
{
    return nBar == SB_HORZ || nBar == SB_VERT;
}
} // namespace

int CWnd::GetScrollPos(int nBar) const
{
    return m_pState != nullptr && IsWindowBar(nBar) ? m_pState->scroll[nBar].info.nPos : 0;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // Read before SetScrollInfo overwrites it.
    const int nOld = GetScrollPos(nBar);
    SCROLLINFO si;
    // With SIF_POS alone, TakeScrollInfo leaves range and page as they were, and SetScrollInfo
    // skips its decision to show or hide the bar.
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(nBar, &si, bRedraw);
    return nOld;
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    const bool bValid = m_pState != nullptr && IsWindowBar(nBar);
    if (lpMinPos != nullptr)
        *lpMinPos = bValid ? m_pState->scroll[nBar].info.nMin : 0;
    if (lpMaxPos != nullptr)
        *lpMaxPos = bValid ? m_pState->scroll[nBar].info.nMax : 0;
}

// Since this goes through SetScrollInfo, a new range can also show or hide the bar and move the
// position: with page 0 and position 80, a range of 0 to 50 leaves the position at 50.
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = nMinPos;
    si.nMax = nMaxPos;
    SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return;
    for (int n = SB_HORZ; n <= SB_VERT; ++n) {
        if (static_cast<int>(nBar) != n && nBar != static_cast<UINT>(SB_BOTH))
            continue;
        // LayoutScrollBars shows a bar only when both bShown and the style bit are set, so the two
        // change together.
        s->scroll[n].bShown = bShow != FALSE;
        const DWORD bit = n == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        s->dwStyle = bShow ? (s->dwStyle | bit) : (s->dwStyle & ~bit);
    }
    ReportGeometry(s);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    WndState* s = m_pState;
    if (s == nullptr || lpScrollInfo == nullptr || !IsWindowBar(nBar))
        return FALSE;
    ScrollBarState& bar = s->scroll[nBar];
    SCROLLINFO& info = bar.info;
    const UINT fMask = lpScrollInfo->fMask;
    TakeScrollInfo(info, *lpScrollInfo);
    // Counted in 64 bits because a range near the limits of int would overflow; both ends count,
    // so 0 to 100 spans 101.
    const long long nSpan = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (fMask & (SIF_RANGE | SIF_PAGE)) {
        // An empty range, or a page that shows it all, hides the bar (as on Windows), unless
        // the caller wants it kept.
        const bool bNeeded = info.nMax > info.nMin && (info.nPage == 0 || static_cast<long long>(info.nPage) < nSpan);
        // With a range of 0 to 99, a page of 10 needs the bar and a page of 100 does not;
        // SIF_DISABLENOSCROLL then keeps it in view, but disabled.
        const bool bShow = bNeeded || (fMask & SIF_DISABLENOSCROLL) != 0;
        const DWORD bit = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        const bool bWasShown = bar.bShown && (s->dwStyle & bit);
        if (bShow != bWasShown) {
            bar.bShown = bShow;
            s->dwStyle = bShow ? (s->dwStyle | bit) : (s->dwStyle & ~bit);
            ReportGeometry(s);
            // The window may be gone after ReportGeometry, so the state is read again; bar and
            // info must not be used from here on.
            if ((s = m_pState) == nullptr)
                return FALSE;
        }
        if (s->scroll[nBar].pBar != nullptr)
            s->scroll[nBar].pBar->setEnabled(bNeeded);
    }
    ApplyScrollInfo(s, nBar);
    return s->scroll[nBar].info.nPos;
}

// nMask replaces the caller's fMask, and fields it does not name keep the caller's values.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (m_pState == nullptr || lpScrollInfo == nullptr || !IsWindowBar(nBar))
        return FALSE;
    lpScrollInfo->fMask = nMask;
    GiveScrollInfo(m_pState->scroll[nBar].info, *lpScrollInfo);
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    if (m_pState == nullptr || !IsWindowBar(nBar))
        return 0;
    return ScrollPosLimit(m_pState->scroll[nBar].info);
}

namespace platform::ui {

// The last position at which a full page still ends on nMax: for 0 to 99 with a page of 10 it is
// 90. Never below nMin, which std::clamp in TakeScrollInfo relies on.
int ScrollPosLimit(const SCROLLINFO& info)
{
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void TakeScrollInfo(SCROLLINFO& info, const SCROLLINFO& given)
{
    if (given.fMask & SIF_RANGE) {
        info.nMin = given.nMin;
        info.nMax = given.nMax;
    }
    if (given.fMask & SIF_PAGE)
        info.nPage = given.nPage;
    if (given.fMask & SIF_POS)
        info.nPos = given.nPos;
    // Range and page are settled before the position, whose limit depends on both. A page of 50 on
    // a range of 0 to 9 is cut to 10, which leaves 0 as the only position.
    const long long nSpan = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (nSpan <= 0)
        info.nPage = 0;
    else if (info.nPage > nSpan)
        info.nPage = static_cast<UINT>(nSpan);
    info.nPos = std::clamp(info.nPos, info.nMin, ScrollPosLimit(info));
}

void GiveScrollInfo(const SCROLLINFO& info, SCROLLINFO& out)
{
    if (out.fMask & SIF_RANGE) {
        out.nMin = info.nMin;
        out.nMax = info.nMax;
    }
    if (out.fMask & SIF_PAGE)
        out.nPage = info.nPage;
    if (out.fMask & SIF_POS)
        out.nPos = info.nPos;
    if (out.fMask & SIF_TRACKPOS)
        out.nTrackPos = info.nTrackPos;
}

} // namespace platform::ui
