// The select tool driven by synthetic mouse input: clicks select and cycle the handles, drags
// move, scale, rotate and skew the object whose handles are shown (QTransform the oracle),
// the rotation centre moves, a press on paper or on a guideline hands over to the view, and
// a whole editing session undone and redone gives the drawing back.
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/edittool.h"
#include "Dudoviza/frame/commandids.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/archivebytes.h"

#include <QTransform>

#include <cmath>
#include <string>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

constexpr double kEditEps = 1e-9;

class EditTool : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        // A square path from client (200, 200) to (300, 300), no line width.
        m_pSquare = AddPath({Doc({200, 300}), Doc({300, 300}), Doc({300, 200}), Doc({200, 200}), Doc({200, 300})});
    }
    CPolyLine* AddPath(const std::vector<CFPoint>& points)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(points[0], PL_MOVETO));
        for (size_t i = 1; i < points.size(); ++i)
            p->m_PointList.AddTail(CPLPoint(points[i], PL_LINETO));
        p->m_LineCharacter.m_dWidth = 0;
        Drawing()->AddItem(p);
        return p;
    }
    static std::vector<CFPoint> Points(CGItem* pItem)
    {
        std::vector<CFPoint> out;
        for (const CPLPoint& p : dynamic_cast<CPolyLine*>(pItem)->m_PointList)
            out.push_back(p);
        return out;
    }
    static void ExpectMapped(const std::vector<CFPoint>& before, CGItem* pItem, const QTransform& t)
    {
        const std::vector<CFPoint> after = Points(pItem);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            const QPointF want = t.map(QPointF(before[i].x, before[i].y));
            EXPECT_NEAR(after[i].x, want.x(), 1e-6) << i;
            EXPECT_NEAR(after[i].y, want.y(), 1e-6) << i;
        }
    }
    // Clicks on the square's left side until its handles show in the mode.
    void ShowHandles(int nMode)
    {
        for (int i = 0; i < 4 && !(m_pView->m_Handles.m_bShown && m_pView->m_Handles.m_nMode == nMode); ++i)
            Click(kOnSide);
        ASSERT_EQ(m_pView->m_Handles.m_nMode, nMode);
    }
    CPoint HandleAt(int nHandle) { return m_pSquare->GetHandlePoint(nHandle, m_pView); }
    int LastKind() const { return m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind; }

    const CPoint kOnSide{200, 250};
    CEditTool m_tool;
    CPolyLine* m_pSquare = nullptr;
};

TEST_F(EditTool, ClicksSelectThenCycleTheHandlesAndShiftDeselects)
{
    Click(kOnSide);
    EXPECT_TRUE(m_pSquare->m_bSelected);
    EXPECT_FALSE(m_pView->m_Handles.m_bShown);
    const int expected[] = {kHandlesScale, kHandlesRotate, kHandlesNone, kHandlesScale};
    for (int nMode : expected) {
        Click(kOnSide);
        EXPECT_TRUE(m_pView->m_Handles.m_bShown);
        EXPECT_EQ(m_pView->m_Handles.m_Item.m_pItem, m_pSquare);
        EXPECT_EQ(m_pView->m_Handles.m_nMode, nMode);
    }
    Click(kOnSide, MK_SHIFT);
    EXPECT_FALSE(m_pSquare->m_bSelected);
    EXPECT_FALSE(m_pView->m_Handles.m_bShown);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(EditTool, AMoveNeedsTheHandlesOnTheObject)
{
    const std::vector<CFPoint> before = Points(m_pSquare);
    Click(kOnSide); // selected, no handles
    Drag(kOnSide, {230, 270});
    EXPECT_EQ(Points(m_pSquare)[0].x, before[0].x);
    EXPECT_EQ(UndoCount(), 0);

    Click(kOnSide);
    Drag(kOnSide, {230, 270});
    const CFPoint d = Doc({230, 270}) - Doc(kOnSide);
    ExpectMapped(before, m_pSquare, QTransform::fromTranslate(d.x, d.y));
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastKind(), UNDO_MOVE);
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.m_UndoManager.Undo();
    ExpectMapped(before, m_pSquare, QTransform());
}

TEST_F(EditTool, AHandleScalesAndShiftKeepsTheRatio)
{
    const CFRect old = m_pSquare->GetBoundRect(FALSE);
    ShowHandles(kHandlesScale);
    // The upper right handle 40 right and 20 up: the lower left corner stays.
    const CPoint h = HandleAt(5);
    Drag(h, {h.x + 40, h.y - 20});
    const CFPoint d = Doc({h.x + 40, h.y - 20}) - Doc(h);
    CFRect now = m_pSquare->GetBoundRect(FALSE);
    EXPECT_NEAR(now.left, old.left, 1e-6);
    EXPECT_NEAR(now.top, old.top, 1e-6);
    EXPECT_NEAR(now.right, old.right + d.x, 1e-6);
    EXPECT_NEAR(now.bottom, old.bottom + d.y, 1e-6);
    EXPECT_EQ(LastKind(), UNDO_SCALE);
    m_doc.m_UndoManager.Undo();

    const CPoint h2 = HandleAt(5);
    Drag(h2, {h2.x + 40, h2.y - 10}, MK_SHIFT);
    now = m_pSquare->GetBoundRect(FALSE);
    EXPECT_NEAR(now.Width(), now.Height(), 1e-6);
    EXPECT_GT(now.Width(), old.Width());
}

TEST_F(EditTool, ACornerMarkRotatesAboutTheCentre)
{
    ShowHandles(kHandlesRotate);
    const std::vector<CFPoint> before = Points(m_pSquare);
    const CFPoint centre = m_pSquare->GetRotateCenter();
    const CPoint C = m_pView->DocToClient(centre);
    const CPoint H = HandleAt(5), c(C.x - 10, C.y - 90);
    Drag(H, c);
    // The turn on the screen, y down, is the opposite turn on the page.
    const double dAngle = -(std::atan2(c.y - C.y, c.x - C.x) - std::atan2(H.y - C.y, H.x - C.x));
    ExpectMapped(before, m_pSquare,
                 QTransform().translate(centre.x, centre.y).rotateRadians(dAngle).translate(-centre.x, -centre.y));
    EXPECT_EQ(LastKind(), UNDO_ROTATE);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(IsSamePoint(m_pSquare->GetRotateCenter(), centre));
    const CFPoint turnedOffset = m_pSquare->GetRotateOffset();
    // Undo and Redo put back the shape and its centre mark's offset exactly.
    m_doc.m_UndoManager.Undo();
    ExpectMapped(before, m_pSquare, QTransform());
    EXPECT_EQ(m_pSquare->GetRotateOffset().x, 0);
    EXPECT_EQ(m_pSquare->GetRotateOffset().y, 0);
    m_doc.m_UndoManager.Redo();
    EXPECT_EQ(m_pSquare->GetRotateOffset().x, turnedOffset.x);
    EXPECT_EQ(m_pSquare->GetRotateOffset().y, turnedOffset.y);
    m_doc.m_UndoManager.Undo();

    // Dragged away and back to where it was grabbed: a click, nothing turns.
    const int nUndo = UndoCount();
    m_driver.LButtonDown(m_pView, H);
    m_driver.MouseMove(m_pView, c, MK_LBUTTON);
    m_driver.MouseMove(m_pView, H, MK_LBUTTON);
    m_driver.LButtonUp(m_pView, H);
    ExpectMapped(before, m_pSquare, QTransform());
    EXPECT_EQ(UndoCount(), nUndo);
}

TEST_F(EditTool, ACornerGrabbedOnTheRotationCentreChangesNothing)
{
    ShowHandles(kHandlesRotate);
    const std::vector<CFPoint> before = Points(m_pSquare);
    const CFPoint oldOffset = m_pSquare->GetRotateOffset();
    // The centre mark dragged onto the upper right corner mark: one record, modified.
    const CPoint H = HandleAt(5);
    Drag(m_pView->DocToClient(m_pSquare->GetRotateCenter()), H);
    EXPECT_EQ(LastKind(), UNDO_MOVEROTATECENTER);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pView->DocToClient(m_pSquare->GetRotateCenter()), H);
    const int nUndo = UndoCount();
    // The corner is found before the centre; with no direction to turn from, nothing turns.
    Drag(H, {H.x - 60, H.y + 30});
    ExpectMapped(before, m_pSquare, QTransform());
    EXPECT_EQ(UndoCount(), nUndo);
    m_doc.m_UndoManager.Undo();
    EXPECT_TRUE(IsSamePoint(m_pSquare->GetRotateOffset(), oldOffset));
}

TEST_F(EditTool, ASideMarkSkewsWithTheOppositeSideFixed)
{
    ShowHandles(kHandlesRotate);
    const std::vector<CFPoint> before = Points(m_pSquare);
    const CFRect bounds = m_pSquare->GetBoundRect(FALSE);
    CRect rc = m_pView->DocToClientRect(bounds);
    rc.NormalizeRect();
    // The upper side dragged 30 pixels right; the lower side (document top) stays.
    const CPoint H = HandleAt(6);
    Drag(H, {H.x + 30, H.y + 7});
    const double k = 30.0 / rc.Height();
    ExpectMapped(before, m_pSquare, QTransform().translate(0, bounds.top).shear(k, 0).translate(0, -bounds.top));
    EXPECT_EQ(LastKind(), UNDO_TRANSFORM);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(EditTool, PressesOnPaperAndOnAGuidelineHandOverToTheView)
{
    Click(kOnSide);
    Click(kOnSide);
    ASSERT_TRUE(m_pView->m_Handles.m_bShown);
    m_driver.LButtonDown(m_pView, {500, 100});
    EXPECT_EQ(m_pView->m_CommandStack.GetCommand(), int(ID_TOOL_SELECT));
    EXPECT_TRUE(IsSamePoint(CFPoint(m_pView->m_CommandStack.GetValue(1), m_pView->m_CommandStack.GetValue(0)),
                            Doc({500, 100})));
    EXPECT_FALSE(m_pView->m_Handles.m_bShown);
    m_driver.LButtonUp(m_pView, {500, 100});
    m_pView->ResetEditState();

    auto* pGuide = new GUIDELINE;
    pGuide->m_ptOrigin = Doc({0, 450});
    pGuide->m_vDirection = CFVector(1, 0);
    m_doc.m_LocateTool.m_GuideLineList.AddTail(pGuide);
    struct Case {
        CPoint press;
        int nGrab;
    };
    for (const Case& c : {Case{{400, 450}, kGrabWholeLine}, Case{{3, 451}, kGrabFirstEnd}}) {
        m_driver.LButtonDown(m_pView, c.press);
        EXPECT_EQ(m_pView->m_CommandStack.GetCommand(), int(ID_GUIDELINE_DRAG));
        EXPECT_EQ(m_pView->m_GuideDrag.m_nGrabMode, c.nGrab);
        m_driver.LButtonUp(m_pView, c.press);
        EXPECT_TRUE(m_pView->m_CommandStack.IsEmpty());
    }
    // Hidden guidelines are not grabbed.
    m_doc.m_LocateTool.m_bShowGuideLines = 0;
    m_driver.LButtonDown(m_pView, {400, 450});
    EXPECT_EQ(m_pView->m_CommandStack.GetCommand(), int(ID_TOOL_SELECT));
    m_pView->ResetEditState();
}

// What the drawing holds, item by item: type, outer bounds, rotation-centre offset, points.
std::vector<double> EditSnapshot(CAllLayer* pDrawing)
{
    std::vector<double> v;
    for (CLayer* pLayer : pDrawing->m_LayerList) {
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList) {
            CGItem* pItem = link.m_pItem;
            const CFRect r = pItem->GetBoundRect(FALSE);
            v.insert(v.end(), {double(pItem->GetItemType()), r.left, r.top, r.right, r.bottom,
                               pItem->GetRotateOffset().x, pItem->GetRotateOffset().y});
            if (auto* pPath = dynamic_cast<CPolyLine*>(pItem)) {
                for (const CPLPoint& p : pPath->m_PointList)
                    v.insert(v.end(), {p.x, p.y, double(p.type)});
            }
        }
    }
    return v;
}

void ExpectSameEditSnapshot(const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], kEditEps) << i;
}

TEST_F(EditTool, UndoingAndRedoingASessionGivesTheDrawingBack)
{
    auto* pRect = new CRectangle(Doc({450, 300}), Doc({550, 200}), 0);
    Drawing()->AddItem(pRect);
    // The snapshot computes every cached bounds the file stores; the bytes come after it.
    // Undoing a move or a turn gives the points back up to rounding, so the bytes must keep
    // their layout (classes, counts, kinds) and the values their places.
    auto bytes = [&] { return testsupport::Store([&](CArchive& ar) { m_doc.Serialize(ar); }); };
    const std::vector<double> original = EditSnapshot(Drawing());
    const std::string originalBytes = bytes();

    ShowHandles(kHandlesScale);
    Drag(kOnSide, {220, 260});
    Drag(HandleAt(3), {HandleAt(3).x + 25, HandleAt(3).y + 15});
    Click({450, 250});
    Click({450, 250}); // scale handles on the rectangle
    Click({450, 250}); // its rotate marks
    CGItem* pShown = m_pView->m_Handles.m_Item.m_pItem;
    const CPoint corner = pShown->GetHandlePoint(7, m_pView);
    Drag(corner, {corner.x - 20, corner.y + 40});
    pShown = m_pView->m_Handles.m_Item.m_pItem;
    EXPECT_EQ(pShown->GetItemType(), ITEM_POLYLINE); // the rectangle turned into a path
    const CPoint side = pShown->GetHandlePoint(4, m_pView);
    Drag(side, {side.x + 5, side.y - 25});
    const std::vector<double> edited = EditSnapshot(Drawing());
    const std::string editedBytes = bytes();
    const int nSteps = UndoCount();
    EXPECT_EQ(nSteps, 5); // move, scale, convert, rotate, skew

    for (int i = 0; i < nSteps; ++i)
        m_doc.m_UndoManager.Undo();
    ExpectSameEditSnapshot(EditSnapshot(Drawing()), original);
    EXPECT_EQ(bytes().size(), originalBytes.size());
    for (int i = 0; i < nSteps; ++i)
        m_doc.m_UndoManager.Redo();
    ExpectSameEditSnapshot(EditSnapshot(Drawing()), edited);
    EXPECT_EQ(bytes().size(), editedBytes.size());
}

} // namespace
