/*
 * Runs a tool-tip window in two layers: the public class packs its calls into TTM_ messages, and a
 * control behind the window, backed by a QLabel, keeps the tools, timers and text. Relayed mouse
 * messages are matched against the tools and arm a show timer; when it fires, the text is fetched,
 * the label is sized and placed by the mouse, and a second timer starts that ends the tip. Create
 * must come first, since the other calls travel as messages to the window it makes.
 */
#include "platform/ui/tooltipctrl.h"

#include "platform/core/debug.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/sysmetrics.h"

#include <QLabel>
#include <QToolTip>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace platform::ui {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// The tip's top edge lies this far below the mouse point, clear of the arrow cursor.
constexpr int kBelowCursor = 20;

class ToolTipControl : public ControlBase {
public:
    QLabel* Label() const { return static_cast<QLabel*>(Widget()); }

    void OnCreated(const CString&) override
    {
        QLabel* p = Label();
        // Qt's own tool tips are windows of this kind: never activated, no frame of the
        // window manager, the tool-tip colours.
        p->setWindowFlags(Qt::ToolTip);
        // Showing the tip must not take activation from the owner window, since without
        // TTS_ALWAYSTIP Show puts up a tip only while that window is active.
        p->setAttribute(Qt::WA_ShowWithoutActivating);
        p->setPalette(QToolTip::palette());
        p->setForegroundRole(QPalette::ToolTipText);
        p->setBackgroundRole(QPalette::ToolTipBase);
        p->setAutoFillBackground(true);
        p->setFrameStyle(QFrame::Box | QFrame::Plain);
        p->setMargin(2);
        // QLabel would otherwise guess the format and render a text that looks like HTML instead
        // of showing its characters.
        p->setTextFormat(Qt::PlainText);
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case TTM_ADDTOOL:
            *pResult = AddTool(reinterpret_cast<const TOOLINFO*>(lParam));
            return TRUE;
        // Only tells whether the tool exists, as 1 or 0; the caller's structure is not filled in.
        // HasTool relies on this.
        case TTM_GETTOOLINFO:
            *pResult = lParam != 0 && FindTool(reinterpret_cast<const TOOLINFO*>(lParam)->hwnd,
                                               reinterpret_cast<const TOOLINFO*>(lParam)->uId) >= 0;
            return TRUE;
        case TTM_GETTOOLCOUNT:
            *pResult = static_cast<LRESULT>(m_tools.size());
            return TRUE;
        case TTM_ACTIVATE:
            m_bActive = wParam != 0;
            if (!m_bActive) {
                KillTimer(kShowTimer);
                Hide();
            }
            return TRUE;
        case TTM_RELAYEVENT:
            if (lParam != 0)
                Relay(*reinterpret_cast<const MSG*>(lParam));
            return TRUE;
        case TTM_UPDATETIPTEXT:
            if (const auto* pInfo = reinterpret_cast<const TOOLINFO*>(lParam))
                UpdateText(*pInfo);
            return TRUE;
        case TTM_SETDELAYTIME:
            SetDelay(static_cast<DWORD>(wParam), static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
            return TRUE;
        case TTM_GETDELAYTIME:
            *pResult = Delay(static_cast<DWORD>(wParam));
            return TRUE;
        case WM_TIMER:
            // A timer repeats until it is killed, so this makes both of them fire once per arming.
            KillTimer(wParam);
            if (wParam == kShowTimer) {
                Show();
            } else if (wParam == kPopTimer) {
                Hide();
                // Without this the next small move on the same tool would bring back the tip that
                // has just timed out. Relay clears the flag when the mouse changes tool.
                m_bSuppressed = true;
            }
            return TRUE;
        case WM_GETTEXT:
            *pResult = CopyTextOut(m_strShown, reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
            return TRUE;
        case WM_GETTEXTLENGTH:
            *pResult = m_strShown.GetLength();
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // A tool is known by the pair hwnd and uId, which FindTool looks up. Its text comes from one
    // of strText, nIDText and bCallback; SetText resets all three so that no older source lingers.
    struct Tool {
        UINT uFlags = 0;
        HWND hwnd = nullptr;
        UINT_PTR uId = 0;
        CRect rect;
        CString strText;
        UINT nIDText = 0; // a string id, read when the tip shows
        bool bCallback = false; // the text is asked for when the tip shows
    };

    static void SetText(Tool& tool, LPCTSTR lpszText)
    {
        tool.nIDText = 0;
        tool.strText.Empty();
        // This test comes first because LPSTR_TEXTCALLBACK is a marker, not a readable string; it
        // is no resource id either, so the last branch would try to copy from it.
        tool.bCallback = lpszText == LPSTR_TEXTCALLBACK;
        if (tool.bCallback)
            return;
        if (lpszText != nullptr && IS_INTRESOURCE(lpszText))
            tool.nIDText = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszText));
        else if (lpszText != nullptr)
            tool.strText = lpszText;
    }

    BOOL AddTool(const TOOLINFO* pInfo)
    {
        if (pInfo == nullptr)
            return FALSE;
        Tool tool;
        tool.uFlags = pInfo->uFlags;
        tool.hwnd = pInfo->hwnd;
        tool.uId = pInfo->uId;
        tool.rect = pInfo->rect;
        SetText(tool, pInfo->lpszText);
        // A pair added twice is stored twice, and FindTool returns the first. Nothing in this
        // class removes a tool, so an index such as m_nCurrent keeps its meaning as the list
        // grows.
        m_tools.push_back(tool);
        return TRUE;
    }

    int FindTool(HWND hwnd, UINT_PTR uId) const
    {
        for (size_t i = 0; i < m_tools.size(); ++i)
            if (m_tools[i].hwnd == hwnd && m_tools[i].uId == uId)
                return static_cast<int>(i);
        return -1;
    }

    // The tool under a mouse message's point: a window that is a tool, or a rectangle of
    // the window the message is addressed to.
    int HitTool(HWND hWnd, CPoint ptClient) const
    {
        // Tools are tried in the order they were added, so where rectangles overlap the earliest
        // wins. A window tool matches by handle alone; its rectangle is not looked at.
        for (size_t i = 0; i < m_tools.size(); ++i) {
            const Tool& t = m_tools[i];
            if (t.uFlags & TTF_IDISHWND) {
                if (reinterpret_cast<HWND>(t.uId) == hWnd)
                    return static_cast<int>(i);
            } else if (t.hwnd == hWnd && t.rect.PtInRect(ptClient)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void UpdateText(const TOOLINFO& info)
    {
        const int n = FindTool(info.hwnd, info.uId);
        if (n < 0)
            return;
        SetText(m_tools[static_cast<size_t>(n)], info.lpszText);
        // Running Show again resizes the label to the new text and starts the autopop wait afresh.
        if (m_bShown && n == m_nCurrent)
            Show();
    }

    void Relay(const MSG& msg)
    {
        // lParam is read as a client point further down, so only messages that carry one get
        // through.
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            break;
        default:
            return;
        }
        CWnd* pTarget = CWnd::FromHandle(msg.hwnd);
        if (pTarget == nullptr)
            return;
        const CPoint ptClient(static_cast<DWORD>(msg.lParam));
        // Stored before the return for an unchanged tool, so that the tip appears where the mouse
        // came to rest and not where it entered the tool.
        m_ptScreen = ptClient;
        pTarget->ClientToScreen(&m_ptScreen);
        const int nTool = HitTool(msg.hwnd, ptClient);
        if (msg.message != WM_MOUSEMOVE) {
            // A press ends the tip, which stays away while the mouse stays on the tool.
            KillTimer(kShowTimer);
            Hide();
            m_nCurrent = nTool;
            m_bSuppressed = true;
            return;
        }
        // With an initial delay of 500 ms and moves at 0, 200 and 400 ms, each move restarts the
        // timer and the tip appears at about 900 ms.
        if (nTool == m_nCurrent) {
            // The tip waits until the mouse rests.
            if (nTool >= 0 && !m_bShown && !m_bSuppressed)
                Arm(Delay(TTDT_INITIAL));
            return;
        }
        // Read before Hide clears it, as it picks the delay for the new tool. With a double-click
        // time of 500 ms and no delays set, that is 100 ms after a shown tip and 500 ms otherwise.
        const bool bWasShown = m_bShown;
        KillTimer(kShowTimer);
        Hide();
        m_nCurrent = nTool;
        m_bSuppressed = false;
        if (nTool >= 0)
            Arm(Delay(bWasShown ? TTDT_RESHOW : TTDT_INITIAL));
    }

    void Arm(int nDelay)
    {
        if (!m_bActive)
            return;
        if (nDelay <= 0)
            Show();
        else if (CWnd* pWnd = Wnd())
            pWnd->SetTimer(kShowTimer, static_cast<UINT>(nDelay));
    }

    // Asks the window that has the tool for its text (TTN_NEEDTEXT).
    CString NeededText(const Tool& tool)
    {
        TOOLTIPTEXT ttt;
        ttt.hdr.hwndFrom = m_hWnd;
        ttt.hdr.idFrom = tool.uId;
        ttt.hdr.code = TTN_NEEDTEXT;
        // The window may answer in three ways: fill szText, point lpszText at a string of its own,
        // or put a string id there. Starting with lpszText on szText makes the first work without
        // touching the pointer.
        ttt.lpszText = ttt.szText;
        ttt.uFlags = tool.uFlags;
        ::SendMessage(tool.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool.uId), reinterpret_cast<LPARAM>(&ttt));
        if (ttt.lpszText == nullptr || ttt.lpszText == LPSTR_TEXTCALLBACK)
            return CString();
        if (IS_INTRESOURCE(ttt.lpszText)) {
            CString str;
            str.LoadString(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(ttt.lpszText)));
            return str;
        }
        // strnlen bounds the copy when the answer fills the whole buffer and leaves no terminating
        // zero.
        if (ttt.lpszText == ttt.szText)
            return CString(std::string(ttt.szText, strnlen(ttt.szText, sizeof ttt.szText)));
        return CString(ttt.lpszText);
    }

    CString ToolText(const Tool& tool)
    {
        if (tool.bCallback)
            return NeededText(tool);
        if (tool.nIDText == 0)
            return tool.strText;
        CString str;
        str.LoadString(tool.nIDText);
        return str;
    }

    void Show()
    {
        CWnd* pWnd = Wnd();
        if (pWnd == nullptr || !m_bActive || m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_tools.size()))
            return;
        // A copy, because a callback text runs code of the tool's window, which may add tools and
        // so move the vector's storage while this one is still in use.
        const Tool tool = m_tools[static_cast<size_t>(m_nCurrent)];
        const HWND hTool = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
        if (!IsWindow(hTool))
            return;
        if (!(Style() & TTS_ALWAYSTIP) && CWnd::GetActiveWindow() != pWnd->GetOwner())
            return;
        const auto keep = Keep();
        const CString strText = ToolText(tool);
        // The window asked may have gone, or let the tip go, while it answered.
        if (!Alive())
            return;
        if (strText.IsEmpty()) {
            Hide();
            return;
        }
        QLabel* pLabel = Label();
        m_strShown = strText;
        pLabel->setText(ToQString(strText));
        const QSize size = pLabel->sizeHint();
        // Below the mouse, kept on the screen (above the mouse when there is no room below).
        const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
        const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
        // On a screen 1920 wide with a label of 100, a mouse at 1900 gives x = 1820. The inner max
        // keeps the upper bound from falling below 0 for a label wider than the screen, which
        // std::clamp does not allow.
        int x = std::clamp(m_ptScreen.x, 0, std::max(0, cxScreen - size.width()));
        // On a screen 1080 high with a label of 18, a mouse at 1060 gives 1080, which overruns the
        // bottom, so the tip moves up to 1042.
        int y = m_ptScreen.y + kBelowCursor;
        if (y + size.height() > cyScreen)
            y = std::max(0, m_ptScreen.y - size.height());
        pWnd->SetWindowPos(nullptr, x, y, size.width(), size.height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_bShown = true;
        // A setting of 0 becomes 1 ms, so a shown tip still has a timer that ends it.
        pWnd->SetTimer(kPopTimer, static_cast<UINT>(std::max(Delay(TTDT_AUTOPOP), 1)));
    }

    void Hide()
    {
        KillTimer(kPopTimer);
        if (!m_bShown)
            return;
        m_bShown = false;
        if (CWnd* pWnd = Wnd())
            pWnd->ShowWindow(SW_HIDE);
    }

    void KillTimer(UINT_PTR nIDEvent)
    {
        if (CWnd* pWnd = Wnd())
            pWnd->KillTimer(nIDEvent);
    }

    // TTDT_AUTOMATIC with 500 sets 500, 5000 and 100. The division drops the fraction, so 4 gives
    // a reshow delay of 0, for which Arm shows the tip at once. An unknown duration changes
    // nothing.
    void SetDelay(DWORD dwDuration, int nTime)
    {
        if (dwDuration == TTDT_AUTOMATIC) {
            m_nInitial = nTime;
            m_nAutopop = nTime < 0 ? -1 : nTime * 10;
            m_nReshow = nTime < 0 ? -1 : nTime / 5;
        } else if (dwDuration == TTDT_INITIAL) {
            m_nInitial = nTime;
        } else if (dwDuration == TTDT_AUTOPOP) {
            m_nAutopop = nTime;
        } else if (dwDuration == TTDT_RESHOW) {
            m_nReshow = nTime;
        }
    }

    // A negative setting stands for the default, which follows the double-click time.
    int Delay(DWORD dwDuration) const
    {
        const int nBase = static_cast<int>(GetDoubleClickTime());
        switch (dwDuration) {
        case TTDT_AUTOPOP:
            return m_nAutopop >= 0 ? m_nAutopop : nBase * 10;
        case TTDT_RESHOW:
            return m_nReshow >= 0 ? m_nReshow : nBase / 5;
        default:
            return m_nInitial >= 0 ? m_nInitial : nBase;
        }
    }

    std::vector<Tool> m_tools;
    int m_nCurrent = -1;     // the tool the mouse is on
    bool m_bShown = false;
    bool m_bSuppressed = false;
    bool m_bActive = true;
    CPoint m_ptScreen;       // the mouse at the last relayed message
    // Outlives the tip: after Hide, WM_GETTEXT goes on giving the last text until another is
    // shown.
    CString m_strShown;
    int m_nInitial = -1;
    int m_nAutopop = -1;
    int m_nReshow = -1;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // A popup is not clipped to its parent as a child would be. TTS_ALWAYSTIP passes through for
    // Show to read, and Show replaces the empty rectangle with one that fits the text.
    return CreateNativeControl(this, new QLabel, std::make_shared<ToolTipControl>(), (dwStyle & ~WS_CHILD) | WS_POPUP,
                               CRect(0, 0, 0, 0), pParentWnd, 0);
}

// Builds the key that AddTool, HasTool and UpdateTipText share, so that they name a tool alike.
// For a window tool the parent is part of the key and is the one asked for a callback text; a
// lookup matches only while the window has the parent it was added under.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (nIDTool == 0) {
        // The window is the tool; its parent is the window the tool belongs to.
        ti.hwnd = pWnd->GetParent() != nullptr ? pWnd->GetParent()->m_hWnd : nullptr;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    } else {
        ti.hwnd = pWnd->m_hWnd;
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // An id of 0 becomes a null pointer here, which gives a tool without text.
    return AddTool(pWnd, MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    ASSERT(pWnd != nullptr);
    // A rectangle and its id come together, or neither.
    ASSERT((lpRectTool == nullptr) == (nIDTool == 0));
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::HasTool(CWnd* pWnd, UINT_PTR nIDTool) const
{
    if (pWnd == nullptr)
        return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The handler of this message only searches the list, so the const_cast does not break the
    // method's const promise.
    return static_cast<BOOL>(
        const_cast<CToolTipCtrl*>(this)->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(const_cast<CToolTipCtrl*>(this)->SendMessage(TTM_GETTOOLCOUNT));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

// Replaces the source of the text too: a tool added with a string can turn to an id or a callback.
// A tool that was not added is ignored.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    UpdateTipText(MAKEINTRESOURCE(nIDText), pWnd, nIDTool);
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(nDelay));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    // Only the low 16 bits of the time travel, and the receiver reads them as signed: 500 goes as
    // 0x01F4, and -1 goes as 0xFFFF and arrives as -1. The largest time that can be set is
    // therefore 32767 ms.
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELONG(static_cast<WORD>(iTime), 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(const_cast<CToolTipCtrl*>(this)->SendMessage(TTM_GETDELAYTIME, dwDuration));
}
