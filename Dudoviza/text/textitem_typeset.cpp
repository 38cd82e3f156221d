// Typesetting: the item's cells go through the character source to the text library's
// rectangle formatter and come back typeset; the two selection marks come back as indices.
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsource.h"

#include "platform/core/debug.h"
#include "textengine/include/publicrectformat.h"

#include <algorithm>
#include <cstring>

namespace {

// The size the drawing program hands the formatter, in quarter points (10.5 points).
constexpr int kFormatBaseSize = 42;
// The placement's last two words: no overhang, status 1.
constexpr int kPlaceOverhang = 0;
constexpr int kPlaceStatus = 1;

} // namespace

// Hands the cells over to the caller as one block, text first and overflow behind it, so that they
// can be typeset again in their original order. The caller owns the block it receives; with no
// cells in either part it gets null and 0. The item ends with both handles null and both counts 0.
void CTextItem::DetachText(HGLOBAL& hBlock, int& nCount)
{
    const bool bText = m_hText != nullptr && m_nTextLen > 0;
    const bool bOverflow = m_hOverflow != nullptr && m_nOverflowLen > 0;
    hBlock = nullptr;
    nCount = 0;
    if (bText && bOverflow) {
        HGLOBAL h = GlobalAlloc(GHND, sizeof(TEXT) * size_t(m_nTextLen + m_nOverflowLen));
        CLockedCells to(h), text(m_hText), overflow(m_hOverflow);
        if (to && text && overflow) {
            std::memcpy(to.Get(), text.Get(), sizeof(TEXT) * size_t(m_nTextLen));
            // The overflow lands right behind the text: with 5 text cells and 3 overflow cells the
            // block holds 8, and the overflow starts at cell 5.
            std::memcpy(to.Get() + m_nTextLen, overflow.Get(), sizeof(TEXT) * size_t(m_nOverflowLen));
            hBlock = h;
            nCount = m_nTextLen + m_nOverflowLen;
        } else {
            GlobalFree(h);
        }
        GlobalFree(m_hText);
        GlobalFree(m_hOverflow);
    } else if (bText) {
        // A single part changes owner without a copy, so it must not be freed below.
        hBlock = m_hText;
        nCount = m_nTextLen;
    } else if (bOverflow) {
        hBlock = m_hOverflow;
        nCount = m_nOverflowLen;
    }
    // A handle of an empty text is the item's to free as well.
    if (!bText && m_hText != nullptr)
        GlobalFree(m_hText);
    if (!bOverflow && m_hOverflow != nullptr)
        GlobalFree(m_hOverflow);
    m_hText = m_hOverflow = nullptr;
    m_nTextLen = m_nOverflowLen = 0;
}

void CTextItem::Typeset(const RECT& rect)
{
    const bool bText = m_hText != nullptr && m_nTextLen > 0;
    const bool bOverflow = m_hOverflow != nullptr && m_nOverflowLen > 0;
    if (!bText && !bOverflow)
        return;
    // The source is one per process: a typesetting that began inside another would read its
    // cells.
    ASSERT(!CTextSource::IsBusy());
    if (CTextSource::IsBusy())
        return;
    // The callbacks below are static and carry no object, so the source has to live until the
    // leftover cells have been read, not just until the formatter is done.
    CTextSource source(this);
    PROCS procs;
    procs.UngetChars = &CTextSource::TextSourceUngetChars;
    procs.GetChar = &CTextSource::TextSourceGetChar;
    procs.ReadBlock = &CTextSource::TextSourceReadBlock;
    procs.Remaining = &CTextSource::TextSourceRemaining;
    PLACERECT place{int(rect.left), int(rect.top), int(rect.right), int(rect.bottom), kPlaceOverhang, kPlaceStatus};
    OPBLOCK block;
    block.Start.dwFlags = OPMARK_WRITTENBACK;
    block.End.dwFlags = OPMARK_WRITTENBACK;
    BLKATTR attr;
    LINEENV env = m_LineEnv;
    {
        PUBLICRECTFORMAT format(&procs, &place, &attr, &block, &env, kFormatBaseSize);
        FORMATPARAM param;
        format.SetPlaceRect(place);
        format.DoFormat(&param);
        format.EndFormat();
        // The handle and the count are set together, so a null handle comes with a length of 0.
        m_hText = format.GetDestHandle();
        m_nTextLen = m_hText != nullptr ? format.GetDestLength() : 0;
    }
    // Asked only after formatting: what the formatter did not take from the source is the
    // overflow, kept for the next typesetting.
    m_nOverflowLen = CTextSource::TextSourceRemaining(REMAINING_COUNT);
    if (m_nOverflowLen > 0) {
        m_hOverflow = GlobalAlloc(GHND, sizeof(TEXT) * size_t(m_nOverflowLen));
        CLockedCells overflow(m_hOverflow);
        // The read takes its size in bytes, while m_nOverflowLen counts cells.
        int bytes = m_nOverflowLen * int(sizeof(TEXT));
        if (overflow)
            CTextSource::TextSourceReadBlock(overflow.Get(), &bytes, 1);
    }
    // Needs the new m_nTextLen for its limits, and must come before the caret, which is taken from
    // the selection end.
    UpdateSelectionFromBlock(block);
    m_nCaret = m_nSelEnd;
    ASSERT(m_nTextLen == 0 || m_nCaret < m_nTextLen);
}

// Both marks placed give a range, the start mark alone a bare caret; otherwise the old indices
// stay and are only held within the new text.
void CTextItem::UpdateSelectionFromBlock(OPBLOCK& block)
{
    const bool bStart = (block.Start.dwFlags & OPMARK_PLACED) != 0;
    const bool bEnd = (block.End.dwFlags & OPMARK_PLACED) != 0;
    {
        CLockedCells cells(m_hText);
        // Without locked cells the mark's index is used as it came.
        auto forward = [&](int i) { return cells ? NextVisibleCell(cells.Get(), i) : i; };
        if (bStart && bEnd) {
            m_nSelStart = forward(block.Start.nIndex);
            m_nSelEnd = forward(block.End.nIndex);
        } else if (bStart) {
            m_nSelStart = forward(block.Start.nIndex);
            m_nSelEnd = m_nSelStart;
        }
    }
    block.Start.dwFlags &= ~OPMARK_PLACED;
    block.End.dwFlags &= ~OPMARK_PLACED;
    // A text of 10 cells allows indices 0 to 9, so an old selection end of 12 becomes 9; an empty
    // text gives 0.
    const int last = std::max(m_nTextLen - 1, 0);
    m_nSelStart = std::clamp(m_nSelStart, 0, last);
    m_nSelEnd = std::clamp(m_nSelEnd, 0, last);
}
