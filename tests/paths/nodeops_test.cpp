// The Node Editor's shape operations on paths, scenario by scenario: the point lists they
// leave, the selection, the undo step (one Undo gives the old list back exactly), with de
// Casteljau's construction as the oracle for splits.
#include "tests/paths/pathtest.h"

#include <cmath>

using namespace pathtest;

namespace {

// A path in a drawing under node editing in the view.
struct Scene {
    // The points are copied after Edit and before any selection or operation. A test that fills
    // the path later has to refresh the copy itself, as the delete cases do.
    explicit Scene(std::initializer_list<Pt> points) : pPath(NewPath(points))
    {
        d.all.AddItem(pPath);
        view.m_pDrawing = &d.all;
        view.Edit(pPath);
        before.AddTail(&pPath->m_PointList);
    }
    // Selects nodes by their coordinates, in the order given. The ASSERT leaves only this helper
    // when a node is not found; the calling test runs on with the nodes selected so far.
    void Select(std::initializer_list<CFPoint> nodes)
    {
        for (const CFPoint& p : nodes)
            ASSERT_TRUE(SelectNodeAt(*pPath, view, p.x, p.y)) << p.x << "," << p.y;
    }
    // One step back gives the list it started with, bit for bit.
    void ExpectUndoRestores()
    {
        // Exactly one Undo is made, so an operation that spread its changes over two steps would
        // fail the comparison.
        ASSERT_TRUE(d.Undo().CanUndo());
        d.Undo().Undo();
        EXPECT_TRUE(SameList(pPath->m_PointList, before));
    }
    Drawing d;
    NodeView view;
    CPolyLine* pPath;
    CPLPointList before;
};

// An arch symmetrical about x = 70. Halved at t = 0.5 it gives the first controls (30, 50) and
// (50, 65), the new node (70, 65), and the second controls (90, 65) and (110, 50).
const CFPoint kB0(20, 20), kB1(40, 80), kB2(100, 80), kB3(120, 20);

} // namespace

TEST(NodeOperationsTest, AddOnACurvePointSplitsItThereAndSelectsTheNewSmoothNode)
{
    Scene s({{kB0.x, kB0.y, PL_MOVETO}, {kB1.x, kB1.y, PL_BEZIERTO}, {kB2.x, kB2.y, PL_BEZIERTO}, {kB3.x, kB3.y, PL_BEZIERTO}});
    // The curve's end is selected as well, yet the result has seven points: the curve is split
    // once, at the point hit, and not halved again for its selected end.
    s.Select({kB3});
    const CFPoint mid = DeCasteljau(kB0, kB1, kB2, kB3, 0.3);
    // The view works in whole device units, so the hit need not fall at exactly 0.3.
    const CPoint q = s.view.At(mid.x, mid.y);
    ASSERT_TRUE(s.pPath->HitTestSegment(&s.view, q.x, q.y, s.view.m_State.m_SelSegment));
    // The expected points are built from the parameter the hit test reports, not from 0.3, so
    // rounding in the view cannot upset the comparison. It is read before AddNodes, which clears
    // the segment.
    const double t = s.view.m_State.m_SelSegment.m_dParameter;
    // Counted after selecting, so that only updates made by AddNodes itself would show.
    const int nUpdates = s.view.m_nButtonUpdates;
    s.pPath->AddNodes(&s.view);

    // The first piece's controls are the first construction points, the second piece's the
    // last ones.
    auto lerp = [t](CFPoint a, CFPoint b) { return CFPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); };
    // The three levels of the construction: a, b, c on the control polygon's sides, d and e
    // between those, and m on the curve. The middle point b belongs to neither piece.
    const CFPoint a = lerp(kB0, kB1), b = lerp(kB1, kB2), c = lerp(kB2, kB3), d = lerp(a, b), e = lerp(b, c), m = lerp(d, e);
    ExpectPoints(s.pPath->m_PointList, {{kB0.x, kB0.y, PL_MOVETO}, {a.x, a.y, PL_BEZIERTO}, {d.x, d.y, PL_BEZIERTO}, {m.x, m.y, PL_BEZIERTO},
                                        {e.x, e.y, PL_BEZIERTO}, {c.x, c.y, PL_BEZIERTO}, {kB3.x, kB3.y, PL_BEZIERTO}},
                 1e-9);
    CSelectNodeList& sel = s.view.m_State.m_SelNodes;
    ASSERT_EQ(sel.GetCount(), 1);
    // Index 3, after the moveto and the two controls of the first piece, is the new node; the
    // record of the old end has given way to it.
    EXPECT_EQ(sel.GetHead().m_posNode, PositionAt(s.pPath->m_PointList, 3));
    // The kind stored in the record and the kind GetNodeKind returns have to agree, since d, m and
    // e lie on one line.
    EXPECT_EQ(sel.GetHead().m_nNodeKind, kNodeSmooth);
    EXPECT_EQ(s.pPath->GetNodeKind(sel.GetHead()), kNodeSmooth);
    // The hit is used up: were it kept, it would describe a segment that has since been cut in
    // two.
    EXPECT_EQ(s.view.m_State.m_SelSegment.m_nKind, kSegmentNone);
    // One node was selected before and one is selected after, and the buttons are not updated
    // again.
    EXPECT_EQ(s.view.m_nButtonUpdates, nUpdates);
    s.ExpectUndoRestores();
}

TEST(NodeOperationsTest, AddOnALineInsertsThePointAndHalvesTheSelectedNodesIncomingSegments)
{
    Scene s({{0, 20, PL_MOVETO}, {100, 20, PL_LINETO}, {100, 120, PL_LINETO}, {140, 160, PL_BEZIERTO}, {180, 160, PL_BEZIERTO},
             {220, 120, PL_BEZIERTO}});
    // Each selected node has a different incoming segment: a line into (100, 120), a curve into
    // (220, 120), and none into (0, 20), the start of an open figure, which therefore adds
    // nothing.
    s.Select({{100, 120}, {220, 120}, {0, 20}});
    const CPoint q = s.view.At(30, 20);
    ASSERT_TRUE(s.pPath->HitTestSegment(&s.view, q.x, q.y, s.view.m_State.m_SelSegment));
    s.pPath->AddNodes(&s.view);
    // The hit adds (30, 20) to the first line. The line into (100, 120) is halved at (100, 70),
    // and the curve into (220, 120) at (160, 150), the average (100 + 3 * 140 + 3 * 180 + 220) / 8
    // in x.
    ExpectPoints(s.pPath->m_PointList,
                 {{0, 20, PL_MOVETO}, {30, 20, PL_LINETO}, {100, 20, PL_LINETO}, {100, 70, PL_LINETO}, {100, 120, PL_LINETO},
                  {120, 140, PL_BEZIERTO}, {140, 150, PL_BEZIERTO}, {160, 150, PL_BEZIERTO}, {180, 150, PL_BEZIERTO},
                  {200, 140, PL_BEZIERTO}, {220, 120, PL_BEZIERTO}});
    // The three old records and one for the curve's new middle node; the new line node is not
    // selected.
    EXPECT_EQ(s.view.m_State.m_SelNodes.GetCount(), 4);
    // Index 7 is (160, 150): the point hit and the line's middle have shifted the curve by two,
    // and two controls precede its new node.
    EXPECT_EQ(s.view.m_State.m_SelNodes.GetTail().m_posNode, PositionAt(s.pPath->m_PointList, 7));
    EXPECT_GT(s.view.m_nButtonUpdates, 0);
    s.ExpectUndoRestores();
}

TEST(NodeOperationsTest, ReduceUndoesAHalvingAndLeavesUnrelatedCurves)
{
    Scene s({{kB0.x, kB0.y, PL_MOVETO}, {kB1.x, kB1.y, PL_BEZIERTO}, {kB2.x, kB2.y, PL_BEZIERTO}, {kB3.x, kB3.y, PL_BEZIERTO}});
    s.Select({kB3});
    // No segment has been hit here, so the selected node's incoming curve is halved, at t = 0.5.
    s.pPath->AddNodes(&s.view);
    ASSERT_EQ(s.pPath->m_PointList.GetCount(), 7);
    // Leaves the middle node as the only one selected, so that reducing concerns just the join
    // between the two halves.
    s.view.m_State.m_SelNodes.RemoveAll();
    s.Select({DeCasteljau(kB0, kB1, kB2, kB3, 0.5)});
    s.pPath->ReduceNodes(&s.view);
    // The original controls are worked back from the halves, so they are compared with a small
    // tolerance rather than bit for bit.
    ExpectPoints(s.pPath->m_PointList,
                 {{kB0.x, kB0.y, PL_MOVETO}, {kB1.x, kB1.y, PL_BEZIERTO}, {kB2.x, kB2.y, PL_BEZIERTO}, {kB3.x, kB3.y, PL_BEZIERTO}}, 0.002);
    EXPECT_TRUE(s.view.m_State.m_SelNodes.IsEmpty());

    // Two curves that are not one cubic: nothing merges, but the step is recorded.
    Scene u({{0, 0, PL_MOVETO}, {10, 30, PL_BEZIERTO}, {40, 40, PL_BEZIERTO}, {50, 40, PL_BEZIERTO}, {60, 40, PL_BEZIERTO},
             {90, 0, PL_BEZIERTO}, {100, 0, PL_BEZIERTO}});
    // The controls (40, 40) and (60, 40) mirror each other about the node, so the join looks like
    // a halving. The outer controls disagree: the first curve asks for a middle construction point
    // 2 * (40, 40) - (10, 30) = (70, 50), the second for 2 * (60, 40) - (90, 0) = (30, 80).
    u.Select({{50, 40}});
    // Compared as a difference, so that the check does not depend on what the list held before.
    const INT_PTR nSteps = u.d.Undo().m_UndoList.GetCount();
    u.pPath->ReduceNodes(&u.view);
    EXPECT_TRUE(SameList(u.pPath->m_PointList, u.before));
    EXPECT_EQ(u.d.Undo().m_UndoList.GetCount(), nSteps + 1);
    // The node is still there and stays selected, whereas a merged node takes its record with it.
    EXPECT_EQ(u.view.m_State.m_SelNodes.GetCount(), 1);
}

TEST(NodeOperationsTest, DeleteCases)
{
    // A figure left with a single node disappears as a whole, moveto included, and other figures
    // in the path stay as they are. Where a line and a curve meet at the deleted node, one curve
    // replaces both; for the straight pair its controls sit on its ends, (0, 0) and (40, 0).
    struct Case {
        const char* what;
        std::vector<Pt> path;
        std::vector<CFPoint> selected;
        std::vector<Pt> left;
    } cases[] = {
        {"middle of a straight open figure", {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {20, 5, PL_LINETO}}, {{10, 0}},
         {{0, 0, PL_MOVETO}, {20, 5, PL_LINETO}}},
        {"end of a two-node figure takes the figure",
         {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {50, 50, PL_MOVETO}, {60, 50, PL_LINETO}, {70, 60, PL_LINETO}}, {{10, 0}},
         {{50, 50, PL_MOVETO}, {60, 50, PL_LINETO}, {70, 60, PL_LINETO}}},
        {"start of an open figure", {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {20, 5, PL_LINETO}}, {{0, 0}},
         {{10, 0, PL_MOVETO}, {20, 5, PL_LINETO}}},
        {"any node of a two-node closed figure",
         {{50, 50, PL_MOVETO}, {60, 50, PL_LINETO}, {70, 60, PL_LINETO}, {0, 0, PL_MOVETO}, {10, 10, PL_BEZIERTO}, {20, 10, PL_BEZIERTO},
          {30, 0, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}},
         {{30, 0}},
         {{50, 50, PL_MOVETO}, {60, 50, PL_LINETO}, {70, 60, PL_LINETO}}},
        {"moveto of a closed straight figure",
         {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}, {0, 10, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}, {{0, 0}},
         {{10, 0, PL_MOVETO}, {10, 10, PL_LINETO}, {0, 10, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}},
        {"a line and a straight curve become one straight curve",
         {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {20, 0, PL_BEZIERTO}, {30, 0, PL_BEZIERTO}, {40, 0, PL_BEZIERTO}}, {{10, 0}},
         {{0, 0, PL_MOVETO}, {0, 0, PL_BEZIERTO}, {40, 0, PL_BEZIERTO}, {40, 0, PL_BEZIERTO}}},
    };
    for (const Case& c : cases) {
        // The scene starts empty because its constructor takes an initializer list and the case
        // holds a vector; the points are appended to the path already being edited.
        Scene s({});
        for (const Pt& p : c.path)
            s.pPath->m_PointList.AddTail(CPLPoint(CFPoint(p.x, p.y), p.type));
        // The constructor copied the empty list, so the copy is taken anew, or the Undo check
        // would compare with nothing.
        s.before.RemoveAll();
        s.before.AddTail(&s.pPath->m_PointList);
        for (const CFPoint& p : c.selected)
            ASSERT_TRUE(SelectNodeAt(*s.pPath, s.view, p.x, p.y)) << c.what;
        s.pPath->DeleteNodes(&s.view);
        const std::vector<Pt> got = Points(s.pPath->m_PointList);
        ASSERT_EQ(got.size(), c.left.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.left[i].x, 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got[i].y, c.left[i].y, 1e-9) << c.what << " " << i;
            EXPECT_EQ(got[i].type, c.left[i].type) << c.what << " " << i;
        }
        // The records of deleted nodes must go, as their positions no longer exist in the list.
        EXPECT_TRUE(s.view.m_State.m_SelNodes.IsEmpty()) << c.what;
        s.ExpectUndoRestores();
    }
}

TEST(NodeOperationsTest, DeleteOfTheNodeBetweenTwoHalvesRebuildsTheCurve)
{
    Scene s({{kB0.x, kB0.y, PL_MOVETO}, {kB1.x, kB1.y, PL_BEZIERTO}, {kB2.x, kB2.y, PL_BEZIERTO}, {kB3.x, kB3.y, PL_BEZIERTO}});
    s.Select({kB3});
    s.pPath->AddNodes(&s.view);
    s.view.m_State.m_SelNodes.RemoveAll();
    // The join of the two halves, (70, 65). Deleting it should give one curve through the same
    // shape, not a straight line between the neighbours.
    s.Select({DeCasteljau(kB0, kB1, kB2, kB3, 0.5)});
    s.pPath->DeleteNodes(&s.view);
    // The tolerance is wider than for ReduceNodes: deletion has to come close to the old curve,
    // not to hit its controls exactly.
    ExpectPoints(s.pPath->m_PointList,
                 {{kB0.x, kB0.y, PL_MOVETO}, {kB1.x, kB1.y, PL_BEZIERTO}, {kB2.x, kB2.y, PL_BEZIERTO}, {kB3.x, kB3.y, PL_BEZIERTO}}, 0.01);
}

TEST(NodeOperationsTest, DeletingAClosedFiguresMovetoKeepsTheFigureClosedByOneCurve)
{
    // Both segments at the moveto go: the closing curve from (40, 40) and the line to (40, 0). One
    // curve from (40, 40) to the new start replaces them, so six points become five.
    Scene s({{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {40, 40, PL_LINETO}, {20, 60, PL_BEZIERTO}, {0, 40, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}});
    s.Select({{0, 0}});
    s.pPath->DeleteNodes(&s.view);
    const std::vector<Pt> got = Points(s.pPath->m_PointList);
    ASSERT_EQ(got.size(), 5u);
    const int types[] = {PL_MOVETO, PL_LINETO, PL_BEZIERTO, PL_BEZIERTO, PL_CLOSEFIGURE};
    // The controls of the replacing curve are not fixed here. The test asks for the order of
    // types, for finite numbers and, further down, for the direction in which the curve leaves.
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, types[i]) << i;
        EXPECT_TRUE(std::isfinite(got[i].x) && std::isfinite(got[i].y)) << i;
    }
    // The former second node is now the moveto, with its coordinates taken over unchanged, hence
    // the exact comparison.
    EXPECT_EQ(got[0].x, 40);
    EXPECT_EQ(got[0].y, 0);
    // The closing curve leaves (40, 40) the way the old one did.
    EXPECT_NEAR((got[2].x - 40) * 20 - (got[2].y - 40) * (-20), 0, 1e-6);
    s.ExpectUndoRestores();
}

TEST(NodeOperationsTest, DeletingDownToOnePointTakesThePathOutOfTheDrawing)
{
    Scene s({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}});
    // A second item in the same layer, placed behind the path, makes it visible whether Undo
    // restores the place in the list and not just the item.
    CPolyLine* pOther = NewPath({{50, 50, PL_MOVETO}, {60, 60, PL_LINETO}});
    s.d.all.AddItem(pOther);
    s.Select({{0, 0}});
    // One point would remain, which is no figure, so the path itself is removed and node editing
    // ends.
    s.pPath->DeleteNodes(&s.view);
    EXPECT_FALSE(s.view.m_State.m_bActive);
    ASSERT_EQ(s.d.ItemCount(), 1);
    EXPECT_EQ(s.d.Layer()->m_Graphes.m_ItemList.GetHead().m_pItem, pOther);
    // Its old shape goes with it, and Undo brings it back in front of the other.
    EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before));
    // The test goes on using pPath: a removed path has to stay alive as long as an undo step can
    // bring it back.
    ASSERT_TRUE(s.d.Undo().CanUndo());
    s.d.Undo().Undo();
    ASSERT_EQ(s.d.ItemCount(), 2);
    EXPECT_EQ(s.d.Layer()->m_Graphes.m_ItemList.GetHead().m_pItem, s.pPath);
    EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before));
}

TEST(NodeOperationsTest, ToLineAndToCurveOnAClosedFiguresMoveto)
{
    // Closed by a curve: the closing segment becomes straight; and curved again, with its
    // controls at a third and two thirds.
    Scene s({{0, 0, PL_MOVETO}, {30, 0, PL_LINETO}, {30, 30, PL_LINETO}, {20, 40, PL_BEZIERTO}, {0, 40, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}});
    // A closed figure's moveto has the closing segment as its incoming one, so the conversions act
    // on the segment that ends in the PL_CLOSEFIGURE point.
    s.Select({{0, 0}});
    s.pPath->NodesToLine(&s.view);
    ExpectPoints(s.pPath->m_PointList, {{0, 0, PL_MOVETO}, {30, 0, PL_LINETO}, {30, 30, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}});
    // The record follows the change, which lets the next operation run on the same selection
    // without selecting again.
    EXPECT_EQ(s.view.m_State.m_SelNodes.GetHead().m_nInKind, kSegmentLine);
    // The line from (30, 30) to (0, 0) gets controls at (20, 20) and (10, 10), so the shape stays
    // straight although the segment is now a curve.
    s.pPath->NodesToCurve(&s.view);
    ExpectPoints(s.pPath->m_PointList,
                 {{0, 0, PL_MOVETO}, {30, 0, PL_LINETO}, {30, 30, PL_LINETO}, {20, 20, PL_BEZIERTO}, {10, 10, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}});
    const CSelectNode& rec = s.view.m_State.m_SelNodes.GetHead();
    EXPECT_EQ(rec.m_nInKind, kSegmentBezier);
    // The record must refer to the control just inserted, index 3, since the old controls were
    // removed by NodesToLine.
    EXPECT_EQ(rec.m_posInControl1, PositionAt(s.pPath->m_PointList, 3));
    // Each conversion is a step of its own, so it takes two Undos to get back to the start.
    EXPECT_EQ(s.d.Undo().m_UndoList.GetCount(), 2);
    s.d.Undo().Undo();
    s.d.Undo().Undo();
    EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before));
}

TEST(NodeOperationsTest, SmoothAndSymmetrical)
{
    // Beziers on both sides: smooth keeps each control's length, symmetrical averages them.
    Scene s({{0, 0, PL_MOVETO}, {0, 20, PL_BEZIERTO}, {40, 60, PL_BEZIERTO}, {50, 50, PL_BEZIERTO}, {80, 50, PL_BEZIERTO},
             {100, 20, PL_BEZIERTO}, {100, 0, PL_BEZIERTO}, {140, 0, PL_LINETO}, {150, 10, PL_BEZIERTO}, {160, 10, PL_BEZIERTO},
             {170, 0, PL_BEZIERTO}});
    s.Select({{50, 50}});
    s.pPath->SmoothNodes(&s.view);
    const std::vector<Pt> smooth = Points(s.pPath->m_PointList);
    // The two handles at (50, 50), as vectors from the node. They began as (-10, 10) and (30, 0),
    // with lengths of root 200 and 30; a zero cross product puts them on one line.
    const CFVector a(smooth[2].x - 50, smooth[2].y - 50), b(smooth[4].x - 50, smooth[4].y - 50);
    EXPECT_NEAR(a.GetLength(), std::sqrt(200.0), 1e-9);
    EXPECT_NEAR(b.GetLength(), 30, 1e-9);
    EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-9);
    EXPECT_EQ(s.view.m_State.m_SelNodes.GetHead().m_nNodeKind, kNodeSmooth);
    // Runs on the selection SmoothNodes left, so symmetrical starts from handles already on one
    // line.
    s.pPath->SymmetricalNodes(&s.view);
    const std::vector<Pt> sym = Points(s.pPath->m_PointList);
    // Mirrored controls average to the node, so their coordinates add up to twice 50.
    EXPECT_NEAR(sym[2].x + sym[4].x, 100, 1e-9);
    EXPECT_NEAR(sym[2].y + sym[4].y, 100, 1e-9);
    EXPECT_EQ(s.pPath->GetNodeKind(s.view.m_State.m_SelNodes.GetHead()), kNodeSymmetrical);

    // Beside a straight side the node only becomes smooth: the control continues the line.
    s.view.m_State.m_SelNodes.RemoveAll();
    // A line from (100, 0) comes in and a curve with its first control at (150, 10) goes out. A
    // line has no control to mirror, so equal lengths cannot be asked for.
    s.Select({{140, 0}});
    s.pPath->SymmetricalNodes(&s.view);
    EXPECT_EQ(s.view.m_State.m_SelNodes.GetHead().m_nNodeKind, kNodeSmooth);
    const std::vector<Pt> after = Points(s.pPath->m_PointList);
    // Index 8 is the control after (140, 0). It turns onto the line's extension and keeps its
    // distance, the root of 10 * 10 + 10 * 10, which puts it at about (154.14, 0).
    EXPECT_NEAR(after[8].y, 0, 1e-9);
    EXPECT_NEAR(after[8].x, 140 + std::sqrt(200.0), 1e-9);
}

TEST(NodeOperationsTest, AControlWithoutDirectionStaysWhereItIs)
{
    // Both controls on the same side: their difference has no direction, and a control on
    // its node has none either. Nothing moves and no coordinate becomes NaN.
    Scene s({{0, 0, PL_MOVETO}, {10, 10, PL_BEZIERTO}, {60, 60, PL_BEZIERTO}, {50, 50, PL_BEZIERTO}, {60, 60, PL_BEZIERTO},
             {90, 10, PL_BEZIERTO}, {100, 0, PL_BEZIERTO}, {100, 0, PL_LINETO}, {100, 0, PL_BEZIERTO}, {120, 10, PL_BEZIERTO},
             {130, 0, PL_BEZIERTO}});
    // The first node has both controls on (60, 60); the second is the end of an open figure and
    // has a curve on one side only.
    s.Select({{50, 50}, {130, 0}});
    s.pPath->SmoothNodes(&s.view);
    s.pPath->SymmetricalNodes(&s.view);
    s.pPath->DeleteNodes(&s.view);
    // Dividing by a zero length gives infinity or NaN without stopping the program, and the value
    // would spread to later results, so the coordinates are checked after the three operations in
    // a row.
    for (const Pt& p : Points(s.pPath->m_PointList)) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    s.view.m_State.m_SelNodes.RemoveAll();
    // Two nodes of the original path share this spot, joined by a line of zero length, which
    // offers no direction to align a control with.
    s.Select({{100, 0}});
    s.pPath->SmoothNodes(&s.view);
    for (const Pt& p : Points(s.pPath->m_PointList))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
