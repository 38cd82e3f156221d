// The Node Editor's shape operations on a path item: add, delete, to line, to curve, cusp,
// smooth, symmetrical and reduce. Each works on the view's selected-node records, keeps them
// consistent with the list it changes, and makes one undo step of the change (cusp alone
// changes no point and records nothing).
#include "Dudoviza/items/gpolyline.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/items/nodeshapestep.h"
#include "platform/core/debug.h"

#include <cmath>
#include <vector>

namespace {

// Returns a copy of the coordinates, so a point read here keeps its value while the list is
// changed.
CFPoint ListPoint(const CPLPointList& list, POSITION pos)
{
    return list.GetAt(pos);
}

BOOL IsCloseAt(const CPLPointList& list, POSITION pos)
{
    return pos != nullptr && list.GetAt(pos).type == PL_CLOSEFIGURE;
}

POSITION PointAfter(const CPLPointList& list, POSITION pos)
{
    if (pos != nullptr)
        list.GetNext(pos);
    return pos;
}

BOOL IsFinitePoint(const CFPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The curvature of a Bezier at t; 0 where it is not defined (a control on its end).
double CurvatureAt(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double t)
{
    CBezierCoefs k;
    BezierToCoefs(p0, p1, p2, p3, &k);
    const double c = BezierCurvature(&k, t);
    return std::isfinite(c) ? c : 0.0;
}

CNodeShapeRecord PathShapeRecord(CPolyLine& path)
{
    // Each operation that changes points builds this record before it touches the list and ends it
    // with Record, Close or DeleteShrunkItem. The member pointer chooses the kind of undo step.
    return CNodeShapeRecord(path, path.m_PointList, &CLayerItemList::AddPolyLineShapeUndo);
}

// The points changed: the bounds are computed again, the marks (drawn off before the change)
// drawn again and the path repainted.
void RedrawChangedShape(CPolyLine& path, CItemView* pView)
{
    path.InvalidateBounds();
    path.DrawSelectedNodesOnView(pView);
    path.Invalidate(pView, TRUE);
}

} // namespace

// ---- ADD

void CPolyLine::AddNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    CSelectSegment& seg = pState->m_SelSegment;
    if (seg.m_nKind == kSegmentLine) {
        Invalidate(pView, TRUE);
        // The new point goes between the line's ends: the start node keeps its place and the old
        // end point its type, so one line becomes two.
        m_PointList.InsertAfter(seg.m_posStartNode, CPLPoint(seg.m_ptPoint, PL_LINETO));
        InvalidateBounds();
    } else if (seg.m_nKind == kSegmentBezier) {
        DrawSelectedNodesOnView(pView);
        Invalidate(pView, TRUE);
        // Where the curve ends at a close point, the figure's moveto is taken as its end, both for
        // the split and as the new record's next node.
        const POSITION endPos = IsCloseAt(m_PointList, seg.m_posEndNode) ? seg.m_posFigureStart : seg.m_posEndNode;
        const CFPoint p0 = ListPoint(m_PointList, seg.m_posStartNode);
        const CFPoint p1 = ListPoint(m_PointList, seg.m_posControl1);
        const CFPoint p2 = ListPoint(m_PointList, seg.m_posControl2);
        const CFPoint p3 = ListPoint(m_PointList, endPos);
        // The curve's two controls are reused for the first half and three points are inserted for
        // the rest, giving start, before1, before2, node, after1, after2, end. For the curve (0,
        // 0), (0, 4), (8, 4), (8, 0) at 0.5 the new points are (0, 2), (2, 3), the node (4, 3),
        // (6, 3) and (8, 2).
        const CBezierNodeSplit split = SplitBezierAtNode(p0, p1, p2, p3, seg.m_dParameter);
        ASSERT(IsSamePoint(split.node, seg.m_ptPoint));
        static_cast<CFPoint&>(m_PointList.GetAt(seg.m_posControl1)) = split.before1;
        static_cast<CFPoint&>(m_PointList.GetAt(seg.m_posControl2)) = split.before2;
        const POSITION node = m_PointList.InsertAfter(seg.m_posControl2, CPLPoint(seg.m_ptPoint, PL_BEZIERTO));
        const POSITION c1 = m_PointList.InsertAfter(node, CPLPoint(split.after1, PL_BEZIERTO));
        const POSITION c2 = m_PointList.InsertAfter(c1, CPLPoint(split.after2, PL_BEZIERTO));
        CSelectNode rec;
        rec.m_posFigureStart = seg.m_posFigureStart;
        rec.m_posFigureEnd = seg.m_posFigureEnd;
        // If the closing curve was split, no other node lies between the new one and the close
        // point, which makes it the figure's last node.
        rec.m_posFigureLastNode = IsCloseAt(m_PointList, seg.m_posEndNode) ? node : seg.m_posFigureLastNode;
        rec.m_posNode = node;
        rec.m_nNodeKind = kNodeSmooth;
        rec.m_nInKind = kSegmentBezier;
        rec.m_posPrevNode = seg.m_posStartNode;
        rec.m_posInControl1 = seg.m_posControl1;
        rec.m_posInControl2 = seg.m_posControl2;
        rec.m_nOutKind = kSegmentBezier;
        rec.m_posNextNode = endPos;
        rec.m_posOutControl1 = c1;
        rec.m_posOutControl2 = c2;
        pState->m_SelNodes.RemoveAll();
        pState->m_SelNodes.AddTail(rec);
        // The split has made this choice stale; clearing the kind keeps a further Add from
        // splitting at the old parameter.
        seg.m_nKind = kSegmentNone;
        RedrawChangedShape(*this, pView);
        record.Record();
        return;
    }
    if (!pState->m_SelNodes.IsEmpty()) {
        DrawSelectedNodesOnView(pView);
        std::vector<CSelectNode> added;
        for (CSelectNode& rec : pState->m_SelNodes) {
            CompleteSelectNode(rec);
            const CFPoint n = ListPoint(m_PointList, rec.m_posNode);
            const CFPoint p = ListPoint(m_PointList, rec.m_posPrevNode == nullptr ? rec.m_posNode : rec.m_posPrevNode);
            if (rec.m_nInKind == kSegmentLine) {
                // The middle of the incoming line, for example (5, 2) between (0, 0) and (10, 4).
                // No record is made for it, so unlike a curve's midpoint it does not join the
                // selection.
                m_PointList.InsertAfter(rec.m_posPrevNode, CPLPoint(PointAlong(p, n, 0.5), PL_LINETO));
            } else if (rec.m_nInKind == kSegmentBezier) {
                const CFPoint c1 = ListPoint(m_PointList, rec.m_posInControl1);
                const CFPoint c2 = ListPoint(m_PointList, rec.m_posInControl2);
                const CBezierNodeSplit split = SplitBezierAtNode(p, c1, c2, n, 0.5);
                static_cast<CFPoint&>(m_PointList.GetAt(rec.m_posInControl1)) = split.before1;
                static_cast<CFPoint&>(m_PointList.GetAt(rec.m_posInControl2)) = split.before2;
                const POSITION mid = m_PointList.InsertAfter(rec.m_posInControl2, CPLPoint(split.node, PL_BEZIERTO));
                const POSITION m1 = m_PointList.InsertAfter(mid, CPLPoint(split.after1, PL_BEZIERTO));
                const POSITION m2 = m_PointList.InsertAfter(m1, CPLPoint(split.after2, PL_BEZIERTO));
                CSelectNode midRec;
                midRec.m_posFigureStart = rec.m_posFigureStart;
                midRec.m_posFigureEnd = rec.m_posFigureEnd;
                midRec.m_posFigureLastNode = rec.m_posFigureLastNode;
                midRec.m_posNode = mid;
                midRec.m_nNodeKind = kNodeSmooth;
                midRec.m_nInKind = kSegmentBezier;
                midRec.m_posPrevNode = rec.m_posPrevNode;
                midRec.m_posInControl1 = rec.m_posInControl1;
                midRec.m_posInControl2 = rec.m_posInControl2;
                midRec.m_nOutKind = kSegmentBezier;
                midRec.m_posNextNode = rec.m_posNode;
                midRec.m_posOutControl1 = m1;
                midRec.m_posOutControl2 = m2;
                // The selected node now ends the second half only, so its incoming side is
                // switched to the midpoint and the two new controls.
                rec.m_posPrevNode = mid;
                rec.m_posInControl1 = m1;
                rec.m_posInControl2 = m2;
                // The closing curve was split: the midpoint is the figure's last node now.
                if (rec.m_posNode == rec.m_posFigureStart) {
                    rec.m_posFigureLastNode = mid;
                    midRec.m_posFigureLastNode = mid;
                }
                added.push_back(midRec);
            }
        }
        // Appended after the loop: records added during it would be visited as well and their
        // halves split again.
        for (const CSelectNode& rec : added)
            pState->m_SelNodes.AddTail(rec);
        // Splits move neighbours' segments and a closed figure's last node; the records read
        // the list again.
        for (CSelectNode& rec : pState->m_SelNodes)
            RelocateSelectNode(rec);
        RedrawChangedShape(*this, pView);
    }
    record.Close(pView);
}

// ---- DELETE

void CPolyLine::DeleteNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr || pState->m_SelNodes.IsEmpty())
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    DrawSelectedNodesOnView(pView);
    Invalidate(pView, TRUE);
    CSelectNodeList& selection = pState->m_SelNodes;
    // A removed point's list node may be reused by a later insertion: records whose node is
    // removed forget it at once, so that no later step reads a stale position.
    std::vector<POSITION> removed;
    // Accepts null for the controls a line does not have. The positions are gathered for
    // forgetRemoved, which must run before the next record is handled.
    auto remove = [&](POSITION pos) {
        if (pos == nullptr)
            return;
        m_PointList.RemoveAt(pos);
        removed.push_back(pos);
    };
    auto forgetRemoved = [&]() {
        if (removed.empty())
            return;
        for (CSelectNode& other : selection) {
            for (POSITION pos : removed) {
                if (other.m_posNode == pos)
                    other.m_posNode = nullptr;
            }
        }
        removed.clear();
    };
    auto makeMoveTo = [&](POSITION pos) {
        if (pos != nullptr)
            m_PointList.GetAt(pos).type = PL_MOVETO;
    };
    for (CSelectNode& rec : selection) {
        // Null when this node went together with an earlier one, for instance as the other end of
        // a two-point figure. Earlier deletions also changed neighbours, hence the relocation
        // before any position is read.
        if (rec.m_posNode == nullptr)
            continue;
        RelocateSelectNode(rec);
        if (rec.m_posNode == nullptr)
            continue;
        const POSITION n = rec.m_posNode;
        const BOOL bMoveTo = n == rec.m_posFigureStart;
        if (!rec.HasInSegment() && !rec.HasOutSegment()) {
            remove(n);
        } else if (!rec.HasInSegment()) {
            // First node of an open figure: its outgoing segment goes and the next node q takes
            // over as moveto. If nothing of the figure follows q, a single point would be left, so
            // q goes too. Of three points A, B, C deleting A leaves B and C; of A and B it leaves
            // nothing.
            const POSITION q = rec.m_posNextNode;
            const POSITION afterQ = PointAfter(m_PointList, q);
            const BOOL bLastTwo = afterQ == nullptr || m_PointList.GetAt(afterQ).type == PL_MOVETO;
            remove(rec.m_posOutControl1);
            remove(rec.m_posOutControl2);
            remove(n);
            if (bLastTwo)
                remove(q);
            else
                makeMoveTo(q);
        } else if (!rec.HasOutSegment()) {
            const POSITION p = rec.m_posPrevNode;
            // The mirror case at the open end: a previous node that starts the figure would remain
            // as a lone point, so it is removed as well.
            const BOOL bAlone = p == rec.m_posFigureStart || p == m_PointList.GetHeadPosition();
            remove(rec.m_posInControl1);
            remove(rec.m_posInControl2);
            remove(n);
            if (bAlone)
                remove(p);
        } else if (rec.m_posPrevNode == rec.m_posNextNode) {
            // A closed figure of two nodes (or one): the whole figure goes.
            const POSITION p = rec.m_posPrevNode;
            const POSITION close = rec.m_posFigureEnd;
            remove(rec.m_posInControl1);
            remove(rec.m_posInControl2);
            remove(rec.m_posOutControl1);
            remove(rec.m_posOutControl2);
            remove(n);
            if (p != n)
                remove(p);
            if (close != n && close != p && IsCloseAt(m_PointList, close))
                remove(close);
        } else if (rec.m_nInKind == kSegmentLine && rec.m_nOutKind == kSegmentLine) {
            // Between two lines removing the node is enough, as the points on either side are then
            // joined by a line. Where the moveto went, the following point must start the figure.
            const POSITION after = PointAfter(m_PointList, n);
            remove(n);
            if (bMoveTo)
                makeMoveTo(after);
        } else {
            // The merge reads n and its controls, so it runs while they are still in the list. It
            // also turns a node that ends the outgoing segment into a curve point; makeMoveTo has
            // to come later, or a figure whose start was deleted would begin without a moveto.
            MergeSegmentsAt(rec);
            const POSITION after = PointAfter(m_PointList, n);
            remove(n);
            if (bMoveTo)
                makeMoveTo(after);
        }
        forgetRemoved();
    }
    selection.RemoveAll();
    InvalidateBounds();
    Invalidate(pView, TRUE);
    // One point or none forms no segment, so the item itself is given up through the record
    // instead of being closed as a changed shape.
    if (m_PointList.GetCount() < 2) {
        record.DeleteShrunkItem(*pState);
        pView->UpdateNodeEditorButtons();
    } else {
        record.Close(pView);
    }
}

void CPolyLine::GetMergedControls(const CSelectNode& rec, CFPoint& c1, CFPoint& c2) const
{
    const CFPoint n = ListPoint(m_PointList, rec.m_posNode);
    const CFPoint p = ListPoint(m_PointList, rec.m_posPrevNode);
    const CFPoint q = ListPoint(m_PointList, rec.m_posNextNode);
    // For a line the direction runs from the outer end to the node and the curvature is 0. For a
    // curve the direction is that of its outer control, with the curvature taken at t = 0 of the
    // incoming and t = 1 of the outgoing curve, the two ends that survive the merge.
    CFVector startDir(n - p);
    CFVector endDir(n - q);
    double k0 = 0.0;
    double k1 = 0.0;
    if (rec.m_nInKind == kSegmentBezier) {
        const CFPoint a1 = ListPoint(m_PointList, rec.m_posInControl1);
        const CFPoint a2 = ListPoint(m_PointList, rec.m_posInControl2);
        startDir = CFVector(a1 - p);
        k0 = CurvatureAt(p, a1, a2, n, 0.0);
    }
    if (rec.m_nOutKind == kSegmentBezier) {
        const CFPoint b1 = ListPoint(m_PointList, rec.m_posOutControl1);
        const CFPoint b2 = ListPoint(m_PointList, rec.m_posOutControl2);
        endDir = CFVector(b2 - q);
        k1 = CurvatureAt(n, b1, b2, q, 1.0);
    }
    // The fallback is set first: p plus startDir is the outer control itself for a curve, or the
    // deleted node for a line. The solved controls replace it only if BezierFromEndCurvatures
    // succeeds with finite values.
    c1 = p + CFPoint(startDir);
    c2 = q + CFPoint(endDir);
    // A zero-length direction has no unit vector: the outer controls stay as they are.
    if (startDir.GetLength() > 0.0 && endDir.GetLength() > 0.0) {
        CFPoint s1, s2;
        if (BezierFromEndCurvatures(p, q, startDir, endDir, k0, k1, s1, s2) && IsFinitePoint(s1) && IsFinitePoint(s2)) {
            c1 = s1;
            c2 = s2;
        }
    }
}

void CPolyLine::MergeSegmentsAt(const CSelectNode& rec)
{
    // Computed before any removal, because the result depends on the controls removed below.
    // outEnd is looked up early for the same reason: for a curve it is found by stepping past the
    // outgoing control 2.
    CFPoint c1, c2;
    GetMergedControls(rec, c1, c2);
    // The point that ends the outgoing segment: a node, or a close point that must stay.
    const POSITION outEnd = PointAfter(m_PointList, rec.m_nOutKind == kSegmentBezier ? rec.m_posOutControl2 : rec.m_posNode);
    for (POSITION pos : {rec.m_posInControl1, rec.m_posInControl2, rec.m_posOutControl1, rec.m_posOutControl2}) {
        if (pos != nullptr)
            m_PointList.RemoveAt(pos);
    }
    // Unless the node is the figure's start, it now stands between the new controls and their end
    // point, until DeleteNodes removes it.
    const POSITION n1 = m_PointList.InsertAfter(rec.m_posPrevNode, CPLPoint(c1, PL_BEZIERTO));
    m_PointList.InsertAfter(n1, CPLPoint(c2, PL_BEZIERTO));
    // The merged segment is a curve even if the outgoing one was a line, so the node that ends it
    // must have the curve type.
    if (outEnd != nullptr && !IsCloseAt(m_PointList, outEnd))
        m_PointList.GetAt(outEnd).type = PL_BEZIERTO;
}

// ---- TOLINE, TOCURVE, CUSP

void CPolyLine::NodesToLine(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        if (rec.m_nInKind != kSegmentBezier)
            continue;
        rec.m_nInKind = kSegmentLine;
        // A moveto's incoming curve is the closing one: its close point stays and closes
        // the figure with a line.
        if (rec.m_posNode != rec.m_posFigureStart)
            m_PointList.GetAt(rec.m_posNode).type = PL_LINETO;
        m_PointList.RemoveAt(rec.m_posInControl1);
        m_PointList.RemoveAt(rec.m_posInControl2);
        rec.m_posInControl1 = rec.m_posInControl2 = nullptr;
    }
    // A second pass, because a converted segment is also the outgoing one of the node before it,
    // and that node's record may have been handled already.
    for (CSelectNode& rec : pState->m_SelNodes)
        CompleteSelectNode(rec);
    RedrawChangedShape(*this, pView);
    record.Close(pView);
}

void CPolyLine::NodesToCurve(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        if (rec.m_nInKind != kSegmentLine)
            continue;
        rec.m_nInKind = kSegmentBezier;
        const CFPoint p = ListPoint(m_PointList, rec.m_posPrevNode);
        const CFPoint n = ListPoint(m_PointList, rec.m_posNode);
        if (rec.m_posNode != rec.m_posFigureStart)
            m_PointList.GetAt(rec.m_posNode).type = PL_BEZIERTO;
        // Controls at one and two thirds of a straight line keep its shape: (0, 0) to (9, 3) gets
        // (3, 1) and (6, 2). Inserting after the previous node puts them ahead of the node, or of
        // the close point when the node is the moveto.
        rec.m_posInControl1 = m_PointList.InsertAfter(rec.m_posPrevNode, CPLPoint(PointAlong(p, n, 1.0 / 3.0), PL_BEZIERTO));
        rec.m_posInControl2 = m_PointList.InsertAfter(rec.m_posInControl1, CPLPoint(PointAlong(p, n, 2.0 / 3.0), PL_BEZIERTO));
    }
    for (CSelectNode& rec : pState->m_SelNodes)
        CompleteSelectNode(rec);
    // Controls a third of the way along each side keep the bounds, yet they are read again
    // like after any other change.
    RedrawChangedShape(*this, pView);
    record.Close(pView);
}

void CPolyLine::CuspNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    // The kind shows its effect later: ReadNodeHandles copies it into the handles that a drag
    // changes. No point moves here, so the bounds stay valid.
    for (CSelectNode& rec : pState->m_SelNodes)
        rec.m_nNodeKind = kNodeCusp;
    Invalidate(pView, TRUE);
    pView->UpdateNodeEditorButtons();
}

// ---- SMOOTH, SYMMETRICAL

void CPolyLine::AlignNodeControls(CSelectNode& rec)
{
    const CFPoint n = ListPoint(m_PointList, rec.m_posNode);
    // Turns a control around the node n and keeps its distance. With n at (0, 0), a direction of
    // (1, 0) and the control at (3, 4), 5 units away, it lands on (5, 0).
    auto placeAlong = [&](POSITION control, const CFVector& direction) {
        // Without a direction the control stays where it is.
        if (!(direction.GetLength() > 0.0))
            return FALSE;
        CPLPoint& c = m_PointList.GetAt(control);
        const double length = CFVector(c - n).GetLength();
        static_cast<CFPoint&>(c) = PointFromNode(n, UnitVector(direction), length);
        return TRUE;
    };
    BOOL bAligned = FALSE;
    // Next to a line the line sets the direction, running from its far end through the node, and
    // the one curve control is turned onto its extension. Two lines have no control to turn, and
    // the node keeps its kind.
    if (rec.m_nInKind == kSegmentLine && rec.m_nOutKind == kSegmentBezier) {
        bAligned = placeAlong(rec.m_posOutControl1, CFVector(n - ListPoint(m_PointList, rec.m_posPrevNode)));
    } else if (rec.m_nInKind == kSegmentBezier && rec.m_nOutKind == kSegmentLine) {
        bAligned = placeAlong(rec.m_posInControl2, CFVector(n - ListPoint(m_PointList, rec.m_posNextNode)));
    } else if (rec.m_nInKind == kSegmentBezier && rec.m_nOutKind == kSegmentBezier) {
        const CFVector d = SmoothDirectionAt(rec);
        if (d.GetLength() > 0.0) {
            CPLPoint& a = m_PointList.GetAt(rec.m_posInControl2);
            CPLPoint& b = m_PointList.GetAt(rec.m_posOutControl1);
            const double la = CFVector(a - n).GetLength();
            const double lb = CFVector(b - n).GetLength();
            // d points towards the outgoing side, hence the minus sign for the incoming control.
            // Each control keeps its own length here, while SymmetricalNodes evens them out.
            static_cast<CFPoint&>(a) = PointFromNode(n, d, -la);
            static_cast<CFPoint&>(b) = PointFromNode(n, d, lb);
            bAligned = TRUE;
        }
    }
    if (bAligned) {
        rec.m_nNodeKind = kNodeSmooth;
        InvalidateBounds();
    }
}

CFVector CPolyLine::SmoothDirectionAt(const CSelectNode& rec) const
{
    const CFPoint n = m_PointList.GetAt(rec.m_posNode);
    // a and b are the unit directions to the two controls, and b minus a is the common line that
    // turns both by the same angle. For a = (-1, 0) and b = (0, 1) it is (1, 1), about (0.71,
    // 0.71) as a unit vector. Controls lying in the same direction give a zero difference, so the
    // callers test the length.
    const CFVector a = UnitVector(CFVector(m_PointList.GetAt(rec.m_posInControl2) - n));
    const CFVector b = UnitVector(CFVector(m_PointList.GetAt(rec.m_posOutControl1) - n));
    return UnitVector(CFVector(b.x - a.x, b.y - a.y));
}

void CPolyLine::SmoothNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        if (rec.HasBothSegments())
            AlignNodeControls(rec);
    }
    RedrawChangedShape(*this, pView);
    record.Close(pView);
}

void CPolyLine::SymmetricalNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    DrawSelectedNodesOnView(pView);
    for (CSelectNode& rec : pState->m_SelNodes) {
        if (!rec.HasBothSegments())
            continue;
        // A line has no control to mirror, so such a node can at most become smooth.
        if (rec.m_nInKind != kSegmentBezier || rec.m_nOutKind != kSegmentBezier) {
            AlignNodeControls(rec);
            continue;
        }
        const CFVector d = SmoothDirectionAt(rec);
        if (!(d.GetLength() > 0.0))
            continue;
        const CFPoint n = ListPoint(m_PointList, rec.m_posNode);
        CPLPoint& a = m_PointList.GetAt(rec.m_posInControl2);
        CPLPoint& b = m_PointList.GetAt(rec.m_posOutControl1);
        // Both controls get the mean distance: 4 and 10 become 7 and 7.
        const double m = (CFVector(a - n).GetLength() + CFVector(b - n).GetLength()) / 2.0;
        static_cast<CFPoint&>(a) = PointFromNode(n, d, -m);
        static_cast<CFPoint&>(b) = PointFromNode(n, d, m);
        rec.m_nNodeKind = kNodeSymmetrical;
    }
    RedrawChangedShape(*this, pView);
    record.Close(pView);
}

// ---- REDUCE

void CPolyLine::ReduceNodes(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr || pState->m_SelNodes.IsEmpty())
        return;
    const CNodeShapeRecord record = PathShapeRecord(*this);
    DrawSelectedNodesOnView(pView);
    CSelectNodeList& selection = pState->m_SelNodes;
    BOOL bChanged = FALSE;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        // GetNext steps pos on before the entry can be removed, so taking out the current one
        // leaves the walk intact.
        const POSITION at = pos;
        CSelectNode& rec = selection.GetNext(pos);
        // Until the first merge the list is unchanged and the records still match it; afterwards a
        // neighbour's positions may be gone and are read again.
        if (bChanged)
            RelocateSelectNode(rec);
        if (rec.m_posNode == nullptr) {
            selection.RemoveAt(at);
            continue;
        }
        if (rec.m_nInKind != kSegmentBezier || rec.m_nOutKind != kSegmentBezier)
            continue;
        CBezierCtrlPts merged;
        // A pair that cannot be merged is skipped, and its node stays in the path and in the
        // selection.
        if (!MergeBezierPair(ListPoint(m_PointList, rec.m_posPrevNode), ListPoint(m_PointList, rec.m_posInControl1),
                             ListPoint(m_PointList, rec.m_posInControl2), ListPoint(m_PointList, rec.m_posNode),
                             ListPoint(m_PointList, rec.m_posNode), ListPoint(m_PointList, rec.m_posOutControl1),
                             ListPoint(m_PointList, rec.m_posOutControl2), ListPoint(m_PointList, rec.m_posNextNode), &merged))
            continue;
        const POSITION n = rec.m_posNode;
        const BOOL bMoveTo = n == rec.m_posFigureStart;
        for (POSITION control : {rec.m_posInControl1, rec.m_posInControl2, rec.m_posOutControl1, rec.m_posOutControl2})
            m_PointList.RemoveAt(control);
        const POSITION after = PointAfter(m_PointList, n);
        m_PointList.RemoveAt(n);
        // The closed figure's moveto went: the next node starts the figure.
        if (bMoveTo && after != nullptr)
            m_PointList.GetAt(after).type = PL_MOVETO;
        // The point that ends the merged curve already ended the outgoing one, so unlike in
        // MergeSegmentsAt its type needs no change.
        const POSITION c1 = m_PointList.InsertAfter(rec.m_posPrevNode, CPLPoint(merged.p1, PL_BEZIERTO));
        m_PointList.InsertAfter(c1, CPLPoint(merged.p2, PL_BEZIERTO));
        selection.RemoveAt(at);
        // Other records of the removed node forget it.
        for (CSelectNode& other : selection) {
            if (other.m_posNode == n)
                other.m_posNode = nullptr;
        }
        bChanged = TRUE;
    }
    if (bChanged) {
        // Records passed before the last merge have not seen it yet, so the remaining ones are
        // read again.
        for (CSelectNode& rec : selection)
            RelocateSelectNode(rec);
        InvalidateBounds();
        Invalidate(pView, TRUE);
        pView->UpdateNodeEditorButtons();
    }
    // The marks were drawn off at the start, so they are drawn again even when nothing was merged.
    DrawSelectedNodesOnView(pView);
    record.Record();
}
