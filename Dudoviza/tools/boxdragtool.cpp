#include "Dudoviza/tools/boxdragtool.h"

#include "Dudoviza/tools/tempshapes.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/gdi/dc.h"
#include "platform/ui/windefs.h"

CBoxDragTool::CBoxDragTool(int nShape) : CDrawTool(nShape) {}

CBoxDragTool::~CBoxDragTool()
{
    delete m_pTemp;
}

void CBoxDragTool::DrawFigure(CToolView* pView, BOOL bRecompute)
{
    if (m_pTemp == nullptr)
        return;
    if (bRecompute)
        m_pTemp->Recompute();
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    m_pTemp->Draw(pDC);
    pDC->SetROP2(nOldRop);
    pView->ReleaseViewDC(pDC);
}

void CBoxDragTool::EraseFigure(CToolView* pView)
{
    DrawFigure(pView);
    delete m_pTemp;
    m_pTemp = nullptr;
}

void CBoxDragTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    CFPoint q;
    CPoint c;
    SnapClientPoint(pView, point, &q, &c);
    s_fptAnchor = q;
    s_fptLastSnapped = q;
    s_ptAnchorClient = c;
    s_ptTrackClient = c;
    // A figure left from a drag whose release never came is off the screen by now.
    delete m_pTemp;
    m_pTemp = nullptr;
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CBoxDragTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnMouseMove(pView, nFlags, point);
    if (!s_bButtonDown || (nFlags & MK_LBUTTON) == 0)
        return;
    CFPoint q;
    CPoint c;
    SnapClientPoint(pView, point, &q, &c);
    if (m_pTemp == nullptr) {
        ResetKeys();
        m_pTemp = NewFigure();
        m_pTemp->SetFirstPoint(s_ptAnchorClient);
    } else {
        DrawFigure(pView);
    }
    m_pTemp->SetSecondPoint(c);
    s_ptTrackClient = c;
    DrawFigure(pView);
}

void CBoxDragTool::OnKeyDown(CToolView* pView, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDrawTool::OnKeyDown(pView, nChar, nRepCnt, nFlags);
    if (m_pTemp == nullptr || !m_bKeyChanged)
        return;
    m_bKeyChanged = 0;
    // The figure keeps the box it last drew (so this erases it) until told to build it again.
    DrawFigure(pView);
    DrawFigure(pView, TRUE);
}

void CBoxDragTool::OnKeyUp(CToolView* pView, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDrawTool::OnKeyUp(pView, nChar, nRepCnt, nFlags);
    if (m_pTemp == nullptr)
        return;
    // The figure keeps the box it last drew until told to build it again.
    DrawFigure(pView);
    DrawFigure(pView, TRUE);
}

void CBoxDragTool::OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (m_pTemp != nullptr)
        EraseFigure(pView);
    CDrawTool::OnRButtonDown(pView, nFlags, point);
}
