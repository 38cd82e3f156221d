// Nudging: the arrow keys move the selection by the nudge distance times the repeat count,
// five times as far with Shift, with the y axis up, as one "Move" step; inactive views and
// other keys move nothing.
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/grectangle.h"
#include "tests/shell/drawingviewfixture.h"

namespace {

using drawingviewtest::DrawingView;

class Nudging : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        for (CRectangle*& pRect : m_pRects) {
            pRect = new CRectangle(CFPoint(100, 100), CFPoint(200, 150), 0);
            Drawing()->AddItem(pRect);
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pRect));
        }
    }
    CFPoint Corner(int i) const { return m_pRects[i]->GetCorner1(); }
    CRectangle* m_pRects[2] = {};
};

TEST_F(Nudging, ArrowKeysMoveTheSelectionInOneStep)
{
    struct Case {
        UINT nKey;
        UINT nRepeat;
        UINT nFlags;
        double dx, dy;
    };
    const Case cases[] = {
        {VK_RIGHT, 1, 0, 7.2, 0},     {VK_RIGHT, 1, MK_SHIFT, 36, 0}, {VK_RIGHT, 3, 0, 21.6, 0},
        {VK_LEFT, 1, 0, -7.2, 0},     {VK_UP, 1, 0, 0, 7.2},          {VK_DOWN, 2, MK_SHIFT, 0, -72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nKey << " x" << c.nRepeat << (c.nFlags ? " shift" : ""));
        const CFPoint before0 = Corner(0), before1 = Corner(1);
        const int nUndo = UndoCount();
        m_driver.KeyDown(m_pView, c.nKey, c.nRepeat, c.nFlags);
        m_driver.KeyUp(m_pView, c.nKey, c.nFlags);
        EXPECT_NEAR(Corner(0).x - before0.x, c.dx, 1e-9);
        EXPECT_NEAR(Corner(0).y - before0.y, c.dy, 1e-9);
        EXPECT_NEAR(Corner(1).x - before1.x, c.dx, 1e-9);
        EXPECT_NEAR(Corner(1).y - before1.y, c.dy, 1e-9);
        ASSERT_EQ(UndoCount(), nUndo + 1);
        EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind, UNDO_MOVE);
    }
    // One undo takes the last step back for both.
    const CFPoint moved = Corner(1);
    m_doc.m_UndoManager.Undo();
    EXPECT_NEAR(Corner(1).y - moved.y, 72, 1e-9);
    EXPECT_NEAR(Corner(0).y, Corner(1).y, 1e-9);
}

TEST_F(Nudging, OtherKeysAndInactiveViewsMoveNothing)
{
    m_driver.KeyDown(m_pView, 'A');
    m_pView->m_bViewActive = 0;
    m_driver.KeyDown(m_pView, VK_RIGHT);
    EXPECT_EQ(Corner(0).x, 100);
    EXPECT_EQ(UndoCount(), 0);
}

} // namespace
