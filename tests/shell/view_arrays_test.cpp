// The array and clipping commands of the view as a user runs them: dialogs answered through
// the test driver, points and paths clicked in pick loops, and each result taken back by one
// Undo.
#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/dialogs/rectarraydialog.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the view's array, container and clip commands from start to result. A command does not
// return until its dialogs and picks are done, so a test queues the answers first: a handler for
// the dialog or message box, and clicks or keys put off until the pick loop is running. After the
// call the tests compare item pointers, selection and undo count, which shows whether objects were
// kept, replaced or restored. Most results are then checked again after Undo.
class ViewArrays : public drawingviewtest::DrawingView {
protected:
    template <class T>
    T* Add(T* pItem, bool bSelect)
    {
        // The item joins the drawing before it is selected, and comes back with its own type so
        // that a test can build and keep it in one statement.
        Drawing()->AddItem(pItem);
        if (bSelect)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
    static CPolyLine* Line(CFPoint a, CFPoint b)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(b, PL_LINETO));
        return p;
    }
    // Pointers in drawing order, so two lists are equal just when the same objects stand in the
    // same places.
    std::vector<CGItem*> Items() const
    {
        std::vector<CGItem*> items;
        for (int i = 0; i < ItemCount(); ++i)
            items.push_back(Item(i));
        return items;
    }
    std::vector<CGItem*> Selection() const
    {
        std::vector<CGItem*> items;
        for (POSITION pos = Drawing()->m_SelectedList.GetHeadPosition(); pos != nullptr;)
            items.push_back(Drawing()->m_SelectedList.GetNext(pos).m_pItem);
        return items;
    }
    // The dialog gets the count, a quarter turn and OK; then the clicks run in the pick loops
    // that follow.
    void AnswerCount(const char* pszCount, std::function<void()> afterwards)
    {
        // The handler runs after this function has returned, so it captures by value. The count is
        // captured as a bare pointer and must outlive the command, as a string literal does.
        m_driver.AnswerDialog([this, pszCount, afterwards](CWnd* p) {
            m_driver.SetItemText(p, IDC_ARRAY_NUM, pszCount);
            m_driver.SetItemText(p, IDC_ARRAY_ANGLE, "90");
            m_driver.ClickButton(p, IDOK);
            // Queued from inside the handler, after OK, so that the clicks meet the pick loop and
            // not the dialog.
            if (afterwards)
                m_driver.Later(afterwards);
        });
    }
    // Picks are made in client pixels, so the document point is converted first.
    void ClickDoc(CFPoint point) { Click(m_pView->DocToClient(point)); }
};

} // namespace

TEST_F(ViewArrays, CircleArrayAroundAClickedCentreIsOneStepAndACancelledPickChangesNothing)
{
    Add(Line(CFPoint(300, 300), CFPoint(320, 300)), true);
    const std::vector<CGItem*> before = Items();

    // Escape ends the pick after the dialog was already accepted; even so no item and no undo
    // record may be left.
    AnswerCount("4", [this] { m_driver.KeyDown(m_pView, VK_ESCAPE); });
    m_pView->OnArrayCircle();
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(UndoCount(), 0);

    // Taken from the same client pixel that is clicked, so rounding to pixels does not disturb the
    // comparison below.
    const CFPoint centre = Doc(CPoint(400, 300));
    AnswerCount("4", [this] { Click(CPoint(400, 300)); });
    m_pView->OnArrayCircle();
    // The group takes the place of the selected line, so the count stays 1.
    ASSERT_EQ(ItemCount(), 1);
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(Item(0));
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetCount(), 4);
    EXPECT_EQ(Selection(), std::vector<CGItem*>{pGroup});
    // The copies go round the clicked point: their centres' mean is the centre.
    double sx = 0, sy = 0;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        const CFPoint c = pGroup->GetNext(pos).m_pItem->GetCenter(1);
        // Four copies a quarter turn apart close the circle, 4 * 90 = 360, so their offsets from
        // the centre cancel and the mean is the centre at any radius.
        sx += c.x / 4;
        sy += c.y / 4;
    }
    EXPECT_NEAR(sx, centre.x, 1e-6);
    EXPECT_NEAR(sy, centre.y, 1e-6);
    EXPECT_EQ(UndoCount(), 1);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Items(), before);
}

TEST_F(ViewArrays, EllipseArrayAsksAgainAfterAMissAndUsesThePickedEllipse)
{
    // The line's centre is (400, 200), the end of the ellipse's first axis, so the array starts
    // from there.
    Add(Line(CFPoint(395, 200), CFPoint(405, 200)), true);
    // An ellipse about (300, 200) with its first axis along x, half axes 100 and 50.
    CEllipse* pEllipse = Add(new CEllipse(CFPoint(200, 200), CFPoint(400, 200), 50), false);
    CFPoint a, b;
    pEllipse->GetAxisPoints(a, b);
    // The top of the ellipse, (300, 250), lies on its outline and well away from the selected
    // line.
    const CFPoint rim(300, 200 + pEllipse->GetMinorAxis());
    m_driver.AnswerDialog([this, rim](CWnd* p) {
        m_driver.SetItemText(p, IDC_ARRAY_NUM, "4");
        m_driver.SetItemText(p, IDC_ARRAY_ANGLE, "90");
        m_driver.SetCheck(p, IDC_ARRAY_COMPACT, 0);
        m_driver.SetCheck(p, IDC_ARRAY_ROTATE, 0);
        m_driver.ClickButton(p, IDOK);
        // The first click hits empty ground and brings up the question. The second is queued only
        // after it, so that it reaches the pick that follows the retry.
        m_driver.Later([this, rim] {
            Click(CPoint(5, 5));
            m_driver.Later([this, rim] { ClickDoc(rim); });
        });
    });
    // Answers the question after the missed click with a retry.
    m_driver.AnswerMessageBox(IDOK);
    m_pView->OnArrayEllipse();
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, CString("请选择一个椭圆对象,您想重试吗?"));
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(Item(ItemCount() - 1));
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetCount(), 4);
    POSITION pos = pGroup->GetHeadPosition();
    // Steps over the first copy. The second is a quarter turn on, from (400, 200) to the top at
    // (300, 250).
    pGroup->GetNext(pos);
    const CFPoint second = pGroup->GetNext(pos).m_pItem->GetCenter(1);
    EXPECT_NEAR(second.x, 0.5 * (a.x + b.x), 1e-6);
    EXPECT_NEAR(second.y, 200 + pEllipse->GetMinorAxis(), 1e-6);
}

TEST_F(ViewArrays, ArrayCommandsFollowTheSelection)
{
    // With nothing selected all seven commands are off.
    for (UINT nID : {ID_ARRAY_CIRCLE, ID_ARRAY_ELLIPSE, ID_ARRAY, ID_MULTICOPY, ID_PUT_INTO_CONTAINER,
                     ID_CLIP_BY_CURVES, ID_UNCLIP_CONTAINER})
        EXPECT_FALSE(m_driver.UpdateCommand(m_pView, nID).bEnabled) << nID;
    Add(Line(CFPoint(0, 0), CFPoint(10, 0)), true);
    for (UINT nID : {ID_ARRAY_CIRCLE, ID_ARRAY_ELLIPSE, ID_ARRAY, ID_MULTICOPY, ID_PUT_INTO_CONTAINER,
                     ID_CLIP_BY_CURVES})
        EXPECT_TRUE(m_driver.UpdateCommand(m_pView, nID).bEnabled) << nID;
    // A plain line is no container, so there is nothing to unclip.
    EXPECT_FALSE(m_driver.UpdateCommand(m_pView, ID_UNCLIP_CONTAINER).bEnabled);
}

TEST_F(ViewArrays, RectangleArrayFromTheDialogReplacesTheSelection)
{
    Add(Line(CFPoint(100, 100), CFPoint(110, 100)), true);
    m_driver.AnswerDialog([this](CWnd* p) {
        m_driver.SetItemText(p, IDC_RECTARRAY_ROWS, "2");
        m_driver.SetItemText(p, IDC_RECTARRAY_COLUMNS, "3");
        m_driver.ClickButton(p, IDOK);
    });
    m_pView->OnArray();
    ASSERT_EQ(ItemCount(), 1);
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(Item(0));
    ASSERT_NE(pGroup, nullptr);
    // Two rows of three make six, the original's place included.
    EXPECT_EQ(pGroup->GetCount(), 6);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 1);
    // The count is 1 both before and after Undo; the type is what shows that the group gave way to
    // the line.
    EXPECT_EQ(Item(0)->GetItemType(), ITEM_POLYLINE);
}

TEST_F(ViewArrays, ThreeItemsGoIntoAContainerAndComeOutAgain)
{
    CGItem* a = Add(Line(CFPoint(100, 100), CFPoint(200, 100)), true);
    CGItem* b = Add(Line(CFPoint(100, 150), CFPoint(200, 150)), true);
    CGItem* c = Add(Line(CFPoint(100, 200), CFPoint(200, 200)), true);
    CCircle* pCircle = Add(new CCircle(CFPoint(150, 150), 60), false);
    // The rightmost point of the circle, 150 + 60 = 210, ten units beyond the end of the middle
    // line.
    const CFPoint rim(210, 150);

    // The selected item itself is refused; Cancel ends the command.
    m_driver.AnswerMessageBox(IDCANCEL);
    // This point is the circle's centre but lies on the middle line, which is selected, so the
    // pick finds an item that would have to contain itself.
    m_driver.Later([this] { ClickDoc(CFPoint(150, 150)); });
    m_pView->OnPutIntoContainer();
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString("选中的裁剪容器和被裁剪对象有重复,您想重试吗?"));
    EXPECT_EQ(ItemCount(), 4);

    m_driver.Later([this, rim] { ClickDoc(rim); });
    m_pView->OnPutIntoContainer();
    ASSERT_EQ(ItemCount(), 1);
    CGClipItem* pContainer = dynamic_cast<CGClipItem*>(Item(0));
    ASSERT_NE(pContainer, nullptr);
    // The container holds the picked circle itself, not a copy; the check after unclipping relies
    // on that too.
    EXPECT_EQ(pContainer->m_pClipPath, pCircle);
    EXPECT_EQ(pContainer->GetItemList().GetCount(), 3);
    EXPECT_TRUE(Selection().empty());
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 4);
    m_doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 1);

    // Unclipping puts the items and then the path on top, the items selected.
    Drawing()->m_SelectedList.RemoveAllSelected();
    // The command works on the selection, so the container that Redo brought back is selected by
    // hand.
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(Item(0)));
    m_pView->OnUnclipContainer();
    // The same four objects come out, after having been through Undo and Redo as well.
    EXPECT_EQ(Items(), (std::vector<CGItem*>{a, b, c, pCircle}));
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{a, b, c}));
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(ViewArrays, NestedContainersOpenInOneCommand)
{
    CGItem* a = Line(CFPoint(100, 100), CFPoint(200, 100));
    auto* pInner = new CGClipItem(new CCircle(CFPoint(150, 100), 40));
    pInner->GetItemList().AddTail(a);
    auto* pOuter = new CGClipItem(new CCircle(CFPoint(150, 100), 80));
    pOuter->GetItemList().AddTail(pInner);
    Add(pOuter, true);
    // Opening the outer container frees the inner one, which is opened in turn. What remains is
    // the line and the two circles, three items, with one undo record for each container.
    m_pView->OnUnclipContainer();
    EXPECT_EQ(Selection(), std::vector<CGItem*>{a});
    EXPECT_EQ(ItemCount(), 3);
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(ViewArrays, ClipByCurvesCutsWhereThePathCrosses)
{
    CGItem* across = Add(Line(CFPoint(100, 200), CFPoint(300, 200)), true);
    // The cutter ends at y = 300 and so never reaches this line at y = 400.
    CGItem* apart = Add(Line(CFPoint(100, 400), CFPoint(300, 400)), true);
    CPolyLine* cutter = Add(Line(CFPoint(200, 100), CFPoint(200, 300)), false);
    // On the cutter, 50 units away from the crossing at (200, 200), so that the pick does not find
    // the selected line.
    m_driver.Later([this] { ClickDoc(CFPoint(200, 250)); });
    m_pView->OnClipByCurves();
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_DIVIDE);
    const std::vector<CGItem*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    // Both selected items are replaced by new objects, even the one the cutter does not touch; the
    // cutter itself stays.
    EXPECT_NE(items[0], across);
    EXPECT_NE(items[1], apart);
    EXPECT_EQ(items[2], cutter);
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{items[0], items[1]}));
    // The cut item gains a node where the picked path crosses it; its ends stay.
    CPath pieces;
    items[0]->GetPath(pieces);
    // The crossing adds a node but does not split the line into separate figures.
    ASSERT_EQ(pieces.m_FigureArray.GetSize(), 1);
    const CArray<CPLPoint>& points = pieces.m_FigureArray[0].m_PointArray;
    int nOnCutter = 0;
    for (const CPLPoint& p : points) {
        // The line's own ends are 100 units from the cutter, so a node this close can only be the
        // crossing.
        if (DistanceToSegment(p, CFPoint(200, 100), CFPoint(200, 300)) < 1e-6) {
            ++nOnCutter;
            EXPECT_NEAR(p.y, 200.0, 1e-6);
        }
    }
    EXPECT_EQ(nOnCutter, 1);
    EXPECT_TRUE(IsSamePoint(points[0], CFPoint(100, 200)));
    EXPECT_TRUE(IsSamePoint(points[points.GetSize() - 1], CFPoint(300, 200)));
    m_doc.m_UndoManager.Undo();
    // Undo brings back the original objects, not equal copies, so they must live on while the
    // replacements are in the drawing.
    EXPECT_EQ(Items(), (std::vector<CGItem*>{across, apart, cutter}));
}

TEST_F(ViewArrays, ClipByCurvesRefusesAPathOfTwoFigures)
{
    Add(Line(CFPoint(100, 200), CFPoint(300, 200)), true);
    CPolyLine* two = Add(Line(CFPoint(200, 100), CFPoint(200, 300)), false);
    // A second move-to starts a second figure, which makes the path unfit as a cutter although the
    // click hits its first figure squarely.
    two->m_PointList.AddTail(CPLPoint(CFPoint(250, 100), PL_MOVETO));
    two->m_PointList.AddTail(CPLPoint(CFPoint(250, 300), PL_LINETO));
    m_driver.Later([this] { ClickDoc(CFPoint(200, 250)); });
    m_pView->OnClipByCurves();
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString("请选择一连通路径"));
    // The refusal comes before anything is recorded.
    EXPECT_EQ(UndoCount(), 0);
}
