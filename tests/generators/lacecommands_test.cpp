// The Lace and Mirror commands through the view: enabled only with an open figure selected;
// Lace asks for the frame and adds one border, Mirror replaces the selection; each is one undo
// step that Undo takes back and Redo repeats.
#include <gtest/gtest.h>

#include <functional>

#include "Dudoviza/generators/lacemakerdlg.h"
#include "Dudoviza/generators/lacemessages.h"
#include "Dudoviza/frame/commandids.h"
#include "generatorfixtures.h"
#include "platform/core/profile.h"
#include "tests/shell/drawingviewfixture.h"

using gentest::MakePath;

namespace {

class LaceCommands : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        platform::AppProfile().WriteProfileString("CLaceMakerDlg", nullptr, nullptr);
        DrawingView::SetUp();
    }
    CGItem* AddSelected(CGItem* pItem)
    {
        Drawing()->AddItem(pItem);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
    // The one-segment unit: a single arch whose band closes on itself.
    CGItem* AddArchUnit()
    {
        return AddSelected(MakePath({{0, 0, PL_MOVETO}, {5, -10, PL_BEZIERTO}, {15, -10, PL_BEZIERTO}, {20, 0, PL_BEZIERTO}}));
    }
    // Lace with the dialog given a frame in points and closed with the button.
    void RunLace(const char* pszWidth, const char* pszHeight, UINT nClose = IDOK)
    {
        m_driver.AnswerDialog([=, this](CWnd* p) {
            m_driver.SetItemText(p, IDC_LACE_WIDTH, pszWidth);
            m_driver.SetItemText(p, IDC_LACE_HEIGHT, pszHeight);
            m_driver.ClickButton(p, nClose);
        });
        m_driver.SendCommand(m_pView, ID_LACE);
        m_driver.Pump();
    }
};

TEST_F(LaceCommands, LaceAddsOneClosedBorderThatUndoesAndRedoes)
{
    EXPECT_FALSE(m_driver.UpdateCommand(m_pView, ID_LACE).bEnabled);
    CGItem* unit = AddArchUnit();
    EXPECT_TRUE(m_driver.UpdateCommand(m_pView, ID_LACE).bEnabled);

    RunLace("200", "200");
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(Item(0), unit);
    EXPECT_TRUE(unit->m_bSelected);
    CGItem* lace = Item(1);
    ASSERT_EQ(lace->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(static_cast<CPolyLine*>(lace)->m_PointList.GetTail().type, PL_CLOSEFIGURE);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 1);
    EXPECT_EQ(Item(0), unit);
    m_doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(Item(1), lace);
}

TEST_F(LaceCommands, LaceCancelledOrRefusedAddsNothing)
{
    struct Case {
        const char* pszWidth;
        UINT nClose;
        const char* pszMessage; // null: none
    };
    const Case cases[] = {
        {"200", IDCANCEL, nullptr},
        // Twice the unit's height (7.5) does not fit into the width.
        {"10", IDOK, kMsgLaceWidthTooSmall},
    };
    AddArchUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWidth);
        gentest::MessageLog log;
        RunLace(c.pszWidth, "200", c.nClose);
        EXPECT_EQ(ItemCount(), 1);
        EXPECT_EQ(UndoCount(), 0);
        ASSERT_EQ(log.Texts().size(), c.pszMessage != nullptr ? 1u : 0u);
        if (c.pszMessage != nullptr) {
            EXPECT_EQ(log.Texts()[0], c.pszMessage);
        }
    }
}

TEST_F(LaceCommands, MirrorReplacesTheSelectedHalfAndUndoes)
{
    EXPECT_FALSE(m_driver.UpdateCommand(m_pView, ID_MIRROR).bEnabled);
    AddSelected(MakePath({{10, 10, PL_MOVETO}, {15, 0, PL_LINETO}, {0, 0, PL_LINETO}, {10, 10, PL_CLOSEFIGURE}}));
    EXPECT_FALSE(m_driver.UpdateCommand(m_pView, ID_MIRROR).bEnabled);
    CGItem* half = AddSelected(MakePath({{10, 10, PL_MOVETO}, {20, 0, PL_LINETO}}));
    EXPECT_TRUE(m_driver.UpdateCommand(m_pView, ID_MIRROR).bEnabled);

    m_driver.SendCommand(m_pView, ID_MIRROR);
    m_driver.Pump();
    ASSERT_EQ(ItemCount(), 1);
    CGItem* whole = Item(0);
    EXPECT_EQ(whole->GetItemType(), ITEM_GROUP);
    EXPECT_EQ(UndoCount(), 1);
    // A change the user would lose on closing without being asked.
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_TRUE(Item(0) == half || Item(1) == half);
    m_doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 1);
    EXPECT_EQ(Item(0), whole);
}

} // namespace
