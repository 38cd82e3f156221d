// Breaking, joining and extracting figures, scenario by scenario, with the undo step each
// makes; and nothing at all without node editing on the path.
#include "tests/paths/pathtest.h"

using namespace pathtest;

namespace {

// A path under node editing in a drawing of its own, plus a copy of its points from before the
// operation. The tests run an operation on pPath through the view, then compare the outcome, or
// the list after Undo, with that copy.
struct FigureScene {
    explicit FigureScene(const std::vector<Pt>& points) : pPath(new CPolyLine)
    {
        for (const Pt& p : points)
            pPath->m_PointList.AddTail(CPLPoint(CFPoint(p.x, p.y), p.type));
        // Copied before any operation runs, so it stays the reference for what Undo has to give
        // back.
        before.AddTail(&pPath->m_PointList);
        d.all.AddItem(pPath);
        view.m_pDrawing = &d.all;
        view.Edit(pPath);
    }
    // Declared before view and so destroyed after it: the view's m_pDrawing points into this
    // member.
    Drawing d;
    NodeView view;
    CPolyLine* pPath;
    CPLPointList before;
};

enum Op { kBreak, kJoin, kAutoJoin };

// The operations get no nodes as arguments. They work on the selection held in the view's state,
// so the nodes must be selected before this call.
void RunFigureOp(CPolyLine* pPath, NodeView& view, Op op)
{
    switch (op) {
    case kBreak:
        pPath->BreakNodes(&view);
        break;
    case kJoin:
        pPath->JoinNodes(&view);
        break;
    case kAutoJoin:
        pPath->AutoJoinNodes(&view);
        break;
    }
}

// Three nodes in four points: the PL_CLOSEFIGURE point repeats the moveto's coordinates and ends
// the closing side from (20, 30).
const std::vector<Pt> kTriangle = {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {20, 30, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}};
const std::vector<Pt> kOpen = {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {40, 30, PL_LINETO}};
const std::vector<Pt> kTwoOpen = {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {100, 0, PL_MOVETO}, {100, 40, PL_LINETO}};
// Here the PL_CLOSEFIGURE point is also the end of a Bezier: the two PL_BEZIERTO points before it
// are the controls of the closing curve from (40, 30) back to (0, 0).
const std::vector<Pt> kClosedByCurve = {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {40, 30, PL_BEZIERTO}, {0, 30, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}};

} // namespace

TEST(FigureOperationsTest, Scenarios)
{
    // A break doubles the node. The triangle broken at (40, 0) starts and ends there, and its old
    // closing point (0, 0) turns into a plain PL_LINETO; the open figure broken at (40, 0) ends
    // there and a second figure starts on the same spot.
    struct Case {
        const char* what;
        Op op;
        std::vector<Pt> path;
        std::vector<CFPoint> selected;
        // Auto-join keeps both ends and links them by a line, while join replaces them by one node
        // at their middle: (0, 0) and (40, 30) give (20, 15). One figure is reversed where the
        // ends would not otherwise meet, as when two starts or two last ends are joined.
        std::vector<Pt> result;
    } cases[] = {
        {"break a triangle at one node", kBreak, kTriangle, {{40, 0}},
         {{40, 0, PL_MOVETO}, {20, 30, PL_LINETO}, {0, 0, PL_LINETO}, {40, 0, PL_LINETO}}},
        {"break a triangle at its moveto", kBreak, kTriangle, {{0, 0}},
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {20, 30, PL_LINETO}, {0, 0, PL_LINETO}}},
        {"break an open figure in the middle", kBreak, kOpen, {{40, 0}},
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {40, 0, PL_MOVETO}, {40, 30, PL_LINETO}}},
        {"break at an open figure's end changes nothing", kBreak, kOpen, {{40, 30}}, kOpen},
        {"a figure closed by a curve without selected nodes stays closed", kBreak,
         {kClosedByCurve[0], kClosedByCurve[1], kClosedByCurve[2], kClosedByCurve[3], kClosedByCurve[4], {100, 0, PL_MOVETO}, {120, 0, PL_LINETO}, {140, 0, PL_LINETO}},
         {{120, 0}},
         {kClosedByCurve[0], kClosedByCurve[1], kClosedByCurve[2], kClosedByCurve[3], kClosedByCurve[4], {100, 0, PL_MOVETO}, {120, 0, PL_LINETO}, {120, 0, PL_MOVETO}, {140, 0, PL_LINETO}}},
        {"auto-join both ends of one figure closes it", kAutoJoin, kOpen, {{0, 0}, {40, 30}},
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {40, 30, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}},
        {"auto-join two starts runs one figure backwards into the other", kAutoJoin, kTwoOpen, {{0, 0}, {100, 0}},
         {{100, 40, PL_MOVETO}, {100, 0, PL_LINETO}, {0, 0, PL_LINETO}, {40, 0, PL_LINETO}}},
        {"auto-join a last end to a start", kAutoJoin, kTwoOpen, {{40, 0}, {100, 0}},
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {100, 0, PL_LINETO}, {100, 40, PL_LINETO}}},
        {"auto-join two last ends", kAutoJoin, kTwoOpen, {{40, 0}, {100, 40}},
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {100, 40, PL_LINETO}, {100, 0, PL_LINETO}}},
        {"join both ends of one figure at their middle", kJoin, kOpen, {{0, 0}, {40, 30}},
         {{20, 15, PL_MOVETO}, {40, 0, PL_LINETO}, {20, 15, PL_CLOSEFIGURE}}},
        {"join a start to a last end", kJoin, kTwoOpen, {{0, 0}, {100, 40}},
         {{100, 0, PL_MOVETO}, {50, 20, PL_LINETO}, {40, 0, PL_LINETO}}},
        {"join two starts", kJoin, kTwoOpen, {{0, 0}, {100, 0}},
         {{100, 40, PL_MOVETO}, {50, 0, PL_LINETO}, {40, 0, PL_LINETO}}},
        {"three ends join nothing", kJoin,
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {100, 0, PL_MOVETO}, {100, 40, PL_LINETO}, {200, 0, PL_MOVETO}, {200, 40, PL_LINETO}},
         {{40, 0}, {100, 0}, {200, 0}},
         {{0, 0, PL_MOVETO}, {40, 0, PL_LINETO}, {100, 0, PL_MOVETO}, {100, 40, PL_LINETO}, {200, 0, PL_MOVETO}, {200, 40, PL_LINETO}}},
    };
    for (const Case& c : cases) {
        FigureScene s(c.path);
        // Nodes are found by their coordinates, so each case selects spots that are nodes of its
        // path. ASSERT ends the whole test at the first miss, since the operation would then run
        // on another selection than the case describes.
        for (const CFPoint& p : c.selected)
            ASSERT_TRUE(SelectNodeAt(*s.pPath, s.view, p.x, p.y)) << c.what;
        RunFigureOp(s.pPath, s.view, c.op);
        const std::vector<Pt> got = Points(s.pPath->m_PointList);
        ASSERT_EQ(got.size(), c.result.size()) << c.what;
        // Coordinates may come out of an average and get a tolerance; the point type decides how
        // the list is read and must match exactly.
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.result[i].x, 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got[i].y, c.result[i].y, 1e-9) << c.what << " " << i;
            EXPECT_EQ(got[i].type, c.result[i].type) << c.what << " " << i;
        }
        // These operations insert, drop and reorder points, so a record from before could refer to
        // the wrong one. The selection must be empty afterwards, also in the cases that leave the
        // path as it was.
        EXPECT_TRUE(s.view.m_State.m_SelNodes.IsEmpty()) << c.what;
        // Every one is one step, even when nothing changed.
        ASSERT_EQ(s.d.Undo().m_UndoList.GetCount(), 1) << c.what;
        // A single Undo has to bring back the whole list, types included, however many points the
        // operation touched.
        s.d.Undo().Undo();
        EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before)) << c.what;
    }
}

TEST(FigureOperationsTest, WithoutNodeEditingNothingHappens)
{
    for (Op op : {kBreak, kJoin, kAutoJoin}) {
        FigureScene s(kTwoOpen);
        s.view.Edit(s.pPath);
        // Two starts of different figures: the table above shows that both kinds of join would
        // merge the figures for this very selection.
        SelectNodeAt(*s.pPath, s.view, 0, 0);
        SelectNodeAt(*s.pPath, s.view, 100, 0);
        // Cleared only after selecting, so the operation meets a filled selection and this flag
        // alone holds it back.
        s.view.m_State.m_bActive = 0;
        RunFigureOp(s.pPath, s.view, op);
        EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before)) << op;
        // In the table even a fruitless operation records a step, so an empty undo list shows that
        // this one returned before recording.
        EXPECT_FALSE(s.d.Undo().CanUndo()) << op;
    }
}

TEST(FigureOperationsTest, ExtractMovesTheFigureIntoANewPathAndEmptiesTheSelection)
{
    // Nine points in three figures of two, five and two. The middle one goes, which leaves four
    // points in the source and needs the figures on either side to close up.
    FigureScene s({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {50, 50, PL_MOVETO}, {60, 50, PL_BEZIERTO}, {70, 60, PL_BEZIERTO},
                   {80, 50, PL_BEZIERTO}, {50, 50, PL_CLOSEFIGURE}, {100, 0, PL_MOVETO}, {110, 0, PL_LINETO}});
    // A width set on the source only, as a marker that would show up in the new path if attributes
    // were copied.
    s.pPath->m_LineCharacter.m_dWidth = 7;
    // Two nodes of the same figure still name one figure, so it is extracted once.
    SelectNodeAt(*s.pPath, s.view, 50, 50);
    SelectNodeAt(*s.pPath, s.view, 80, 50);
    s.pPath->ExtractSubpath(&s.view);
    ExpectPoints(s.pPath->m_PointList, {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {100, 0, PL_MOVETO}, {110, 0, PL_LINETO}});
    ASSERT_EQ(s.d.ItemCount(), 2);
    // The new path is expected at the tail of the layer's item list, behind its source.
    auto* pNew = static_cast<CPolyLine*>(s.d.Layer()->m_Graphes.m_ItemList.GetTail().m_pItem);
    ExpectPoints(pNew->m_PointList, {{50, 50, PL_MOVETO}, {60, 50, PL_BEZIERTO}, {70, 60, PL_BEZIERTO}, {80, 50, PL_BEZIERTO}, {50, 50, PL_CLOSEFIGURE}});
    // A new object's attributes, not the source's.
    EXPECT_NE(pNew->m_LineCharacter.m_dWidth, 7);
    EXPECT_EQ(s.view.m_State.GetItem(), pNew);
    // No record is left pointing into the list the figure left.
    EXPECT_TRUE(s.view.m_State.m_SelNodes.IsEmpty());

    // The removal from the source and the insertion of the new path form one step: one Undo
    // reverts both, and Redo does both again.
    s.d.Undo().Undo();
    EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before));
    EXPECT_EQ(s.d.ItemCount(), 1);
    s.d.Undo().Redo();
    EXPECT_EQ(s.d.ItemCount(), 2);
    EXPECT_EQ(s.pPath->m_PointList.GetCount(), 4);
}

TEST(FigureOperationsTest, ExtractNeedsOneFigureThatIsNotTheWholePath)
{
    FigureScene s(kTwoOpen);
    // The selection spans two figures, so there is no single one to extract.
    SelectNodeAt(*s.pPath, s.view, 0, 0);
    SelectNodeAt(*s.pPath, s.view, 100, 0);
    s.pPath->ExtractSubpath(&s.view);
    EXPECT_TRUE(SameList(s.pPath->m_PointList, s.before));
    EXPECT_EQ(s.d.ItemCount(), 1);
    // Unlike a break or join that changes nothing, a refused extraction leaves no undo step.
    EXPECT_FALSE(s.d.Undo().CanUndo());
}
