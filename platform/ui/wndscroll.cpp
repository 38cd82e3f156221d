// The scroll bars of WS_HSCROLL / WS_VSCROLL windows.
#include "platform/ui/wnd.h"

#include "platform/ui/qtbridge.h"

#include <QScrollBar>

#include <algorithm>

using namespace platform::ui;

// ---------------------------------------------------------------------------- Scroll bars

namespace {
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
    const int nOld = GetScrollPos(nBar);
    SCROLLINFO si;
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
    if (fMask & SIF_RANGE) {
        info.nMin = lpScrollInfo->nMin;
        info.nMax = lpScrollInfo->nMax;
    }
    if (fMask & SIF_PAGE)
        info.nPage = lpScrollInfo->nPage;
    if (fMask & SIF_POS)
        info.nPos = lpScrollInfo->nPos;
    // The page never exceeds the range, and the thumb stays where a page still fits.
    const long long nSpan = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (nSpan <= 0)
        info.nPage = 0;
    else if (info.nPage > nSpan)
        info.nPage = static_cast<UINT>(nSpan);
    const int nLimit = std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
    info.nPos = std::clamp(info.nPos, info.nMin, nLimit);
    if (fMask & (SIF_RANGE | SIF_PAGE)) {
        // An empty range, or a page that shows it all, hides the bar (as on Windows), unless
        // the caller wants it kept.
        const bool bNeeded = info.nMax > info.nMin && (info.nPage == 0 || static_cast<long long>(info.nPage) < nSpan);
        const bool bShow = bNeeded || (fMask & SIF_DISABLENOSCROLL) != 0;
        const DWORD bit = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        const bool bWasShown = bar.bShown && (s->dwStyle & bit);
        if (bShow != bWasShown) {
            bar.bShown = bShow;
            s->dwStyle = bShow ? (s->dwStyle | bit) : (s->dwStyle & ~bit);
            ReportGeometry(s);
            if ((s = m_pState) == nullptr)
                return FALSE;
        }
        if (s->scroll[nBar].pBar != nullptr)
            s->scroll[nBar].pBar->setEnabled(bNeeded);
    }
    ApplyScrollInfo(s, nBar);
    return s->scroll[nBar].info.nPos;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (m_pState == nullptr || lpScrollInfo == nullptr || !IsWindowBar(nBar))
        return FALSE;
    const SCROLLINFO& info = m_pState->scroll[nBar].info;
    lpScrollInfo->fMask = nMask;
    if (nMask & SIF_RANGE) {
        lpScrollInfo->nMin = info.nMin;
        lpScrollInfo->nMax = info.nMax;
    }
    if (nMask & SIF_PAGE)
        lpScrollInfo->nPage = info.nPage;
    if (nMask & SIF_POS)
        lpScrollInfo->nPos = info.nPos;
    if (nMask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = info.nTrackPos;
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    if (m_pState == nullptr || !IsWindowBar(nBar))
        return 0;
    const SCROLLINFO& info = m_pState->scroll[nBar].info;
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}
