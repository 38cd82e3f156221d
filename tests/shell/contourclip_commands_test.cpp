// The Equidistance and Clip commands in the running program: each opens its panel over the
// active drawing, the panels follow the selection through the view's refresh and the active
// view, and their results undo and redo in one step through the Edit menu.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/effects/clippanel.h"
#include "Dudoviza/effects/contourpanel.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/document.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Returns a new five-point path whose last point repeats the first with PL_CLOSEFIGURE, so the
// outline is closed. Square(150, 250, 100) spans x 150 to 250 and y 250 to 350. The tests hand the
// raw pointer to a drawing and never delete it themselves.
CPolyLine* Square(double x0, double y0, double size)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0 + size, y0), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0 + size, y0 + size), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0 + size), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_CLOSEFIGURE));
    return p;
}

class ContourClipProgram : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
    }
    // Marks the drawings used as unmodified before the base class tears down. The null checks
    // matter because SetUp can stop before m_pView is set, and only a test that opens a second
    // drawing sets m_pSecondDoc.
    void TearDown() override
    {
        if (Frame() != nullptr) {
            for (COrvantaDoc* pDoc : {m_pView != nullptr ? m_pView->GetDocument() : nullptr, m_pSecondDoc})
                if (pDoc != nullptr)
                    pDoc->SetModifiedFlag(FALSE);
        }
        ProgramTest::TearDown();
    }
    // Asks the frame anew on each call, so the answer changes after File New or MDIActivate. It is
    // null without a frame, an active child or a view of this class.
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CAllLayer* Drawing(COrvantaView* pView) { return pView->GetDocument()->GetCurAllLayer(); }
    // The selection list is filled directly, so the refresh message is sent by hand to let an open
    // panel see the new selection.
    CGItem* AddSelected(COrvantaView* pView, CGItem* pItem)
    {
        Drawing(pView)->AddItem(pItem);
        Drawing(pView)->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        pView->SendMessage(kPanelRefreshMessage);
        return pItem;
    }
    // Counts top-level entries of the current layer: a group is one, whatever it holds.
    int ItemCount(COrvantaView* pView)
    {
        return static_cast<int>(Drawing(pView)->m_pCurLayer->m_Graphes.m_ItemList.GetCount());
    }

    COrvantaView* m_pView = nullptr;
    COrvantaDoc* m_pSecondDoc = nullptr;
};

} // namespace

TEST_F(ContourClipProgram, EquidistanceFollowsTheActiveDrawingAndUndoesInOneStep)
{
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EQUIDISTANCE));
    auto* pPanel = dynamic_cast<CContourDlg*>(m_pView->GetPanel(PANEL_CONTOUR));
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pPanel->IsWindowVisible());
    EXPECT_FALSE(platform::ui::IsItemEnabled(pPanel, IDOK));
    AddSelected(m_pView, Square(100, 100, 100));
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK));

    // Another drawing made active: the panel goes by its selection, not by its own view's.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_FILE_NEW));
    COrvantaView* pSecond = ActiveView();
    ASSERT_NE(pSecond, m_pView);
    m_pSecondDoc = pSecond->GetDocument();
    // The panel belongs to the first view, while AddSelected refreshes the view it is given, so
    // here the panel is updated by an explicit call.
    pPanel->UpdatePanel();
    EXPECT_FALSE(platform::ui::IsItemEnabled(pPanel, IDOK));
    AddSelected(pSecond, Square(300, 100, 50));
    pPanel->UpdatePanel();
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK));
    // The first drawing must be active again before OK is clicked, because the result goes into
    // the active drawing.
    Frame()->MDIActivate(m_pView->GetParentFrame());
    Driver().Pump();
    ASSERT_EQ(ActiveView(), m_pView);

    Driver().ClickButton(pPanel, IDOK);
    // The source square stays and the result joins it as one group, 1 + 1 = 2, while the second
    // drawing keeps its single square.
    ASSERT_EQ(ItemCount(m_pView), 2);
    EXPECT_EQ(ItemCount(pSecond), 1);
    auto* pGroup = dynamic_cast<CGroupItem*>(Drawing(m_pView)->GetLastItem().m_pItem);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetCount(), 5);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(ItemCount(m_pView), 1);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    EXPECT_EQ(ItemCount(m_pView), 2);
}

TEST_F(ContourClipProgram, ClipCutsTheClickedSideAndUndoesInOneStep)
{
    // The clip square covers 200 to 400 on both axes and is left unselected. The selected bar
    // overlaps it for x 200 to 250.
    Drawing(m_pView)->AddItem(Square(200, 200, 200));
    CGItem* bar = AddSelected(m_pView, Square(150, 250, 100));
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_CLIP));
    auto* pPanel = dynamic_cast<CClipCutDlg*>(m_pView->GetPanel(PANEL_CLIPCUT));
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(platform::ui::IsItemEnabled(pPanel, IDOK));

    // The click is queued first because the button starts a pick that is answered in the view. The
    // point lies on the clip's edge at y = 400, clear of the bar, which ends at 350.
    Driver().Later([this] { Driver().Click(m_pView, m_pView->DocToClient(CFPoint(300, 400))); });
    Driver().ClickButton(pPanel, IDC_CLIP_PICK);
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK));
    // The part of the square inside the clip goes.
    Driver().Later([this] { Driver().Click(m_pView, m_pView->DocToClient(CFPoint(225, 300))); });
    // OK needs a click in the view too. (225, 300) is inside the overlap, so x 200 to 250 is
    // removed and 150 to 200 remains.
    Driver().ClickButton(pPanel, IDOK);
    // The count stays at 2 since the cut piece takes the bar's place and the clip square remains.
    ASSERT_EQ(ItemCount(m_pView), 2);
    CGItem* pResult = Drawing(m_pView)->GetLastItem().m_pItem;
    ASSERT_NE(pResult, bar);
    const CFRect bounds = pResult->GetBoundRect(TRUE);
    EXPECT_NEAR(std::max(bounds.left, bounds.right), 200, 1e-6);
    EXPECT_NEAR(std::min(bounds.left, bounds.right), 150, 1e-6);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    // Pointers are compared: undo must bring back the very same bar object, and redo the same
    // result object.
    EXPECT_EQ(Drawing(m_pView)->GetLastItem().m_pItem, bar);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    EXPECT_EQ(Drawing(m_pView)->GetLastItem().m_pItem, pResult);
}
