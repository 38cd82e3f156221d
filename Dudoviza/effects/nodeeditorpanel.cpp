/*
 * Relays clicks on a panel of picture buttons: each one becomes a message without parameters to
 * the view of the active document window, while the "elastic" state is kept in the panel itself.
 * The constructor registers the resources and loads the pictures, the data exchange binds the
 * control members, and OnInitDialog then gives them pictures and tips, so these steps depend on
 * that order. Buttons, picture handles and rows of kNodeEditorButtonTable belong together by index
 * alone.
 */
#include "Dudoviza/effects/nodeeditorpanel.h"

#include "platform/core/stringtable.h"
#include "platform/core/types.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windefs.h"

namespace {

// A mouse point packed into a message's lParam (signed client coordinates).
LPARAM PackPoint(const CPoint& point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// The casts to short restore the sign: a low word of 0xFFFB comes back as -5, not as 65531, for a
// pointer left of the client area.
CPoint UnpackPoint(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

IMPLEMENT_DYNAMIC(CPBezierAdjustDlg, CRollDialog)

BEGIN_MESSAGE_MAP(CPBezierAdjustDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_NODE_ADD, OnAddNode)
    ON_CONTROL(BN_CLICKED, IDC_NODE_DELETE, OnDeleteNode)
    ON_CONTROL(BN_CLICKED, IDC_NODE_TOLINE, OnToLine)
    ON_CONTROL(BN_CLICKED, IDC_NODE_TOCURVE, OnToCurve)
    ON_CONTROL(BN_CLICKED, IDC_NODE_JOIN, OnJoinNodes)
    ON_CONTROL(BN_CLICKED, IDC_NODE_BREAK, OnBreakNodes)
    ON_CONTROL(BN_CLICKED, IDC_NODE_AUTOJOIN, OnAutoJoin)
    ON_CONTROL(BN_CLICKED, IDC_NODE_EXTRACT, OnExtract)
    ON_CONTROL(BN_CLICKED, IDC_NODE_CUSP, OnCusp)
    ON_CONTROL(BN_CLICKED, IDC_NODE_SMOOTH, OnSmooth)
    ON_CONTROL(BN_CLICKED, IDC_NODE_SYMMETRICAL, OnSymmetrical)
    ON_CONTROL(BN_CLICKED, IDC_NODE_REDUCE, OnReduce)
    ON_CONTROL(BN_CLICKED, IDC_NODE_SETANCHOR, OnSetAnchor)
    ON_CONTROL(BN_CLICKED, IDC_NODE_ELASTIC, OnElastic)
END_MESSAGE_MAP()

CPBezierAdjustDlg::CPBezierAdjustDlg(CWnd* pParent) : CRollDialog(IDD_NODE_EDITOR, pParent)
{
    // Registration comes before loading, because the ids loaded below are the ones it registers. A
    // picture that fails to load leaves a null handle, which OnInitDialog and the destructor skip.
    RegisterNodeEditorResources();
    for (size_t i = 0; i < kNodeEditorButtonTable.size(); ++i)
        m_hBitmaps[i] = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(kNodeEditorButtonTable[i].nBitmap));
}

CPBezierAdjustDlg::~CPBezierAdjustDlg()
{
    for (HBITMAP& hBitmap : m_hBitmaps) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
}

void CPBezierAdjustDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < kNodeEditorButtonTable.size(); ++i)
        DDX_Control(pDX, kNodeEditorButtonTable[i].nID, m_Buttons[i]);
    DDX_Control(pDX, IDC_NODE_ELASTIC, m_ElasticBox);
}

BOOL CPBezierAdjustDlg::OnInitDialog()
{
    // The base call comes first: as in MFC, it runs the data exchange that attaches m_Buttons and
    // m_ElasticBox to their windows, which the calls below need.
    CRollDialog::OnInitDialog();
    for (size_t i = 0; i < kNodeEditorButtonTable.size(); ++i) {
        // SetBitmap does not hand over ownership, so the handles must outlive their use by the
        // buttons; the destructor deletes them.
        if (m_hBitmaps[i] != nullptr)
            m_Buttons[i].SetBitmap(m_hBitmaps[i]);
    }
    if (m_ToolTip.Create(this, TTS_ALWAYSTIP)) {
        m_ToolTip.Activate(TRUE);
        for (size_t i = 0; i < kNodeEditorButtonTable.size(); ++i)
            m_ToolTip.AddTool(&m_Buttons[i], kNodeEditorButtonTable[i].nTip);
    }
    // The member outlives the window, so a window made anew shows the choice of the last click.
    m_ElasticBox.SetCheck(m_bElastic ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CPBezierAdjustDlg::DisableButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (CButton& button : m_Buttons) {
        if (button.GetSafeHwnd() != nullptr)
            button.EnableWindow(FALSE);
    }
    if (m_ElasticBox.GetSafeHwnd() != nullptr)
        m_ElasticBox.EnableWindow(FALSE);
}

// Asks the control and not m_bElastic, so the answer without a window is FALSE even when the last
// click left the member TRUE.
BOOL CPBezierAdjustDlg::IsElasticChecked() const
{
    if (GetSafeHwnd() == nullptr || m_ElasticBox.GetSafeHwnd() == nullptr)
        return FALSE;
    return m_ElasticBox.GetCheck() == BST_CHECKED;
}

// Windows gives the mouse moves over a disabled child to its parent. The first child in z-order
// whose rectangle holds the point gets the message; with none there the message stays as it was.
void CPBezierAdjustDlg::ReaddressToChild(MSG* pMsg)
{
    const CPoint point = UnpackPoint(pMsg->lParam);
    for (CWnd* pChild = GetTopWindow(); pChild != nullptr; pChild = pChild->GetNextWindow()) {
        CRect rc;
        pChild->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (!rc.PtInRect(point))
            continue;
        // The point travels through screen coordinates, which both windows share: for a child
        // whose client area starts at (22, 4), the panel's (30, 10) becomes (8, 6).
        CPoint inChild = point;
        ClientToScreen(&inChild);
        pChild->ScreenToClient(&inChild);
        pMsg->hwnd = pChild->m_hWnd;
        pMsg->lParam = PackPoint(inChild);
        return;
    }
}

BOOL CPBezierAdjustDlg::PreTranslateMessage(MSG* pMsg)
{
    // This must precede RelayEvent, since the tool tip control finds its tool by the window named
    // in the message.
    if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd)
        ReaddressToChild(pMsg);
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        m_ToolTip.RelayEvent(pMsg);
        m_ToolTip.Activate(TRUE);
    }
    return CRollDialog::PreTranslateMessage(pMsg);
}

void CPBezierAdjustDlg::SendToActiveView(UINT nMessage)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr)
        return;
    // The focus moves even when no view is found below, so later keystrokes do not go to the
    // clicked button.
    pMain->SetFocus();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pMain);
    if (pFrame == nullptr)
        return;
    CFrameWnd* pChild = pFrame->GetActiveFrame();
    // GetActiveFrame returns the frame itself when no document window is active.
    if (pChild == nullptr || pChild == pFrame)
        return;
    if (CView* pView = pChild->GetActiveView(); pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->SendMessage(nMessage, 0, 0);
}

// The button handlers name their messages directly and do not read nMessage from
// kNodeEditorButtonTable, so a changed message has to be changed in both places.
void CPBezierAdjustDlg::OnAddNode()
{
    SendToActiveView(WM_NODE_ADD);
}

void CPBezierAdjustDlg::OnDeleteNode()
{
    SendToActiveView(WM_NODE_DELETE);
}

void CPBezierAdjustDlg::OnToLine()
{
    SendToActiveView(WM_NODE_TOLINE);
}

void CPBezierAdjustDlg::OnToCurve()
{
    SendToActiveView(WM_NODE_TOCURVE);
}

void CPBezierAdjustDlg::OnJoinNodes()
{
    SendToActiveView(WM_NODE_JOIN);
}

void CPBezierAdjustDlg::OnBreakNodes()
{
    SendToActiveView(WM_NODE_BREAK);
}

void CPBezierAdjustDlg::OnAutoJoin()
{
    SendToActiveView(WM_NODE_AUTOJOIN);
}

void CPBezierAdjustDlg::OnExtract()
{
    SendToActiveView(WM_NODE_EXTRACT);
}

void CPBezierAdjustDlg::OnCusp()
{
    SendToActiveView(WM_NODE_CUSP);
}

void CPBezierAdjustDlg::OnSmooth()
{
    SendToActiveView(WM_NODE_SMOOTH);
}

void CPBezierAdjustDlg::OnSymmetrical()
{
    SendToActiveView(WM_NODE_SYMMETRICAL);
}

void CPBezierAdjustDlg::OnReduce()
{
    SendToActiveView(WM_NODE_REDUCE);
}

void CPBezierAdjustDlg::OnSetAnchor()
{
    SendToActiveView(WM_NODE_SETANCHOR);
}

void CPBezierAdjustDlg::OnElastic()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
    m_bElastic = m_ElasticBox.GetCheck() == BST_CHECKED;
}
