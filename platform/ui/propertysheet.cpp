/*
 * Runs several pages as one dialog with tabs and, when modal, a row of buttons. CreateSheetWindow
 * makes the window, LayOutSheet places tabs and buttons round an area as large as the largest
 * page, and ShowPage makes a page's window when it is first needed. SwitchTo stands before
 * ShowPage and asks the page being left, unless it has agreed already. m_nActive is the index of
 * the shown page, -1 while there is none, and m_changed holds the handles of pages with changes to
 * apply. Page code runs inside NotifyPage and may destroy the sheet, so methods keep the handle in
 * a local and test IsWindow before going on.
 */
#include "platform/ui/propertysheet.h"

#include "platform/core/debug.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabSelChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabSelChange)
    ON_MESSAGE(PSM_CHANGED, OnPageChanged)
    ON_MESSAGE(PSM_UNCHANGED, OnPageUnchanged)
END_MESSAGE_MAP()

using namespace platform::ui;

namespace {

// The raised edge around the pages, in pixels.
constexpr int kFrame = 2;

// Maps a rectangle that starts at 0,0, so its mapped width and height are the size in pixels.
CSize DialogUnits(int cx, int cy)
{
    CRect rc(0, 0, cx, cy);
    MapDialogUnits(&rc);
    return CSize(rc.Width(), rc.Height());
}

} // namespace

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString strCaption;
    strCaption.LoadString(nIDCaption);
    Construct(strCaption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption != nullptr ? pszCaption : "";
    m_psh.pszCaption = m_strCaption;
    // Not checked here, since the pages are usually added later; CreateSheetWindow falls back to
    // page 0 when the index is too high.
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

// ---------------------------------------------------------------------------- Pages

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    ASSERT(pPage != nullptr);
    if (pPage == nullptr)
        return;
    // The sheet keeps the bare pointer and deletes no page, so the caller must keep the page alive
    // as long as the sheet uses it.
    m_pages.push_back(pPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    // Needed only once the tabs exist; for pages added earlier LayOutSheet makes the tabs. The
    // page is in the list by now, so its index is the count less one.
    if (m_tabCtrl.m_hWnd != nullptr)
        m_tabCtrl.InsertItem(GetPageCount() - 1, pPage->TabText());
}

void CPropertySheet::RemovePage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    ASSERT(pPage != nullptr);
    if (pPage == nullptr)
        return;
    const bool bShown = m_hWnd != nullptr && nPage == m_nActive;
    // Done while the page still has its window, because the handle is the key in m_changed.
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), pPage->m_hWnd), m_changed.end());
    if (pPage->m_hWnd != nullptr)
        pPage->DestroyWindow();
    m_pages.erase(m_pages.begin() + nPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_tabCtrl.m_hWnd != nullptr) {
        // The tabs are built anew so that a tab's index stays the page's index in m_pages.
        m_tabCtrl.DeleteAllItems();
        for (int i = 0; i < GetPageCount(); ++i)
            m_tabCtrl.InsertItem(i, m_pages[static_cast<size_t>(i)]->TabText());
    }
    // Keeps m_nActive on the right page. With page 3 shown, removing page 1 makes it 2. Removing
    // the shown page leaves the index for its successor, or steps back if it was the last; when no
    // page is left it becomes -1.
    if (m_nActive > nPage || (bShown && m_nActive >= GetPageCount()))
        --m_nActive;
    if (bShown) {
        // The page now in that place is shown without asking the one that went.
        const int nNext = m_nActive;
        // With -1 ShowPage finds no old page to hide; the index would otherwise already name the
        // page that is about to be shown.
        m_nActive = -1;
        ShowPage(nNext);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    // An index out of range gives null, so callers can pass on the -1 of GetPageIndex or of
    // m_nActive unchecked.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

int CPropertySheet::GetActiveIndex() const
{
    // Before the window exists the active page is the one the sheet will try first, which is also
    // what SetActivePage changes then.
    return m_hWnd != nullptr ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return SwitchTo(nPage, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return const_cast<CTabCtrl*>(&m_tabCtrl);
}

// Sends one PSN_ code to a page and waits for its answer, so the record can live on the stack. For
// the codes that ask a question, 0 is consent. lParam is used by PSN_APPLY to say whether the
// sheet is closing.
LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT nCode, LPARAM lParam)
{
    PSHNOTIFY psn;
    psn.hdr.hwndFrom = m_hWnd;
    psn.hdr.idFrom = 0;
    psn.hdr.code = nCode;
    psn.lParam = lParam;
    return pPage->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&psn));
}

// Puts a page on view, or returns false with m_nActive and the old page as they were. It does not
// ask the old page; that is SwitchTo's part.
bool CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return false;
    const HWND hWnd = m_hWnd;
    if (pPage->m_hWnd == nullptr) {
        if (!pPage->CreatePage(this) || !IsWindow(hWnd))
            return false;
        // In the tab order the page's controls come right after the tabs.
        pPage->SetWindowPos(&m_tabCtrl, m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height(),
                            SWP_NOACTIVATE);
    }
    // The new page is asked before the old one is hidden, so a refusal leaves the old page in
    // view. A page that refuses keeps its window, still hidden, for the next try.
    if (NotifyPage(pPage, PSN_SETACTIVE) != 0 || !IsWindow(hWnd) || pPage->m_hWnd == nullptr)
        return false;
    if (CPropertyPage* pOld = GetPage(m_nActive); pOld != nullptr && pOld != pPage && pOld->m_hWnd != nullptr) {
        // The focus does not stay in a page that is hidden: the tabs take it.
        if (CWnd* pFocus = GetFocus(); pFocus != nullptr && pOld->IsChild(pFocus))
            m_tabCtrl.SetFocus();
        pOld->ShowWindow(SW_HIDE);
    }
    // Changed only now, because the lines above still need the old index to find the page to hide.
    m_nActive = nPage;
    m_tabCtrl.SetCurSel(nPage);
    pPage->ShowWindow(SW_SHOWNA);
    return true;
}

// Changes the page, returning FALSE if either page refuses. bAsk is false where the page being
// left has already answered PSN_KILLACTIVE: after a click on a tab and from ApplyPages. Asking
// twice would run its check, and its prompt, twice.
BOOL CPropertySheet::SwitchTo(int nPage, bool bAsk)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (nPage == m_nActive)
        return TRUE;
    const HWND hWnd = m_hWnd;
    CPropertyPage* pOld = GetPage(m_nActive);
    if (bAsk && pOld != nullptr && pOld->m_hWnd != nullptr && NotifyPage(pOld, PSN_KILLACTIVE) != 0)
        return FALSE;
    if (!IsWindow(hWnd))
        return FALSE;
    if (ShowPage(nPage))
        return TRUE;
    // The new page refused: the one that was left is shown again.
    if (IsWindow(hWnd)) {
        // The old page was told it was being left, so it is told that it is active again.
        // m_nActive still names it, since ShowPage failed before changing it.
        if (pOld != nullptr && pOld->m_hWnd != nullptr)
            NotifyPage(pOld, PSN_SETACTIVE);
        // A click has already moved the tab selection, so it is set back to the page in view.
        if (IsWindow(hWnd))
            m_tabCtrl.SetCurSel(m_nActive);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------- The window

BOOL CPropertySheet::CreateModalWindow(CWnd* pOwner)
{
    // Create sets this flag, so it is cleared in case the same sheet object was shown modeless
    // before.
    m_psh.dwFlags &= ~PSH_MODELESS;
    return CreateSheetWindow(pOwner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0);
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    m_psh.dwFlags |= PSH_MODELESS;
    // WS_VISIBLE is held back so that the window appears only when tabs and first page are in
    // place.
    if (!CreateSheetWindow(pParentWnd, dwStyle & ~WS_VISIBLE, dwExStyle)) {
        // Creation can fail after the window was made, for instance when every page refuses to be
        // shown; the half-built window then has to go.
        if (m_hWnd != nullptr)
            DestroyWindow();
        return FALSE;
    }
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Takes the sizes from the templates, as the pages have no windows yet. Width and height are taken
// separately: pages of 200 x 100 and 150 x 180 give 200 x 180. One page without a template gives 0
// x 0, which CreateSheetWindow treats as failure.
CSize CPropertySheet::LargestPageSize() const
{
    CSize sizePage(0, 0);
    for (CPropertyPage* pPage : m_pages) {
        const DLGTEMPLATEDEF* pTemplate = FindDialogTemplate(pPage->m_lpszTemplateName);
        if (pTemplate == nullptr) {
            ASSERT(pTemplate != nullptr); // no template registered for the page
            return CSize(0, 0);
        }
        const CSize size = LayoutDialogTemplate(*pTemplate).sizeClient;
        sizePage.cx = std::max(sizePage.cx, size.cx);
        sizePage.cy = std::max(sizePage.cy, size.cy);
    }
    return sizePage;
}

BOOL CPropertySheet::CreateSheetWindow(CWnd* pOwner, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_pages.empty()) {
        ASSERT(!m_pages.empty()); // a sheet needs a page
        return FALSE;
    }
    // The page area holds the largest page.
    const CSize sizePage = LargestPageSize();
    if (sizePage == CSize(0, 0))
        return FALSE;
    // A sheet object can be opened more than once; the index and the page handles of an earlier
    // window mean nothing in the new one.
    m_nActive = -1;
    m_changed.clear();
    // The page size is a first guess for the window; LayOutSheet sets the final size once it knows
    // the tabs and buttons.
    if (!CreateDialogWindow(m_strCaption, dwStyle, dwExStyle, sizePage, pOwner))
        return FALSE;
    const HWND hWnd = m_hWnd;
    m_psh.hwndParent = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
    if (!LayOutSheet(sizePage))
        return FALSE;
    CenterWindow(pOwner);

    // The first page that accepts, from the one asked for.
    const int nCount = GetPageCount();
    const int nStart = m_psh.nStartPage < static_cast<UINT>(nCount) ? static_cast<int>(m_psh.nStartPage) : 0;
    bool bShown = false;
    // Wraps round so that each page gets one try: with three pages and start 2 the order is 2, 0,
    // 1. The loop also ends if a page destroys the sheet.
    for (int k = 0; k < nCount && !bShown && IsWindow(hWnd); ++k)
        bShown = ShowPage((nStart + k) % nCount);
    return bShown && InitDialogWindow();
}

BOOL CPropertySheet::LayOutSheet(CSize sizePage)
{
    // The height of 20 is provisional: the real one is known only after the tabs are inserted, and
    // MoveWindow below applies it.
    if (!m_tabCtrl.Create(WS_VISIBLE | WS_TABSTOP | WS_GROUP, CRect(0, 0, sizePage.cx, 20), this, AFX_IDC_TAB_CONTROL))
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabCtrl.InsertItem(i, m_pages[static_cast<size_t>(i)]->TabText());
    CRect rcTab;
    // Tab 0 exists because CreateSheetWindow turns away a sheet without pages.
    m_tabCtrl.GetItemRect(0, &rcTab);

    // Dialog units as the class library's sheets use them: 7 round the edge, 50 x 14 buttons
    // 4 apart, in a row at the bottom right. A modeless sheet has no buttons.
    const CPoint ptOrigin = GetControlOrigin();
    const CSize margin = DialogUnits(7, 7);
    const CSize button = DialogUnits(50, 14);
    const CSize gap = DialogUnits(4, 4);
    const bool bButtons = !IsModeless();
    const bool bApply = bButtons && !(m_psh.dwFlags & PSH_NOAPPLYNOW);
    const int nButtons = bButtons ? (bApply ? 3 : 2) : 0;
    // There is one gap fewer than buttons: three take 3 x 50 + 2 x 4 = 158 dialog units across.
    const int cxButtons = nButtons > 0 ? nButtons * button.cx + (nButtons - 1) * gap.cx : 0;
    // When the pages are narrower than the button row, the frame widens to the row, and the page
    // area with it.
    const int cxFrame = std::max(static_cast<int>(sizePage.cx) + 2 * kFrame, cxButtons);
    const int nTabHeight = rcTab.bottom;
    const int yTabs = ptOrigin.y + margin.cy;
    m_rcFrame = CRect(ptOrigin.x + margin.cx, yTabs + nTabHeight, ptOrigin.x + margin.cx + cxFrame,
                      yTabs + nTabHeight + sizePage.cy + 2 * kFrame);
    m_rcPage = m_rcFrame;
    m_rcPage.DeflateRect(kFrame, kFrame);
    m_tabCtrl.MoveWindow(m_rcFrame.left, yTabs, cxFrame, nTabHeight);

    const int yButtons = m_rcFrame.bottom + margin.cy;
    // Starting one row width left of the frame's right edge makes the last button end flush with
    // it.
    int x = m_rcFrame.right - cxButtons;
    // Each call returns the next button's rectangle and moves x on, so the buttons must be created
    // in their order from left to right.
    auto place = [&] {
        const CRect rc(x, yButtons, x + button.cx, yButtons + button.cy);
        x += button.cx + gap.cx;
        return rc;
    };
    const DWORD dwButton = WS_VISIBLE | WS_TABSTOP;
    if (bButtons &&
        (!m_btnOK.Create(TemplateText("OK", "确定"), dwButton | WS_GROUP | BS_DEFPUSHBUTTON, place(), this, IDOK) ||
         !m_btnCancel.Create(TemplateText("Cancel", "取消"), dwButton, place(), this, IDCANCEL)))
        return FALSE;
    // Starts disabled because no page has reported a change yet; UpdateApplyButton enables it.
    if (bApply && !m_btnApply.Create(TemplateText("&Apply", "应用(&A)"), dwButton | WS_DISABLED, place(), this,
                                     ID_APPLY_NOW))
        return FALSE;
    const int cyClient = bButtons ? yButtons + button.cy + margin.cy : m_rcFrame.bottom + margin.cy;
    SetWindowPos(nullptr, 0, 0, m_rcFrame.right + margin.cx, cyClient, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CPropertySheet::OnPaint()
{
    CPaintDC dc(this);
    // The edge lies in the kFrame pixels between m_rcFrame and m_rcPage, where the page window
    // does not cover it.
    dc.Draw3dRect(&m_rcFrame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// ---------------------------------------------------------------------------- Buttons and keys

bool CPropertySheet::ApplyPages(BOOL bClosing)
{
    const HWND hWnd = m_hWnd;
    // The shown page has to pass its check first, which also brings its values into its members.
    // Other pages with a window were asked when they were left.
    if (CPropertyPage* pActive = GetPage(m_nActive);
        pActive != nullptr && pActive->m_hWnd != nullptr && NotifyPage(pActive, PSN_KILLACTIVE) != 0)
        return false;
    for (int i = 0; i < GetPageCount() && IsWindow(hWnd); ++i) {
        CPropertyPage* pPage = m_pages[static_cast<size_t>(i)];
        if (pPage->m_hWnd == nullptr)
            continue;
        // Pages apply in order and a refusal stops the round without undoing anything: if page 2
        // refuses, pages 0 and 1 have applied already.
        const LRESULT lResult = NotifyPage(pPage, PSN_APPLY, bClosing);
        if (lResult == PSNRET_INVALID || lResult == PSNRET_INVALID_NOCHANGEPAGE) {
            // PSNRET_INVALID asks to bring the refusing page into view. The shown page agreed at
            // the top, so it is not asked again.
            if (lResult == PSNRET_INVALID && IsWindow(hWnd))
                SwitchTo(i, false);
            return false;
        }
    }
    if (!IsWindow(hWnd))
        return false;
    // Reached only when no page refused, so after a refusal Apply stays as it was.
    m_changed.clear();
    UpdateApplyButton();
    return true;
}

void CPropertySheet::OnOK()
{
    if (ApplyPages(TRUE) && m_hWnd != nullptr)
        EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow()
{
    ApplyPages(FALSE);
}

void CPropertySheet::OnCancel()
{
    const HWND hWnd = m_hWnd;
    // Only the shown page can stop a cancel. Once it agrees, every page with a window is told to
    // reset, and those answers are not looked at.
    if (CPropertyPage* pActive = GetPage(m_nActive);
        pActive != nullptr && pActive->m_hWnd != nullptr && NotifyPage(pActive, PSN_QUERYCANCEL) != 0)
        return;
    for (int i = 0; i < GetPageCount() && IsWindow(hWnd); ++i)
        if (CPropertyPage* pPage = m_pages[static_cast<size_t>(i)]; pPage->m_hWnd != nullptr)
            NotifyPage(pPage, PSN_RESET);
    if (!IsWindow(hWnd))
        return;
    // A modeless sheet has no loop to end: it goes.
    if (IsModeless())
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+Tab and Ctrl+PgDn show the next page, with Shift or Ctrl+PgUp the one before.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && m_hWnd != nullptr && GetKeyState(VK_CONTROL) < 0) {
        CWnd* pTarget = FromHandle(pMsg->hwnd);
        int nStep = 0;
        if (pMsg->wParam == VK_TAB)
            nStep = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        else if (pMsg->wParam == VK_NEXT)
            nStep = 1;
        else if (pMsg->wParam == VK_PRIOR)
            nStep = -1;
        // Only keys meant for the sheet or a window inside it count; others go on to the base
        // class.
        if (nStep != 0 && pTarget != nullptr && (pTarget == this || IsChild(pTarget))) {
            const int nCount = GetPageCount();
            // In C++ the remainder of a negative number is negative, hence the added nCount: from
            // page 0 of 3 a step back gives -1, then 2, the last page.
            SwitchTo(((m_nActive + nStep) % nCount + nCount) % nCount, true);
            // The key is used up even if a page refused the change, so the focused control does
            // not act on it as well.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// First half of a click on a tab: the page is asked here, before the selection moves, and
// OnTabSelChange does the switch. A nonzero result holds the selection.
void CPropertySheet::OnTabSelChanging(NMHDR*, LRESULT* pResult)
{
    // The tab keeps its place while the page refuses to be left.
    CPropertyPage* pActive = GetPage(m_nActive);
    *pResult = pActive != nullptr && pActive->m_hWnd != nullptr && NotifyPage(pActive, PSN_KILLACTIVE) != 0;
}

void CPropertySheet::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The page left has agreed already.
    SwitchTo(m_tabCtrl.GetCurSel(), false);
}

// ---------------------------------------------------------------------------- Apply

LRESULT CPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    const HWND hPage = reinterpret_cast<HWND>(wParam);
    // A page may report changes many times, but its handle is held once.
    if (std::find(m_changed.begin(), m_changed.end(), hPage) == m_changed.end())
        m_changed.push_back(hPage);
    UpdateApplyButton();
    return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM wParam, LPARAM)
{
    // Apply stays enabled as long as another page still has its handle in the list.
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), reinterpret_cast<HWND>(wParam)), m_changed.end());
    UpdateApplyButton();
    return 0;
}

void CPropertySheet::UpdateApplyButton()
{
    // There is no Apply button in a modeless sheet or with PSH_NOAPPLYNOW, yet pages may still
    // report changes.
    if (m_btnApply.m_hWnd != nullptr)
        m_btnApply.EnableWindow(!m_changed.empty());
}
