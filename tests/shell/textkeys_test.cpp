// In the running program: the cursor keys move the caret of the text the text tool has open,
// with Shift they extend its selection, and without an open text they go on nudging.
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"
#include "platform/ui/keystate.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"

#include <cstring>
#include <vector>

namespace {

using programtest::ProgramTest;

// Two typeset lines: "ABC" and "DE", each its own paragraph.
void FillTwoLines(CTextItem& item)
{
    const WORD up = WORD(-80);
    const std::vector<TEXT> cells = {{TC_YSIZE, 42},
                                     {TC_LINERECORD, 100}, {up, 20}, {0, 300}, {TC_LINERECORD_END, 0},
                                     {0, 'A'}, {100, 'B'}, {200, 'C'}, {TC_LINEEND, 0},
                                     {TC_LINERECORD, 200}, {up, 20}, {0, 200}, {TC_LINERECORD_END, 0},
                                     {0, 'D'}, {100, 'E'}, {TC_LINEEND, 0}};
    item.m_hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    CLockedCells block(item.m_hText);
    std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * cells.size());
    item.m_nTextLen = int(cells.size());
    item.m_sizeText = CSize(300, 220);
    item.m_Matrix.SetMatrix(1, 0, 100, 0, 1, 300);
}

class TextKeysInProgram : public ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
};

TEST_F(TextKeysInProgram, CursorKeysMoveAndExtendInTheOpenText)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CTextItem text;
    FillTwoLines(text);
    text.m_nSelStart = text.m_nSelEnd = text.m_nCaret = 6; // before B
    const int saved = CDrawTool::s_nCurrentShape;
    CDrawTool::s_nCurrentShape = kShapeText;
    pView->m_TextEdit.m_bEditing = 1;
    pView->m_TextEdit.m_pTextItem = &text;

    Driver().KeyDown(pView, VK_RIGHT);
    EXPECT_EQ(text.m_nCaret, 7);
    Driver().KeyDown(pView, VK_DOWN);
    EXPECT_EQ(text.m_nCaret, 15); // C's x is nearer the end of "DE" than E's
    Driver().KeyDown(pView, VK_HOME);
    EXPECT_EQ(text.m_nCaret, 13);
    platform::ui::PinKeyState(VK_SHIFT, true);
    Driver().KeyDown(pView, VK_UP);
    platform::ui::UnpinKeyStates();
    EXPECT_EQ(text.m_nSelStart, 13);
    EXPECT_EQ(text.m_nSelEnd, 5);
    Driver().KeyDown(pView, VK_RIGHT); // collapses onto the higher end
    EXPECT_EQ(text.m_nSelStart, 13);
    EXPECT_EQ(text.m_nSelEnd, 13);

    // Without the text tool the keys are not the text's.
    CDrawTool::s_nCurrentShape = saved;
    Driver().KeyDown(pView, VK_LEFT);
    EXPECT_EQ(text.m_nCaret, 13);
    pView->m_TextEdit.m_pTextItem = nullptr;
    pView->m_TextEdit.m_bEditing = 0;
}

} // namespace
