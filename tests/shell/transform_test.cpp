// The Transform menu's operations and their arithmetic: the skew product and the rotations
// against QTransform, the size step, and the view operations on a selection (one undo step
// each, a rectangle turned into a path with its own step first).
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/transformsteps.h"
#include "tests/shell/drawingviewfixture.h"

#include <QTransform>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

// Checks the Transform menu in two layers. The plain functions for skew, mark rotation and size
// step are compared with QTransform or hand-worked numbers; after that the fixture's view runs the
// same kinds of operation on a small drawing. Those tests add items, select them, call one view
// operation, then read points, selection and undo list back. New undo records go to the tail of
// the list, so a conversion to a path stands before the transformation that needed it.
constexpr double kTransformEps = 1e-9;

// An affine map is fixed by three points not on one line: the origin gives the shift, (10, 0) and
// (0, 10) the two columns. The last two points test all parts together.
void ExpectSameMapping(const CFMatrix& m, const QTransform& t)
{
    for (const CFPoint p : {CFPoint(0, 0), CFPoint(10, 0), CFPoint(0, 10), CFPoint(-37.5, 12.25), CFPoint(300, -80)}) {
        const CFPoint got = m.TransformPoint(p);
        const QPointF want = t.map(QPointF(p.x, p.y));
        EXPECT_NEAR(got.x, want.x(), 1e-9) << p.x << "," << p.y;
        EXPECT_NEAR(got.y, want.y(), 1e-9) << p.x << "," << p.y;
    }
}

TEST(TransformSteps, SkewIsTheHorizontalShearAfterTheVerticalAboutTheCentre)
{
    struct Case {
        CFPoint centre;
        double h, v;
    };
    // With one angle zero that shear is the identity, so the first two cases test the shears
    // singly; the last two, with both angles set, also depend on their order.
    for (const Case& c : {Case{{0, 0}, 45, 0}, Case{{0, 0}, 0, 30}, Case{{20, -15}, 30, 20}, Case{{100, 50}, -10, 60}}) {
        SCOPED_TRACE(c.h);
        const double th = std::tan(c.h * std::numbers::pi / 180), tv = std::tan(c.v * std::numbers::pi / 180);
        // A shear along x that keeps the line y = cy, and one along y that keeps x = cx.
        const QTransform horz = QTransform().translate(0, c.centre.y).shear(-th, 0).translate(0, -c.centre.y);
        // Qt applies the call written last to the point first: move the centre line to zero,
        // shear, move back.
        const QTransform vert = QTransform().translate(c.centre.x, 0).shear(0, tv).translate(-c.centre.x, 0);
        ExpectSameMapping(SkewMatrix(c.centre, c.h, c.v), vert * horz); // Qt: vert first
    }
    // Fixes the sign without Qt: tan 45 is 1, so x = 0 - 1 * 10 = -10, and a positive angle leans
    // the upper part left.
    const CFPoint p = SkewMatrix(CFPoint(0, 0), 45, 0).TransformPoint(CFPoint(0, 10));
    EXPECT_NEAR(p.x, -10, kTransformEps);
    EXPECT_NEAR(p.y, 10, kTransformEps);
}

TEST(TransformSteps, MarkRotationIsTheClientTurnSeenWithYUp)
{
    struct Case {
        CPoint c, centre, mark;
        double degrees; // counter-clockwise on the page
    };
    // Client y grows downward, so it is negated for the page. In the fourth case the mark lies at
    // (60, 60) from the centre, 45 degrees, and the pointer at (-60, 60), 135 degrees: a turn of
    // 90.
    const Case cases[] = {
        {{150, 100}, {100, 100}, {150, 100}, 0},    // back where it was grabbed
        {{100, 50}, {100, 100}, {150, 100}, 90},    // up the screen is up the page
        {{100, 180}, {100, 100}, {150, 100}, -90},  // down the screen
        {{40, 40}, {100, 100}, {160, 40}, 90},      // upper right to upper left
        {{50, 100}, {100, 100}, {130, 100}, 180},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        CFComplex r;
        ASSERT_TRUE(MarkRotation(k.c, k.centre, k.mark, &r));
        // The turned unit vector is (cos, sin), so the result must have length 1 however far the
        // pointer is from the centre; the third case has 80 against the mark's 50.
        const QPointF want = QTransform().rotate(k.degrees).map(QPointF(1, 0));
        EXPECT_NEAR(r.re, want.x(), kTransformEps);
        EXPECT_NEAR(r.im, want.y(), kTransformEps);
    }
    // No direction from the centre: the mark on it, or the pointer let go on it.
    CFComplex untouched(7, 7);
    EXPECT_FALSE(MarkRotation({130, 130}, {100, 100}, {100, 100}, &untouched));
    EXPECT_FALSE(MarkRotation({100, 100}, {100, 100}, {150, 100}, &untouched));
    // A refused call leaves the output alone; the 7 put in beforehand is still there.
    EXPECT_EQ(untouched.re, 7);
}

TEST(TransformSteps, SizeStepMovesTheCentreAndFloorsTinyFactors)
{
    // The width goes from 100 to 200, factor 2, and the centre from (50, 25) to (100, 25), which
    // gives the offset (50, 0).
    const CSizeStep wider = MakeSizeStep(CFRect(0, 0, 100, 50), CFRect(0, 0, 200, 50));
    EXPECT_DOUBLE_EQ(wider.dScaleX, 2);
    EXPECT_DOUBLE_EQ(wider.dScaleY, 1);
    EXPECT_DOUBLE_EQ(wider.ptOffset.x, 50);
    EXPECT_DOUBLE_EQ(wider.ptOffset.y, 0);
    EXPECT_DOUBLE_EQ(wider.ptCentre.x, 100);
    EXPECT_DOUBLE_EQ(wider.ptCentre.y, 25);
    // A target of no width would give the factor 0, which could not be inverted; the floor
    // replaces it.
    const CSizeStep flat = MakeSizeStep(CFRect(0, 0, 100, 50), CFRect(10, 0, 10, 50));
    EXPECT_DOUBLE_EQ(flat.dScaleX, kMinScaleFactor);
}

class TransformCommands : public DrawingView {
protected:
    // Needs at least one point, since the first starts the figure and the others are joined to it
    // by lines.
    CPolyLine* AddPath(std::vector<CFPoint> points)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(points[0], PL_MOVETO));
        for (size_t i = 1; i < points.size(); ++i)
            p->m_PointList.AddTail(CPLPoint(points[i], PL_LINETO));
        Drawing()->AddItem(p);
        return p;
    }
    void Select(CGItem* pItem) { Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem)); }
    // Needs a record in the list; the tail is the newest.
    int LastKind() const { return m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind; }
    // Works for paths alone, because the cast gives null for another item type. The copies keep
    // the coordinates and drop the node kinds.
    std::vector<CFPoint> Points(CGItem* pItem)
    {
        std::vector<CFPoint> out;
        for (const CPLPoint& p : dynamic_cast<CPolyLine*>(pItem)->m_PointList)
            out.push_back(p);
        return out;
    }
};

TEST_F(TransformCommands, PositionsMovesEverySelectedObjectAsOneStep)
{
    CPolyLine* a = AddPath({{0, 0}, {10, 0}});
    CPolyLine* b = AddPath({{50, 50}, {60, 70}});
    Select(a);
    Select(b);
    m_pView->MoveSelection(10, -5);
    EXPECT_EQ(Points(a)[0].x, 10);
    EXPECT_EQ(Points(b)[1].y, 65);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastKind(), UNDO_MOVE);
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Points(a)[0].x, 0);
    EXPECT_EQ(Points(b)[1].y, 70);
}

TEST_F(TransformCommands, RotateTurnsAboutTheCentreAndARectangleBecomesAPathFirst)
{
    CPolyLine* path = AddPath({{1, 0}, {100, 0}});
    auto* pRect = new CRectangle(CFPoint(10, 10), CFPoint(30, 20), 0);
    Drawing()->AddItem(pRect);
    Select(path);
    Select(pRect);
    // A quarter turn about the origin takes (x, y) to (-y, x): (1, 0) goes to (0, 1), and the
    // rectangle's x range 10 to 30 and y range 10 to 20 become y 10 to 30 and x -20 to -10.
    m_pView->RotateSelection(CFPoint(0, 0), 90);
    EXPECT_NEAR(Points(path)[0].x, 0, kTransformEps);
    EXPECT_NEAR(Points(path)[0].y, 1, kTransformEps);
    // The rectangle's place in the layer and the selection holds a path now.
    ASSERT_EQ(Drawing()->m_SelectedList.GetCount(), 2);
    // The rectangle was selected last, so its replacement is at the tail.
    CGItem* pNow = Drawing()->m_SelectedList.GetTail().m_pItem;
    EXPECT_EQ(pNow->GetItemType(), ITEM_POLYLINE);
    const CFRect r = pNow->GetBoundRect(TRUE);
    EXPECT_NEAR(r.left, -20, kTransformEps);
    EXPECT_NEAR(r.right, -10, kTransformEps);
    EXPECT_NEAR(r.top, 10, kTransformEps);
    EXPECT_NEAR(r.bottom, 30, kTransformEps);
    ASSERT_EQ(UndoCount(), 2);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_TYPECONVERT);
    EXPECT_EQ(LastKind(), UNDO_ROTATE);
}

TEST_F(TransformCommands, SizeScalesAboutTheNewCentreAndRefusesAFlatSelection)
{
    CPolyLine* path = AddPath({{0, 0}, {100, 50}});
    path->m_LineCharacter.m_dWidth = 0;
    Select(path);
    // The point (100, 50) is (50, 25) from the old centre; scaled by 2 and 1 and set about the new
    // centre (100, 25) it lands on (200, 50).
    ASSERT_TRUE(m_pView->SizeSelection(CFRect(0, 0, 200, 50)));
    EXPECT_NEAR(Points(path)[1].x, 200, kTransformEps);
    EXPECT_NEAR(Points(path)[1].y, 50, kTransformEps);
    EXPECT_EQ(LastKind(), UNDO_SCALE);
    m_doc.m_UndoManager.Undo();
    EXPECT_NEAR(Points(path)[1].x, 100, kTransformEps);

    CPolyLine* flat = AddPath({{0, 300}, {100, 300}});
    flat->m_LineCharacter.m_dWidth = 0;
    // Without this the first path would still be selected and give the selection a height.
    Drawing()->ClearSelection();
    Select(flat);
    const int nUndo = UndoCount();
    // No factor turns height 0 into 50, so the call must fail before it records or moves anything.
    EXPECT_FALSE(m_pView->SizeSelection(CFRect(0, 0, 200, 50)));
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_EQ(Points(flat)[1].x, 100);
}

TEST_F(TransformCommands, SkewOfARectangleKeepsTheHandlesOnItsPath)
{
    auto* pRect = new CRectangle(CFPoint(0, 0), CFPoint(20, 10), 0);
    Drawing()->AddItem(pRect);
    Select(pRect);
    m_pView->m_Handles.m_Item = CGExtItem(pRect);
    m_pView->m_Handles.m_nMode = kHandlesScale;
    m_pView->SkewSelection(CFPoint(0, 0), 45, 0);
    CGItem* pNow = Drawing()->m_SelectedList.GetHead().m_pItem;
    EXPECT_EQ(pNow->GetItemType(), ITEM_POLYLINE);
    // The conversion replaces the item, so the handles have to follow to the new path or they
    // would keep pointing at the rectangle that left the drawing.
    EXPECT_EQ(m_pView->m_Handles.m_Item.m_pItem, pNow);
    // The upper side (y = 10) leans left by 10.
    const CFRect r = pNow->GetBoundRect(TRUE);
    EXPECT_NEAR(r.left, -10, kTransformEps);
    EXPECT_NEAR(r.right, 20, kTransformEps);
    ASSERT_EQ(UndoCount(), 2);
    EXPECT_EQ(LastKind(), UNDO_TRANSFORM);
    // The first Undo takes back the skew, the second the conversion.
    m_doc.m_UndoManager.Undo();
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Drawing()->m_SelectedList.GetHead().m_pItem->GetItemType(), ITEM_RECTANGLE);
}

} // namespace
