/*
 * Puts the TBM_ messages and the user's moves of a track bar onto a QSlider. The range, position
 * and step sizes live in the Qt widget itself, and the CSliderCtrl accessors reach them by
 * message. For a key or a click Qt emits the action first and the new value after it, so
 * m_nPendingAction carries the action until valueChanged turns it into a TB_ code for the parent.
 * Range and position changes made by message run inside Quiet, which keeps them from being
 * reported as the user's.
 */
#include "platform/ui/sliderctrl.h"

#include "platform/ui/controlproc.h"

#include <QSlider>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace platform::ui {

namespace {

class SliderControl : public ControlBase {
public:
    QSlider* Slider() const { return static_cast<QSlider*>(Widget()); }

    void OnCreated(const CString&) override
    {
        QSlider* p = Slider();
        const bool bVert = (Style() & TBS_VERT) != 0;
        p->setOrientation(bVert ? Qt::Vertical : Qt::Horizontal);
        // Windows puts a vertical slider's minimum at the top.
        p->setInvertedAppearance(bVert);
        // The keys are turned round together with the picture: with the minimum at the top, the up
        // key has to lower the value.
        p->setInvertedControls(bVert);
        Quiet([&] { p->setRange(0, 100); });
        p->setSingleStep(1);
        p->setPageStep(20);
        UpdateTicks();
        // Only noted here, because the value has not changed yet; the parent is told from
        // valueChanged. An action that leaves the value as it was sends nothing.
        QObject::connect(p, &QAbstractSlider::actionTriggered, p, [this](int nAction) {
            const auto keep = Keep(); m_nPendingAction = nAction; });
        // Qt emits sliderMoved only while the slider is held down, so this reports drags and
        // nothing else.
        QObject::connect(p, &QAbstractSlider::sliderMoved, p, [this](int nPos) {
            const auto keep = Keep(); Scroll(TB_THUMBTRACK, nPos); });
        QObject::connect(p, &QAbstractSlider::sliderReleased, p, [this]() {
            const auto keep = Keep();
            if (Scroll(TB_THUMBPOSITION, Slider()->value()))
                Scroll(TB_ENDTRACK, 0);
        });
        QObject::connect(p, &QAbstractSlider::valueChanged, p, [this](int) {
            const auto keep = Keep();
            // Taken and cleared before the tests below, so that a change made quietly or in a drag
            // cannot leave an old action behind for a later one.
            const int nAction = m_nPendingAction;
            m_nPendingAction = QAbstractSlider::SliderNoAction;
            // Drags are reported by sliderMoved and sliderReleased; without this test each step of
            // one could be reported twice.
            if (m_nQuiet > 0 || Slider()->isSliderDown())
                return;
            UINT nCode = TB_ENDTRACK;
            switch (nAction) {
            case QAbstractSlider::SliderSingleStepAdd: nCode = TB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: nCode = TB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: nCode = TB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: nCode = TB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: nCode = TB_TOP; break;
            case QAbstractSlider::SliderToMaximum: nCode = TB_BOTTOM; break;
            default: return;
            }
            // The position sent is 0, as only the thumb codes carry one. The slider already holds
            // its new value, so the parent can read it with TBM_GETPOS.
            if (Scroll(nCode, 0))
                Scroll(TB_ENDTRACK, 0);
        });
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        QSlider* p = Slider();
        if (p == nullptr)
            return FALSE;
        switch (message) {
        case TBM_GETPOS:
            *pResult = p->value();
            return TRUE;
        case TBM_SETPOS:
            // Qt keeps the value within the range: 150 in a range of 0 to 100 becomes 100.
            Quiet([&] { p->setValue(static_cast<int>(lParam)); });
            return TRUE;
        case TBM_SETRANGE:
            // Both ends are packed into lParam as signed 16-bit numbers, minimum in the low word:
            // 0x0064FFF6 gives -10 to 100. The casts to SHORT keep the sign.
            Quiet([&] { p->setRange(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)))); });
            return TRUE;
        case TBM_SETRANGEMIN:
            Quiet([&] { p->setMinimum(static_cast<int>(lParam)); });
            return TRUE;
        case TBM_SETRANGEMAX:
            Quiet([&] { p->setMaximum(static_cast<int>(lParam)); });
            return TRUE;
        case TBM_GETRANGEMIN:
            *pResult = p->minimum();
            return TRUE;
        case TBM_GETRANGEMAX:
            *pResult = p->maximum();
            return TRUE;
        case TBM_SETTICFREQ:
            m_nTicFreq = static_cast<int>(wParam);
            UpdateTicks();
            return TRUE;
        case TBM_SETPAGESIZE:
            *pResult = p->pageStep();
            // The old size is put into the result before it is replaced, since the setter returns
            // the previous one; the line size below works the same way.
            p->setPageStep(static_cast<int>(lParam));
            return TRUE;
        case TBM_GETPAGESIZE:
            *pResult = p->pageStep();
            return TRUE;
        case TBM_SETLINESIZE:
            *pResult = p->singleStep();
            p->setSingleStep(static_cast<int>(lParam));
            return TRUE;
        case TBM_GETLINESIZE:
            *pResult = p->singleStep();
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
        // Qt emits valueChanged inside the call to fn, so the count is above 0 exactly while the
        // program's change is reported. A count, unlike a flag, also holds when one quiet change
        // happens inside another.
        ++m_nQuiet;
        fn();
        --m_nQuiet;
    }
    bool Scroll(UINT nCode, int nPos)
    {
        // Returns FALSE when the slider did not survive the parent's handling; callers must then
        // send nothing more and leave the widget alone.
        if (HWND hParent = Parent())
            ::SendMessage(hParent, (Style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)), reinterpret_cast<LPARAM>(m_hWnd));
        return Alive();
    }
    void UpdateTicks()
    {
        QSlider* p = Slider();
        // TBS_NOTICKS wins over TBS_AUTOTICKS, and without either no ticks are drawn.
        if ((Style() & TBS_NOTICKS) || !(Style() & TBS_AUTOTICKS)) {
            p->setTickPosition(QSlider::NoTicks);
            return;
        }
        // A frequency of 0 or less is drawn as 1, while m_nTicFreq keeps the number as given.
        p->setTickInterval(std::max(m_nTicFreq, 1));
        if (Style() & TBS_BOTH)
            p->setTickPosition(QSlider::TicksBothSides);
        else
            p->setTickPosition((Style() & TBS_TOP) ? QSlider::TicksAbove : QSlider::TicksBelow);
    }

    int m_nQuiet = 0;
    int m_nTicFreq = 1;
    int m_nPendingAction = QAbstractSlider::SliderNoAction;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateNativeControl(this, new QSlider, std::make_shared<SliderControl>(), dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Two messages carry each end as a full int, where TBM_SETRANGE has 16 bits for each. Qt
    // raises the maximum when the minimum passes it, so going from 0..100 to 200..300 passes
    // through 200..200 and ends right.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
// Returns the page size that was in force before the call.
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETLINESIZE)); }
