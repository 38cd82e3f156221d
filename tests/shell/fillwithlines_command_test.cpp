// Fill with Lines as a user meets it: offered only while the selected outlines hold two
// figures, Ctrl+U opens the dialog, OK adds one group with one creation record of its own
// kind, and Undo and Redo take it away and bring it back.
#include "Dudoviza/dialogs/interlacelinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

namespace {

// Drives the fill command in a live view, from its enabled state through its dialog to the drawing
// and the undo list. The fixture puts selected squares on the current layer and asks the driver
// whether the command is enabled. Both tests take their item and record counts after the squares
// are in place, so differences show only what the command did. Each queues the dialog's answer
// before starting the command.
class FillWithLinesProgram : public programtest::ViewProgramTest {
protected:
    CGraphes& Items() { return Drawing()->m_pCurLayer->m_Graphes; }
    // The x given is the left edge of a square with side 50, so 100 and 200 give squares spanning
    // 100 to 150 and 200 to 250, which don't touch. The square joins the drawing before the
    // selection refers to it.
    void AddSelectedSquare(double x)
    {
        auto* pSquare = new CRectangle(CFPoint(x, 100), CFPoint(x + 50, 150), 0.0);
        Drawing()->AddItem(pSquare);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pSquare));
    }
    BOOL Offered() { return Driver().UpdateCommand(m_pView, ID_FILL_LINES, TRUE).bEnabled; }
};

} // namespace

TEST_F(FillWithLinesProgram, CtrlUAddsOneGroupWithOneRecordThatUndoAndRedoFollow)
{
    EXPECT_FALSE(Offered());
    AddSelectedSquare(100);
    // One square is a single figure: nothing to interlace.
    EXPECT_FALSE(Offered());
    AddSelectedSquare(200);
    EXPECT_TRUE(Offered());

    const INT_PTR nItems = Items().m_ItemList.GetCount();
    const INT_PTR nRecords = Undo().m_UndoList.GetCount();
    Driver().AnswerDialog([&](CWnd* p) { Driver().ClickButton(p, IDOK); });
    Driver().PressKey(m_pView, 'U', MK_CONTROL);
    Driver().Pump();
    EXPECT_EQ(Driver().Unanswered(), 0);
    ASSERT_EQ(Items().m_ItemList.GetCount(), nItems + 1);
    // The cast gives null when the newest item is not a group, and the assertion below then stops
    // the test before the pointer is used.
    auto* pResult = dynamic_cast<CGroupItem*>(Items().m_ItemList.GetTail().m_pItem);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(Undo().m_UndoList.GetCount(), nRecords + 1);
    CUndoParam* pRecord = Undo().m_UndoList.GetTail();
    EXPECT_EQ(pRecord->m_nKind, UNDO_LINEFILL);
    ASSERT_EQ(pRecord->m_AffectedList.GetCount(), 1);
    EXPECT_EQ(pRecord->m_AffectedList.GetHead(), pResult);
    // The squares stay selected.
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 2);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(Items().m_ItemList.GetCount(), nItems);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    ASSERT_EQ(Items().m_ItemList.GetCount(), nItems + 1);
    // Compares pointers, so Redo must put back the same group object, not a rebuilt equal one.
    EXPECT_EQ(Items().m_ItemList.GetTail().m_pItem, pResult);
}

TEST_F(FillWithLinesProgram, CancelAddsNothingAndWritesNoSettings)
{
    AddSelectedSquare(100);
    AddSelectedSquare(200);
    const INT_PTR nItems = Items().m_ItemList.GetCount();
    const INT_PTR nRecords = Undo().m_UndoList.GetCount();
    Driver().AnswerDialog([&](CWnd* p) {
        // Changes a value before cancelling, so the dialog holds an edit that Cancel must drop.
        Driver().SetItemText(p, IDC_INTERLACE_HSPACE, "2");
        Driver().ClickButton(p, IDCANCEL);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_FILL_LINES));
    EXPECT_EQ(Items().m_ItemList.GetCount(), nItems);
    EXPECT_EQ(Undo().m_UndoList.GetCount(), nRecords);
    // Searches the whole profile text for the section name, so even one value saved under it fails
    // the test.
    EXPECT_EQ(ProfileText().find(kInterlaceSection), std::string::npos);
}
