/*
 * The page's side of the talk with its property sheet. OnNotify takes the sheet's PSN_ codes,
 * calls the matching virtual function and turns its BOOL into the number the sheet tests, where 0
 * means agreement. Control values reach the members in OnKillActive and go back to the controls in
 * OnSetActive. The template name and caption stored at construction are used later, by CreatePage
 * for the window and by TabText for the tab.
 */
#include "platform/ui/propertypage.h"

#include "platform/ui/dlgtemplate.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

using namespace platform::ui;

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    Construct(nIDTemplate, nIDCaption);
}

// Construct is not used here: it takes a numeric id, which also becomes m_nIDHelp, and a name
// given as text has none.
CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    m_psp.pszTemplate = lpszTemplateName;
    LoadCaption(nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_psp.pszTemplate = m_lpszTemplateName;
    LoadCaption(nIDCaption);
}

void CPropertyPage::LoadCaption(UINT nIDCaption)
{
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        // pszTitle points into m_strCaption, so it must be set again whenever that string changes.
        // If the string cannot be loaded the flag stays clear and TabText falls back to the
        // template.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

BOOL CPropertyPage::CreatePage(CWnd* pSheet)
{
    // Set for each new window, as the same page object may get another one when its sheet is
    // opened again.
    m_bFirstSetActive = TRUE;
    return CreateFromTemplate(FindDialogTemplate(m_lpszTemplateName), pSheet, false, WS_CHILD | DS_CONTROL,
                              WS_EX_CONTROLPARENT);
}

CString CPropertyPage::TabText() const
{
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle != nullptr)
        return CString(m_psp.pszTitle);
    const DLGTEMPLATEDEF* pTemplate = FindDialogTemplate(m_lpszTemplateName);
    return pTemplate != nullptr ? TemplateText(pTemplate->pszEnglish, pTemplate->pszChinese) : CString();
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The sheet knows a changed page by its window handle, so without a window there is nothing to
    // report.
    if (m_hWnd == nullptr)
        return;
    if (CWnd* pSheet = GetParent())
        pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed check has shown its prompt and put the focus on the field.
    return UpdateData(TRUE);
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base goes first so that a handler in the page's message map can take the notification
    // before the virtual functions do.
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    // Only the sheet's own notifications: a control of the page may use the same codes.
    if (pNMHDR == nullptr || pResult == nullptr ||
        (pNMHDR->hwndFrom != m_hWnd && pNMHDR->hwndFrom != ::GetParent(m_hWnd)))
        return FALSE;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    // A refusal makes the sheet stop applying without switching to this page.
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}
