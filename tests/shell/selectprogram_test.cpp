// In the running program, as a user works: the select tool the main frame made picks two
// objects by clicks, moves one by its handles, the menu aligns them and undoes the alignment,
// and the View menu hides the rulers of the window.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"

namespace {

using programtest::ProgramTest;

class SelectInProgram : public ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
};

TEST_F(SelectInProgram, ClickMoveAlignAndUndoThroughTheMenus)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
    ASSERT_NE(FindTool(kShapeSelect), nullptr);
    auto doc = [&](CPoint p) { return pView->ClientToDoc(p); };
    auto* a = new CRectangle(doc({100, 200}), doc({160, 150}), 0);
    auto* b = new CRectangle(doc({300, 300}), doc({380, 260}), 0);
    pView->AddNewItem(a);
    pView->AddNewItem(b);
    Driver().Pump();

    Driver().Click(pView, {100, 175});
    Driver().Click(pView, {300, 280});
    EXPECT_TRUE(a->m_bSelected && b->m_bSelected);
    // The second click on b shows its handles; then b can be dragged.
    Driver().Click(pView, {300, 280});
    ASSERT_TRUE(pView->m_Handles.m_bShown);
    const CFRect before = b->GetBoundRect(FALSE);
    Driver().LButtonDown(pView, {300, 280});
    Driver().MouseMove(pView, {320, 270}, MK_LBUTTON);
    Driver().LButtonUp(pView, {320, 270});
    const CFPoint d = doc({320, 270}) - doc({300, 280});
    EXPECT_NEAR(b->GetBoundRect(FALSE).left, before.left + d.x, 1e-9);

    // Align Left: a, selected first, meets b, the last selected.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_ALIGN_LEFT));
    EXPECT_NEAR(a->GetBoundRect(FALSE).left, b->GetBoundRect(FALSE).left, 1e-9);
    CDocument* pDoc = pView->GetDocument();
    EXPECT_TRUE(pDoc->IsModified());
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_NEAR(a->GetBoundRect(FALSE).left, doc({100, 200}).x - a->m_LineCharacter.m_dWidth / 2, 1e-9);

    auto* pChild = dynamic_cast<CChildFrame*>(pView->GetParentFrame());
    ASSERT_NE(pChild, nullptr);
    ASSERT_TRUE(pChild->m_wndRulerX.IsWindowVisible());
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_VIEW_RULERS));
    EXPECT_FALSE(pChild->m_wndRulerX.IsWindowVisible());
    EXPECT_FALSE(pChild->m_wndRulerY.IsWindowVisible());
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_VIEW_RULERS));
    EXPECT_TRUE(pChild->m_wndRulerY.IsWindowVisible());
    // Closing then asks nothing, and the frame and its tools go.
    pDoc->SetModifiedFlag(FALSE);
}

} // namespace
