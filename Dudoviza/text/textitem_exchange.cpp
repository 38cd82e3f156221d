// Text exchange: plain strings (the clipboard's and imported text, GBK bytes) into cells and
// a range of cells back into a string, and the full- and half-width conversions.
#include "Dudoviza/text/fullwidthchar.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr BYTE kExchangeLeadBit = 0x80;
constexpr BYTE kExchangeFirstPrintable = 0x20;
constexpr char kLineFeed = 0x0A;
constexpr char kCarriageReturn = 0x0D;
constexpr char kTab = 0x09;
constexpr int kTabColumns = 8;
constexpr WORD kExchangeSpace = 0x20;
constexpr WORD kHighByteMask = 0xFF00;
constexpr WORD kDoubleByteBit = 0x8000;
constexpr WORD kExchangeChineseDefault = WORD(FONTLIB_CHINESE << FONTLIB_SHIFT);
constexpr TEXT kExchangeParagraphEnd{TC_LINEEND, 0};
constexpr TEXT kExchangeCaretMark{TC_POSMARK, POSMARK_START};

// The string's bytes as character cells, a line feed as a paragraph end with the caret mark
// after it; for a whole text (bWholeText) tabs become spaces to the next eighth column and a
// closing line feed gives nothing. A lead byte at the very end has no trail byte to pair with: it is dropped rather
// than paired with the string's terminator.
std::vector<TEXT> StringToCells(const CString& str, bool bWholeText)
{
    std::vector<TEXT> out;
    const int n = str.GetLength();
    int column = 0;
    for (int k = 0; k < n; ++k) {
        const BYTE b = BYTE(str[k]);
        if (b & kExchangeLeadBit) {
            if (k + 1 >= n)
                break;
            out.push_back(TEXT{0, WORD(b << 8 | BYTE(str[k + 1]))});
            ++k;
            column += 2;
            continue;
        }
        if (b >= kExchangeFirstPrintable) {
            out.push_back(TEXT{0, b});
        } else if (b == kLineFeed) {
            // In the whole-text form a closing line feed would only repeat the final paragraph end.
            if (!(bWholeText && k == n - 1)) {
                out.push_back(kExchangeParagraphEnd);
                out.push_back(kExchangeCaretMark);
            }
            column = 0;
            continue;
        } else if (b == kTab && bWholeText) {
            const int spaces = kTabColumns - column % kTabColumns;
            out.insert(out.end(), size_t(spaces), TEXT{0, kExchangeSpace});
            column += spaces;
            continue;
        }
        ++column;
    }
    return out;
}

} // namespace

int CTextItem::SetText(const CString& str, WORD wCM, WORD wYK, const CTextSettings& settings)
{
    if (m_hText != nullptr) {
        GlobalFree(m_hText);
        m_hText = nullptr;
    }
    m_nTextLen = 0;
    WORD lib = FONTLIB_LATINLIB, id = 0;
    VERIFY(CTextDefStyle::FindFont(TRUE, lib, id, settings.m_strLatinFont));
    const WORD latin = WORD((lib << FONTLIB_SHIFT) + id);
    WORD chinese = kExchangeChineseDefault;
    if (CTextDefStyle::FindFont(FALSE, lib, id, settings.m_strChineseFont))
        chinese = WORD((lib << FONTLIB_SHIFT) + id);
    std::vector<TEXT> cells = {{TC_FONT, latin}, {TC_FONT, chinese}, {TC_TEXTCOLOR_CM, wCM}, {TC_TEXTCOLOR_YK, wYK}};
    const std::vector<TEXT> body = StringToCells(str, true);
    cells.insert(cells.end(), body.begin(), body.end());
    cells.push_back(kExchangeParagraphEnd);
    m_hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    {
        CLockedCells block(m_hText);
        if (!block)
            return 1;
        std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * cells.size());
        m_nTextLen = int(cells.size());
    }
    Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    return 1;
}

int CTextItem::InsertText(const CString& str)
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return 1;
    std::vector<TEXT> cells = StringToCells(str, false);
    // The caret follows what was inserted: typesetting puts it at the last mark it meets, and a
    // closing line feed has already left one.
    if (cells.empty() || cells.back().code != kExchangeCaretMark.code
        || cells.back().value != kExchangeCaretMark.value)
        cells.push_back(kExchangeCaretMark);
    int lo = 0, hi = 0;
    {
        CLockedCells check(m_hText);
        lo = PrevBoundary(check.Get(), std::min(m_nSelStart, m_nSelEnd));
        hi = PrevBoundary(check.Get(), std::max(m_nSelStart, m_nSelEnd));
        if (int(cells.size()) <= hi - lo)
            for (int k = lo; k < hi; ++k)
                check[k] = TEXT{TC_VOID, 0};
    }
    const int growth = int(cells.size()) - (hi - lo);
    if (growth > 0 && !InsertCells(hi, growth))
        return 1;
    CLockedCells block(m_hText);
    std::copy(cells.begin(), cells.end(), block.Get() + lo);
    m_nCaret = m_nSelStart = m_nSelEnd = lo + int(cells.size()) - 1;
    return 1;
}

bool CTextItem::GetText(int nStart, int nEnd, CString& out) const
{
    CLockedCells cells(m_hText);
    if (!cells || m_nTextLen <= 0)
        return false;
    int start = 0, end = 0;
    if (!SelectedCellRange(cells.Get(), nStart, nEnd, start, end))
        return false;
    out.Empty();
    for (int k = start; k < end; ++k) {
        const WORD v = cells[k].value;
        if (IsParagraphEnd(cells.Get(), k)) {
            out += kCarriageReturn;
            out += kLineFeed;
        } else if (!IsCharCell(cells.Get(), k)) {
            continue;
        } else if (v & kHighByteMask) {
            out += char(v >> 8);
            out += char(v & 0xFF);
        } else if (v >= kExchangeFirstPrintable) {
            out += char(v);
        }
    }
    return true;
}

void CTextItem::MakeFullWidth(TEXT* pCells, int a, int b)
{
    for (int k = std::max(a, 0); k < b && k < m_nTextLen; ++k)
        if (IsCharCell(pCells, k) && short(pCells[k].value) >= 0 && (pCells[k].value & 0xFF) > kExchangeFirstPrintable)
            pCells[k].value = ToFullWidthChar(pCells[k].value);
}

void CTextItem::MakeHalfWidth(TEXT* pCells, int a, int b)
{
    for (int k = std::max(a, 0); k < b && k < m_nTextLen; ++k)
        if (IsCharCell(pCells, k) && (pCells[k].value & kDoubleByteBit))
            pCells[k].value = ToHalfWidthChar(pCells[k].value);
}
