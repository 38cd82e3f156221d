// COrvantaView: the Layout menu's snap switches and the grid and guideline setups. The
// switches live in the document's locate tool, so every view of the document follows them;
// the view reads them again at the next mouse event and paint.
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

namespace {

constexpr int kMinGridDensity = 1;

int IsAnySnapSet(const CLocateTool& tool)
{
    return tool.m_bSnapToGuideLines || tool.m_bSnapToGrid || tool.m_bSnapToObjects;
}

int AreAllSnapsSet(const CLocateTool& tool)
{
    return tool.m_bSnapToGuideLines && tool.m_bSnapToGrid && tool.m_bSnapToObjects;
}

void SetAllSnaps(CLocateTool& tool, int bOn)
{
    tool.m_bSnapToGuideLines = bOn;
    tool.m_bSnapToGrid = bOn;
    tool.m_bSnapToObjects = bOn;
}

} // namespace

void COrvantaView::OnSnapGuideLines()
{
    if (CLocateTool* pTool = GetLocateTool())
        pTool->m_bSnapToGuideLines = !pTool->m_bSnapToGuideLines;
}

void COrvantaView::OnSnapGrid()
{
    if (CLocateTool* pTool = GetLocateTool())
        pTool->m_bSnapToGrid = !pTool->m_bSnapToGrid;
}

void COrvantaView::OnSnapObjects()
{
    if (CLocateTool* pTool = GetLocateTool())
        pTool->m_bSnapToObjects = !pTool->m_bSnapToObjects;
}

void COrvantaView::OnSnapAll()
{
    if (CLocateTool* pTool = GetLocateTool())
        SetAllSnaps(*pTool, 1);
}

void COrvantaView::OnCancelSnaps()
{
    if (CLocateTool* pTool = GetLocateTool())
        SetAllSnaps(*pTool, 0);
}

void COrvantaView::OnUpdateSnapGuideLines(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->SetCheck(pTool != nullptr && pTool->m_bSnapToGuideLines ? 1 : 0);
}

void COrvantaView::OnUpdateSnapGrid(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->SetCheck(pTool != nullptr && pTool->m_bSnapToGrid ? 1 : 0);
}

void COrvantaView::OnUpdateSnapObjects(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->SetCheck(pTool != nullptr && pTool->m_bSnapToObjects ? 1 : 0);
}

void COrvantaView::OnUpdateSnapAll(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->Enable(pTool != nullptr && !AreAllSnapsSet(*pTool));
}

void COrvantaView::OnUpdateCancelSnaps(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->Enable(pTool != nullptr && IsAnySnapSet(*pTool));
}

void COrvantaView::OnGridSetup()
{
    // The grid dialog is not in the program yet; its values arrive through ApplyGridSetup.
}

void COrvantaView::OnGuideLineSetup()
{
    // The guideline dialog is not in the program yet; its values arrive through
    // ApplyGuideLineSetup.
}

void COrvantaView::OnUpdateLayoutSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void COrvantaView::ApplyGridSetup(BOOL bShowGrid, BOOL bSnapToGrid, int nCellsPerMetreX, int nCellsPerMetreY)
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    pTool->m_bShowGrid = bShowGrid ? 1 : 0;
    pTool->m_bSnapToGrid = bSnapToGrid ? 1 : 0;
    // A density below one cell per metre has no cell size; the grid keeps the one it had.
    if (nCellsPerMetreX >= kMinGridDensity)
        pTool->m_dGridX = double(nCellsPerMetreX);
    if (nCellsPerMetreY >= kMinGridDensity)
        pTool->m_dGridY = double(nCellsPerMetreY);
    InvalidateView();
}

void COrvantaView::ApplyGuideLineSetup(BOOL bShowGuideLines, BOOL bSnapToGuideLines)
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    pTool->m_bShowGuideLines = bShowGuideLines ? 1 : 0;
    pTool->m_bSnapToGuideLines = bSnapToGuideLines ? 1 : 0;
}
