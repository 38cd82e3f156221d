#include "Dudoviza/frame/childframe.h"

#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/general/units.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

namespace {

COrvantaView* ActiveDrawingViewOf(CWnd* pWnd)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
    return pFrame != nullptr ? dynamic_cast<COrvantaView*>(pFrame->GetActiveView()) : nullptr;
}

} // namespace

CChildFrame::CChildFrame()
{
    // The unit the application has now; a later change of the setting reaches only windows
    // opened after it. Without the program's application object the rulers keep their own.
    if (const COrvantaApp* pApp = GetOrvantaApp()) {
        const int nUnit = GetStandardUnit(pApp->m_nUnitIndex);
        m_wndRulerX.SetUnit(nUnit);
        m_wndRulerY.SetUnit(nUnit);
    }
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::AssertValid() const
{
    CMDIChildWnd::AssertValid();
}

void CChildFrame::Dump(CDumpContext& dc) const
{
    CMDIChildWnd::Dump(dc);
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A ruler that cannot be made leaves the window without it; the drawing still works.
    m_wndRulerX.Create(this, IDD_RULERX, kRulerXStyle, IDD_RULERX);
    m_wndRulerY.Create(this, IDD_RULERY, kRulerYStyle, IDD_RULERY);
    return 0;
}

void CChildFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Every document window opens maximised, whatever the others are.
    if (bShow)
        MDIMaximize();
    CMDIChildWnd::OnShowWindow(bShow, nStatus);
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // The frame losing the activation hands the panels over: its view's hide, the new
    // view's show.
    if (bActivate)
        return;
    if (COrvantaView* pOld = ActiveDrawingViewOf(pDeactivateWnd))
        pOld->ShowPanels(FALSE);
    if (COrvantaView* pNew = ActiveDrawingViewOf(pActivateWnd))
        pNew->ShowPanels(TRUE);
}
