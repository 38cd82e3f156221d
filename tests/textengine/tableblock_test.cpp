// Table blocks: the two row numberings, the block's rows and height, whole-group checks of
// selections and splits, and a column's hot point.
#include "platform/core/globalmem.h"
#include "tests/textengine/tablefixture.h"
#include "textengine/include/tableblock.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// A block over a copy of the table in a global block, as a host keeps it.
class TableBlockTest : public testing::Test {
protected:
    void Show(TABLEATTR& t, int first, int last)
    {
        m_block.m_hTable = GlobalAlloc(GHND, sizeof(TABLEATTR));
        new (GlobalLock(m_block.m_hTable)) TABLEATTR(t);
        GlobalUnlock(m_block.m_hTable);
        m_block.m_nFirstRow = first;
        m_block.m_nLastRow = last;
    }
    ~TableBlockTest() override { GlobalFree(m_block.m_hTable); }

    TABLEBLOCK m_block;
};

} // namespace

TEST_F(TableBlockTest, RowNumberings)
{
    TESTTABLE t(20, 2, 2);
    Show(*t, 0, 19);
    for (int r : {0, 1, 5, 19}) {
        EXPECT_EQ(m_block.RowIdxTableToBlk(r), r);
        EXPECT_EQ(m_block.RowIdxBlkToTable(r), r);
    }
    EXPECT_EQ(m_block.ToLogicIndex(CRect(0, 3, 1, 12)), CRect(0, 3, 1, 12));

    m_block.m_nFirstRow = 10;
    EXPECT_EQ(m_block.RowIdxTableToBlk(10), 2);
    EXPECT_EQ(m_block.RowIdxBlkToTable(3), 11);
    EXPECT_EQ(m_block.RowIdxTableToBlk(1), 1);
    EXPECT_EQ(m_block.RowIdxBlkToTable(0), 0);
    CRect rc(0, 1, 1, 12);
    m_block.RectIdxTableToBlk(&rc);
    EXPECT_EQ(rc, CRect(0, 1, 1, 4));
    m_block.RectIdxBlkToTable(&rc);
    EXPECT_EQ(rc, CRect(0, 1, 1, 12));
    EXPECT_EQ(m_block.ToLogicIndex(CRect(0, 1, 1, 12)), CRect(0, 1, 1, 4));
    EXPECT_EQ(m_block.ToLogicIndex(CRect(0, 11, 1, 12)), CRect(0, 3, 1, 4));
    EXPECT_EQ(m_block.ToLogicIndex(CRect(0, 1, 1, 9)), CRect(0, 1, 1, 9));
    EXPECT_EQ(m_block.GetHeadRows(), 2);
    EXPECT_EQ(m_block.CheckTableHead(), 1);
    EXPECT_EQ(m_block.GetTableWidth(), 2000);
}

TEST_F(TableBlockTest, EnumRowsAndHeight)
{
    TESTTABLE t(8, 2, 1);
    TABLEVIEW v(*t);
    for (int r = 0; r < 8; ++r)
        v.Row(r).nNewHeight = 10 * (r + 1);
    Show(*t, 5, 7);
    std::vector<int> rows;
    for (int r = m_block.EnumRows(-1); r != TABLEROW_NONE; r = m_block.EnumRows(r))
        rows.push_back(r);
    EXPECT_EQ(rows, (std::vector<int>{0, 5, 6, 7}));
    EXPECT_EQ(m_block.GetTableHeight(), 10 + 60 + 70 + 80);
    // Recomputed: no item holds text, so each row needs its items' gaps, 108, over 100.
    EXPECT_EQ(m_block.GetNewTableHeight(), 4 * 108);
}

TEST_F(TableBlockTest, AroundItemsGrowsUntilNoGroupCrossesIt)
{
    TESTTABLE t(4, 3);
    t.Merge(1, 0, 2, 0);
    t.Merge(0, 1, 1, 1);
    t.Merge(3, 1, 3, 2);
    Show(*t, 0, 3);
    // The selection meets the first group, whose rows bring in the second.
    EXPECT_EQ(m_block.GetAroundItems(CRect(0, 2, 0, 2), CRect(1, 2, 1, 2)), CRect(0, 0, 1, 2));
    EXPECT_EQ(m_block.GetAroundItems(CRect(2, 0, 2, 0), CRect(2, 3, 2, 3)), CRect(1, 0, 2, 3));
    EXPECT_EQ(m_block.CheckCompleteRect(CRect(0, 0, 1, 2)), 1);
    EXPECT_EQ(m_block.CheckCompleteRect(CRect(0, 1, 1, 2)), 0);
    EXPECT_EQ(m_block.CheckOneGroup(CRect(1, 3, 2, 3)), 1);
    EXPECT_EQ(m_block.CheckOneGroup(CRect(1, 3, 1, 3)), 0);
    // A block may be cut above a row only where no group crosses.
    EXPECT_EQ(m_block.CheckCompleteLine(1), 0);
    EXPECT_EQ(m_block.CheckCompleteLine(2), 0);
    EXPECT_EQ(m_block.CheckCompleteLine(3), 1);
}

TEST(TableBlock, CheckCompleteLineAfterTheLastRowNeedsNoTable)
{
    TABLEBLOCK block;
    block.m_nLastRow = 7;
    EXPECT_EQ(block.CheckCompleteLine(8), 1);
}

TEST(TableBlock, PtOnRectCountsTheEdges)
{
    const CRect rc(10, 10, 20, 30);
    EXPECT_EQ(PtOnRect(rc, CPoint(20, 30)), 1);
    EXPECT_EQ(PtOnRect(rc, CPoint(10, 10)), 1);
    EXPECT_EQ(PtOnRect(rc, CPoint(21, 15)), 0);
}

TEST(TableBlock, HotPointOfAColumn)
{
    TESTTABLE t(5, 2);
    t.Merge(0, 0, 0, 1);  // spans both columns: never counted
    TABLEVIEW v(*t);
    const struct {
        int width, point, move, halign;
    } items[] = {{0, 0, 0, 0}, {300, 100, 20, 0}, {200, 150, 0, 2}, {500, ITEM_NOPOINT, 5, 0}, {250, 80, 30, 2}};
    for (int r = 1; r < 5; ++r) {
        v.Size(r, 0).nWidth = items[r].width;
        v.Size(r, 0).nPointPos = items[r].point;
        v.Size(r, 0).ptAlignMove.x = items[r].move;
        v.Item(r, 0).dwFlags = (v.Item(r, 0).dwFlags & ~ITEM_HALIGNMASK) | DWORD(items[r].halign);
    }
    TABLEBLOCK block;
    block.m_nFirstRow = 0;
    block.m_nLastRow = 4;
    const struct {
        int align, expected;
    } cases[] = {
        {TABLEALIGN_NONE, -1},
        {TABLEALIGN_LEFT, 0},
        {TABLEALIGN_RIGHT, 505},
        // 120 from the first; the right-aligned ones take the smaller: 120, then 110.
        {TABLEALIGN_POINT, 110},
    };
    for (const auto& k : cases) {
        v.Column(0).nXAlign = k.align;
        EXPECT_EQ(block.GetHotPt(&*t, 0), k.expected) << k.align;
    }
    block.m_nFirstRow = 0;
    block.m_nLastRow = 0;  // only the spanning item: no left edge at all
    v.Column(0).nXAlign = TABLEALIGN_LEFT;
    EXPECT_EQ(block.GetHotPt(&*t, 0), -1);
}
