// The Stroke command as a user meets it: Ctrl+S on the view opens the stroke dialog for the
// first selected object, the boxes choose what reaches every selected object, and one Undo
// gives each object its own line back.
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

namespace {

// Points in one millimetre as the dialog converts them. The value departs from 72/25.4, about
// 2.8346457, in the fifth digit, so the 1e-9 comparison below would fail with that ratio.
constexpr double kStrokeOneMMInPoints = 2.8347014705014;

class StrokeCommandProgram : public programtest::ViewProgramTest {
protected:
    // The line must be both in the drawing and in the selected list, because the command works on
    // the selection. The tests keep the returned pointer for their checks and do not delete it.
    // Width and red value differ per call, so a test can tell whose attributes an object carries.
    CPolyLine* AddSelectedLine(double dWidth, BYTE r)
    {
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(10, 20), PL_MOVETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(30, 40), PL_LINETO));
        pPath->m_LineCharacter.m_dWidth = dWidth;
        pPath->m_LineCharacter.m_nJoin = 0;
        pPath->m_LineCharacter.m_nCap = 0;
        SetColorRGB(&pPath->m_LineCharacter.m_Color, "", r, 0, 0);
        Drawing()->AddItem(pPath);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pPath));
        return pPath;
    }
};

} // namespace

TEST_F(StrokeCommandProgram, WidthOnlyReachesEverySelectedObjectAndOneUndoRestoresThem)
{
    // With nothing selected the command cannot be chosen, so no dialog opens here and no answer is
    // queued for one.
    EXPECT_FALSE(Driver().ChooseMenuCommand(Frame(), ID_STROKE));
    CPolyLine* pFirst = AddSelectedLine(kStrokeOneMMInPoints, 200);
    CPolyLine* pSecond = AddSelectedLine(5.0, 100);
    // The count is taken after the lines are added, so that the later comparison sees the stroke
    // change alone.
    const INT_PTR nUndoBefore = m_pView->GetDocument()->GetUndoManager().m_UndoList.GetCount();
    Driver().AnswerDialog([&](CWnd* p) {
        // The dialog opens on the first selected object's line.
        EXPECT_EQ(Driver().GetItemText(p, IDC_OUTLINE_WIDTH), "1.00000");
        platform::ui::EnterText(Driver(), p, IDC_OUTLINE_WIDTH, "2");
        Driver().ClickButton(p, IDC_OUTLINE_JOIN_ROUND);
        Driver().ClickButton(p, IDC_OUTLINE_APPLY_COLOR);
        Driver().ClickButton(p, IDOK);
    });
    Driver().PressKey(m_pView, 'S', MK_CONTROL);
    Driver().Pump();
    // Zero left over means the queued answer was used, which proves that the key really opened the
    // dialog.
    EXPECT_EQ(Driver().Unanswered(), 0);
    for (CPolyLine* pItem : {pFirst, pSecond}) {
        // The typed 2 is in millimetres and arrives as about 5.669 points in both lines, although
        // the second began at 5.0 points.
        EXPECT_NEAR(pItem->m_LineCharacter.m_dWidth, 2.0 * kStrokeOneMMInPoints, 1e-9);
        EXPECT_EQ(pItem->m_LineCharacter.m_nJoin, 1);
    }
    // "Color" was unticked: each keeps its own colour.
    EXPECT_EQ(pFirst->m_LineCharacter.m_Color.GetCachedRGB(), RGB(200, 0, 0));
    EXPECT_EQ(pSecond->m_LineCharacter.m_Color.GetCachedRGB(), RGB(100, 0, 0));
    // Two objects changed but a single entry was added, so one Undo must bring back both widths,
    // each to its own value.
    EXPECT_EQ(m_pView->GetDocument()->GetUndoManager().m_UndoList.GetCount(), nUndoBefore + 1);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_NEAR(pFirst->m_LineCharacter.m_dWidth, kStrokeOneMMInPoints, 1e-12);
    EXPECT_NEAR(pSecond->m_LineCharacter.m_dWidth, 5.0, 1e-12);
    EXPECT_EQ(pSecond->m_LineCharacter.m_nJoin, 0);
}

TEST_F(StrokeCommandProgram, CancelChangesNothingAndRecordsNoUndo)
{
    CPolyLine* pItem = AddSelectedLine(5.0, 100);
    const INT_PTR nUndoBefore = m_pView->GetDocument()->GetUndoManager().m_UndoList.GetCount();
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::EnterText(Driver(), p, IDC_OUTLINE_WIDTH, "9");
        Driver().ClickButton(p, IDCANCEL);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_STROKE));
    // The typed 9 never left the dialog: Cancel must drop it before it reaches the item or the
    // undo list.
    EXPECT_DOUBLE_EQ(pItem->m_LineCharacter.m_dWidth, 5.0);
    EXPECT_EQ(m_pView->GetDocument()->GetUndoManager().m_UndoList.GetCount(), nUndoBefore);
}
