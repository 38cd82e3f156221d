// The basic shapes driven by the mouse through the view: the objects they make, one undo step
// each, the path a line or Bezier extends, the rubber-band selection completed by the second
// press, the right button, and the inverting feedback that never touches the drawing.
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/tools/mousemoveitem.h"
#include "tests/shell/drawingviewfixture.h"

#include <vector>

namespace {

using drawingviewtest::DrawingView;

struct PathPoint {
    CFPoint point;
    int type;
};

std::vector<PathPoint> PointsOf(const CGItem* pItem)
{
    std::vector<PathPoint> out;
    const auto* pPath = dynamic_cast<const CPolyLine*>(pItem);
    if (pPath == nullptr)
        return out;
    for (const CPLPoint& p : pPath->m_PointList)
        out.push_back({p, p.type});
    return out;
}

void ExpectPoints(const CGItem* pItem, const std::vector<PathPoint>& expected)
{
    const std::vector<PathPoint> actual = PointsOf(pItem);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].point.x, expected[i].point.x, 1e-9);
        EXPECT_NEAR(actual[i].point.y, expected[i].point.y, 1e-9);
        EXPECT_EQ(actual[i].type, expected[i].type);
    }
}

CFPoint Mirror(const CFPoint& c, const CFPoint& p)
{
    return CFPoint(2 * c.x - p.x, 2 * c.y - p.y);
}

class ViewShapes : public DrawingView {
protected:
    void Begin(UINT nID) { m_pView->BeginShapeCommand(nID); }
    // Starts over with an empty layer and no command.
    void Clear()
    {
        m_pView->ResetEditState();
        for (CGExtItem& link : Layer()->m_Graphes.m_ItemList)
            link.DeleteItem();
        Layer()->m_Graphes.m_ItemList.RemoveAll();
    }
};

TEST_F(ViewShapes, LineClicksMakeOnePathWithOneUndoStep)
{
    Begin(ID_TOOL_LINE);
    const CPoint a(100, 100), b(200, 120), c(250, 300);
    Click(a);
    Click(b);
    Click(c);
    ASSERT_EQ(ItemCount(), 1);
    ExpectPoints(Item(0), {{Doc(a), PL_MOVETO}, {Doc(b), PL_LINETO}, {Doc(c), PL_LINETO}});
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeNone);

    // Undo takes the whole path; the next clicks start a new one from the last point.
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 0);
    const CPoint d(300, 320);
    Click(d);
    ASSERT_EQ(ItemCount(), 1);
    ExpectPoints(Item(0), {{Doc(c), PL_MOVETO}, {Doc(d), PL_LINETO}});
}

TEST_F(ViewShapes, LineNeverExtendsAPathItDidNotMake)
{
    Begin(ID_TOOL_LINE);
    const CPoint a(100, 100), b(200, 120), c(250, 300);
    Click(a);
    Click(b);
    // A path pasted in between is the newest item of the layer; it must stay as it is.
    auto* pPasted = new CPolyLine;
    pPasted->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    pPasted->m_PointList.AddTail(CPLPoint(CFPoint(10, 0), PL_LINETO));
    Drawing()->AddItem(pPasted);
    Click(c);
    ASSERT_EQ(ItemCount(), 3);
    EXPECT_EQ(PointsOf(pPasted).size(), 2u);
    ExpectPoints(Item(0), {{Doc(a), PL_MOVETO}, {Doc(b), PL_LINETO}});
    ExpectPoints(Item(2), {{Doc(b), PL_MOVETO}, {Doc(c), PL_LINETO}});
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(ViewShapes, RectanglesChainFromCornerToCornerWithShiftAndCtrl)
{
    struct Case {
        const char* name;
        UINT nKey; // held through the second click
        CPoint a, b;
        CFPoint (*corner1)(CFPoint a, CFPoint b);
        CFPoint (*corner2)(CFPoint a, CFPoint b);
    };
    const Case cases[] = {
        {"plain", 0, {100, 100}, {200, 150}, [](CFPoint a, CFPoint) { return a; }, [](CFPoint, CFPoint b) { return b; }},
        {"Shift squares the larger side", VK_SHIFT, {100, 100}, {200, 150}, [](CFPoint a, CFPoint) { return a; },
         [](CFPoint a, CFPoint b) {
             const double d = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
             return CFPoint(a.x + (b.x > a.x ? d : -d), a.y + (b.y > a.y ? d : -d));
         }},
        {"Ctrl centres on the first click", VK_CONTROL, {300, 300}, {350, 320},
         [](CFPoint a, CFPoint b) { return Mirror(a, b); }, [](CFPoint, CFPoint b) { return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Begin(ID_TOOL_RECTANGLE);
        EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeRectangle);
        Click(c.a);
        if (c.nKey != 0)
            m_driver.KeyDown(m_pView, c.nKey);
        Click(c.b);
        if (c.nKey != 0)
            m_driver.KeyUp(m_pView, c.nKey);
        ASSERT_EQ(ItemCount(), 1);
        auto* pRect = dynamic_cast<CRectangle*>(Item(0));
        ASSERT_NE(pRect, nullptr);
        const CFRect expected(c.corner1(Doc(c.a), Doc(c.b)).x, c.corner1(Doc(c.a), Doc(c.b)).y,
                              c.corner2(Doc(c.a), Doc(c.b)).x, c.corner2(Doc(c.a), Doc(c.b)).y);
        const CFRect actual(pRect->GetCorner1().x, pRect->GetCorner1().y, pRect->GetCorner2().x,
                            pRect->GetCorner2().y);
        EXPECT_NEAR(actual.left, expected.left, 1e-9);
        EXPECT_NEAR(actual.top, expected.top, 1e-9);
        EXPECT_NEAR(actual.right, expected.right, 1e-9);
        EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
    }
    // A third click makes the next rectangle from the second corner.
    Clear();
    Begin(ID_TOOL_RECTANGLE);
    Click({100, 100});
    Click({200, 200});
    Click({260, 240});
    ASSERT_EQ(ItemCount(), 2);
    auto* pSecond = dynamic_cast<CRectangle*>(Item(1));
    ASSERT_NE(pSecond, nullptr);
    const CFRect r(pSecond->GetCorner1().x, pSecond->GetCorner1().y, pSecond->GetCorner2().x, pSecond->GetCorner2().y);
    const CFRect e(Doc({200, 200}).x, Doc({200, 200}).y, Doc({260, 240}).x, Doc({260, 240}).y);
    EXPECT_NEAR(r.left, e.left, 1e-9);
    EXPECT_NEAR(r.bottom, e.bottom, 1e-9);
}

TEST_F(ViewShapes, CircleAndEllipseMakeEllipseItemsAndRefuseDegenerateOnes)
{
    Begin(ID_TOOL_CIRCLE);
    const CPoint c(300, 300), rim(340, 330);
    Click(c);
    Click(c); // radius 0: nothing, and the command starts over
    EXPECT_EQ(ItemCount(), 0);
    Click(c);
    Click(rim);
    ASSERT_EQ(ItemCount(), 1);
    auto* pCircle = dynamic_cast<CEllipse*>(Item(0));
    ASSERT_NE(pCircle, nullptr);
    const double r = std::hypot(Doc(rim).x - Doc(c).x, Doc(rim).y - Doc(c).y);
    EXPECT_NEAR(pCircle->m_ptAxis1.x, Doc(c).x - r, 1e-9);
    EXPECT_NEAR(pCircle->m_ptAxis2.x, Doc(c).x + r, 1e-9);
    EXPECT_NEAR(pCircle->m_ptAxis1.y, Doc(c).y, 1e-9);
    EXPECT_NEAR(pCircle->GetMinorAxis(), r, 1e-9);
    EXPECT_EQ(UndoCount(), 1);

    m_pView->ResetEditState();
    Begin(ID_TOOL_ELLIPSE);
    const CPoint e(360, 300), m(300, 260);
    Click(c);
    Click(e);
    Click(c); // the other axis 0: nothing
    EXPECT_EQ(ItemCount(), 1);
    Click(c);
    Click(e);
    Click(m);
    ASSERT_EQ(ItemCount(), 2);
    auto* pEllipse = dynamic_cast<CEllipse*>(Item(1));
    ASSERT_NE(pEllipse, nullptr);
    EXPECT_NEAR(pEllipse->m_ptAxis1.x, Doc(e).x, 1e-9);
    EXPECT_NEAR(pEllipse->m_ptAxis2.x, Mirror(Doc(c), Doc(e)).x, 1e-9);
    EXPECT_NEAR(pEllipse->GetMinorAxis(), std::hypot(Doc(m).x - Doc(c).x, Doc(m).y - Doc(c).y), 1e-9);
    EXPECT_EQ(UndoCount(), 2);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(ViewShapes, BezierNodesArePressedAndDraggedAndShiftClickCloses)
{
    Begin(ID_TOOL_BEZIER);
    const CPoint p0(100, 300), h0(110, 300), p1(200, 300), u1(210, 300);
    Drag(p0, h0);
    EXPECT_EQ(ItemCount(), 0);
    Drag(p1, u1);
    ASSERT_EQ(ItemCount(), 1);
    ExpectPoints(Item(0), {{Doc(p0), PL_MOVETO},
                           {Doc(h0), PL_BEZIERTO},
                           {Mirror(Doc(p1), Doc(u1)), PL_BEZIERTO},
                           {Doc(p1), PL_BEZIERTO}});
    EXPECT_EQ(UndoCount(), 1);

    // A click without a drag at the next node: that node's handle is the node itself.
    const CPoint p2(250, 200);
    Click(p2);
    ExpectPoints(Item(0), {{Doc(p0), PL_MOVETO},
                           {Doc(h0), PL_BEZIERTO},
                           {Mirror(Doc(p1), Doc(u1)), PL_BEZIERTO},
                           {Doc(p1), PL_BEZIERTO},
                           {Doc(u1), PL_BEZIERTO},
                           {Doc(p2), PL_BEZIERTO},
                           {Doc(p2), PL_BEZIERTO}});

    // Shift-click closes back to the start, smooth there: the mirror of the first handle.
    const CPoint p3(150, 150);
    Click(p3, MK_SHIFT);
    const std::vector<PathPoint> points = PointsOf(Item(0));
    ASSERT_EQ(points.size(), 10u);
    EXPECT_NEAR(points[7].point.x, Doc(p2).x, 1e-9); // the pending node's handle is itself
    EXPECT_EQ(points[8].type, PL_BEZIERTO);
    EXPECT_NEAR(points[8].point.x, Mirror(Doc(p0), Doc(h0)).x, 1e-9);
    EXPECT_NEAR(points[8].point.y, Mirror(Doc(p0), Doc(h0)).y, 1e-9);
    EXPECT_EQ(points[9].type, PL_CLOSEFIGURE);
    EXPECT_NEAR(points[9].point.x, Doc(p0).x, 1e-9);
    EXPECT_EQ(UndoCount(), 1);

    // The next node starts a new path.
    Drag({400, 400}, {410, 400});
    Drag({500, 400}, {510, 400});
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(ViewShapes, RightButtonDuringAShapeMakesTheSelectToolCurrent)
{
    Begin(ID_TOOL_LINE);
    Click({100, 100});
    m_driver.MouseMove(m_pView, {150, 150});
    m_driver.RButtonDown(m_pView, {150, 150});
    m_driver.RButtonUp(m_pView, {150, 150});
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
    EXPECT_TRUE(m_pView->m_CommandStack.IsEmpty());
    EXPECT_EQ(m_pView->m_pRubberBand, nullptr);
    Click({200, 200});
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ViewShapes, RubberBandSelectionCompletesOnTheSecondPress)
{
    auto* pInside = new CRectangle(Doc({210, 210}), Doc({240, 240}), 0);
    auto* pOutside = new CRectangle(Doc({500, 210}), Doc({540, 240}), 0);
    Drawing()->AddItem(pInside);
    Drawing()->AddItem(pOutside);
    // The select tool starts the selection with its press point.
    m_pView->m_CommandStack.Push(ID_TOOL_SELECT);
    m_pView->m_CommandStack.PushValue(Doc({200, 200}).x);
    m_pView->m_CommandStack.PushValue(Doc({200, 200}).y);
    m_driver.MouseMove(m_pView, {300, 300}, MK_LBUTTON);
    m_driver.LButtonUp(m_pView, {300, 300});
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());
    EXPECT_FALSE(m_pView->m_CommandStack.IsEmpty());
    m_driver.LButtonDown(m_pView, {300, 300});
    EXPECT_TRUE(m_pView->m_CommandStack.IsEmpty());
    EXPECT_TRUE(pInside->m_bSelected);
    EXPECT_FALSE(pOutside->m_bSelected);
    EXPECT_EQ(m_pView->m_pRubberBand, nullptr);
}

TEST_F(ViewShapes, ShapesTakeTheSnappedPoint)
{
    m_doc.m_LocateTool.m_bSnapToGrid = 1;
    const CPoint a(103, 107), b(211, 158);
    CFPoint sa, sb;
    ASSERT_TRUE(m_pView->SnapPoint(Doc(a), &sa));
    ASSERT_TRUE(m_pView->SnapPoint(Doc(b), &sb));
    ASSERT_FALSE(IsSamePoint(sa, Doc(a)));
    Begin(ID_TOOL_LINE);
    Click(a);
    Click(b);
    ExpectPoints(Item(0), {{sa, PL_MOVETO}, {sb, PL_LINETO}});

    m_doc.m_LocateTool.m_bSnapToGrid = 0;
}

// Every figure is drawn in an inverting mode: once the last one is erased the window shows
// exactly what it showed before the command began.
TEST_F(ViewShapes, FeedbackDrawnTwiceLeavesTheSurfaceAsItWas)
{
    auto* pRect = new CRectangle(Doc({150, 150}), Doc({450, 350}), 0);
    Drawing()->AddItem(pRect);
    m_pView->Invalidate(TRUE);
    m_driver.Pump();
    struct Case {
        const char* name;
        UINT nID;
        std::vector<CPoint> presses; // each a press and a release, then the moves below
    };
    const Case cases[] = {
        {"line", ID_TOOL_LINE, {{100, 100}}},
        {"rectangle", ID_TOOL_RECTANGLE, {{100, 100}}},
        {"circle", ID_TOOL_CIRCLE, {{300, 250}}},
        {"ellipse axis", ID_TOOL_ELLIPSE, {{300, 250}}},
        {"ellipse", ID_TOOL_ELLIPSE, {{300, 250}, {380, 260}}},
        {"bezier handle", ID_TOOL_BEZIER, {{100, 300}}},
        {"bezier segment", ID_TOOL_BEZIER, {{100, 300}, {400, 310}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->ResetEditState();
        const QImage before = Surface();
        Begin(c.nID);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            m_driver.LButtonDown(m_pView, c.presses[i]);
            // A Bezier press waits for its release; the others' release does nothing.
            if (c.nID != ID_TOOL_BEZIER || i + 1 < c.presses.size())
                m_driver.LButtonUp(m_pView, c.presses[i]);
        }
        if (c.nID == ID_TOOL_BEZIER && c.presses.size() == 1)
            m_driver.MouseMove(m_pView, {150, 320}, MK_LBUTTON);
        for (const CPoint& p : {CPoint(420, 380), CPoint(430, 200), CPoint(250, 420)})
            m_driver.MouseMove(m_pView, p, c.nID == ID_TOOL_BEZIER ? MK_LBUTTON : 0);
        ASSERT_NE(m_pView->m_pRubberBand, nullptr);
        EXPECT_TRUE(Surface() != before);
        // Shift changes the rectangle on the screen at once; taken off, then back.
        m_driver.KeyDown(m_pView, VK_SHIFT);
        m_driver.KeyUp(m_pView, VK_SHIFT);
        // A key that changes no flag (an arrow, a repeated Shift) leaves the figure shown.
        m_driver.KeyDown(m_pView, VK_LEFT);
        m_driver.KeyDown(m_pView, VK_CONTROL);
        m_driver.KeyDown(m_pView, VK_CONTROL, 2);
        m_driver.KeyUp(m_pView, VK_CONTROL);
        m_pView->EraseRubberBand();
        EXPECT_TRUE(Surface() == before);
        m_pView->DeleteRubberBand();
    }
    m_pView->ResetEditState();
}

} // namespace
