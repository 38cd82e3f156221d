// The Node Editor's shape operations on a regular polygon or star: the path item's steps on
// the outline, each insertion, move and removal repeated in every sector through the symmetry
// rules, so the outline keeps its symmetry. One undo step each (cusp records nothing).
#include "Dudoviza/items/gpolygon.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/items/nodeshapestep.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {

// Ties the undo record to the outline's points and the polygon's own undo call. The operations
// using it create it before their first change to the outline.
CNodeShapeRecord OutlineShapeRecord(CPolygon& polygon)
{
    return CNodeShapeRecord(polygon, polygon.m_Outline.m_PointList, &CLayerItemList::AddPolygonShapeUndo);
}

// A Bezier of the outline split at a new node, in every sector: both controls move, and the
// node and the second piece's controls go in after control 2. Returns the new node.
POSITION SplitCurveInSectors(CPolygon& polygon, POSITION control1, POSITION control2, const CBezierNodeSplit& split)
{
    CPLPointList& list = polygon.m_Outline.m_PointList;
    // P, control 1, control 2, Q becomes P, before1, before2, node, after1, after2, Q. Three
    // points are added per sector, so the remainder that HasValidShape tests stays the same.
    polygon.SetSymmetricPoint(control1, split.before1);
    polygon.SetSymmetricPoint(control2, split.before2);
    polygon.InsertCorrespondingNodes(control2, split.node, PL_BEZIERTO);
    POSITION node = control2;
    // An insertion goes directly after the given point, so one step on from control 2 is the new
    // node, and one step on from that is after1.
    list.GetNext(node);
    polygon.InsertCorrespondingNodes(node, split.after1, PL_BEZIERTO);
    POSITION c1 = node;
    list.GetNext(c1);
    polygon.InsertCorrespondingNodes(c1, split.after2, PL_BEZIERTO);
    return node;
}

} // namespace

void CPolygon::SetSymmetricPoint(POSITION pos, const CFPoint& pt)
{
    // Assigning through the base type replaces the coordinates and leaves the point's type alone;
    // the sync likewise passes on the position without the type.
    static_cast<CFPoint&>(m_Outline.m_PointList.GetAt(pos)) = pt;
    SyncCorrespondingNodes(pos, FALSE);
}

void CPolygon::FinishNodeOperation(CItemView* pView, CNodeEditState& state, BOOL bRelocate)
{
    if (bRelocate) {
        // Insertions and removals change which points are a node's neighbours and controls, so the
        // records are read again before the marks are drawn from them.
        for (CSelectNode& rec : state.m_SelNodes)
            m_Outline.RelocateSelectNode(rec);
    }
    InvalidateBounds();
    m_Outline.DrawSelectedNodesOnView(pView);
    Invalidate(pView, TRUE);
}

// Splits the chosen segment at its chosen point, and the incoming segment of each selected node at
// its middle. A chosen Bezier is finished in its own branch and returns before the loop over the
// nodes.
void CPolygon::AddNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = OutlineShapeRecord(*this);
    CPLPointList& list = m_Outline.m_PointList;
    // Drawing the marks a second time erases them, so this call pairs with the one in
    // FinishNodeOperation and must come while the records still match the outline. The two
    // Invalidate calls likewise cover the area before and after the change.
    m_Outline.DrawSelectedNodesOnView(pView);
    Invalidate(pView, TRUE);
    CSelectSegment& seg = pState->m_SelSegment;
    if (seg.m_nKind == kSegmentLine) {
        InsertCorrespondingNodes(seg.m_posStartNode, seg.m_ptPoint, PL_LINETO);
    } else if (seg.m_nKind == kSegmentBezier) {
        // A segment that ends at the close point ends at the figure's first node, so its end is
        // read from there.
        const POSITION endPos =
            list.GetAt(seg.m_posEndNode).type == PL_CLOSEFIGURE ? seg.m_posFigureStart : seg.m_posEndNode;
        const CFPoint p0 = list.GetAt(seg.m_posStartNode), p1 = list.GetAt(seg.m_posControl1);
        const CFPoint p2 = list.GetAt(seg.m_posControl2), p3 = list.GetAt(endPos);
        const POSITION node = SplitCurveInSectors(*this, seg.m_posControl1, seg.m_posControl2,
                                                  SplitBezierAtNode(p0, p1, p2, p3, seg.m_dParameter));
        CSelectNode rec;
        rec.m_posFigureStart = seg.m_posFigureStart;
        rec.m_posNode = node;
        // The new node becomes the whole selection. Its record gets just the figure start and the
        // node; the relocation in FinishNodeOperation finds the rest.
        pState->m_SelNodes.RemoveAll();
        pState->m_SelNodes.AddTail(rec);
        // The chosen segment is now two, so the old choice no longer describes anything in the
        // outline.
        seg.m_nKind = kSegmentNone;
        FinishNodeOperation(pView, *pState, TRUE);
        // Set after the relocation, so that reading the record again cannot replace it. A point
        // inside a single Bezier has one tangent, hence smooth.
        pState->m_SelNodes.GetHead().m_nNodeKind = kNodeSmooth;
        record.Record();
        return;
    }
    for (CSelectNode& rec : pState->m_SelNodes) {
        // A split for an earlier record may have put new points before this node, so its previous
        // node and controls are looked up afresh.
        m_Outline.RelocateSelectNode(rec);
        if (rec.m_posNode == nullptr || rec.m_posPrevNode == nullptr)
            continue;
        const CFPoint p = list.GetAt(rec.m_posPrevNode);
        const CFPoint n = list.GetAt(rec.m_posNode);
        if (rec.m_nInKind == kSegmentLine) {
            InsertCorrespondingNodes(rec.m_posPrevNode, PointAlong(p, n, 0.5), PL_LINETO);
        } else if (rec.m_nInKind == kSegmentBezier) {
            const CFPoint c1 = list.GetAt(rec.m_posInControl1), c2 = list.GetAt(rec.m_posInControl2);
            SplitCurveInSectors(*this, rec.m_posInControl1, rec.m_posInControl2, SplitBezierAtNode(p, c1, c2, n, 0.5));
        }
    }
    FinishNodeOperation(pView, *pState, TRUE);
    record.Close(pView);
}

void CPolygon::DeleteNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr || pState->m_SelNodes.IsEmpty())
        return;
    const CNodeShapeRecord record = OutlineShapeRecord(*this);
    CPLPointList& list = m_Outline.m_PointList;
    m_Outline.DrawSelectedNodesOnView(pView);
    Invalidate(pView, TRUE);
    BOOL bEmpty = FALSE;
    for (CSelectNode& rec : pState->m_SelNodes) {
        if (rec.m_posNode == nullptr)
            continue;
        m_Outline.RelocateSelectNode(rec);
        // A node needs a segment on both sides to merge. When both lead to the same neighbour,
        // removing the node would leave a figure with a single node, so it is kept.
        if (rec.m_posNode == nullptr || !rec.HasBothSegments() || rec.m_posPrevNode == rec.m_posNextNode)
            continue;
        if (rec.m_nInKind == kSegmentBezier || rec.m_nOutKind == kSegmentBezier) {
            // The two segments become one Bezier P-Q; its controls take the places of the
            // outer controls (or of the node beside a straight side).
            CFPoint nc1, nc2;
            m_Outline.GetMergedControls(rec, nc1, nc2);
            if (rec.m_nInKind == kSegmentBezier && rec.m_nOutKind == kSegmentBezier) {
                // P, c1, c2, N, c3, c4, Q keeps c1 and c4 with the merged values and loses c2, c3
                // and, further down, N: three points per sector, which leaves the remainder of the
                // count unchanged.
                SetSymmetricPoint(rec.m_posInControl1, nc1);
                SetSymmetricPoint(rec.m_posOutControl2, nc2);
                RemoveCorrespondingNodes(rec.m_posInControl2);
                RemoveCorrespondingNodes(rec.m_posOutControl1);
            } else if (rec.m_nInKind == kSegmentBezier) {
                SetSymmetricPoint(rec.m_posInControl1, nc1);
                SetSymmetricPoint(rec.m_posInControl2, nc2);
                // Q ended a straight segment and now ends the Bezier, so its type has to follow. A
                // moveto stays, as it opens its figure.
                if (list.GetAt(rec.m_posNextNode).type != PL_MOVETO) {
                    list.GetAt(rec.m_posNextNode).type = PL_BEZIERTO;
                    SetCorrespondingTypes(rec.m_posNextNode, PL_BEZIERTO);
                }
            } else {
                // P, N, c3, c4, Q: once N is removed below, c3 and c4 follow P directly and Q
                // already has the Bezier type.
                SetSymmetricPoint(rec.m_posOutControl1, nc1);
                SetSymmetricPoint(rec.m_posOutControl2, nc2);
            }
        }
        const POSITION node = rec.m_posNode;
        // Cleared before the removal, so the record does not hold a position that is no longer in
        // the list.
        rec.m_posNode = nullptr;
        if (!RemoveCorrespondingNodes(node))
            bEmpty = TRUE;
        if (bEmpty)
            break;
    }
    pState->m_SelNodes.RemoveAll();
    InvalidateBounds();
    Invalidate(pView, TRUE);
    // Fewer than two points cannot make a segment, so the item itself is deleted instead of being
    // closed as a changed shape.
    if (bEmpty || list.GetCount() < 2) {
        record.DeleteShrunkItem(*pState);
        pView->UpdateNodeEditorButtons();
    } else {
        record.Close(pView);
    }
}

void CPolygon::NodesToLine(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = OutlineShapeRecord(*this);
    m_Outline.DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        m_Outline.RelocateSelectNode(rec);
        if (rec.m_nInKind != kSegmentBezier)
            continue;
        // Both control positions are copied before the outline changes. The node gets the line
        // type and the two controls go, so P, c1, c2, N becomes P, N in every sector.
        const POSITION c1 = rec.m_posInControl1;
        const POSITION c2 = rec.m_posInControl2;
        SetCorrespondingTypes(rec.m_posNode, PL_LINETO);
        RemoveCorrespondingNodes(c1);
        RemoveCorrespondingNodes(c2);
    }
    FinishNodeOperation(pView, *pState, TRUE);
    record.Close(pView);
}

void CPolygon::NodesToCurve(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = OutlineShapeRecord(*this);
    CPLPointList& list = m_Outline.m_PointList;
    m_Outline.DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        m_Outline.RelocateSelectNode(rec);
        if (rec.m_nInKind != kSegmentLine)
            continue;
        const CFPoint p = list.GetAt(rec.m_posPrevNode);
        const CFPoint n = list.GetAt(rec.m_posNode);
        // A Bezier is three consecutive points of the Bezier type, two controls and the end, so
        // the node's type changes along with the insertions.
        SetCorrespondingTypes(rec.m_posNode, PL_BEZIERTO);
        // Controls at one and two thirds keep the segment straight and evenly spaced: from 0 to 9
        // they lie at 3 and 6.
        InsertCorrespondingNodes(rec.m_posPrevNode, PointAlong(p, n, 1.0 / 3.0), PL_BEZIERTO);
        // The second control must go after the first; inserted after the previous node again, it
        // would come out in front of it.
        POSITION c1 = rec.m_posPrevNode;
        list.GetNext(c1);
        InsertCorrespondingNodes(c1, PointAlong(p, n, 2.0 / 3.0), PL_BEZIERTO);
    }
    FinishNodeOperation(pView, *pState, TRUE);
    record.Close(pView);
}

void CPolygon::CuspNodes(CItemView* pView)
{
    // Passed straight to the outline; no symmetric step and no undo record is made at this level.
    m_Outline.CuspNodes(pView);
}

void CPolygon::SmoothNodes(CItemView* pView)
{
    AlignSelectedNodes(pView, FALSE);
}

void CPolygon::SymmetricalNodes(CItemView* pView)
{
    AlignSelectedNodes(pView, TRUE);
}

// Lines up the controls beside each selected node and repeats them in the other sectors. Equal
// control lengths are set when symmetry is asked for and both sides are Bezier; other nodes with
// two segments are just aligned.
void CPolygon::AlignSelectedNodes(CItemView* pView, BOOL bSymmetrical)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = OutlineShapeRecord(*this);
    CPLPointList& list = m_Outline.m_PointList;
    m_Outline.DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        m_Outline.RelocateSelectNode(rec);
        if (!rec.HasBothSegments())
            continue;
        if (bSymmetrical && rec.m_nInKind == kSegmentBezier && rec.m_nOutKind == kSegmentBezier) {
            const CFVector d = m_Outline.SmoothDirectionAt(rec);
            // Without a direction there is no line to put the controls on; the negated test also
            // catches a length that is not a number.
            if (!(d.GetLength() > 0.0))
                continue;
            const CFPoint n = list.GetAt(rec.m_posNode);
            const CFPoint a = list.GetAt(rec.m_posInControl2);
            const CFPoint b = list.GetAt(rec.m_posOutControl1);
            // Both controls get the mean of their distances, on opposite sides of the node:
            // distances of 2 and 4 become 3 and 3.
            const double m = (CFVector(a - n).GetLength() + CFVector(b - n).GetLength()) / 2.0;
            SetSymmetricPoint(rec.m_posInControl2, PointFromNode(n, d, -m));
            SetSymmetricPoint(rec.m_posOutControl1, PointFromNode(n, d, m));
            rec.m_nNodeKind = kNodeSymmetrical;
            continue;
        }
        m_Outline.AlignNodeControls(rec);
        // AlignNodeControls works on this one node of the outline, so each control it may have
        // moved is passed on here; a straight side has none.
        if (rec.m_nInKind == kSegmentBezier)
            SyncCorrespondingNodes(rec.m_posInControl2, FALSE);
        if (rec.m_nOutKind == kSegmentBezier)
            SyncCorrespondingNodes(rec.m_posOutControl1, FALSE);
    }
    // Points were moved but none added or removed, so the positions in the records still hold and
    // need no relocation.
    FinishNodeOperation(pView, *pState, FALSE);
    record.Close(pView);
}

void CPolygon::ReduceNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr || pState->m_SelNodes.IsEmpty())
        return;
    const CNodeShapeRecord record = OutlineShapeRecord(*this);
    CPLPointList& list = m_Outline.m_PointList;
    m_Outline.DrawSelectedNodesOnView(pView);
    BOOL bChanged = FALSE;
    for (POSITION pos = pState->m_SelNodes.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the body runs, so the record at this position can be removed
        // without breaking the walk.
        const POSITION at = pos;
        CSelectNode& rec = pState->m_SelNodes.GetNext(pos);
        m_Outline.RelocateSelectNode(rec);
        if (rec.m_posNode == nullptr) {
            pState->m_SelNodes.RemoveAt(at);
            continue;
        }
        // The corners stay: they are what makes the polygon.
        if (rec.m_nInKind != kSegmentBezier || rec.m_nOutKind != kSegmentBezier || CorrespondsToFirst(rec.m_posNode))
            continue;
        CBezierCtrlPts merged;
        if (!MergeBezierPair(list.GetAt(rec.m_posPrevNode), list.GetAt(rec.m_posInControl1),
                             list.GetAt(rec.m_posInControl2), list.GetAt(rec.m_posNode), list.GetAt(rec.m_posNode),
                             list.GetAt(rec.m_posOutControl1), list.GetAt(rec.m_posOutControl2),
                             list.GetAt(rec.m_posNextNode), &merged))
            continue;
        // The pair P, c1, c2, N, c3, c4, Q becomes one Bezier: c1 and c4 take the merged controls
        // and the three points between them go in every sector. When MergeBezierPair fails, the
        // node and its record stay.
        SetSymmetricPoint(rec.m_posInControl1, merged.p1);
        SetSymmetricPoint(rec.m_posOutControl2, merged.p2);
        const POSITION c2 = rec.m_posInControl2, node = rec.m_posNode, c3 = rec.m_posOutControl1;
        RemoveCorrespondingNodes(c2);
        RemoveCorrespondingNodes(node);
        RemoveCorrespondingNodes(c3);
        pState->m_SelNodes.RemoveAt(at);
        bChanged = TRUE;
    }
    if (bChanged) {
        // The removals may have taken away points that the remaining records name as neighbours,
        // so they are read again before their marks are drawn.
        for (CSelectNode& rec : pState->m_SelNodes)
            m_Outline.RelocateSelectNode(rec);
        InvalidateBounds();
        Invalidate(pView, TRUE);
        pView->UpdateNodeEditorButtons();
    }
    // Runs even when nothing was merged, because the marks were erased before the loop.
    m_Outline.DrawSelectedNodesOnView(pView);
    record.Record();
}
