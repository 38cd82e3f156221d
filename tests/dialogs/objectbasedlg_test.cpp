// The operator's window in the running program: it follows the selection, and typed values,
// mirrors and a grabbed handle change the drawing, each as one undo step that one Undo takes
// back.
#include "Dudoviza/dialogs/objectbasedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/general/units.h"
#include "platform/core/profile.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::ui::EnterText;

CString Decimals(double d)
{
    CString s;
    s.Format("%.3f", d);
    return s;
}

// ---- The arithmetic of cells, handles, resizes and mirrors.

TEST(ObjectBarCells, HandlesChooseTheCellAtTheirPlace)
{
    // Handles 1..8 run from the lower left counter-clockwise; cells 1..9 by rows from the
    // upper left.
    const int kCells[] = {7, 8, 9, 6, 3, 2, 1, 4};
    for (UINT nHandle = 1; nHandle <= 8; ++nHandle)
        EXPECT_EQ(ObjBarCellFromHandleCode(nHandle * 256), kCells[nHandle - 1]) << nHandle;
    EXPECT_EQ(ObjBarCellFromHandleCode(6), 6);
}

TEST(ObjectBarCells, ResizeKeepsTheReferencePointAndMirrorsCrossIt)
{
    // Document y grows upward: bottom is the upper edge.
    const CFRect r(10, 20, 30, 60);
    struct Case {
        int nCell;
        CFPoint ref;
    } const kCases[] = {{1, {10, 60}}, {2, {20, 60}}, {3, {30, 60}}, {4, {10, 40}}, {5, {20, 40}},
                        {6, {30, 40}}, {7, {10, 20}}, {8, {20, 20}}, {9, {30, 20}}};
    for (const Case& c : kCases) {
        EXPECT_DOUBLE_EQ(ObjBarReferencePoint(r, c.nCell).x, c.ref.x) << c.nCell;
        EXPECT_DOUBLE_EQ(ObjBarReferencePoint(r, c.nCell).y, c.ref.y) << c.nCell;
        // Bounds of 8 x 4 about the new centre have the cell's point where it was.
        const CFPoint centre = ObjBarResizedCentre(r, c.nCell, 8, 4);
        const CFRect resized(centre.x - 4, centre.y - 2, centre.x + 4, centre.y + 2);
        EXPECT_DOUBLE_EQ(ObjBarReferencePoint(resized, c.nCell).x, c.ref.x) << c.nCell;
        EXPECT_DOUBLE_EQ(ObjBarReferencePoint(resized, c.nCell).y, c.ref.y) << c.nCell;
        // Mirrored, the centre lands as far beyond the reference line as it stood before it.
        const CFPoint h = ObjBarMirrorOffset(r, c.nCell, TRUE);
        const CFPoint v = ObjBarMirrorOffset(r, c.nCell, FALSE);
        EXPECT_DOUBLE_EQ(20 + h.x, 2 * c.ref.x - 20) << c.nCell;
        EXPECT_DOUBLE_EQ(h.y, 0.0);
        EXPECT_DOUBLE_EQ(40 + v.y, 2 * c.ref.y - 40) << c.nCell;
        EXPECT_DOUBLE_EQ(v.x, 0.0);
    }
}

TEST(ObjectBarCells, FieldsTakeDigitsAndThePointOnly)
{
    for (UINT c : {UINT('0'), UINT('5'), UINT('9'), UINT('.'), UINT(0x08)})
        EXPECT_TRUE(CSpecialEdit::IsAccepted(c)) << c;
    for (UINT c : {'-', '+', 'e', ',', ' ', 'a'})
        EXPECT_FALSE(CSpecialEdit::IsAccepted(c)) << c;
}

// ---- The bar in the program.

class OperatorWindow : public programtest::ViewProgramTest {
protected:
    void SetUp() override
    {
        ViewProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two rectangles of 60 x 40 and 40 x 20 points, the second to the upper right.
        m_pA = new CRectangle(CFPoint(100, 100), CFPoint(160, 140), 0);
        m_pB = new CRectangle(CFPoint(200, 150), CFPoint(240, 170), 0);
        m_pView->AddNewItem(m_pA);
        m_pView->AddNewItem(m_pB);
        Driver().Pump();
    }
    CObjectBaseDlg* Bar() { return m_pView->m_pObjectBar; }
    // The records applied, up to the current one.
    INT_PTR Records()
    {
        INT_PTR n = 0;
        for (POSITION pos = Undo().m_UndoList.GetHeadPosition(); pos != nullptr;) {
            const POSITION at = pos;
            Undo().m_UndoList.GetNext(pos);
            ++n;
            if (at == Undo().m_posCurrent)
                return n;
        }
        return 0;
    }
    int LastKind() { return Undo().m_UndoList.GetTail()->m_nKind; }

    void Select(std::initializer_list<CGItem*> items)
    {
        m_pView->DeselectAll();
        for (CGItem* pItem : items)
            m_pView->AddToSelection(CGExtItem(pItem));
        m_pView->SendMessage(kPanelRefreshMessage);
        Driver().Pump();
    }
    void OpenBar()
    {
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_OPERATOR_WINDOW));
        Driver().Pump();
        ASSERT_NE(Bar()->GetSafeHwnd(), nullptr);
        ASSERT_TRUE(Bar()->IsWindowVisible());
    }
    double Field(UINT nID) { return std::atof(Driver().GetItemText(Bar(), nID)); }
    // Types into a field and commits it with Enter, as the user does.
    void Type(UINT nID, LPCTSTR lpszText)
    {
        EnterText(Driver(), Bar(), nID, lpszText);
        Driver().PressKey(nullptr, VK_RETURN);
        Driver().Pump();
    }
    void ChooseCell(int nCell) { Bar()->SetReferenceFromHandle(static_cast<UINT>(nCell)); }
    void UsePoints() { platform::ui::ChooseComboItem(Bar(), IDC_OBJBAR_UNIT, kObjBarUnitPoint); }

    CRectangle* m_pA = nullptr;
    CRectangle* m_pB = nullptr;
};

constexpr double kTolerance = 1e-6;

TEST_F(OperatorWindow, FollowsTheSelectionAsItChanges)
{
    Select({m_pA});
    OpenBar();
    const double half = m_pA->m_LineCharacter.m_dWidth / 2;
    const CFRect a = m_pA->GetBoundRect(0);
    EXPECT_EQ(Driver().GetItemText(Bar(), IDC_OBJBAR_COUNT), CString("选中对象个数1"));
    // Millimetres first, the centre cell, three decimals.
    auto mm = [](double points) { return std::atof(Decimals(LengthConvert(points, UNIT_POINT, UNIT_MM, 0))); };
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_X), mm(130));
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_Y), mm(120));
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_WIDTH), mm(a.Width()));
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_HEIGHT), mm(40 + 2 * half));
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_WIDTH_PERCENT), 100.0);
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_HEIGHT_PERCENT), 100.0);

    // Both selected, in points, the upper-left cell: the union's left and upper edges.
    Select({m_pA, m_pB});
    UsePoints();
    ChooseCell(1);
    EXPECT_EQ(Driver().GetItemText(Bar(), IDC_OBJBAR_COUNT), CString("选中对象个数2"));
    EXPECT_NEAR(Field(IDC_OBJBAR_X), 100 - half, 1e-3);
    EXPECT_NEAR(Field(IDC_OBJBAR_Y), 170 + half, 1e-3);
    EXPECT_NEAR(Field(IDC_OBJBAR_WIDTH), 140 + 2 * half, 1e-3);
    EXPECT_NEAR(Field(IDC_OBJBAR_HEIGHT), 70 + 2 * half, 1e-3);

    // Nothing selected: the fields go and the count reads 0.
    Select({});
    EXPECT_EQ(Driver().GetItemText(Bar(), IDC_OBJBAR_COUNT), CString("选中对象个数0"));
    EXPECT_FALSE(platform::ui::IsItemVisible(Bar(), IDC_OBJBAR_X));
    Select({m_pB});
    EXPECT_TRUE(platform::ui::IsItemVisible(Bar(), IDC_OBJBAR_X));
}

TEST_F(OperatorWindow, TypedValuesAreOneUndoStepEach)
{
    Select({m_pA, m_pB});
    OpenBar();
    const CFRect before = Drawing()->GetSelectionRect();
    const INT_PTR nRecords = Records();

    // X increased by 10 mm: a move of 10 mm to the right, applied once although the field
    // then also loses the focus.
    const double x = Field(IDC_OBJBAR_X);
    Type(IDC_OBJBAR_X, Decimals(x + 10));
    platform::ui::FocusItem(Bar(), IDC_OBJBAR_Y);
    Driver().Pump();
    const double dx = LengthConvert(10, UNIT_MM, UNIT_POINT, 0);
    EXPECT_NEAR(Drawing()->GetSelectionRect().left, before.left + dx, kTolerance);
    EXPECT_NEAR(Drawing()->GetSelectionRect().top, before.top, kTolerance);
    ASSERT_EQ(Records(), nRecords + 1);
    EXPECT_EQ(LastKind(), UNDO_MOVE);
    EXPECT_NEAR(Field(IDC_OBJBAR_X), x + 10, 1e-3);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_NEAR(Drawing()->GetSelectionRect().left, before.left, kTolerance);

    // A minus sign is refused as it is typed: the field reads as it was.
    const CString strY = Driver().GetItemText(Bar(), IDC_OBJBAR_Y);
    EnterText(Driver(), Bar(), IDC_OBJBAR_Y, "-");
    EXPECT_EQ(Driver().GetItemText(Bar(), IDC_OBJBAR_Y).Find('-'), -1);
    Driver().SetItemText(Bar(), IDC_OBJBAR_Y, strY);

    // Width doubled with the upper-right cell, in proportion: the corner stays.
    UsePoints();
    ChooseCell(3);
    const CFRect r = Drawing()->GetSelectionRect();
    Driver().SetCheck(Bar(), IDC_OBJBAR_PROPORTIONAL, BST_CHECKED);
    Type(IDC_OBJBAR_WIDTH, Decimals(Field(IDC_OBJBAR_WIDTH) * 2));
    CFRect now = Drawing()->GetSelectionRect();
    EXPECT_NEAR(now.Width(), 2 * r.Width(), 2e-3);
    EXPECT_NEAR(now.Height(), 2 * r.Height(), 2e-3);
    EXPECT_NEAR(now.right, r.right, 2e-3);
    EXPECT_NEAR(now.bottom, r.bottom, 2e-3);
    EXPECT_EQ(LastKind(), UNDO_SCALE);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    now = Drawing()->GetSelectionRect();
    EXPECT_NEAR(now.left, r.left, kTolerance);
    EXPECT_NEAR(now.top, r.top, kTolerance);
    EXPECT_NEAR(now.right, r.right, kTolerance);
    EXPECT_NEAR(now.bottom, r.bottom, kTolerance);

    // W% 50 about the centre, without proportion: the width halves, the height stays, and the
    // percentage shows 100 again.
    Driver().SetCheck(Bar(), IDC_OBJBAR_PROPORTIONAL, BST_UNCHECKED);
    ChooseCell(5);
    const INT_PTR nBefore = Records();
    Type(IDC_OBJBAR_WIDTH_PERCENT, "50");
    now = Drawing()->GetSelectionRect();
    EXPECT_NEAR(now.Width(), r.Width() / 2, 2e-3);
    EXPECT_NEAR(now.Height(), r.Height(), kTolerance);
    EXPECT_NEAR((now.left + now.right) / 2, (r.left + r.right) / 2, 2e-3);
    EXPECT_DOUBLE_EQ(Field(IDC_OBJBAR_WIDTH_PERCENT), 100.0);
    EXPECT_EQ(Records(), nBefore + 1);
    // The same value again, or 100 %, changes and records nothing.
    Type(IDC_OBJBAR_WIDTH, Driver().GetItemText(Bar(), IDC_OBJBAR_WIDTH));
    Type(IDC_OBJBAR_HEIGHT_PERCENT, "100");
    EXPECT_EQ(Records(), nBefore + 1);
}

TEST_F(OperatorWindow, MirrorsCrossTheReferenceLine)
{
    Select({m_pA});
    OpenBar();
    ChooseCell(4);
    const CFRect r = Drawing()->GetSelectionRect();
    Driver().ClickButton(Bar(), IDC_OBJBAR_MIRROR_H);
    CFRect now = Drawing()->GetSelectionRect();
    EXPECT_NEAR(now.right, r.left, kTolerance);
    EXPECT_NEAR(now.Width(), r.Width(), kTolerance);
    EXPECT_NEAR(now.top, r.top, kTolerance);
    EXPECT_EQ(LastKind(), UNDO_SCALE);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_NEAR(Drawing()->GetSelectionRect().left, r.left, kTolerance);

    // Top-bottom about the lower edge (cell 8).
    ChooseCell(8);
    Driver().ClickButton(Bar(), IDC_OBJBAR_MIRROR_V);
    now = Drawing()->GetSelectionRect();
    EXPECT_NEAR(now.bottom, r.top, kTolerance);
    EXPECT_NEAR(now.left, r.left, kTolerance);
}

TEST_F(OperatorWindow, BoundsWithoutWidthRefuseAResize)
{
    // A vertical line has no width to take a factor from: nothing changes or is recorded.
    auto* pLine = new CRectangle(CFPoint(300, 100), CFPoint(300, 200), 0);
    pLine->m_LineCharacter.m_dWidth = 0;
    m_pView->AddNewItem(pLine);
    Select({pLine});
    OpenBar();
    UsePoints();
    const INT_PTR nRecords = Records();
    const CFRect r = Drawing()->GetSelectionRect();
    ASSERT_EQ(r.Width(), 0.0);
    Type(IDC_OBJBAR_WIDTH, "10");
    Type(IDC_OBJBAR_WIDTH_PERCENT, "50");
    EXPECT_EQ(Records(), nRecords);
    EXPECT_EQ(Drawing()->GetSelectionRect().Width(), 0.0);
    // Its height still takes a value.
    Type(IDC_OBJBAR_HEIGHT, "50");
    EXPECT_NEAR(Drawing()->GetSelectionRect().Height(), 50.0, 1e-3);
    EXPECT_EQ(Records(), nRecords + 1);
}

TEST_F(OperatorWindow, GrabbedHandleChoosesTheCellAndDragsShowTheFrame)
{
    OpenBar();
    UsePoints();
    // Two clicks on the rectangle: selected, then its scale handles.
    const CPoint inside = m_pView->DocToClient(CFPoint(100, 120));
    Driver().Click(m_pView, inside);
    Driver().Click(m_pView, inside);
    ASSERT_TRUE(m_pView->m_Handles.m_bShown);
    ASSERT_EQ(m_pView->m_Handles.m_nMode, 1);
    const CFRect r = m_pA->GetBoundRect(0);
    // Handle 5, the upper right: cell 3, the fields show that corner.
    const CPoint handle = m_pA->GetHandlePoint(5, m_pView);
    Driver().LButtonDown(m_pView, handle);
    EXPECT_NEAR(Field(IDC_OBJBAR_X), r.right, 1e-3);
    EXPECT_NEAR(Field(IDC_OBJBAR_Y), r.bottom, 1e-3);
    // While it is dragged the bar shows the frame the drag would give.
    const CPoint to = handle + CPoint(20, 0);
    Driver().MouseMove(m_pView, to, MK_LBUTTON);
    const double dx = m_pView->ClientToDoc(to).x - m_pView->ClientToDoc(handle).x;
    EXPECT_NEAR(Field(IDC_OBJBAR_WIDTH), r.Width() + dx, 2e-3);
    Driver().LButtonUp(m_pView, to);
    EXPECT_NEAR(Field(IDC_OBJBAR_X), m_pA->GetBoundRect(0).right, 1e-3);

    // An arrow key nudges the selection, and the bar follows.
    const double x = Field(IDC_OBJBAR_X);
    Driver().PressKey(m_pView, VK_RIGHT);
    Driver().Pump();
    EXPECT_NEAR(Field(IDC_OBJBAR_X), x + App().m_dNudge, 1e-3);
}

TEST_F(OperatorWindow, CloseHidesAndKeepsThePlacement)
{
    Select({m_pA});
    OpenBar();
    // Enter and Escape in the bar leave it open.
    Driver().PressKey(Bar(), VK_ESCAPE);
    EXPECT_TRUE(Bar()->IsWindowVisible());
    Bar()->MoveWindow(40, 50, 400, 60);
    CRect rc;
    Bar()->GetWindowRect(&rc);
    Driver().ClickButton(Bar(), IDC_OBJBAR_CLOSE);
    EXPECT_FALSE(Bar()->IsWindowVisible());
    EXPECT_EQ(App().GetProfileInt(kObjBarSection, "left", 0), static_cast<UINT>(rc.left));
    EXPECT_EQ(App().GetProfileInt(kObjBarSection, "width", 0), static_cast<UINT>(rc.Width()));
    // The command shows the same window again.
    const HWND hWnd = Bar()->GetSafeHwnd();
    OpenBar();
    EXPECT_EQ(Bar()->GetSafeHwnd(), hWnd);

    // The next program places its bar where this one was.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    m_pView = nullptr;
    Stop();
    ASSERT_TRUE(Start());
    m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
    ASSERT_NE(m_pView, nullptr);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_OPERATOR_WINDOW));
    CRect again;
    Bar()->GetWindowRect(&again);
    EXPECT_EQ(again, rc);
}

TEST_F(OperatorWindow, GoesAwayWithItsDocumentWindow)
{
    OpenBar();
    CMDIChildWnd* pFirst = Frame()->MDIGetActive();
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_FILE_NEW));
    Driver().Pump();
    ASSERT_NE(Frame()->MDIGetActive(), pFirst);
    EXPECT_FALSE(Bar()->IsWindowVisible());
    Frame()->MDIActivate(pFirst);
    Driver().Pump();
    EXPECT_TRUE(Bar()->IsWindowVisible());
    // A bar the user closed stays closed.
    Driver().ClickButton(Bar(), IDC_OBJBAR_CLOSE);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_FILE_NEW));
    CMDIChildWnd* pSecond = Frame()->MDIGetActive();
    Frame()->MDIActivate(pFirst);
    Driver().Pump();
    EXPECT_NE(pSecond, pFirst);
    EXPECT_FALSE(Bar()->IsWindowVisible());
}

} // namespace
