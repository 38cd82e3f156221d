#include "textengine/include/textblock.h"
#include "textengine/include/textcell.h"

#include "tests/textengine/textcells.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct StepCase {
    TEXT cell;
    int forward;   // Addp from index 20
    int backward;  // PreCMTp from index 20
};

} // namespace

TEST(TextCellTest, StepsOverEveryMultiCellCommandAsAUnit)
{
    const StepCase cases[] = {
        {Ch('A'), 21, 19},
        {Ch(TEXT_PLACEHOLDER), 21, 19},
        {Cmd(0x8003, 500), 24, 19},
        {Cmd(0x803F), 21, 16},
        {Cmd(0x8006), 24, 19},
        {Cmd(0x8019), 24, 19},
        {Cmd(0x8007), 25, 19},
        {Cmd(0x8018), 23, 19},
        {Cmd(0x8281, 6), 24, 19},
        {Cmd(0x8241, 3), 21, 17},
        {Cmd(0x8A81, 0x0801), 29, 19},
        {Cmd(0x8A41, 0x0801), 21, 11},
        {Cmd(0x8A23, 42), 21, 19},
        // Damaged counts: a data object head of value 0 or 1 is the head alone, and a close
        // that would hold the index in place or move it forward moves back one cell.
        {Cmd(0x8281, 0), 21, 19},
        {Cmd(0x8281, 1), 21, 19},
        {Cmd(0x8241, 0), 21, 19},
        {Cmd(0x8241, 0xFFFD), 21, 19},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cell));
        int i = 20;
        EXPECT_EQ(Addp(&c.cell, &i), c.forward);
        EXPECT_EQ(i, c.forward);
        i = 20;
        EXPECT_EQ(PreCMTp(&c.cell, &i), c.backward);
    }
}

TEST(TextCellTest, BoundedStepNeverPassesTheEnd)
{
    const Cells text = {Ch('a'), Cmd(0x8281, 0xFFFE), Ch('b'), Cmd(0x8A81, 0x0E03)};
    int i = 1;
    EXPECT_EQ(Addp(&text[1], &i, 4), 4);
    i = 3;
    EXPECT_EQ(Addp(&text[3], &i, 4), 4);
    // Even a caller whose end lies behind the index moves on.
    i = 3;
    EXPECT_EQ(Addp(&text[3], &i, 2), 4);
    EXPECT_EQ(DataObjectClose(text.data(), 1, 4), 3);
}

TEST(TextCellTest, Addp1PassesNestedBoxesWhole)
{
    // A fraction inside a fraction: the inner close has the same code as the outer one.
    const Cells text = {Cmd(0x8381), Ch('a'), Cmd(0x8381), Ch('b'), Cmd(0x923F), Ch('c'),
                        Cmd(0x9341), Cmd(0x923F), Ch('d'), Cmd(0x9341), Ch('e')};
    int i = 0;
    EXPECT_EQ(Addp1(&text[0], &i, int(text.size())), 9);
    i = 10;
    EXPECT_EQ(Addp1(&text[10], &i, int(text.size())), 11);
    // A box whose close is missing takes the rest of the text.
    const Cells open = {Ch('a'), Cmd(0x8382), Ch('b'), Ch('c')};
    i = 1;
    EXPECT_EQ(Addp1(&open[1], &i, int(open.size())), 4);
}

TEST(TextCellTest, InCmtMatchesCodesValuesAndBlockKinds)
{
    const WORD codes[] = {0x8A81, 0x8A23};
    const WORD outline[] = {2, 0xFFFF};
    const WORD threeD[] = {1, 42};
    const TEXT outlineHead{0x8A81, 0x0702};
    const TEXT block3d{0x8A81, 0x0801};
    const TEXT bare{0x8A81, 0x0002};
    const TEXT size{0x8A23, 50};
    const TEXT other{0x8A24, 42};
    EXPECT_EQ(InCmt(&outlineHead, codes, 2, outline), 1);
    EXPECT_EQ(InCmt(&block3d, codes, 2, outline), 0);
    EXPECT_EQ(InCmt(&block3d, codes, 2, threeD), 1);
    // A whole value below 0x100 answers to kind 1 as well.
    EXPECT_EQ(InCmt(&bare, codes, 2, threeD), 1);
    EXPECT_EQ(InCmt(&size, codes, 2, outline), 1);
    EXPECT_EQ(InCmt(&size, codes, 2, threeD), 0);
    EXPECT_EQ(InCmt(&size, codes, 2, nullptr), 1);
    EXPECT_EQ(InCmt(&other, codes, 2, nullptr), 0);
}

TEST(TextCellTest, RemoveSpeCmtVoidsWholeBlocksAndStaysInRange)
{
    Cells text = {Ch('a'), Cmd(0x8A81, 0x0801)};
    for (int k = 0; k < 7; ++k)
        text.push_back(Ch(WORD(0x100 + k)));
    text.push_back(Cmd(0x8A41, 0x0801));
    text.push_back(Ch('b'));
    const WORD codes[] = {0x8A81};
    const WORD kinds[] = {1};
    RemoveSpeCmt(text.data(), 0, int(text.size()), codes, 1, kinds);
    EXPECT_EQ(text.front(), Ch('a'));
    EXPECT_EQ(text.back(), Ch('b'));
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(text[size_t(k)].code, 0x8000) << k;
    EXPECT_EQ(text[2].value, 0x100) << "values are left as they were";

    // A block whose count runs past the end is voided up to the end and no further.
    Cells cut = {Ch('a'), Cmd(0x8A81, 0x0E03), Ch('x')};
    RemoveSpeCmt(cut.data(), 0, int(cut.size()), codes, 1, nullptr);
    EXPECT_EQ(cut, (Cells{Ch('a'), Cmd(0x8000, 0x0E03), Cmd(0x8000, 'x')}));
}

TEST(TextCellTest, ChangeSpeCmtValueChainsPairsAndSkipsData)
{
    Cells text = {Cmd(0x8A25, 0x0100), Cmd(0x8A81, 0x0201), Cmd(0x8A25, 0x0100), Cmd(0x8A41, 0x0201),
                  Ch(0x0100), Cmd(0x8A25, 0x0100)};
    const DWORD codes[] = {0x8A25, 0x8A25};
    const DWORD from[] = {0x0100, 0x0200};
    const DWORD to[] = {0x0200, 0x10300};
    ChangeSpeCmtValue(text.data(), 0, int(text.size()), codes, 2, from, to);
    EXPECT_EQ(text[0].value, 0x0300);
    EXPECT_EQ(text[2].value, 0x0100) << "a data cell inside a block";
    EXPECT_EQ(text[5].value, 0x0300);
}

TEST(TextCellTest, MakePolyAroundAndOuterFrame)
{
    const POINT pts[] = {{10, 20}, {-5, 40}, {30, -2}};
    RECT rc;
    MakePolyAround(pts, 3, &rc);
    EXPECT_EQ(CRect(rc), CRect(-5, -2, 30, 40));

    BLOCK block;
    block.m_rcFrame = CRect(0, 0, 100, 50);
    block.m_hPolygon = GlobalAlloc(GMEM_MOVEABLE, sizeof(pts));
    std::memcpy(GlobalLock(block.m_hPolygon), pts, sizeof(pts));
    GlobalUnlock(block.m_hPolygon);
    block.m_nPolyCount = 3;
    EXPECT_EQ(CRect(block.GetOrgFrame()), CRect(0, 0, 100, 50)) << "untransformed: the frame";
    block.m_nRotate = 30;
    EXPECT_EQ(CRect(block.GetOrgFrame()), CRect(-5, -2, 30, 40));
    block.m_nRotate = 0;
    block.m_fScaleY = 2.0f;
    block.m_nPolyCount = 1000;  // more points than the block holds
    EXPECT_EQ(CRect(block.GetOrgFrame()), CRect(-5, -2, 30, 40));
    GlobalFree(block.m_hPolygon);
    block.m_hPolygon = nullptr;
    EXPECT_EQ(CRect(block.GetOrgFrame()), CRect(0, 0, 100, 50)) << "no polygon: the frame";
}
