/*
 * Shows progress in a QProgressBar that is driven by PBM_ messages. The CProgressCtrl methods only
 * pack their arguments and send a message; ProgressControl answers it in ControlWindowProc. Range,
 * position and step live in ProgressControl's fields, and range and position are passed on to the
 * Qt widget after each change. Reads are answered from the fields, not from the widget.
 */
#include "platform/ui/progressctrl.h"

#include "platform/ui/controlproc.h"

#include <QProgressBar>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace platform::ui {

namespace {

class ProgressControl : public ControlBase {
public:
    // The cast holds because Create pairs this class with a QProgressBar.
    QProgressBar* Bar() const { return static_cast<QProgressBar*>(Widget()); }

    void OnCreated(const CString&) override
    {
        Bar()->setTextVisible(false);
        // Range and value match the starting values of the fields below, so widget and fields
        // agree from the beginning.
        Bar()->setRange(0, 100);
        Bar()->setValue(0);
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        QProgressBar* p = Bar();
        if (p == nullptr)
            return FALSE;
        // Read before the switch, because the messages that move the bar answer with the position
        // it had.
        const int nOld = m_nPos;
        switch (message) {
        case PBM_SETRANGE:
        case PBM_SETRANGE32: {
            *pResult = MAKELONG(static_cast<WORD>(m_nLower), static_cast<WORD>(m_nUpper));
            if (message == PBM_SETRANGE) {
                // Through SHORT the sign survives: a limit of -10 arrives as 0xFFF6 and is stored
                // as -10, not 65526.
                m_nLower = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
                m_nUpper = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
            } else {
                m_nLower = IntParam(wParam);
                m_nUpper = IntParam(lParam);
            }
            // The range goes first because Qt ignores a value outside the current one. SetPos then
            // pulls the position in: 80 becomes 50 when the range shrinks to 0 to 50.
            p->setRange(m_nLower, std::max(m_nLower, m_nUpper));
            SetPos(m_nPos);
            return TRUE;
        }
        case PBM_GETRANGE: {
            auto* pRange = reinterpret_cast<int*>(lParam);
            if (pRange != nullptr) {
                pRange[0] = m_nLower;
                pRange[1] = m_nUpper;
            }
            *pResult = wParam != 0 ? m_nLower : m_nUpper;
            return TRUE;
        }
        case PBM_SETPOS:
            SetPos(IntParam(wParam));
            *pResult = nOld;
            return TRUE;
        case PBM_DELTAPOS:
            SetPos(m_nPos + IntParam(wParam));
            *pResult = nOld;
            return TRUE;
        case PBM_SETSTEP:
            *pResult = m_nStep;
            m_nStep = IntParam(wParam);
            return TRUE;
        case PBM_STEPIT: {
            // Past the end the bar starts again from the bottom, as on Windows.
            int nNew = m_nPos + m_nStep;
            // The overshoot is carried over: 95 with step 10 makes 105 and lands on 5. Exactly 100
            // stays at 100.
            if (nNew > m_nUpper)
                nNew = m_nLower + (nNew - m_nUpper);
            SetPos(nNew);
            *pResult = nOld;
            return TRUE;
        }
        case PBM_GETPOS:
            *pResult = m_nPos;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    void SetPos(int nPos)
    {
        // std::clamp needs its low bound first, so the limits are sorted here in case the range
        // was set reversed.
        m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
        Bar()->setValue(m_nPos);
    }
    int m_nLower = 0, m_nUpper = 100, m_nPos = 0, m_nStep = 10;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateNativeControl(this, new QProgressBar, std::make_shared<ProgressControl>(), dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(static_cast<LONG>(nLower)), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // The caller gets these zeros when nothing answers the message.
    int range[2] = {0, 0};
    const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(range));
    nLower = range[0];
    nUpper = range[1];
}

int CProgressCtrl::GetPos() const { return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(static_cast<LONG>(nPos)))); }
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(static_cast<LONG>(nPos)))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(static_cast<LONG>(nStep)))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
