// Dragging a guideline: the whole line moves along, a grabbed end turns it about the other
// end, Ctrl drops a copy, a drop outside the window deletes it; the window then shows what a
// full repaint shows.
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/frame/commandids.h"
#include "tests/shell/drawingviewfixture.h"

namespace {

using drawingviewtest::DrawingView;

// Puts one horizontal guide in the drawing's list, drags it through the view's own mouse handling
// and checks the list and the screen afterwards. Each test calls Grab, which fills in the drag
// state by hand and presses the button, then DropAt, which moves and releases. Grab takes the
// guide to lie at client y 200, so a test that grabs again needs m_pGuide still there.
class GuideDrag : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        m_pGuide = new GUIDELINE;
        m_pGuide->m_nType = 0;
        m_pGuide->m_ptOrigin = Doc({0, 200});
        m_pGuide->m_vDirection = CFVector(1, 0);
        Locate().m_GuideLineList.AddTail(m_pGuide);
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
    CLocateTool& Locate() { return m_doc.m_LocateTool; }

    // As the select tool starts it: grabbed at the press point.
    void Grab(CPoint press, int nMode)
    {
        CGuideDrag& drag = m_pView->m_GuideDrag;
        drag.m_posGuide = Locate().m_GuideLineList.Find(m_pGuide);
        drag.m_ptEnd1 = Doc({0, 200});
        drag.m_ptEnd2 = Doc({drawingviewtest::kWidth - 20, 200});
        drag.m_nGrabMode = nMode;
        drag.m_ptDragStart = Doc(press);
        drag.m_ptDragCurrent = Doc(press);
        // The command goes on the stack before the press, so the drag is already the current
        // command when the button message arrives.
        m_pView->m_CommandStack.Push(ID_GUIDELINE_DRAG);
        m_driver.LButtonDown(m_pView, press);
        m_pView->CaptureMouse();
    }
    void DropAt(CPoint point, UINT nFlags = 0)
    {
        // A first stop 30 pixels above the drop point gives the drag an in-between position, whose
        // drawing must be gone at the end.
        m_driver.MouseMove(m_pView, {point.x, point.y - 30}, MK_LBUTTON | nFlags);
        m_driver.MouseMove(m_pView, point, MK_LBUTTON | nFlags);
        m_driver.LButtonUp(m_pView, point, nFlags);
    }
    void ExpectScreenAsRepainted()
    {
        // Taken before the repaint, since afterwards any leftovers of the drag would be painted
        // over.
        const QImage shown = Surface();
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        EXPECT_TRUE(Surface() == shown);
    }
    GUIDELINE* m_pGuide = nullptr;
};

TEST_F(GuideDrag, TheWholeLineMovesAndKeepsItsKind)
{
    Grab({300, 200}, kGrabWholeLine);
    DropAt({300, 320});
    EXPECT_TRUE(m_pView->m_CommandStack.IsEmpty());
    ASSERT_EQ(Locate().m_GuideLineList.GetCount(), 1);
    EXPECT_NEAR(m_pGuide->m_ptOrigin.y, Doc({300, 320}).y, 1e-9);
    EXPECT_NEAR(m_pGuide->m_vDirection.y, 0, 1e-9);
    EXPECT_EQ(m_pGuide->m_nType, 0);
    ExpectScreenAsRepainted();
}

TEST_F(GuideDrag, AGrabbedEndTurnsTheLineAboutTheOtherEnd)
{
    Grab({0, 200}, kGrabFirstEnd);
    DropAt({100, 400});
    const CFPoint q = Doc({100, 400});
    const CFPoint end2 = Doc({drawingviewtest::kWidth - 20, 200});
    // The direction is the plain difference from the dropped end to the fixed one, not scaled to
    // unit length.
    EXPECT_NEAR(m_pGuide->m_vDirection.x, end2.x - q.x, 1e-9);
    EXPECT_NEAR(m_pGuide->m_vDirection.y, end2.y - q.y, 1e-9);
    EXPECT_EQ(m_pGuide->m_nType, kGuideThroughTwoPoints);
    ExpectScreenAsRepainted();
}

TEST_F(GuideDrag, CtrlDropsACopyAndOutsideTheWindowDeletes)
{
    Grab({300, 200}, kGrabWholeLine);
    DropAt({300, 320}, MK_CONTROL);
    ASSERT_EQ(Locate().m_GuideLineList.GetCount(), 2);
    EXPECT_NEAR(m_pGuide->m_ptOrigin.y, Doc({0, 200}).y, 1e-9);
    EXPECT_NEAR(Locate().m_GuideLineList.GetTail()->m_ptOrigin.y, Doc({300, 320}).y, 1e-9);
    ExpectScreenAsRepainted();

    // Dropped on its own line with Ctrl: no copy of the same line.
    Grab({300, 200}, kGrabWholeLine);
    // Moving 50 pixels sideways leaves a horizontal line on itself.
    DropAt({350, 200}, MK_CONTROL);
    EXPECT_EQ(Locate().m_GuideLineList.GetCount(), 2);

    Grab({300, 200}, kGrabWholeLine);
    DropAt({300, drawingviewtest::kHeight + 50});
    ASSERT_EQ(Locate().m_GuideLineList.GetCount(), 1);
    // The dragged guide has left the list, so the head is now the copy dropped at 320 earlier.
    EXPECT_EQ(Locate().m_GuideLineList.GetHead()->m_ptOrigin.y, Doc({300, 320}).y);
    ExpectScreenAsRepainted();
}

} // namespace
