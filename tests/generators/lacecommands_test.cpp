// The Mirror command through the view: enabled only with an open figure selected, one undo
// step that Undo takes back.
#include <gtest/gtest.h>

#include "Dudoviza/shell/frame/commandids.h"
#include "generatorfixtures.h"
#include "tests/shell/drawingviewfixture.h"

using gentest::MakePath;

namespace {

class LaceCommands : public drawingviewtest::DrawingView {
protected:
    CGItem* AddSelected(CGItem* pItem)
    {
        Drawing()->AddItem(pItem);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
};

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
    EXPECT_EQ(Item(0)->GetItemType(), ITEM_GROUP);
    EXPECT_EQ(UndoCount(), 1);

    m_doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_TRUE(Item(0) == half || Item(1) == half);
}

} // namespace
