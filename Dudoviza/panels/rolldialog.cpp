/*
 * Gives a modeless dialog the caption strip of CRollCaption. The strip lies in the client area, so
 * mouse presses on it arrive as client messages and are passed on to the non-client handlers,
 * where ClickCaption decides. Closing destroys only the window; the object stays with its owner
 * and can create a window again.
 */
#include "Dudoviza/panels/rolldialog.h"

#include "platform/ui/dlgtemplate.h"
#include "platform/ui/winapp.h"

IMPLEMENT_DYNAMIC(CRollDialog, CDialog)

CRollDialog::CRollDialog() = default;

CRollDialog::CRollDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd) {}

CRollDialog::CRollDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CRollDialog::~CRollDialog() = default;

BOOL CRollDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    else
        pParentWnd = AfxGetMainWnd();
    // The main window stands in for a missing parent in this call only and is not stored in
    // m_pParentWnd. WS_VISIBLE is taken over from the template, so a template without it makes a
    // hidden panel.
    const DLGTEMPLATEDEF* pTemplate = platform::ui::FindDialogTemplate(lpszTemplateName);
    const DWORD dwShown = pTemplate != nullptr ? (pTemplate->dwStyle & WS_VISIBLE) : 0;
    return CreateFromTemplate(pTemplate, pParentWnd, false, WS_POPUP | dwShown);
}

void CRollDialog::GetButtonSlots(CRect& rcClose, CRect& rcRoll, CRect& rcPin) const
{
    CaptionSlots(*this, rcClose, rcRoll, rcPin);
}

BOOL CRollDialog::OnInitDialog()
{
    // Comes first, so the full size is recorded before the dialog's own initialisation runs.
    InitCaption(*this);
    CDialog::OnInitDialog();
    m_bInitialized = TRUE;
    return TRUE;
}

void CRollDialog::ShowPanel()
{
    ShowWindow(SW_SHOWNORMAL);
    SetActiveWindow();
    UnrollToFullSize(*this);
}

void CRollDialog::OnOK()
{
    // Failed validation keeps the panel open, and so does the pin after a successful one.
    if (!UpdateData(TRUE))
        return;
    if (!m_bPinned)
        DestroyWindow();
}

void CRollDialog::OnCancel()
{
    Close();
}

void CRollDialog::OnClose()
{
    Close();
}

void CRollDialog::Close()
{
    // The object outlives its window (PostNcDestroy keeps it).
    ++m_nClosing;
    DestroyWindow();
    --m_nClosing;
}

void CRollDialog::PostNcDestroy()
{
    // The owner keeps the panel object; only the window goes.
}

void CRollDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    const UINT nHit = HitTestStrip(*this, point);
    if (nHit == HTCLIENT) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    // Non-client messages carry screen coordinates, which ClickCaption expects.
    ClientToScreen(&point);
    OnNcLButtonDown(nHit, point);
}

void CRollDialog::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const UINT nHit = HitTestStrip(*this, point);
    if (nHit == HTCLIENT) {
        CDialog::OnLButtonDblClk(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    OnNcLButtonDblClk(nHit, point);
}

void CRollDialog::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    switch (ClickCaption(*this, point)) {
    // Nothing may follow this, as the window can be gone when the call returns.
    case Click::Close: SendMessage(WM_CLOSE); return;
    case Click::Handled: return;
    case Click::Default: break;
    }
    // The WORD casts keep negative screen coordinates intact in 16 bits: -5 is packed as 0xFFFB.
    DefWindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CRollDialog::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A double click on a caption button toggles it a second time.
    OnNcLButtonDown(nHitTest, point);
}

void CRollDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    OnNcActivate(nState != WA_INACTIVE);
}

BOOL CRollDialog::OnNcActivate(BOOL bActive)
{
    // Posted and not sent, so the change of activation finishes before the window is destroyed.
    if (ActivateCaption(*this, bActive))
        PostMessage(WM_CLOSE);
    return TRUE;
}

void CRollDialog::OnPaint()
{
    CDialog::OnPaint();
    // The strip is painted last, over whatever the dialog drew there.
    OnNcPaint();
}

void CRollDialog::OnNcPaint()
{
    PaintCaption(*this);
}
