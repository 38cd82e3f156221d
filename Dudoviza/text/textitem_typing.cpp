// Typing, deleting and Enter. Attributes of the current settings that differ from those in
// force at the caret are written as commands in front of the typed character, and their
// restoring commands after the caret's mark, so that the text after it keeps its own.
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"

#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "textengine/include/envcommands.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A byte with this bit set opens a two-byte character in InsertChar, unless a lead byte is already
// waiting.
constexpr BYTE kLeadByteBit = 0x80;
constexpr WORD kWeightBoldBit = 0x08;
constexpr WORD kWeightIndexMask = 0x07;
constexpr WORD kSlantAngleMask = 0x1F;
constexpr WORD kSlantNegativeBit = 0x20;
// Positive angles take the words 0-31 and negative ones 33-63, so -20 is stored as 32 + 20 = 52.
constexpr int kSlantNegativeBase = 32;
constexpr WORD kSlantWordMask = 0x3F;
constexpr WORD kScriptOn = 1;
constexpr WORD kScriptOff = 0;
// The library number sits above the font id, so adding an id to this base gives the complete value
// of a font command.
constexpr WORD kChineseFontBase = FONTLIB_CHINESE << FONTLIB_SHIFT;
// Stands in the text where the caret belongs, so that the caret can be found again after the cells
// have been laid out anew.
constexpr TEXT kCaretMark{TC_POSMARK, POSMARK_START};
constexpr TEXT kVoidCell{TC_VOID, 0};
constexpr TEXT kParagraphEnd{TC_LINEEND, 0};

// The attributes in force at a place of the text, as typing compares them.
struct CaretAttributes {
    int nScript;   // kScriptNormal, kScriptSuper or kScriptSub
    bool bBold;
    int nWeight;   // weight index, bits 0-2
    bool bItalic;
    WORD wSlant;   // the slant word
};

// Turns the environment that ScanLineEnv gathered into values comparable with the settings.
// Superscript wins if the font reports both scripts. The low five slant bits hold the angle for
// either sign: 52 & 0x1F = 20, so a negative slant reads as italic too.
CaretAttributes ReadAttributes(const LINEENV& env)
{
    const SIMPLEFONT& sf = env.m_SimpleFont;
    CaretAttributes a{};
    a.nScript = sf.IsSuperscript() ? kScriptSuper : sf.IsSubscript() ? kScriptSub : kScriptNormal;
    a.bBold = (env.m_wWeight & kWeightBoldBit) != 0;
    a.nWeight = env.m_wWeight & kWeightIndexMask;
    a.wSlant = env.m_wSlant;
    a.bItalic = (env.m_wSlant & kSlantAngleMask) != 0;
    return a;
}

// The weight index counts only when both sides are bold. Two regular texts with different indexes
// are equal, since regular weight is written as 0 whatever the index.
bool WeightChanges(const CTextSettings& s, const CaretAttributes& a)
{
    return bool(s.m_bBold) != a.bBold || (s.m_bBold && a.bBold && s.m_nWeight != a.nWeight);
}

bool SlantChanges(const CTextSettings& s, const CaretAttributes& a)
{
    return bool(s.m_bItalic) != a.bItalic || (a.bItalic && s.m_nSlant != 0);
}

// Upright text is 0. The result must fit six bits, so a negative slant may go down to -31, which
// gives 63.
WORD SlantWord(const CTextSettings& s)
{
    if (!s.m_bItalic)
        return 0;
    const int word = s.m_nSlant >= 0 ? s.m_nSlant : kSlantNegativeBase - s.m_nSlant;
    ASSERT((word & ~kSlantWordMask) == 0);
    return WORD(word);
}

// The library-0 id of a display name among the enumerated fonts, or 0.
WORD EnumeratedFontId(const CString& strName)
{
    // The table holds its names as GB18030 bytes, so the name is converted once and then compared
    // byte by byte.
    const std::string name = platform::Gb18030FromUtf8(strName.str());
    for (int i = 0; i < CTextDefStyle::m_nFontStyles; ++i) {
        const STYLEREC& rec = CTextDefStyle::m_FontStyles[size_t(i)];
        // The length is bounded because a name may fill its field without a terminator. Comparing
        // lengths first keeps memcmp inside the field and stops a mere prefix from matching.
        if (strnlen(rec.szDisplayName, sizeof(rec.szDisplayName)) == name.size()
            && std::memcmp(rec.szDisplayName, name.data(), name.size()) == 0)
            return rec.wId;
    }
    return 0;
}

// The library-1 font value of a display name: the built-in Chinese table, then the GB2312 fonts;
// 0 when neither has it.
WORD ChineseFontValue(const CString& strName)
{
    const std::string name = platform::Gb18030FromUtf8(strName.str());
    auto find = [&name](const STYLEREC* p, int n) -> const STYLEREC* {
        for (int i = 0; i < n; ++i)
            if (strnlen(p[i].szDisplayName, 32) == name.size() && std::memcmp(p[i].szDisplayName, name.data(), name.size()) == 0)
                return &p[i];
        return nullptr;
    };
    const STYLEREC* p = find(CTextDefStyle::m_ChineseStyles, CTextDefStyle::m_nChineseStyles);
    if (p == nullptr)
        p = find(CTextDefStyle::m_GBStyles.data(), CTextDefStyle::m_nGBStyles);
    return p ? WORD(p->wId + kChineseFontBase) : 0;
}

// The cells a typed character takes beside itself and the caret's mark.
int AttributeCellCount(const CTextItem& item, const CTextSettings& s, const LINEENV& env, const CaretAttributes& a)
{
    const SIMPLEFONT& sf = env.m_SimpleFont;
    // The character and the caret's mark. Each attribute adds a front command and its restoring
    // partner, so the sum stays even.
    int n = 2;
    n += item.m_bChineseFontPending ? 2 : 0;
    n += item.m_bLatinFontPending ? 2 : 0;
    n += sf.GetXSize() != s.m_nXSize ? 2 : 0;
    n += sf.GetYSize() != s.m_nYSize ? 2 : 0;
    // A change between superscript and subscript needs one command to end the old script and one
    // to start the new, on both sides.
    n += a.nScript != s.m_nScript ? 4 : 0;
    n += WeightChanges(s, a) ? 2 : 0;
    n += SlantChanges(s, a) ? 2 : 0;
    return n;
}

// Writes front commands at pos + k and their restoring partners at pos + n - 1 - k.
class CPairWriter {
public:
    // The two halves mirror each other around the character and the mark. With nPos 10 and nCount
    // 6, the first pair goes to cells 10 and 15, the second to 11 and 14, and the character and
    // mark to 12 and 13. The attribute set last is therefore restored first.
    CPairWriter(TEXT* pCells, int nPos, int nCount) : m_pCells(pCells), m_nPos(nPos), m_nCount(nCount) {}
    void Front(TEXT cell, int nOffset = 0) { m_pCells[m_nPos + m_k + nOffset] = cell; }
    void Back(TEXT cell, int nOffset = 0) { m_pCells[m_nPos + m_nCount - 1 - m_k - nOffset] = cell; }
    void Next(int nSlots = 1) { m_k += nSlots; }
    int Slot() const { return m_k; }

private:
    TEXT* m_pCells;
    int m_nPos;
    int m_nCount;
    int m_k = 0;
};

// Slot 0 ends the script in force and slot 1 starts the new one. From superscript to subscript the
// front reads superscript off, subscript on; after the mark come subscript off, superscript on.
// The caller must have found that the scripts differ.
void WriteScriptCells(CPairWriter& w, int nScript, const CaretAttributes& a)
{
    switch (nScript) {
    case kScriptNormal:
        if (a.nScript == kScriptSuper) {
            w.Front({TC_SUPERSCRIPT, kScriptOff});
            w.Back({TC_SUPERSCRIPT, kScriptOn});
        } else if (a.nScript == kScriptSub) {
            w.Front({TC_SUBSCRIPT, kScriptOff});
            w.Back({TC_SUBSCRIPT, kScriptOn});
        }
        break;
    case kScriptSuper:
        if (a.nScript == kScriptSub) {
            w.Front({TC_SUBSCRIPT, kScriptOff});
            w.Back({TC_SUBSCRIPT, kScriptOn});
        }
        w.Front({TC_SUPERSCRIPT, kScriptOn}, 1);
        w.Back({TC_SUPERSCRIPT, kScriptOff}, 1);
        break;
    case kScriptSub:
        if (a.nScript == kScriptSuper) {
            w.Front({TC_SUPERSCRIPT, kScriptOff});
            w.Back({TC_SUPERSCRIPT, kScriptOn});
        }
        w.Front({TC_SUBSCRIPT, kScriptOn}, 1);
        w.Back({TC_SUBSCRIPT, kScriptOff}, 1);
        break;
    default:
        ASSERT(FALSE);
    }
    // Both slots are used up even if one was not written, to agree with the 4 cells counted for a
    // script change.
    w.Next(2);
}

} // namespace

// Takes one byte per call and returns 1 once a character has been written, 0 while a lead byte
// waits or when nothing could be inserted. The bytes 0xD6 and 0xD0 arrive in two calls and become
// the single character 0xD6D0.
int CTextItem::InsertChar(UINT nChar, const CTextSettings& settings)
{
    const int lo = std::min(m_nSelStart, m_nSelEnd), hi = std::max(m_nSelStart, m_nSelEnd);
    m_chInput = BYTE(nChar & 0xFF);
    if ((m_chInput & kLeadByteBit) != 0 && !m_bLeadPending) {
        m_chLead = m_chInput;
        m_bLeadPending = 1;
        return 0;
    }
    // Without a waiting lead byte the high half must be 0, so that 'A' becomes 0x0041 and not a
    // mixture with an earlier lead.
    if (!m_bLeadPending)
        m_chLead = 0;
    m_bLeadPending = 0;
    const TEXT character{0, WORD((m_chLead << 8) | m_chInput)};
    ASSERT(m_nCaret >= 0 && m_nCaret < m_nTextLen);
    if (m_nCaret < 0 || m_nCaret >= m_nTextLen)
        return 0;

    bool more = false;
    LINEENV env = m_LineEnv;
    int from = lo, to = hi;
    {
        // The cells are locked in short scopes, and again after InsertCells, so that no pointer
        // into the block is held while it may be reallocated.
        CLockedCells cells(m_hText);
        from = PrevBoundary(cells.Get(), lo);
        to = PrevBoundary(cells.Get(), hi);
        more = HasCharAfter(cells.Get(), m_nCaret);
        // Scans a copy of the item's environment up to the upper end of the selection, before the
        // selection is cleared. Those are the attributes that the text behind it has and must
        // keep.
        ScanLineEnv(cells.Get(), 0, to, &env, nullptr);
    }
    if (m_nSelEnd != m_nSelStart) {
        ASSERT(m_nCaret == m_nSelEnd);
        ClearRange(from, to);
        m_nSelEnd = m_nSelStart;
    }
    const CaretAttributes a = ReadAttributes(env);
    const int n = AttributeCellCount(*this, settings, env, a);
    int pos = 0;
    {
        CLockedCells cells(m_hText);
        pos = PrevBoundary(cells.Get(), m_nCaret);
    }
    // On failure the font flags stay set, so the next character typed still brings its font
    // commands.
    if (!InsertCells(pos, n))
        return 0;
    CLockedCells cells(m_hText);
    CPairWriter w(cells.Get(), pos, n);
    const SIMPLEFONT& sf = env.m_SimpleFont;
    // Fonts go by the pending flags, whereas the sizes and styles below are compared with the
    // values in force.
    if (m_bChineseFontPending) {
        w.Front({TC_FONT, ChineseFontValue(settings.m_strChineseFont)});
        // Fonts and sizes are restored only if a character follows the caret. The partner's slot
        // is reserved either way.
        if (more)
            w.Back({TC_FONT, WORD(sf.GetLibFont(FONTLIB_CHINESE) + kChineseFontBase)});
        w.Next();
    }
    if (m_bLatinFontPending) {
        w.Front({TC_FONT, EnumeratedFontId(settings.m_strLatinFont)});
        if (more)
            w.Back({TC_FONT, sf.GetLibFont(FONTLIB_TRUETYPE)});
        w.Next();
    }
    if (sf.GetXSize() != settings.m_nXSize) {
        w.Front({TC_XSIZE, WORD(settings.m_nXSize)});
        if (more)
            w.Back({TC_XSIZE, sf.GetXSize()});
        w.Next();
    }
    if (sf.GetYSize() != settings.m_nYSize) {
        w.Front({TC_YSIZE, WORD(settings.m_nYSize)});
        if (more)
            w.Back({TC_YSIZE, sf.GetYSize()});
        w.Next();
    }
    if (a.nScript != settings.m_nScript)
        WriteScriptCells(w, settings.m_nScript, a);
    if (WeightChanges(settings, a)) {
        // Bold is stored as the index plus 8, so weight 3 gives 11, and regular weight is 0.
        w.Front({TC_WEIGHT, WORD(settings.m_bBold ? settings.m_nWeight + kWeightBoldBit : 0)});
        w.Back({TC_WEIGHT, WORD(a.bBold ? a.nWeight + kWeightBoldBit : 0)});
        w.Next();
    }
    if (SlantChanges(settings, a)) {
        w.Front({TC_SLANT, SlantWord(settings)});
        w.Back({TC_SLANT, a.wSlant});
        w.Next();
    }
    w.Front(character);
    w.Back(kCaretMark);
    // By now the slot equals the number of pairs, which is n / 2 - 1. This catches any
    // disagreement with AttributeCellCount.
    ASSERT(n / 2 == w.Slot() + 1);
    m_bLatinFontPending = m_bChineseFontPending = 0;
    return 1;
}

void CTextItem::MarkCaret()
{
    // Typesetting without a mark would keep the caret's old index, which the new layout may
    // give to another cell.
    if (m_nCaret >= 0 && m_nCaret < m_nTextLen && InsertCells(m_nCaret, 1)) {
        CLockedCells cells(m_hText);
        cells[m_nCaret] = kCaretMark;
    }
}

// Overwrites the nearest visible cell before the caret with the mark, so the text keeps its length
// and the commands passed over stay in place.
int CTextItem::DeleteBack()
{
    if (m_nSelEnd != m_nSelStart)
        return DeleteSelection();
    {
        CLockedCells cells(m_hText);
        for (int k = std::min(m_nCaret, m_nTextLen) - 1; cells && k >= 0; --k)
            if (IsVisibleCell(cells.Get(), k)) {
                cells[k] = kCaretMark;
                return 1;
            }
    }
    // Nothing visible stands before the caret, so only the mark is set.
    MarkCaret();
    return 1;
}

// Serves the Delete key as well: with nothing selected it removes what follows the caret.
int CTextItem::DeleteSelection()
{
    if (m_nSelEnd != m_nSelStart) {
        const int lo = std::min(m_nSelStart, m_nSelEnd), hi = std::max(m_nSelStart, m_nSelEnd);
        ClearRange(lo, hi);
        m_nSelEnd = m_nSelStart;
        // The range is already cleared here, so a failure to grow costs only the mark.
        if (!GrowText(1))
            return 1;
        CLockedCells cells(m_hText);
        ShiftCells(cells.Get(), hi, 1);
        cells[hi] = kCaretMark;
        return 1;
    }
    bool bDone = false;
    {
        // The lock must end before MarkCaret, which inserts a cell.
        CLockedCells cells(m_hText);
        bDone = DeleteForward(cells.Get());
    }
    if (!bDone)
        MarkCaret();
    return 1;
}

// Replaces the next character, or joins the next paragraph when a paragraph end comes first. It
// works within the existing cells and never changes their number. False means that nothing was
// changed and the caller has to set the mark.
bool CTextItem::DeleteForward(TEXT* pCells)
{
    TEXT* cells = pCells;
    for (int i = std::max(m_nCaret, 0); cells && i < m_nTextLen; ++i) {
        if (IsCharCell(cells, i)) {
            cells[i] = kCaretMark;
            return true;
        }
        if (!IsParagraphEnd(cells, i))
            continue;
        int j = i + 1;
        while (j < m_nTextLen && !IsVisibleCell(cells, j))
            ++j;
        // No visible cell follows, so this paragraph end closes the text and stays.
        if (j >= m_nTextLen)
            return false;
        // With the end at 5, commands at 6 and 7 and a character at 8, the commands move to 5 and
        // 6, the mark goes to 7 and the character stays at 8.
        if (IsCharCell(cells, j)) {
            // The paragraph end goes; the commands between keep their order.
            std::memmove(cells + i, cells + i + 1, sizeof(TEXT) * size_t(j - 1 - i));
            cells[j - 1] = kCaretMark;
        } else {
            // The next paragraph is empty: it goes.
            cells[i] = kCaretMark;
            cells[i + 1] = kParagraphEnd;
            for (int k = i + 2; k <= j; ++k)
                cells[k] = kVoidCell;
        }
        return true;
    }
    return false;
}

// Puts the mark behind the new paragraph end, so the caret moves to the start of the new
// paragraph. With i = 7 the end goes to 7, the mark to 8, and the former cell 7 moves to 9. The
// result is 1 even when nothing could be inserted.
int CTextItem::InsertParagraph()
{
    int i = 0;
    {
        CLockedCells cells(m_hText);
        if (!cells)
            return 1;
        i = PrevBoundary(cells.Get(), std::min(m_nCaret, m_nTextLen - 1));
    }
    if (!GrowText(2))
        return 1;
    CLockedCells cells(m_hText);
    ShiftCells(cells.Get(), i, 2);
    cells[i] = kParagraphEnd;
    cells[i + 1] = kCaretMark;
    return 1;
}
