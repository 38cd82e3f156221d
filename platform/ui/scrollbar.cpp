/*
 * Puts the SBM_ messages and the user's moves of a scroll bar onto a QScrollBar. The setters and
 * getters of CScrollBar send messages to their own window; ScrollBarControl keeps what the program
 * set in m_info and shows it on the Qt bar. A user's move goes the other way: Qt's signal becomes
 * an SB_ code sent to the parent, and the position changes only when the program sets one in
 * answer. ActOnScrollBar makes such a move from code, on this control or on a window's own bars.
 */
#include "platform/ui/scrollbar.h"

#include "platform/ui/controlproc.h"

#include <QScrollBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace platform::ui {

namespace {

// The Qt action that makes an SB_ code; SliderNoAction for the thumb's codes and SB_ENDSCROLL.
int ActionOfCode(UINT nSBCode)
{
    switch (nSBCode) {
    case SB_LINEDOWN: return QAbstractSlider::SliderSingleStepAdd;
    case SB_LINEUP: return QAbstractSlider::SliderSingleStepSub;
    case SB_PAGEDOWN: return QAbstractSlider::SliderPageStepAdd;
    case SB_PAGEUP: return QAbstractSlider::SliderPageStepSub;
    case SB_TOP: return QAbstractSlider::SliderToMinimum;
    case SB_BOTTOM: return QAbstractSlider::SliderToMaximum;
    default: return QAbstractSlider::SliderNoAction;
    }
}

class ScrollBarControl : public ControlBase {
public:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(Widget()); }

    void OnCreated(const CString&) override
    {
        QScrollBar* p = Bar();
        p->setOrientation((Style() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        Apply();
        // Keep() is held for the whole handler because the parent may destroy the bar while it
        // handles the message, and OnAction goes on to ask Alive() after that.
        QObject::connect(p, &QAbstractSlider::actionTriggered, p, [this](int nAction) {
            const auto keep = Keep();
            OnAction(nAction);
        });
        QObject::connect(p, &QAbstractSlider::sliderReleased, p, [this]() {
            const auto keep = Keep();
            OnReleased();
        });
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case SBM_SETPOS: return SetInfo(SIF_POS, 0, 0, IntParam(wParam), pResult, true);
        case SBM_GETPOS: *pResult = m_info.nPos; return TRUE;
        case SBM_SETRANGE:
        // Both range messages answer with the position held before the change, as SBM_SETPOS does.
        case SBM_SETRANGEREDRAW: return SetInfo(SIF_RANGE, IntParam(wParam), IntParam(lParam), 0, pResult, true);
        case SBM_GETRANGE: return OnGetRange(wParam, lParam);
        case SBM_SETSCROLLINFO: return OnSetScrollInfo(lParam, pResult);
        case SBM_GETSCROLLINFO: return OnGetScrollInfo(lParam, pResult);
        case SBM_ENABLE_ARROWS: return OnEnableArrows(wParam, pResult);
        default: return FALSE;
        }
    }

    void Act(UINT nSBCode, int nPos)
    {
        if (QScrollBar* p = Bar())
            ActOnQtScrollBar(p, m_hWnd, nSBCode, nPos);
    }

private:
    BOOL SetInfo(UINT fMask, int nMin, int nMax, int nPos, LRESULT* pResult, bool bOldPos)
    {
        SCROLLINFO si;
        si.fMask = fMask;
        si.nMin = nMin;
        si.nMax = nMax;
        si.nPos = nPos;
        // Read before Store, which may overwrite the position; the previous one is what the
        // setters return.
        const int nOld = m_info.nPos;
        Store(si);
        *pResult = bOldPos ? nOld : m_info.nPos;
        return TRUE;
    }

    BOOL OnGetRange(WPARAM wParam, LPARAM lParam)
    {
        // Either pointer may be null, and that end of the range is then not given.
        if (auto* pMin = reinterpret_cast<int*>(wParam))
            *pMin = m_info.nMin;
        if (auto* pMax = reinterpret_cast<int*>(lParam))
            *pMax = m_info.nMax;
        return TRUE;
    }

    BOOL OnSetScrollInfo(LPARAM lParam, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<LPSCROLLINFO>(lParam);
        if (pInfo != nullptr)
            Store(*pInfo);
        *pResult = m_info.nPos;
        return TRUE;
    }

    BOOL OnGetScrollInfo(LPARAM lParam, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<LPSCROLLINFO>(lParam);
        *pResult = pInfo != nullptr;
        if (pInfo != nullptr)
            GiveScrollInfo(m_info, *pInfo);
        return TRUE;
    }

    BOOL OnEnableArrows(WPARAM wParam, LRESULT* pResult)
    {
        // The Qt bar is greyed as a whole, so only both bits together disable it: with flags 1, 1
        // & 3 is 1, not 3, and the bar stays enabled.
        if (QScrollBar* p = Bar())
            p->setEnabled((static_cast<UINT>(wParam) & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH);
        *pResult = TRUE;
        return TRUE;
    }

    void Store(const SCROLLINFO& si)
    {
        TakeScrollInfo(m_info, si);
        Apply();
    }

    void Apply()
    {
        if (QScrollBar* p = Bar())
            ShowScrollInfoOn(p, m_info);
    }

    void OnAction(int nAction)
    {
        // SB_ENDSCROLL stands here for an action without a code of its own, and nothing is sent
        // for it.
        const UINT nCode = ScrollCodeOfAction(nAction);
        if (nCode == SB_ENDSCROLL)
            return;
        // Qt emits actionTriggered when the slider position has moved but the value has not.
        // Putting the position back at this point therefore cancels the step: at 10 with a step of
        // 1 the position is already 11, returns to 10, and the parent gets SB_LINEDOWN to act on.
        // A drag is left alone so that the thumb follows the mouse.
        int nPos = m_info.nPos;
        if (nCode == SB_THUMBTRACK) {
            nPos = Bar()->sliderPosition();
            m_info.nTrackPos = nPos;
        } else {
            // The program moves the thumb itself, as on Windows.
            Bar()->setSliderPosition(m_info.nPos);
        }
        // A drag gets its SB_ENDSCROLL from OnReleased, not after each tracking message. Scroll is
        // tested first because the bar may be gone once the parent has handled the code.
        if (Scroll(nCode, nPos) && nCode != SB_THUMBTRACK)
            Scroll(SB_ENDSCROLL, 0);
    }

    void OnReleased()
    {
        // The release reports the last tracked position. Apply then shows m_info again, so a thumb
        // whose new place the program did not accept goes back to the position it did set.
        if (Scroll(SB_THUMBPOSITION, m_info.nTrackPos) && Scroll(SB_ENDSCROLL, 0))
            Apply();
    }

    // The move to the parent; FALSE when the bar did not survive it.
    bool Scroll(UINT nCode, int nPos)
    {
        // The message carries only the low 16 bits of the position: 70000 arrives as 4464. During
        // a drag m_info.nTrackPos holds the whole number.
        if (HWND hParent = Parent())
            ::SendMessage(hParent, (Style() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)), reinterpret_cast<LPARAM>(m_hWnd));
        return Alive();
    }

    // The range, page and position as the program set them, and the last dragged position. The Qt
    // bar is a display of this, so change it through Store, which also updates the widget.
    SCROLLINFO m_info;
};

} // namespace

UINT ScrollCodeOfAction(int nAction)
{
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

void ActOnQtScrollBar(QScrollBar* pBar, HWND hWnd, UINT nSBCode, int nPos)
{
    // The slider must be down before it is moved: Qt emits sliderReleased only when a pressed
    // slider is let go, and that signal is what sends SB_THUMBPOSITION. For SB_THUMBTRACK it stays
    // down, as in a drag still going on.
    if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) {
        pBar->setSliderDown(true);
        pBar->setSliderPosition(nPos);
        // The parent's handling of the drag may have destroyed the window and the bar with it.
        if (IsWindow(hWnd) && nSBCode == SB_THUMBPOSITION)
            pBar->setSliderDown(false);
        return;
    }
    const int nAction = ActionOfCode(nSBCode);
    // triggerAction emits actionTriggered just as a click does, so the parent sees the same
    // messages as for a user's move.
    if (nAction != QAbstractSlider::SliderNoAction)
        pBar->triggerAction(static_cast<QAbstractSlider::SliderAction>(nAction));
}

void ActOnScrollBar(HWND hWnd, int nBar, UINT nSBCode, int nPos)
{
    // For SB_CTL hWnd is the scroll-bar control itself; otherwise it is the window that owns the
    // bar. nBar is checked before it indexes the scroll array, and a window without that bar is
    // left alone.
    if (nBar == SB_CTL) {
        if (ScrollBarControl* p = ControlOf<ScrollBarControl>(hWnd))
            p->Act(nSBCode, nPos);
        return;
    }
    WndState* s = StateOf(hWnd);
    if (s != nullptr && (nBar == SB_HORZ || nBar == SB_VERT) && s->scroll[nBar].pBar != nullptr)
        ActOnQtScrollBar(s->scroll[nBar].pBar, hWnd, nSBCode, nPos);
}

} // namespace platform::ui

using namespace platform::ui;

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateNativeControl(this, new QScrollBar, std::make_shared<ScrollBarControl>(), dwStyle | WS_CHILD, rect,
                               pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const
{
    return static_cast<int>(const_cast<CScrollBar*>(this)->SendMessage(SBM_GETPOS));
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    const_cast<CScrollBar*>(this)->SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos),
                                               reinterpret_cast<LPARAM>(lpMaxPos));
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    // The control handles both messages alike, so bRedraw only chooses which one is sent.
    SendMessage(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
}

void CScrollBar::ShowScrollBar(BOOL bShow)
{
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, nArrowFlags));
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    SendMessage(SBM_SETSCROLLINFO, static_cast<WPARAM>(bRedraw), reinterpret_cast<LPARAM>(lpScrollInfo));
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    // Overwrites the mask the caller left in the structure; nMask alone says which fields are
    // wanted.
    lpScrollInfo->fMask = nMask;
    return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}

int CScrollBar::GetScrollLimit()
{
    // Only the range and the page are asked for, since the current position has no part in the
    // limit.
    SCROLLINFO si;
    GetScrollInfo(&si, SIF_RANGE | SIF_PAGE);
    return ScrollPosLimit(si);
}
