// Node editing through the view with the mouse: the node-edit tool takes an object, a press
// picks a handle, a node, a segment or nothing, and the drags change the path as one undo
// step each. Points are given in client pixels and compared in document points.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/shapetool.h"
#include "platform/gdi/dc.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

CPLPoint Pt(double x, double y, int nType)
{
    return CPLPoint(CFPoint(x, y), nType);
}

std::vector<CPLPoint> PointsOf(const CPLPointList& list)
{
    return std::vector<CPLPoint>(list.begin(), list.end());
}

bool SameList(const std::vector<CPLPoint>& a, const std::vector<CPLPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].type != b[i].type)
            return false;
    }
    return true;
}

CFPoint Lerp(const CFPoint& a, const CFPoint& b, double t)
{
    return CFPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// The point of a cubic Bezier at t by de Casteljau's construction.
CFPoint DeCasteljau(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double t)
{
    const CFPoint a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    const CFPoint d = Lerp(a, b, t), e = Lerp(b, c, t);
    return Lerp(d, e, t);
}

class NodeEdit : public DrawingView {
protected:
    void TearDown() override
    {
        CDragState::s_nDragMode = kNodeDragNone;
        DrawingView::TearDown();
    }

    // A path of the given points (document coordinates) in the drawing.
    CPolyLine* AddPath(std::initializer_list<CPLPoint> points)
    {
        auto* pPath = new CPolyLine;
        for (const CPLPoint& p : points)
            pPath->m_PointList.AddTail(p);
        m_pView->AddNewItem(pPath);
        return pPath;
    }
    // The Modifier with the item as the only selected one.
    void EditItem(CGItem* pItem)
    {
        m_pView->DeselectAll();
        m_pView->AddToSelection(CGExtItem(pItem));
        m_pView->OnToolModifier();
    }
    CNodeEditState& State() { return m_pView->m_NodeEdit; }
    CPoint Client(const CFPoint& p) const { return m_pView->DocToClient(p); }
    CPoint Client(const CPLPointList& list, int i) const { return Client(list.GetAt(list.FindIndex(i))); }
    CFPoint At(const CPLPointList& list, int i) const { return list.GetAt(list.FindIndex(i)); }
    // A drag in client pixels with one move on the way and one at the end.
    void DragBy(CPoint from, CSize by, UINT nFlags = 0)
    {
        const CPoint to = from + by;
        m_driver.LButtonDown(m_pView, from, nFlags);
        m_driver.MouseMove(m_pView, CPoint(from.x + by.cx / 2, from.y + by.cy / 2), nFlags | MK_LBUTTON);
        m_driver.MouseMove(m_pView, to, nFlags | MK_LBUTTON);
        m_driver.LButtonUp(m_pView, to, nFlags);
        m_driver.Pump();
    }
    // The document extent of a client one.
    CFPoint DocDelta(CPoint from, CSize by) const { return Doc(from + by) - Doc(from); }

    CShapeTool m_tool;
};

TEST_F(NodeEdit, ModifierEditsTheOnlySelectedObjectAndEmptiesTheSelection)
{
    CPolyLine* pA = AddPath({Pt(100, 100, PL_MOVETO), Pt(200, 100, PL_LINETO)});
    CPolyLine* pB = AddPath({Pt(100, 200, PL_MOVETO), Pt(200, 200, PL_LINETO)});
    EditItem(pA);
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeNodeEdit);
    EXPECT_TRUE(State().IsEditing());
    EXPECT_EQ(State().GetItem(), pA);
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());

    // Two selected: both deselected, no node editing.
    m_pView->AddToSelection(CGExtItem(pA));
    m_pView->AddToSelection(CGExtItem(pB));
    m_pView->OnToolModifier();
    EXPECT_FALSE(State().IsEditing());
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());
}

TEST_F(NodeEdit, APressOnAnotherObjectTakesItAndOneOnEmptySpaceKeepsTheCurrentOne)
{
    CPolyLine* pA = AddPath({Pt(100, 100, PL_MOVETO), Pt(200, 100, PL_LINETO)});
    CPolyLine* pB = AddPath({Pt(100, 300, PL_MOVETO), Pt(200, 300, PL_LINETO)});
    CDrawTool::s_nCurrentShape = kShapeNodeEdit;
    // Not editing yet: a press on an object starts node editing on it.
    Click(Client(CFPoint(150, 300)));
    EXPECT_EQ(State().GetItem(), pB);
    // Editing B: a click on A (nothing of B hit) switches to A, with no node selected.
    Click(Client(CFPoint(150, 100)));
    EXPECT_EQ(State().GetItem(), pA);
    EXPECT_TRUE(State().m_SelNodes.IsEmpty());
    // A click on empty space keeps A.
    Click(Client(CFPoint(400, 500)));
    EXPECT_EQ(State().GetItem(), pA);
    EXPECT_TRUE(State().IsEditing());
}

TEST_F(NodeEdit, DraggingANodeIsOneUndoStepThatRestoresTheListExactly)
{
    // A Bezier into node 3, then a line out of it: a cusp, so its incoming control moves with it.
    CPolyLine* pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(130, 160, PL_BEZIERTO),
                                Pt(170, 160, PL_BEZIERTO), Pt(200, 100, PL_BEZIERTO),
                                Pt(300, 100, PL_LINETO)});
    EditItem(pPath);
    const std::vector<CPLPoint> before = PointsOf(pPath->m_PointList);
    const CPoint node = Client(pPath->m_PointList, 3);
    const int nUndo = UndoCount();

    DragBy(node, CSize(20, -10));
    const CFPoint d = DocDelta(node, CSize(20, -10));
    EXPECT_NEAR(At(pPath->m_PointList, 3).x, 200 + d.x, 1e-9);
    EXPECT_NEAR(At(pPath->m_PointList, 3).y, 100 + d.y, 1e-9);
    EXPECT_NEAR(At(pPath->m_PointList, 2).x, 170 + d.x, 1e-9);
    EXPECT_NEAR(At(pPath->m_PointList, 2).y, 160 + d.y, 1e-9);
    EXPECT_EQ(At(pPath->m_PointList, 4).x, 300);
    EXPECT_EQ(UndoCount(), nUndo + 1);
    EXPECT_EQ(CDragState::s_nDragMode, kNodeDragNone);

    // Undo puts another list in place: the selected nodes, which held positions in the old
    // one, are dropped before the view paints its marks again.
    m_doc.m_UndoManager.Undo();
    EXPECT_TRUE(SameList(PointsOf(pPath->m_PointList), before));
    EXPECT_TRUE(State().m_SelNodes.IsEmpty());
    EXPECT_TRUE(State().IsEditing());
    m_pView->RedrawWindow();
    m_driver.Pump();
}

TEST_F(NodeEdit, UndoEmptiesTheNodeSelectionAndKeepsTheObjectUnderNodeEditing)
{
    CPolyLine* pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(200, 100, PL_LINETO), Pt(300, 100, PL_LINETO)});
    EditItem(pPath);
    const std::vector<CPLPoint> before = PointsOf(pPath->m_PointList);
    // The dragged node stays selected after its drag.
    DragBy(Client(pPath->m_PointList, 1), CSize(0, 20));
    ASSERT_FALSE(State().m_SelNodes.IsEmpty());

    m_pView->OnEditUndo();
    EXPECT_TRUE(SameList(PointsOf(pPath->m_PointList), before));
    EXPECT_TRUE(State().m_SelNodes.IsEmpty());
    EXPECT_TRUE(State().IsEditing());
    EXPECT_EQ(State().GetItem(), pPath);
    m_pView->RedrawWindow();
    m_driver.Pump();
}

// A press on a Bezier and a drag: the point at the chosen parameter follows the mouse
// exactly, both controls move by the motion over 3t(1 - t) (4/3 of it at t = 0.5).
TEST_F(NodeEdit, DraggingABezierByAPointOnItBendsItThroughThatPoint)
{
    const CFPoint p0(100, 100), c1(120, 180), c2(280, 180), p3(300, 100);
    for (double t : {0.5, 0.25}) {
        SCOPED_TRACE(t);
        CPolyLine* pPath = AddPath({CPLPoint(p0, PL_MOVETO), CPLPoint(c1, PL_BEZIERTO), CPLPoint(c2, PL_BEZIERTO),
                                    CPLPoint(p3, PL_BEZIERTO)});
        EditItem(pPath);
        const std::vector<CPLPoint> before = PointsOf(pPath->m_PointList);
        const CPoint press = Client(DeCasteljau(p0, c1, c2, p3, t));
        m_driver.LButtonDown(m_pView, press);
        ASSERT_EQ(CDragState::s_nDragMode, kNodeDragSegment);
        const double tChosen = State().m_SelSegment.m_dParameter;
        EXPECT_NEAR(tChosen, t, 0.02);
        const CFPoint chosen = DeCasteljau(p0, c1, c2, p3, tChosen);
        const CSize by(12, 30);
        m_driver.MouseMove(m_pView, press + CSize(6, 15), MK_LBUTTON);
        m_driver.MouseMove(m_pView, press + by, MK_LBUTTON);
        m_driver.LButtonUp(m_pView, press + by);
        const CFPoint delta = DocDelta(press, by);
        const double k = 1.0 / (3 * tChosen * (1 - tChosen));
        const CPLPointList& pts = pPath->m_PointList;
        EXPECT_NEAR(At(pts, 1).x, c1.x + k * delta.x, 1e-6);
        EXPECT_NEAR(At(pts, 1).y, c1.y + k * delta.y, 1e-6);
        EXPECT_NEAR(At(pts, 2).x, c2.x + k * delta.x, 1e-6);
        EXPECT_NEAR(At(pts, 2).y, c2.y + k * delta.y, 1e-6);
        const CFPoint moved = DeCasteljau(At(pts, 0), At(pts, 1), At(pts, 2), At(pts, 3), tChosen);
        EXPECT_NEAR(moved.x, chosen.x + delta.x, 1e-6);
        EXPECT_NEAR(moved.y, chosen.y + delta.y, 1e-6);
        // Recorded once, on the first move.
        m_doc.m_UndoManager.Undo();
        EXPECT_TRUE(SameList(PointsOf(pts), before));
    }
}

// Bending the closing Bezier of a closed figure turns the first segment's first control
// about the figure's moveto, so a smooth join stays smooth.
TEST_F(NodeEdit, BendingAClosingBezierKeepsTheJoinAtTheMovetoSmooth)
{
    // Moveto (100, 100); a Bezier out with control (100, 190); the closing Bezier comes back
    // with control (100, 40): the two controls and the moveto on one vertical line, at
    // different distances (smooth, not symmetrical).
    CPolyLine* pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(100, 190, PL_BEZIERTO),
                                Pt(300, 160, PL_BEZIERTO), Pt(300, 100, PL_BEZIERTO),
                                Pt(300, 40, PL_BEZIERTO), Pt(100, 40, PL_BEZIERTO),
                                Pt(100, 100, PL_CLOSEFIGURE)});
    EditItem(pPath);
    const CPLPointList& pts = pPath->m_PointList;
    const CPoint press = Client(DeCasteljau(At(pts, 3), At(pts, 4), At(pts, 5), At(pts, 0), 0.5));
    DragBy(press, CSize(-20, 0));
    ASSERT_EQ(State().m_SelSegment.m_nKind, kSegmentBezier);
    const CFPoint moveto = At(pts, 0), first = At(pts, 1), closing = At(pts, 5);
    // Still collinear through the moveto, on opposite sides.
    const double cross = (first.x - moveto.x) * (closing.y - moveto.y) - (first.y - moveto.y) * (closing.x - moveto.x);
    EXPECT_NEAR(cross, 0.0, 1e-6);
    EXPECT_LT((first.x - moveto.x) * (closing.x - moveto.x) + (first.y - moveto.y) * (closing.y - moveto.y), 0.0);
    EXPECT_NEAR(std::hypot(first.x - moveto.x, first.y - moveto.y), 90.0, 1e-9);
}

TEST_F(NodeEdit, ARubberBandSelectsTheNodesInsideAndADragMovesEachOnce)
{
    CPolyLine* pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(200, 100, PL_LINETO),
                                Pt(300, 100, PL_LINETO), Pt(400, 100, PL_LINETO)});
    EditItem(pPath);
    const CPLPointList& pts = pPath->m_PointList;
    // A band round the middle two nodes, twice: nothing is selected twice.
    for (int i = 0; i < 2; ++i)
        DragBy(Client(CFPoint(150, 150)), CSize(Client(CFPoint(350, 50)) - Client(CFPoint(150, 150))), i ? MK_SHIFT : 0);
    ASSERT_EQ(State().m_SelNodes.GetCount(), 2);
    const CPoint node = Client(pts, 1);
    DragBy(node, CSize(0, 25));
    const CFPoint d = DocDelta(node, CSize(0, 25));
    EXPECT_NEAR(At(pts, 1).y, 100 + d.y, 1e-9);
    EXPECT_NEAR(At(pts, 2).y, 100 + d.y, 1e-9);
    EXPECT_EQ(At(pts, 0).y, 100);
    EXPECT_EQ(At(pts, 3).y, 100);
}

// Moving a pentagon's vertex moves every vertex: each is the first one turned by k 2π/5 in
// the polygon's unit model.
TEST_F(NodeEdit, MovingAPolygonVertexKeepsTheFigureRegular)
{
    auto* pPolygon = new CPolygon(5, 0, 100);
    pPolygon->Transform(CFMatrix(80, 0, 250, 0, 80, 200));
    m_pView->AddNewItem(pPolygon);
    EditItem(pPolygon);
    const CPLPointList& pts = pPolygon->m_Outline.m_PointList;
    const std::vector<CPLPoint> before = PointsOf(pts);
    DragBy(Client(pts, 0), CSize(9, 14));
    CFMatrix inverse;
    pPolygon->m_Matrix.GetInverse(inverse);
    const CFPoint first = inverse.TransformPoint(At(pts, 0));
    EXPECT_GT(std::hypot(first.x - 0.0, first.y - 1.0), 0.05); // it did move
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * std::numbers::pi / 5;
        const CFPoint v = inverse.TransformPoint(At(pts, 2 * k));
        EXPECT_NEAR(v.x, first.x * std::cos(a) - first.y * std::sin(a), 1e-9) << k;
        EXPECT_NEAR(v.y, first.x * std::sin(a) + first.y * std::cos(a), 1e-9) << k;
    }
    // The closing point stays on the first vertex; one undo step.
    EXPECT_NEAR(At(pts, 10).x, At(pts, 0).x, 1e-9);
    m_doc.m_UndoManager.Undo();
    EXPECT_TRUE(SameList(PointsOf(pts), before));
}

// A release away from the press with no move between still changes the shape (a polygon's
// vertex, a bent segment): that change is one undo step like any other.
TEST_F(NodeEdit, AReleaseWithoutAMoveStillRecordsItsChange)
{
    auto* pPolygon = new CPolygon(5, 0, 100);
    pPolygon->Transform(CFMatrix(80, 0, 250, 0, 80, 200));
    m_pView->AddNewItem(pPolygon);
    CPolyLine* pPath = AddPath({Pt(100, 400, PL_MOVETO), Pt(120, 480, PL_BEZIERTO), Pt(280, 480, PL_BEZIERTO),
                                Pt(300, 400, PL_BEZIERTO)});
    struct Case {
        const char* name;
        CGItem* pItem;
        const CPLPointList* pPoints;
        CPoint press;
    } cases[] = {
        {"polygon vertex", pPolygon, &pPolygon->m_Outline.m_PointList, Client(pPolygon->m_Outline.m_PointList, 0)},
        {"bent segment", pPath, &pPath->m_PointList, Client(DeCasteljau({100, 400}, {120, 480}, {280, 480}, {300, 400}, 0.5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditItem(c.pItem);
        if (c.pItem == pPolygon)
            Click(c.press); // select the vertex first
        const std::vector<CPLPoint> before = PointsOf(*c.pPoints);
        m_driver.LButtonDown(m_pView, c.press);
        m_driver.LButtonUp(m_pView, c.press + CSize(10, 6));
        ASSERT_FALSE(SameList(PointsOf(*c.pPoints), before));
        m_doc.m_UndoManager.Undo();
        EXPECT_TRUE(SameList(PointsOf(*c.pPoints), before));
    }
}

// Every mark of node editing is inverting: drawn twice, the window is as it was.
TEST_F(NodeEdit, MarksAndDragFeedbackDrawnTwiceLeaveTheSurfaceAsItWas)
{
    CPolyLine* pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(130, 160, PL_BEZIERTO),
                                Pt(170, 160, PL_BEZIERTO), Pt(200, 100, PL_BEZIERTO),
                                Pt(300, 100, PL_LINETO)});
    EditItem(pPath);
    Click(Client(pPath->m_PointList, 3));
    ASSERT_EQ(State().m_SelNodes.GetCount(), 1);
    m_driver.Pump();
    const QImage before = Surface();
    CDC* pDC = m_pView->GetViewDC();
    ASSERT_NE(pDC, nullptr);
    State().DrawNodes(pDC, m_pView);
    EXPECT_NE(Surface(), before);
    State().DrawNodes(pDC, m_pView);
    EXPECT_EQ(Surface(), before);

    // The single-part feedback, filled as the first move fills it, moved and drawn twice.
    const CPLPointList& pts = pPath->m_PointList;
    State().m_nDragPart = kNodePartNode;
    for (int i = 0; i < 7; ++i) {
        const CPoint q = Client(pts, i < 4 ? i : i == 4 ? 3 : 4);
        State().m_ptFeedback[i] = CFPoint(q.x, q.y);
    }
    State().m_ptFeedback[6] = State().m_ptFeedback[5];
    State().m_nFeedbackPoints = 7;
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    State().DragNode(State().m_SelNodes.GetHead(), CPoint(30, 40), CPoint(0, 0));
    State().DrawDragFeedback(pDC, State().m_SelNodes.GetHead());
    EXPECT_NE(Surface(), before);
    State().DrawDragFeedback(pDC, State().m_SelNodes.GetHead());
    EXPECT_EQ(Surface(), before);
    pDC->SetROP2(nOldRop);
    m_pView->ReleaseViewDC(pDC);
}

TEST_F(NodeEdit, NodeEditorMessagesActOnlyUnderTheNodeEditTool)
{
    CPolyLine* pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(200, 100, PL_LINETO),
                                Pt(300, 100, PL_LINETO)});
    EditItem(pPath);
    Click(Client(pPath->m_PointList, 1));
    ASSERT_EQ(State().m_SelNodes.GetCount(), 1);
    CDrawTool::s_nCurrentShape = kShapeSelect;
    m_pView->SendMessage(0x48D); // delete
    EXPECT_EQ(pPath->m_PointList.GetCount(), 3);
    CDrawTool::s_nCurrentShape = kShapeNodeEdit;
    m_pView->SendMessage(0x48D);
    EXPECT_EQ(pPath->m_PointList.GetCount(), 2);
}

// An object with an envelope in use: the frame is node-edited in its place.
class FrameEdit : public NodeEdit {
protected:
    void SetUp() override
    {
        NodeEdit::SetUp();
        m_pPath = AddPath({Pt(100, 100, PL_MOVETO), Pt(300, 100, PL_LINETO), Pt(300, 200, PL_LINETO)});
        StoreEnvelopeOutline(m_pPath);
        EditItem(m_pPath);
    }
    CPLPointList& Frame() { return m_pPath->m_pEnvelope->m_PointList; }
    void SelectFrameNodes(std::initializer_list<int> indices)
    {
        State().m_SelNodes.RemoveAll();
        for (int i : indices) {
            CSelectNode rec;
            rec.m_posFigureStart = Frame().GetHeadPosition();
            rec.m_posNode = Frame().FindIndex(i);
            m_pPath->m_pEnvelope->RelocateSelectNode(rec);
            State().m_SelNodes.AddTail(rec);
        }
    }
    std::vector<int> Marks()
    {
        std::vector<int> marks;
        for (const CPLPoint& p : Frame())
            marks.push_back(p.mark);
        return marks;
    }
    CPolyLine* m_pPath = nullptr;
};

TEST_F(FrameEdit, SettingAnAnchorStartsANewSetReordersTheFrameAndToggles)
{
    m_pPath->m_pEnvelope->SetRectFrame(CFRect(100, 100, 300, 200), m_pPath);
    ASSERT_EQ(Marks(), (std::vector<int>{1, 1, 1, 1, 0})); // four corners
    const CFPoint corner = At(Frame(), 2);
    // Four anchors: they go, and the selected corner becomes the start and the only anchor.
    SelectFrameNodes({2});
    m_pView->SendMessage(0x498);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(IsSamePoint(At(Frame(), 0), corner));
    EXPECT_TRUE(State().m_SelNodes.IsEmpty());
    // With one anchor, a node's anchor is toggled on and off again.
    SelectFrameNodes({1});
    m_pView->SendMessage(0x498);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 0, 0, 0}));
    m_pView->SendMessage(0x498);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST_F(FrameEdit, DeleteKeepsTheAnchorsAndFigureCommandsLeaveTheFrameAlone)
{
    m_pPath->m_pEnvelope->SetBezierRectFrame(CFRect(100, 100, 300, 200), m_pPath);
    const INT_PTR nPoints = Frame().GetCount();
    const std::vector<CPLPoint> pathBefore = PointsOf(m_pPath->m_PointList);
    // A corner (an anchor) and the middle of the first side.
    SelectFrameNodes({0, 3});
    for (UINT nMessage : {0x490u, 0x491u, 0x492u, 0x493u}) { // join, break, auto join, extract
        m_pView->SendMessage(nMessage);
        EXPECT_EQ(Frame().GetCount(), nPoints) << nMessage;
    }
    m_pView->SendMessage(0x48D);
    EXPECT_EQ(Frame().GetCount(), nPoints - 3);
    EXPECT_EQ(Frame().GetHead().mark, 1);
    EXPECT_TRUE(SameList(PointsOf(m_pPath->m_PointList), pathBefore));
}

// A frame kept on the object after its envelope is no longer in use is not what the mouse
// edits, so the commands must not edit it either: the selected nodes are the object's.
TEST_F(FrameEdit, AFrameNotInUseIsLeftToItselfAndTheObjectIsEdited)
{
    m_pPath->m_pEnvelope->SetRectFrame(CFRect(100, 100, 300, 200), m_pPath);
    m_pPath->m_pEnvelope->m_bActive = 0;
    const std::vector<CPLPoint> frameBefore = PointsOf(Frame());
    Click(Client(m_pPath->m_PointList, 1));
    ASSERT_EQ(State().m_SelNodes.GetCount(), 1);
    m_pView->SendMessage(0x48D);
    EXPECT_EQ(m_pPath->m_PointList.GetCount(), 2);
    EXPECT_TRUE(SameList(PointsOf(Frame()), frameBefore));
}

TEST_F(NodeEdit, FigureCommandsDoNothingOnAPolygon)
{
    auto* pPolygon = new CPolygon(6, 1, 50);
    pPolygon->Transform(CFMatrix(80, 0, 250, 0, 80, 200));
    m_pView->AddNewItem(pPolygon);
    EditItem(pPolygon);
    const CPLPointList& pts = pPolygon->m_Outline.m_PointList;
    Click(Client(pts, 1));
    ASSERT_EQ(State().m_SelNodes.GetCount(), 1);
    const std::vector<CPLPoint> before = PointsOf(pts);
    for (UINT nMessage : {0x490u, 0x491u, 0x492u, 0x493u}) {
        m_pView->SendMessage(nMessage);
        EXPECT_TRUE(SameList(PointsOf(pts), before)) << nMessage;
    }
}

} // namespace
