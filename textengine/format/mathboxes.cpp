// The machinery every math box shares: each argument is set by a nested formatter that reads
// the same host stream up to the argument's end cell, and its cells are inserted into this
// output bracketed by the environment changes; the drawn parts, the extent record and the
// close cell follow. The box's output stays one run, and its parameters are echoed, so that
// formatted text formats again to the same.
#include "textengine/format/rectformat.h"

#include "textengine/format/mathvalues.h"
#include "platform/core/globalmem.h"
#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/nestedbuffers.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int kMbEnvRoom = 100;
// A bracket of the fields an argument's environment may differ in: its open cell, six
// commands, its close cell.
constexpr int kMbFieldsBracketCells = 8;
constexpr int kMbNestedWidth = 4096;
constexpr int kMbNestedCells = 1024;
constexpr int kMbRuleWidth = 1;
constexpr WORD kMbRuleStyle = 1;
constexpr int kMbDiagonal = 25;
constexpr WORD kMbLanguageNone = 0;
constexpr WORD kMbDot = '.';
constexpr WORD kMbSlash = '/';
constexpr DWORD kMbMarkNested = MARK_WRITTENBACK;

bool MbEndsLine(WORD code) { return code == TC_TEXTEND || code == TC_LINEEND || code == TC_LINEBREAK; }

bool MbStructureCell(WORD code)
{
    return code == TC_ARGEND || code == TC_BOXPARAM || (code >= TC_BOXXSTART && code <= TC_BOXYBOTTOM);
}

// What a box argument keeps of a selection mark while the nested run may place it.
struct MBMARKSTATE {
    DWORD dwFlags = 0;
    int nBlockId = MARK_NOBLOCK;
    TXTBLOCK* pBlock = nullptr;
};

int MbEnvDifference(TEXT* pCells, const LINEENV& to, const LINEENV& from)
{
    const int n = GetFontEnv(pCells, &to, &from, FALSE);
    return n + GetLineEnv(pCells + n, &to, &from);
}

// The fields in which an argument's environment may differ from the working one: the sizes
// and indents it is set in, and the font library and turn that a run of plain characters
// takes in it.
struct MBFIELDS {
    WORD wXSize = 0;
    WORD wYSize = 0;
    WORD wFont = 0;  // the current library and its font, as a font command gives them
    WORD wAngle = 0;
    LONG nLeft = 0;
    LONG nRight = 0;
};

WORD MbFontValue(const SIMPLEFONT& sf, int lib)
{
    return WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK));
}

MBFIELDS MbFieldsOf(const LINEENV& env)
{
    const SIMPLEFONT& sf = env.m_SimpleFont;
    return MBFIELDS{sf.GetXSize(),      sf.GetYSize(),      MbFontValue(sf, sf.GetFontLib() & FONTLIB_MASK),
                    sf.GetCharAngle(), env.m_nLeftIndent, env.m_nRightIndent};
}

// What MbEnvDifference writes for two environments that differ at most in these fields: the
// sizes, the font and the turn in the order GetFontEnv writes them, then the indents, as
// GetLineEnv does.
int MbFieldsDifference(TEXT* pCells, const MBFIELDS& to, const MBFIELDS& from)
{
    int n = 0;
    if (to.wXSize != from.wXSize)
        pCells[n++] = TEXT{TC_XSIZE, to.wXSize};
    if (to.wYSize != from.wYSize)
        pCells[n++] = TEXT{TC_YSIZE, to.wYSize};
    if (to.wFont != from.wFont)
        pCells[n++] = TEXT{TC_FONT, to.wFont};
    if (to.wAngle != from.wAngle)
        pCells[n++] = TEXT{TC_CHARANGLE, to.wAngle};
    if (to.nLeft != from.nLeft)
        pCells[n++] = TEXT{TC_LEFTINDENT, LOWORD(to.nLeft)};
    if (to.nRight != from.nRight)
        pCells[n++] = TEXT{TC_RIGHTINDENT, LOWORD(to.nRight)};
    return n;
}

// The bracket of such a difference, open and close cells included.
int MbFieldsBracket(TEXT* pCells, const MBFIELDS& to, const MBFIELDS& from)
{
    pCells[0] = TEXT{TC_BRACKET, 0};
    const int n = 1 + MbFieldsDifference(pCells + 1, to, from);
    pCells[n] = TEXT{TC_BRACKET_END, 0};
    return n + 1;
}

// The fields as a plain argument's run leaves them: the font and turn its cells write.
MBFIELDS MbFieldsAfter(MBFIELDS fields, const PLAINARG& plain)
{
    for (int k = LINERECORD_CELLS; k < plain.nCells; ++k) {
        if (plain.Cells[k].code == TC_FONT)
            fields.wFont = plain.Cells[k].value;
        else if (plain.Cells[k].code == TC_CHARANGLE)
            fields.wAngle = plain.Cells[k].value;
    }
    return fields;
}

void MbSetFields(LINEENV& env, const MBFIELDS& f)
{
    SIMPLEFONT& sf = env.m_SimpleFont;
    const int lib = f.wFont >> FONTVALUE_LIBSHIFT;
    sf.SetXSize(f.wXSize);
    sf.SetYSize(f.wYSize);
    sf.SetFontLib(lib);
    sf.SetLibFont(lib, WORD(f.wFont & FONTVALUE_IDMASK));
    sf.SetCharAngle(f.wAngle);
    env.m_nLeftIndent = f.nLeft;
    env.m_nRightIndent = f.nRight;
}

// The working environment lent with an argument's fields, put back when it goes.
class MBENVLOAN {
public:
    MBENVLOAN(LINEENV& env, const MBFIELDS& arg) : m_env(env), m_saved(MbFieldsOf(env)) { MbSetFields(m_env, arg); }
    ~MBENVLOAN() { MbSetFields(m_env, m_saved); }
    MBENVLOAN(const MBENVLOAN&) = delete;
    MBENVLOAN& operator=(const MBENVLOAN&) = delete;

private:
    LINEENV& m_env;
    MBFIELDS m_saved;
};

} // namespace

int RECTFORMAT::BoxAscent() const
{
    return int(m_WordAttr.m_nLineHeight) * m_pStartEnv->m_SimpleFont.GetBaseRatio() / 256;
}

int RECTFORMAT::BoxCentreY() const
{
    if (GetBlkAttr().dwFlags & BLKATTR_VERTICAL)
        return BoxRefY();
    return BoxRefY() + (BoxWrittenY() - BoxRefY()) / 2;
}

LINEENV RECTFORMAT::BoxArgEnv(bool bReduced) const
{
    LINEENV env = *m_pLineEnv;
    env.m_nLeftIndent = 0;
    env.m_nRightIndent = 0;
    if (bReduced) {
        SIMPLEFONT& sf = env.m_SimpleFont;
        sf.SetXSize(WORD(MathReducedSize(sf.GetXSize())));
        sf.SetYSize(WORD(MathReducedSize(sf.GetYSize())));
    }
    return env;
}

void RECTFORMAT::WriteEnvDifference(const LINEENV& to, const LINEENV& from, bool bSizesAndIndents)
{
    TEXT cells[GETFONTENV_MAXCELLS + GETLINEENV_MAXCELLS + 2];
    int n = 0;
    if (bSizesAndIndents) {
        n = MbFieldsBracket(cells, MbFieldsOf(to), MbFieldsOf(from));
    } else {
        cells[0] = TEXT{TC_BRACKET, 0};
        n = 1 + MbEnvDifference(cells + 1, to, from);
        cells[n++] = TEXT{TC_BRACKET_END, 0};
    }
    WriteBracketed(cells, n);
}

void RECTFORMAT::WriteBracketed(const TEXT* pCells, int nCount)
{
    // Every argument writes two of these: where the buffer has the room and the block stays
    // short of too long, the bracket and its room are made in one step, as the two steps below
    // would make them.
    const int room = 1 + kMbEnvRoom;
    if (m_pDest && nCount <= room && m_nUsed + room < m_nCapacity && m_nUsed + room < DESTBUF_TOOLONG) {
        m_nDestDirty = std::max(m_nDestDirty, m_nUsed + room);
        WriteReserved(pCells, nCount);
        return;
    }
    WriteChar(TC_BRACKET, 0);
    AddDbufp(kMbEnvRoom);
    if (nCount <= room) {
        WriteReserved(pCells + 1, nCount - 1);
        return;
    }
    for (int k = 1; k < nCount; ++k)
        WriteChar(pCells[k].code, pCells[k].value);
}

void RECTFORMAT::FormBoxArgument(BOXARG* pArg, bool bReduced)
{
    const bool light = GetTextEngineState().IsLightArguments() != FALSE;
    if (light && FormPlainArgument(pArg, bReduced))
        return;
    LINEENV env = BoxArgEnv(bReduced);
    if (!light) {
        FormBoxArgument(pArg, env, false);
        return;
    }
    // The argument's environment is the nested run's working one, which saves a copy; the way
    // back starts from it as the run leaves it, in the font library its last characters took.
    RunBoxArgument(pArg, env, &env, true, true, false);
    WriteEnvDifference(*m_pLineEnv, env);
}

bool RECTFORMAT::FormPlainArgument(BOXARG* pArg, bool bReduced)
{
    // The argument's environment is the working one with its sizes and no indents, as
    // BoxArgEnv makes it: for measuring, the working one is lent so, without a copy.
    const MBFIELDS work = MbFieldsOf(*m_pLineEnv);
    MBFIELDS arg = work;
    arg.nLeft = arg.nRight = 0;
    if (bReduced) {
        arg.wXSize = WORD(MathReducedSize(work.wXSize));
        arg.wYSize = WORD(MathReducedSize(work.wYSize));
    }
    PLAINARG plain;
    {
        const MBENVLOAN loan(*m_pLineEnv, arg);
        if (!MeasurePlainArgument(*m_pLineEnv, &plain))
            return false;
    }
    TEXT cells[kMbFieldsBracketCells];
    WriteBracketed(cells, MbFieldsBracket(cells, arg, work));
    SetPlainArgument(pArg, plain);
    // Back from the library and turn the run took, as from a nested run's environment.
    WriteBracketed(cells, MbFieldsBracket(cells, work, MbFieldsAfter(arg, plain)));
    return true;
}

void RECTFORMAT::FormBoxArgument(BOXARG* pArg, const LINEENV& argEnv) { FormBoxArgument(pArg, argEnv, false); }

void RECTFORMAT::FormBoxArgument(BOXARG* pArg, const LINEENV& argEnv, bool bDerived)
{
    LINEENV nestedEnv = argEnv;
    RunBoxArgument(pArg, argEnv, &nestedEnv, bDerived, GetTextEngineState().IsLightArguments() != FALSE);
    // Back from the argument's environment as the nested run leaves it: its characters may
    // have switched the font library or turned, which the working environment never saw.
    WriteEnvDifference(*m_pLineEnv, nestedEnv);
}

void RECTFORMAT::RunBoxArgument(BOXARG* pArg, const LINEENV& argEnv, LINEENV* pNestedEnv, bool bDerived, bool bLight,
                                bool bTryPlain)
{
    // The nested run sets its own environment, and the text block's, which may be the working
    // one, is put back before the way back is written.
    WriteEnvDifference(argEnv, *m_pLineEnv, bDerived);
    if (bLight && bTryPlain) {
        PLAINARG plain;
        if (MeasurePlainArgument(*pNestedEnv, &plain)) {
            SetPlainArgument(pArg, plain);
            MbSetFields(*pNestedEnv, MbFieldsAfter(MbFieldsOf(*pNestedEnv), plain));
            return;
        }
    }
    // Copies made only when there is something to save: a default environment costs a FONT.
    // (Held apart: a LINEENV in this frame, even an empty optional one, costs more to set up.)
    std::unique_ptr<LINEENV> blockEnv;
    if (m_pTextBlock) {
        blockEnv = std::make_unique<LINEENV>(m_pTextBlock->m_LineEnv);
        m_pTextBlock->m_LineEnv = argEnv;
    }
    // The marks are the nested run's to place; what it did not place comes back as it was.
    // A run that places no mark changes no more of it than these three fields (its start
    // forgets the block when it has none), so they are all that is kept.
    MBMARKSTATE saved[2];
    OP_MARKBASE* marks[2] = {nullptr, nullptr};
    if (m_pBlockState) {
        marks[0] = &m_pBlockState->m_Start;
        marks[1] = &m_pBlockState->m_End;
        for (int k = 0; k < 2; ++k) {
            saved[k] = MBMARKSTATE{marks[k]->m_dwFlags, marks[k]->m_nBlockId, marks[k]->m_pBlock};
            marks[k]->m_dwFlags = (marks[k]->m_dwFlags & ~MARK_PLACED) | kMbMarkNested;
            marks[k]->m_nBlockId = MARK_NOBLOCK;
        }
    }

    // The nested formatter works in its level's kept buffers; the spare set is declared first,
    // so that it outlives the formatter that gives it back.
    NESTEDBUFFERS& pool = NestedPool();
    std::unique_ptr<RFBUFFERS> spare;
    RFBUFFERS* buffers = bLight ? pool.Lend(m_nBoxLevel + 1) : nullptr;
    if (!buffers) {
        spare = std::make_unique<RFBUFFERS>();
        buffers = spare.get();
    }
    NESTEDFORMATTER nested = spare ? NESTEDFORMATTER(new RECTFORMAT)
                                   : NESTEDFORMATTER(&buffers->Formatter.emplace(), NESTEDFORMATTERDELETER{buffers});
    nested->BorrowBuffers(&pool, buffers);
    nested->Init(reinterpret_cast<void*>(m_pUngetChars), reinterpret_cast<void*>(m_pGetChar),
                 reinterpret_cast<void*>(m_pReadBlock), reinterpret_cast<void*>(m_pRemaining), 0, m_nBaseSize,
                 kMbNestedWidth, m_hWnd, m_pTextBlock, m_pBlockState, pNestedEnv);
    nested->m_nBoxLevel = m_nBoxLevel + 1;
    nested->m_bEnvAsStarted = bLight;
    nested->SetBlkAttr(m_BlkAttr);
    nested->SetDC(m_hDC);
    nested->SetPlaceRectMax(0);
    nested->AllocDestBuf(kMbNestedCells);
    const RECT rc = nested->FormRect(1, 1, 0);

    pArg->nLeft = rc.left;
    pArg->nTop = rc.top;
    pArg->nWidth = rc.right - rc.left;
    pArg->nHeight = rc.bottom - rc.top;
    pArg->nAscent = pArg->nHeight - nested->m_nLastDescent;
    pArg->wAlign = WORD(nested->m_wFirstMarkKind & 3);
    pArg->nAlignX = nested->m_nFirstMarkX;
    pArg->nAlign2 = nested->m_nAcrossX;
    const bool tooLong = nested->m_nTooLong != 0;

    pArg->nFirst = m_nUsed;
    // The marks and the text block's environment come back as the run left them; also when
    // the block ends too long while the argument's cells go in, so that neither the host's
    // marks nor its block environment keep what the argument borrowed.
    auto putBack = [&] {
        for (int k = 0; k < 2; ++k) {
            if (!marks[k])
                continue;
            if (marks[k]->m_dwFlags & MARK_PLACED) {
                marks[k]->m_nIndex += pArg->nFirst;
                marks[k]->m_nBlockId = saved[k].nBlockId;
                marks[k]->m_dwFlags = (marks[k]->m_dwFlags & ~kMbMarkNested) | (saved[k].dwFlags & kMbMarkNested);
            } else {
                marks[k]->m_dwFlags = saved[k].dwFlags;
                marks[k]->m_nBlockId = saved[k].nBlockId;
                marks[k]->m_pBlock = saved[k].pBlock;
            }
        }
        if (m_pTextBlock)
            m_pTextBlock->m_LineEnv = *blockEnv;
    };
    // Straight from the nested buffer, which stays its set's when the formatter ends.
    const int count = nested->GetDestUsed();
    try {
        if (count > 0 && !tooLong && nested->LockDestBuf())
            InsertCells(m_nUsed, nested->m_pDest, count, 1);
    } catch (const TEXTTOOLONG&) {
        putBack();
        throw;
    }
    pArg->nEnd = m_nUsed;
    putBack();
    nested.reset();
    // A block too long inside an argument ends the block around it the same way.
    if (tooLong) {
        m_nTooLong = 1;
        throw TEXTTOOLONG{};
    }
}

WORD RECTFORMAT::ReadBoxParam(WORD wDefault, bool* pFound)
{
    ReadCurrent();
    const bool found = m_Cur.code == TC_BOXPARAM;
    if (pFound)
        *pFound = found;
    if (found)
        return m_Cur.value;
    // Not a parameter: it is the argument's first cell and goes back to the host.
    Unget(&m_Cur, 1);
    return wDefault;
}

void RECTFORMAT::PlaceBoxArgs(BOXARG* pArgs, int nCount)
{
    if (nCount <= 0)
        return;
    // The light route's one walk; the full route keeps the separate walks it is held against.
    if (GetTextEngineState().IsLightArguments() && PlaceArgsInOneWalk(pArgs, nCount))
        return;
    for (int k = 0; k < nCount; ++k) {
        const BOXARG& a = pArgs[k];
        if (a.nSpreadWidth > 0 && a.nWidth > 0) {
            MapX(a.nLeft, a.nLeft + a.nWidth, a.nX, a.nX + a.nSpreadWidth, a.nFirst, a.nEnd);
            ModifyXY(0, a.nY - a.nTop, a.nFirst, a.nEnd);
        } else {
            ModifyXY(a.nX - a.nLeft, a.nY - a.nTop, a.nFirst, a.nEnd);
        }
    }
    DissolveLineRecords(pArgs[0].nFirst, pArgs[nCount - 1].nEnd);
}

void RECTFORMAT::ConsumeBoxClose(WORD wClose)
{
    while (m_Cur.code >= TC_BOXXSTART && m_Cur.code <= TC_BOXYBOTTOM && !m_bSourceEnded)
        ReadCurrent();
    if (m_Cur.code == wClose)
        ReadCurrent();
}

void RECTFORMAT::WriteBoxExtent(WORD wClose, int nTop, int nBottom, int nWidth)
{
    const TEXT cells[] = {{TC_BOXXSTART, WORD(m_x)}, {TC_BOXXEND, WORD(m_x + nWidth)}, {TC_BOXYTOP, WORD(nTop)},
                          {TC_BOXYBOTTOM, WORD(nBottom)}, {wClose, 0}};
    m_x += nWidth;
    WriteCells(cells, int(std::size(cells)));
}

void RECTFORMAT::FinishBox(WORD wClose, int nTop, int nHeight, int nWidth, bool bTokenPastBox, bool bReadFirst)
{
    if (bReadFirst)
        ReadCurrent();
    // The bar an older layout wrote after a fraction's arguments.
    if (wClose == TC_MATHBOX_END && m_Cur.code == TC_DRAWELEMENT) {
        for (int k = 0; k < ELEMENT4_CELLS && !m_bSourceEnded; ++k)
            ReadCurrent();
    }
    ConsumeBoxClose(wClose);
    m_nCharTop = SHORT(nTop);
    m_nCharBottom = SHORT(nTop + nHeight);
    WriteBoxExtent(wClose, nTop, nTop + nHeight, nWidth);
    WriteChar(TC_YPOS, WORD(BoxWrittenY()));
    const int after = bTokenPastBox ? m_x + nWidth : m_x;
    m_nTokenX1 = SHORT(after);
    m_nTokenXAfter = after;
}

WORD RECTFORMAT::SwitchLanguage(LINEENV* pEnv, WORD wLanguage)
{
    SIMPLEFONT& sf = pEnv->m_SimpleFont;
    const WORD before = sf.GetLanguage();
    if (before != wLanguage) {
        WriteChar(TC_LANGUAGE, wLanguage);
        sf.SetLanguage(wLanguage);
    }
    return before;
}

void RECTFORMAT::SelectCharFontLib(WORD wCode)
{
    TEXT cell{0, wCode};
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    const int type = GetFontSize().GetType(cell.code, &cell.value, m_pLineEnv, vertical, 0);
    const WORD lib = GetFontLibType(WORD(type));
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    if (lib == FONTLIB_NONE || int(lib) == sf.GetFontLib())
        return;
    sf.SetFontLib(lib);
    WriteChar(TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK)));
}

void RECTFORMAT::WriteLineElement(WORD wKind, WORD wParam, int x1, int y1, int x2, int y2)
{
    AddDbufp(ELEMENT4_CELLS);
    const TEXT cells[ELEMENT4_CELLS] = {{TC_DRAWELEMENT, 0}, {wKind, wParam}, {WORD(x1), WORD(y1)}, {WORD(x2), WORD(y2)}};
    WriteReserved(cells, ELEMENT4_CELLS);
}

void RECTFORMAT::WriteDottedElement(int x1, int x2, int y, WORD wChar)
{
    AddDbufp(ELEMENT5_CELLS);
    const TEXT last = wChar == kMbDot ? TEXT{ELEMENT_DOTTED_A, ELEMENT_NOCHAR} : TEXT{ELEMENT_NOCHAR, ELEMENT_SLASHED_B};
    const TEXT cells[ELEMENT5_CELLS] = {
        {TC_DRAWELEMENT5, 0}, {ELEMENT_DOTTEDKIND, MATH_STRETCHPARAM}, {WORD(x1), WORD(y)}, {WORD(x2), WORD(y)}, last};
    WriteReserved(cells, ELEMENT5_CELLS);
}

void RECTFORMAT::WriteHorzElement(WORD wKind, int x1, int x2, int y)
{
    if (wKind < ELEMENT_LINEKIND) {
        const int e = MathStretchedLength(std::abs(x2 - x1));
        const int m = (x1 + x2) / 2;
        WriteLineElement(wKind, MATH_STRETCHPARAM, m - e / 2, y, m + e / 2, y);
    } else if (wKind < ELEMENT_RISING) {
        const WORD c = wKind & ELEMENT_STYLEMASK;
        if (c == kMbDot || c == kMbSlash)
            WriteDottedElement(x1, x2, y, c);
        else
            WriteLineElement(c, kMbRuleWidth, x1, y, x2, y);
    } else if (wKind < ELEMENT_FALLING) {
        WriteLineElement(kMbRuleStyle, kMbRuleWidth, x1, y + kMbDiagonal, x2, y - kMbDiagonal);
    } else {
        WriteLineElement(kMbRuleStyle, kMbRuleWidth, x1, y - kMbDiagonal, x2, y + kMbDiagonal);
    }
}

void RECTFORMAT::WriteVertElement(WORD wKind, int x, int y1, int y2)
{
    if (wKind < ELEMENT_LINEKIND) {
        const int e = MathStretchedLength(std::abs(y2 - y1));
        const int m = (y1 + y2) / 2;
        WriteLineElement(wKind, MATH_STRETCHPARAM, x, m - e / 2, x, m + e / 2);
    } else if (wKind < ELEMENT_RISING) {
        WriteLineElement(wKind & ELEMENT_STYLEMASK, kMbRuleWidth, x, y1, x, y2);
    } else if (wKind < ELEMENT_FALLING) {
        WriteLineElement(kMbRuleStyle, kMbRuleWidth, x + kMbDiagonal, y1, x - kMbDiagonal, y2);
    } else {
        WriteLineElement(kMbRuleStyle, kMbRuleWidth, x - kMbDiagonal, y1, x + kMbDiagonal, y2);
    }
}

void RECTFORMAT::WritePlacedChar(WORD wCode, int x, int y, WORD wXSize, WORD wYSize)
{
    const TEXT cells[] = {{TC_XSIZE, wXSize}, {TC_YSIZE, wYSize}, {TC_YPOS, WORD(y)},
                          {TC_PLACEDCHAR, 0},  {WORD(x), wCode},   {TC_PLACEDCHAR, 0}};
    WriteCells(cells, int(std::size(cells)));
}

void RECTFORMAT::WriteAccentChar(WORD wCode, int nCentreX, int y, int nArgWidth, WORD wXSize, WORD wYSize)
{
    const WORD code = MathGradedAccent(wCode, nArgWidth, EmWidth());
    const bool graded = code != wCode || (wCode >= MATH_GRADEDACCENT_FIRST && wCode <= MATH_GRADEDACCENT_LAST);
    if (!graded)
        SelectCharFontLib(code);
    WriteChar(TC_XSIZE, wXSize);
    WriteChar(TC_YSIZE, wYSize);
    WriteChar(TC_YPOS, WORD(y));
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const WORD oldX = sf.GetXSize();
    const WORD oldY = sf.GetYSize();
    sf.SetXSize(wXSize);
    sf.SetYSize(wYSize);
    WORD width = 0;
    int offset = 0;
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    GetFontSize().GetCharW(&width, code, CHARTYPE_FIND, m_pLineEnv, vertical, &offset, 0);
    sf.SetXSize(oldX);
    sf.SetYSize(oldY);
    const int x = nCentreX - int(width) / 2;
    if (graded)
        WriteChar(TC_PLACEDCHAR, 0);
    WriteChar(WORD(x), code);
    if (graded)
        WriteChar(TC_PLACEDCHAR, 0);
}

void RECTFORMAT::FlattenDeepBox()
{
    std::vector<TEXT> kept;
    int depth = 0;
    for (;;) {
        ReadCurrent();
        if (m_bSourceEnded || MbEndsLine(m_Cur.code))
            break;
        if (IsBoxOpen(m_Cur.code)) {
            ++depth;
            continue;
        }
        if (IsBoxClose(m_Cur.code)) {
            if (depth-- == 0) {
                ReadCurrent();
                break;
            }
            continue;
        }
        if (!MbStructureCell(m_Cur.code))
            kept.push_back(m_Cur);
    }
    if (kept.empty())
        return;
    // The text of the box comes again as plain cells, before the cell that followed it.
    if (!m_bSourceEnded)
        kept.push_back(m_Cur);
    if (Unget(kept.data(), int(kept.size())))
        ReadCurrent();
}
