// COrvantaView: the operator's window. The view owns the bar from construction to destruction;
// the command makes its window on first use and shows it, and the panel refresh, the select
// tool and nudging keep it current.
#include "Dudoviza/dialogs/objectbasedlg.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"

// The bar's Stroke button sends the view's Stroke command.
static_assert(kObjBarStrokeCommand == ID_STROKE);

void COrvantaView::MakeObjectBar()
{
    m_pObjectBar = new CObjectBaseDlg(nullptr);
    m_pObjectBar->m_pView = this;
}

void COrvantaView::DeleteObjectBar()
{
    delete m_pObjectBar;
    m_pObjectBar = nullptr;
}

void COrvantaView::OnOperatorWindow()
{
    if (m_pObjectBar == nullptr)
        return;
    if (m_pObjectBar->GetSafeHwnd() == nullptr && !m_pObjectBar->Create(IDD_OBJECT_BASE, this))
        return;
    m_pObjectBar->ShowWindow(SW_SHOW);
}

void COrvantaView::RefreshOperatorWindow()
{
    if (m_pObjectBar != nullptr && m_pObjectBar->GetSafeHwnd() != nullptr)
        m_pObjectBar->RefreshFromSelection();
}

void COrvantaView::ShowOperatorBounds(BOOL bFromSelection, const CFRect* pFrame)
{
    if (m_pObjectBar != nullptr)
        m_pObjectBar->UpdateBounds(bFromSelection, pFrame);
}

void COrvantaView::SetOperatorReference(UINT nCode)
{
    if (m_pObjectBar != nullptr)
        m_pObjectBar->SetReferenceFromHandle(nCode);
}

void COrvantaView::ShowObjectBar(BOOL bShow)
{
    if (m_pObjectBar == nullptr || m_pObjectBar->GetSafeHwnd() == nullptr)
        return;
    if (!bShow) {
        m_bObjectBarAway = m_pObjectBar->IsWindowVisible() ? 1 : 0;
        m_pObjectBar->ShowWindow(SW_HIDE);
    } else if (m_bObjectBarAway) {
        m_bObjectBarAway = 0;
        m_pObjectBar->ShowWindow(SW_SHOWNOACTIVATE);
    }
}
