/*
 * Turns a registered dialog template into a bar: Create finds the template, lays it out, makes the
 * bar's window and then the controls as its children. The laid-out size stays in m_sizeDefault,
 * from which CalcFixedLayout answers. For command updates one CCmdUI is walked over the child
 * windows. The bar owns the control objects and deletes them once their windows are gone.
 */
#include "platform/ui/dialogbar.h"

#include "platform/ui/cmdui.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/framebars.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CDialogBar::~CDialogBar()
{
    // Destroying the window here runs OnNcDestroy while the object is still a CDialogBar; the loop
    // below then deletes only what that left.
    if (m_hWnd != nullptr)
        DestroyWindow();
    for (CWnd* p : m_controlObjects)
        delete p;
}

void CDialogBar::OnNcDestroy()
{
    // The controls' windows went with the bar's children.
    for (CWnd* p : m_controlObjects)
        delete p;
    // Emptied so that the destructor does not delete the same objects again.
    m_controlObjects.clear();
    CControlBar::OnNcDestroy();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    const DLGTEMPLATEDEF* pTmpl = platform::ui::FindDialogTemplate(lpszTemplateName);
    if (pTmpl == nullptr || pParentWnd == nullptr)
        return FALSE;
    const platform::ui::DlgLayout layout = platform::ui::LayoutDialogTemplate(*pTmpl);
    m_sizeDefault = layout.sizeClient;
    if (!CreateBarWindow(nullptr, nStyle | WS_CHILD | WS_VISIBLE, pParentWnd, nID))
        return FALSE;
    SetWindowText(platform::ui::TemplateText(pTmpl->pszEnglish, pTmpl->pszChinese));
    m_controlObjects = platform::ui::CreateDialogControls(this, layout, CPoint(0, 0));
    return TRUE;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Stretched along its side of the frame; across it the template's size.
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdTarget* pRoute = platform::ui::CmdTargetOf(pTarget);
    if (pRoute == nullptr)
        return;
    CCmdUI state;
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        const int nID = pChild->GetDlgCtrlID();
        // Labels made from field captions carry IDC_STATIC and have no command to update.
        if (nID == 0 || nID == IDC_STATIC)
            continue;
        state.m_pOther = pChild;
        state.m_nID = static_cast<UINT>(nID);
        state.DoUpdate(pRoute, bDisableIfNoHndler);
    }
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CControlBar::OnCommand(wParam, lParam);
}
