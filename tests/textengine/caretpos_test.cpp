#include "textengine/include/caretpos.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CaretPosTest, GetCoorTurnsAndMirrors)
{
    const RECT rc{0, 0, 100, 50};
    struct Case {
        int turn, reverse, turn2, reverse2;
        POINT expected;
    } cases[] = {
        {0, 0, 0, 0, {10, 20}}, {1, 0, 0, 0, {80, 10}}, {0, 1, 0, 0, {90, 20}}, {1, 1, 0, 0, {20, 10}},
        {0, 0, 1, 0, {20, 90}}, {0, 0, 1, 1, {20, 10}}, {0, 0, 0, 1, {90, 20}},
    };
    for (const Case& c : cases) {
        const POINT pt = GetCoor(rc, 10, 20, c.turn, c.reverse, c.turn2, c.reverse2);
        EXPECT_EQ(CPoint(pt), CPoint(c.expected)) << c.turn << c.reverse << c.turn2 << c.reverse2;
    }
    const POINT pt = GetPtCoor(RECT{1000, 2000, 1100, 2050}, 10, 20, 1, 0);
    EXPECT_EQ(CPoint(pt), CPoint(1080, 2010));
}

namespace {

// Formatted output of three lines (em of the default size: 108; the fixture's width table makes
// single-byte characters half an em wide; double-byte ones are a whole em).
//   line 1 (cells 0-8): 'a' at 100, 'b' at 154, a colour command, a double-byte character at
//                       208, a vertical offset, 'e' at 400, the line end
//   line 2 (cells 9-25): 'c' at 100, a math box holding 'x' at 160 and 'y', 'd' at 232
//   line 3 (cells 26-34): 'z' at 96, a tab, a data object at 300 of width 40, the line end
const Cells& Output()
{
    static const Cells out = {
        Cmd(TC_LINERECORD, 300), Cmd(0xFFE0, 10), ChAt(100, 2000), Cmd(TC_LINERECORD_END),
        ChAt(100, 'a'), ChAt(154, 'b'), Cmd(TC_TEXTCOLOR_CM, 0x1234), ChAt(208, 0xD6D0), Cmd(TC_LINEEND),
        Cmd(TC_LINERECORD, 600), Cmd(0xFFE0, 10), ChAt(100, 1500), Cmd(TC_LINERECORD_END),
        ChAt(100, 'c'), Cmd(TC_MATHBOX), ChAt(160, 'x'), Cmd(TC_ARGEND), ChAt(160, 'y'),
        Cmd(TC_BOXXSTART, 150), Cmd(TC_BOXXEND, 230), Cmd(TC_BOXYTOP, 5), Cmd(TC_BOXYBOTTOM, 20),
        Cmd(TC_MATHBOX_END),
        ChAt(232, 'd'), Cmd(TC_YPOS, 0xFFF0), ChAt(250, 'g'),
        Cmd(TC_LINERECORD, 900), Cmd(0xFFE0, 10), ChAt(0, 1800), Cmd(TC_LINERECORD_END),
        ChAt(96, 'z'), Cmd(TC_TAB), Cmd(TC_DATAOBJECT, 6), ChAt(300, 0), ChAt(40, 0), Cmd(TC_DATAOBJECT_END, 3),
        Cmd(TC_LINEEND),
    };
    return out;
}

class CaretPosTestBlock : public testing::Test {
protected:
    CaretPosTestBlock() : m_cells(Output())
    {
        m_engine.WriteWidths(0, 48);
        InitWideTable();
        m_block.m_hText = m_cells.Handle();
        m_block.m_nTextLen = m_cells.Length();
        m_block.m_rcFrame = CRect(1000, 2000, 5000, 6000);
    }
    ~CaretPosTestBlock() override { GlobalFree(m_block.m_hTabStops); }

    // The engine point of a position (the frame's corner taken off again).
    CPoint At(int pos, DWORD flags = 0)
    {
        m_pos.m_pBlock = &m_block;
        m_pos.m_dwFlags = flags;
        m_pos.m_nTextPos = pos;
        m_pos.GetCoorPos();
        return CPoint(m_pos.m_x - 1000, m_pos.m_y - 2000);
    }

    EngineFolder m_engine;
    CellBlock m_cells;
    RECTTXTBLOCK m_block;
    OP_POS m_pos;
};

} // namespace

TEST_F(CaretPosTestBlock, CharactersCommandsAndLineEnds)
{
    EXPECT_EQ(At(5), CPoint(154, 268)) << "a character: its x; y at the line top";
    EXPECT_EQ(At(5, OPPOS_REVERSED), CPoint(100, 268)) << "reversed: x minus the width";
    EXPECT_EQ(At(6), CPoint(208, 268)) << "a command: the next character's x";
    EXPECT_EQ(m_pos.m_LineEnv.m_TextColor.GetCM(), 0) << "the search keeps the environment at the position";
    EXPECT_EQ(At(8), CPoint(316, 268)) << "a line end: the pen after the last character";
    EXPECT_EQ(m_pos.m_LineEnv.m_TextColor.GetCM(), 0x1234);
    EXPECT_EQ(At(24), CPoint(250, 584)) << "a vertical offset at the position";
    EXPECT_EQ(At(m_cells.Length()), CPoint(1800, 868)) << "the end: the right edge of the line";
    EXPECT_EQ(At(0), CPoint(100, 268));
}

TEST_F(CaretPosTestBlock, BoxesTabsAndObjects)
{
    EXPECT_EQ(At(15), CPoint(160, 568));
    EXPECT_TRUE(m_pos.m_dwFlags & OPPOS_INBOX) << "inside a math box";
    EXPECT_EQ(At(14), CPoint(150, 568)) << "at a box: its x start";
    EXPECT_FALSE(m_pos.m_dwFlags & OPPOS_INBOX);
    EXPECT_EQ(At(23), CPoint(232, 568));
    EXPECT_FALSE(m_pos.m_dwFlags & OPPOS_INBOX) << "after the box";

    EXPECT_EQ(At(32).x, 216) << "a tab without stops: the next multiple of two em";
    EXPECT_EQ(At(36).x, 340) << "after a data object: its x plus its width";
    m_block.m_hTabStops = GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(SHORT));
    const SHORT stops[] = {120, 180, 400};
    std::memcpy(GlobalLock(m_block.m_hTabStops), stops, sizeof(stops));
    GlobalUnlock(m_block.m_hTabStops);
    m_block.m_nTabCount = 7;  // more than the block holds
    EXPECT_EQ(At(32).x, 180) << "the first stop past the pen";
}

TEST_F(CaretPosTestBlock, FrameMapping)
{
    m_block.m_nMargin = 10;
    m_block.m_bVertical = TRUE;
    // Vertical text: y from the line's bottom; the point turned into the shrunk frame.
    EXPECT_EQ(At(5, 0x04), CPoint(3980 - 310 + 10, 154 + 10));
    m_block.m_nOrgY = 1000;
    m_block.m_bVertical = FALSE;
    m_block.m_bReverse = TRUE;
    EXPECT_EQ(At(5), CPoint(3980 - 154 + 10, 1268 + 10));
}

TEST_F(CaretPosTestBlock, PositionsOutsideTheTextAreIgnored)
{
    m_pos.m_x = m_pos.m_y = 7;
    for (int pos : {-1, m_cells.Length() + 1}) {
        m_pos.m_pBlock = &m_block;
        m_pos.m_nTextPos = pos;
        m_pos.GetCoorPos();
        EXPECT_EQ(CPoint(m_pos.m_x, m_pos.m_y), CPoint(7, 7));
    }
    m_block.m_nTextLen = 1000;  // more cells than the block holds
    m_pos.m_nTextPos = 500;
    m_pos.GetCoorPos();
    EXPECT_EQ(CPoint(m_pos.m_x, m_pos.m_y), CPoint(7, 7));
}
