// The caret of a text being edited: its place read from the typeset cells, the cell under a
// point, the cursor-key movements and the inverted drawing of caret and selection, on a
// hand-typeset text of two paragraphs of one line each.
#include "tests/items/itemtest.h"
#include "tests/text/textcells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using itemtest::TestView;

// Line one: "ABC" at x 0, 100, 200, baseline 100, top 20, bottom 120, right end 300.
// Line two: "DE" at x 0, 100, baseline 200, top 120, bottom 220, right end 200.
constexpr int kA = 5, kB = 6, kC = 7, kEnd1 = 8, kLine2 = 9, kD = 13, kE = 14, kEnd2 = 15;

Cells TwoLines()
{
    const WORD up = WORD(-80);
    return {{TC_YSIZE, 42},
            {TC_LINERECORD, 100}, {up, 20}, {0, 300}, {TC_LINERECORD_END, 0},
            {0, 'A'}, {100, 'B'}, {200, 'C'}, {TC_LINEEND, 0},
            {TC_LINERECORD, 200}, {up, 20}, {0, 200}, {TC_LINERECORD_END, 0},
            {0, 'D'}, {100, 'E'}, {TC_LINEEND, 0}};
}

void MakeTwoLines(CTextItem& item, double tx = 20.0, double ty = 200.0)
{
    SetCells(item, TwoLines());
    item.m_sizeText = CSize(300, 220);
    item.m_Matrix.SetMatrix(1, 0, tx, 0, 1, ty);
}

void Select(CTextItem& item, int start, int end)
{
    item.m_nSelStart = start;
    item.m_nSelEnd = item.m_nCaret = end;
}

class TextCaret : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        MakeTwoLines(item);
    }
    CTextItem item;
    TestView view{400, 300};
};

TEST_F(TextCaret, PlaceOfTheCaretComesFromLineRecordsAndCharacters)
{
    CLockedCells cells(item.m_hText);
    struct Case {
        int index, x, top;
    } cases[] = {
        {kA, 0, 20},   {kB, 100, 20},   {kEnd1, 300, 20}, // a paragraph end: its line's right end
        {kLine2, 0, 120}, {kE, 100, 120}, {kEnd2, 200, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item.GetCaretX(cells.Get(), c.index), c.x) << c.index;
        EXPECT_EQ(item.GetCaretTop(cells.Get(), c.index), c.top) << c.index;
    }
}

TEST_F(TextCaret, OffsetCellMovesTheCaretTop)
{
    Cells cells = TwoLines();
    cells[kLine2 + 3] = TEXT{TC_YPOS, WORD(-50)};
    SetCells(item, cells);
    CLockedCells locked(item.m_hText);
    EXPECT_EQ(item.GetCaretTop(locked.Get(), kE), 150);
}

TEST_F(TextCaret, CellUnderAPointGoesToTheNearerSide)
{
    struct Case {
        int x, y, cell;
    } cases[] = {
        {150, 50, kB},    {160, 50, kC},    // halfway stays on the left
        {240, 50, kC},    {260, 50, kEnd1}, // nearer the line's end than the last character
        {-10, 50, 1},                       // left of the line: before its record
        {50, -30, kA},                      // above the first line
        {60, 120, kE},                      // a line's bottom belongs to the next one
        {50, 500, kEnd2 },                  // below the last line: the end of the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(item.CellFromTextPoint(c.x, c.y), c.cell) << c.x << "," << c.y;
    CTextItem empty;
    EXPECT_EQ(empty.CellFromTextPoint(0, 0), -1);
}

TEST_F(TextCaret, WrappedLineKeepsAPointPastItsEnd)
{
    // The same text as one paragraph over two lines: a point right of the first line's end
    // stays on it instead of running into the second.
    Cells cells = TwoLines();
    cells[kEnd1] = TEXT{250, 'x'};
    SetCells(item, cells);
    EXPECT_EQ(item.CellFromTextPoint(290, 50), kEnd1);
}

TEST_F(TextCaret, HitTestIncludesTheBoxBorder)
{
    // The box: x 20 .. 20 + 300 * 72 / 742, y from 200 down by 220 * 72 / 742 points.
    const double right = 20 + 300 * 72.0 / 742, bottom = 200 - 220 * 72.0 / 742;
    int index = -1;
    EXPECT_TRUE(item.HitTestChar(CFPoint(20, 200), index));
    EXPECT_EQ(index, kA);
    EXPECT_TRUE(item.HitTestChar(CFPoint(right - 1e-9, bottom + 1e-9), index));
    EXPECT_EQ(index, kEnd2);
    EXPECT_FALSE(item.HitTestChar(CFPoint(19.5, 190), index));
    EXPECT_FALSE(item.HitTestChar(CFPoint(30, 200.5), index));
    EXPECT_EQ(item.PosFromPoint(CFPoint(30, 220)), item.CellFromTextPoint(103, -206));

    item.m_Matrix.SetMatrix(0, 0, 20, 0, 0, 200);
    EXPECT_FALSE(item.HitTestChar(CFPoint(20, 200), index));
    EXPECT_EQ(item.PosFromPoint(CFPoint(20, 200)), 0);
}

TEST_F(TextCaret, DocumentAndEnginePointsRoundTripUnderRotation)
{
    item.m_Matrix.SetMatrix(0, -1, 50, 1, 0, 60);
    const CFPoint p = item.TextToDoc(742, 742);
    EXPECT_NEAR(p.x, 50 + 72, 1e-9);
    EXPECT_NEAR(p.y, 60 + 72, 1e-9);
    const CPoint back = item.DocToText(p);
    EXPECT_NEAR(back.x, 742, 1);
    EXPECT_NEAR(back.y, 742, 1);
}

TEST_F(TextCaret, MovementsOfTheKeys)
{
    struct Case {
        const char* what;
        int (CTextItem::*move)(int) const;
        int from, to;
    } cases[] = {
        {"left", &CTextItem::PrevCharPos, kB, kA},
        {"left at the start", &CTextItem::PrevCharPos, kA, kA},
        {"left over a line record", &CTextItem::PrevCharPos, kD, kEnd1},
        {"right over a line record", &CTextItem::NextCharPos, kEnd1, kD},
        {"right at the end", &CTextItem::NextCharPos, kEnd2, kEnd2},
        {"home", &CTextItem::LineStartPos, kE, kD},
        {"home on line one", &CTextItem::LineStartPos, kC, kA},
        {"end", &CTextItem::ParagraphEndPos, kA, kEnd1},
        {"down", &CTextItem::LineDownPos, kB, kE},
        {"down from a line end", &CTextItem::LineDownPos, kEnd1, kEnd2},
        {"down on the last line", &CTextItem::LineDownPos, kE, kE},
        {"up", &CTextItem::LineUpPos, kE, kB},
        {"up to the nearest x", &CTextItem::LineUpPos, kEnd2, kC},
        {"up on the first line", &CTextItem::LineUpPos, kB, kB},
        {"up from before a line's record", &CTextItem::LineUpPos, kLine2, kA},
    };
    for (const Case& c : cases)
        EXPECT_EQ((item.*c.move)(c.from), c.to) << c.what;
}

TEST_F(TextCaret, KeysCollapseMoveOrExtendTheSelection)
{
    struct Case {
        const char* what;
        void (CTextItem::*key)(CItemView*);
        int start, end, wantStart, wantEnd;
    } cases[] = {
        {"up collapses low", &CTextItem::MoveCaretUp, kB, kE, kB, kB},
        {"up collapses low, reversed", &CTextItem::MoveCaretUp, kE, kB, kB, kB},
        {"left collapses low", &CTextItem::MoveCaretLeft, kE, kB, kB, kB},
        {"home collapses low", &CTextItem::MoveCaretHome, kE, kB, kB, kB},
        {"down collapses high", &CTextItem::MoveCaretDown, kB, kE, kE, kE},
        {"right collapses high", &CTextItem::MoveCaretRight, kE, kB, kE, kE},
        {"end collapses high", &CTextItem::MoveCaretEnd, kB, kE, kE, kE},
        {"right moves", &CTextItem::MoveCaretRight, kB, kB, kC, kC},
        {"down moves", &CTextItem::MoveCaretDown, kB, kB, kE, kE},
        {"shift right extends", &CTextItem::ExtendSelectionRight, kB, kB, kB, kC},
        {"shift right at the end", &CTextItem::ExtendSelectionRight, kB, kEnd2, kB, kEnd2},
        {"shift up", &CTextItem::ExtendSelectionUp, kE, kE, kE, kB},
        {"shift home", &CTextItem::ExtendSelectionHome, kC, kC, kC, kA},
        {"shift end", &CTextItem::ExtendSelectionEnd, kA, kA, kA, kEnd1},
        {"shift left", &CTextItem::ExtendSelectionLeft, kB, kB, kB, kA},
        {"shift down", &CTextItem::ExtendSelectionDown, kB, kB, kB, kE},
    };
    for (const Case& c : cases) {
        Select(item, c.start, c.end);
        (item.*c.key)(&view);
        EXPECT_EQ(item.m_nSelStart, c.wantStart) << c.what;
        EXPECT_EQ(item.m_nSelEnd, c.wantEnd) << c.what;
        EXPECT_EQ(item.m_nCaret, c.wantEnd) << c.what;
    }
    EXPECT_EQ(view.m_nDCs, 0);
}

// The box of the pixels that differ between two surfaces.
struct Changed {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Changed Difference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width)
{
    Changed c;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) {
            const int x = int(k) % width, y = int(k) / width;
            ++c.count;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
        }
    return c;
}

TEST_F(TextCaret, CaretBarHasTheHeightOfTheSizeBeforeIt)
{
    // One engine unit a pixel: 42 quarter points make a bar 108 high and 18 wide.
    view.m_Coords.m_Zoom.m_dZoom = 742.0 / 72;
    item.m_Matrix.SetMatrix(1, 0, 0, 0, 1, 290 * 72.0 / 742);
    Select(item, kB, kB);
    const std::vector<COLORREF> before = view.SurfacePixels();
    CDC* pDC = view.GetViewDC();
    item.DrawCaret(pDC, &view);
    view.ReleaseViewDC(pDC);
    const Changed c = Difference(before, view.SurfacePixels(), view.m_nWidth);
    EXPECT_NEAR(c.left, 100, 1);
    EXPECT_NEAR(c.right - c.left + 1, 18, 1);
    EXPECT_NEAR(c.top, 300 - 290 + 20, 1);
    EXPECT_NEAR(c.bottom - c.top + 1, 108, 1);
}

TEST_F(TextCaret, DrawingTwiceGivesBackTheSurface)
{
    struct Case {
        const char* what;
        int start, end;
        CFMatrix matrix;
    } cases[] = {
        {"caret", kB, kB, {}},
        {"selection in one line", kA, kC, {}},
        {"selection over both lines", kB, kE, {}},
        {"selection backwards", kEnd2, kA, {}},
    };
    cases[0].matrix.SetMatrix(8, 0, 20, 0, 8, 250);
    cases[1].matrix.SetMatrix(8, 0, 20, 0, 8, 250);
    cases[2].matrix.SetMatrix(6, 3, 20, -2, 6, 250);  // rotated and skewed
    cases[3].matrix.SetMatrix(-6, 0, 300, 0, 6, 250); // mirrored
    for (const Case& c : cases) {
        view.ClearSurface();
        {
            // Something under the caret, so that inverting is not only white to black.
            CDC* pDC = view.GetViewDC();
            CBrush grey(RGB(90, 160, 30));
            const CRect part(50, 50, 200, 200);
            pDC->FillRect(&part, &grey);
            view.ReleaseViewDC(pDC);
        }
        item.m_Matrix = c.matrix;
        Select(item, c.start, c.end);
        const std::vector<COLORREF> before = view.SurfacePixels();
        CDC* pDC = view.GetViewDC();
        item.DrawCaret(pDC, &view);
        const std::vector<COLORREF> shown = view.SurfacePixels();
        item.DrawCaret(pDC, &view);
        view.ReleaseViewDC(pDC);
        EXPECT_GT(Difference(before, shown, view.m_nWidth).count, 20) << c.what;
        EXPECT_EQ(Difference(before, view.SurfacePixels(), view.m_nWidth).count, 0) << c.what;
    }
}

TEST_F(TextCaret, SelectionOverTwoLinesIsOneBoxALine)
{
    // One engine unit a pixel.
    view.m_Coords.m_Zoom.m_dZoom = 742.0 / 72;
    item.m_Matrix.SetMatrix(1, 0, 0, 0, 1, 290 * 72.0 / 742);
    Select(item, kB, kE);
    const std::vector<COLORREF> before = view.SurfacePixels();
    CDC* pDC = view.GetViewDC();
    item.DrawCaret(pDC, &view);
    view.ReleaseViewDC(pDC);
    const std::vector<COLORREF> after = view.SurfacePixels();
    auto inverted = [&](int x, int y) {
        const size_t k = size_t(y) * view.m_nWidth + x;
        return before[k] != after[k];
    };
    const int y1 = 10 + 70, y2 = 10 + 170; // inside line one and line two
    EXPECT_FALSE(inverted(50, y1));
    EXPECT_TRUE(inverted(150, y1));
    EXPECT_TRUE(inverted(290, y1)); // to the line's right end
    EXPECT_TRUE(inverted(50, y2));
    EXPECT_FALSE(inverted(150, y2)); // stops at E
}

} // namespace
