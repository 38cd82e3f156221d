// The Contour panel in a view: the outlines of every figure of the selection at one, two, ...
// times the offset, one item with one undo step, the side, the spins, and what Apply refuses.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/effects/contourpanel.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/general/units.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/effects/contourfixtures.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Counter-clockwise, so "Right" grows it.
CPolyLine* PanelRectangle(double x0, double y0, double x1, double y1)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x1, y0), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x1, y1), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y1), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_CLOSEFIGURE));
    return p;
}

struct Box {
    double left, bottom, right, top;
};

// Takes the extremes of the listed points, Bezier controls included, so it is the true extent only
// for outlines of straight sides. An item that is not a path gives an inverted box, with left
// above right, which matches no real expectation.
Box BoxOf(CGItem* pItem)
{
    auto* pPath = dynamic_cast<CPolyLine*>(pItem);
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    if (pPath == nullptr)
        return box;
    for (const CPLPoint& p : pPath->m_PointList) {
        box.left = std::min(box.left, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.right = std::max(box.right, p.x);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

// The ASSERT leaves only this helper, not the test that called it; the name tells which outline
// failed.
void ExpectBox(CGItem* pItem, const Box& expected, const char* name)
{
    ASSERT_NE(dynamic_cast<CPolyLine*>(pItem), nullptr) << name;
    const Box box = BoxOf(pItem);
    EXPECT_NEAR(box.left, expected.left, 1e-6) << name;
    EXPECT_NEAR(box.bottom, expected.bottom, 1e-6) << name;
    EXPECT_NEAR(box.right, expected.right, 1e-6) << name;
    EXPECT_NEAR(box.top, expected.top, 1e-6) << name;
}

// Lists the group's children in their stored order, which the tests rely on to match an outline to
// its distance. The pointers are the group's own children, not copies.
std::vector<CGItem*> Members(CGroupItem* pGroup)
{
    std::vector<CGItem*> members;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
        members.push_back(pGroup->GetNext(pos).m_pItem);
    return members;
}

// The panel's offset is in millimetres and the drawing's coordinates are in points, so expected
// boxes have to convert the offset before adding it.
double Mm(double mm)
{
    return LengthConvert(mm, UNIT_MM, UNIT_POINT, 0);
}

// Opens the panel through the view's own command before each test, so the tests work on a live
// window with its default values. A test then selects paths with AddSelected and presses OK,
// either directly or through Apply, which fills in both edits first.
class ContourPanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        m_pView->OnEquidistance();
        // The panel is fetched after the command has run, and both checks come before any test
        // touches its controls.
        m_pPanel = dynamic_cast<CContourDlg*>(m_pView->GetPanel(PANEL_CONTOUR));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    }
    // Adds the path to the drawing and then appends it to the selection, so the order of calls is
    // also the selection order.
    CPolyLine* AddSelected(CPolyLine* pPath)
    {
        Drawing()->AddItem(pPath);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pPath));
        return pPath;
    }
    void Apply(LPCTSTR lpszSteps, LPCTSTR lpszOffset = "10")
    {
        m_driver.SetItemText(m_pPanel, IDC_CONTOUR_STEPS, lpszSteps);
        m_driver.SetItemText(m_pPanel, IDC_CONTOUR_OFFSET, lpszOffset);
        m_driver.ClickButton(m_pPanel, IDOK);
    }

    CContourDlg* m_pPanel = nullptr;
};

} // namespace

TEST_F(ContourPanel, DefaultsGiveOneRecordedGroupOfFiveGrowingOutlines)
{
    EXPECT_EQ(m_driver.GetItemText(m_pPanel, IDC_CONTOUR_STEPS), "5");
    EXPECT_EQ(m_driver.GetItemText(m_pPanel, IDC_CONTOUR_OFFSET), "10");
    EXPECT_EQ(m_driver.GetCheck(m_pPanel, IDC_CONTOUR_RIGHT), BST_CHECKED);
    EXPECT_EQ(m_driver.GetCheck(m_pPanel, IDC_CONTOUR_LEFT), BST_UNCHECKED);
    CPolyLine* rect = AddSelected(PanelRectangle(100, 100, 300, 200));

    m_driver.ClickButton(m_pPanel, IDOK);
    ASSERT_EQ(ItemCount(), 2);
    auto* pGroup = dynamic_cast<CGroupItem*>(Item(1));
    ASSERT_NE(pGroup, nullptr);
    const std::vector<CGItem*> outlines = Members(pGroup);
    ASSERT_EQ(outlines.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        // Outline k lies k offsets from the rectangle itself, not one offset from outline k - 1
        // with rounded corners: the third has its left side at 100 - Mm(30) and its right side at
        // 300 + Mm(30).
        const double d = k * Mm(10);
        ExpectBox(outlines[k - 1], {100 - d, 100 - d, 300 + d, 200 + d}, "outline");
    }
    // The selection is the rectangle still; one creation step names the outlines.
    ASSERT_EQ(Drawing()->m_SelectedList.GetCount(), 1);
    EXPECT_EQ(Drawing()->m_SelectedList.GetHead().m_pItem, rect);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_CONTOUR);
    // The rectangle was added without an undo step, so one Undo takes away the whole group and
    // leaves the rectangle. Redo has to bring back the same group object, since the pointers are
    // compared.
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 1);
    m_doc.m_UndoManager.Redo();
    EXPECT_EQ(Item(1), pGroup);
}

TEST_F(ContourPanel, LeftShrinksAndOneStepAddsTheOutlineAlone)
{
    AddSelected(PanelRectangle(100, 100, 300, 200));
    m_driver.ClickButton(m_pPanel, IDC_CONTOUR_LEFT);
    EXPECT_EQ(m_pPanel->m_nMode, kContourLeft);
    Apply("1", "5");
    ASSERT_EQ(ItemCount(), 2);
    // With a single step the new item is the path itself, not a group holding one path; ExpectBox
    // would fail on a group. The left side of this counter-clockwise rectangle is its inside, so
    // each edge moves inwards by 5 mm.
    ExpectBox(Item(1), {100 + Mm(5), 100 + Mm(5), 300 - Mm(5), 200 - Mm(5)}, "shrunk");
    m_driver.ClickButton(m_pPanel, IDC_CONTOUR_RIGHT);
    EXPECT_EQ(m_pPanel->m_nMode, kContourRight);
}

TEST_F(ContourPanel, OutlinesGoFigureByFigureInSelectionOrder)
{
    CPolyLine* first = AddSelected(PanelRectangle(100, 100, 200, 200));
    // A combined path: two rectangles in one item.
    CPolyLine* combined = PanelRectangle(400, 100, 500, 200);
    // Only the points of this rectangle are used, so the path itself is freed at the end of the
    // test. Its PL_MOVETO is what begins a second figure inside the combined path.
    std::unique_ptr<CPolyLine> second(PanelRectangle(600, 100, 700, 200));
    for (const CPLPoint& p : second->m_PointList)
        combined->m_PointList.AddTail(p);
    AddSelected(combined);
    (void)first;

    Apply("2", "1");
    // The two source paths are items 0 and 1, so the group is item 2.
    auto* pGroup = dynamic_cast<CGroupItem*>(Item(2));
    ASSERT_NE(pGroup, nullptr);
    const std::vector<CGItem*> outlines = Members(pGroup);
    ASSERT_EQ(outlines.size(), 6u);
    const double lefts[] = {100, 100, 400, 400, 600, 600};
    for (size_t i = 0; i < outlines.size(); ++i) {
        // Both distances of one figure come before the next figure. For i = 3 the figure is the
        // one at 400 and the distance is 2 mm, so the left edge is expected at 400 - Mm(2).
        const double d = (i % 2 + 1) * Mm(1);
        EXPECT_NEAR(BoxOf(outlines[i]).left, lefts[i] - d, 1e-6) << i;
    }
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ContourPanel, NothingIsMadeWithoutStepsOrFiguresAndAnUnpinnedPanelCloses)
{
    // No selection: Apply has no figures and only closes the panel when it is not pinned.
    m_pPanel->m_bPinned = TRUE;
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    AddSelected(PanelRectangle(100, 100, 300, 200));
    for (LPCTSTR lpszSteps : {"0", "-2"}) {
        m_pPanel->m_nSteps = 0;
        // Puts the 0 into the edit. Otherwise the control would still hold its earlier text, and
        // the OK click works from the controls.
        m_pPanel->UpdateData(FALSE);
        if (lpszSteps[0] == '-') {
            // The edit takes digits only: the down arrow takes the count below zero.
            platform::ui::StepSpin(m_pPanel, IDC_CONTOUR_STEPS_SPIN, -1);
            platform::ui::StepSpin(m_pPanel, IDC_CONTOUR_STEPS_SPIN, -1);
            EXPECT_EQ(m_pPanel->m_nSteps, -2);
        }
        m_driver.ClickButton(m_pPanel, IDOK);
        EXPECT_EQ(ItemCount(), 1) << lpszSteps;
        EXPECT_EQ(UndoCount(), 0) << lpszSteps;
    }
    // The count is still -2 and the rectangle is still selected, so this click shows that the
    // panel closes even when no outline is made.
    m_pPanel->m_bPinned = FALSE;
    m_driver.ClickButton(m_pPanel, IDOK);
    // Only the window is gone: the panel object outlives it, which is why the same pointer can be
    // used after the command runs again.
    EXPECT_EQ(m_pPanel->GetSafeHwnd(), nullptr);
    // The command makes the window again, with the values the panel holds.
    m_pView->OnEquidistance();
    ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
}

TEST_F(ContourPanel, SpinsStepByOneAndOneMillimetre)
{
    platform::ui::StepSpin(m_pPanel, IDC_CONTOUR_STEPS_SPIN, 1);
    EXPECT_EQ(m_pPanel->m_nSteps, 6);
    EXPECT_EQ(m_driver.GetItemText(m_pPanel, IDC_CONTOUR_STEPS), "6");
    m_driver.SetItemText(m_pPanel, IDC_CONTOUR_OFFSET, "10.5");
    // The step starts from the text just typed and keeps its fraction: 10.5 goes up to 11.5, then
    // two steps down give 9.5.
    platform::ui::StepSpin(m_pPanel, IDC_CONTOUR_OFFSET_SPIN, 1);
    EXPECT_DOUBLE_EQ(m_pPanel->m_dOffset, 11.5);
    platform::ui::StepSpin(m_pPanel, IDC_CONTOUR_OFFSET_SPIN, -1);
    platform::ui::StepSpin(m_pPanel, IDC_CONTOUR_OFFSET_SPIN, -1);
    EXPECT_DOUBLE_EQ(m_pPanel->m_dOffset, 9.5);
    EXPECT_EQ(m_driver.GetItemText(m_pPanel, IDC_CONTOUR_OFFSET), "9.5");
}

TEST_F(ContourPanel, AnOffsetOutOfRangeIsReportedAndMakesNothing)
{
    AddSelected(PanelRectangle(100, 100, 300, 200));
    for (LPCTSTR lpszOffset : {"0", "-3", "abc"}) {
        // Clearing the transcript on each pass makes the count of one below stand for this offset
        // alone. The answer must be set before Apply, because the message comes up during the OK
        // click.
        m_driver.ClearTranscript();
        m_driver.AnswerMessageBox(IDOK);
        Apply("1", lpszOffset);
        EXPECT_EQ(m_driver.Transcript().size(), 1u) << lpszOffset;
        EXPECT_EQ(ItemCount(), 1) << lpszOffset;
        EXPECT_EQ(UndoCount(), 0) << lpszOffset;
        EXPECT_NE(m_pPanel->GetSafeHwnd(), nullptr) << lpszOffset;
    }
}
