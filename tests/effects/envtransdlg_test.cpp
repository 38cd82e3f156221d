// The Envelope panel in a view: frames hung on the selected object and applied as recorded
// steps, groups distorted member by member, the library saved to and loaded from, and the
// picture list's scrolling, deleting and choosing.
#include "Dudoviza/dialogs/envelopboxlistdlg.h"
#include "Dudoviza/effects/envelopelibrary.h"
#include "Dudoviza/dialogs/envtransdlg.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The first corner opens the path, the others follow as lines, and the first corner is stored once
// more with the closing type, so four corners give five points. The list must hold at least one
// corner, since its first element is read again for the close. The path comes back as a raw
// pointer, which the tests pass on to the drawing or to a group.
CPolyLine* EnvPolygon(std::initializer_list<CFPoint> corners)
{
    auto* p = new CPolyLine;
    int type = PL_MOVETO;
    for (const CFPoint& c : corners) {
        p->m_PointList.AddTail(CPLPoint(c, type));
        type = PL_LINETO;
    }
    p->m_PointList.AddTail(CPLPoint(*corners.begin(), PL_CLOSEFIGURE));
    return p;
}

// Copies the points out, so the result can still be compared after a later step changes the path.
// An item that is not a CPolyLine yields an empty vector.
std::vector<CPLPoint> EnvPointsOf(CGItem* pItem)
{
    std::vector<CPLPoint> points;
    if (auto* p = dynamic_cast<CPolyLine*>(pItem)) {
        for (const CPLPoint& q : p->m_PointList)
            points.push_back(q);
    }
    return points;
}

// The nodes (no controls) of a path.
std::vector<CFPoint> EnvNodesOf(CGItem* pItem)
{
    std::vector<CFPoint> nodes;
    int nInTriple = 0;
    for (const CPLPoint& p : EnvPointsOf(pItem)) {
        // A close ends a Bezier only when two controls have just been counted; otherwise it is a
        // straight close and a node of its own. A moveto, a lineto, two Bezier points and a close
        // therefore give three nodes: the moveto, the lineto and the close.
        if (p.type == PL_BEZIERTO || (p.type == PL_CLOSEFIGURE && nInTriple == 2)) {
            if (++nInTriple < 3)
                continue;
            nInTriple = 0;
        }
        nodes.push_back(p);
    }
    return nodes;
}

// Opens the panel in the base fixture's view and points its library at a temporary directory.
// GoogleTest builds a new fixture for each test, so the frames one test saves are not there for
// the next.
class EnvelopePanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        // The base set-up has to come first, since it provides the view that takes this command.
        // The command opens the panel; if an assertion below fails, GoogleTest skips the test
        // body, which would otherwise run with a null panel.
        m_driver.SendCommand(m_pView, ID_DEFORMATION);
        m_pPanel = dynamic_cast<CEnvTransDlg*>(m_pView->GetPanel(PANEL_ENVELOPE));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
        m_pPanel->m_bPinned = TRUE;
        // Set before a button is pressed, so that saving and loading use the same file that
        // Library() reads.
        m_pPanel->m_strLibraryPath = m_dir.file(kEnvelopeLibraryName).c_str();
    }
    void Select(CGItem* pItem)
    {
        // Adds to the selection without clearing it, so a test that selects the same object twice
        // must empty the list in between. The list is changed directly here, so the buttons are
        // brought up to date by hand before Enabled() is asked.
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        m_pPanel->UpdateButtons();
    }
    BOOL Enabled(UINT nID) { return platform::ui::IsItemEnabled(m_pPanel, nID); }
    // Reads the newest record, so at least one step must have been recorded before the call.
    int LastKind() { return m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind; }
    // Returns the file as raw bytes. The tests take its first byte as the number of frames and
    // compare complete copies to tell whether the file was rewritten.
    std::string Library() { return testsupport::ReadFileBytes(m_dir.file(kEnvelopeLibraryName)); }

    testsupport::TempDir m_dir;
    CEnvTransDlg* m_pPanel = nullptr;
};

} // namespace

// Applying to a single path puts a new item in the drawing, unlike a group, which stays and
// exchanges its members. The pointer comparisons below rest on that difference.
TEST_F(EnvelopePanel, AddCurvesThenApplyWithoutEditsKeepsTheOutlineAndUndoes)
{
    CPolyLine* pSquare = EnvPolygon({{100, 100}, {200, 100}, {200, 160}, {100, 160}});
    Drawing()->AddItem(pSquare);
    EXPECT_FALSE(Enabled(IDC_ENV_ADDCURVES));
    Select(pSquare);
    EXPECT_TRUE(Enabled(IDC_ENV_ADDCURVES));
    EXPECT_TRUE(Enabled(IDC_ENV_LOAD));
    // Apply needs a frame, and the square has none yet.
    EXPECT_FALSE(Enabled(IDOK));

    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDCURVES);
    ASSERT_TRUE(pSquare->HasEnvelope());
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeNodeEdit);
    EXPECT_EQ(m_pView->m_NodeEdit.GetItem(), pSquare);
    // The framed object has moved from the selection to node editing, and the panel works on it
    // there: Apply and Save Frame are enabled although nothing is selected.
    EXPECT_TRUE(Drawing()->m_SelectedList.IsEmpty());
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(IDC_ENV_SAVEFRAME));
    EXPECT_EQ(LastKind(), UNDO_ADDENVELOPE);

    // Nodes are compared instead of raw points, because applying may turn lines into curves and so
    // add controls between them. A frame that was not bent must give back each node where it was.
    const std::vector<CFPoint> before = EnvNodesOf(pSquare);
    m_driver.ClickButton(m_pPanel, IDOK);
    ASSERT_EQ(ItemCount(), 1);
    CGItem* pResult = Item(0);
    ASSERT_NE(pResult, pSquare);
    EXPECT_EQ(LastKind(), UNDO_ENVTRANS);
    EXPECT_TRUE(pResult->HasEnvelope());
    EXPECT_EQ(m_pView->m_NodeEdit.GetItem(), pResult);
    const std::vector<CFPoint> after = EnvNodesOf(pResult);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-9) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-9) << i;
    }

    // The records bring back the items themselves, not copies: undo restores the very square with
    // its frame, and redo the very result.
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Item(0), pSquare);
    EXPECT_TRUE(pSquare->HasEnvelope());
    m_doc.m_UndoManager.Redo();
    EXPECT_EQ(Item(0), pResult);
}

// Together the members span 100 to 200 in x and 100 to 160 in y, and one frame serves both.
// Applying exchanges the members inside the same group object, so the test keeps the old and the
// new member pointer and follows them through undo and redo.
TEST_F(EnvelopePanel, GroupIsDistortedInPlaceAndEveryStepUndoes)
{
    CPolyLine* pA = EnvPolygon({{100, 100}, {150, 100}, {150, 150}});
    CPolyLine* pB = EnvPolygon({{160, 100}, {200, 100}, {200, 160}});
    auto* pGroup = new CGroupItem;
    pGroup->AddItem(pA);
    pGroup->AddItem(pB);
    Drawing()->AddItem(pGroup);
    Select(pGroup);
    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDRECT);
    ASSERT_TRUE(pGroup->HasEnvelope());
    // Bend the frame: its second corner moves right.
    POSITION pos = pGroup->m_pEnvelope->m_PointList.GetHeadPosition();
    // GetNext moves the position from the head to the second point; GetAt then yields a reference,
    // so the frame's own point is changed and not a copy.
    pGroup->m_pEnvelope->m_PointList.GetNext(pos);
    pGroup->m_pEnvelope->m_PointList.GetAt(pos).x += 50;
    // With lines kept, the triangle has the same four points after the mapping, so its second
    // point can be checked by index.
    m_driver.SetCheck(m_pPanel, IDC_ENV_KEEPLINES, BST_CHECKED);
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(LastKind(), UNDO_ENVTRANS);
    ASSERT_EQ(Item(0), pGroup);
    CGItem* pNewA = pGroup->GetHead().m_pItem;
    ASSERT_NE(pNewA, pA);
    // Kept lines: the triangle is still three lines and a close.
    const std::vector<CPLPoint> points = EnvPointsOf(pNewA);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].type, PL_LINETO);
    // This corner started at x = 150, so a greater value shows that the bent frame reached the
    // member inside the group.
    EXPECT_GT(points[1].x, 150);

    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(pGroup->GetHead().m_pItem, pA);
    m_doc.m_UndoManager.Redo();
    EXPECT_EQ(pGroup->GetHead().m_pItem, pNewA);

    // Cancel Frame takes it off as a step of its own, once the group is under editing again
    // (the record's exchange of members ends the editing of the group).
    Select(pGroup);
    m_pView->OnToolModifier();
    m_pPanel->UpdateButtons();
    m_driver.ClickButton(m_pPanel, IDC_ENV_CANCELFRAME);
    EXPECT_EQ(LastKind(), UNDO_DELENVELOPE);
    EXPECT_FALSE(pGroup->HasEnvelope());
    EXPECT_FALSE(Enabled(IDOK));
    m_doc.m_UndoManager.Undo();
    EXPECT_TRUE(pGroup->HasEnvelope());
}

// Cancel Frame pressed with the mouse while the frame's marks are shown: the view is left as a
// repaint draws it, no mark of the frame left behind, for a frame of curves and of lines.
TEST_F(EnvelopePanel, CancelFrameLeavesTheViewAsARepaintDrawsIt)
{
    // Both kinds of frame go through the same steps. The square of the first pass stays in the
    // drawing, at the same place as that of the second.
    for (const UINT nAdd : {IDC_ENV_ADDCURVES, IDC_ENV_ADDRECT}) {
        SCOPED_TRACE(nAdd);
        CPolyLine* pSquare = EnvPolygon({Doc({200, 200}), Doc({400, 200}), Doc({400, 320}), Doc({200, 320})});
        Drawing()->AddItem(pSquare);
        Select(pSquare);
        platform::ui::ClickButtonWithMouse(m_driver, m_pPanel, nAdd);
        ASSERT_TRUE(pSquare->HasEnvelope());
        m_driver.Pump();
        // Kept to prove that the frame was really visible. Had it never been drawn, the comparison
        // with the repaint would pass without testing anything.
        const QImage framed = Surface();
        platform::ui::ClickButtonWithMouse(m_driver, m_pPanel, IDC_ENV_CANCELFRAME);
        m_driver.Pump();
        ASSERT_FALSE(pSquare->HasEnvelope());
        // Taken before the forced repaint. A mark left behind would still be in this picture but
        // gone from the repainted one, and the two would differ.
        const QImage shown = Surface();
        EXPECT_TRUE(shown != framed);
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        EXPECT_TRUE(shown == Surface());
        // Ends the editing state of this pass, so that the next one starts with its own square.
        m_pView->ResetEditState();
    }
}

TEST_F(EnvelopePanel, ObjectWithoutHeightGetsNoFrame)
{
    // A level line, 100 wide and 0 high, so a frame around it would enclose no area.
    auto* pLine = new CPolyLine;
    pLine->m_PointList.AddTail(CPLPoint(CFPoint(100, 100), PL_MOVETO));
    pLine->m_PointList.AddTail(CPLPoint(CFPoint(200, 100), PL_LINETO));
    Drawing()->AddItem(pLine);
    for (UINT nID : {IDC_ENV_ADDCURVES, IDC_ENV_ADDRECT}) {
        Select(pLine);
        m_driver.ClickButton(m_pPanel, nID);
        EXPECT_FALSE(pLine->HasEnvelope()) << nID;
        EXPECT_EQ(UndoCount(), 0) << nID;
        // Select() only adds, so without this the line would be put into the selection a second
        // time on the next pass.
        Drawing()->m_SelectedList.RemoveAll();
    }
}

TEST_F(EnvelopePanel, WrongAnchorsRefuseApplyWithTheMessage)
{
    CPolyLine* pSquare = EnvPolygon({{100, 100}, {200, 100}, {200, 160}, {100, 160}});
    Drawing()->AddItem(pSquare);
    Select(pSquare);
    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDCURVES);
    // Takes the anchor mark off the frame's first point. A freshly added frame applies without
    // trouble, as the first test shows, so this change alone causes the refusal.
    pSquare->m_pEnvelope->m_PointList.GetHead().mark = 0;
    // Counted after the frame was added, because adding it is a recorded step too.
    const int nRecords = UndoCount();
    m_driver.ClickButton(m_pPanel, IDOK);
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, "锚点设置错误或锚点数目不等于4");
    EXPECT_EQ(Item(0), pSquare);
    EXPECT_EQ(UndoCount(), nRecords);
}

TEST_F(EnvelopePanel, SavedFramesComeBackFittedToTheObjectsHeight)
{
    CPolyLine* pSquare = EnvPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Drawing()->AddItem(pSquare);
    Select(pSquare);
    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDRECT);
    m_driver.ClickButton(m_pPanel, IDC_ENV_SAVEFRAME);
    m_driver.ClickButton(m_pPanel, IDC_ENV_SAVEFRAME);
    // Each press appends a frame, here the same one twice, and the first byte of the file counts
    // them.
    EXPECT_EQ(Library()[0], 2);

    // A wide object: the square frame takes its height and keeps its own proportions.
    CPolyLine* pWide = EnvPolygon({{300, 100}, {500, 100}, {500, 140}, {300, 140}});
    Drawing()->AddItem(pWide);
    Select(pWide);
    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    CEnvelopBoxListDlg* pList = m_pPanel->m_pListDlg;
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->m_Frames.GetCount(), 2);
    pList->m_nSel = 1;
    // The list goes away while the messages are pumped, so pList must not be used after that.
    ASSERT_TRUE(pList->ApplySelectedFrame());
    m_driver.Pump();
    EXPECT_EQ(m_pPanel->m_pListDlg, nullptr);
    ASSERT_TRUE(pWide->HasEnvelope());
    // The object is 200 wide and 40 high, with its centre at x = 400. The saved frame came from a
    // square of 10 by 10, so at a height of about 40 it is about 40 wide too and runs from roughly
    // 380 to 420, leaving the object's ends outside.
    const CFRect frame = pWide->m_pEnvelope->GetBoundRect(TRUE);
    EXPECT_NEAR(frame.Height(), 40, 1.5);
    EXPECT_NEAR(frame.Width(), frame.Height(), 1e-6);
    EXPECT_NEAR(frame.CenterPoint().x, 400, 1e-6);
    // The anchor marks have to survive saving, loading and fitting; with a number other than four,
    // applying would be refused.
    int nAnchors = 0;
    for (const CPLPoint& p : pWide->m_pEnvelope->m_PointList)
        nAnchors += p.mark != 0;
    EXPECT_EQ(nAnchors, 4);
    // The fitted frame applies.
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(LastKind(), UNDO_ENVTRANS);
}

TEST_F(EnvelopePanel, DamagedOrMissingLibraryIsRefusedWithAMessage)
{
    CPolyLine* pSquare = EnvPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Drawing()->AddItem(pSquare);
    Select(pSquare);
    // Nothing has been saved in this test, so the library file does not exist yet.
    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString("不能打开文件") + m_pPanel->m_strLibraryPath);

    // The length is given because the bytes include zeros; without it the string would stop at the
    // first zero and hold a single byte.
    const std::string damaged("\x05\0\0\0\0\0\1\0", 8);
    testsupport::WriteFileBytes(m_dir.file(kEnvelopeLibraryName), damaged);
    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    ASSERT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_EQ(m_driver.Transcript()[1].strText, CString(kEnvelopeDamagedText) + m_pPanel->m_strLibraryPath);
    EXPECT_EQ(m_pPanel->m_pListDlg, nullptr);
    // The refused file must stay as it was, byte for byte.
    EXPECT_EQ(Library(), damaged);
}

TEST_F(EnvelopePanel, ListScrollsByRowsDeletesAndRewritesOnClose)
{
    CPolyLine* pSquare = EnvPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Drawing()->AddItem(pSquare);
    Select(pSquare);
    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDRECT);
    // The cells come in rows of three, so ten frames fill three rows and leave the last one, frame
    // 9, alone in a fourth.
    for (int i = 0; i < 10; ++i)
        m_driver.ClickButton(m_pPanel, IDC_ENV_SAVEFRAME);
    // The contents before the deletion, which must later turn up in the backup.
    const std::string before = Library();
    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    CEnvelopBoxListDlg* pList = m_pPanel->m_pListDlg;
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pList->GetSafeHwnd(), nullptr);
    int nMin = -1, nMax = -1;
    pList->GetScrollRange(SB_VERT, &nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 6);

    // The selected cell stays while the list scrolls.
    m_driver.LButtonDown(pList, CPoint(1, 1));
    m_driver.LButtonUp(pList, CPoint(1, 1));
    EXPECT_EQ(pList->m_nSel, 0);
    // The top moves by whole rows of three frames and stops at the last row. From 0, a line down
    // gives 3 and a page down 9; another line down stays at 9, a line up gives 6, and the last two
    // steps jump to 0 and 9.
    const struct {
        UINT nCode;
        int nTop;
    } steps[] = {{SB_LINEDOWN, 3}, {SB_PAGEDOWN, 9}, {SB_LINEDOWN, 9}, {SB_LINEUP, 6}, {SB_TOP, 0}, {SB_BOTTOM, 9}};
    for (const auto& step : steps) {
        pList->SendMessage(WM_VSCROLL, MAKEWPARAM(step.nCode, 0), 0);
        EXPECT_EQ(pList->m_nTop, step.nTop) << step.nCode;
        EXPECT_EQ(pList->m_nSel, 0);
    }
    // Frame 9 alone in the first cell: Delete removes it; an empty cell deletes nothing.
    m_driver.KeyUp(pList, VK_DELETE);
    EXPECT_EQ(pList->m_Frames.GetCount(), 9);
    EXPECT_TRUE(pList->m_bModified);
    // m_nSel counts cells from the top frame, not frames from the start. With the list at 9 the
    // second cell stands for frame 10, past the nine that are left.
    pList->m_nSel = 1;
    EXPECT_FALSE(pList->DeleteSelectedFrame());
    EXPECT_FALSE(pList->ApplySelectedFrame());
    // So far the deletion exists in the open list alone; the file is not touched until the list
    // closes.
    EXPECT_EQ(Library(), before);

    // Losing the activation closes the list and rewrites the library.
    pList->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    m_driver.Pump();
    EXPECT_EQ(m_pPanel->m_pListDlg, nullptr);
    EXPECT_EQ(Library()[0], 9);
    // The rewrite keeps the former contents under the backup name, so the deleted frame can still
    // be found there.
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file(kEnvelopeLibraryName) + kEnvelopeBackupSuffix), before);
}

TEST_F(EnvelopePanel, DoubleClickAppliesOnceAndClosingWithoutDeletionsLeavesTheFile)
{
    CPolyLine* pSquare = EnvPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Drawing()->AddItem(pSquare);
    Select(pSquare);
    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDRECT);
    m_driver.ClickButton(m_pPanel, IDC_ENV_SAVEFRAME);
    const std::string before = Library();

    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    ASSERT_NE(m_pPanel->m_pListDlg, nullptr);
    // Closes the list by loss of activation, this time with nothing deleted and so nothing to
    // write.
    m_pPanel->m_pListDlg->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    m_driver.Pump();
    EXPECT_EQ(m_pPanel->m_pListDlg, nullptr);
    EXPECT_EQ(Library(), before);

    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    CEnvelopBoxListDlg* pList = m_pPanel->m_pListDlg;
    ASSERT_NE(pList, nullptr);
    const int nRecords = UndoCount();
    // The press and release select the first cell before the double click applies it. Once the
    // messages are pumped the list is gone, and pList with it.
    m_driver.LButtonDown(pList, CPoint(1, 1));
    m_driver.LButtonUp(pList, CPoint(1, 1));
    m_driver.LButtonDblClk(pList, CPoint(1, 1));
    m_driver.Pump();
    EXPECT_EQ(m_pPanel->m_pListDlg, nullptr);
    // The frame under editing took the library's shape: no new frame, no new record.
    EXPECT_EQ(UndoCount(), nRecords);
    EXPECT_TRUE(pSquare->HasEnvelope());
    EXPECT_EQ(Library(), before);
}

// The list as the mouse meets it: its cells show the frames' drawings inside their etched
// edges, and a double click in a cell, entering through Qt's own input path (Qt picks the
// widget under the pointer; the cell lets it through to the list), applies that frame.
TEST_F(EnvelopePanel, TheCellsShowTheFramesAndADoubleClickInACellAppliesIt)
{
    // On a scale from 0 to 255, a darker pixel than this counts as drawing. The limit has to leave
    // out the etched edges, which an empty cell shows as well.
    constexpr int kInkBelow = 64;
    CPolyLine* pSquare = EnvPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Drawing()->AddItem(pSquare);
    Select(pSquare);
    m_driver.ClickButton(m_pPanel, IDC_ENV_ADDRECT);
    m_driver.ClickButton(m_pPanel, IDC_ENV_SAVEFRAME);
    m_driver.ClickButton(m_pPanel, IDC_ENV_LOAD);
    CEnvelopBoxListDlg* pList = m_pPanel->m_pListDlg;
    ASSERT_NE(pList, nullptr);
    pList->UpdateWindow();

    QWidget* pListWidget = platform::ui::WidgetOf(pList);
    ASSERT_NE(pListWidget, nullptr);
    const QImage shown = pListWidget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    // GetWindowRect answers in screen coordinates. They are turned into the list's own, so that
    // they fit both the grabbed picture and the mouse position used below.
    auto cellRect = [pList](int nCell) {
        CRect rc;
        pList->GetDlgItem(IDC_ENVLIST_FIRSTCELL + nCell)->GetWindowRect(&rc);
        pList->ScreenToClient(&rc);
        return rc;
    };
    auto inkIn = [&shown](const CRect& rc) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += qGray(shown.pixel(x, y)) < kInkBelow ? 1 : 0;
        return n;
    };
    CRect rcClient;
    pList->GetClientRect(&rcClient);
    EXPECT_LE(cellRect(kEnvelopeListColumns - 1).right, rcClient.right) << "the scroll bar hides the last column";
    EXPECT_GT(inkIn(cellRect(0)), 0) << "the first cell shows no frame";
    EXPECT_EQ(inkIn(cellRect(1)), 0) << "the second cell shows a frame the library does not hold";

    const CPoint ptCell = cellRect(0).CenterPoint();
    // The event goes to the list's window and not to a cell, so the position has to be relative to
    // the list's client area, as cellRect gives it.
    QTest::mouseDClick(pListWidget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(ptCell.x, ptCell.y));
    m_driver.Pump();
    // The list applied the frame and went.
    EXPECT_EQ(m_pPanel->m_pListDlg, nullptr);
    EXPECT_TRUE(pSquare->HasEnvelope());
}

TEST_F(EnvelopePanel, CreateFromTakesAClosedOutlineAndRefusesAnOpenOne)
{
    CPolyLine* pSquare = EnvPolygon({{100, 100}, {200, 100}, {200, 160}, {100, 160}});
    CPolyLine* pTriangle = EnvPolygon({{300, 100}, {400, 100}, {350, 200}});
    auto* pOpen = new CPolyLine;
    pOpen->m_PointList.AddTail(CPLPoint(CFPoint(100, 300), PL_MOVETO));
    pOpen->m_PointList.AddTail(CPLPoint(CFPoint(300, 300), PL_LINETO));
    for (CGItem* pItem : {static_cast<CGItem*>(pSquare), static_cast<CGItem*>(pTriangle), static_cast<CGItem*>(pOpen)})
        Drawing()->AddItem(pItem);

    Select(pSquare);
    // The click is queued first, because OnCreateFrom takes its source from a click that arrives
    // while it runs. The point (200, 300) lies halfway along the open line.
    m_driver.Later([this] { Click(m_pView->DocToClient(CFPoint(200, 300))); });
    m_pPanel->OnCreateFrom();
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, kEnvelopeOneClosedPathText);
    EXPECT_FALSE(pSquare->HasEnvelope());
    EXPECT_EQ(UndoCount(), 0);

    // The first corner of the triangle, so the click lands on its outline.
    m_driver.Later([this] { Click(m_pView->DocToClient(CFPoint(300, 100))); });
    m_pPanel->OnCreateFrom();
    ASSERT_TRUE(pSquare->HasEnvelope());
    EXPECT_EQ(LastKind(), UNDO_ADDENVELOPE);
    // The triangle's outline, without anchors: the user marks them before applying.
    const CPLPointList& frame = pSquare->m_pEnvelope->m_PointList;
    // Three corners and the close. The frame keeps the triangle's own position: its first point is
    // at x = 300, although the square ends at 200.
    EXPECT_EQ(frame.GetCount(), 4);
    EXPECT_EQ(frame.GetHead().x, 300);
    for (const CPLPoint& p : frame)
        EXPECT_EQ(p.mark, 0);
    EXPECT_EQ(pSquare->m_pEnvelope->GetOrigRect().Width(), 100);
}
