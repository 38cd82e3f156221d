// CPolygon: node editing by mouse, on the outline. The press and the rubber band are the path
// item's (nodeeditmouse.h) with one node of each symmetry class; every drag changes the
// outline on each move and passes each changed point on to its corresponding points in the
// other sectors, so the figure keeps its n-fold symmetry while it is dragged.
#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/nodeeditmouse.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "platform/core/debug.h"

namespace {

// The handles as the rules left them written into the outline, each changed point repeated
// in every sector.
void WriteSymmetricHandles(CPolygon& polygon, const CSelectNode& rec, const CNodeHandles& h)
{
    WriteNodeHandles(polygon.m_Outline, rec, h);
    if (rec.m_nInKind == kSegmentBezier && rec.m_posInControl2 != nullptr)
        polygon.SyncCorrespondingNodes(rec.m_posInControl2, FALSE);
    if (rec.m_nOutKind == kSegmentBezier && rec.m_posOutControl1 != nullptr)
        polygon.SyncCorrespondingNodes(rec.m_posOutControl1, FALSE);
    polygon.SyncCorrespondingNodes(rec.m_posNode, FALSE);
}

// The dragged part moved by delta under the handle rules: a control moves by the motion, not
// to the mouse.
void DragPartBy(CPolygon& polygon, CNodeEditState& state, const CFPoint& delta)
{
    if (state.m_SelNodes.IsEmpty())
        return;
    const CSelectNode& rec = state.m_SelNodes.GetHead();
    CNodeHandles h = ReadNodeHandles(polygon.m_Outline, rec);
    switch (state.m_nDragPart) {
    case kNodePartInControl2:
        SetIncomingControl(h, h.in + delta);
        break;
    case kNodePartOutControl1:
        SetOutgoingControl(h, h.out + delta);
        break;
    default:
        MoveNodeBy(h, delta);
        break;
    }
    WriteSymmetricHandles(polygon, rec, h);
}

void BendSymmetric(CPolygon& polygon, CNodeEditState& state, const CFPoint& delta)
{
    POSITION changed[kBentPoints];
    BendChosenSegment(polygon.m_Outline, state, delta, changed);
    for (POSITION pos : changed) {
        if (pos != nullptr)
            polygon.SyncCorrespondingNodes(pos, FALSE);
    }
}

void MoveSelectedSymmetric(CPolygon& polygon, CNodeEditState& state, const CFPoint& delta)
{
    for (const CSelectNode& rec : state.m_SelNodes)
        polygon.MoveSelectNode(rec, rec.m_dDragWeight * delta.x, rec.m_dDragWeight * delta.y);
}

// One step of a drag drawn as feedback: the outline (and with bMarks the selected nodes'
// marks) erased, the change made, and drawn again.
template <class Change>
void ChangeWithFeedback(CPolygon& polygon, CItemView* pView, BOOL bMarks, Change change)
{
    CNodeEditDC dc(pView);
    auto draw = [&] {
        if (dc.Get() == nullptr)
            return;
        if (bMarks)
            polygon.m_Outline.DrawSelectedNodes(dc.Get(), pView);
        polygon.m_Outline.DrawOutlineFeedback(dc.Get(), pView);
    };
    draw();
    change();
    polygon.InvalidateBounds();
    draw();
}

} // namespace

void CPolygon::OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    ASSERT(pState != nullptr && pState->GetItem() == this);
    PressPathNodes(m_Outline, pView, nFlags, point, this);
}

void CPolygon::OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    ASSERT(pState != nullptr && pState->GetItem() == this);
    const CEditPoint p = SnappedEditPoint(pView, point);
    if (pState != nullptr && (nFlags & kLeftButton) != 0) {
        const CFPoint delta = p.doc - CDragState::s_fptLastSnapped;
        switch (CDragState::s_nDragMode) {
        case kNodeDragNothingHit:
            TrackNodeRubberBand(pView, point);
            break;
        case kNodeDragHandle:
            ChangeWithFeedback(*this, pView, TRUE, [&] {
                RecordOnFirstChange(this, m_Outline.m_PointList, TRUE);
                DragPartBy(*this, *pState, delta);
            });
            break;
        case kNodeDragSelectedNodes:
            RecordOnFirstChange(this, m_Outline.m_PointList, TRUE);
            ChangeWithFeedback(*this, pView, FALSE, [&] { MoveSelectedSymmetric(*this, *pState, delta); });
            break;
        case kNodeDragSegment:
            if (pState->m_SelSegment.m_nKind != kSegmentBezier)
                break;
            RecordOnFirstChange(this, m_Outline.m_PointList, TRUE);
            ChangeWithFeedback(*this, pView, FALSE, [&] { BendSymmetric(*this, *pState, delta); });
            break;
        default:
            break;
        }
    }
    SetLastEditPoint(p);
}

void CPolygon::OnEditLButtonUp(CItemView* pView, UINT /*nFlags*/, CPoint point)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    ASSERT(pState != nullptr && pState->GetItem() == this);
    if (pState == nullptr)
        return;
    const CEditPoint p = SnappedEditPoint(pView, point);
    const CFPoint delta = p.doc - CDragState::s_fptLastSnapped;
    const BOOL bMoved = delta.x != 0.0 || delta.y != 0.0;
    // A drag that changes the outline only now, without a move before, is still one step.
    auto recordIfFirst = [&] {
        if (bMoved)
            RecordOnFirstChange(this, m_Outline.m_PointList, TRUE);
    };
    // The old and the new area and the bounds taken at the press repainted around a change.
    auto repaintAround = [&](auto change) {
        Invalidate(pView, TRUE);
        change();
        InvalidateBounds();
        Invalidate(pView, TRUE);
        pView->InvalidateViewRect(pView->DocToClientRect(pState->m_rcBounds), FALSE);
    };
    switch (CDragState::s_nDragMode) {
    case kNodeDragNothingHit:
        ReleaseOnNothing(m_Outline, pView, point, this);
        break;
    case kNodeDragHandle:
        recordIfFirst();
        DragPartBy(*this, *pState, delta);
        InvalidateBounds();
        InvalidateWholeView(pView);
        CDragState::s_nDragMode = kNodeDragNone;
        break;
    case kNodeDragSelectedNodes:
        recordIfFirst();
        repaintAround([&] { MoveSelectedSymmetric(*this, *pState, delta); });
        break;
    case kNodeDragSegment:
        if (!MarkChosenLinePoint(m_Outline, pView))
            return;
        if (pState->m_SelSegment.m_nKind == kSegmentBezier) {
            recordIfFirst();
            repaintAround([&] {
                BendSymmetric(*this, *pState, delta);
                m_Outline.UpdateSegmentPoint(pState->m_SelSegment);
            });
        }
        break;
    default:
        break;
    }
    SetLastEditPoint(p);
    pView->UpdateNodeEditorButtons();
}
