// A window's styles, ids, relations, enabled state and text.
#include "platform/ui/wnd.h"

#include "platform/ui/qtbridge.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace platform::ui;

// ---------------------------------------------------------------------------- Window state

DWORD CWnd::GetStyle() const
{
    return m_pState != nullptr ? m_pState->dwStyle : 0;
}

DWORD CWnd::GetExStyle() const
{
    return m_pState != nullptr ? m_pState->dwExStyle : 0;
}

// Returns whether the requested bits differ from the old style, not whether the call worked; FALSE
// also stands for a window that is gone. A bit in both dwRemove and dwAdd ends up set, since
// adding comes last.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (m_pState == nullptr)
        return FALSE;
    const DWORD dwOld = m_pState->dwStyle;
    // Visibility, enabling and scroll bars have their own calls, which keep the widget in step.
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if ((dwNew ^ dwOld) & WS_VISIBLE)
        ShowWindow((dwNew & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((dwNew ^ dwOld) & WS_DISABLED)
        EnableWindow((dwNew & WS_DISABLED) == 0);
    // EnableWindow sends WM_ENABLE, and a handler may destroy the window.
    if (m_pState == nullptr)
        return FALSE;
    // The visible and disabled bits come from the current style, where the calls above have put
    // them; the rest comes from dwNew.
    m_pState->dwStyle = (dwNew & ~(WS_VISIBLE | WS_DISABLED)) | (m_pState->dwStyle & (WS_VISIBLE | WS_DISABLED));
    if ((dwNew ^ dwOld) & (WS_HSCROLL | WS_VSCROLL)) {
        for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
            const DWORD bit = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
            // The style bit alone does not show a bar: LayoutScrollBars wants bShown as well.
            m_pState->scroll[nBar].bShown = (dwNew & bit) != 0;
        }
        ReportGeometry(m_pState);
    }
    if (dwNew != dwOld && m_pState->pControl != nullptr)
        m_pState->pControl->OnStyleChanged();
    // The added flags make SetWindowPos ignore the zero position and size and leave order and
    // activation alone, so only the caller's nFlags take effect.
    if (nFlags != 0 && m_pState != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return dwNew != dwOld;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (m_pState == nullptr)
        return FALSE;
    const DWORD dwOld = m_pState->dwExStyle;
    m_pState->dwExStyle = (dwOld & ~dwRemove) | dwAdd;
    if (nFlags != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return m_pState->dwExStyle != dwOld;
}

// Only a child window has an id to report; others give 0.
int CWnd::GetDlgCtrlID() const
{
    return m_pState != nullptr && (m_pState->dwStyle & WS_CHILD) ? static_cast<int>(m_pState->nID) : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    if (m_pState == nullptr || !(m_pState->dwStyle & WS_CHILD))
        return 0;
    const int nOld = static_cast<int>(m_pState->nID);
    m_pState->nID = static_cast<UINT>(nID);
    return nOld;
}

// Searches direct children only, in list order, so the first of several with the same id wins and
// a grandchild is not found.
CWnd* CWnd::GetDlgItem(int nID) const
{
    if (m_pState == nullptr)
        return nullptr;
    for (HWND hChild : m_pState->children) {
        WndState* sc = StateOf(hChild);
        if (sc != nullptr && static_cast<int>(sc->nID) == nID)
            return sc->pWnd;
    }
    return nullptr;
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    if (phWnd != nullptr) {
        CWnd* p = GetDlgItem(nID);
        *phWnd = p != nullptr ? p->m_hWnd : nullptr;
    }
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

// Moves a child window to another parent, but for any other window only changes the owner. Null
// can mean a refusal or that there was no parent before.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return nullptr;
    CWnd* pOld = GetParent();
    WndState* sNew = StateOf(pWndNewParent);
    // A CWnd without a live window is refused before anything has been changed.
    if (pWndNewParent != nullptr && sNew == nullptr)
        return nullptr;
    if ((s->dwStyle & WS_CHILD) && sNew == nullptr)
        return nullptr; // a child window cannot be without a parent here
    if (s->dwStyle & WS_CHILD) {
        // Taken out of the old list before joining the new one, so the handle is never listed
        // twice; setting the same parent again moves the child to the end.
        if (WndState* sp = StateOf(s->hWndParent); sp != nullptr)
            sp->children.erase(std::remove(sp->children.begin(), sp->children.end(), m_hWnd), sp->children.end());
        s->hWndParent = pWndNewParent->m_hWnd;
        sNew->children.push_back(m_hWnd);
        // Qt hides a widget when its parent changes, so visibility is read first and restored
        // after. isVisibleTo also gives the child's own setting while the parent itself is hidden.
        const bool bVisible = s->pWidget->isVisibleTo(s->pWidget->parentWidget());
        s->pWidget->setParent(sNew->pWidget);
        s->pWidget->setVisible(bVisible);
    } else {
        s->hWndOwner = pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr;
    }
    return pOld;
}

// An owner set explicitly comes before the parent.
CWnd* CWnd::GetOwner() const
{
    if (m_pState != nullptr && m_pState->hWndOwner != nullptr)
        return FromHandle(m_pState->hWndOwner);
    return GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (m_pState != nullptr)
        m_pState->hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}

// Climbs until ::GetParent gives null; a window without a parent is its own answer.
CWnd* CWnd::GetTopLevelParent() const
{
    if (m_pState == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    for (HWND hParent = ::GetParent(hWnd); hParent != nullptr; hParent = ::GetParent(hParent))
        hWnd = hParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    WndState* s = m_pState;
    if (s == nullptr)
        return nullptr;
    if (nCmd == GW_CHILD)
        return s->children.empty() ? nullptr : FromHandle(s->children.front());
    if (nCmd == GW_OWNER)
        return FromHandle(s->hWndOwner);
    // Siblings are the parent's children for a child window, and otherwise all windows without
    // WS_CHILD, in the order AllWindowHandles gives them.
    std::vector<HWND> siblings;
    if ((s->dwStyle & WS_CHILD) && StateOf(s->hWndParent) != nullptr) {
        siblings = StateOf(s->hWndParent)->children;
    } else {
        for (HWND h : AllWindowHandles()) {
            if (WndState* sh = StateOf(h); sh != nullptr && !(sh->dwStyle & WS_CHILD))
                siblings.push_back(h);
        }
    }
    // The neighbour steps below are valid only for a handle that was found.
    auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    if (siblings.empty() || it == siblings.end())
        return nullptr;
    switch (nCmd) {
    case GW_HWNDFIRST:
        return FromHandle(siblings.front());
    case GW_HWNDLAST:
        return FromHandle(siblings.back());
    case GW_HWNDNEXT:
        return it + 1 != siblings.end() ? FromHandle(*(it + 1)) : nullptr;
    case GW_HWNDPREV:
        return it != siblings.begin() ? FromHandle(*(it - 1)) : nullptr;
    default:
        return nullptr;
    }
}

// Any flag other than GW_HWNDPREV counts as next.
CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return GetWindow(nFlag == GW_HWNDPREV ? GW_HWNDPREV : GW_HWNDNEXT);
}

CWnd* CWnd::GetTopWindow() const
{
    return GetWindow(GW_CHILD);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // IsSelfOrDescendant accepts the window itself, which is not its own child, so that case is
    // ruled out first.
    if (pWnd == nullptr || pWnd == this || pWnd->m_hWnd == nullptr)
        return FALSE;
    return IsSelfOrDescendant(pWnd->m_hWnd, m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pState != nullptr && !(m_pState->dwStyle & WS_DISABLED);
}

// Returns whether the window was disabled before the call, not whether the call worked.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return FALSE;
    const BOOL bWasDisabled = (s->dwStyle & WS_DISABLED) != 0;
    // Both sides are 0 or 1, and equal means nothing changes: disabling a disabled window compares
    // 1 with 1 and returns without sending WM_ENABLE.
    if (bWasDisabled == !bEnable)
        return bWasDisabled;
    if (bEnable)
        s->dwStyle &= ~WS_DISABLED;
    else
        s->dwStyle |= WS_DISABLED;
    // Children take Qt's enabling (which also greys native controls); a top-level window only
    // refuses input, so that disabling an owner does not disable the dialog it owns.
    if ((s->dwStyle & WS_CHILD) && s->pWidget != nullptr)
        s->pWidget->setEnabled(bEnable != 0);
    if (!bEnable) {
        if (HWND hFocus = ::GetFocus(); hFocus != nullptr && IsSelfOrDescendant(hFocus, m_hWnd) && (s->dwStyle & WS_CHILD))
            ::SetFocus(nullptr);
        // TranslateMouse sends mouse input to the capture window without asking whether it is
        // disabled, so a capture left here would keep the input coming. It may lie on a
        // descendant.
        if (HWND hCapture = ::GetCapture(); hCapture != nullptr && IsSelfOrDescendant(hCapture, m_hWnd))
            ::ReleaseCapture();
    }
    // Sent last, so that a handler finds the new state and s is not used after a handler that
    // destroys the window.
    SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
    return bWasDisabled;
}

// The flag follows Qt: EventTranslator updates it on each WindowStateChange event.
BOOL CWnd::IsIconic() const
{
    return m_pState != nullptr && m_pState->bMinimized;
}

BOOL CWnd::IsZoomed() const
{
    return m_pState != nullptr && m_pState->bMaximized;
}

// ---------------------------------------------------------------------------- Text

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    // A null string is sent as empty text.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString != nullptr ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // A negative count becomes 0, as the cast to WPARAM would turn it into a huge one.
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(std::max(nMaxCount, 0)),
                                          reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLen = GetWindowTextLength();
    char* pBuf = rString.GetBuffer(nLen + 1);
    // ReleaseBuffer finds the length by the terminator, so the buffer must hold a valid string
    // even if WM_GETTEXT writes nothing.
    pBuf[0] = '\0';
    GetWindowText(pBuf, nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* p = GetDlgItem(nID); p != nullptr)
        p->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    CWnd* p = GetDlgItem(nID);
    if (p == nullptr) {
        // A missing control leaves the caller an empty string rather than old buffer contents.
        if (lpStr != nullptr && nMaxCount > 0)
            lpStr[0] = '\0';
        return 0;
    }
    return p->GetWindowText(lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and length 0.
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID); p != nullptr)
        p->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    // Room to spare: the longest result, -2147483648, takes 12 bytes with its terminator.
    char sz[24];
    if (bSigned)
        std::snprintf(sz, sizeof sz, "%d", static_cast<int>(nValue));
    else
        std::snprintf(sz, sizeof sz, "%u", nValue);
    SetDlgItemText(nID, sz);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // Stays FALSE through every early return and turns TRUE only at the end, which lets the caller
    // tell a real 0 from a failure.
    if (lpTrans != nullptr)
        *lpTrans = FALSE;
    CString str;
    if (GetDlgItem(nID) == nullptr)
        return 0;
    GetDlgItemText(nID, str);
    // Blanks around the number are allowed; anything else, or a value out of range, fails.
    str.Trim();
    const char* p = str.c_str();
    bool bNegative = false;
    // Without bSigned the minus sign stays in place and fails the digit test below.
    if (*p == '-' && bSigned) {
        bNegative = true;
        ++p;
    }
    // At least one digit is required, so an empty text, a lone minus or a leading plus fails.
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Checked after each digit, so value is below 2^32 before the next multiplication and
        // cannot overflow 64 bits, however long the text.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    if (*p != '\0')
        return 0;
    // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
    if (bSigned && value > (bNegative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTrans != nullptr)
        *lpTrans = TRUE;
    // Negated in 64 bits because 2147483648 does not fit an int. A result of -5 is returned as
    // 0xFFFFFFFB, which the caller casts back to int.
    const long long signedValue = bNegative ? -static_cast<long long>(value) : static_cast<long long>(value);
    return static_cast<UINT>(signedValue);
}

namespace {
// The check-state messages of the dialog layer's buttons.
constexpr UINT kButtonGetCheck = 0x00F0;
constexpr UINT kStateButtonSetCheck = 0x00F1;
} // namespace

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* p = GetDlgItem(nIDButton); p != nullptr)
        p->SendMessage(kStateButtonSetCheck, nCheck);
}

// 0 stands for an unchecked button and for a missing one.
UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* p = GetDlgItem(nIDButton);
    return p != nullptr ? static_cast<UINT>(p->SendMessage(kButtonGetCheck)) : 0;
}

// Sends a check state to every id in the range, ends included: for 100 to 102 with 101 chosen, 0,
// 1, 0. Ids without a control are skipped, and a choice outside the range leaves all of them
// unchecked.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        CheckDlgButton(nID, nID == nIDCheckButton ? 1 : 0);
}
