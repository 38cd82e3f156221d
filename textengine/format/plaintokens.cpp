// The short way through the line loop for runs of plain characters: a barcode's digits with a
// kern between each two, a label's letters, a number in a line. For such a token the loop's
// steps (the commands at the top of a step, the token's set-up, the dispatch on its class, the
// run, the commands after it, the class of the cell after it, the pair space and the break
// record) come down to a few reads of kept answers, yet each passes the general dispatch and
// asks the environment again. Here one loop takes them in the same order with the same cells
// and state, reading what the environment gives a run once for as long as no command step
// runs, and hands the loop back at the top of a step wherever a cell or the environment asks
// for more: a double-byte or special character, a language of a module, vertical setting,
// alignment runs, justifying, a box argument. A run of commands after a token goes through the
// general command steps; only a lone kern, the most common, is taken here.
#include "textengine/format/rectformat.h"

#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/pairtable.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>
#include <climits>

namespace {

// The word classes whose runs the short way places (the class word's low byte): word letters,
// digits and number marks, and the two Latin classes whose run opens with a void cell where
// the font library stays.
constexpr int kPtWordLetter = 1;
constexpr int kPtDigit = 11;
constexpr int kPtNumberMark = 13;
constexpr int kPtVoidLetter = 25;
constexpr int kPtLatin = 26;
constexpr WORD kPtClassMask = 0xFF;
// Codes from here on are double-byte characters, which the kept answers never hold.
constexpr WORD kPtFirstDoubleByte = 0x100;
// As the token steps have them: the pen's limit, the slack past the line's right end, the
// character angles and the baseline ratio's scale.
constexpr int kPtPenLimit = 0x8000;
constexpr WORD kPtXMask = 0x7FFF;
constexpr int kPtRightSlack = 3;
constexpr WORD kPtTurnNone = 0;
constexpr WORD kPtTurnQuarter = 90;
constexpr int kPtRatioScale = 256;
constexpr WORD kPtNoClass = 0xFFFF;

int PtClass(int nClassWord) { return nClassWord & kPtClassMask; }

bool PtVoidRun(int nClass) { return nClass == kPtVoidLetter || nClass == kPtLatin; }

bool PtWordRun(int nClass)
{
    return nClass == kPtWordLetter || nClass == kPtDigit || nClass == kPtNumberMark || PtVoidRun(nClass);
}

bool PtNumber(int nClass) { return nClass == kPtDigit || nClass == kPtNumberMark; }

// A character cell the kept answers hold in the environment's language.
bool PtPlainCell(const TEXT& cell) { return !IsCmt(cell.code) && cell.value < kPtFirstDoubleByte; }

// What the short way asks of the block, the line and the environment before every run.
bool PtApplies(const RECTFORMAT& f)
{
    return f.m_pLineEnv->m_SimpleFont.GetLanguage() == 0 && !(f.GetBlkAttr().dwFlags & BLKATTR_VERTICAL)
           && !(f.m_dwFlags & (RF_SUBTEXT | RF_JUSTIFYING)) && !f.m_CentreRun.wKind && !f.m_RightRun.wKind;
}

// What a run of tokens reads of the environment, found once: nothing but the tokens and lone
// kerns between them changes it until a command step runs.
class PTRUN {
public:
    PTRUN(RECTFORMAT& f, PLAINCHARS& plain) : m_f(f), m_plain(plain), m_env(*f.m_pLineEnv)
    {
        m_bClasses = plain.ClassesAre(m_env);
        m_bWidths = plain.WidthsAre(m_env, FALSE);
        // The extent of every character of the run: the line height from the baseline ratio,
        // about the baseline shift.
        const int h = int(f.m_WordAttr.m_nLineHeight);
        const int e = h * m_env.m_SimpleFont.GetBaseRatio() / kPtRatioScale;
        m_nCharTop = SHORT(std::min(f.m_nBaseShift - e, -e));
        m_nCharBottom = SHORT(std::max(h + f.m_nBaseShift - e, h - e));
    }

    // PLAINCHARS::Class in the run's environment.
    int Class(const TEXT& cell)
    {
        if (IsCmt(cell.code))
            return CommandClass(cell.code, cell.value);
        int cls = 0;
        if (m_bClasses && PtPlainCell(cell) && m_plain.KeptClass(BYTE(cell.value), &cls))
            return cls;
        cls = m_plain.Class(cell, m_env, FALSE);
        m_bClasses = m_plain.ClassesAre(m_env);
        return cls;
    }
    // PLAINCHARS::Measure in the run's environment (a run of digits may go on into full-width
    // ones, whose widths are never kept).
    WORD Measure(WORD* pWidth, WORD wChar, int nType, int* pOffset)
    {
        WORD flags = 0;
        if (m_bWidths && wChar < kPtFirstDoubleByte && m_plain.KeptWidth(BYTE(wChar), pWidth, pOffset, &flags))
            return flags;
        flags = m_plain.Measure(pWidth, wChar, nType, m_env, FALSE, pOffset);
        m_bWidths = m_plain.WidthsAre(m_env, FALSE);
        return flags;
    }
    WORD FontLibOf(WORD wClass)
    {
        if (wClass != m_wLibClass) {
            m_wLib = GetFontLibType(wClass);
            m_wLibClass = wClass;
        }
        return m_wLib;
    }
    // SetPairSpace: the flags and the space of a pair met before in the run are the same again;
    // only the space a command left pending is added anew.
    void SetPairSpace(WORD wLeft, WORD wRight)
    {
        RECTFORMAT& f = m_f;
        if (m_bPairKept && wLeft == m_wPairLeft && wRight == m_wPairRight) {
            f.m_dwPairFlags = m_dwPairFlags;
            f.m_nPairModuleBreak = f.m_nModuleBreak;
            f.m_nPairSpace = m_nPairSpace + f.m_nPendingSpace;
            f.m_nPendingSpace = 0;
            return;
        }
        const int pending = f.m_nPendingSpace;
        f.SetPairSpace(wLeft, wRight);
        // A pair of two languages is a module's, which reads the flags before it.
        m_bPairKept = (wLeft & CHARCLASS_LANGUAGEMASK) == (wRight & CHARCLASS_LANGUAGEMASK);
        m_wPairLeft = wLeft;
        m_wPairRight = wRight;
        m_dwPairFlags = f.m_dwPairFlags;
        m_nPairSpace = f.m_nPairSpace - pending;
    }
    SHORT CharTop() const { return m_nCharTop; }
    SHORT CharBottom() const { return m_nCharBottom; }

private:
    RECTFORMAT& m_f;
    PLAINCHARS& m_plain;
    const LINEENV& m_env;
    bool m_bClasses = false;
    bool m_bWidths = false;
    WORD m_wLibClass = kPtNoClass;
    WORD m_wLib = FONTLIB_NONE;
    bool m_bPairKept = false;
    WORD m_wPairLeft = 0;
    WORD m_wPairRight = 0;
    DWORD m_dwPairFlags = 0;
    int m_nPairSpace = 0;
    SHORT m_nCharTop = 0;
    SHORT m_nCharBottom = 0;
};

// How a token ended.
struct PTSTEP {
    int nHyphenWord = 0;     // AddBreakPoint's argument: a word that may be hyphenated
    bool bNextKnown = false; // m_nNextClass is the class of the current cell
    bool bCommands = false;  // a command step ran: the run's readings may be stale
};

// The font library of the class becomes the current one (written where it changes), or a void
// cell goes where the class asks for one.
void PtSwitchFont(RECTFORMAT& f, WORD wLib, int nClass)
{
    SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    if (wLib != FONTLIB_NONE && int(wLib) != sf.GetFontLib()) {
        sf.SetFontLib(wLib);
        f.PutCell(TC_FONT, WORD((wLib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(wLib) & FONTVALUE_IDMASK)));
    } else if (PtVoidRun(nClass)) {
        f.PutCell(TC_VOID, 0);
    }
}

// The run's turn, from its first character's width flags.
void PtTurn(RECTFORMAT& f, WORD wFlags)
{
    SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    const WORD turn = (wFlags & CHARW_TURNED) ? kPtTurnQuarter : kPtTurnNone;
    if (sf.GetCharAngle() != turn) {
        f.PutCell(TC_CHARANGLE, turn);
        sf.SetCharAngle(turn);
    }
}

// The current character at the pen plus the offset, the pen moved by the width while it stays
// below its limit; the characters' height before it where a command changed it.
void PtPut(RECTFORMAT& f, int nOffset, WORD wWidth)
{
    const int x = std::min(f.m_x + nOffset, kPtPenLimit - 1);
    if (f.m_nVOffset + f.m_nCharShift != f.m_nWrittenOffset || (f.m_dwFlags & (RF_DELAYSTART | RF_DELAYEND)))
        f.EmitVOffset();
    f.PutCell(WORD(std::max(x, 0) & kPtXMask), f.m_Cur.value);
    if (f.m_x + wWidth < kPtPenLimit)
        f.m_x += wWidth;
}

// One token: the run of the class and what follows it, as FormToken with PlaceRun's word run.
PTSTEP PtPlaceToken(RECTFORMAT& f, PTRUN& run, WORD wClass)
{
    // The token's set-up.
    if (f.m_nTokenStart <= f.m_nLineStart && f.m_nState != RFSTATE_CONTINUED)
        f.m_nPairSpace = 0;
    const int move = f.m_nPairSpace + f.m_nPendingKern;
    f.m_x = std::max(0, f.m_x + move);
    f.m_nTokenX0 = SHORT(f.m_nTokenX0 + move);
    f.m_nPendingKern = 0;
    f.m_nTokenXBefore = f.m_x;
    f.InitGlue();
    f.m_nModuleBreak = 0;
    f.m_wClass = wClass;

    // The run: every character of the class (digits and number marks together within one
    // font library) at the pen.
    const int cls = PtClass(wClass);
    const WORD lib = run.FontLibOf(wClass);
    WORD width = 0;
    int offset = 0;
    PtSwitchFont(f, lib, cls);
    PtTurn(f, run.Measure(&width, f.m_Cur.value, wClass, &offset));
    const bool numbers = PtNumber(cls);
    for (;;) {
        PtPut(f, offset, width);
        f.ReadCurrent();
        f.m_nNextClass = SHORT(run.Class(f.m_Cur));
        if (IsCmt(f.m_Cur.code))
            break;
        const WORD next = WORD(f.m_nNextClass);
        const bool goesOn = numbers ? PtNumber(PtClass(next)) && run.FontLibOf(next) == lib : next == wClass;
        if (!goesOn)
            break;
        run.Measure(&width, f.m_Cur.value, next, &offset);
    }
    f.m_nCharTop = run.CharTop();
    f.m_nCharBottom = run.CharBottom();
    f.m_nTokenX1 = SHORT(f.m_x);
    f.m_nTokenXAfter = f.m_x;

    // The commands after the token: a lone kern before the next character moves the next
    // token; anything more goes through the command steps.
    PTSTEP step;
    step.nHyphenWord = cls == kPtWordLetter || cls == kPtLatin ? 1 : 0;
    step.bNextKnown = !IsCmt(f.m_Cur.code);
    if (f.m_Cur.code == TC_KERN) {
        f.m_nPendingKern = std::clamp(f.m_nPendingKern + SHORT(f.m_Cur.value), SHRT_MIN, SHRT_MAX);
        const int slot = f.m_nUsed;
        f.PutCell(TC_KERN, f.m_Cur.value);
        f.ReadCurrent();
        f.m_nNextClass = -1;
        if (IsCmt(f.m_Cur.code)) {
            f.LineCommandsAfterKern(0, slot);
            step.bCommands = true;
        }
    } else if (IsCmt(f.m_Cur.code)) {
        f.DoLineCommands(0);
        step.bCommands = true;
    }
    f.m_nTokenStart = SHORT(f.m_nUsed);

    // The class after the token and the pair space before it; past a command step, in the
    // environment as it now stands.
    if (f.m_nNextClass == -1 || f.m_Cur.code == TC_LINERECORD) {
        TEXT next = f.m_Cur;
        const bool peek = f.m_Cur.code == TC_LINERECORD || f.m_Cur.code == TC_CHARSPACE;
        if (peek)
            f.PeekNextChar(&next, nullptr);
        f.m_nNextClass = SHORT(step.bCommands ? f.PlainChars().Class(next, *f.m_pLineEnv, FALSE) : run.Class(next));
        step.bNextKnown = !peek;
    }
    if (PtClass(f.m_nNextClass) != CHARCLASS_PLACEHOLDER) {
        if (step.bCommands)
            f.SetPairSpace(wClass, WORD(f.m_nNextClass));
        else
            run.SetPairSpace(wClass, WORD(f.m_nNextClass));
    }
    return step;
}

// AddBreakPoint where the token leaves nothing to record but its extent, the same as the
// token's before it: no glue, no break after it, a character next.
void PtAddBreakPoint(RECTFORMAT& f, int nHyphenWord)
{
    const int e = f.m_nExtentIndex;
    const bool plain = f.m_nCharTop != f.m_nCharBottom
                       && !(f.m_dwPairFlags & (GLUE_STRETCH | GLUE_SHRINK | GLUE_LINEEND)) && !f.m_nStretchRun
                       && !f.m_bForced && !IsCmt(f.m_Cur.code) && PtClass(f.m_wClass) != CHARCLASS_SPACE && e >= 0
                       && f.m_pExtent[e].nTop == f.m_nCharTop && f.m_pExtent[e].nBottom == f.m_nCharBottom;
    if (!plain) {
        f.AddBreakPoint(nHyphenWord);
        return;
    }
    f.m_pExtent[e].wEnd = WORD(f.m_nUsed);
    if (nHyphenWord) {
        BREAKPOINT& bp = f.m_pBreak[f.m_nBreakCount];
        if (!(bp.wFlags & BREAK_HYPHENWORD))
            bp.x3 = SHORT(f.m_nRunX);
        bp.wFlags |= BREAK_HYPHENWORD;
    }
}

} // namespace

void RECTFORMAT::FormPlainTokens()
{
    if (!PtPlainCell(m_Cur) || !GetTextEngineState().IsShortPlainTokens())
        return;
    PLAINCHARS& plain = PlainChars();
    // The class of the current cell, where the step before found it as the class after its
    // token.
    bool bClassKnown = false;
    while (PtApplies(*this)) {
        PTRUN run(*this, plain);
        for (;;) {
            // The top of the loop's step, for a character cell.
            if (!PtPlainCell(m_Cur))
                return;
            if (m_x >= m_nLineRight + kPtRightSlack && (m_dwPairFlags & GLUE_LINEEND))
                return;
            if (m_x >= m_nLineRight + EmWidth() + kPtRightSlack && m_nStretchRun != 0)
                return;
            const int classWord = bClassKnown ? m_nNextClass : run.Class(m_Cur);
            if (!PtWordRun(PtClass(classWord)))
                return;
            const PTSTEP step = PtPlaceToken(*this, run, WORD(classWord));
            PtAddBreakPoint(*this, step.nHyphenWord);
            bClassKnown = step.bNextKnown;
            if (step.bCommands)
                break;
        }
    }
}
