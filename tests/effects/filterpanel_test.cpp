// The Filter panel in a view: its opening state, the grid and node controls, Apply replacing
// the selection by one group as one undo step (with the kept grid), the view's refresh after
// the mouse, and the refusals that leave the drawing as it was.
#include "Dudoviza/dialogs/distortdlg.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds an open path: the first point opens it as a moveto and the rest follow as linetos. The
// caller gets a raw pointer that nothing here frees; the tests hand it straight to
// Drawing()->AddItem.
CPolyLine* PanelPolyline(std::initializer_list<CFPoint> points)
{
    auto* p = new CPolyLine;
    int type = PL_MOVETO;
    for (const CFPoint& c : points) {
        p->m_PointList.AddTail(CPLPoint(c, type));
        type = PL_LINETO;
    }
    return p;
}

// Walks groups recursively down to their polylines and stops at the first NaN or infinite
// coordinate. An empty group passes. A null item, or one that is neither group nor polyline,
// fails, so a true result also tells what the item is made of.
bool AllFinite(CGItem* pItem)
{
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem)) {
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            if (!AllFinite(pGroup->GetNext(pos).m_pItem))
                return false;
        }
        return true;
    }
    auto* pLine = dynamic_cast<CPolyLine*>(pItem);
    if (pLine == nullptr)
        return false;
    for (const CPLPoint& p : pLine->m_PointList) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

// Opens the panel with the view's own command, then lets the tests work its controls through the
// driver and read its members directly. The drawing starts with nothing selected by the fixture;
// tests that need a selection call AddAndSelectStrokes first.
class FilterPanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        // Must come first: the command below already needs the view.
        DrawingView::SetUp();
        m_driver.SendCommand(m_pView, ID_FILTER);
        m_pPanel = dynamic_cast<CDistortDlg*>(m_pView->GetPanel(PANEL_DISTORT));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_pPanel
        // without checking it.
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
        m_pPanel->m_bPinned = TRUE;
    }
    // Two strokes side by side, both selected, and the view's refresh.
    void AddAndSelectStrokes()
    {
        m_pA = PanelPolyline({{100, 100}, {200, 140}, {150, 180}});
        // This stroke lies inside the first one's box, so the selection spans x 100 to 200 and y
        // 100 to 180. The bounds expected after Apply rest on these numbers.
        m_pB = PanelPolyline({{120, 110}, {190, 110}});
        Drawing()->AddItem(m_pA);
        Drawing()->AddItem(m_pB);
        // Undo selects what it brings back.
        for (CPolyLine* p : {m_pA, m_pB}) {
            // Guards against entering the same item in the selection twice.
            if (Drawing()->m_SelectedList.FindItem(p) == nullptr)
                Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(p));
        }
        // Writing to the selection list does not reach the panel by itself; without this call
        // Apply would stay disabled.
        m_pView->UpdateDeformPanels();
    }
    BOOL Enabled(UINT nID) { return platform::ui::IsItemEnabled(m_pPanel, nID); }
    void ChooseKind(int nKind) { platform::ui::ChooseComboItem(m_pPanel, IDC_FILTER_KIND, nKind); }

    CDistortDlg* m_pPanel = nullptr;
    // Null until AddAndSelectStrokes runs. The pointers are compared again after Undo, which must
    // bring back these very objects, not copies.
    CPolyLine* m_pA = nullptr;
    CPolyLine* m_pB = nullptr;
};

} // namespace

TEST_F(FilterPanel, OpensWithTheGridAndItsHorizontalImageAndApplyDisabled)
{
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_EQ(platform::ui::GetCurSel(m_pPanel, IDC_FILTER_KIND), kFilterHorizontal);
    EXPECT_EQ(m_driver.GetItemText(m_pPanel, IDC_FILTER_DENSITY), "10");
    EXPECT_EQ(m_driver.GetCheck(m_pPanel, IDC_FILTER_DIVIDEOBJ), BST_UNCHECKED);
    // Inserting nodes is already chosen, but its controls stay disabled as long as Divide Obj is
    // off.
    EXPECT_EQ(m_driver.GetCheck(m_pPanel, IDC_FILTER_INSERTNODES), BST_CHECKED);
    EXPECT_FALSE(Enabled(IDC_FILTER_INSERTNODES));
    EXPECT_FALSE(Enabled(IDC_FILTER_NODECOUNT));
    ASSERT_NE(m_pPanel->m_pGridGroup, nullptr);
    ASSERT_NE(m_pPanel->m_pPreviewGroup, nullptr);
    // Density 10 means ten lines each way, 20 in all. The level lines come first, so index 11
    // below is the second upright one.
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 20);
    EXPECT_EQ(m_pPanel->m_pPreviewGroup->GetCount(), 20);
    // The second vertical line, x = -1 + 2/9, bent by k = 4.5.
    auto* pLine = dynamic_cast<CPolyLine*>(m_pPanel->m_pPreviewGroup->GetItemAt(m_pPanel->m_pPreviewGroup->FindChildIndex(11)).m_pItem);
    ASSERT_NE(pLine, nullptr);
    // Distance from the centre: u = 7/9, which the filter takes to 3.5 / 3.7222, about 0.9403. The
    // line thus moves from x = -0.7778 to about -0.9403, while u = 1 would stay at 1.
    const double u = 1 - 2.0 / 9;
    EXPECT_NEAR(pLine->m_PointList.GetHead().x, -4.5 * u / (3.5 * u + 1), 1e-9);

    // Divide Obj opens the radio buttons and the count; "Divide grid" closes the count.
    m_driver.ClickButton(m_pPanel, IDC_FILTER_DIVIDEOBJ);
    EXPECT_TRUE(Enabled(IDC_FILTER_DIVIDEGRID));
    EXPECT_TRUE(Enabled(IDC_FILTER_NODECOUNT));
    m_driver.ClickButton(m_pPanel, IDC_FILTER_DIVIDEGRID);
    EXPECT_EQ(m_driver.GetCheck(m_pPanel, IDC_FILTER_INSERTNODES), BST_UNCHECKED);
    EXPECT_FALSE(Enabled(IDC_FILTER_NODECOUNT));
}

TEST_F(FilterPanel, DensityRebuildsTheGridAndNeverGoesBelowTwo)
{
    m_driver.SetItemText(m_pPanel, IDC_FILTER_DENSITY, "2");
    EXPECT_EQ(m_pPanel->m_nDensity, 2);
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 4);
    // Stepping down from 2 has no effect; the step up then gives 3, with two lines per unit of
    // density.
    platform::ui::StepSpin(m_pPanel, IDC_FILTER_DENSITY_SPIN, -1);
    EXPECT_EQ(m_pPanel->m_nDensity, 2);
    platform::ui::StepSpin(m_pPanel, IDC_FILTER_DENSITY_SPIN, 1);
    EXPECT_EQ(m_pPanel->m_nDensity, 3);
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 6);
    EXPECT_EQ(m_pPanel->m_pPreviewGroup->GetCount(), 6);

    // A density of 1 disables Apply and is refused on leaving the field.
    m_driver.SetItemText(m_pPanel, IDC_FILTER_DENSITY, "1");
    EXPECT_FALSE(Enabled(IDOK));
    // The refused text leaves the last good grid standing: density 3, six lines.
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 6);
    // The field has to hold the focus first, or moving to the next one would not count as leaving
    // it.
    platform::ui::FocusItem(m_pPanel, IDC_FILTER_DENSITY);
    platform::ui::FocusItem(m_pPanel, IDC_FILTER_COEF);
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, CString(kFilterIllegalDensityText));

    // A density past the most the grid holds is refused the same way, without building it.
    m_driver.SetItemText(m_pPanel, IDC_FILTER_DENSITY, "99999999999");
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 6);
}

TEST_F(FilterPanel, ManyNodesAreAskedForAndNoMeansFive)
{
    m_driver.ClickButton(m_pPanel, IDC_FILTER_DIVIDEOBJ);
    // The answer is queued beforehand because the question comes up while the text is being set.
    m_driver.AnswerMessageBox(IDNO);
    m_driver.SetItemText(m_pPanel, IDC_FILTER_NODECOUNT, "7");
    EXPECT_EQ(m_pPanel->m_nNodeCount, 5);
    EXPECT_EQ(m_driver.GetItemText(m_pPanel, IDC_FILTER_NODECOUNT), "5");
    // Writing the 5 back into the field does not raise a second question.
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString(kFilterManyNodesText));
    m_driver.AnswerMessageBox(IDYES);
    platform::ui::StepSpin(m_pPanel, IDC_FILTER_NODECOUNT_SPIN, 1);
    EXPECT_EQ(m_pPanel->m_nNodeCount, 6);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(FilterPanel, ApplyReplacesTheSelectionWithOneGroupAndTheKeptGridAsOneStep)
{
    AddAndSelectStrokes();
    ASSERT_TRUE(Enabled(IDOK));
    m_driver.SetCheck(m_pPanel, IDC_FILTER_KEEPGRID, BST_CHECKED);
    // Straight lines stay lines, so the result has exactly the selection's width.
    m_driver.SetCheck(m_pPanel, IDC_FILTER_KEEPLINE, BST_CHECKED);
    // Counted after the strokes are added, so the difference is Apply's alone.
    const int nUndo = UndoCount();
    m_driver.ClickButton(m_pPanel, IDOK);
    // Two items as before, but now the result and the grid; the casts below tell them from the
    // strokes.
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(UndoCount(), nUndo + 1);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind, UNDO_CHANGE);
    EXPECT_TRUE(Drawing()->m_SelectedList.IsEmpty());
    auto* pResult = dynamic_cast<CGroupItem*>(Item(0));
    auto* pGrid = dynamic_cast<CGroupItem*>(Item(1));
    ASSERT_NE(pResult, nullptr);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pResult->GetCount(), 2);
    EXPECT_EQ(pGrid->GetCount(), 20);
    // The horizontal filter keeps the selection's extent; the grid is centred on it and
    // covers it both ways.
    const CFRect r = pResult->GetBoundRect(TRUE);
    EXPECT_NEAR(r.left, 100, 1e-6);
    EXPECT_NEAR(r.right, 200, 1e-6);
    const CFRect g = pGrid->GetBoundRect(TRUE);
    EXPECT_NEAR((g.left + g.right) / 2, (r.left + r.right) / 2, 1e-6);
    EXPECT_NEAR((g.top + g.bottom) / 2, (r.top + r.bottom) / 2, 1e-6);
    EXPECT_GE(g.Width(), r.Width() - 1e-6);
    EXPECT_GE(g.Height(), r.Height() - 1e-6);
    // With the two checks above: the grid covers the result both ways yet equals it in width or
    // height, so it is no larger than it has to be.
    EXPECT_TRUE(std::fabs(g.Width() - r.Width()) < 1e-6 || std::fabs(g.Height() - r.Height()) < 1e-6);

    m_doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 2);
    // Either order is accepted; what counts is that the original objects return.
    EXPECT_TRUE((Item(0) == m_pA && Item(1) == m_pB) || (Item(0) == m_pB && Item(1) == m_pA));
    m_doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 2);
    // Redo puts back the same two objects, in the same order, instead of deforming anew.
    EXPECT_EQ(Item(0), pResult);
    EXPECT_EQ(Item(1), pGrid);
}

TEST_F(FilterPanel, EveryKindAppliesFinitePointsAndUndoesInOneStep)
{
    AddAndSelectStrokes();
    for (int nKind = 0; nKind < kFilterKindCount; ++nKind) {
        ChooseKind(nKind);
        m_driver.ClickButton(m_pPanel, IDC_FILTER_DIVIDEOBJ);
        m_driver.ClickButton(m_pPanel, IDOK);
        // The second click turns Divide Obj off again, so the next kind starts from the same
        // state.
        m_driver.ClickButton(m_pPanel, IDC_FILTER_DIVIDEOBJ);
        ASSERT_EQ(ItemCount(), 1) << nKind;
        EXPECT_TRUE(AllFinite(Item(0))) << nKind;
        const CFRect r = Item(0)->GetBoundRect(TRUE);
        // The strokes' box, 100 to 200 by 100 to 180, with a margin of 50 on each side.
        EXPECT_TRUE(r.left >= 50 && r.right <= 250 && r.top >= 50 && r.bottom <= 230) << nKind;
        m_doc.m_UndoManager.Undo();
        ASSERT_EQ(ItemCount(), 2) << nKind;
        // Undo selects what it brings back.
        for (CPolyLine* p : {m_pA, m_pB}) {
            if (Drawing()->m_SelectedList.FindItem(p) == nullptr)
                Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(p));
        }
        // Apply must be enabled again before the next kind's click.
        m_pView->UpdateDeformPanels();
    }
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(FilterPanel, TheViewRefreshesApplyAfterTheMouse)
{
    CPolyLine* pLine = PanelPolyline({{0, 0}, {10000, 10000}});
    Drawing()->AddItem(pLine);
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pLine));
    // The selection was changed behind the panel's back, so Apply is still off; the right click
    // below changes it without touching the selection.
    EXPECT_FALSE(Enabled(IDOK));
    m_driver.RButtonDown(m_pView, CPoint(5, 5));
    m_driver.RButtonUp(m_pView, CPoint(5, 5));
    EXPECT_TRUE(Enabled(IDOK));
    Drawing()->ClearSelection();
    m_driver.SendCommand(m_pView, ID_ERASE);
    m_driver.LButtonDown(m_pView, CPoint(790, 590));
    m_driver.LButtonUp(m_pView, CPoint(790, 590));
    EXPECT_FALSE(Enabled(IDOK));
}

TEST_F(FilterPanel, RefusedCoefficientAndEmptySelectionChangeNothing)
{
    AddAndSelectStrokes();
    ChooseKind(kFilterTrigonometric);
    const int nUndo = UndoCount();

    // 0 is below what the spin allows: the field's check refuses it at Apply.
    m_driver.SetItemText(m_pPanel, IDC_FILTER_COEF, "0");
    m_driver.AnswerMessageBox(IDOK);
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(UndoCount(), nUndo);
    // The refused 0 is not taken over into the member.
    EXPECT_DOUBLE_EQ(m_pPanel->m_dCoef, 0.45);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    // A valid coefficient again, so that the next Apply gets as far as the selection check.
    m_driver.SetItemText(m_pPanel, IDC_FILTER_COEF, "0.45");

    // Apply still enabled from before, the selection gone meanwhile.
    Drawing()->ClearSelection();
    m_driver.ClearTranscript();
    m_driver.AnswerMessageBox(IDOK);
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(UndoCount(), nUndo);
    // The strokes themselves must not have been deformed in place.
    EXPECT_TRUE(AllFinite(m_pA) && AllFinite(m_pB));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString(kFilterNoSelectionText));
    EXPECT_EQ(m_driver.Unanswered(), 0);
}
