// The update handlers of the transform, align, snap and view commands as one table; the snap
// switches, the grid setup's values and the view switches, which belong to the document; and
// picking one object with its refusals and retries.
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "tests/shell/drawingviewfixture.h"

#include <vector>

namespace {

using drawingviewtest::DrawingView;

// Each test gets a view on a drawing; the helpers add paths, choose the selection and read a
// command's state, while the tests send the commands themselves.
class LayoutCommands : public DrawingView {
protected:
    // Makes an open path of one straight piece and adds it without selecting it, so each test
    // decides what is selected.
    CPolyLine* AddPath(CFPoint a, CFPoint b)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(b, PL_LINETO));
        Drawing()->AddItem(p);
        return p;
    }
    // Makes the first n objects the whole selection. Clearing comes first because AddSelectedItem
    // only adds: without it a call for 2 after one for 1 would link object 0 twice. The drawing
    // must hold at least n objects.
    void SelectFirst(int n)
    {
        Drawing()->ClearSelection();
        for (int i = 0; i < n; ++i)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(Item(i)));
    }
    // Asks the command's update handler for its state without running the command, so a test may
    // read it as often as it likes.
    platform::ui::CommandState State(UINT nID) { return m_driver.UpdateCommand(m_pView, nID); }
    CLocateTool& Locate() { return m_doc.m_LocateTool; }
};

TEST_F(LayoutCommands, EnableRulesByTheSelectedCount)
{
    for (int i = 0; i < 3; ++i)
        AddPath(CFPoint(10.0 * i, 0), CFPoint(10.0 * i + 5, 5));
    struct Rule {
        UINT nID;
        bool enabled[4]; // with 0, 1, 2 and 3 objects selected
    };
    // The columns show the least selection a command needs: placing or turning needs one object,
    // aligning or matching sizes needs two, and spacing needs three, as the gaps between two
    // objects have nothing to be evened against. The grid and view commands ignore the selection.
    const Rule rules[] = {
        {ID_POSITIONS, {false, true, true, true}},
        {ID_ROTATE, {false, true, true, true}},
        {ID_OBJECT_SIZE, {false, true, true, true}},
        {ID_SKEW, {false, true, true, true}},
        {ID_ALIGN_SAMECENTER, {false, false, true, true}},
        {ID_ALIGN_LEFT, {false, false, true, true}},
        {ID_ALIGN_RIGHT, {false, false, true, true}},
        {ID_ALIGN_VCENTER, {false, false, true, true}},
        {ID_ALIGN_BOTTOM, {false, false, true, true}},
        {ID_ALIGN_TOP, {false, false, true, true}},
        {ID_ALIGN_HCENTER, {false, false, true, true}},
        {ID_CENTER_HORIZONTAL, {false, true, true, true}},
        {ID_CENTER_VERTICAL, {false, true, true, true}},
        {ID_SAME_WIDTH, {false, false, true, true}},
        {ID_SAME_HEIGHT, {false, false, true, true}},
        {ID_SAME_SIZE, {false, false, true, true}},
        {ID_SPACE_ACROSS, {false, false, false, true}},
        {ID_SPACE_DOWN, {false, false, false, true}},
        // This fixture has no main frame, so no mesh-fill tool is registered.
        {ID_TOOL_MESHFILL, {false, false, false, false}},
        {ID_GRID_SETUP, {true, true, true, true}},
        {ID_GUIDELINE_SETUP, {true, true, true, true}},
        {ID_VIEW_GRID, {true, true, true, true}},
        {ID_VIEW_GUIDELINES, {true, true, true, true}},
        {ID_VIEW_RULERS, {true, true, true, true}},
        {ID_VIEW_REFRESH, {true, true, true, true}},
    };
    for (int n = 0; n <= 3; ++n) {
        // n is both the size of the selection and the column of the rule read below.
        SelectFirst(n);
        for (const Rule& r : rules) {
            const platform::ui::CommandState state = State(r.nID);
            // bEnabled is a BOOL, so it is compared with FALSE to give a bool that can equal the
            // table's.
            EXPECT_EQ(state.bEnabled != FALSE, r.enabled[n]) << r.nID << " with " << n << " selected";
        }
    }
}

TEST_F(LayoutCommands, SnapSwitchesToggleAndAllAndCancelFollowThem)
{
    m_driver.SendCommand(m_pView, ID_SNAP_GRID);
    EXPECT_EQ(State(ID_SNAP_GRID).nCheck, 1);
    EXPECT_EQ(State(ID_SNAP_OBJECTS).nCheck, 0);
    // With one snap on and another off, both commands still have something to do, so both are
    // enabled.
    EXPECT_TRUE(State(ID_SNAP_ALL).bEnabled);
    EXPECT_TRUE(State(ID_CANCEL_SNAPS).bEnabled);
    m_driver.SendCommand(m_pView, ID_SNAP_ALL);
    EXPECT_TRUE(Locate().m_bSnapToGuideLines && Locate().m_bSnapToGrid && Locate().m_bSnapToObjects);
    EXPECT_FALSE(State(ID_SNAP_ALL).bEnabled);
    // ID_SNAP_ALL left this snap on, so two toggles take it to off and back to 1.
    m_driver.SendCommand(m_pView, ID_SNAP_OBJECTS);
    m_driver.SendCommand(m_pView, ID_SNAP_OBJECTS);
    EXPECT_EQ(Locate().m_bSnapToObjects, 1);
    m_driver.SendCommand(m_pView, ID_CANCEL_SNAPS);
    EXPECT_FALSE(Locate().m_bSnapToGuideLines || Locate().m_bSnapToGrid || Locate().m_bSnapToObjects);
    // With all three snaps off there is nothing left to cancel.
    EXPECT_FALSE(State(ID_CANCEL_SNAPS).bEnabled);
    m_driver.SendCommand(m_pView, ID_SNAP_GUIDELINES);
    EXPECT_EQ(State(ID_SNAP_GUIDELINES).nCheck, 1);
}

TEST_F(LayoutCommands, GridSetupSetsCellsPerMetreAndKeepsAnEmptyDensity)
{
    m_pView->ApplyGridSetup(TRUE, TRUE, 500, 1000);
    EXPECT_EQ(Locate().m_bShowGrid, 1);
    EXPECT_EQ(Locate().m_bSnapToGrid, 1);
    // 500 cells per metre make a cell of 1000 / 500 = 2 mm, and 2 * 72 / 25.4 is about 5.67
    // points.
    EXPECT_NEAR(Locate().GetCellWidth(), 2 * 72 / 25.4, 1e-3); // 2 mm
    EXPECT_NEAR(Locate().GetCellHeight(), 72 / 25.4, 1e-3);    // 1 mm
    // A density of 0 would have no cell; the grid keeps the one it had.
    m_pView->ApplyGridSetup(FALSE, FALSE, 0, 250);
    // Each axis is judged by itself: the 0 leaves 500 across, while 250 is still taken down, and
    // the switches of the same call apply too.
    EXPECT_EQ(Locate().m_dGridX, 500);
    EXPECT_EQ(Locate().m_dGridY, 250);
    EXPECT_EQ(Locate().m_bShowGrid, 0);
    m_pView->ApplyGuideLineSetup(FALSE, TRUE);
    EXPECT_EQ(Locate().m_bShowGuideLines, 0);
    EXPECT_EQ(Locate().m_bSnapToGuideLines, 1);
}

TEST_F(LayoutCommands, ViewSwitchesShowTheirChecks)
{
    // A new document hides the grid and shows guide lines and rulers, so one toggle of each must
    // turn all three checks round.
    EXPECT_EQ(State(ID_VIEW_GRID).nCheck, 0);
    EXPECT_EQ(State(ID_VIEW_GUIDELINES).nCheck, 1);
    EXPECT_EQ(State(ID_VIEW_RULERS).nCheck, 1);
    m_driver.SendCommand(m_pView, ID_VIEW_GRID);
    m_driver.SendCommand(m_pView, ID_VIEW_GUIDELINES);
    m_driver.SendCommand(m_pView, ID_VIEW_RULERS);
    EXPECT_EQ(Locate().m_bShowGrid, 1);
    EXPECT_EQ(Locate().m_bShowGuideLines, 0);
    EXPECT_EQ(State(ID_VIEW_GRID).nCheck, 1);
    EXPECT_EQ(State(ID_VIEW_GUIDELINES).nCheck, 0);
    EXPECT_EQ(State(ID_VIEW_RULERS).nCheck, 0);
}

TEST_F(LayoutCommands, PickItemRefusesAndRetriesUntilAnAcceptableClick)
{
    // The first two points are the middles of the short paths added below; the third lies away
    // from both.
    const CPoint onSelected(100, 100), onOther(300, 300), onPaper(500, 120);
    // Doc turns view points into document points, so the clicks sent in view coordinates land on
    // the paths.
    CGItem* pSelected = AddPath(Doc({90, 100}), Doc({110, 100}));
    CGItem* pOther = AddPath(Doc({290, 300}), Doc({310, 300}));
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pSelected));

    CGItem* pPicked = nullptr;
    // The input is queued before the call because PickItem returns only when the pick has ended; a
    // key sent after it would come too late.
    m_driver.Later([&] { m_driver.KeyDown(m_pView, VK_ESCAPE); });
    EXPECT_FALSE(m_pView->PickItem(&pPicked, TRUE, FALSE));

    // Paper, then No.
    m_driver.AnswerMessageBox(IDNO);
    m_driver.Later([&] { m_driver.LButtonDown(m_pView, onPaper); });
    EXPECT_FALSE(m_pView->PickItem(&pPicked, TRUE, FALSE));
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_NE(m_driver.Transcript().back().strText.Find("没有选中对象"), -1);

    // A selected object is refused, Yes tries again, and the other object is taken.
    m_driver.ClearTranscript();
    m_driver.AnswerMessageBox(IDYES);
    // The second click is queued from inside the first one's callback, so it comes after the
    // refused click and meets the retry.
    m_driver.Later([&] {
        m_driver.LButtonDown(m_pView, onSelected);
        m_driver.Later([&] { m_driver.LButtonDown(m_pView, onOther); });
    });
    EXPECT_TRUE(m_pView->PickItem(&pPicked, TRUE, FALSE));
    EXPECT_EQ(pPicked, pOther);
    // One message only: the refusal asked, and the accepted click did not.
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_NE(m_driver.Transcript().back().strText.Find("有重复"), -1);

    // Allowed to be selected, the selected object is taken at once.
    m_driver.Later([&] { m_driver.LButtonDown(m_pView, onSelected); });
    // The last argument is the only change from the call above, and it decides whether a selected
    // object may be picked.
    EXPECT_TRUE(m_pView->PickItem(&pPicked, TRUE, TRUE));
    EXPECT_EQ(pPicked, pSelected);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

} // namespace
