// In the running program: the right button during a basic shape checks Select on the tool
// palette again and makes the select tool current.
#include "Dudoviza/shell/drawtool.h"
#include "Dudoviza/shell/frame/commandids.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"

namespace {

using programtest::ProgramTest;

class PaletteTest : public ProgramTest {
protected:
    void TearDown() override
    {
        CDrawTool::s_nCurrentShape = kShapeSelect;
        ProgramTest::TearDown();
    }
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    bool IsChecked(UINT nID)
    {
        CPaletteBar& palette = Frame()->m_wndPaletteBar;
        return (palette.GetButtonStyle(palette.CommandToIndex(nID)) & TBBS_CHECKED) != 0;
    }
};

TEST_F(PaletteTest, RightButtonDuringAShapeChecksSelectAgain)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    Frame()->CheckPaletteTool(ID_TOOL_ELLIPSE);
    pView->BeginShapeCommand(ID_TOOL_ELLIPSE);
    EXPECT_TRUE(IsChecked(ID_TOOL_ELLIPSE));
    EXPECT_FALSE(IsChecked(ID_TOOL_SELECT));
    Driver().Click(pView, CPoint(200, 200));
    Driver().MouseMove(pView, CPoint(260, 230));
    Driver().RButtonDown(pView, CPoint(260, 230));
    Driver().RButtonUp(pView, CPoint(260, 230));
    EXPECT_TRUE(IsChecked(ID_TOOL_SELECT));
    EXPECT_FALSE(IsChecked(ID_TOOL_ELLIPSE));
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
    EXPECT_TRUE(pView->m_CommandStack.IsEmpty());
}

} // namespace
