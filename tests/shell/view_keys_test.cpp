// Nudging: the arrow keys move the selection by the nudge distance times the repeat count,
// five times as far with Shift, with the y axis up, as one "Move" step that marks the drawing
// changed; inactive views and other keys move nothing. The window then shows what a full
// repaint shows, after the step and after its undo.
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "tests/shell/drawingviewfixture.h"

#include <functional>
#include <iterator>
#include <limits>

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
        // Closing the drawing now asks before the move is lost.
        EXPECT_TRUE(m_doc.IsModified());
        m_doc.SetModifiedFlag(FALSE);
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

// An item that a damaged file left far beyond the page, or at no finite place, moves with the
// selection: the areas repainted where it was and where it is are held in int's range, and
// the window shows what a repaint shows.
TEST_F(Nudging, AnItemAtAFarPlaceMovesWithTheSelection)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (double v : {3e9, -3e9, 2147483647.5, -2147483649.0, 1e18, 1e300, kInf, -kInf}) {
        SCOPED_TRACE(v);
        auto* pFar = new CRectangle(CFPoint(v, 100), CFPoint(200, v), 0);
        Drawing()->AddItem(pFar);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pFar));
        const CFPoint before = Corner(0);
        m_driver.KeyDown(m_pView, VK_RIGHT);
        m_driver.KeyUp(m_pView, VK_RIGHT);
        m_driver.Pump();
        EXPECT_NEAR(Corner(0).x - before.x, 7.2, 1e-9);
        const QImage shown = Surface();
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        EXPECT_TRUE(shown == Surface());
    }
    m_doc.SetModifiedFlag(FALSE);
}

// Curved paths whose bulges reach beyond their points, a group and circles, all selected: the
// areas repainted after the arrow key and after Undo come from the bounds the items carried
// along through the move.
class NudgeRepaint : public DrawingView, public ::testing::WithParamInterface<int> {
protected:
    CPolyLine* CurvedPath(CPoint at)
    {
        auto* p = new CPolyLine;
        const CPoint offsets[] = {{0, 0}, {10, -60}, {40, 50}, {50, 0}, {20, 40}, {-30, 30}, {0, 0}};
        const int types[] = {PL_MOVETO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO};
        for (int i = 0; i < 7; ++i)
            p->m_PointList.AddTail(CPLPoint(Doc(at + offsets[i]), types[i]));
        p->m_LineCharacter.m_dWidth = 2.0;
        return p;
    }
    // n items in rows of ten, 60 pixels apart, every third a group of a path and a circle.
    void AddItems(int n)
    {
        for (int i = 0; i < n; ++i) {
            const CPoint at(80 + 60 * (i % 10), 80 + 60 * (i / 10));
            CGItem* pItem = CurvedPath(at);
            if (i % 3 == 2) {
                auto* pGroup = new CGroupItem;
                pGroup->AddItem(CGExtItem(pItem));
                pGroup->AddItem(CGExtItem(new CCircle(Doc(at), 12)));
                pItem = pGroup;
            } else if (i % 3 == 1) {
                pItem->GetBoundRect(0);
            }
            Drawing()->AddItem(pItem);
        }
        m_driver.SendCommand(m_pView, ID_EDIT_SELECTALL);
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
    QImage Repainted()
    {
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        return Surface();
    }
};

TEST_P(NudgeRepaint, TheWindowShowsTheMovedSelectionAsARepaintDoes)
{
    AddItems(GetParam());
    const QImage before = Surface();
    for (const UINT nKey : {VK_RIGHT, VK_DOWN, VK_LEFT}) {
        SCOPED_TRACE(nKey);
        m_driver.KeyDown(m_pView, nKey, 2, MK_SHIFT);
        m_driver.KeyUp(m_pView, nKey, MK_SHIFT);
        m_driver.Pump();
        const QImage shown = Surface();
        EXPECT_TRUE(shown != before) << "the selection moved on the screen";
        EXPECT_TRUE(shown == Repainted());
    }
    for (int i = 0; i < 3; ++i) {
        m_driver.SendCommand(m_pView, ID_EDIT_UNDO);
        m_driver.Pump();
        EXPECT_TRUE(Surface() == Repainted());
    }
    EXPECT_TRUE(Surface() == before) << "Undo put everything back";
}

// Few items repaint one by one, many as one area.
INSTANTIATE_TEST_SUITE_P(FewAndMany, NudgeRepaint, ::testing::Values(4, 90));

} // namespace

namespace {

// A second window on the same drawing shows what a command did to the selection as a repaint
// of that window does: nothing left where the nudged, moved, resized, undone or erased items
// were.
TEST_P(NudgeRepaint, AnotherWindowOfTheDrawingShowsTheChangeAsARepaintDoes)
{
    using drawingviewtest::kHeight;
    using drawingviewtest::kWidth;
    auto* pOther = new COrvantaView;
    m_doc.AddView(pOther);
    ASSERT_TRUE(m_driver.CreateTopLevel(pOther, CRect(0, 0, kWidth, kHeight)));
    pOther->OnInitialUpdate();
    pOther->OnSize(SIZE_RESTORED, kWidth, kHeight);
    AddItems(GetParam());
    pOther->Invalidate(TRUE);
    m_driver.Pump();
    const QImage before = m_driver.SurfaceImage(pOther);
    const std::function<void()> steps[] = {
        [&] {
            m_driver.KeyDown(m_pView, VK_RIGHT, 2, MK_SHIFT);
            m_driver.KeyUp(m_pView, VK_RIGHT, MK_SHIFT);
        },
        [&] {
            m_driver.KeyDown(m_pView, VK_DOWN, 1, 0);
            m_driver.KeyUp(m_pView, VK_DOWN, 0);
        },
        [&] { m_pView->MoveSelection(-40.0, 25.0); },
        [&] { m_pView->SizeSelection(CFRect(50.0, 60.0, 400.0, 300.0)); },
        [&] { m_driver.SendCommand(m_pView, ID_EDIT_UNDO); },
        [&] { m_driver.SendCommand(m_pView, ID_EDIT_REDO); },
        [&] { m_driver.SendCommand(m_pView, ID_ERASE); },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        m_driver.Pump();
        const QImage shown = m_driver.SurfaceImage(pOther);
        EXPECT_TRUE(shown != before) << "the other window changed";
        pOther->Invalidate(TRUE);
        m_driver.Pump();
        EXPECT_TRUE(shown == m_driver.SurfaceImage(pOther));
    }
    pOther->DestroyWindow();
    m_driver.Pump();
}

} // namespace
