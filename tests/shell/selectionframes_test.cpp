// The selection frames on the screen after the commands that change the selection. A few
// frames are inverted one by one, many by repainting the area they cover; either way, once
// the window has painted, the picture must be the one a full repaint of the same state gives.
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/clipboard.h"
#include "tests/shell/drawingviewfixture.h"

namespace {

using drawingviewtest::DrawingView;

class SelectionFrames : public DrawingView, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        DrawingView::TearDown();
    }
    // n small rectangles in rows of ten, 40 pixels apart, none selected.
    void AddGrid(int n)
    {
        for (int i = 0; i < n; ++i) {
            const CPoint at(60 + 40 * (i % 10), 60 + 40 * (i / 10));
            Drawing()->AddItem(new CRectangle(Doc(at), Doc(at + CPoint(20, 15)), 0));
        }
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
    void Command(UINT nID)
    {
        m_driver.SendCommand(m_pView, nID);
        m_driver.Pump();
    }
    // The picture of the current state drawn from scratch.
    QImage Repainted()
    {
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        return Surface();
    }
};

TEST_P(SelectionFrames, TheScreenShowsTheFramesOfTheSelectionAfterEachCommand)
{
    const int n = GetParam();
    AddGrid(n);
    const QImage unselected = Surface();

    Command(ID_EDIT_SELECTALL);
    QImage shown = Surface();
    EXPECT_TRUE(shown != unselected) << "the frames are drawn";
    EXPECT_TRUE(shown == Repainted());
    // Again over a selection: the frames stay.
    Command(ID_EDIT_SELECTALL);
    EXPECT_TRUE(Surface() == shown);

    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Drawing()->m_SelectedList.GetCount(), n);
    EXPECT_EQ(ItemCount(), 2 * n);
    shown = Surface();
    EXPECT_TRUE(shown == Repainted());

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(ItemCount(), n);
    shown = Surface();
    EXPECT_TRUE(shown == Repainted());

    Drawing()->ClearSelection();
    m_driver.Pump();
    EXPECT_TRUE(Surface() == unselected) << "taking the selection away takes every frame";
    EXPECT_TRUE(Surface() == Repainted());
}

// Three frames are inverted one by one, a hundred repainted as one area.
INSTANTIATE_TEST_SUITE_P(FewAndMany, SelectionFrames, ::testing::Values(3, 100));

// The frame of one item added to or taken from the selection lands where a repaint draws it,
// also when the page has been scrolled away from where it first lay.
class ScrolledSelection : public DrawingView {};

TEST_F(ScrolledSelection, OneFrameAtATimeMatchesARepaint)
{
    m_pView->OnVScroll(SB_PAGEDOWN, 0, nullptr);
    m_pView->OnHScroll(SB_PAGEDOWN, 0, nullptr);
    m_driver.Pump();
    CGItem* items[2];
    for (int i = 0; i < 2; ++i) {
        const CPoint at(200 + 120 * i, 200);
        items[i] = new CRectangle(Doc(at), Doc(at + CPoint(60, 40)), 0);
        Drawing()->AddItem(items[i]);
    }
    m_pView->Invalidate(TRUE);
    m_driver.Pump();
    const QImage unselected = Surface();
    const auto repainted = [this] {
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        return Surface();
    };

    m_pView->AddToSelection(CGExtItem(items[0]));
    m_driver.Pump();
    EXPECT_TRUE(Surface() != unselected) << "the frame is drawn";
    EXPECT_TRUE(Surface() == repainted());
    m_pView->AddToSelection(CGExtItem(items[1]));
    m_driver.Pump();
    EXPECT_TRUE(Surface() == repainted());

    m_pView->RemoveFromSelection(CGExtItem(items[0]));
    m_driver.Pump();
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 1);
    EXPECT_TRUE(Surface() == repainted());
    m_pView->RemoveFromSelection(CGExtItem(items[1]));
    m_driver.Pump();
    EXPECT_TRUE(Surface() == unselected) << "taking both away takes both frames";
}

} // namespace
