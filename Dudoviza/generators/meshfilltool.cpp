/*
 * Lets a drag mark a rectangle, finds the closed cell it picks out of the selected items'
 * outlines, and replaces those items by new paths and the coloured cell. The mouse handlers share
 * one band, m_rcBand, whose emptiness means that none is on the screen; it is drawn inverting, so
 * a move erases, alters and redraws it. Release converts the band to document coordinates for
 * PickAndFill, which works on copies of the figures and calls CMeshFill only when no closed figure
 * lies strictly inside. The drawing changes in one last step, under a single undo record.
 */
#include "Dudoviza/generators/meshfilltool.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/takeselection.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/generators/meshfill.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "Dudoviza/tools/shapebox.h"
#include "Dudoviza/tools/toolview.h"
#include "outside/general/messages.h"
#include "outside/generalui/colordlg.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/keystate.h"
#include "platform/ui/windefs.h"

namespace {

// The even-odd fill the cell receives.
constexpr int kMeshCellFillKind = 1;

bool MeshKeyDown(int nVirtKey)
{
    return (GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

int RoundBandCoord(double d)
{
    return TruncToInt(d + 0.5);
}

CPolyLine* NewPathOfFigure(const CFigure& figure)
{
    auto* pPath = new CPolyLine;
    FigureToPolyLine(figure, pPath);
    pPath->InvalidateBounds();
    return pPath;
}

// For the mesh this must follow FindCell, which puts nodes at the cell's crossings into the
// figures; paths built earlier would lack them.
void AppendFiguresAsPaths(const CPath& path, CGroupItem* pGroup)
{
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        pGroup->AddItem(CGExtItem(NewPathOfFigure(path.m_FigureArray[i])));
}

// The colour dialog over the document's colours: TRUE with the colour chosen.
BOOL AskCellColor(CToolView* pView, COLORSTRUCT& color)
{
    CColorList colours;
    if (COrvantaDoc* pDoc = pView->GetDrawingDocument()) {
        for (const COLORSTRUCT& colour : pDoc->m_ColorList)
            colours.AddTail(colour);
    }
    CTeskColorDlg dialog(&colours, nullptr, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetColor(&color);
    return TRUE;
}

void AddNewInto(CAllLayer* pDrawing, COrvantaDoc* pDoc, CUndoChangeParam* pRecord, CGItem* pItem)
{
    pDrawing->AddItem(pItem);
    pRecord->m_NewList.AddTail(pItem);
    pDoc->UpdateDrawingViews(HINT_ITEMAREA, pItem);
}

// The figures keep the order of the selection, which decides the cell when several closed figures
// lie inside the pick, since the last one wins.
void CollectSelectedOutline(CAllLayer* pDrawing, CPath& outline)
{
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        CPath itemPath;
        link.m_pItem->GetPath(itemPath);
        outline.m_FigureArray.Append(itemPath.m_FigureArray);
    }
}

// One change record: the selection out, a computed cell in by itself below the curves (a
// cell taken from a figure is the group's last member), the curves in and selected.
void ReplaceSelectionByCell(CAllLayer* pDrawing, COrvantaDoc* pDoc, CMeshPickParts& parts, BOOL bComputed)
{
    auto* pRecord = new CUndoChangeParam;
    TakeSelectionInto(pDrawing, pRecord);
    if (bComputed)
        AddNewInto(pDrawing, pDoc, pRecord, parts.pCell);
    else
        parts.pGroup->AddItem(CGExtItem(parts.pCell));
    parts.pGroup->InvalidateBounds();
    // Only pResult is used from here on; when it is null nothing more is added and the selection
    // ends empty.
    CGItem* pResult = SimplifyGroup(parts.pGroup);
    if (pResult != nullptr)
        AddNewInto(pDrawing, pDoc, pRecord, pResult);
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
    // The views draw the new selection's trackers when they repaint its area.
    pDrawing->m_SelectedList.RemoveAllSelected();
    if (pResult != nullptr)
        pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pResult));
    pDoc->UpdateDrawingViews(HINT_SELECTION, &pDrawing->m_SelectedList);
}

} // namespace

// Sorts by bounds, not by outline: with a pick of 0 to 100 both ways, a figure spanning 200 to 300
// goes to the group, a closed one spanning 10 to 50 becomes the cell, and an open one there, or
// one spanning 50 to 150, joins the mesh. The caller must pass on or delete the group and the
// cell.
CMeshPickParts SortPickFigures(const CPath& outline, const CFRect& rcPick, CPath& mesh)
{
    CMeshPickParts parts;
    parts.pGroup = new CGroupItem;
    for (INT_PTR i = 0; i < outline.m_FigureArray.GetSize(); ++i) {
        const CFigure& figure = outline.m_FigureArray[i];
        const CFRect bounds = figure.GetBoundRect();
        if (!RectsOverlap(bounds, rcPick)) {
            parts.pGroup->AddItem(CGExtItem(NewPathOfFigure(figure)));
        } else if (RectStrictlyInside(bounds, rcPick) && figure.IsClosed()) {
            // An earlier closed figure inside the pick gives way as the cell but stays in the
            // drawing with the other figures.
            if (parts.pCell != nullptr)
                parts.pGroup->AddItem(CGExtItem(parts.pCell));
            parts.pCell = NewPathOfFigure(figure);
        } else {
            mesh.m_FigureArray.Add(figure);
        }
    }
    return parts;
}

CMeshFillTool::CMeshFillTool() : CDrawTool(kShapeMeshFill)
{
    m_rcBand.SetRectEmpty();
}

CMeshFillTool::~CMeshFillTool() = default;

void CMeshFillTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    m_nDragging = 1;
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CMeshFillTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnMouseMove(pView, nFlags, point);
    if (m_nDragging == 0)
        return;
    // Takes the old band off, so it has to run before m_rcBand changes; on the first move the band
    // is empty and nothing is drawn.
    DrawBand(pView);
    s_ptLast = point;
    // A drag from (100, 80) up to (40, 20) becomes (40, 20) to (100, 80), so first is the left top
    // corner whichever way the mouse went.
    CRect rc(s_ptDown, point);
    rc.NormalizeRect();
    CFPoint first(rc.left, rc.top);
    CFPoint second(rc.right, rc.bottom);
    // With both keys the square comes first, then the doubling about its left top corner.
    if (MeshKeyDown(VK_SHIFT))
        ConstrainToSquare(first, second);
    if (MeshKeyDown(VK_CONTROL))
        ReflectPoint(first, second);
    m_rcBand.SetRect(RoundBandCoord(first.x), RoundBandCoord(first.y), RoundBandCoord(second.x),
                     RoundBandCoord(second.y));
    DrawBand(pView);
}

void CMeshFillTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnLButtonUp(pView, nFlags, point);
    m_nDragging = 0;
    // A click without a drag, or a band without width or height, picks nothing.
    if (m_rcBand.IsRectEmpty())
        return;
    DrawBand(pView);
    const CFRect rcPick = pView->ClientToDocRect(m_rcBand.left, m_rcBand.top, m_rcBand.right, m_rcBand.bottom);
    // Cleared before PickAndFill opens a message or the colour dialog, so that no stale band is
    // left for a later DrawBand to invert.
    m_rcBand.SetRectEmpty();
    PickAndFill(pView, rcPick);
}

void CMeshFillTool::OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    DrawBand(pView);
    m_nDragging = 0;
    m_rcBand.SetRectEmpty();
    CDrawTool::OnRButtonDown(pView, nFlags, point);
}

void CMeshFillTool::DrawBand(CToolView* pView)
{
    if (m_rcBand.IsRectEmpty())
        return;
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    CPen pen(PS_DOT, 1, kMeshBandColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&m_rcBand);
    // The old pen goes back before the local pen is destroyed on return, since a pen must not be
    // deleted while selected.
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
    pView->ReleaseViewDC(pDC);
}

void CMeshFillTool::PickAndFill(CToolView* pView, const CFRect& rcPick)
{
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    COrvantaDoc* pDoc = pView->GetDrawingDocument();
    if (pDrawing == nullptr || pDoc == nullptr)
        return;
    CPath outline;
    CollectSelectedOutline(pDrawing, outline);
    CPath mesh;
    CMeshPickParts parts = SortPickFigures(outline, rcPick, mesh);
    // Remembered now, because FindCell may fill pCell and the later steps differ for a cell taken
    // from the selection.
    const BOOL bComputed = parts.pCell == nullptr;
    if (bComputed) {
        CMeshFill fill(pView, rcPick);
        parts.pCell = fill.FindCell(mesh);
    }
    if (parts.pCell == nullptr) {
        GShowMessage(kMsgMeshNoCell);
        delete parts.pGroup;
        return;
    }
    COLORSTRUCT color;
    // Cancelling drops a computed cell and with it the whole pick; a cell taken from the selection
    // goes on without a new fill.
    if (AskCellColor(pView, color)) {
        CFillStruct fillStruct;
        fillStruct.SetFill(&color, kMeshCellFillKind);
        parts.pCell->SetFillStruct(fillStruct);
    } else if (bComputed) {
        delete parts.pCell;
        delete parts.pGroup;
        return;
    }
    AppendFiguresAsPaths(mesh, parts.pGroup);
    ReplaceSelectionByCell(pDrawing, pDoc, parts, bComputed);
}
