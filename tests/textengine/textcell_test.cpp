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
        {Cmd(TC_LINERECORD, 500), 24, 19},
        {Cmd(TC_LINERECORD_END), 21, 16},
        {Cmd(TC_DRAWELEMENT), 24, 19},
        {Cmd(TC_DISPELEMENT4), 24, 19},
        {Cmd(TC_DRAWELEMENT5), 25, 19},
        {Cmd(TC_DISPELEMENT3), 23, 19},
        {Cmd(TC_DATAOBJECT, 6), 24, 19},
        {Cmd(TC_DATAOBJECT_END, 3), 21, 17},
        {Cmd(TC_ATTRBLOCK, 0x0801), 29, 19},
        {Cmd(TC_ATTRBLOCK_END, 0x0801), 21, 11},
        {Cmd(TC_XSIZE, 42), 21, 19},
        // Damaged counts: a data object head of value 0 or 1 is the head alone, and a close
        // that would hold the index in place or move it forward moves back one cell.
        {Cmd(TC_DATAOBJECT, 0), 21, 19},
        {Cmd(TC_DATAOBJECT, 1), 21, 19},
        {Cmd(TC_DATAOBJECT_END, 0), 21, 19},
        {Cmd(TC_DATAOBJECT_END, 0xFFFD), 21, 19},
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
    const Cells text = {Ch('a'), Cmd(TC_DATAOBJECT, 0xFFFE), Ch('b'), Cmd(TC_ATTRBLOCK, 0x0E03)};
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
    const Cells text = {Cmd(TC_MATHBOX), Ch('a'), Cmd(TC_MATHBOX), Ch('b'), Cmd(TC_ARGEND), Ch('c'),
                        Cmd(TC_MATHBOX_END), Cmd(TC_ARGEND), Ch('d'), Cmd(TC_MATHBOX_END), Ch('e')};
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
    const WORD codes[] = {TC_ATTRBLOCK, TC_XSIZE};
    const WORD outline[] = {2, 0xFFFF};
    const WORD threeD[] = {1, 42};
    const TEXT outlineHead{TC_ATTRBLOCK, 0x0702};
    const TEXT block3d{TC_ATTRBLOCK, 0x0801};
    const TEXT bare{TC_ATTRBLOCK, 0x0002};
    const TEXT size{TC_XSIZE, 50};
    const TEXT other{TC_YSIZE, 42};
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
    Cells text = {Ch('a'), Cmd(TC_ATTRBLOCK, 0x0801)};
    for (int k = 0; k < 7; ++k)
        text.push_back(Ch(WORD(0x100 + k)));
    text.push_back(Cmd(TC_ATTRBLOCK_END, 0x0801));
    text.push_back(Ch('b'));
    const WORD codes[] = {TC_ATTRBLOCK};
    const WORD kinds[] = {1};
    RemoveSpeCmt(text.data(), 0, int(text.size()), codes, 1, kinds);
    EXPECT_EQ(text.front(), Ch('a'));
    EXPECT_EQ(text.back(), Ch('b'));
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(text[size_t(k)].code, TC_VOID) << k;
    EXPECT_EQ(text[2].value, 0x100) << "values are left as they were";

    // A block whose count runs past the end is voided up to the end and no further.
    Cells cut = {Ch('a'), Cmd(TC_ATTRBLOCK, 0x0E03), Ch('x')};
    RemoveSpeCmt(cut.data(), 0, int(cut.size()), codes, 1, nullptr);
    EXPECT_EQ(cut, (Cells{Ch('a'), Cmd(TC_VOID, 0x0E03), Cmd(TC_VOID, 'x')}));
}

// A range that ends inside a matching command still voids all of it, data and close, but
// never past the text; a command that only begins after the range is left alone.
TEST(TextCellTest, RemoveSpeCmtVoidsACommandThatRunsPastTheRange)
{
    Cells text = {Ch('a'), Cmd(TC_ATTRBLOCK, 0x0702)};
    for (int k = 0; k < 6; ++k)
        text.push_back(Ch(WORD(0x100 + k)));
    text.push_back(Cmd(TC_ATTRBLOCK_END, 0x0702));
    text.push_back(Cmd(TC_ATTRBLOCK, 0x0201));
    text.push_back(Cmd(TC_ATTRBLOCK_END, 0x0201));
    const WORD codes[] = {TC_ATTRBLOCK};
    const int nLen = int(text.size());
    RemoveSpeCmt(text.data(), 0, 3, codes, 1, nullptr, nLen);
    EXPECT_EQ(text.front(), Ch('a'));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(text[size_t(k)].code, TC_VOID) << k;
    EXPECT_EQ(text[9], Cmd(TC_ATTRBLOCK, 0x0201)) << "begins after the range";

    // A data object cut by the range; its count reaching past the text stops at the text.
    Cells object = {Cmd(TC_DATAOBJECT, 6), Ch('x'), Ch('y'), Cmd(TC_DATAOBJECT_END, 3), Ch('z')};
    const WORD objectCodes[] = {TC_DATAOBJECT};
    RemoveSpeCmt(object.data(), 0, 1, objectCodes, 1, nullptr, int(object.size()));
    EXPECT_EQ(object, (Cells{Cmd(TC_VOID, 6), Cmd(TC_VOID, 'x'), Cmd(TC_VOID, 'y'), Cmd(TC_VOID, 3), Ch('z')}));
    Cells cut = {Ch('a'), Cmd(TC_ATTRBLOCK, 0x0E03), Ch('x')};
    RemoveSpeCmt(cut.data(), 0, 2, codes, 1, nullptr, int(cut.size()));
    EXPECT_EQ(cut, (Cells{Ch('a'), Cmd(TC_VOID, 0x0E03), Cmd(TC_VOID, 'x')}));
}

TEST(TextCellTest, ChangeSpeCmtValueChainsPairsAndSkipsData)
{
    Cells text = {Cmd(TC_LANGUAGE, 0x0100), Cmd(TC_ATTRBLOCK, 0x0201), Cmd(TC_LANGUAGE, 0x0100),
                  Cmd(TC_ATTRBLOCK_END, 0x0201),
                  Ch(0x0100), Cmd(TC_LANGUAGE, 0x0100)};
    const DWORD codes[] = {TC_LANGUAGE, TC_LANGUAGE};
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
