// What a host draws for a table block: the frame, row and column lines split around merged
// groups, item shades, and the text origin of an item in each direction of setting.
#include "tests/textengine/tablefixture.h"
#include "textengine/include/tableblock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TLPTS {
    int x1, y1, x2, y2;
    bool operator==(const TLPTS&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TLPTS& l)
{
    return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

// The lines of rows first..last, kept in a block as a host keeps them.
std::vector<TLPTS> TlLines(TABLEATTR& t, int first, int last)
{
    TABLEBLOCK block;
    t.FormTableLines(first, last, &block.m_hLines, &block.m_nLineCount);
    std::vector<TLPTS> out;
    TABLELOCK<TABLELINE> lock(block.m_hLines);
    for (int i = 0; i < block.m_nLineCount; ++i) {
        const TABLELINE& l = lock.Get()[i];
        out.push_back({l.ptStart.x, l.ptStart.y, l.ptEnd.x, l.ptEnd.y});
    }
    return out;
}

void TlSetHeights(TABLEATTR& t, int h)
{
    TABLEVIEW v(t);
    for (int r = 0; r < t.m_nRows; ++r)
        v.Row(r).nNewHeight = h;
}

} // namespace

TEST(TableLines, AUniformFrameIsOneRectangle)
{
    TESTTABLE t(2, 2);
    TlSetHeights(*t, 100);
    TABLEVIEW(*t).Row(0).Line.m_wPattern = 0;     // no row line
    TABLEVIEW(*t).Column(0).Line.m_wPattern = 0;  // no column line
    EXPECT_EQ(TlLines(*t, 0, 1), (std::vector<TLPTS>{{-2, -2, 2002, 202}}));
    t->m_dwFlags = TABLE_VERTICAL | TABLE_TOLEFT;
    EXPECT_EQ(TlLines(*t, 0, 1), (std::vector<TLPTS>{{-2, 202, 2002, -2}}));

    // Double lines count three times their width; the sides differ: four lines.
    t->m_dwFlags = 0;
    t->m_TopLine = TfLine(1, 2, 2);   // thickness 6
    t->m_LeftLine = TfLine(1, 4, 1);  // 4
    const std::vector<TLPTS> four = {
        {2000 + 1, -3, -2, -3},   // top: from the right corner leftwards
        {-2, -3, -2, -3 + 4 + 200},
        {-2, 201, -2 + 3 + 2000, 201},
        {2001, 201, 2001, 201 - 200 - 4},
    };
    EXPECT_EQ(TlLines(*t, 0, 1), four);
    t->m_dwFlags = TABLE_VERTICAL;  // not to the left: each side the other way
    const std::vector<TLPTS> reversed = TlLines(*t, 0, 1);
    ASSERT_EQ(reversed.size(), 4u);
    EXPECT_EQ(reversed[0], (TLPTS{-2, -3, 2001, -3}));
}

TEST(TableLines, RowAndColumnLinesSplitAroundGroups)
{
    TESTTABLE t(3, 3);
    TlSetHeights(*t, 100);
    t.Merge(0, 1, 1, 1);   // two rows of column 1: row 0's line breaks around it
    // Frame, row 0 in two pieces, row 1 whole, then the two column lines whole (the group lies
    // in one column).
    const std::vector<TLPTS> expected = {
        {-2, -2, 3002, 302},
        {0, 100, 1000, 100}, {2000, 100, 3000, 100},
        {0, 200, 3000, 200},
        {1000, 0, 1000, 300},
        {2000, 0, 2000, 300},
    };
    EXPECT_EQ(TlLines(*t, 0, 2), expected);

    TESTTABLE u(3, 3);
    TlSetHeights(*u, 100);
    u.Merge(1, 0, 1, 1);   // two columns of row 1: column 0's line breaks around it
    const std::vector<TLPTS> split = TlLines(*u, 0, 2);
    ASSERT_EQ(split.size(), 6u);
    const std::vector<TLPTS> columns(split.end() - 3, split.end());
    EXPECT_EQ(columns, (std::vector<TLPTS>{{1000, 0, 1000, 100}, {1000, 200, 1000, 300}, {2000, 0, 2000, 300}}));
}

TEST(TableLines, ABlockRepeatsTheHeadingRows)
{
    TESTTABLE t(6, 2, 1);
    TlSetHeights(*t, 100);
    const std::vector<TLPTS> lines = TlLines(*t, 4, 5);
    // Heading row, then rows 4 and 5: 300 high; lines below the heading row and row 4.
    const std::vector<TLPTS> expected = {
        {-2, -2, 2002, 302},
        {0, 100, 2000, 100},
        {0, 200, 2000, 200},
        {1000, 0, 1000, 300},
    };
    EXPECT_EQ(lines, expected);
}

TEST(TableLines, ShadesOfGroupHeadsInsideTheirGaps)
{
    TESTTABLE t(4, 3, 1);
    TlSetHeights(*t, 100);
    t.Merge(2, 1, 3, 2);
    SHADETYPE grey;
    grey.SetType(0x9201);
    t->SetItemShade(2, 1, &grey);
    t->SetItemShade(0, 0, &grey);   // heading: only when the block starts the table
    t->SetTxtFrameGap(2, 1, CRect(10, 20, 30, 40));
    TABLEBLOCK block;
    t->FormTableShades(2, 3, &block.m_hShades, &block.m_nShadeCount);
    ASSERT_EQ(block.m_nShadeCount, 1);
    {
        TABLELOCK<TABLESHADE> lock(block.m_hShades);
        const TABLESHADE& s = lock.Get()[0];
        EXPECT_EQ(s.Shade.GetType(), 0x9201);
        EXPECT_EQ(CPoint(s.ptTopLeft), CPoint(1000 + 10, 100 + 20));
        EXPECT_EQ(CPoint(s.ptBottomRight), CPoint(1000 + 2000 - 30, 100 + 200 - 40));
    }
    t->FormTableShades(0, 3, &block.m_hShades, &block.m_nShadeCount);
    EXPECT_EQ(block.m_nShadeCount, 3);
    block.ClearTableShade();
    EXPECT_EQ(block.m_hShades, nullptr);
    EXPECT_EQ(block.m_nShadeCount, 0);
}

TEST(TableLines, TextOriginByAlignmentAndDirection)
{
    TESTTABLE t(3, 3);
    TlSetHeights(*t, 200);
    t.Merge(1, 1, 1, 2);
    TABLEVIEW v(*t);
    v.Item(1, 1).dwFlags = (v.Item(1, 1).dwFlags & ~(ITEM_HALIGNMASK | ITEM_VALIGNMASK)) | ITEMALIGN_END |
                           (ITEMALIGN_CENTRE << ITEM_VALIGNSHIFT);
    CRect size(0, 0, 1000, 40);
    t->SetItemSize(1, 1, &size, 0);
    const int dx = 2000 - 108 - 1000;
    const int dy = (200 - 108 - 40) / 2;
    const int A = 1000 + 54 + dx;
    const int B = 200 + 54 + dy;
    const int far = 5000 - (200 + 200 - 54) + dy;
    struct Case {
        DWORD flags;
        int flip, mirror;
        CPoint expected;
    } const cases[] = {
        {0, 0, 0, {A, B}},
        {0, 0, 1, {3000 - (1000 + 1000 - 54) + dx, B}},
        {0, 1, 0, {B, 3000 - (1000 + 1000 - 54) + dx}},
        {0, 1, 1, {B, A}},
        {TABLE_VERTICAL | TABLE_TOLEFT, 0, 0, {far, A}},
        {TABLE_VERTICAL | TABLE_TOLEFT, 0, 1, {B, A}},
        {TABLE_VERTICAL | TABLE_TOLEFT, 1, 0, {A, B}},
        {TABLE_VERTICAL | TABLE_TOLEFT, 1, 1, {A, far}},
        {TABLE_VERTICAL, 0, 0, {B, A}},
        {TABLE_VERTICAL, 0, 1, {far, A}},
        {TABLE_VERTICAL, 1, 0, {A, far}},
        {TABLE_VERTICAL, 1, 1, {A, B}},
    };
    for (const Case& k : cases) {
        t->m_dwFlags = k.flags;
        EXPECT_EQ(t->GetDxyFromTable(1000, 200, 1, 1, 5000, k.flip, k.mirror), k.expected)
            << k.flags << " " << k.flip << k.mirror;
    }
    int mx = 0;
    int my = 0;
    t->GetItemAlignMove(1, 1, &mx, &my);
    EXPECT_EQ(CPoint(mx, my), CPoint(dx, dy));

    // Text wider than its room is never moved left of the gap.
    v.Item(0, 0).dwFlags = (v.Item(0, 0).dwFlags & ~ITEM_HALIGNMASK) | ITEMALIGN_CENTRE;
    t->m_dwFlags = 0;
    CRect wide(0, 0, 1000 - 108 + 100, 40);
    t->SetItemSize(0, 0, &wide, 0);
    EXPECT_EQ(t->GetDxyFromTable(0, 0, 0, 0, 0, 0, 0).x, 54);
}
