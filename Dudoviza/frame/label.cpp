/*
 * Paints a static control in its own font and colours and flashes it from a window timer. The
 * Change functions store a value or alter a window style and return the label, so calls can be
 * chained. Each tick either blinks the text or draws a new background, and the window text itself
 * is blanked while blinking. m_strText is the copy the text is restored from, so KeepText has to
 * run before a flash starts. Ticks also advance one counter shared by all labels, which decides
 * when a label changes its kind of flash.
 */
#include "Dudoviza/frame/label.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/cursor.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"

#include <cstring>
#include <ctime>
#include <random>

int CLabel::s_nTicks = 0;

namespace {

constexpr LONG kWeightBold = 700;
constexpr LONG kWeightNormal = 400;
// Each colour component of a background-flash tick is a random number modulo this.
constexpr unsigned int kRandomComponentModulus = 255;
// The text colour the label returns to when its background flash ends.
constexpr COLORREF kFlashTextColour = RGB(255, 255, 0);
const char kLabelMailtoPrefix[] = "mailto:";

// The generator is handed out by reference so that each draw advances the one shared state; a copy
// would give the same colour again.
std::mt19937& FlashRandom()
{
    // Seeded once with the time, as the background colours need no more.
    static std::mt19937 s_random(static_cast<unsigned int>(std::time(nullptr)));
    return s_random;
}

// ShellExecute returns a number in the guise of a handle, so it is compared as an integer:
// anything above the last error code means success.
BOOL Opened(HINSTANCE hResult)
{
    return reinterpret_cast<INT_PTR>(hResult) > kShellOpenLastError;
}

} // namespace

CLabel::CLabel()
{
    m_crText = GetSysColor(COLOR_WINDOWTEXT);
    if (CFont* pStock = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))))
        pStock->GetLogFont(&m_lf);
    // m_lf stays the master description of the font: each font change edits one field of it and
    // makes m_font anew.
    m_font.CreateFontIndirect(&m_lf);
}

CLabel::~CLabel()
{
    // The label owns this raw brush. The link cursor is not freed here and stays the caller's.
    if (m_hBackBrush != nullptr)
        DeleteObject(m_hBackBrush);
}

void CLabel::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CLabel::RemakeFont()
{
    // The old font is deleted first, as the same CFont object takes the new handle.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
    Redraw();
}

CLabel& CLabel::KeepText(const CString& strText)
{
    if (strText.IsEmpty()) {
        if (GetSafeHwnd() != nullptr)
            GetWindowText(m_strText);
    } else {
        m_strText = strText;
        if (GetSafeHwnd() != nullptr)
            SetWindowText(strText);
    }
    Redraw();
    return *this;
}

CLabel& CLabel::ChangeTextColour(COLORREF crText)
{
    m_crText = crText;
    Redraw();
    return *this;
}

CLabel& CLabel::ChangeBackColour(COLORREF crBack)
{
    if (m_hBackBrush != nullptr)
        DeleteObject(m_hBackBrush);
    // The new brush belongs to the label. A background flash comes through here on each tick, so
    // without the deletion above every tick would leak a brush.
    m_hBackBrush = CreateSolidBrush(crBack);
    Redraw();
    return *this;
}

CLabel& CLabel::ChangeWeight(BOOL bBold)
{
    m_lf.lfWeight = bBold ? kWeightBold : kWeightNormal;
    RemakeFont();
    return *this;
}

CLabel& CLabel::ChangeUnderline(BOOL bUnderline)
{
    m_lf.lfUnderline = bUnderline ? 1 : 0;
    RemakeFont();
    return *this;
}

CLabel& CLabel::ChangeItalic(BOOL bItalic)
{
    m_lf.lfItalic = bItalic ? 1 : 0;
    RemakeFont();
    return *this;
}

CLabel& CLabel::ChangeHeight(int nHeight)
{
    // A negative height asks GDI for the character height rather than the cell height: 12 is
    // stored as -12.
    m_lf.lfHeight = -nHeight;
    RemakeFont();
    return *this;
}

CLabel& CLabel::ChangeFace(const CString& strFace)
{
    // strncpy adds no terminator when the name fills the space, so the last byte is set by hand; a
    // longer name is cut to LF_FACESIZE - 1 characters.
    std::strncpy(m_lf.lfFaceName, strFace.c_str(), LF_FACESIZE - 1);
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    RemakeFont();
    return *this;
}

// SWP_FRAMECHANGED makes Windows work out the frame again, without which the new edge would not
// show. Nothing is remembered when there is no window yet.
CLabel& CLabel::ChangeSunken(BOOL bSunken)
{
    if (GetSafeHwnd() != nullptr)
        ModifyStyleEx(bSunken ? 0 : WS_EX_STATICEDGE, bSunken ? WS_EX_STATICEDGE : 0, SWP_FRAMECHANGED);
    return *this;
}

CLabel& CLabel::ChangeBorder(BOOL bBorder)
{
    if (GetSafeHwnd() != nullptr)
        ModifyStyle(bBorder ? 0 : WS_BORDER, bBorder ? WS_BORDER : 0, SWP_FRAMECHANGED);
    return *this;
}

void CLabel::StartTimer()
{
    // m_bTimer keeps a second start from setting the timer again. Without a window it stays 0, so
    // a later start can still succeed.
    if (m_bTimer || GetSafeHwnd() == nullptr)
        return;
    SetTimer(kLabelTimerId, kLabelTimerPeriod);
    m_bTimer = 1;
}

void CLabel::StopFlash()
{
    if (!m_bTimer)
        return;
    if (GetSafeHwnd() != nullptr) {
        // A blink may have left the window blank, so the kept text is put back. m_nFlashMode is
        // not touched.
        SetWindowText(m_strText);
        KillTimer(kLabelTimerId);
    }
    m_bTimer = 0;
}

CLabel& CLabel::StartTextFlash(BOOL bStart)
{
    // Stopping first restores the text and clears m_bTimer, so the new flash begins with a full
    // period. Phase 0 makes the first tick show the text and the second blank it.
    StopFlash();
    if (bStart) {
        m_bPhase = 0;
        StartTimer();
        m_nFlashMode = kFlashText;
        // Without SS_NOTIFY a static control lets the mouse through, and OnLButtonDown would get
        // no clicks.
        if (GetSafeHwnd() != nullptr)
            ModifyStyle(0, SS_NOTIFY);
    }
    return *this;
}

CLabel& CLabel::StartBackFlash(BOOL bStart)
{
    StopFlash();
    if (bStart) {
        m_bPhase = 0;
        StartTimer();
        m_nFlashMode = kFlashBack;
        if (GetSafeHwnd() != nullptr)
            ModifyStyle(0, SS_NOTIFY);
    }
    return *this;
}

CLabel& CLabel::ChangeFlashMode(int nMode)
{
    m_nFlashMode = nMode;
    if (nMode != kFlashNone && GetSafeHwnd() != nullptr)
        ModifyStyle(0, SS_NOTIFY);
    // The timer starts for any mode; in kFlashNone and kFlashWaiting a tick changes nothing on
    // screen but still counts.
    StartTimer();
    return *this;
}

CLabel& CLabel::ChangeLink(BOOL bLink)
{
    m_bLink = bLink ? 1 : 0;
    if (GetSafeHwnd() != nullptr)
        ModifyStyle(bLink ? 0 : SS_NOTIFY, bLink ? SS_NOTIFY : 0);
    return *this;
}

CLabel& CLabel::ChangeLinkCursor(HCURSOR hCursor)
{
    m_hLinkCursor = hCursor;
    return *this;
}

void CLabel::RandomBackColour()
{
    std::mt19937& random = FlashRandom();
    const auto component = [&random] { return static_cast<BYTE>(random() % kRandomComponentModulus); };
    // Three statements fix the order of the draws. Each component is 0 to 254.
    const BYTE r = component();
    const BYTE g = component();
    const BYTE b = component();
    ChangeBackColour(RGB(r, g, b));
}

void CLabel::SwitchFlash()
{
    if (m_nFlashMode == kFlashText) {
        m_nFlashMode = kFlashBack;
    } else if (m_nFlashMode == kFlashBack) {
        m_nFlashMode = kFlashText;
        ChangeBackColour(GetSysColor(COLOR_BTNFACE));
        ChangeTextColour(kFlashTextColour);
    }
}

void CLabel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kLabelTimerId) {
        CStatic::OnTimer(nIDEvent);
        return;
    }
    m_bPhase = !m_bPhase;
    if (m_nFlashMode == kFlashText) {
        SetWindowText(m_bPhase ? m_strText : CString());
    } else if (m_nFlashMode == kFlashBack) {
        // A switch from text flashing can come in the blank phase, so the text is written back
        // here.
        SetWindowText(m_strText);
        RandomBackColour();
    }
    // One count for all labels: the label whose tick meets the switching value changes its
    // kind of flashing.
    s_nTicks = (s_nTicks + 1) % (kLabelSwitchTick + 1);
    // From 0, a single ticking label gets here at its fifth tick, after 2.5 seconds, and then
    // every sixth tick, as the count passes through 0 again.
    if (s_nTicks == kLabelSwitchTick)
        SwitchFlash();
}

void CLabel::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The timer runs on while waiting, so after a second click the background flash resumes at the
    // next tick.
    if (m_nFlashMode == kFlashWaiting) {
        m_nFlashMode = kFlashBack;
    } else if (m_nFlashMode != kFlashNone) {
        m_nFlashMode = kFlashWaiting;
        SetWindowText(m_strText);
    }
    if (m_bLink) {
        CString strText;
        GetWindowText(strText);
        // A text the shell cannot open as it stands, such as a bare mail address, is tried once
        // more with the mail prefix.
        if (!Opened(ShellExecute(nullptr, "open", strText, nullptr, nullptr, SW_SHOWNORMAL)))
            ShellExecute(nullptr, "open", CString(kLabelMailtoPrefix) + strText, nullptr, nullptr, SW_SHOWNORMAL);
    }
    CStatic::OnLButtonDown(nFlags, point);
}

BOOL CLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hLinkCursor != nullptr) {
        ::SetCursor(m_hLinkCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CLabel::OnEraseBkgnd(CDC*)
{
    // The paint fills the whole label.
    return TRUE;
}

void CLabel::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The system brush is only borrowed and is not stored in m_hBackBrush, which would have it
    // deleted later.
    HBRUSH hBrush = m_hBackBrush != nullptr ? m_hBackBrush : GetSysColorBrush(COLOR_BTNFACE);
    dc.FillRect(&rc, CBrush::FromHandle(hBrush));
    CString strText;
    GetWindowText(strText);
    CFont* pOldFont = dc.SelectObject(&m_font);
    dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, strText);
    // The font must leave the device context before RemakeFont can delete it.
    dc.SelectObject(pOldFont);
}
