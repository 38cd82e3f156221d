// One token of a line: a run of characters of one class placed at the pen, or an object
// command handed on, and the space that the pair of classes around the token's end asks for.
#include "textengine/format/rectformat.h"

#include "textengine/format/charwidth.h"
#include "textengine/format/pairtable.h"
#include "textengine/include/commands.h"
#include "textengine/include/extlanguage.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>
#include <vector>

namespace {

// Classes whose placement rules the run step names (the class word's low byte).
constexpr int kTpIdeograph = CHARCLASS_IDEOGRAPH;
constexpr int kTpWordLetter = 1;
constexpr int kTpMarkedCommand = 2;
constexpr int kTpDigit = 11;
constexpr int kTpNumberMark = 13;
constexpr int kTpSpace = 14;
constexpr int kTpLatin = 26;
constexpr int kTpFramed = 27;
constexpr int kTpPlaceholder = CHARCLASS_PLACEHOLDER;

// The pen never reaches 0x8000: a character's x is its code word, which must not read as a
// command.
constexpr int kTpPenLimit = 0x8000;
// The pen counts as past the line's right end from this far beyond it.
constexpr int kTpRightSlack = 3;

// The width flag that brackets a character with TC_CHARMARK cells.
constexpr WORD kTpWidthMarked = 0x0040;
constexpr WORD kTpTurnNone = 0;
constexpr WORD kTpTurnQuarter = 90;
constexpr WORD kTpMarkOn = 1;
constexpr WORD kTpMarkOff = 0;
// Run mark kinds: annotations, and zhuyin symbols set as text.
constexpr int kTpRunMarkZhuyin = 1;
constexpr int kTpRunMarkZhuyinText = 2;
constexpr int kTpRunMarkPinyin = 3;
constexpr WORD kTpZhuyinFirst = 0xA8C4;
constexpr WORD kTpZhuyinLast = 0xA8E9;

// Look-ahead stops at these objects, which count in the pair spacing themselves.
constexpr WORD kTpPeekStops[] = {TC_PAIROBJECT, TC_OVERPRINT, TC_COMPOSITE, TC_SYMBOLOVERPRINT,
                                 TC_SMALLCOMPOSITE, TC_DATAOBJECT, TC_TAB};
// Cells the look-ahead reads from the host at first; it doubles them while commands go on.
constexpr int kTpPeekFirst = 20;

int TpClass(int nClassWord) { return nClassWord & 0xFF; }
bool TpVertical(const RECTFORMAT& f) { return (f.GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0; }

bool TpPeekStops(WORD code)
{
    if (!IsCmt(code) || IsEndCmt(code) || IsBoxCode(code))
        return true;
    return std::find(std::begin(kTpPeekStops), std::end(kTpPeekStops), code) != std::end(kTpPeekStops);
}

int TpClassOf(RECTFORMAT& f, const TEXT& cell)
{
    return f.PlainChars().Class(cell, *f.m_pLineEnv, TpVertical(f));
}

// Raised or lowered characters take the small em of the measure record.
int TpEm(const RECTFORMAT& f)
{
    const SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    const bool small = sf.IsSuperscript() || sf.IsSubscript();
    return int(small ? f.m_WordAttr.m_nSmallEmWidth : f.m_WordAttr.m_nEmWidth);
}

// One measured character.
struct TPMEASURE {
    WORD width = 0;
    int offset = 0;
    WORD flags = 0;
};

// The steps that the placement rules of the classes are made of, over the formatter and the
// class word of the run.
class TPRUN {
public:
    explicit TPRUN(RECTFORMAT& f) : m_f(f), m_wClass(f.m_wClass) {}

    int Class() const { return TpClass(m_wClass); }
    WORD ClassWord() const { return m_wClass; }
    WORD Char() const { return m_f.m_Cur.value; }
    bool AtCommand() const { return IsCmt(m_f.m_Cur.code); }
    bool SameClassNext() const { return !AtCommand() && m_f.m_nNextClass == SHORT(m_wClass); }
    bool PastRight() const { return m_f.m_x >= m_f.m_nLineRight + kTpRightSlack; }
    bool Justifying() const { return (m_f.m_dwFlags & RF_JUSTIFYING) != 0; }

    // The font library of the class becomes the current one, written where it changes.
    // Returns false when nothing changed.
    bool SwitchFont() { return SwitchFontOf(m_wClass); }
    bool SwitchFontOf(WORD wClass)
    {
        const WORD lib = GetFontLibType(wClass);
        SIMPLEFONT& sf = m_f.m_pLineEnv->m_SimpleFont;
        if (lib == FONTLIB_NONE || int(lib) == sf.GetFontLib())
            return false;
        sf.SetFontLib(lib);
        m_f.WriteChar(TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK)));
        return true;
    }
    void SwitchFontOrVoid()
    {
        if (!SwitchFont())
            m_f.WriteChar(TC_VOID, 0);
    }
    TPMEASURE Measure(WORD wChar, int nType)
    {
        TPMEASURE m;
        m.flags = m_f.PlainChars().Measure(&m.width, wChar, nType, *m_f.m_pLineEnv, TpVertical(m_f), &m.offset);
        return m;
    }
    TPMEASURE Measure() { return Measure(Char(), m_wClass); }
    void Turn(WORD flags) { SetTurn((flags & CHARW_TURNED) ? kTpTurnQuarter : kTpTurnNone); }
    void SetTurn(WORD wTurn)
    {
        SIMPLEFONT& sf = m_f.m_pLineEnv->m_SimpleFont;
        if (sf.GetCharAngle() == wTurn)
            return;
        m_f.WriteChar(TC_CHARANGLE, wTurn);
        sf.SetCharAngle(wTurn);
    }
    void Mark(WORD flags, WORD wOn)
    {
        if (flags & kTpWidthMarked)
            m_f.WriteChar(TC_CHARMARK, wOn);
    }
    // Writes the current character at the pen plus the offset and moves the pen by the width,
    // as long as the pen stays below the limit.
    void Put(int nOffset, int nWidth)
    {
        const int x = std::min(m_f.m_x + nOffset, kTpPenLimit - 1);
        PutHeight();
        m_f.WriteChar(WORD(std::max(x, 0) & 0x7FFF), Char());
        if (m_f.m_x + nWidth < kTpPenLimit)
            m_f.m_x += nWidth;
    }
    // The characters' height goes right before a character whenever a command changed it
    // (after the font, turn and mark cells, which a formatted text read again writes before
    // it too), and a mark delayed to the next character lands there.
    void PutHeight() { m_f.EmitVOffset(); }
    void Next()
    {
        m_f.ReadCurrent();
        m_f.m_nNextClass = SHORT(TpClassOf(m_f, m_f.m_Cur));
    }
    void CountStretch() { ++m_f.m_nStretchRun; }
    // The run mark asks for a phonetic annotation: the annotation places the character.
    bool Annotated() const
    {
        const int kind = m_f.m_pLineEnv->m_RunMark.GetKind();
        return kind == kTpRunMarkZhuyin || kind == kTpRunMarkPinyin;
    }
    void Annotate(int nWidth)
    {
        m_dwAnnotation = m_f.AnnotateChar(m_f.m_x, nWidth);
        m_f.m_nNextClass = SHORT(TpClassOf(m_f, m_f.m_Cur));
    }
    void ZhuyinText()
    {
        m_dwAnnotation = m_f.SetZhuyinText();
        m_f.m_nNextClass = SHORT(TpClassOf(m_f, m_f.m_Cur));
    }
    DWORD Annotation() const { return m_dwAnnotation; }

private:
    RECTFORMAT& m_f;
    WORD m_wClass;
    DWORD m_dwAnnotation = 0;
};

// Hanzi: one em apart, at the measure record's offset.
void TpIdeographs(RECTFORMAT& f, TPRUN& run)
{
    run.SetTurn(kTpTurnNone);
    run.SwitchFont();
    const int em = TpEm(f);
    f.m_nRunX = f.m_x + em;
    for (bool first = true;; first = false) {
        if (!first)
            run.CountStretch();
        if (run.Annotated()) {
            run.Annotate(em);
            break;
        }
        run.Put(int(f.m_WordAttr.m_nXOffset), em);
        run.Next();
        if (!run.SameClassNext() || run.PastRight() || f.m_pLineEnv->m_nCharSpace != 0 || run.Justifying()
            || run.Annotated())
            break;
    }
}

// Words: a run of one class (digits and number marks run together within one font library).
// Returns 1 after a run of word letters or of Latin letters, which may be hyphenated.
int TpWordRun(RECTFORMAT& f, TPRUN& run, bool bVoidCell)
{
    const int cls = run.Class();
    if (bVoidCell)
        run.SwitchFontOrVoid();
    else
        run.SwitchFont();
    TPMEASURE m = run.Measure();
    run.Turn(m.flags);
    const bool stretchable = TpVertical(f) && !(m.flags & CHARW_TURNED);
    const bool numbers = cls == kTpDigit || cls == kTpNumberMark;
    for (;;) {
        run.Put(m.offset, m.width);
        run.Next();
        if (run.AtCommand())
            break;
        const WORD next = WORD(f.m_nNextClass);
        const bool goesOn = numbers ? (TpClass(next) == kTpDigit || TpClass(next) == kTpNumberMark)
                                          && GetFontLibType(next) == GetFontLibType(run.ClassWord())
                                    : next == run.ClassWord();
        if (!goesOn)
            break;
        if (bVoidCell && stretchable && (run.PastRight() || run.Justifying()))
            break;
        if (stretchable)
            run.CountStretch();
        m = run.Measure(run.Char(), next);
    }
    return cls == kTpWordLetter || cls == kTpLatin ? 1 : 0;
}

// A single character, bracketed when its width flags mark it; an annotation takes half an em
// (or the character's width).
void TpSingle(RECTFORMAT& f, TPRUN& run, bool bHalfEm)
{
    run.SwitchFont();
    const TPMEASURE m = run.Measure();
    run.Turn(m.flags);
    run.Mark(m.flags, kTpMarkOn);
    if (run.Annotated()) {
        run.Annotate(bHalfEm ? TpEm(f) / 2 : m.width);
    } else {
        run.Put(m.offset, m.width);
        run.Next();
    }
    run.Mark(m.flags, kTpMarkOff);
}

// Spaces: each written where it stands, the pen moved once by their total.
void TpSpaces(RECTFORMAT& f, TPRUN& run)
{
    run.SwitchFont();
    const int x0 = f.m_x;
    f.m_nPairSpace = 0;
    do {
        const TPMEASURE m = run.Measure(run.Char(), f.m_nNextClass < 0 ? run.ClassWord() : f.m_nNextClass);
        run.PutHeight();
        f.WriteChar(WORD(std::clamp(x0 + f.m_nPairSpace + m.offset, 0, kTpPenLimit - 1)), run.Char());
        f.m_nPairSpace += m.width;
        run.Next();
    } while (!run.AtCommand() && f.m_nNextClass == SHORT(run.ClassWord()));
    f.m_x = std::clamp(f.m_x + f.m_nPairSpace, 0, kTpPenLimit - 1);
    f.m_nPairSpace = 0;
}

void TpSimple(TPRUN& run)
{
    run.SwitchFontOrVoid();
    const TPMEASURE m = run.Measure();
    run.Turn(m.flags);
    run.Put(m.offset, m.width);
    run.Next();
}

// A character with its own frame or shade: measured as in a plain environment, set in an em.
void TpFramed(RECTFORMAT& f, TPRUN& run)
{
    const LINEENV plain;
    const WORD ch = run.Char();
    const int measureClass = GetFontSize().CharType(&ch, &plain, TpVertical(f), 0);
    TPMEASURE m;
    m.flags = GetFontSize().GetCharW(&m.width, ch, measureClass, &plain, TpVertical(f), &m.offset, 0);
    run.SwitchFontOf(WORD(GetFontSize().CharType(&ch, f.m_pLineEnv, TpVertical(f), 0)));
    run.Mark(m.flags, kTpMarkOn);
    run.Turn(m.flags);
    const int em = TpEm(f);
    f.m_nRunX = f.m_x + em;
    const bool zhuyin = ch >= kTpZhuyinFirst && ch <= kTpZhuyinLast;
    if (zhuyin && f.m_pLineEnv->m_RunMark.GetKind() == kTpRunMarkZhuyinText) {
        run.ZhuyinText();
    } else {
        run.Put(int(f.m_WordAttr.m_nXOffset), em);
        run.Next();
    }
    run.Mark(m.flags, kTpMarkOff);
}

// The zero-width placeholder: inside a box argument it holds its place; elsewhere it leaves
// only a void cell.
void TpPlaceholder(RECTFORMAT& f, TPRUN& run)
{
    if (f.m_dwFlags & RF_SUBTEXT) {
        run.SetTurn(kTpTurnNone);
        run.Put(0, 0);
    } else {
        f.WriteChar(TC_VOID, 0);
    }
    run.Next();
}

// Any other class: one character, or a run of the same joining character (dashes, ellipses).
void TpOther(const RECTFORMAT& f, TPRUN& run)
{
    run.SwitchFont();
    const TPMEASURE m = run.Measure();
    run.Turn(m.flags);
    run.Mark(m.flags, kTpMarkOn);
    const WORD first = run.Char();
    for (;;) {
        if (run.Annotated()) {
            run.Annotate(m.width);
            break;
        }
        run.Put(m.offset, m.width);
        run.Next();
        if (!(m.flags & CHARW_JOINED) || run.AtCommand())
            break;
        const WORD converted = GetFontSize().ConvertCode(run.Char(), f.m_pLineEnv, TpVertical(f));
        if (converted != first)
            break;
    }
    run.Mark(m.flags, kTpMarkOff);
}

} // namespace

int RECTFORMAT::FormToken()
{
    m_nNextClass = -1;
    // The space asked for after the last token of the line before belongs to that line: a
    // fresh line starts at its left. (A line that carries the rest of a split line goes on
    // from the split, and keeps it.)
    if (m_nTokenStart <= m_nLineStart && m_nState != RFSTATE_CONTINUED)
        m_nPairSpace = 0;
    // A kern read after the previous token (where it might have ended the line) moves the pen
    // before this one, on whichever line this token lands.
    m_x = std::max(0, m_x + m_nPairSpace + m_nPendingKern);
    m_nTokenX0 = SHORT(m_nTokenX0 + m_nPairSpace + m_nPendingKern);
    m_nPendingKern = 0;
    // Where this token starts: a line may end before a space, at this x.
    m_nTokenXBefore = m_x;
    InitGlue();
    m_nModuleBreak = 0;

    int result = 0;
    if (IsCmt(m_Cur.code)) {
        m_wClass = WORD(DispatchSpecial());
    } else {
        m_wClass = WORD(TpClassOf(*this, m_Cur));
        result = PlaceRun();
    }
    DoLineCommands(0);
    m_nTokenStart = SHORT(m_nUsed);
    if (EndsFittingArgumentLine())
        return result;

    if (m_nNextClass == -1 || m_Cur.code == TC_LINERECORD) {
        TEXT next = m_Cur;
        if (m_Cur.code == TC_LINERECORD || m_Cur.code == TC_CHARSPACE)
            PeekNextChar(&next, nullptr);
        m_nNextClass = SHORT(TpClassOf(*this, next));
    }
    if (TpClass(m_wClass) != kTpPlaceholder && TpClass(m_nNextClass) != kTpPlaceholder)
        SetPairSpace(m_wClass, WORD(m_nNextClass));
    return result;
}

int RECTFORMAT::PlaceRun()
{
    TPRUN run(*this);
    const int cls = run.Class();
    int result = 0;
    switch (cls) {
    case kTpIdeograph:
        TpIdeographs(*this, run);
        break;
    case kTpWordLetter:
    case kTpMarkedCommand:
    case kTpDigit:
    case kTpNumberMark:
        result = TpWordRun(*this, run, false);
        break;
    case 25:
    case kTpLatin:
        result = TpWordRun(*this, run, true);
        break;
    case 4: case 5: case 6: case 7:
        TpSingle(*this, run, true);
        break;
    case 12: case 17: case 18:
        TpSingle(*this, run, false);
        break;
    case kTpSpace:
        TpSpaces(*this, run);
        break;
    case 20: case 21: case 22: case 23: case 24:
        TpSimple(run);
        break;
    case kTpFramed:
        TpFramed(*this, run);
        break;
    case kTpPlaceholder:
        TpPlaceholder(*this, run);
        break;
    default:
        TpOther(*this, run);
        break;
    }
    if (!(cls == kTpPlaceholder && (m_dwFlags & RF_SUBTEXT)))
        SetCharExtent(run.Annotation());
    m_nTokenX1 = SHORT(m_x);
    m_nTokenXAfter = m_x;
    return result;
}

void RECTFORMAT::SetPairSpace(WORD wLeftClass, WORD wRightClass)
{
    const LINEENV& env = *m_pLineEnv;
    PAIRRULE rule;
    rule.dwClassSpace = env.GetClassSpace();
    rule.bVertical = TpVertical(*this);
    rule.bUpright = env.m_SimpleFont.GetUpright();
    rule.bBreakEveryPair = IsEndAnyPair();
    // The language modules answer for a pair of two languages, or for a pair in the language of
    // a module; a pair of the same language in language 0 is the table's.
    const bool sameLanguage = (wLeftClass & CHARCLASS_LANGUAGEMASK) == (wRightClass & CHARCLASS_LANGUAGEMASK);
    if (sameLanguage && env.m_SimpleFont.GetLanguage() == 0) {
        m_dwPairFlags = PlainChars().PairFlags(wLeftClass, wRightClass, rule);
    } else {
        const int rowL = PairRow(wLeftClass);
        const int rowR = PairRow(wRightClass);
        DWORD flags = m_dwPairFlags;
        if (!GetExtLanguage()->ExtGetPairSpace(wLeftClass, wRightClass, &env, rule.bVertical, &flags))
            flags = PairTableFlags(rowL, rowR);
        m_dwPairFlags = AdjustPairFlags(flags, rowL, rowR, rule);
    }
    m_nPairModuleBreak = m_nModuleBreak;

    m_nPairSpace = PairDivisorSpace(m_dwPairFlags, int(m_WordAttr.m_nEmWidth));
    if (TpClass(wRightClass) != kTpPlaceholder) {
        m_nPairSpace += int(env.m_nCharSpace) + m_nPendingSpace;
        m_nPendingSpace = 0;
    }
    m_nPairSpace += TightenSpace(env.GetTighten(), wLeftClass, wRightClass, TpEm(*this));
}

void RECTFORMAT::SetCharExtent(DWORD dwAnnotation)
{
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const int h = int(m_WordAttr.m_nLineHeight);
    int e = 0;
    if (!TpVertical(*this))
        e = h * sf.GetBaseRatio() / 256;
    else if (GetBlkAttr().dwFlags & BLKATTR_REVERSED)
        e = h - h * sf.GetCentreRatio() / 256;
    else
        e = h * sf.GetCentreRatio() / 256;
    const int s = m_nBaseShift;
    const int annTop = SHORT(HIWORD(dwAnnotation));
    const int annBottom = SHORT(LOWORD(dwAnnotation));
    m_nCharTop = SHORT(std::min(s - e, -e) + annTop);
    m_nCharBottom = SHORT(std::max(h + s - e, h - e) + annBottom);
}

int RECTFORMAT::PeekNextChar(TEXT* pCell, WORD* pMark)
{
    if (pMark)
        *pMark = 0;
    // The cells after the current one are read without moving the host's read position, so
    // nothing has to be handed back.
    std::vector<TEXT> cells{m_Cur};
    int wanted = kTpPeekFirst;
    int skipped = 0;
    size_t i = 0;
    for (;;) {
        while (i < cells.size() && !TpPeekStops(cells[i].code)) {
            if (pMark && cells[i].code == TC_POSMARK)
                *pMark = cells[i].value;
            int next = int(i);
            Addp(&cells[i], &next);
            i = size_t(next);
            ++skipped;
        }
        if (i < cells.size())
            break;
        const int remaining = m_pRemaining ? m_pRemaining(REMAINING_COUNT) : 0;
        if (remaining <= int(cells.size()) - 1 || !m_pReadBlock) {
            cells.push_back(TEXT{TC_TEXTEND, 0});
            i = cells.size() - 1;
            break;
        }
        std::vector<TEXT> ahead(size_t(std::min(wanted, remaining)));
        int bytes = int(ahead.size() * sizeof(TEXT));
        if (!m_pReadBlock(ahead.data(), &bytes, 0) || bytes <= int((cells.size() - 1) * sizeof(TEXT))) {
            cells.push_back(TEXT{TC_TEXTEND, 0});
            i = cells.size() - 1;
            break;
        }
        cells.resize(1);
        cells.insert(cells.end(), ahead.begin(), ahead.begin() + bytes / int(sizeof(TEXT)));
        wanted *= 2;
    }
    *pCell = cells[i];
    return skipped;
}
