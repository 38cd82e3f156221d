// Node selection on a path: the hit tests with their reach and ties, the records of closed
// figures' movetos, stepping between nodes, the rectangle selection, relocation, the marks and
// the Node Editor's buttons.
#include "tests/paths/pathtest.h"

#include <algorithm>
#include <memory>

using namespace pathtest;

namespace {

// A closed triangle; the closing segment is a line or a Bezier.
std::unique_ptr<CPolyLine> Triangle(bool bClosingCurve)
{
    // The close point ends the closing Bezier, so the two points before it are its controls: the
    // list is moveto 0, nodes 1 and 2, controls 3 and 4, close point 5. With a line the close
    // point is index 3. Node indices 0 to 2 are the same in both forms, which lets one test check
    // both.
    if (bClosingCurve)
        return std::unique_ptr<CPolyLine>(NewPath({{20, 20, PL_MOVETO}, {100, 20, PL_LINETO}, {60, 100, PL_LINETO},
                                                   {40, 90, PL_BEZIERTO}, {20, 60, PL_BEZIERTO}, {20, 20, PL_CLOSEFIGURE}}));
    return std::unique_ptr<CPolyLine>(
        NewPath({{20, 20, PL_MOVETO}, {100, 20, PL_LINETO}, {60, 100, PL_LINETO}, {20, 20, PL_CLOSEFIGURE}}));
}

} // namespace

TEST(NodeSelectionTest, HitReachIsBelowSixPixelsAndTheFirstOfEqualNodesWins)
{
    NodeView view;
    std::unique_ptr<CPolyLine> path(NewPath({{50, 50, PL_MOVETO}, {70, 50, PL_LINETO}, {80, 50, PL_LINETO}}));
    // The view maps one document point to one pixel, so the offsets below are pixel distances. The
    // reach is measured as |dx| + |dy|: (53, 52) is 3 + 2 = 5 from the first node and hits, while
    // (54, 52) is 4 + 2 = 6 and misses, though its straight distance is only about 4.5.
    struct Case {
        double x, y; // document point
        bool hit;
        int node; // index of the node hit
    } cases[] = {
        {55, 50, true, 0}, {53, 52, true, 0}, {56, 50, false, -1}, {54, 52, false, -1}, {50, 44, false, -1},
        // Halfway between (70, 50) and (80, 50): the first of them in the path.
        {75, 50, true, 1},
        {76, 50, true, 2},
    };
    for (const Case& c : cases) {
        CSelectNode rec;
        const CPoint q = view.At(c.x, c.y);
        const bool hit = path->HitTestNode(&view, q.x, q.y, rec) != FALSE;
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
        // A miss has node -1, which PositionAt would turn into the head position, so the index is
        // compared only after a hit.
        if (hit) {
            EXPECT_EQ(rec.m_posNode, PositionAt(path->m_PointList, c.node)) << c.x << "," << c.y;
        }
    }
}

TEST(NodeSelectionTest, ClosedFigureMovetoComesInByTheClosingSegment)
{
    for (bool bCurve : {false, true}) {
        NodeView view;
        auto path = Triangle(bCurve);
        const CPLPointList& list = path->m_PointList;
        CSelectNode rec;
        const CPoint q = view.At(20, 20);
        // The moveto and the close point share (20, 20), so this is a tie as well; the record must
        // name the moveto, with the close point kept apart as the figure's end.
        ASSERT_TRUE(path->HitTestNode(&view, q.x, q.y, rec));
        EXPECT_EQ(rec.m_posNode, list.GetHeadPosition());
        EXPECT_EQ(rec.m_posFigureEnd, list.GetTailPosition());
        // The last node is the one before the closing segment, not simply the element before the
        // tail: with a curve, indices 3 and 4 are controls and must be skipped.
        EXPECT_EQ(rec.m_posFigureLastNode, PositionAt(list, 2));
        EXPECT_EQ(rec.m_posPrevNode, PositionAt(list, 2));
        EXPECT_EQ(rec.m_nInKind, bCurve ? kSegmentBezier : kSegmentLine);
        EXPECT_EQ(rec.m_nOutKind, kSegmentLine);
        EXPECT_EQ(rec.m_posNextNode, PositionAt(list, 1));
        if (bCurve) {
            EXPECT_EQ(rec.m_posInControl1, PositionAt(list, 3));
            EXPECT_EQ(rec.m_posInControl2, PositionAt(list, 4));
        }

        // Back to the last node, whose way out is the closing segment to the moveto.
        path->SelectPrevNode(rec);
        EXPECT_EQ(rec.m_posNode, PositionAt(list, 2));
        EXPECT_EQ(rec.m_nOutKind, bCurve ? kSegmentBezier : kSegmentLine);
        EXPECT_EQ(rec.m_posNextNode, list.GetHeadPosition());
        EXPECT_EQ(rec.m_nInKind, kSegmentLine);
        EXPECT_EQ(rec.m_posPrevNode, PositionAt(list, 1));
        // And forward again.
        path->SelectNextNode(rec);
        // Stepping on from the last node must wrap to the moveto and not stop at the close point,
        // or the same corner would count as two nodes.
        EXPECT_EQ(rec.m_posNode, list.GetHeadPosition());
        EXPECT_EQ(rec.m_nInKind, bCurve ? kSegmentBezier : kSegmentLine);
        EXPECT_EQ(rec.m_posNextNode, PositionAt(list, 1));
    }
}

TEST(NodeSelectionTest, NodeKindFromTheControls)
{
    // The node is (50, 50), with a as the control before it and b the one after. Arms of -10 and
    // +10 are symmetrical, -10 and +30 on one line are only smooth, and (-10, -10) against (10,
    // -10) meet at a right angle, a cusp.
    struct Case {
        CFPoint a, b;
        int kind;
    } cases[] = {
        {{40, 50}, {60, 50}, kNodeSymmetrical},
        {{40.0005, 50}, {59.9995, 50.0005}, kNodeSymmetrical}, // within the point identity
        {{40, 50}, {80, 50}, kNodeSmooth},
        {{40, 40}, {60, 40}, kNodeCusp},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CPolyLine> path(NewPath({{0, 0, PL_MOVETO}, {10, 10, PL_BEZIERTO}, {c.a.x, c.a.y, PL_BEZIERTO},
                                                 {50, 50, PL_BEZIERTO}, {c.b.x, c.b.y, PL_BEZIERTO}, {90, 10, PL_BEZIERTO},
                                                 {100, 0, PL_BEZIERTO}}));
        // Only the figure's start and the node are filled in; RelocateSelectNode works out the
        // node's kind from the list and returns it.
        CSelectNode rec;
        rec.m_posFigureStart = path->m_PointList.GetHeadPosition();
        rec.m_posNode = PositionAt(path->m_PointList, 3);
        EXPECT_EQ(path->RelocateSelectNode(rec), c.kind) << c.b.x;
    }
}

TEST(NodeSelectionTest, RubberBandAddsOnlyNodesNotSelectedYet)
{
    NodeView view;
    std::unique_ptr<CPolyLine> path(NewPath({{20, 20, PL_MOVETO}, {40, 20, PL_LINETO}, {60, 20, PL_LINETO}, {20, 20, PL_CLOSEFIGURE},
                                             {100, 100, PL_MOVETO}, {120, 100, PL_LINETO}}));
    // The middle node is selected beforehand, so the rectangle should add just the two others and
    // reach a count of 3.
    ASSERT_TRUE(SelectNodeAt(*path, view, 40, 20));
    // Every node of the first figure, and none of the second.
    path->SelectNodesInRect(&view, CRect(view.At(10, 30), view.At(70, 10)));
    CSelectNodeList& sel = view.m_State.m_SelNodes;
    // The close point also lies in the rectangle at (20, 20) but is not a node of its own;
    // counting it would give 4.
    ASSERT_EQ(sel.GetCount(), 3);
    for (const CSelectNode& rec : sel) {
        EXPECT_EQ(rec.m_posFigureStart, path->m_PointList.GetHeadPosition());
        EXPECT_EQ(rec.m_posFigureEnd, PositionAt(path->m_PointList, 3));
        EXPECT_NE(rec.m_nInKind, kSegmentNone);
        EXPECT_NE(rec.m_nOutKind, kSegmentNone);
    }
    path->SelectNodesInRect(&view, CRect(view.At(10, 30), view.At(70, 10)));
    EXPECT_EQ(sel.GetCount(), 3);

    // A multi-node move then moves each selected node once.
    for (const CSelectNode& rec : sel)
        path->MoveSelectNode(rec, 1, 0);
    // A node recorded twice would have moved by 2. The close point stays at (20, 20) while its
    // moveto goes to (21, 20), since the figure's start stands for it.
    ExpectPoints(path->m_PointList, {{21, 20, PL_MOVETO}, {41, 20, PL_LINETO}, {61, 20, PL_LINETO}, {20, 20, PL_CLOSEFIGURE},
                                     {100, 100, PL_MOVETO}, {120, 100, PL_LINETO}});
}

TEST(NodeSelectionTest, RelocationForgetsARemovedNodeAndFollowsAMovedFigure)
{
    NodeView view;
    std::unique_ptr<CPolyLine> path(NewPath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {5, 5, PL_MOVETO}, {9, 9, PL_LINETO}, {5, 5, PL_CLOSEFIGURE}}));
    CSelectNode gone, kept;
    gone.m_posNode = PositionAt(path->m_PointList, 1);
    kept.m_posNode = PositionAt(path->m_PointList, 3);
    // Removing one element leaves the other POSITIONs valid: kept still names (9, 9), although its
    // index drops from 3 to 2 and its figure now starts at index 1. The position in gone no longer
    // belongs to the list, and relocation must report that as null.
    path->m_PointList.RemoveAt(gone.m_posNode);
    path->RelocateSelectNode(gone);
    EXPECT_EQ(gone.m_posNode, nullptr);
    path->RelocateSelectNode(kept);
    EXPECT_EQ(kept.m_posFigureStart, PositionAt(path->m_PointList, 1));
    EXPECT_EQ(kept.m_posFigureEnd, path->m_PointList.GetTailPosition());
    EXPECT_EQ(kept.m_nOutKind, kSegmentLine);
    EXPECT_EQ(kept.m_posNextNode, kept.m_posFigureStart);
}

TEST(NodeSelectionTest, SegmentHitGivesThePointAndParameter)
{
    NodeView view;
    std::unique_ptr<CPolyLine> path(NewPath({{20, 20, PL_MOVETO}, {120, 20, PL_LINETO}, {140, 60, PL_BEZIERTO},
                                             {160, 60, PL_BEZIERTO}, {180, 20, PL_BEZIERTO}}));
    CSelectSegment seg;
    // The click lies 3 above the line from x 20 to x 120, so its foot is (45, 20) and the
    // parameter (45 - 20) / 100 = 0.25.
    CPoint q = view.At(45, 23);
    ASSERT_TRUE(path->HitTestSegment(&view, q.x, q.y, seg));
    EXPECT_EQ(seg.m_nKind, kSegmentLine);
    EXPECT_NEAR(seg.m_dParameter, 0.25, 1e-9);
    EXPECT_NEAR(seg.m_ptPoint.x, 45, 1e-9);
    EXPECT_EQ(seg.m_posStartNode, path->m_PointList.GetHeadPosition());

    // At 0.5 this curve is at (150, 50), its top, where the tangent is level; a click 2 straight
    // above therefore has its nearest point at the same parameter.
    const CFPoint onCurve = DeCasteljau({120, 20}, {140, 60}, {160, 60}, {180, 20}, 0.5);
    q = view.At(onCurve.x, onCurve.y + 2);
    ASSERT_TRUE(path->HitTestSegment(&view, q.x, q.y, seg));
    EXPECT_EQ(seg.m_nKind, kSegmentBezier);
    EXPECT_EQ(seg.m_posControl1, PositionAt(path->m_PointList, 2));
    EXPECT_EQ(seg.m_posEndNode, path->m_PointList.GetTailPosition());
    EXPECT_NEAR(seg.m_dParameter, 0.5, 1e-3);
    // The parameter may be off by up to 1e-3, but the point must belong to the parameter actually
    // returned, so it is recomputed from that and held to 1e-9.
    const CFPoint expected = DeCasteljau({120, 20}, {140, 60}, {160, 60}, {180, 20}, seg.m_dParameter);
    EXPECT_NEAR(seg.m_ptPoint.x, expected.x, 1e-9);
    EXPECT_NEAR(seg.m_ptPoint.y, expected.y, 1e-9);

    // This point is 20 from the line and farther still from the curve, out of reach of both.
    q = view.At(80, 40);
    EXPECT_FALSE(path->HitTestSegment(&view, q.x, q.y, seg));
}

TEST(NodeSelectionTest, MarksDrawnTwiceLeaveTheSurfaceAsItWas)
{
    NodeView view;
    auto path = Triangle(true);
    view.Edit(path.get());
    const std::vector<COLORREF> clean = view.SurfacePixels();
    for (int nSelected : {1, 2}) {
        // The selection is rebuilt for each round, so one and two selected nodes are drawn
        // separately.
        view.m_State.m_SelNodes.RemoveAll();
        SelectNodeAt(*path, view, 20, 20);
        if (nSelected == 2)
            SelectNodeAt(*path, view, 100, 20);
        view.m_State.m_SelSegment.m_nKind = kSegmentLine;
        view.m_State.m_SelSegment.m_ptPoint = CFPoint(60, 20);
        CDC* pDC = view.GetViewDC();
        // This mode sets a pixel to NOT (pixel XOR pen), so a second identical drawing restores
        // it. That holds only if both calls draw the same marks with the same pens.
        pDC->SetROP2(R2_NOTXORPEN);
        path->DrawEditNodes(pDC, &view);
        // Without this check, a DrawEditNodes that drew nothing would pass the comparison below.
        EXPECT_NE(view.SurfacePixels(), clean);
        path->DrawEditNodes(pDC, &view);
        view.ReleaseViewDC(pDC);
        EXPECT_EQ(view.SurfacePixels(), clean) << nSelected;
    }
}

TEST(NodeSelectionTest, ButtonsFollowTheSelection)
{
    std::unique_ptr<CPolyLine> path(NewPath({{20, 20, PL_MOVETO}, {60, 20, PL_LINETO}, {80, 40, PL_BEZIERTO}, {90, 60, PL_BEZIERTO},
                                             {100, 80, PL_BEZIERTO}, {150, 150, PL_MOVETO}, {170, 150, PL_LINETO}}));
    struct Case {
        const char* what;
        std::vector<CFPoint> nodes;
        // Buttons from the list in all that are missing here must be off. In these cases the line
        // and curve buttons follow the segment into a selected node: (60, 20) is reached by a line
        // and offers only to-curve, though a curve leaves it. Break and the smoothing buttons need
        // a node with segments on both sides, so the open end (100, 80) has neither.
        std::vector<int> enabled;
    } cases[] = {
        {"nothing", {}, {}},
        {"a line's end before a curve", {{60, 20}}, {kNodeButtonAdd, kNodeButtonDelete, kNodeButtonToCurve, kNodeButtonBreak, kNodeButtonReduce, kNodeButtonSmooth, kNodeButtonSymmetrical, kNodeButtonExtract}},
        {"a curve's end", {{100, 80}}, {kNodeButtonAdd, kNodeButtonDelete, kNodeButtonToLine, kNodeButtonExtract}},
        {"ends of two figures", {{20, 20}, {170, 150}}, {kNodeButtonAdd, kNodeButtonDelete, kNodeButtonToCurve, kNodeButtonJoin, kNodeButtonAutoJoin}},
        {"both ends of one figure", {{20, 20}, {100, 80}}, {kNodeButtonAdd, kNodeButtonDelete, kNodeButtonToLine, kNodeButtonJoin, kNodeButtonAutoJoin, kNodeButtonExtract}},
    };
    const int all[] = {kNodeButtonAdd, kNodeButtonDelete, kNodeButtonToLine, kNodeButtonToCurve, kNodeButtonJoin, kNodeButtonBreak, kNodeButtonAutoJoin,
                       kNodeButtonExtract, kNodeButtonCusp, kNodeButtonSmooth, kNodeButtonSymmetrical, kNodeButtonReduce};
    for (const Case& c : cases) {
        // A fresh view per case starts with an empty button map, so no state carries over from the
        // case before.
        NodeView view;
        view.Edit(path.get());
        for (const CFPoint& p : c.nodes)
            ASSERT_TRUE(SelectNodeAt(*path, view, p.x, p.y)) << c.what;
        path->GetNodeButtonState(&view);
        // The elastic button is expected on even with nothing selected, which is why it is checked
        // apart from the others.
        EXPECT_TRUE(view.m_Buttons[kNodeButtonElastic]) << c.what;
        for (int control : all) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), control) != c.enabled.end();
            // at() throws for a button that was never reported, so GetNodeButtonState has to set
            // the disabled ones explicitly too.
            EXPECT_EQ(view.m_Buttons.at(control), expected) << c.what << ": control " << control;
        }
    }
}
