// The command stack's limits and order, and the tool registry with the tools' shared key
// flags and cursors.
#include "Dudoviza/tools/commandstack.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/resources.h"
#include "platform/core/stringtable.h"
#include "platform/ui/cursor.h"
#include "platform/ui/keystate.h"
#include "platform/ui/windefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CommandStack, ValuesAreReadFromTheTopAndBelongToTheirCommand)
{
    CCommandStack stack;
    EXPECT_EQ(stack.GetCommand(), CCommandStack::kNoCommand);
    EXPECT_EQ(stack.Pop(), CCommandStack::kNoCommand);
    stack.PushValue(1.0); // no command: refused
    EXPECT_EQ(stack.m_nValues, 0);

    ASSERT_TRUE(stack.Push(32800));
    stack.PushValue(10.0);
    stack.PushValue(20.0);
    ASSERT_TRUE(stack.Push(32787));
    stack.PushValue(30.0);
    stack.PushValue(40.0);
    stack.PushValue(50.0);
    EXPECT_EQ(stack.GetCommand(), 32787);
    EXPECT_EQ(stack.GetValueCount(), 3);
    EXPECT_EQ(stack.GetValue(0), 50.0);
    EXPECT_EQ(stack.GetValue(2), 30.0);
    EXPECT_EQ(stack.GetValue(3), 0.0); // below the top command's own values
    EXPECT_EQ(stack.PopValue(), 50.0);

    // Clearing takes only the 30 and 40 left to the top command. The 10 and 20 below must survive,
    // so popping 32787 brings a count of 2 back.
    stack.ClearValues();
    EXPECT_EQ(stack.GetValueCount(), 0);
    EXPECT_EQ(stack.Pop(), 32787);
    EXPECT_EQ(stack.GetValueCount(), 2);
    EXPECT_EQ(stack.GetValue(0), 20.0);
    EXPECT_EQ(stack.Pop(), 32800);
    EXPECT_EQ(stack.m_nValues, 0);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(CommandStack, AFifthCommandAndAFortyFirstValueAreRefused)
{
    CCommandStack stack;
    // The loop fills the stack with 100 to 103, so a refused fifth push must leave 103 on top.
    for (int i = 0; i < CCommandStack::kMaxCommands; ++i)
        ASSERT_TRUE(stack.Push(100 + i));
    EXPECT_FALSE(stack.Push(200));
    EXPECT_EQ(stack.GetCommand(), 103);
    // Pushes 0 up to kMaxValues, one more than fits. The last is dropped without disturbing the
    // others, which leaves kMaxValues - 1 as the newest.
    for (int i = 0; i < CCommandStack::kMaxValues + 1; ++i)
        stack.PushValue(i);
    EXPECT_EQ(stack.GetValueCount(), CCommandStack::kMaxValues);
    EXPECT_EQ(stack.GetValue(0), CCommandStack::kMaxValues - 1.0);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetValueCount(), 0);
}

class TestTool : public CDrawTool {
public:
    using CDrawTool::CDrawTool;
};

class ToolRegistry : public ::testing::Test {
protected:
    // The current shape and the pinned keys outlive a test object, so they are put back here even
    // when an assertion has ended the test early.
    void TearDown() override
    {
        CDrawTool::s_nCurrentShape = kShapeSelect;
        platform::ui::UnpinKeyStates();
    }
};

TEST_F(ToolRegistry, FindToolGivesTheFirstRegisteredAndNoneForTheViewsOwnShapes)
{
    const auto first = std::make_unique<TestTool>(kShapeZoom);
    const auto second = std::make_unique<TestTool>(kShapeZoom);
    EXPECT_EQ(FindTool(kShapeZoom), first.get());
    EXPECT_EQ(FindTool(kShapeNone), nullptr);
    EXPECT_EQ(FindTool(kShapeRectangle), nullptr);
    {
        // A tool given to kShapeNone is still never found.
        const TestTool none(kShapeNone);
        EXPECT_EQ(FindTool(kShapeNone), nullptr);
    }
    // The inner tool left the list when its scope closed, so only the two zoom tools are counted.
    // A tool must therefore not outlive its use, or it would still be found.
    EXPECT_EQ(CDrawTool::s_ToolList.GetSize(), 2);
}

TEST_F(ToolRegistry, ShiftAndCtrlKeysSetTheToolsFlagsOnce)
{
    TestTool tool(kShapePolygon);
    tool.OnKeyDown(nullptr, VK_SHIFT, 1, 0);
    EXPECT_TRUE(tool.IsShift());
    EXPECT_EQ(tool.m_bKeyChanged, 1);
    // Cleared by hand so that the next key press shows whether it raises the flag itself.
    tool.m_bKeyChanged = 0;
    tool.OnKeyDown(nullptr, VK_SHIFT, 1, 0); // auto-repeat: no change
    EXPECT_EQ(tool.m_bKeyChanged, 0);
    tool.OnKeyDown(nullptr, VK_CONTROL, 1, 0);
    EXPECT_TRUE(tool.IsCtrlHeld());
    EXPECT_EQ(tool.m_bKeyChanged, 1);
    tool.OnKeyUp(nullptr, VK_SHIFT, 1, 0);
    EXPECT_FALSE(tool.IsShift());
    EXPECT_TRUE(tool.IsCtrl());
    // Ctrl was not released here, so ResetKeys must drop both the held key and the change flag.
    tool.ResetKeys();
    EXPECT_FALSE(tool.IsCtrl());
    EXPECT_EQ(tool.m_bKeyChanged, 0);

    CDrawTool::s_nCurrentShape = kShapeZoom;
    tool.OnCancel(nullptr);
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
}

TEST_F(ToolRegistry, CursorFollowsTheShapeAndTheZoomToolsShift)
{
    // As start-up does: the program's resources are the current module's.
    const HINSTANCE hBefore = AfxGetResourceHandle();
    AfxSetResourceHandle(RegisterShellResources());
    struct Case {
        int nShape;
        bool bShift;
        UINT nCursor;
    };
    const Case cases[] = {
        {kShapeNone, false, 32515},        {kShapeSelect, false, 32512},     {kShapeNodeEdit, false, kCursorNodeEdit},
        {kShapeText, false, 32515},        {kShapeZoom, false, kCursorZoomIn}, {kShapeZoom, true, kCursorZoomOut},
        {kShapeZoomEqual, false, kCursorHand}, {kShapeSpiral, false, 32515},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nShape);
        // UpdateCursor is given no key flags, so Shift has to be pinned in the key state before
        // the call.
        platform::ui::PinKeyState(static_cast<int>(VK_SHIFT), c.bShift);
        CDrawTool::s_nCurrentShape = c.nShape;
        CDrawTool::UpdateCursor();
        EXPECT_EQ(platform::ui::GetCursorResourceId(GetCursor()), c.nCursor);
    }
    // The resource handle is shared by the whole program, so the earlier one is restored for the
    // tests that follow.
    AfxSetResourceHandle(hBefore);
}

} // namespace
