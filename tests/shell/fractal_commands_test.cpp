// The L-System, Wall and Dragon Curve commands as a user runs them: the dialogs answered by
// the test driver, the figures added to the current layer, and the messages of a wrong
// selection or a figure too large.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/generators/dragondlg.h"
#include "Dudoviza/generators/lsystemdlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/resources.h"
#include "platform/core/stringtable.h"
#include "platform/ui/menutemplate.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using programtest::ProgramTest;

// Sends the generator commands to a view of a started program and judges them by what changes
// around them: the layer's item count and last item, the current undo record, and the last text in
// the driver's transcript. SetUp finds the view, its drawing and the first layer once, and the
// helpers read through those pointers. Answers to dialogs and message boxes are queued before the
// command that raises them. The dragon tests also need a selected line, which is either built
// directly or drawn with the mouse.
class FractalCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the program is started, and only then is there a
        // frame to ask for its view. A failed assertion here keeps the test body from running with
        // null pointers.
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        // Items are counted on the head layer, so the tests rely on it being the layer that
        // receives new items.
        m_pLayer = m_pAll->m_LayerList.GetHead();
    }
    // The first point starts the figure and each later one draws a line to it, which gives one
    // open figure. Two points therefore make a single segment, three points make two.
    CPolyLine* AddSelectedLine(std::initializer_list<CFPoint> points)
    {
        auto* pLine = new CPolyLine;
        int type = PL_MOVETO;
        for (const CFPoint& p : points) {
            pLine->m_PointList.AddTail(CPLPoint(p, type));
            type = PL_LINETO;
        }
        m_pAll->AddItem(pLine);
        m_pAll->m_SelectedList.AddSelectedItem(CGExtItem(pLine));
        return pLine;
    }
    INT_PTR ItemCount() const { return m_pLayer->m_Graphes.m_ItemList.GetCount(); }
    // Reads the record at the manager's current position, not the list's tail, and gives -1 when
    // that position is null.
    int LastUndoKind() const
    {
        const CUndoManager& undo = m_pView->GetDocument()->GetUndoManager();
        return undo.m_posCurrent == nullptr ? -1 : undo.m_UndoList.GetAt(undo.m_posCurrent)->m_nKind;
    }
    CGItem* LastItem() const { return m_pLayer->m_Graphes.GetLastItem().m_pItem; }
    // Gives an empty string while the transcript is empty, since back() on an empty container is
    // undefined. A missing message then fails the comparison instead of crashing.
    std::string LastMessage() const
    {
        const auto& transcript = Driver().Transcript();
        return transcript.empty() ? std::string() : std::string(transcript.back().strText);
    }

    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CLayer* m_pLayer = nullptr;
};

TEST_F(FractalCommandsTest, WallAndLSystemAddTheirGroupsAsImageReliefSteps)
{
    const INT_PTR nBefore = ItemCount();
    Driver().SendCommand(m_pView, ID_WALL);
    ASSERT_EQ(ItemCount(), nBefore + 1);
    // The type is checked before the static_cast below, which does no check of its own.
    ASSERT_EQ(LastItem()->GetItemType(), ITEM_GROUP);
    EXPECT_EQ(static_cast<CGroupItem*>(LastItem())->GetCount(), 21);
    EXPECT_EQ(LastUndoKind(), UNDO_IMAGERELIEF);

    Driver().AnswerDialog([&](CWnd* p) {
        EXPECT_EQ(std::string(Driver().GetItemText(p, IDC_LSYSTEM_AXIOM)), "F-F-F-F");
        Driver().SetItemText(p, IDC_LSYSTEM_ITERATIONS, "2");
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(m_pView, ID_LSYSTEM);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 2);
    auto* pGroup = static_cast<CGroupItem*>(LastItem());
    ASSERT_EQ(pGroup->GetCount(), 1);
    // The axiom has four F strokes, and the expected count has each of the two passes turn one
    // stroke into eight: 4, 32, 256. Strokes joined end to end need one point more than their
    // number, hence 257.
    EXPECT_EQ(static_cast<CPolyLine*>(pGroup->GetHead().m_pItem)->m_PointList.GetCount(), 4 * 8 * 8 + 1);
    EXPECT_EQ(LastUndoKind(), UNDO_IMAGERELIEF);
    // Undo takes the L-system away, then the wall.
    for (const INT_PTR nLeft : {nBefore + 1, nBefore}) {
        // Each pass undoes one step, so the count falls by one at a time. A single record shared
        // by both figures would fail the first pass.
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
        EXPECT_EQ(ItemCount(), nLeft);
    }
}

TEST_F(FractalCommandsTest, LSystemTooLargeIsRefusedWithTheLimit)
{
    const INT_PTR nBefore = ItemCount();
    Driver().AnswerDialog([&](CWnd* p) {
        // This is above 2147483647, the largest signed 32-bit value, so the entry must be refused
        // as too large and not wrap round to a small or negative count.
        Driver().SetItemText(p, IDC_LSYSTEM_ITERATIONS, "4000000000");
        Driver().ClickButton(p, IDOK);
    });
    Driver().AnswerMessageBox(IDOK);
    Driver().SendCommand(m_pView, ID_LSYSTEM);
    Driver().Pump();
    EXPECT_EQ(ItemCount(), nBefore);
    EXPECT_NE(LastMessage().find("10000000"), std::string::npos) << LastMessage();
}

TEST_F(FractalCommandsTest, DragonNeedsOneTwoPointLine)
{
    // Nothing has been selected yet, and no dialog answer is queued: the refusal is expected as a
    // message box alone.
    Driver().AnswerMessageBox(IDOK);
    Driver().SendCommand(m_pView, ID_DRAGON_CURVE);
    EXPECT_EQ(LastMessage(), "Please select a line segment as the initial step!");

    // Three points make two segments, so this selection has no single start and end to build on.
    AddSelectedLine({CFPoint(0, 0), CFPoint(10, 0), CFPoint(10, 10)});
    const INT_PTR nBefore = ItemCount();
    Driver().AnswerMessageBox(IDOK);
    Driver().SendCommand(m_pView, ID_DRAGON_CURVE);
    // The whole text is compared, and it differs from the one for an empty selection, so the test
    // can tell which refusal was given.
    EXPECT_EQ(LastMessage(), "请您选中一条直线段以确定起止点!");
    EXPECT_EQ(ItemCount(), nBefore);
}

TEST_F(FractalCommandsTest, DragonAddsTheCurveAndRemembersTheSteps)
{
    AddSelectedLine({CFPoint(0, 0), CFPoint(100, 0)});
    const INT_PTR nBefore = ItemCount();
    Driver().AnswerDialog([&](CWnd* p) {
        Driver().SetItemText(p, IDC_DRAGON_STEPS, "1");
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(m_pView, ID_DRAGON_CURVE);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 1);
    const CPLPointList& points = static_cast<CPolyLine*>(LastItem())->m_PointList;
    // One pass puts one new point between the two ends of the seed, so two points become three.
    ASSERT_EQ(points.GetCount(), 3);
    // The new corner lies above the seed's midpoint (50, 0) by half the seed's length of 100, at
    // (50, 50). The two halves meet there at a right angle.
    EXPECT_NEAR(points.GetAt(points.FindIndex(1)).x, 50.0, 1e-9);
    EXPECT_NEAR(points.GetAt(points.FindIndex(1)).y, 50.0, 1e-9);

    // The steps entered last are offered again; no passes add nothing and say nothing.
    const size_t nPrompts = Driver().Transcript().size();
    // Reads the field before changing it, so the 1 can only come from the previous run of the
    // command.
    Driver().AnswerDialog([&](CWnd* p) {
        EXPECT_EQ(std::string(Driver().GetItemText(p, IDC_DRAGON_STEPS)), "1");
        Driver().SetItemText(p, IDC_DRAGON_STEPS, "0");
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(m_pView, ID_DRAGON_CURVE);
    Driver().Pump();
    EXPECT_EQ(ItemCount(), nBefore + 1);
    // The one new transcript entry is the dialog itself; a message about the zero would make it
    // two.
    EXPECT_EQ(Driver().Transcript().size(), nPrompts + 1);
    // The step count is set through the class, not a dialog object, so it outlives this test.
    // Without this call the 0 entered above could be what a later dialog starts with.
    CCFractalDlg::SetSteps(10);
}

// The dragon curve's status prompt, the Wall's menu text and both refusals come from the
// string tables in the user's language.
TEST_F(FractalCommandsTest, TextsOfTheFractalCommandsSpeakTheUsersLanguage)
{
    const struct {
        platform::Language language;
        const char* prompt;
        const char* lsystemWord;
        const char* dragonWord;
    } cases[] = {
        {platform::Language::English, "Draw a dragon curve on the selected line segment\nDragon Curve", "steps",
         "points"},
        {platform::Language::Chinese, "画龙曲线\n龙曲线", "步", "点"},
    };
    // Added once before the loop, because the refused commands leave the line in place and
    // selected for the second language.
    AddSelectedLine({CFPoint(0, 0), CFPoint(100, 0)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Set before the string is loaded and the commands are sent, so that each text is looked
        // up in this case's language.
        platform::SetLanguage(c.language);
        CString strPrompt;
        ASSERT_TRUE(strPrompt.LoadString(ID_DRAGON_CURVE));
        // LoadString returns the text on both sides of the line break, so the status prompt and
        // the short name are checked together.
        EXPECT_EQ(std::string(strPrompt), c.prompt);

        const INT_PTR nBefore = ItemCount();
        Driver().AnswerDialog([&](CWnd* p) {
            Driver().SetItemText(p, IDC_LSYSTEM_ITERATIONS, "4000000000");
            Driver().ClickButton(p, IDOK);
        });
        Driver().AnswerMessageBox(IDOK);
        Driver().SendCommand(m_pView, ID_LSYSTEM);
        EXPECT_NE(LastMessage().find("10000000"), std::string::npos) << LastMessage();
        EXPECT_NE(LastMessage().find(c.lsystemWord), std::string::npos) << LastMessage();

        Driver().AnswerDialog([&](CWnd* p) {
            // Each pass doubles the segments, so 60 passes would need 2^60 + 1 points, about 1.15
            // × 10^18, far over the ten million named in the message and too many for a 32-bit
            // count.
            Driver().SetItemText(p, IDC_DRAGON_STEPS, "60");
            Driver().ClickButton(p, IDOK);
        });
        Driver().AnswerMessageBox(IDOK);
        Driver().SendCommand(m_pView, ID_DRAGON_CURVE);
        EXPECT_NE(LastMessage().find("10000000"), std::string::npos) << LastMessage();
        // The number alone would also match the L-system refusal given just before, so the unit
        // word is checked as well.
        EXPECT_NE(LastMessage().find(c.dragonWord), std::string::npos) << LastMessage();
        EXPECT_EQ(ItemCount(), nBefore);
    }
    CCFractalDlg::SetSteps(10);
    // The loop ends in Chinese, so the language is handed back to the locale's choice.
    platform::UseLocaleLanguage();

    // Each menu entry carries both texts side by side, so they can be compared without switching
    // the language.
    const MENUTEMPLATEDEF* pMenu =
        platform::ui::FindMenuTemplate(RegisterShellResources(), MAKEINTRESOURCE(IDR_DRAWINGTYPE));
    ASSERT_NE(pMenu, nullptr);
    // Stays null when no entry has the command's ID, which the assertion after the loop catches
    // before the texts are read.
    const MENUITEMDEF* pWall = nullptr;
    for (size_t i = 0; i < pMenu->nItems; ++i)
        if (pMenu->pItems[i].nID == ID_WALL)
            pWall = &pMenu->pItems[i];
    ASSERT_NE(pWall, nullptr);
    EXPECT_STREQ(pWall->pszEnglish, "Wall");
    EXPECT_STREQ(pWall->pszChinese, "石墙");
}

} // namespace

// The seed line drawn with the Line tool and picked with the Select tool, as a user does; the
// dragon is a step of its own: Undo takes the dragon and leaves the line, Redo brings it back.
TEST_F(FractalCommandsTest, UndoTakesTheDragonAndLeavesTheSeedLine)
{
    const INT_PTR nBefore = ItemCount();
    // The line is horizontal, so the later click at (300, 300) falls on its middle, well away from
    // both ends.
    const CPoint from(200, 300), to(400, 300);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_LINE));
    Driver().Click(m_pView, from);
    Driver().Click(m_pView, to);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 1);
    CGItem* pSeed = LastItem();
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_SELECT));
    // Cleared first, so that the single selected item found below comes from the click and not
    // from the line having been selected earlier.
    m_pAll->m_SelectedList.RemoveAllSelected();
    Driver().Click(m_pView, CPoint(300, 300));
    Driver().Pump();
    ASSERT_EQ(m_pAll->m_SelectedList.GetCount(), 1);
    ASSERT_EQ(m_pAll->m_SelectedList.GetHead().m_pItem, pSeed);

    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::EnterText(Driver(), p, IDC_DRAGON_STEPS, "3");
        platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_DRAGON_CURVE));
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 2);
    CGItem* pDragon = LastItem();
    // Three passes double the one segment to 2, 4 and 8, and eight joined segments have nine
    // points.
    EXPECT_EQ(static_cast<CPolyLine*>(pDragon)->m_PointList.GetCount(), 9);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    ASSERT_EQ(ItemCount(), nBefore + 1);
    // The seed must be last again as the same object, which shows that Undo removed only the
    // dragon.
    EXPECT_EQ(LastItem(), pSeed);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    ASSERT_EQ(ItemCount(), nBefore + 2);
    EXPECT_EQ(LastItem(), pDragon);
}
