#include "platform/ui/dialog.h"

#include "platform/core/debug.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windowmanager.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wndclass.h"

#include <QGuiApplication>
#include <QWindow>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

using namespace platform::ui;

namespace {

// Dialogs are painted in the face colour, like every dialog of the class library.
LPCTSTR DialogClass()
{
    static LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1)));
    return lpszClass;
}

UINT DlgCode(CWnd* pWnd)
{
    return pWnd != nullptr ? static_cast<UINT>(pWnd->SendMessage(WM_GETDLGCODE)) : 0;
}

// The control's wishes for a key: wParam the key, lParam the message, as the dialog asks.
UINT DlgCodeForKey(CWnd* pWnd, MSG* pMsg)
{
    return pWnd != nullptr ? static_cast<UINT>(pWnd->SendMessage(WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg))) : 0;
}

// The control's own visibility counts, not its dialog's: a modal dialog is given its focus
// before it is shown.
bool CanTakeFocus(CWnd* pWnd)
{
    return pWnd != nullptr && (pWnd->GetStyle() & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE) &&
           pWnd->IsWindowEnabled();
}

// The controls in tab order. A shown child that is a dialog of its own (a property page,
// WS_EX_CONTROLPARENT) lends its controls in its place, as on Windows.
void CollectTabOrder(const CWnd* pParent, std::vector<CWnd*>& controls)
{
    for (CWnd* p = pParent->GetWindow(GW_CHILD); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        if ((p->GetExStyle() & WS_EX_CONTROLPARENT) && (p->GetStyle() & WS_VISIBLE) && p->IsWindowEnabled())
            CollectTabOrder(p, controls);
        else
            controls.push_back(p);
    }
}

// The move loop of a caption: the window follows the mouse until the button comes up;
// Escape puts it back. What a window manager does for its own title bars, for a window that
// draws its caption itself, when no window manager takes the move.
void TrackCaptionMove(CWnd* pWnd, CPoint ptStart)
{
    const HWND hWnd = pWnd->m_hWnd;
    CRect rcStart;
    pWnd->GetWindowRect(&rcStart);
    constexpr UINT nMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetCapture(hWnd);
    MSG msg;
    while (platform::ui::WaitForInputMessage(&msg)) {
        if (::GetCapture() != hWnd)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            pWnd->SetWindowPos(nullptr, rcStart.left, rcStart.top, 0, 0, nMoveFlags);
            break;
        }
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP)
            continue;
        pWnd->SetWindowPos(nullptr, rcStart.left + msg.pt.x - ptStart.x, rcStart.top + msg.pt.y - ptStart.y, 0, 0,
                           nMoveFlags);
        if (msg.message == WM_LBUTTONUP)
            break;
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

// Dialogs nest only a few deep; the bound keeps a loop of owners from hanging the program.
constexpr int kMostNestedDialogs = 16;

// The window a modal dialog belongs to: the top-level window above its parent, else the main
// window; while that window is disabled under a dialog of its own, that dialog, as the last
// active pop-up on Windows. A dialog opened from a dialog thus disables the dialog it came
// from.
HWND ModalOwnerFor(const CWnd* pParent)
{
    const CWnd* pOwner = pParent != nullptr ? pParent->GetTopLevelParent() : AfxGetMainWnd();
    if (pOwner == nullptr)
        pOwner = pParent;
    HWND hOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    for (int i = 0; i < kMostNestedDialogs && hOwner != nullptr && !::IsWindowEnabled(hOwner); ++i) {
        const HWND hDialog = RunningModalOwnedBy(hOwner);
        if (hDialog == nullptr)
            break;
        hOwner = hDialog;
    }
    return hOwner;
}

// Disables the owner and the windows that own it in turn, up to the main frame; those it
// disabled, nearest first.
std::vector<HWND> DisableOwnerChain(HWND hOwner)
{
    std::vector<HWND> disabled;
    int nDepth = 0;
    for (HWND h = hOwner; h != nullptr && nDepth < kMostNestedDialogs; h = ::GetParent(h), ++nDepth) {
        if (::IsWindowEnabled(h)) {
            ::EnableWindow(h, FALSE);
            disabled.push_back(h);
        }
    }
    return disabled;
}

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (lpszTemplateName != nullptr && IS_INTRESOURCE(lpszTemplateName))
        m_nIDTemplate = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszTemplateName));
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    for (CWnd* p : m_controlObjects)
        delete p;
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd, bool bModal, DWORD dwStyleGiven,
                                 DWORD dwExStyle)
{
    if (pTemplate == nullptr) {
        ASSERT(pTemplate != nullptr); // no template registered under that id or name
        return FALSE;
    }
    RegisterDialogTexts();
    const DlgLayout layout = LayoutDialogTemplate(*pTemplate);
    const DWORD dwGiven = dwStyleGiven != 0 ? dwStyleGiven : pTemplate->dwStyle;
    const DWORD dwStyle = dwGiven != 0 ? dwGiven : (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    const CPoint ptOrigin = GetControlOrigin();
    const CSize size(layout.sizeClient.cx + ptOrigin.x, layout.sizeClient.cy + ptOrigin.y);
    if (!CreateDialogWindow(TemplateText(pTemplate->pszEnglish, pTemplate->pszChinese), dwStyle, dwExStyle, size,
                            pParentWnd))
        return FALSE;
    m_controlObjects = CreateDialogControls(this, layout, ptOrigin);
    if (!InitDialogWindow())
        return FALSE;
    // Top-level dialogs are shown when ready (modal) or as the template says (modeless).
    if (!bModal && (dwGiven & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    else if (bChild && (dwGiven & WS_VISIBLE))
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

BOOL CDialog::CreateDialogWindow(LPCTSTR lpszTitle, DWORD dwStyle, DWORD dwExStyle, CSize sizeClient, CWnd* pParentWnd)
{
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    if (!CreateEx(dwExStyle, DialogClass(), lpszTitle, dwStyle & ~WS_VISIBLE, 0, 0, sizeClient.cx, sizeClient.cy,
                  pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                  bChild ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(m_nIDTemplate)) : nullptr))
        return FALSE;
    if (!bChild)
        CenterWindow(pParentWnd);
    return TRUE;
}

BOOL CDialog::InitDialogWindow()
{
    HWND hWnd = m_hWnd;
    // A hidden child (a page a sheet makes when its tab is chosen) leaves the focus where
    // the user put it.
    if (OnInitDialog() && (GetStyle() & (WS_CHILD | WS_VISIBLE)) != WS_CHILD) {
        if (IsWindow(hWnd))
            if (CWnd* pFirst = GetNextDlgTabItem(nullptr))
                GotoDlgCtrl(pFirst);
    }
    return IsWindow(hWnd);
}

BOOL CDialog::CreateModalWindow(CWnd* pOwner)
{
    return CreateFromTemplate(FindDialogTemplate(m_lpszTemplateName), pOwner, true);
}

INT_PTR CDialog::DoModal()
{
    // The owner chain takes no input while the dialog runs.
    const HWND hOwner = ModalOwnerFor(m_pParentWnd);
    CWnd* pOwner = CWnd::FromHandle(hOwner);
    const std::vector<HWND> disabled = DisableOwnerChain(hOwner);
    m_nModalResult = -1;
    m_bEnding = false;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateModalWindow(pOwner) && (m_nFlags & WF_CONTINUEMODAL)) {
        // A window manager told so keeps the keyboard with the dialog when its owner is clicked,
        // even while the program is still busy making the dialog.
        platform::ui::MarkModalForWindowManager(platform::ui::WidgetOf(this));
        RunModalLoop(MLF_SHOWONIDLE);
    }
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    // The owners take input again before the dialog goes, so that the activation, and with it
    // the keyboard and the focus the owner had, passes to it as the dialog hides; a disabled
    // owner would leave no window of the program active (menu keys then reach nothing).
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (IsWindow(*it))
            ::EnableWindow(*it, TRUE);
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (hOwner != nullptr && IsWindow(hOwner) && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hOwner);
    if (m_hWnd != nullptr)
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
        m_bEnding = true;
        EndModalLoop(nResult);
        return;
    }
    // A modeless dialog only hides: its owner destroys it.
    m_nModalResult = nResult;
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    return Create(m_lpszTemplateName, pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (lpszTemplateName != nullptr && IS_INTRESOURCE(lpszTemplateName))
        m_nIDTemplate = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszTemplateName));
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // A modeless dialog made without a parent belongs to the main window, as the class library
    // makes it: it stays above the main window and goes with it.
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    return CreateFromTemplate(FindDialogTemplate(lpszTemplateName), pParentWnd, false);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd)
{
    if (pTemplate != nullptr)
        m_nIDTemplate = pTemplate->nID;
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    return CreateFromTemplate(pTemplate, pParentWnd, false);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (bSaveAndValidate && (IsBackingOut() || m_bTakingValues))
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    // Whatever leaves the exchange, the flag is as it was before.
    struct TakingValues {
        bool& bTaking;
        const bool bWas;
        ~TakingValues() { bTaking = bWas; }
    } taking{m_bTakingValues, m_bTakingValues};
    m_bTakingValues = bSaveAndValidate != FALSE;
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A control's notification while the values are taken comes from the check itself (its
    // prompt took the focus from a field).
    if (m_bTakingValues && lParam != 0)
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CLOSE)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT lResult = 0;
    WhileClosing([&] { lResult = CWnd::WindowProc(message, wParam, lParam); });
    return lResult;
}

void CDialog::WhileClosing(const std::function<void()>& handle)
{
    ++m_nClosing;
    const HWND hWnd = m_hWnd;
    handle();
    // The handler may have destroyed the dialog, and a modeless one deletes itself so.
    if (CWnd::FromHandlePermanent(hWnd) == this)
        --m_nClosing;
}

bool CDialog::IsBackingOut() const
{
    if (m_bEnding || m_nClosing > 0)
        return true;
    // The press on Cancel has moved the focus to it; the field that lost it must not check
    // its text and hold the user in the dialog before the click lands. Qt moves the focus
    // before the press reaches the button, so the button is asked of Qt too.
    const CWnd* pCancel = GetDlgItem(IDCANCEL);
    const bool bPressing = GetKeyState(VK_LBUTTON) < 0 || (QGuiApplication::mouseButtons() & Qt::LeftButton);
    return pCancel != nullptr && pCancel->m_hWnd == ::GetFocus() && bPressing;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl == nullptr)
        return;
    pWndCtrl->SetFocus();
    // Coming to an edit by the keyboard selects its whole text.
    if (IsWindow(pWndCtrl->m_hWnd) && (DlgCode(pWndCtrl) & DLGC_HASSETSEL))
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    std::vector<CWnd*> controls;
    CollectTabOrder(this, controls);
    if (controls.empty())
        return nullptr;
    const int n = static_cast<int>(controls.size());
    int nAt = -1;
    for (int i = 0; i < n; ++i)
        if (controls[static_cast<size_t>(i)] == pWndCtl)
            nAt = i;
    for (int k = 1; k <= n; ++k) {
        const int i = nAt < 0 ? (bPrevious ? n - k : k - 1) : ((nAt + (bPrevious ? -k : k)) % n + n) % n;
        CWnd* p = controls[static_cast<size_t>(i)];
        if (CanTakeFocus(p))
            return p;
    }
    return nullptr;
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    if (pWndCtl == nullptr)
        return nullptr;
    std::vector<CWnd*> group;
    // The group runs from the last control with WS_GROUP before it to the next one.
    std::vector<CWnd*> all;
    for (CWnd* p = GetWindow(GW_CHILD); p != nullptr; p = p->GetWindow(GW_HWNDNEXT))
        all.push_back(p);
    size_t nAt = 0;
    while (nAt < all.size() && all[nAt] != pWndCtl)
        ++nAt;
    if (nAt == all.size())
        return nullptr;
    size_t nFirst = nAt;
    while (nFirst > 0 && !(all[nFirst]->GetStyle() & WS_GROUP))
        --nFirst;
    for (size_t i = nFirst; i < all.size() && (i == nFirst || !(all[i]->GetStyle() & WS_GROUP)); ++i)
        group.push_back(all[i]);
    const int n = static_cast<int>(group.size());
    int nPos = 0;
    for (int i = 0; i < n; ++i)
        if (group[static_cast<size_t>(i)] == pWndCtl)
            nPos = i;
    for (int k = 1; k < n; ++k) {
        CWnd* p = group[static_cast<size_t>(((nPos + (bPrevious ? -k : k)) % n + n) % n)];
        if (p->IsWindowVisible() && p->IsWindowEnabled())
            return p;
    }
    return pWndCtl;
}

void CDialog::NextDlgCtrl() const
{
    CWnd* pFocus = GetFocus();
    if (CWnd* pNext = GetNextDlgTabItem(pFocus != nullptr && IsChild(pFocus) ? pFocus : nullptr, FALSE))
        const_cast<CDialog*>(this)->GotoDlgCtrl(pNext);
}

void CDialog::PrevDlgCtrl() const
{
    CWnd* pFocus = GetFocus();
    if (CWnd* pPrev = GetNextDlgTabItem(pFocus != nullptr && IsChild(pFocus) ? pFocus : nullptr, TRUE))
        const_cast<CDialog*>(this)->GotoDlgCtrl(pPrev);
}

void CDialog::SetDefID(UINT nID)
{
    m_nDefID = nID;
}

DWORD CDialog::GetDefID() const
{
    return MAKELONG(static_cast<WORD>(m_nDefID), DC_HASDEFID);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    MapDialogUnits(lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN || m_hWnd == nullptr)
        return CWnd::PreTranslateMessage(pMsg);
    CWnd* pFocus = CWnd::FromHandle(pMsg->hwnd);
    if (pFocus == nullptr || (pFocus != this && !IsChild(pFocus)))
        return CWnd::PreTranslateMessage(pMsg);
    // F1 asks for the dialog's help.
    if (pMsg->wParam == VK_F1) {
        WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
        return TRUE;
    }
    const UINT nCode = DlgCodeForKey(pFocus, pMsg);
    if (nCode & DLGC_WANTALLKEYS)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_TAB:
        if (nCode & DLGC_WANTTAB)
            return FALSE;
        if (GetKeyState(VK_SHIFT) < 0)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return TRUE;
    case VK_ESCAPE: {
        CWnd* pCancel = GetDlgItem(IDCANCEL);
        if (pCancel != nullptr && !pCancel->IsWindowEnabled()) {
            MessageBeep(MB_OK);
            return TRUE;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(pCancel != nullptr ? pCancel->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_RETURN: {
        // A focused push button is pressed; otherwise the default button.
        if (nCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (pFocus->IsWindowEnabled())
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pFocus->GetDlgCtrlID()), BN_CLICKED), reinterpret_cast<LPARAM>(pFocus->m_hWnd));
            return TRUE;
        }
        const UINT nDef = LOWORD(GetDefID());
        CWnd* pDef = GetDlgItem(static_cast<int>(nDef));
        if (pDef != nullptr && !pDef->IsWindowEnabled()) {
            MessageBeep(MB_OK);
            return TRUE;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nDef), BN_CLICKED), reinterpret_cast<LPARAM>(pDef != nullptr ? pDef->m_hWnd : nullptr));
        return TRUE;
    }
    default:
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Closing a dialog is its Cancel.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_NCLBUTTONDOWN:
        // A press on a caption of the dialog's own moves the window.
        if (wParam == HTCAPTION) {
            QWidget* w = WidgetOf(this);
            // The offscreen platform has no pointer to follow (and the test driver's button comes
            // up only after the press returns).
            static const bool bPointer = QGuiApplication::platformName() != "offscreen";
            if (w != nullptr && w->windowHandle() != nullptr && !w->windowHandle()->startSystemMove() && bPointer)
                TrackCaptionMove(this, CPoint(static_cast<DWORD>(lParam)));
        }
        return 0;
    case DM_GETDEFID:
        return GetDefID();
    case DM_SETDEFID:
        SetDefID(static_cast<UINT>(wParam));
        return TRUE;
    case WM_GETDLGCODE:
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CDialog::OnNcDestroy()
{
    // A window closed under its own close request is made again by the same object.
    m_nClosing = 0;
    // The layer's own control objects have lost their windows with the dialog's children.
    for (CWnd* p : m_controlObjects)
        delete p;
    m_controlObjects.clear();
    CWnd::OnNcDestroy();
}

namespace platform::ui {

bool KeepsTypedKeys(HWND hWnd)
{
    const auto* pDialog = dynamic_cast<const CDialog*>(CWnd::FromHandle(hWnd));
    return pDialog != nullptr && !(pDialog->GetStyle() & WS_CHILD);
}

} // namespace platform::ui
