/*
 * Puts a caption strip inside a property sheet's own client area, leaving its state and drawing to
 * the CRollCaption base. Clicks in the strip are converted to screen coordinates and passed to the
 * non-client handlers, where ClickCaption picks closing, a handled button or default processing.
 * Closing goes through WM_CLOSE to OnClose, which only hides the window. Owned pages are deleted
 * when the window is destroyed, or in the destructor if there never was one.
 */
#include "Dudoviza/panels/rollsheet.h"

IMPLEMENT_DYNAMIC(CRollSheet, CPropertySheet)

CRollSheet::CRollSheet() = default;

CRollSheet::CRollSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CRollSheet::CRollSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

CRollSheet::~CRollSheet()
{
    // Destroying the window runs PostNcDestroy, which empties the page list, so the
    // DeleteOwnedPages call below then finds nothing.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // A sheet whose window was never made still holds its pages.
    DeleteOwnedPages();
}

void CRollSheet::AddOwnedPage(CPropertyPage* pPage)
{
    AddPage(pPage);
    m_arPages.Add(pPage);
}

void CRollSheet::GetButtonSlots(CRect& rcClose, CRect& rcRoll, CRect& rcPin) const
{
    CaptionSlots(*this, rcClose, rcRoll, rcPin);
}

BOOL CRollSheet::OnInitDialog()
{
    InitCaption(*this);
    CPropertySheet::OnInitDialog();
    m_bInitialized = TRUE;
    return TRUE;
}

void CRollSheet::ShowPanel()
{
    ShowWindow(SW_SHOWNORMAL);
    SetActiveWindow();
    UnrollToFullSize(*this);
}

void CRollSheet::OnClose()
{
    // The sheet stays with its pages; only a destroyed window lets them go.
    ShowWindow(SW_HIDE);
}

void CRollSheet::PostNcDestroy()
{
    DeleteOwnedPages();
}

void CRollSheet::DeleteOwnedPages()
{
    for (INT_PTR i = m_arPages.GetSize() - 1; i >= 0; --i) {
        CPropertyPage* pPage = m_arPages[i];
        // The page leaves the sheet before it is deleted, so the sheet is not left with a pointer
        // to freed memory.
        RemovePage(pPage);
        delete pPage;
    }
    m_arPages.RemoveAll();
}

UINT CRollSheet::HitTestBorder(CPoint pt) const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // In a window 200 wide with a border of 4, x from 0 to 3 is left and 196 to 199 is right. Top
    // and bottom are tested first, so corners get the diagonal codes.
    const int nBorder = FrameWidth();
    const bool bLeft = pt.x < nBorder;
    const bool bRight = pt.x >= rcWindow.Width() - nBorder;
    const bool bTop = pt.y < nBorder;
    const bool bBottom = pt.y >= rcWindow.Height() - nBorder;
    if (bTop)
        return bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP;
    if (bBottom)
        return bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM;
    return bLeft ? HTLEFT : bRight ? HTRIGHT : HTNOWHERE;
}

UINT CRollSheet::OnNcHitTest(CPoint point)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // HitTestBorder has no outer limit; without this test a point outside the window would count
    // as a border.
    if (!rcWindow.PtInRect(point))
        return HTNOWHERE;
    if (const UINT nBorder = HitTestBorder(CPoint(point.x - rcWindow.left, point.y - rcWindow.top)); nBorder != HTNOWHERE)
        return m_bResizable ? nBorder : HTNOWHERE;
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    return HitTestStrip(*this, ptClient);
}

void CRollSheet::OnLButtonDown(UINT nFlags, CPoint point)
{
    const UINT nHit = HitTestStrip(*this, point);
    if (nHit == HTCLIENT) {
        CPropertySheet::OnLButtonDown(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    OnNcLButtonDown(nHit, point);
}

void CRollSheet::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const UINT nHit = HitTestStrip(*this, point);
    if (nHit == HTCLIENT) {
        CPropertySheet::OnLButtonDblClk(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    OnNcLButtonDblClk(nHit, point);
}

void CRollSheet::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    switch (ClickCaption(*this, point)) {
    case Click::Close: SendMessage(WM_CLOSE); return;
    case Click::Handled: return;
    case Click::Default: break;
    }
    // The casts keep the low 16 bits, so a negative screen coordinate survives: -5 travels as
    // 0xFFFB.
    DefWindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CRollSheet::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A double click on a caption button toggles it a second time.
    OnNcLButtonDown(nHitTest, point);
}

void CRollSheet::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CPropertySheet::OnActivate(nState, pWndOther, bMinimized);
    OnNcActivate(nState != WA_INACTIVE);
}

BOOL CRollSheet::OnNcActivate(BOOL bActive)
{
    // Posted, not sent, so the sheet hides after the activation message is done, not in the middle
    // of it.
    if (ActivateCaption(*this, bActive))
        PostMessage(WM_CLOSE);
    return TRUE;
}

void CRollSheet::OnPaint()
{
    CPropertySheet::OnPaint();
    OnNcPaint();
}

void CRollSheet::OnNcPaint()
{
    PaintCaption(*this);
}
