/*
 * Runs the up-down control: one object behind the window holds the range, position, number base,
 * buddy and acceleration, and the public class reaches them by sending messages. A press on an
 * arrow takes the mouse capture, makes one step at once and arms a timer, whose ticks make further
 * steps until the button is up. A step reads the position from the buddy, asks the parent, moves,
 * writes the buddy and then tells the parent. The parent's handlers may destroy the window or end
 * the press on the way, so the stepping code tests for both before it goes on.
 */
#include "platform/ui/spinbutton.h"

#include "platform/ui/controlproc.h"
#include "platform/ui/syscolor.h"

#include <QGuiApplication>
#include <QPainter>

#include <chrono>
#include <vector>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace platform::ui {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// In milliseconds. The first wait is longer so that a short click gives a single step; an arrow
// held down steps at about 0, 400, 500, 600 ms and so on.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatPeriod = 100;

// Keeps m_nPos between the two bounds, whichever of them is the larger: each change of range or
// position clamps or wraps it. m_nPressed is non-zero just while an arrow is held.
class SpinControl : public ControlBase {
public:
    bool IsHorz() const { return (Style() & UDS_HORZ) != 0; }

    void OnCreated(const CString&) override
    {
        // The buddy is the window before this one in the z-order, so it has to be created before
        // the control. With no such window the control starts without a buddy.
        if (Style() & UDS_AUTOBUDDY) {
            if (CWnd* pWnd = Wnd(); pWnd != nullptr)
                if (CWnd* pPrev = pWnd->GetWindow(GW_HWNDPREV))
                    SetBuddy(pPrev->m_hWnd);
        }
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case UDM_SETRANGE: return OnSetRange(lParam);
        case UDM_SETRANGE32: return OnSetRange32(wParam, lParam);
        case UDM_GETRANGE: return OnGetRange(pResult);
        case UDM_GETRANGE32: return OnGetRange32(wParam, lParam);
        case UDM_SETPOS:
        case UDM_SETPOS32: return OnSetPos(message, lParam, pResult);
        case UDM_GETPOS:
        case UDM_GETPOS32: return OnGetPos(message, lParam, pResult);
        case UDM_SETBUDDY: return OnSetBuddy(wParam, pResult);
        case UDM_GETBUDDY: return OnGetBuddy(pResult);
        case UDM_SETACCEL: return OnSetAccel(wParam, lParam, pResult);
        case UDM_GETACCEL: return OnGetAccel(wParam, lParam, pResult);
        case UDM_SETBASE: return OnSetBase(wParam, pResult);
        case UDM_GETBASE: return OnGetBase(pResult);
        case WM_ERASEBKGND: return OnEraseBackground(pResult);
        case WM_PAINT: return OnPaint();
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return OnLButtonDown(lParam);
        case WM_TIMER: return OnTimer(wParam);
        case WM_LBUTTONUP: return OnLButtonUp();
        case WM_CAPTURECHANGED: return OnCaptureChanged(lParam);
        case WM_GETDLGCODE: return OnGetDlgCode(pResult);
        default:
            return FALSE;
        }
    }

    // A press and release of one arrow, as the user's click gives it.
    void PressArrow(int nDirection)
    {
        // The step's messages may destroy the window, while Alive() and EndPress still use this
        // object afterwards, so it is held for the whole call.
        const auto keep = Keep();
        // A fresh start time makes Increment count from zero, so the step gets the increment of a
        // short press, 1 with the default table.
        m_pressStart = std::chrono::steady_clock::now();
        m_nPressed = nDirection;
        Step(nDirection);
        if (Alive())
            EndPress();
    }

private:
    // The handlers of ControlWindowProc's messages: TRUE when the message is handled (the
    // answer in *pResult), FALSE when the default handling goes on.
    BOOL OnSetRange(LPARAM lParam)
    {
        // The upper bound travels in the low word and the lower in the high word, both signed:
        // SetRange(-5, 100) arrives as 0xFFFB0064. Without the casts to SHORT the -5 would read as
        // 65531.
        m_nUpper = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        m_nLower = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        ClampPos();
        return TRUE;
    }

    BOOL OnSetRange32(WPARAM wParam, LPARAM lParam)
    {
        m_nLower = IntParam(wParam);
        m_nUpper = IntParam(lParam);
        ClampPos();
        return TRUE;
    }

    BOOL OnGetRange(LRESULT* pResult)
    {
        *pResult = MAKELONG(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower));
        return TRUE;
    }

    BOOL OnGetRange32(WPARAM wParam, LPARAM lParam)
    {
        // Either pointer may be null when the caller wants just one of the bounds.
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = m_nLower;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = m_nUpper;
        return TRUE;
    }

    BOOL OnSetPos(UINT message, LPARAM lParam, LRESULT* pResult)
    {
        // The answer is the stored position before the change; the buddy's text is not read for
        // it. Setting 150 in a range of 0 to 100 stores 100 and writes that to the buddy, with no
        // UDN_DELTAPOS or scroll message.
        const int nOld = m_nPos;
        m_nPos = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)))
                                       : IntParam(lParam);
        ClampPos();
        WriteBuddy();
        *pResult = message == UDM_SETPOS ? MAKELONG(static_cast<WORD>(nOld), 0) : nOld;
        return TRUE;
    }

    BOOL OnGetPos(UINT message, LPARAM lParam, LRESULT* pResult)
    {
        // What the user typed counts as the position, so the buddy is read first. If its text is
        // no number, m_nPos keeps its last value and the error is reported beside it: position 7
        // then answers 0x10007 to UDM_GETPOS.
        const bool bError = !ReadBuddy();
        if (message == UDM_GETPOS32) {
            if (lParam != 0)
                *reinterpret_cast<BOOL*>(lParam) = bError ? TRUE : FALSE;
            *pResult = m_nPos;
        } else {
            *pResult = MAKELONG(static_cast<WORD>(m_nPos), bError ? 1 : 0);
        }
        return TRUE;
    }

    BOOL OnSetBuddy(WPARAM wParam, LRESULT* pResult)
    {
        *pResult = reinterpret_cast<LRESULT>(m_hBuddy);
        SetBuddy(reinterpret_cast<HWND>(wParam));
        return TRUE;
    }

    // The buddy can be destroyed before this control, so a handle that is no longer a window is
    // answered as null.
    BOOL OnGetBuddy(LRESULT* pResult)
    {
        *pResult = reinterpret_cast<LRESULT>(IsWindow(m_hBuddy) ? m_hBuddy : nullptr);
        return TRUE;
    }

    BOOL OnSetAccel(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        if (wParam == 0 || lParam == 0) {
            *pResult = FALSE;
            return TRUE;
        }
        // The entries are copied, so the caller's array may go afterwards. Increment takes the
        // last entry whose time has passed, so they must come in rising order of nSec.
        m_accel.assign(reinterpret_cast<const UDACCEL*>(lParam), reinterpret_cast<const UDACCEL*>(lParam) + wParam);
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetAccel(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        // Copies no more than the caller has room for but answers the full count, so a call with a
        // null pointer just asks for the size of the table.
        const size_t n = std::min<size_t>(wParam, m_accel.size());
        for (size_t i = 0; i < n && lParam != 0; ++i)
            reinterpret_cast<UDACCEL*>(lParam)[i] = m_accel[i];
        *pResult = static_cast<LRESULT>(m_accel.size());
        return TRUE;
    }

    BOOL OnSetBase(WPARAM wParam, LRESULT* pResult)
    {
        *pResult = m_nBase;
        // Any other base leaves the current one in place; the answer is the earlier base either
        // way.
        if (wParam == 10 || wParam == 16)
            m_nBase = static_cast<int>(wParam);
        return TRUE;
    }

    BOOL OnGetBase(LRESULT* pResult)
    {
        *pResult = m_nBase;
        return TRUE;
    }

    // Paint fills both halves completely, so erasing first would only flicker.
    BOOL OnEraseBackground(LRESULT* pResult)
    {
        *pResult = 1;
        return TRUE;
    }

    BOOL OnPaint()
    {
        Paint();
        return TRUE;
    }

    BOOL OnLButtonDown(LPARAM lParam)
    {
        const CPoint pt(static_cast<DWORD>(lParam));
        m_nPressed = ArrowAt(pt);
        ::SetCapture(m_hWnd);
        m_pressStart = std::chrono::steady_clock::now();
        Repaint();
        Step(m_nPressed);
        // The step's handlers may have destroyed the window or ended the press, for instance by
        // taking the capture. A timer set after that would have no press to belong to.
        if (!Alive() || m_nPressed == 0)
            return TRUE;
        if (ButtonReleased())
            EndPress();
        else
            Wnd()->SetTimer(kRepeatTimer, kFirstRepeatDelay);
        return TRUE;
    }

    BOOL OnTimer(WPARAM wParam)
    {
        if (wParam != kRepeatTimer)
            return FALSE;
        // A tick that was already waiting when the press ended must not step.
        if (m_nPressed == 0)
            return TRUE;
        if (ButtonReleased()) {
            EndPress();
            return TRUE;
        }
        // Setting the timer again under the same id replaces the long first delay with the short
        // period. It comes before Step because Step may end the press and kill the timer, and
        // setting it afterwards would start it again.
        Wnd()->SetTimer(kRepeatTimer, kRepeatPeriod);
        Step(m_nPressed);
        return TRUE;
    }

    // A step's handler may run a modal loop (a message about the buddy's text) that takes the
    // button's release, which then never reaches the arrow: the press ends once the button is
    // up, or it would step on by itself.
    static bool ButtonReleased() { return !(QGuiApplication::mouseButtons() & Qt::LeftButton); }

    BOOL OnLButtonUp()
    {
        if (m_nPressed != 0)
            EndPress();
        return TRUE;
    }

    BOOL OnCaptureChanged(LPARAM lParam)
    {
        // Losing the capture to another window ends the press. The ReleaseCapture in EndPress can
        // lead here too, but m_nPressed is already 0 by then.
        if (m_nPressed != 0 && reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndPress();
        return FALSE;
    }

    BOOL OnGetDlgCode(LRESULT* pResult)
    {
        *pResult = 0;
        return TRUE;
    }

    // Without an alignment style this just remembers the handle. With one, each call also moves
    // the control to the buddy's edge and takes its width off the buddy; a null buddy moves
    // nothing.
    void SetBuddy(HWND hBuddy)
    {
        m_hBuddy = hBuddy;
        CWnd* pBuddy = CWnd::FromHandle(hBuddy);
        CWnd* pWnd = Wnd();
        if (pBuddy == nullptr || pWnd == nullptr || !(Style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
            return;
        CRect rcBuddy, rcSelf;
        pBuddy->GetWindowRect(&rcBuddy);
        pWnd->GetWindowRect(&rcSelf);
        if (CWnd* pParent = pWnd->GetParent()) {
            // GetWindowRect gives screen coordinates, but MoveWindow takes a child's position in
            // its parent's client area.
            pParent->ScreenToClient(&rcBuddy);
        }
        // At most 16 pixels, and 16 when the control has no width yet. With UDS_ALIGNRIGHT, a
        // buddy from x 10 to 90 ends up at 10 to 74 and the control at 74 to 90.
        const int cx = rcSelf.Width() > 0 ? std::min(rcSelf.Width(), 16) : 16;
        if (Style() & UDS_ALIGNRIGHT) {
            pWnd->MoveWindow(rcBuddy.right - cx, rcBuddy.top, cx, rcBuddy.Height());
            pBuddy->MoveWindow(rcBuddy.left, rcBuddy.top, rcBuddy.Width() - cx, rcBuddy.Height());
        } else {
            pWnd->MoveWindow(rcBuddy.left, rcBuddy.top, cx, rcBuddy.Height());
            pBuddy->MoveWindow(rcBuddy.left + cx, rcBuddy.top, rcBuddy.Width() - cx, rcBuddy.Height());
        }
    }

    void ClampPos()
    {
        // std::clamp needs its low bound first, and the range may be inverted, so the bounds are
        // sorted here.
        m_nPos = std::clamp(m_nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    }

    // With UDS_SETBUDDYINT the buddy's text is the position; FALSE when it reads as none.
    bool ReadBuddy()
    {
        // With no buddy text to go by, the stored position stands and counts as read.
        if (!(Style() & UDS_SETBUDDYINT) || !IsWindow(m_hBuddy))
            return true;
        CString str;
        CWnd::FromHandle(m_hBuddy)->GetWindowText(str);
        str.Trim();
        char* pEnd = nullptr;
        const long n = std::strtol(str, &pEnd, m_nBase);
        // strtol stops at the first character that is not part of the number, so anything left
        // over makes the text invalid: "12a" fails in base 10 but reads as 298 in base 16. Empty
        // text needs its own test, as pEnd then points at the terminator too.
        if (str.IsEmpty() || pEnd == nullptr || *pEnd != '\0')
            return false;
        // Clamping before the cast to int turns a huge typed number into the nearer bound instead
        // of cutting off its high bits.
        m_nPos = static_cast<int>(std::clamp<long>(n, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper)));
        return true;
    }

    void WriteBuddy()
    {
        if (!(Style() & UDS_SETBUDDYINT) || !IsWindow(m_hBuddy))
            return;
        CString str;
        if (m_nBase == 16)
            str.Format("0x%X", static_cast<unsigned>(m_nPos));
        else
            str.Format("%d", m_nPos);
        CWnd::FromHandle(m_hBuddy)->SetWindowText(str);
    }

    // Splits the area where Paint does and never gives 0: in a vertical control 21 pixels high, y
    // 0 to 9 is up and y from 10 on is down.
    int ArrowAt(CPoint pt) const
    {
        CRect rc;
        Wnd()->GetClientRect(&rc);
        if (IsHorz())
            return pt.x >= rc.Width() / 2 ? 1 : -1;
        return pt.y < rc.Height() / 2 ? 1 : -1;
    }

    int Increment() const
    {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_pressStart);
        int nInc = 1;
        // Later entries overrule earlier ones. After 3 s with the default table the entries for 0
        // and 2 s have passed and the one for 5 s has not, so the increment is 5.
        for (const UDACCEL& a : m_accel)
            if (static_cast<long long>(a.nSec) * 1000 <= elapsed.count())
                nInc = static_cast<int>(a.nInc);
        return nInc;
    }

    void Step(int nDirection)
    {
        if (nDirection == 0)
            return;
        // The result is ignored: if the text is no number, the step starts from the last known
        // position.
        ReadBuddy();
        // Towards the upper bound is up; with the inverted range that lowers the position.
        const int nSign = m_nUpper >= m_nLower ? 1 : -1;
        NMUPDOWN nm;
        nm.iPos = m_nPos;
        // With the starting range of 100 to 0 and position 50, a short press on the up arrow gives
        // 1 * -1 * 1 = -1, which leads to 49.
        nm.iDelta = nDirection * nSign * Increment();
        HWND hWnd = m_hWnd;
        if (NotifyParent(&nm.hdr, UDN_DELTAPOS) != 0 || !IsWindow(hWnd))
            return;
        const int nMin = std::min(m_nLower, m_nUpper), nMax = std::max(m_nLower, m_nUpper);
        // Both values are read after the notification, so a parent that changed iDelta in its
        // handler decides the size of the step. The 64-bit sum cannot overflow near the limits of
        // int.
        long long nNew = static_cast<long long>(m_nPos) + nm.iDelta;
        // A step past one bound lands exactly on the other, however far it overshot: in 0 to 100,
        // 98 plus 5 gives 0.
        if (Style() & UDS_WRAP) {
            if (nNew > nMax)
                nNew = nMin;
            else if (nNew < nMin)
                nNew = nMax;
        } else {
            nNew = std::clamp<long long>(nNew, nMin, nMax);
        }
        if (nNew == m_nPos)
            return;
        m_nPos = static_cast<int>(nNew);
        WriteBuddy();
        // Writing the buddy can run handlers for its text change, so the window is tested again.
        // The message has room for the low 16 bits of the position; for larger values the parent
        // has to ask with GetPos32.
        if (IsWindow(hWnd) && Parent() != nullptr)
            ::SendMessage(Parent(), IsHorz() ? WM_HSCROLL : WM_VSCROLL,
                          MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(hWnd));
    }

    void EndPress()
    {
        // Cleared before the capture is released, or OnCaptureChanged would end the press a second
        // time and the parent would get two SB_ENDSCROLL messages.
        m_nPressed = 0;
        if (CWnd* pWnd = Wnd())
            pWnd->KillTimer(kRepeatTimer);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Repaint();
        if (Alive() && Parent() != nullptr)
            ::SendMessage(Parent(), IsHorz() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_nPos)),
                          reinterpret_cast<LPARAM>(m_hWnd));
    }

    void Repaint()
    {
        if (CWnd* pWnd = Wnd())
            pWnd->Invalidate(FALSE);
    }

    void Paint()
    {
        CWnd* pWnd = Wnd();
        PaintControl(pWnd, [&](CDC*, PAINTSTRUCT&) {
            QImage* pSurface = SurfaceOf(pWnd);
            if (pSurface == nullptr)
                return;
            QPainter painter(pSurface);
            const QRect rc(QPoint(0, 0), pSurface->size());
            const bool bHorz = IsHorz();
            // The second half takes what the first leaves, so an odd size has no gap: a width of
            // 17 splits into 8 and 9.
            const QRect halves[2] = {bHorz ? QRect(rc.left(), rc.top(), rc.width() / 2, rc.height())
                                           : QRect(rc.left(), rc.top(), rc.width(), rc.height() / 2),
                                     bHorz ? QRect(rc.left() + rc.width() / 2, rc.top(), rc.width() - rc.width() / 2, rc.height())
                                           : QRect(rc.left(), rc.top() + rc.height() / 2, rc.width(), rc.height() - rc.height() / 2)};
            for (int i = 0; i < 2; ++i) {
                // Top (or right) is up.
                const int nDirection = bHorz ? (i == 1 ? 1 : -1) : (i == 0 ? 1 : -1);
                const QRect& r = halves[i];
                // A pressed arrow swaps its light and dark edges and shifts its triangle by one
                // pixel, which makes it look sunk.
                const bool bDown = m_nPressed == nDirection;
                painter.fillRect(r, SysQColor(COLOR_BTNFACE));
                painter.setPen(SysQColor(bDown ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
                painter.drawLine(r.topLeft(), r.topRight());
                painter.drawLine(r.topLeft(), r.bottomLeft());
                painter.setPen(SysQColor(bDown ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW));
                painter.drawLine(r.bottomLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomRight());
                const QPoint c = r.center() + (bDown ? QPoint(1, 1) : QPoint(0, 0));
                const int s = std::max(2, std::min(r.width(), r.height()) / 4);
                QPolygon tri;
                if (bHorz)
                    tri << QPoint(c.x() + nDirection * s / 2, c.y()) << QPoint(c.x() - nDirection * s / 2, c.y() - s)
                        << QPoint(c.x() - nDirection * s / 2, c.y() + s);
                else
                    tri << QPoint(c.x(), c.y() - nDirection * s / 2) << QPoint(c.x() - s, c.y() + nDirection * s / 2)
                        << QPoint(c.x() + s, c.y() + nDirection * s / 2);
                painter.setPen(Qt::NoPen);
                painter.setBrush(SysQColor(pWnd->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
                painter.drawPolygon(tri);
            }
        });
    }

    int m_nLower = 100;
    int m_nUpper = 0;
    int m_nPos = 0;
    int m_nBase = 10;
    HWND m_hBuddy = nullptr;
    std::vector<UDACCEL> m_accel{{0, 1}, {2, 5}, {5, 20}};
    // 1 for the up or right arrow, -1 for the other, 0 when none is held.
    int m_nPressed = 0;
    std::chrono::steady_clock::time_point m_pressStart;
};

} // namespace

// Steps as a click would, without the mouse; if the handle has no SpinControl behind it, nothing
// happens.
void PressSpinArrow(HWND hSpin, int nDirection)
{
    if (SpinControl* p = ControlOf<SpinControl>(hSpin))
        p->PressArrow(nDirection);
}

} // namespace platform::ui

using namespace platform::ui;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateDrawnControl(this, std::make_shared<SpinControl>(), dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return static_cast<UINT>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel),
                                                                              reinterpret_cast<LPARAM>(pAccel)));
}

int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETBASE)); }

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy != nullptr ? pWndBuddy->m_hWnd : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(reinterpret_cast<HWND>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETBUDDY)));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // Only 16 bits travel: 70000 is sent as 4464 and then clamped, so larger positions need
    // SetPos32. The cast to SHORT restores the sign of the earlier position.
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(nPos), 0)))));
}

int CSpinButtonCtrl::GetPos() const
{
    // The answer stays packed: the low word is the position, and the high word is 1 if the buddy's
    // text could not be read.
    return static_cast<int>(static_cast<DWORD>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS)));
}

int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(nPos))); }

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<LONG>(nLower)), static_cast<LPARAM>(nUpper));
}

DWORD CSpinButtonCtrl::GetRange() const
{
    return static_cast<DWORD>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    // Covers bounds that fit in 16 bits; GetRange32 gives them whole.
    const DWORD dw = GetRange();
    lower = static_cast<SHORT>(HIWORD(dw));
    upper = static_cast<SHORT>(LOWORD(dw));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
