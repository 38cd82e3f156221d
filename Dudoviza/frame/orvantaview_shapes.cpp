// COrvantaView: the basic shapes (line, rectangle, circle, ellipse, Bezier) and the
// rubber-band selection, run as pending commands of the command stack, their rubber bands,
// and the small editing operations every tool uses (adding a new item, the selection,
// resetting the editing state).
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/shapebox.h"
#include "Dudoviza/tools/tempshapes.h"
#include "platform/ui/cursor.h"
#include "platform/ui/windc.h"

#include <cmath>

namespace {

// Value counts of the pending commands: one point, two, three.
constexpr int kOnePoint = 2;
constexpr int kTwoPoints = 4;
constexpr int kThreePoints = 6;

// Reflects p through centre: centre (10, 10) and p (13, 14) give (7, 6).
CFPoint Mirror(const CFPoint& centre, const CFPoint& p)
{
    return CFPoint(2.0 * centre.x - p.x, 2.0 * centre.y - p.y);
}

double Distance(const CFPoint& a, const CFPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

// ResetEditState clears the command stack, so it has to run before the push; from then on the
// command on the stack decides in ShapeButtonDown what a click does.
void COrvantaView::BeginShapeCommand(UINT nID)
{
    ResetEditState();
    m_CommandStack.Push(static_cast<int>(nID));
    m_hPrevCursor = GetCursor();
    m_hCursor = m_hCrossCursor;
    SetCursor(m_hCrossCursor);
    CDrawTool::s_nCurrentShape = nID == ID_TOOL_RECTANGLE ? kShapeRectangle : kShapeNone;
}

void COrvantaView::BeginSelectTool()
{
    ResetEditState();
    CDrawTool::s_nCurrentShape = kShapeSelect;
}

void COrvantaView::ChooseSelectTool()
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->CheckPaletteTool(ID_TOOL_SELECT);
    BeginSelectTool();
}

void COrvantaView::ChooseNodeEditTool()
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->CheckPaletteTool(ID_TOOL_MODIFIER);
    CDrawTool::s_nCurrentShape = kShapeNodeEdit;
}

void COrvantaView::ResetEditState()
{
    // The band is taken off the screen while its object still exists; once deleted, there would be
    // nothing left to erase it with.
    EraseRubberBand();
    DeleteRubberBand();
    m_CommandStack.Clear();
    ClearEditMarks();
    UpdateNodeEditorButtons();
    // With the flag set and no item kept, ExtendablePath returns null, and the next line or Bezier
    // curve starts a path of its own.
    m_bNewPath = 1;
    m_NewPath = CGExtItem();
}

int COrvantaView::AddNewItem(CGItem* pItem)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return -1;
    const int nID = pDrawing->AddItem(pItem);
    RedrawLastItem();
    return nID;
}

// Other views are told to repaint the item, while this one draws it straight onto its client area.
// It acts on the drawing's last item, so a caller that changed an item must know that it is the
// last.
void COrvantaView::RedrawLastItem()
{
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag();
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    InvalidateItemInOtherViews(pDrawing->GetLastItem().m_pItem);
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    pDrawing->DrawLastItem(&dc, this);
}

void COrvantaView::DeselectAll()
{
    m_Handles.Draw(this);
    m_Handles.m_bShown = 0;
    if (CAllLayer* pDrawing = GetCurrentDrawing())
        pDrawing->ClearSelection();
    if (GetSafeHwnd() != nullptr)
        SendMessage(kPanelRefreshMessage);
}

void COrvantaView::AddToSelection(const CGExtItem& item)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || item.m_pItem == nullptr || item.m_pItem->m_bSelected)
        return;
    pDrawing->m_SelectedList.AddSelectedItem(item);
    RepaintItemFrame(item);
    InvalidateItemInOtherViews(item.m_pItem);
}

void COrvantaView::RemoveFromSelection(const CGExtItem& item)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || item.m_pItem == nullptr || !item.m_pItem->m_bSelected)
        return;
    const POSITION pos = pDrawing->m_SelectedList.FindItem(item.m_pItem);
    if (pos == nullptr)
        return;
    // Done before the removal, as AddToSelection does it after the adding: both times the item is
    // in the list when its frame is invalidated.
    RepaintItemFrame(item);
    pDrawing->m_SelectedList.RemoveItemAt(pos);
    InvalidateItemInOtherViews(item.m_pItem);
}

void COrvantaView::RepaintItemFrame(const CGExtItem& item)
{
    if (GetSafeHwnd() != nullptr)
        item.m_pItem->InvalidateTracker(this);
}

// ---- The command stack's points.

CFPoint COrvantaView::ValueDocPoint(int nIndex) const
{
    // A point at nIndex: its x one value further down than its y.
    return CFPoint(m_CommandStack.GetValue(nIndex + 1), m_CommandStack.GetValue(nIndex));
}

CPoint COrvantaView::ValuePoint(int nIndex) const
{
    return DocToClient(ValueDocPoint(nIndex));
}

// x goes in first, so y lies on top, the order ValueDocPoint reads. After pushing (1, 2) and then
// (3, 7), index 0 gives (3, 7) and index 2 gives (1, 2).
void COrvantaView::PushPoint(const CFPoint& point)
{
    m_CommandStack.PushValue(point.x);
    m_CommandStack.PushValue(point.y);
}

void COrvantaView::PopPoint()
{
    m_CommandStack.PopValue();
    m_CommandStack.PopValue();
}

void COrvantaView::AddCreatedItem(CGItem* pItem)
{
    AddNewItem(pItem);
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    auto* pUndo = new CUndoCreateParam;
    pUndo->m_AffectedList.AddTail(pItem);
    pDoc->GetUndoManager().AddUndo(pUndo);
}

CPolyLine* COrvantaView::ExtendablePath()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (m_bNewPath || pDrawing == nullptr || m_NewPath.m_pItem == nullptr)
        return nullptr;
    // A paste, a duplicate or an undo since the last click leaves another item (or none) at
    // the end of the layer: the next click then starts a path of its own.
    const CGExtItem last = pDrawing->GetLastItem();
    // The kept pointer is only compared, not followed, so its item may already be gone; the path
    // handed out comes from the drawing's own list.
    if (last.m_pItem != m_NewPath.m_pItem)
        return nullptr;
    return dynamic_cast<CPolyLine*>(last.m_pItem);
}

// ---- The button down of a pending command.

void COrvantaView::ShapeButtonDown(const CFPoint& raw, const CFPoint& snapped)
{
    switch (m_CommandStack.GetCommand()) {
    case ID_TOOL_LINE:
        LineClick(snapped);
        break;
    case ID_TOOL_RECTANGLE:
        RectangleClick(snapped);
        break;
    case ID_TOOL_CIRCLE:
        CircleClick(snapped);
        break;
    case ID_TOOL_ELLIPSE:
        EllipseClick(snapped);
        break;
    case ID_TOOL_BEZIER:
        BezierPress(snapped);
        break;
    // Takes the raw point: the selection rectangle ends where the mouse is, not at a snapped
    // place.
    case ID_TOOL_SELECT:
        SelectionPress(raw);
        break;
    default: // the guideline drag acts on moves and the release
        break;
    }
}

// Answers TRUE only when exactly one point is waiting; the second point stays with the caller and
// is not pushed.
BOOL COrvantaView::TakeSecondPoint(const CFPoint& s)
{
    const int nValues = m_CommandStack.GetValueCount();
    if (nValues == 0) {
        PushPoint(s);
        return FALSE;
    }
    if (nValues != kOnePoint) {
        // Another count does not fit a two-point shape: everything is dropped, this click too, and
        // the next click counts as the first.
        m_CommandStack.ClearValues();
        return FALSE;
    }
    return TRUE;
}

// Each click after the first ends a segment and starts the next. Clicks at A, B and C store A,
// then create the path A-B and keep B, then extend it to A-B-C and keep C, all under one undo
// step.
void COrvantaView::LineClick(const CFPoint& s)
{
    if (!TakeSecondPoint(s))
        return;
    const CFPoint a = ValueDocPoint(0);
    if (CPolyLine* pPath = ExtendablePath()) {
        // The path made by the previous clicks grows; its creation's undo step takes it all.
        pPath->m_PointList.AddTail(CPLPoint(s, PL_LINETO));
        // The point list was changed directly, so bounds computed for the shorter path no longer
        // hold.
        pPath->InvalidateBounds();
    } else {
        auto* pNew = new CPolyLine;
        pNew->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        pNew->m_PointList.AddTail(CPLPoint(s, PL_LINETO));
        AddCreatedItem(pNew);
        m_NewPath = CGExtItem(pNew);
        m_bNewPath = 0;
    }
    EraseRubberBand();
    DeleteRubberBand();
    // Draws the path with the band gone. A new path was already drawn once by AddCreatedItem, but
    // before the band was erased.
    RedrawLastItem();
    PopPoint();
    PushPoint(s);
}

// The corner that ends one rectangle begins the next: without Shift or Ctrl, clicks at (0, 0), (4,
// 3) and (10, 10) make two rectangles that meet at (4, 3).
void COrvantaView::RectangleClick(const CFPoint& s)
{
    if (!TakeSecondPoint(s))
        return;
    CFPoint a = ValueDocPoint(0);
    CFPoint b = s;
    if (m_bShiftDown)
        ConstrainToSquare(a, b);
    if (m_bCtrlDown)
        ReflectPoint(a, b);
    auto* pRect = new CRectangle(a, b, 0.0);
    EraseRubberBand();
    AddCreatedItem(pRect);
    DeleteRubberBand();
    PopPoint();
    // Pushes the corner as the Shift and Ctrl handling left it, not the clicked point.
    PushPoint(b);
}

// The circle is an ellipse given by the ends of its horizontal diameter and its radius: centre (5,
// 5) and a click at (8, 9) give r = 5 and the ends (0, 5) and (10, 5). The centre is then dropped,
// so circles do not chain.
void COrvantaView::CircleClick(const CFPoint& s)
{
    if (!TakeSecondPoint(s))
        return;
    const CFPoint c = ValueDocPoint(0);
    const double r = Distance(c, s);
    if (r != 0.0) {
        auto* pCircle = new CEllipse(CFPoint(c.x - r, c.y), CFPoint(c.x + r, c.y), r);
        EraseRubberBand();
        AddCreatedItem(pCircle);
    }
    DeleteRubberBand();
    PopPoint();
}

// Takes three clicks: the centre, an end of one axis, and a point of which only the distance to
// the centre counts. Centre (0, 0), end (4, 0) and a click at (0, 3) give the ends (4, 0) and (-4,
// 0) with 3 for the other half axis.
void COrvantaView::EllipseClick(const CFPoint& s)
{
    const int nValues = m_CommandStack.GetValueCount();
    if (nValues == 0) {
        PushPoint(s);
    } else if (nValues == kOnePoint) {
        // The feedback changes from the first axis's line to the ellipse.
        PushPoint(s);
        EraseRubberBand();
        DeleteRubberBand();
    } else if (nValues == kTwoPoints) {
        const CFPoint c = ValueDocPoint(2);
        const CFPoint e = ValueDocPoint(0);
        const double m = Distance(c, s);
        if (IsSamePoint(e, c) || m == 0.0) {
            DeleteRubberBand();
        } else {
            auto* pEllipse = new CEllipse(e, Mirror(c, e), m);
            EraseRubberBand();
            AddCreatedItem(pEllipse);
            DeleteRubberBand();
        }
        m_CommandStack.ClearValues();
    } else {
        m_CommandStack.ClearValues();
    }
}

// The stack grows as node, handle, node: a press adds a node at zero or two points; the release
// adds the first handle or, at three points, builds the segment and leaves two points for the next
// press.
void COrvantaView::BezierPress(const CFPoint& s)
{
    const int nValues = m_CommandStack.GetValueCount();
    if (nValues == 0 || nValues == kTwoPoints) {
        PushPoint(s);
    } else if (nValues == kOnePoint) {
        // A press without a drag: the pending point is its own handle.
        PushPoint(ValueDocPoint(0));
        PushPoint(s);
    } else {
        m_CommandStack.ClearValues();
    }
}

// With p0 (0, 0), h0 (0, 5), p1 (10, 0) and a release at (10, -5), the segment gets the control
// points (0, 5) and (10, 5). The release point becomes the next segment's first handle, opposite
// (10, 5) across p1, so the curve runs on smoothly.
void COrvantaView::BezierRelease(CPoint point, const CFPoint& raw, UINT nFlags)
{
    CFPoint unsnapped, u;
    SnapDocPoint(point, &unsnapped, &u);
    const int nValues = m_CommandStack.GetValueCount();
    if (nValues == kOnePoint) {
        PushPoint(u);
        return;
    }
    if (nValues != kThreePoints) {
        m_CommandStack.ClearValues();
        return;
    }
    const CFPoint p0 = ValueDocPoint(4);
    const CFPoint h0 = ValueDocPoint(2);
    const CFPoint p1 = ValueDocPoint(0);
    CPolyLine* pPath = ExtendablePath();
    if (pPath == nullptr)
        m_bNewPath = 1;
    const BOOL bExisting = pPath != nullptr;
    if (!bExisting) {
        pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(p0, PL_MOVETO));
    } else {
        pPath->InvalidateBounds();
    }
    pPath->m_PointList.AddTail(CPLPoint(h0, PL_BEZIERTO));
    if (bExisting && IsSamePoint(raw, p1) && (nFlags & MK_SHIFT) != 0) {
        // Shift-click on the next node: the path closes smoothly back to its start.
        POSITION pos = pPath->m_PointList.GetHeadPosition();
        const CPLPoint q0 = pPath->m_PointList.GetNext(pos);
        const CPLPoint q1 = pos != nullptr ? pPath->m_PointList.GetAt(pos) : q0;
        // The start's own handle is mirrored to make the last one: start (0, 0) with handle (0, 5)
        // gives (0, -5). Without a curve at the start, the start point serves as its own handle.
        // p1 only triggers the closing and is not added.
        const CFPoint k = q1.type == PL_BEZIERTO ? CFPoint(q1) : CFPoint(q0);
        pPath->m_PointList.AddTail(CPLPoint(Mirror(q0, k), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(q0, PL_CLOSEFIGURE));
        m_bNewPath = 1;
        m_NewPath = CGExtItem();
        m_CommandStack.ClearValues();
    } else {
        pPath->m_PointList.AddTail(CPLPoint(Mirror(p1, u), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(p1, PL_BEZIERTO));
        if (!bExisting) {
            // Added only now, with its points complete, because adding draws the item at once.
            AddCreatedItem(pPath);
            m_NewPath = CGExtItem(pPath);
            m_bNewPath = 0;
        }
        // The three used points give way to two, the new node and its handle, so the next press
        // brings the count to three again.
        m_CommandStack.ClearValues();
        PushPoint(p1);
        PushPoint(u);
    }
    EraseRubberBand();
    DeleteRubberBand();
    RedrawLastItem();
}

// The same hint goes out before and after SelectInRect, first with the old selection in the list,
// then with the new. The command is popped at this press even when no rectangle was applied.
void COrvantaView::SelectionPress(const CFPoint& d)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (m_CommandStack.GetValueCount() == kOnePoint && pDrawing != nullptr && pDoc != nullptr) {
        const CFPoint a = ValueDocPoint(0);
        CObject* pSelection = &pDrawing->m_SelectedList;
        pDoc->UpdateAllViews(nullptr, HINT_TRACKERS, pSelection);
        if (pDrawing->SelectInRect(CFRect(a.x, a.y, d.x, d.y)) && GetSafeHwnd() != nullptr)
            SendMessage(kPanelRefreshMessage);
        pDoc->UpdateAllViews(nullptr, HINT_TRACKERS, pSelection);
        EraseRubberBand();
        DeleteRubberBand();
        PopPoint();
    }
    m_CommandStack.Pop();
}

// ---- The rubber band of the pending command.

void COrvantaView::UpdateRubberBand(CPoint point)
{
    const int nCommand = m_CommandStack.GetCommand();
    const int nValues = m_CommandStack.GetValueCount();
    // Apart from the rectangle, fixed points are read from the stack only for a new or hidden
    // band; ScrollBy hides it because their pixels have moved.
    const BOOL bFirst = m_pRubberBand == nullptr || m_pRubberBand->m_bHidden;
    if (nValues == kOnePoint && (nCommand == ID_TOOL_LINE || nCommand == ID_TOOL_ELLIPSE)) {
        auto* pLine = dynamic_cast<CTempLine*>(m_pRubberBand);
        if (pLine == nullptr) {
            DeleteRubberBand();
            m_pRubberBand = pLine = new CTempLine(this);
        }
        if (bFirst)
            pLine->m_ptStart = ValuePoint(0);
        pLine->m_ptEnd = point;
    } else if (nValues == kOnePoint && (nCommand == ID_TOOL_RECTANGLE || nCommand == ID_TOOL_SELECT)) {
        auto* pRect = dynamic_cast<CTempRectangle*>(m_pRubberBand);
        if (pRect == nullptr) {
            DeleteRubberBand();
            m_pRubberBand = pRect = new CTempRectangle(this);
        }
        pRect->m_bHidden = 0;
        pRect->SetRect(CRect(ValuePoint(0), point));
    } else if (nValues == kOnePoint && nCommand == ID_TOOL_CIRCLE) {
        auto* pCircle = dynamic_cast<CTempCircle*>(m_pRubberBand);
        if (pCircle == nullptr) {
            DeleteRubberBand();
            m_pRubberBand = pCircle = new CTempCircle(this);
        }
        if (bFirst)
            pCircle->m_ptCentre = ValuePoint(0);
        pCircle->m_ptRim = point;
    } else if (nValues == kTwoPoints && nCommand == ID_TOOL_ELLIPSE) {
        auto* pEllipse = dynamic_cast<CTempEllipse*>(m_pRubberBand);
        if (pEllipse == nullptr) {
            DeleteRubberBand();
            m_pRubberBand = pEllipse = new CTempEllipse(this);
        }
        if (bFirst) {
            pEllipse->m_ptCentre = ValuePoint(2);
            pEllipse->m_ptAxisEnd = ValuePoint(0);
        }
        pEllipse->m_ptCurrent = point;
    } else if ((nValues == kOnePoint || nValues == kThreePoints) && nCommand == ID_TOOL_BEZIER) {
        auto* pBezier = dynamic_cast<CTempBezier*>(m_pRubberBand);
        if (pBezier == nullptr) {
            DeleteRubberBand();
            m_pRubberBand = pBezier = new CTempBezier(this);
        }
        if (nValues == kOnePoint) {
            pBezier->m_nCount = CTempBezier::kHandleOnly;
            if (bFirst)
                pBezier->m_pt[0] = ValuePoint(0);
            pBezier->m_pt[1] = point;
        } else {
            pBezier->m_nCount = CTempBezier::kWholeSegment;
            if (bFirst) {
                pBezier->m_pt[0] = ValuePoint(4);
                pBezier->m_pt[1] = ValuePoint(2);
                pBezier->m_pt[3] = ValuePoint(0);
            }
            const CPoint p1 = pBezier->m_pt[3];
            // The pixel form of Mirror(p1, u) in BezierRelease, so that the preview matches the
            // segment: node (100, 50) and mouse (110, 70) give (90, 30).
            pBezier->m_pt[2] = CPoint(2 * p1.x - point.x, 2 * p1.y - point.y);
        }
    } else {
        // Any other command or count leaves the band as it is; past this branch a band exists.
        return;
    }
    m_pRubberBand->m_bHidden = 0;
}
