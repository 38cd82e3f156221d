// In the running program: the right button during a basic shape checks Select on the tool
// palette again and makes the select tool current; the envelope frame commands check the
// Modifier.
#include "Dudoviza/dialogs/envtransdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

namespace {

using programtest::ProgramTest;

// Drives the started program with mouse input and commands, then compares the palette's checked
// buttons with the current tool. The helpers reach the view and the palette through the frame, so
// a test calls Start before using them. The current shape is a static shared between tests, which
// is why the fixture resets it on teardown.
class PaletteTest : public ProgramTest {
protected:
    void TearDown() override
    {
        CDrawTool::s_nCurrentShape = kShapeSelect;
        ProgramTest::TearDown();
    }
    // Gives null when there is no frame, no active child, or an active view of another class, so
    // tests assert the result before using it.
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    bool IsChecked(UINT nID)
    {
        CPaletteBar& palette = Frame()->m_wndPaletteBar;
        // The style is a set of bits, so only the checked one is masked out; the command ID is
        // first turned into the button's index.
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
    // One click leaves the ellipse unfinished, so the right button arrives in mid-command.
    Driver().Click(pView, CPoint(200, 200));
    Driver().MouseMove(pView, CPoint(260, 230));
    Driver().RButtonDown(pView, CPoint(260, 230));
    Driver().RButtonUp(pView, CPoint(260, 230));
    EXPECT_TRUE(IsChecked(ID_TOOL_SELECT));
    EXPECT_FALSE(IsChecked(ID_TOOL_ELLIPSE));
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
    EXPECT_TRUE(pView->m_CommandStack.IsEmpty());
}

// The envelope panel's frame commands put the object under node editing: the palette shows
// the Modifier pressed with the tool.
TEST_F(PaletteTest, EnvelopeFrameCommandsPressTheModifier)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    auto* pSquare = new CPolyLine;
    // Only the first point is a move; the other four are lines, the last returning to (0, 0) to
    // close the square.
    int nType = PL_MOVETO;
    for (const CFPoint& p : {CFPoint(0, 0), CFPoint(100, 0), CFPoint(100, 100), CFPoint(0, 100), CFPoint(0, 0)}) {
        pSquare->m_PointList.AddTail(CPLPoint(p, nType));
        nType = PL_LINETO;
    }
    CAllLayer* pDrawing = pView->GetDocument()->GetCurAllLayer();
    pDrawing->AddItem(pSquare);
    pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pSquare));
    Driver().SendCommand(pView, ID_DEFORMATION);
    auto* pPanel = dynamic_cast<CEnvTransDlg*>(pView->GetPanel(PANEL_ENVELOPE));
    ASSERT_NE(pPanel, nullptr);
    pPanel->UpdateButtons();
    // Without Select checked beforehand, finding it unchecked at the end would prove nothing.
    ASSERT_TRUE(IsChecked(ID_TOOL_SELECT));
    platform::ui::ClickButtonWithMouse(Driver(), pPanel, IDC_ENV_ADDRECT);
    ASSERT_TRUE(pSquare->HasEnvelope());
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeNodeEdit);
    EXPECT_TRUE(IsChecked(ID_TOOL_MODIFIER));
    EXPECT_FALSE(IsChecked(ID_TOOL_SELECT));
    pView->GetDocument()->SetModifiedFlag(FALSE);
}

} // namespace
