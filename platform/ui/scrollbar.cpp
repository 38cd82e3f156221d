#include "platform/ui/scrollbar.h"

#include "platform/ui/controlproc.h"

#include <QScrollBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace platform::ui {

namespace {

class ScrollBarControl : public ControlBase {
public:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(Widget()); }

    void OnCreated(const CString&) override
    {
        QScrollBar* p = Bar();
        p->setOrientation((Style() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        Quiet([&] { p->setRange(0, 0); });
        p->setSingleStep(1);
        p->setPageStep(1);
        QObject::connect(p, &QAbstractSlider::actionTriggered, p, [this](int nAction) {
            const auto keep = Keep(); m_nPendingAction = nAction; });
        QObject::connect(p, &QAbstractSlider::sliderMoved, p, [this](int nPos) {
            const auto keep = Keep(); Scroll(SB_THUMBTRACK, nPos); });
        QObject::connect(p, &QAbstractSlider::sliderReleased, p, [this]() {
            const auto keep = Keep();
            const int nPos = Bar()->value();
            Restore();
            if (Scroll(SB_THUMBPOSITION, nPos))
                Scroll(SB_ENDSCROLL, 0);
        });
        QObject::connect(p, &QAbstractSlider::valueChanged, p, [this](int) {
            const auto keep = Keep();
            const int nAction = m_nPendingAction;
            m_nPendingAction = QAbstractSlider::SliderNoAction;
            if (m_nQuiet > 0 || Bar()->isSliderDown())
                return;
            // The parent moves the thumb, not the click.
            Restore();
            UINT nCode = SB_ENDSCROLL;
            switch (nAction) {
            case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
            default: return;
            }
            if (Scroll(nCode, 0))
                Scroll(SB_ENDSCROLL, 0);
        });
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        QScrollBar* p = Bar();
        if (p == nullptr)
            return FALSE;
        switch (message) {
        case SBM_GETPOS:
            *pResult = m_nPos;
            return TRUE;
        case SBM_SETPOS:
            *pResult = m_nPos;
            m_nPos = std::clamp(IntParam(wParam), m_nMin, std::max(m_nMin, m_nMax));
            Restore();
            return TRUE;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW:
            *pResult = m_nPos;
            m_nMin = IntParam(wParam);
            m_nMax = IntParam(lParam);
            m_nPos = std::clamp(m_nPos, m_nMin, std::max(m_nMin, m_nMax));
            Quiet([&] { p->setRange(m_nMin, std::max(m_nMin, m_nMax)); });
            Restore();
            return TRUE;
        case SBM_GETRANGE:
            if (wParam != 0)
                *reinterpret_cast<LPINT>(wParam) = m_nMin;
            if (lParam != 0)
                *reinterpret_cast<LPINT>(lParam) = m_nMax;
            *pResult = TRUE;
            return TRUE;
        case WM_GETDLGCODE:
            *pResult = DLGC_WANTARROWS;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    template <class F>
    void Quiet(F&& fn)
    {
        ++m_nQuiet;
        fn();
        --m_nQuiet;
    }
    // The thumb back where the program put it.
    void Restore()
    {
        Quiet([&] { Bar()->setValue(m_nPos); });
    }
    bool Scroll(UINT nCode, int nPos)
    {
        if (HWND hParent = Parent())
            ::SendMessage(hParent, (Style() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)), reinterpret_cast<LPARAM>(m_hWnd));
        return Alive();
    }

    int m_nQuiet = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPos = 0;
    int m_nPendingAction = QAbstractSlider::SliderNoAction;
};

} // namespace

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
    SendMessage(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
}

void CScrollBar::ShowScrollBar(BOOL bShow)
{
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
