// The math boxes of many arguments: a stack of lines between delimiters, and a matrix with
// its marked rows and columns, row and column lines and outer frame.
#include "textengine/format/rectformat.h"

#include "outside/quillanrecords/fontsize.h"
#include "textengine/include/capattr.h"
#include "textengine/include/commands.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace {

// Lays out boxes whose number of arguments is read from the text, either as a column of lines or
// as a grid of cells. Both layouts echo the open and its parameters, form the arguments to learn
// their sizes, work out the positions and hand them to PlaceBoxArgs. Delimiters, rules and frames
// follow, since their lengths depend on the finished sizes, and FinishBox closes the box. The two
// share the reader's current item m_Cur, the pen position m_x and the line environment, so the
// order of reading and writing matters.
constexpr int kStClass = 3;
// A stack's value holds the delimiter kind in its low 15 bits and the squeeze flag in the top one.
constexpr WORD kStKindMask = 0x7FFF;
constexpr WORD kStSqueeze = 0x8000;
constexpr int kStSqueezeGap = 13;
// Every stored count of lines is held to what one box can show.
constexpr int kStMaxLines = 0x7FFF;
constexpr WORD kStNone = 0;

// The characters stretched beside a stack of the given kind; kStNone leaves that side without one.
struct STDELIMS {
    WORD kind;
    WORD left;
    WORD right;
};

// Searched by kind, so the order is free. A kind that isn't listed gets no delimiters and no room
// for them.
const STDELIMS kStDelims[] = {
    {7, 0x32, 0x36},      {8, 0x35, kStNone},   {9, 0x35, 0x39},        {0x19, 0x34, 0x38},     {0x1A, 0x4001, 0x4001},
    {0x1B, 0xC000, kStNone}, {0x1C, 0x8000, kStNone}, {0x29, 0x32, kStNone}, {0x2A, kStNone, 0x36}, {0x2F, 0x4001, kStNone},
    {0x30, kStNone, 0x4001}, {0x32, kStNone, 0xC000}, {0x33, 0xC000, 0xC000}, {0x34, kStNone, 0x8000},
    {0x35, 0x8000, 0x8000}, {0x37, 0x34, kStNone}, {0x38, kStNone, 0x38}, {0x39, kStNone, 0x39},
};

// Matrix tables.
constexpr WORD kStUnset = 0xFFFF;
// Below this limit a matrix parameter holds the table in bits 12 and 13, the index in bits 4 to 11
// and the entry in the low four. 0x2013 sets entry 1 of table 2 to 3.
constexpr WORD kStParamLimit = 0x4000;
constexpr int kStTableShift = 12;
constexpr int kStIndexShift = 4;
constexpr WORD kStIndexMask = 0xFF;
constexpr WORD kStEntryMask = 0x0F;
// A matrix value holds the rows in its top six bits, then six bits of columns, two of frame and
// two of alignment. 0x0C25 means 3 rows, 2 columns, frame 1 and alignment 1.
constexpr int kStRowShift = 10;
constexpr int kStColShift = 4;
constexpr WORD kStColMask = 0x3F;
constexpr int kStFrameShift = 2;
constexpr WORD kStFrameMask = 3;
constexpr WORD kStFrameBars = 1;
constexpr WORD kStFrameStretched = 2;
constexpr WORD kStAlignMask = 3;
constexpr WORD kStMarkRule = 3;
constexpr WORD kStRuleWidth = 1;
constexpr WORD kStBarStyle = 1;
constexpr WORD kStLeftStretch = 0x32;
constexpr WORD kStRightStretch = 0x36;

bool StVertical(const RECTFORMAT& f) { return (f.GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0; }

} // namespace

// Forms the lines one by one, stacks them from y = 0, lines up their alignment marks, and only
// then moves the whole to its place in the line.
int RECTFORMAT::FormDelimitedStack()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kStClass;
    }
    const WORD v = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_STACKBOX, v);
    const bool squeeze = (v & kStSqueeze) != 0;
    ReadCurrent();
    // The count may be absent from the source, which means one line. It is written out either way,
    // and the clamp keeps a stored 0 from giving an empty stack.
    int n = 1;
    if (m_Cur.code == TC_BOXPARAM) {
        n = std::clamp(int(m_Cur.value), 1, kStMaxLines);
        ReadCurrent();
    }
    WriteChar(TC_BOXPARAM, WORD(n));
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const int gap = squeeze ? kStSqueezeGap : int(m_pLineEnv->m_nLineGap);
    LINEENV env = BoxArgEnv(false);
    if (squeeze && n > 1) {
        // Squeezed lines share the height of a single line: two lines in a height of 93 lose one
        // gap of 13, and CalcFontSize gets the remaining 80 for both. With many lines the gaps
        // could exceed the height, so it is held at 0.
        const int h = std::max(CFONTSIZE::CalcInSize(StVertical(*this) ? sf.GetXSize() : sf.GetYSize()) - (n - 1) * kStSqueezeGap, 0);
        const WORD size = WORD(CalcFontSize(h, n));
        env.m_SimpleFont.SetXSize(size);
        env.m_SimpleFont.SetYSize(size);
    }
    const int W = EmWidth();
    const int H = int(m_WordAttr.m_nLineHeight);
    const int x0 = m_x;
    std::vector<BOXARG> lines;
    for (int i = 0; i < n; ++i) {
        // A stored text that ends inside the stack gives no more lines.
        if (m_bSourceEnded)
            break;
        // The item read ahead goes back so that FormBoxArgument starts with it. The ReadCurrent
        // after the line reads ahead again, before m_bSourceEnded is tested for the next one.
        Unget(&m_Cur, 1);
        lines.emplace_back();
        FormBoxArgument(&lines.back(), env);
        ReadCurrent();
    }
    std::vector<int> lx(lines.size(), 0);
    std::vector<int> ly(lines.size(), 0);
    int y = 0;
    // Offsets count from the stack's top. Heights of 30 and 40 with a gap of 10 give 0 and 40; y
    // ends at 90, and the gap after the last line is taken off again for a total of 80.
    for (size_t i = 0; i < lines.size(); ++i) {
        ly[i] = y;
        y += lines[i].nHeight + gap;
    }
    const int total = lines.empty() ? 0 : y - gap;
    // Alignment across lines: groups of lines whose marks stand one above the other.
    int anchor = 0;
    // The first line of the open group, or -1 while there is none.
    long groupStart = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const BOXARG& a = lines[i];
        // Mark 1 opens a group, 2 joins it, 3 ends it, and an unmarked line in a group starts at
        // the anchor. If a joining mark lies further right, the earlier lines move instead: anchor
        // 20 and a mark at 35 shift them by 15, and a later mark at 10 then moves its own line by
        // 25.
        if (a.wAlign == 1) {
            groupStart = long(i);
            anchor = a.nAlignX;
        } else if (a.wAlign == 2 && groupStart >= 0) {
            if (anchor < a.nAlignX) {
                for (size_t j = size_t(groupStart); j < i; ++j)
                    lx[j] += a.nAlignX - anchor;
                anchor = a.nAlignX;
            } else {
                lx[i] = anchor - a.nAlignX;
            }
        } else if (a.wAlign == 0 && groupStart >= 0) {
            lx[i] = anchor;
        } else if (a.wAlign == 3) {
            groupStart = -1;
        }
    }
    int inner = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        inner = std::max(inner, lx[i] + lines[i].nWidth);
    const WORD kind = v & kStKindMask;
    const auto* d = std::find_if(std::begin(kStDelims), std::end(kStDelims), [kind](const STDELIMS& e) { return e.kind == kind; });
    const WORD left = d != std::end(kStDelims) ? d->left : kStNone;
    const WORD right = d != std::end(kStDelims) ? d->right : kStNone;
    // A delimiter gets half an em on its side and is drawn in the middle of it, a quarter em from
    // the box's edge.
    const int leftMargin = left != kStNone ? W / 2 : 0;
    const int width = inner + leftMargin + (right != kStNone ? W / 2 : 0);
    const int yc = StVertical(*this) ? BoxRefY() : BoxRefY() + H / 2 + m_nVOffset;
    const int top = yc - total / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        BOXARG& a = lines[i];
        // Narrower squeezed lines are spread to the widest one's width. They then start at the
        // left edge, so a shift from the alignment marks is dropped.
        if (squeeze && a.nWidth < inner) {
            a.nSpreadWidth = inner;
            lx[i] = 0;
        }
        a.nX = x0 + leftMargin + lx[i];
        a.nY = top + ly[i];
    }
    PlaceBoxArgs(lines.data(), int(lines.size()));
    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    if (left != kStNone)
        WriteVertElement(left, x0 + W / 4, top, top + total);
    if (right != kStNone)
        WriteVertElement(right, x0 + width - W / 4, top, top + total);
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    FinishBox(BoxCloseCode(TC_STACKBOX), top, total, width, false, false);
    return kStClass;
}

// Reads the marks and rules first, because they decide which cells have an argument in the text.
// The cells are formed row by row, and the row heights and column widths taken from them give the
// positions.
int RECTFORMAT::FormMatrix()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kStClass;
    }
    const WORD v = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_MATRIXBOX, v);
    ReadCurrent();
    // The room between columns comes from the item after the open and is signed.
    const int cg = SHORT(m_Cur.value);
    WriteChar(m_Cur.code, m_Cur.value);
    const int rows = v >> kStRowShift;
    const int cols = (v >> kStColShift) & kStColMask;
    if (rows == 0 || cols == 0 || m_bSourceEnded) {
        // No matrix to lay out: what follows is read as text.
        ReadCurrent();
        return kStClass;
    }
    // The row and column marks and the rules above each row and before each column, in one
    // block: a formula holds many small matrices.
    const size_t R = size_t(rows), C = size_t(cols);
    // An entry read from the text is at most 15, so kStUnset can't be mistaken for one. The spans
    // point into this vector, which must not be resized while they are in use.
    std::vector<WORD> marks(2 * R + 2 * C + 2, kStUnset);
    const std::span<WORD> tables[4] = {{marks.data(), R}, {marks.data() + R, C}, {marks.data() + R + C, R + 1},
                                       {marks.data() + 2 * R + C + 1, C + 1}};
    const std::span<WORD> rowMark = tables[0];
    const std::span<WORD> colMark = tables[1];
    for (;;) {
        ReadCurrent();
        if (m_Cur.code != TC_BOXPARAM || m_bSourceEnded)
            break;
        const WORD p = m_Cur.value;
        WriteChar(TC_BOXPARAM, p);
        // Larger parameters are echoed but not used here. This also keeps the table number within
        // 0 to 3.
        if (p >= kStParamLimit)
            continue;
        const std::span<WORD> table = tables[p >> kStTableShift];
        const size_t index = (p >> kStIndexShift) & kStIndexMask;
        // The index can be as high as 255, while a table has at most 64 entries; what lies beyond
        // is ignored.
        if (index < table.size())
            table[index] = p & kStEntryMask;
    }
    // The loop stops one item too far. That item belongs to the first cell, so it goes back.
    if (!m_bSourceEnded)
        Unget(&m_Cur, 1);

    const int W = EmWidth();
    const int H = int(m_WordAttr.m_nLineHeight);
    const int G = int(m_pLineEnv->m_nLineGap);
    const WORD frame = (v >> kStFrameShift) & kStFrameMask;
    // With a frame, half an em is kept on both sides for its bars or stretched characters.
    const int M = frame ? W / 2 : 0;
    std::vector<BOXARG> cells(size_t(rows) * size_t(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            BOXARG& e = cells[size_t(r) * size_t(cols) + size_t(c)];
            // Only a cell with neither its row nor its column marked takes an argument from the
            // text: a matrix of 3 by 3 with one marked row reads six. The others get the line
            // height and an empty range.
            if (rowMark[size_t(r)] == kStUnset && colMark[size_t(c)] == kStUnset) {
                FormBoxArgument(&e, false);
            } else {
                e.nHeight = H;
                e.nFirst = e.nEnd = m_nUsed;
            }
        }
    }
    std::vector<int> sizes(3 * R + 2 * C, 0);
    const std::span<int> rowH{sizes.data(), R}, rowA{sizes.data() + R, R}, rowTop{sizes.data() + 2 * R, R};
    const std::span<int> colW{sizes.data() + 3 * R, C}, colX{sizes.data() + 3 * R + C, C};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const BOXARG& e = cells[size_t(r) * size_t(cols) + size_t(c)];
            // Height and ascent are collected separately, because the cells of a row are later set
            // on a common baseline.
            rowH[size_t(r)] = std::max(rowH[size_t(r)], e.nHeight);
            rowA[size_t(r)] = std::max(rowA[size_t(r)], e.nAscent);
            colW[size_t(c)] = std::max(colW[size_t(c)], e.nWidth);
        }
    }
    int total = 0;
    for (int r = 0; r < rows; ++r) {
        // Half of G lies above the first row and half below the last. Rows of 30 and 40 with G =
        // 10 start at 5 and 45, and the total is 90.
        rowTop[size_t(r)] = r == 0 ? G / 2 : rowTop[size_t(r) - 1] + rowH[size_t(r) - 1] + G;
        total += rowH[size_t(r)] + G;
    }
    int width = 2 * M;
    for (int c = 0; c < cols; ++c) {
        // The columns follow the same scheme with cg, set in by the frame's margin.
        colX[size_t(c)] = c == 0 ? cg / 2 + M : colX[size_t(c) - 1] + colW[size_t(c) - 1] + cg;
        width += colW[size_t(c)] + cg;
    }
    const int x0 = m_x;
    const int top = BoxCentreY() - total / 2;
    const WORD align = v & kStAlignMask;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            BOXARG& e = cells[size_t(r) * size_t(cols) + size_t(c)];
            const int room = colW[size_t(c)] - e.nWidth;
            // The room left in the column goes half before the cell for alignment 0, all of it for
            // 1 and none otherwise.
            const int x = colX[size_t(c)] + (align == 0 ? room / 2 : align == 1 ? room : 0);
            e.nX = x0 + x;
            // Cells with a smaller ascent start lower, so the baselines in a row meet.
            e.nY = top + rowTop[size_t(r)] + rowA[size_t(r)] - e.nAscent;
        }
    }
    PlaceBoxArgs(cells.data(), int(cells.size()));

    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    // The lines for marked rows and columns run between the middles of the outermost cells, not
    // from edge to edge.
    const int firstMidX = x0 + colX[0] + colW[0] / 2;
    const int lastMidX = x0 + colX[size_t(cols) - 1] + colW[size_t(cols) - 1] / 2;
    const int firstMidY = top + rowTop[0] + rowH[0] / 2;
    const int lastMidY = top + rowTop[size_t(rows) - 1] + rowH[size_t(rows) - 1] / 2;
    for (int r = 0; r < rows; ++r) {
        if (rowMark[size_t(r)] != kStUnset) {
            const int y = top + rowTop[size_t(r)] + rowH[size_t(r)] / 2;
            WriteLineElement(kStMarkRule, kStRuleWidth, firstMidX, y, lastMidX, y);
        }
    }
    for (int c = 0; c < cols; ++c) {
        if (colMark[size_t(c)] != kStUnset) {
            const int x = x0 + colX[size_t(c)] + colW[size_t(c)] / 2;
            WriteLineElement(kStMarkRule, kStRuleWidth, x, firstMidY, x, lastMidY);
        }
    }
    // There is one rule more than there are rows, the last lying below the bottom row. In the
    // example of rows 30 and 40 with G = 10, rule 1 falls at 40, midway between the rows, and rule
    // 2 at 90.
    for (int i = 0; i <= rows; ++i) {
        const WORD style = tables[2][size_t(i)];
        if (style == kStUnset)
            continue;
        const int y = i < rows ? top + rowTop[size_t(i)] - G / 2 : top + rowTop[size_t(rows) - 1] + rowH[size_t(rows) - 1] + G / 2;
        // Row rules stop at the frame's margins, so they don't run into its bars.
        WriteLineElement(style, kStRuleWidth, x0 + M, y, x0 + width - M, y);
    }
    // Column rules work the same way, with the last one after the final column, and run the
    // matrix's full height.
    for (int j = 0; j <= cols; ++j) {
        const WORD style = tables[3][size_t(j)];
        if (style == kStUnset)
            continue;
        const int x = j < cols ? x0 + colX[size_t(j)] - cg / 2 : x0 + colX[size_t(cols) - 1] + colW[size_t(cols) - 1] + cg / 2;
        WriteLineElement(style, kStRuleWidth, x, top, x, top + total);
    }
    if (frame == kStFrameBars) {
        WriteLineElement(kStBarStyle, kStRuleWidth, x0 + M / 2, top, x0 + M / 2, top + total);
        WriteLineElement(kStBarStyle, kStRuleWidth, x0 + width - M / 2, top, x0 + width - M / 2, top + total);
    } else if (frame == kStFrameStretched) {
        WriteVertElement(kStLeftStretch, x0 + M / 2, top, top + total);
        WriteVertElement(kStRightStretch, x0 + width - M / 2, top, top + total);
    }
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    FinishBox(BoxCloseCode(TC_MATRIXBOX), top, total, width, false);
    return kStClass;
}
