/*
 * Implements a drawing item that holds text as cells in a global memory block, with a second block
 * for cells that overflow the box. CalcTextExtent reads the size in engine units from the line
 * records among the cells; RecalcBoundRect converts it to points and sends the box through
 * m_Matrix, while GetDistance takes a point the opposite way. Moving, rotating and scaling change
 * only the matrix and the cached bounds, never the cells. Serialize stores both blocks as one run
 * of cells with a mark between them. A block and its length must change together.
 */
#include "Dudoviza/text/textitem.h"

#include "Dudoviza/items/itemview.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CTextItem, CGItem, 1)

namespace {

// Engine units per inch and points per inch.
constexpr double kEngineUnitsPerInch = 742.0;
constexpr double kPointsPerInch = 72.0;
// GetDistance knows two results only, 0 inside the text box and this value for a miss.
constexpr double kNoDistance = 32767.0;
// Hits within 7 device pixels of the text.
constexpr double kHitPixels = 7.0;
constexpr WORD kItemDefaultSize = 42;
// Cells read from a file in steps of this many, so that a damaged count runs into the end of
// the data before anything near its size is allocated.
constexpr int kLoadChunkCells = 1 << 16;
constexpr WORD kChineseDefaultFontValue = FONTLIB_CHINESE << FONTLIB_SHIFT;
// The void cell stored between the typeset cells and the overflow. A reader that knows it not
// takes it for a void cell, which typesetting drops, and the overflow for text after the
// last line; typesetting never writes it, so a stored text holds it only there.
constexpr TEXT kOverflowMark{TC_VOID, 0x4F56};

// 742 engine units make 72 points, so 371 units give 36 points.
double EngineToPoints(double v)
{
    return v * kPointsPerInch / kEngineUnitsPerInch;
}

double PointsToEngine(double v)
{
    return v * kEngineUnitsPerInch / kPointsPerInch;
}

// A negative count is treated as 0, so it cannot turn into a huge unsigned size. The cells come
// back zeroed, and the caller owns the block.
HGLOBAL AllocCells(int nCount)
{
    return GlobalAlloc(GHND, sizeof(TEXT) * size_t(std::max(nCount, 0)));
}

// A null result stands for an empty source as well as a failed copy, so callers must set the
// matching length to 0.
HGLOBAL CopyCells(HGLOBAL hFrom, int nCount)
{
    if (hFrom == nullptr || nCount <= 0)
        return nullptr;
    HGLOBAL hTo = AllocCells(nCount);
    CLockedCells from(hFrom), to(hTo);
    if (!from || !to) {
        GlobalFree(hTo);
        return nullptr;
    }
    std::memcpy(to.Get(), from.Get(), sizeof(TEXT) * size_t(nCount));
    return hTo;
}

std::vector<TEXT> ReadStoredCells(CArchive& ar, int nCount)
{
    std::vector<TEXT> cells;
    while (int(cells.size()) < nCount) {
        // A count of 100000 is read as 65536 cells and then 34464, the vector growing only as the
        // data arrives.
        const int chunk = std::min(kLoadChunkCells, nCount - int(cells.size()));
        const size_t at = cells.size();
        cells.resize(at + size_t(chunk));
        for (int k = 0; k < chunk; ++k)
            ar >> cells[at + size_t(k)].code >> cells[at + size_t(k)].value;
    }
    return cells;
}

} // namespace

CTextItem::CTextItem()
{
    m_nType = ITEM_TEXT;
    SIMPLEFONT& sf = m_LineEnv.m_SimpleFont;
    sf.SetFontLib(FONTLIB_LATINLIB);
    for (WORD lib : {FONTLIB_CHINESE, FONTLIB_TRUETYPE, FONTLIB_LATINLIB})
        sf.SetLibFont(lib, 0);
    sf.SetXSize(kItemDefaultSize);
    sf.SetYSize(kItemDefaultSize);
    m_LineEnv.m_nLineGap = 0;
}

CTextItem::CTextItem(const CTextItem& other)
    : CGItem(other), m_Matrix(other.m_Matrix), m_nCaret(other.m_nCaret), m_LineEnv(other.m_LineEnv),
      m_nTextLen(other.m_nTextLen), m_nSelStart(other.m_nSelStart), m_nSelEnd(other.m_nSelEnd),
      m_sizeText(other.m_sizeText)
{
    // The copy gets blocks of its own, as both destructors free theirs. If copying fails, the
    // length taken over in the initialiser list goes back to 0.
    m_hText = CopyCells(other.m_hText, other.m_nTextLen);
    if (m_hText == nullptr)
        m_nTextLen = 0;
    // The text beyond the box goes with the copy: a copied or pasted text keeps every character.
    m_hOverflow = CopyCells(other.m_hOverflow, other.m_nOverflowLen);
    m_nOverflowLen = m_hOverflow != nullptr ? other.m_nOverflowLen : 0;
}

CTextItem::~CTextItem()
{
    FreeText();
}

// Handles and lengths are reset together, so a repeated call does nothing. Caret and selection are
// left alone and are the caller's to reset.
void CTextItem::FreeText()
{
    // The overflow is the item's too: it would be lost with the item otherwise.
    for (HGLOBAL* ph : {&m_hText, &m_hOverflow}) {
        if (*ph != nullptr) {
            VERIFY(GlobalFree(*ph) == nullptr);
            *ph = nullptr;
        }
    }
    m_nTextLen = 0;
    m_nOverflowLen = 0;
}

CGItem* CTextItem::Clone(int)
{
    return new CTextItem(*this);
}

// Only handles and numbers change places, so nothing is allocated. The matrix, line environment
// and cached bounds stay with their own items.
void CTextItem::SwapText(CTextItem& other)
{
    std::swap(m_hText, other.m_hText);
    std::swap(m_nTextLen, other.m_nTextLen);
    std::swap(m_hOverflow, other.m_hOverflow);
    std::swap(m_nOverflowLen, other.m_nOverflowLen);
    std::swap(m_nCaret, other.m_nCaret);
    std::swap(m_nSelStart, other.m_nSelStart);
    std::swap(m_nSelEnd, other.m_nSelEnd);
    std::swap(m_sizeText, other.m_sizeText);
}

void CTextItem::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_Matrix;
        ar << int(m_LineEnv.m_nLineGap) << int(m_LineEnv.m_nCharSpace) << int(m_LineEnv.m_nSpaceDivisor);
        StoreCells(ar);
        return;
    }
    int lineGap = 0, charSpace = 0, spaceDivisor = 0, count = 0, cx = 0, cy = 0;
    // The order must mirror the storing branch, where StoreCells writes the count and the two
    // extents after the line settings.
    ar >> m_Matrix >> lineGap >> charSpace >> spaceDivisor >> count >> cx >> cy;
    m_LineEnv.m_nLineGap = lineGap;
    m_LineEnv.m_nCharSpace = charSpace;
    m_LineEnv.m_nSpaceDivisor = spaceDivisor;
    m_sizeText = CSize(cx, cy);
    // The count is checked before any cell is read and before FreeText, so a damaged one leaves
    // the item's present cells in place.
    if (count < 0 || count > TEXTITEM_MAXCELLS) {
        TRACE("CTextItem: stored cell count %d is damaged\n", count);
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    }
    std::vector<TEXT> cells = ReadStoredCells(ar, count);
    // A stored count of 0 becomes a single paragraph end here. The search below starts at begin()
    // + 1 and so needs at least one cell.
    if (!EndsWithParagraph(cells.data(), int(cells.size())))
        cells.push_back(TEXT{TC_LINEEND, 0});
    FreeText();
    // The overflow stored after the mark is handed back to the next typesetting, as it was
    // when the text was stored. A mark in front of every cell is a void cell like any other.
    const auto mark = std::find_if(cells.begin() + 1, cells.end(), [](const TEXT& c) {
        return c.code == kOverflowMark.code && c.value == kOverflowMark.value;
    });
    // With 10 cells and the mark at index 6, six cells are typeset text and 10 - 6 - 1 = 3 are
    // overflow. The mark itself goes into neither block.
    const int nTyped = int(mark - cells.begin());
    const int nOverflow = mark == cells.end() ? 0 : int(cells.end() - mark) - 1;
    m_hText = AllocCells(nTyped);
    m_hOverflow = nOverflow > 0 ? AllocCells(nOverflow) : nullptr;
    if (m_hText == nullptr || (nOverflow > 0 && m_hOverflow == nullptr)) {
        FreeText();
        AfxThrowMemoryException();
    }
    {
        CLockedCells block(m_hText), overflow(m_hOverflow);
        if (block)
            std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * size_t(nTyped));
        if (overflow)
            std::memcpy(overflow.Get(), cells.data() + nTyped + 1, sizeof(TEXT) * size_t(nOverflow));
    }
    m_nTextLen = nTyped;
    m_nOverflowLen = nOverflow;
    // The old caret and selection pointed into cells that have just been replaced.
    m_nCaret = m_nSelStart = m_nSelEnd = 0;
    InvalidateBounds();
}

void CTextItem::StoreCells(CArchive& ar) const
{
    // A count beyond what a reader takes would make the whole file unreadable.
    const bool bOverflow = m_hOverflow != nullptr && m_nOverflowLen > 0 &&
                           m_nOverflowLen < TEXTITEM_MAXCELLS - m_nTextLen;
    const int nCount = m_nTextLen + (bOverflow ? 1 + m_nOverflowLen : 0);
    ar << nCount << int(m_sizeText.cx) << int(m_sizeText.cy);
    CLockedCells cells(m_hText), overflow(m_hOverflow);
    for (int i = 0; i < m_nTextLen && cells; ++i)
        ar << cells[i].code << cells[i].value;
    if (!bOverflow)
        return;
    ar << kOverflowMark.code << kOverflowMark.value;
    for (int i = 0; i < m_nOverflowLen && overflow; ++i)
        ar << overflow[i].code << overflow[i].value;
}

double CTextItem::GetHitDistance(CFPoint point, CItemView* pView)
{
    if (GetDistance(point) > 0.0)
        return kNoDistance;
    // A hit reports 7 pixels converted by the zoom instead of 0: at zoom 2 it returns 3.5.
    return kHitPixels / pView->GetViewZoom().m_dZoom;
}

void CTextItem::Offset(double dx, double dy)
{
    m_Matrix.Translate(dx, dy);
    // Moving does not change the shape of the box, so the bounds are shifted instead of being
    // recalculated.
    OffsetBounds(dx, dy);
}

CGItem* CTextItem::RotateCS(CFPoint centre, CFComplex cs)
{
    m_Matrix.RotateAt(centre, cs);
    InvalidateBounds();
    return this;
}

void CTextItem::Scale(double sx, double sy)
{
    // The centre is taken before the matrix changes, then moved to the origin and back, so the
    // text scales about its own centre.
    const CFPoint c = GetCenter(FALSE);
    m_Matrix.Translate(-c.x, -c.y);
    m_Matrix.Scale(sx, sy);
    m_Matrix.Translate(c.x, c.y);
    InvalidateBounds();
}

CGItem* CTextItem::Transform(const CFMatrix& matrix)
{
    m_Matrix = matrix * m_Matrix;
    InvalidateBounds();
    return this;
}

void CTextItem::RecalcBoundRect()
{
    CalcTextExtent();
    const double w = EngineToPoints(m_sizeText.cx), h = EngineToPoints(m_sizeText.cy);
    // The box runs right and down from the local origin, hence the negative heights: 742 by 371
    // units reach from (0, 0) to (72, -36). All four corners are needed because a rotated box can
    // have its extremes at any of them.
    const CFPoint corners[] = {{0.0, 0.0}, {0.0, -h}, {w, -h}, {w, 0.0}};
    const CFPoint first = m_Matrix.TransformPoint(corners[0]);
    m_rcBounds = CFRect(first.x, first.y, first.x, first.y);
    for (int i = 1; i < 4; ++i) {
        const CFPoint p = m_Matrix.TransformPoint(corners[i]);
        m_rcBounds.IncludePoint(p.x, p.y);
    }
    SetBoundsValid(1);
}

// Uses m_sizeText as last calculated or loaded. The comparisons are strict, so a point on the edge
// misses and a text of zero size cannot be hit.
double CTextItem::GetDistance(CFPoint point)
{
    if (!m_Matrix.IsInvertible())
        return kNoDistance;
    CFMatrix inverse;
    m_Matrix.GetInverse(inverse);
    const CFPoint local = inverse.TransformPoint(point);
    const double x = PointsToEngine(local.x), y = -PointsToEngine(local.y);
    return (x > 0.0 && x < m_sizeText.cx && y > 0.0 && y < m_sizeText.cy) ? 0.0 : kNoDistance;
}

bool CTextItem::EndsWithParagraph(const TEXT* pCells, int nCount)
{
    return nCount > 0 && pCells[nCount - 1].code == TC_LINEEND;
}

void CTextItem::EndWithParagraph()
{
    {
        // The inner scope drops the lock before GrowText changes the block.
        CLockedCells cells(m_hText);
        if (cells && EndsWithParagraph(cells.Get(), m_nTextLen))
            return;
    }
    if (!GrowText(1))
        AfxThrowMemoryException();
    CLockedCells cells(m_hText);
    // The last cell is the new one, which relies on GrowText having raised m_nTextLen.
    cells[m_nTextLen - 1] = TEXT{TC_LINEEND, 0};
}

BOOL CTextItem::IsEmpty() const
{
    CLockedCells cells(m_hText);
    for (int i = 0; cells && i < m_nTextLen; ++i)
        if (IsCharCell(cells.Get(), i))
            return FALSE;
    return TRUE;
}

void CTextItem::InitNewText(const CTextSettings& settings)
{
    m_LineEnv.m_nSpaceDivisor = settings.m_nSpaceWidth;
    m_LineEnv.m_nCharSpace = settings.m_nWordSpace;
    m_LineEnv.m_nLineGap = settings.m_nLineSpace;
    WORD lib = FONTLIB_LATINLIB, id = 0;
    VERIFY(CTextDefStyle::FindFont(TRUE, lib, id, settings.m_strLatinFont));
    const WORD latin = WORD((lib << FONTLIB_SHIFT) + id);
    // This fallback names entry 0 of the Chinese library, used when the font in the settings is
    // not found.
    WORD chinese = kChineseDefaultFontValue;
    if (CTextDefStyle::FindFont(FALSE, lib, id, settings.m_strChineseFont))
        chinese = WORD((lib << FONTLIB_SHIFT) + id);
    const TEXT first[] = {
        {TC_FONT, latin},
        {TC_FONT, chinese},
        {TC_XSIZE, WORD(settings.m_nXSize)},
        {TC_YSIZE, WORD(settings.m_nYSize)},
        {TC_POSMARK, POSMARK_START},
        {TC_LINEEND, 0},
    };
    FreeText();
    m_hText = AllocCells(int(std::size(first)));
    CLockedCells cells(m_hText);
    if (!cells)
        return;
    std::copy(std::begin(first), std::end(first), cells.Get());
    m_nTextLen = int(std::size(first));
}

// A line record takes three cells: the first two values add up to the line's lower edge and the
// third is its width. Records (0, 100, 300) and (120, 100, 250) give a height of 220, from the
// last record, and a width of 300, the largest. A record cut off by the end of the text is
// ignored.
void CTextItem::CalcTextExtent()
{
    m_sizeText = CSize(0, 0);
    CLockedCells cells(m_hText);
    if (!cells)
        return;
    for (int i = 0; i < m_nTextLen; ++i) {
        if (cells[i].code != TC_LINERECORD || i + 2 >= m_nTextLen)
            continue;
        m_sizeText.cy = WORD(cells[i].value + cells[i + 1].value);
        m_sizeText.cx = std::max<LONG>(m_sizeText.cx, cells[i + 2].value);
        // Skips the record's other two cells, so that their contents are not examined as the start
        // of another record.
        i += 2;
    }
}
