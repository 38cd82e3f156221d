// COrvantaView: the Layout menu's snap switches and the grid and guideline setups. The
// switches live in the document's locate tool, so every view of the document follows them;
// the view reads them again at the next mouse event and paint.
#include "Dudoviza/dialogs/pagegridsetupdlg.h"
#include "Dudoviza/dialogs/pagelinesetupdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

namespace {

// Switches the three snaps singly or together, and lets two dialogs set up the grid and the
// guidelines. The commands read and write the locate tool inside the document, which GetLocateTool
// returns, or null when the view has no document; each handler then does nothing or disables its
// menu item. The setup commands open a dialog with the tool's present values and, after OK, hand
// the results to an Apply method. That method fetches the tool again, stores the values and
// repaints this view and the others.
constexpr int kMinGridDensity = 1;
constexpr double kGuidePagePointsPerInch = 72.0;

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

// Stays enabled until all three snaps are on. With only the grid snap on, both this command and
// the cancelling one are enabled; with all three on, only cancelling is; with none on, only this
// one is.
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
    const CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    PageGridSetupDlg dialog(pTool->m_bShowGrid, pTool->m_bSnapToGrid, pTool->m_dGridX, pTool->m_dGridY, this);
    if (dialog.DoModal() != IDOK)
        return;
    ApplyGridSetup(dialog.m_bVisible, dialog.m_bSnap, dialog.m_nHorizontal, dialog.m_nVertical);
}

// The dialog gets a pointer to the document's own guideline list, and only the two switches are
// applied after OK. Changes to the lines themselves therefore reach the document through that
// pointer and not through ApplyGuideLineSetup.
void COrvantaView::OnGuideLineSetup()
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CLocateTool& tool = pDoc->m_LocateTool;
    // The paper size is in inches; the guidelines are in points.
    const double dPageWidth = GetPageWidth() * kGuidePagePointsPerInch;
    // A page 11 inches high gives 11 * 72 = 792 points.
    const double dPageHeight = GetPageHeight() * kGuidePagePointsPerInch;
    CPageLineSetupDlg dialog(pDoc, tool.m_bShowGuideLines, tool.m_bSnapToGuideLines, FALSE, FALSE, 0, 0, 0, 0,
                             &tool.m_GuideLineList, dPageWidth, dPageHeight, this);
    if (dialog.DoModal() != IDOK)
        return;
    ApplyGuideLineSetup(dialog.m_bVisible, dialog.m_bSnap);
}

void COrvantaView::OnUpdateLayoutSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetLocateTool() != nullptr);
}

void COrvantaView::ApplyGridSetup(BOOL bShowGrid, BOOL bSnapToGrid, int nCellsPerMetreX, int nCellsPerMetreY)
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    // Any nonzero BOOL is stored as 1, so the switches hold 0 or 1, the same values that the
    // toggle commands leave.
    pTool->m_bShowGrid = bShowGrid ? 1 : 0;
    pTool->m_bSnapToGrid = bSnapToGrid ? 1 : 0;
    // A density below one cell per metre has no cell size; the grid keeps the one it had.
    if (nCellsPerMetreX >= kMinGridDensity)
        pTool->m_dGridX = double(nCellsPerMetreX);
    // Each direction is tested by itself: a 0 for one of them leaves that one alone and still lets
    // the other change.
    if (nCellsPerMetreY >= kMinGridDensity)
        pTool->m_dGridY = double(nCellsPerMetreY);
    // The grid belongs to the drawing: every window of it shows the new one.
    InvalidateView();
    RepaintOtherViews();
}

// Stores the two switches only. The repaint is needed even if neither has changed, because the
// dialog may have edited the guideline list.
void COrvantaView::ApplyGuideLineSetup(BOOL bShowGuideLines, BOOL bSnapToGuideLines)
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    pTool->m_bShowGuideLines = bShowGuideLines ? 1 : 0;
    pTool->m_bSnapToGuideLines = bSnapToGuideLines ? 1 : 0;
    InvalidateView();
    RepaintOtherViews();
}
