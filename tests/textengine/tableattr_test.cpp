// Table attributes: building a table from a description or from rows of another, row heights
// from the items' text, shown lines of merged groups, and inserting and deleting rows with
// the bookkeeping of groups.
#include "platform/core/globalmem.h"
#include "tests/textengine/tablefixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Tables here are built by Init from description bytes, mostly inside a TESTTABLE, then edited and
// compared with values worked out by hand. Edits that move or cut groups also run through
// TfGroupFault, which returns an empty string while the groups cover the table without gap or
// overlap. GetGroup works with points and rectangles, so the column comes first, while Merge and
// the item methods take the row first. A TESTTABLE frees its table at the end of its scope; a
// plain TABLEATTR needs its own Free.
bool TaSameLine(const LINESTYLE& a, const LINESTYLE& b)
{
    return a.m_byKind == b.m_byKind && a.m_byWidth == b.m_byWidth && a.m_wPattern == b.m_wPattern;
}

} // namespace

TEST(TableAttr, InitFromDescription)
{
    TABLEDESC d;
    d.nWidth = 3000;
    d.nColumns = 3;
    d.nFactor1 = 2;
    d.nFactor2 = 3;
    d.Frame = TfLine(1, 4, 7);
    d.RowLine = TfLine(1, 2, 1);
    d.ColumnLine = TfLine(1, 3, 2);
    d.dwFlags = TABLEDESC_VERTICAL | TABLEDESC_TOLEFT;
    d.nHeadRows = 5;  // ignored without the heading flag
    std::vector<char> bytes = d.Bytes();
    TABLEATTR t;
    ASSERT_EQ(t.Init(bytes.data()), 1);
    // The row count is the product of the two factors, 2 * 3 = 6. With the heading flag set
    // further down, the two heading rows come on top of it: 6 + 2 = 8.
    EXPECT_EQ(t.m_nRows, 6);
    EXPECT_EQ(t.m_nHeadRows, 0);
    EXPECT_EQ(t.m_dwFlags, TABLE_VERTICAL | TABLE_TOLEFT);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(t.GetColumnWidth(c), 1000);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(t.GetRowHeight(r, 0), 100);
        // Argument 0 asks for the described height, argument 1 for the measured one, which is 0
        // until GetNewTableHeight has run.
        EXPECT_EQ(t.GetRowHeight(r, 1), 0);
        LINESTYLE line = t.GetRowLineStyle(r);
        // A row's line is the one below it, so the last row carries the frame and the others the
        // inner line. The frame's top and left sides belong to no row or column and are kept in
        // m_TopLine and m_LeftLine.
        EXPECT_TRUE(TaSameLine(line, r == 5 ? d.Frame : d.RowLine)) << r;
    }
    LINESTYLE lastColumn = t.GetColumnLineStyle(2);
    LINESTYLE firstColumn = t.GetColumnLineStyle(0);
    EXPECT_TRUE(TaSameLine(lastColumn, d.Frame));
    EXPECT_TRUE(TaSameLine(firstColumn, d.ColumnLine));
    EXPECT_TRUE(TaSameLine(t.m_TopLine, d.Frame) && TaSameLine(t.m_LeftLine, d.Frame));

    // Item defaults: gaps of 54, centred vertically, a 1 x 1 head showing both lines, to be
    // formatted, no decimal point, no shade.
    EXPECT_EQ(t.GetTxtFrameGap(1, 1), CRect(54, 54, 54, 54));
    int h = -1;
    int v = -1;
    t.GetItemAlign(1, 1, &h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(t.CheckGroupHead(1, 1), 1);
    EXPECT_EQ(t.GetGroup(CPoint(1, 1)), CRect(1, 1, 1, 1));
    EXPECT_EQ(t.CheckItemReplace(1, 1), 1);
    EXPECT_EQ(t.GetItemPointPos(1, 1), ITEM_NOPOINT);
    EXPECT_EQ(t.GetItemShade(1, 1).GetType(), 0x9200);
    // The setters return whether the value changed: the line is already shown, so showing it gives
    // 0 and hiding it gives 1.
    EXPECT_EQ(t.SetShowLineRight(1, 1, 1), 0);
    EXPECT_EQ(t.SetShowLineRight(1, 1, 0), 1);
    EXPECT_EQ(t.SetShowLineBottom(1, 1, 0), 1);
    EXPECT_EQ(t.SetShowLineBottom(1, 1, 0), 0);
    t.Free();
    EXPECT_EQ(t.m_hItems, nullptr);

    d.dwFlags = TABLEDESC_HASHEAD;
    d.nHeadRows = 2;
    bytes = d.Bytes();
    ASSERT_EQ(t.Init(bytes.data()), 1);
    EXPECT_EQ(t.m_nRows, 8);
    EXPECT_EQ(t.m_nHeadRows, 2);
    EXPECT_EQ(t.m_dwFlags, 0u);
    t.Free();

    d.nColumns = 0;
    bytes = d.Bytes();
    EXPECT_EQ(t.Init(bytes.data()), 0);
    EXPECT_EQ(t.m_hRows, nullptr);
}

TEST(TableAttr, FreeGivesEveryBlockBack)
{
    // The tables live in an inner scope so that their destructors have run before the count is
    // taken again.
    const long before = platform::GlobalBlockCount();
    {
        TESTTABLE t(5, 4);
        SHADETYPE shade;
        shade.SetType(0x9201);
        t->SetItemShade(2, 2, &shade);
        TESTTABLE part;
        ASSERT_EQ(part->InitFromAttr(&*t, 1, 3, 0), 1);
        ASSERT_EQ(t->InsertRows(&*part, 2), 1);
    }
    EXPECT_EQ(platform::GlobalBlockCount(), before);
}

TEST(TableAttr, ItemValues)
{
    TESTTABLE t(3, 3);
    CRect rc(0, 0, 300, 120);
    t->SetItemSize(0, 0, &rc, 0);
    EXPECT_EQ(t->GetItemSize(0, 0), CSize(300, 120));
    t->SetItemSize(0, 0, &rc, 1);  // measured across: width and height exchanged
    EXPECT_EQ(t->GetItemSize(0, 0), CSize(120, 300));

    // The hot point by the column's x alignment: left edges, right edges, decimal points.
    struct Case {
        int align;
        int width;
        int point;
        int moveX;
        int expected;
    } const cases[] = {
        {TABLEALIGN_NONE, 200, 40, 10, 500},
        {TABLEALIGN_LEFT, 200, 40, 10, 500 + 100 - 10},
        {TABLEALIGN_RIGHT, 200, 40, 10, 500 + 100 - 210},
        {TABLEALIGN_POINT, 200, 40, 10, 500 + 100 - 50},
        {TABLEALIGN_POINT, 200, ITEM_NOPOINT, 10, 500},
    };
    for (const Case& k : cases) {
        TABLEVIEW(*t).Column(1).nXAlign = k.align;
        t->SetItemSize(1, 1, &rc, 0);
        // This replaces the width of 300 that SetItemSize took from rc, so it must come after that
        // call. The right-aligned case then gives 500 + 100 - (10 + 200) = 390.
        TABLEVIEW(*t).Size(1, 1).nWidth = k.width;
        t->SetItemPointPos(1, 1, k.point);
        t->SetItemAlignMove(1, 1, k.moveX, 0);
        EXPECT_EQ(t->ProHotPt(1, 1, 500, 100), k.expected) << k.align;
    }

    t.Merge(0, 1, 1, 2);
    // The mark is set on the head at row 0, column 1, and asked for through another item of the
    // same group; row 2 lies outside the group and stays unmarked.
    t->SetItemReDisp(0, 1, 1);
    EXPECT_EQ(t->CheckGroupReDisp(1, 2), 1);
    EXPECT_EQ(t->CheckGroupReDisp(2, 2), 0);
    // The last column, 99, lies far beyond the table's three, so the range has to be cut to the
    // columns there are.
    t->SetColumnsReplace(0, 99, 0);
    EXPECT_EQ(t->CheckItemReplace(2, 2), 0);
    // Row 1 is marked again while row 0 keeps the 0 from the call before, so the two checks add up
    // to 1.
    t->SetRowsReplace(1, 1, 1);
    EXPECT_EQ(t->CheckItemReplace(1, 0) + t->CheckItemReplace(0, 0), 1);
}

TEST(TableAttr, ShownLinesOfAGroupAreItsOuterOnes)
{
    TESTTABLE t(3, 3);
    // Rows 0 to 1 and columns 0 to 1 form one group. Lines inside it are not shown: row 0 has no
    // line below it and column 0 none to its right, while row 1 and column 1 are the group's outer
    // edge.
    t.Merge(0, 0, 1, 1);
    struct Case {
        int r, c, row, column;
    } const cases[] = {
        {0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 1}, {2, 2, 1, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(t->IsVisibleRowLine(k.r, k.c), k.row) << k.r << "," << k.c;
        EXPECT_EQ(t->IsVisibleColumnLine(k.r, k.c), k.column) << k.r << "," << k.c;
    }
    t->SetShowLineBottom(1, 1, 0);
    EXPECT_EQ(t->IsVisibleRowLine(1, 1), 0);
    EXPECT_EQ(t->GetGroup(CPoint(1, 1)), CRect(0, 0, 1, 1));
    EXPECT_EQ(t->GetGroupWidth(1, 1), 2000);
}

TEST(TableAttr, RowHeightsLeaveTheLastRowOfAGroupWhatItStillNeeds)
{
    TESTTABLE t(3, 1);
    t.Merge(0, 0, 1, 0);
    CRect text(0, 0, 400, 500);
    t->SetItemSize(0, 0, &text, 0);
    CRect small(0, 0, 100, 30);
    t->SetItemSize(2, 0, &small, 0);
    // The group needs 500 for its text and 54 + 54 for its gaps, 608 in all. Row 0 keeps its
    // described 100, so row 1 gets the remaining 508. Row 2 needs 30 + 108 = 138, more than its
    // 100. The column limit 0x7FFF stands for every column.
    EXPECT_EQ(t->GetNewTableHeight(0, 2, 0, 0x7FFF), 100 + 508 + 138);
    EXPECT_EQ(t->GetRowHeight(0, 1), 100);
    EXPECT_EQ(t->GetRowHeight(1, 1), 500 + 108 - 100);
    EXPECT_EQ(t->GetRowHeight(2, 1), 30 + 108);
    EXPECT_EQ(t->GetGroupHeight(1, 0), 608);
    EXPECT_EQ(t->GetGroupUpperRowHeight(t->GetGroup(CPoint(0, 0))), 100);
    EXPECT_EQ(t->GetTableHeight(1, 2), 508 + 138);

    // Only the columns asked for in the first and last rows are measured; an empty item still
    // needs its gaps.
    TESTTABLE two(1, 2);
    CRect tall(0, 0, 100, 900);
    two->SetItemSize(0, 1, &tall, 0);
    EXPECT_EQ(two->GetNewTableHeight(0, 0, 0, 0), 108);
    EXPECT_EQ(two->GetNewTableHeight(0, 0, 1, 1), 1008);
}

TEST(TableAttr, EnumRowsVisitsHeadingRowsThenTheBody)
{
    TESTTABLE t(8, 2, 2);
    std::vector<int> rows;
    // The search starts from -1. After heading row 1 it jumps to 5, the first body row asked for,
    // and it ends with TABLEROW_NONE after row 7.
    for (int r = t->EnumRows(-1, 5); r != TABLEROW_NONE; r = t->EnumRows(r, 5))
        rows.push_back(r);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 5, 6, 7}));
}

TEST(TableAttr, InitFromAttrTakesHeadingRowsAndWholeGroups)
{
    TESTTABLE t(8, 3, 1);
    t.Merge(2, 0, 4, 0);   // cut by the first copied row
    t.Merge(5, 1, 7, 2);   // cut by the last copied row
    t.Merge(4, 1, 4, 2);
    SHADETYPE shade;
    shade.SetType(0x9203);
    t->SetItemShade(4, 1, &shade);

    TESTTABLE part;
    // Heading row 0 is put before the copied rows, so table rows 3, 4 and 5 become rows 1, 2 and
    // 3. The group over rows 2 to 4 keeps only its rows 3 and 4, which are rows 1 and 2 here, and
    // needs a new head.
    ASSERT_EQ(part->InitFromAttr(&*t, 3, 5, 1), 1);
    EXPECT_EQ(part->m_nRows, 4);
    EXPECT_EQ(part->m_nHeadRows, 1);
    EXPECT_EQ(TfGroupFault(*part), "");
    EXPECT_EQ(part->GetGroup(CPoint(1, 2)), CRect(1, 2, 2, 2));   // table row 4
    EXPECT_EQ(part->GetGroup(CPoint(0, 2)), CRect(0, 1, 0, 2));   // the cut group's copied part
    EXPECT_EQ(part->GetGroup(CPoint(2, 3)), CRect(1, 3, 2, 3));
    EXPECT_EQ(part->GetItemShade(2, 1).GetType(), 0x9203);

    TESTTABLE plain;
    ASSERT_EQ(plain->InitFromAttr(&*t, 3, 5, 0), 1);
    EXPECT_EQ(plain->m_nRows, 3);
    EXPECT_EQ(plain->m_nHeadRows, 0);
    EXPECT_EQ(TfGroupFault(*plain), "");
}

TEST(TableAttr, DeleteRowsMovesGroupsAndKeepsTheFrame)
{
    TESTTABLE t(6, 2, 2);
    LINESTYLE frame = t->GetRowLineStyle(5);
    t.Merge(3, 0, 4, 1);
    t->SetItemTextEnd(5, 1, 77);
    // Row 2 lies above the group, which moves from rows 3 to 4 up to rows 2 to 3. The text end
    // goes with its item from row 5 to row 4.
    ASSERT_EQ(t->DeleteRows(2, 2), 1);
    EXPECT_EQ(t->m_nRows, 5);
    EXPECT_EQ(t->m_nHeadRows, 2);
    EXPECT_EQ(t->GetGroup(CPoint(1, 3)), CRect(0, 2, 1, 3));
    EXPECT_EQ(t->GetItemTextEnd(4, 1), 77);
    EXPECT_EQ(TfGroupFault(*t), "");

    // Row 3 is now the group's second row, so this delete also cuts the group down to row 2.
    ASSERT_EQ(t->DeleteRows(3, 4), 1);  // the last two rows: the frame moves up
    EXPECT_EQ(t->m_nRows, 3);
    EXPECT_TRUE(TaSameLine(t->GetRowLineStyle(2), frame));
    EXPECT_EQ(TfGroupFault(*t), "");

    ASSERT_EQ(t->DeleteRows(1, 1), 1);  // inside the heading rows
    EXPECT_EQ(t->m_nHeadRows, 1);
    // Only two rows are left and the range covers both, so the call is refused and the table stays
    // as it was.
    EXPECT_EQ(t->DeleteRows(0, 1), 0);  // a table keeps a row
    EXPECT_EQ(t->m_nRows, 2);
}

TEST(TableAttr, InsertRowsFromATableOfOtherColumnsMakesSingleItems)
{
    TESTTABLE t(2, 2);
    TESTTABLE src(2, 3, 0, 250);
    src.Merge(0, 0, 1, 0);
    src->SetItemTextEnd(1, 2, 9);
    // The source's 2 * 3 = 6 items are dealt out again in rows of two, which makes three new rows.
    // Item 2 of source row 1 is the last of them and lands in row 3, column 1.
    ASSERT_EQ(t->InsertRows(&*src, 1), 1);
    EXPECT_EQ(t->m_nRows, 5);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(t->GetGroup(CPoint(c, r)), CRect(c, r, c, r)) << r << "," << c;
    EXPECT_EQ(t->GetItemTextEnd(3, 1), 9);  // the sixth source item
    EXPECT_EQ(t->GetRowHeight(1, 0), 250);
    EXPECT_EQ(t->GetRowHeight(2, 0), 250);
    EXPECT_EQ(t->GetRowHeight(3, 0), 0);   // beyond the source's rows: a plain line
    LINESTYLE fill = t->GetRowLineStyle(3);
    EXPECT_TRUE(TaSameLine(fill, TfLine(1, 2, 1)));
    // The source itself was rewritten to fit.
    EXPECT_EQ(src->CheckGroupHead(1, 0), 1);
    EXPECT_EQ(TfGroupFault(*t), "");
}

TEST(TableAttr, InsertRowsOfTheSameColumnsKeepsGroups)
{
    TESTTABLE t(4, 3, 1);
    t.Merge(1, 1, 3, 2);
    TESTTABLE src(2, 3);
    src.Merge(0, 0, 1, 1);
    // Row 0 is a heading row, so both new rows count as heading rows: 1 + 2 = 3. The table's own
    // group moves down from rows 1 to 3 to rows 3 to 5.
    ASSERT_EQ(t->InsertRows(&*src, 0), 1);   // inside the heading rows
    EXPECT_EQ(t->m_nHeadRows, 3);
    EXPECT_EQ(t->GetGroup(CPoint(1, 1)), CRect(0, 0, 1, 1));
    EXPECT_EQ(t->GetGroup(CPoint(2, 5)), CRect(1, 3, 2, 5));
    EXPECT_EQ(TfGroupFault(*t), "");

    // Inserting inside a group splits it at the insertion row.
    TESTTABLE one(1, 3);
    // Row 4 is the second row of the group over rows 3 to 5. Row 3 stays a group of its own, and
    // the old rows 4 and 5 become a second group at rows 5 to 6.
    ASSERT_EQ(t->InsertRows(&*one, 4), 1);
    EXPECT_EQ(TfGroupFault(*t), "");
    EXPECT_EQ(t->GetGroup(CPoint(1, 3)), CRect(1, 3, 2, 3));
    EXPECT_EQ(t->GetGroup(CPoint(2, 6)), CRect(1, 5, 2, 6));
    // A table can't be inserted into itself; the call returns 0.
    EXPECT_EQ(t->InsertRows(&*t, 0), 0);
}

TEST(TableAttr, RandomInsertsAndDeletesKeepEveryItemInItsGroup)
{
    // The fixed seed makes a failing step come back on the next run with the same standard
    // library; another library may map the numbers to ranges differently.
    std::mt19937 rng(20261214);
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TESTTABLE t(6, 4, 1);
    for (int step = 0; step < 300; ++step) {
        const int rows = t->m_nRows;
        if (pick(0, 2) == 0 && rows > 2) {
            // The range stops at rows - 2, so the last row is never deleted and the table can't
            // become empty.
            const int first = pick(0, rows - 2);
            t->DeleteRows(first, std::min(first + pick(0, 2), rows - 2));
        } else if (pick(0, 1) == 0) {
            const int top = pick(0, rows - 1);
            const int left = pick(0, 3);
            const int bottom = std::min(top + pick(0, 3), rows - 1);
            const int right = std::min(left + pick(0, 2), 3);
            // Merge only over single items, as a host does.
            bool free = true;
            for (int r = top; r <= bottom; ++r)
                for (int c = left; c <= right; ++c)
                    free = free && t->GetGroup(CPoint(c, r)) == CRect(c, r, c, r);
            if (free)
                t.Merge(top, left, bottom, right);
        } else if (rows < 60) {
            // Three columns take the path that deals the items out again, four the path that keeps
            // groups. Either way at most three rows are added, so the limit of 60 keeps the table
            // to 62 rows.
            const int columns = pick(0, 1) ? 4 : 3;
            TESTTABLE src(pick(1, 3), columns);
            if (columns == 4 && src->m_nRows > 1)
                src.Merge(0, 1, src->m_nRows - 1, 2);
            ASSERT_EQ(t->InsertRows(&*src, pick(0, rows)), 1);
        }
        // Checked after each step and fatal, so the step reported is the one that broke the
        // groups.
        ASSERT_EQ(TfGroupFault(*t), "") << "step " << step;
        ASSERT_GE(t->m_nHeadRows, 0);
        ASSERT_LE(t->m_nHeadRows, t->m_nRows);
    }
}
