// A box argument of plain ideographs, the commonest argument of a formula by far (numerators,
// denominators, indices, scripts of a character or two), set straight into this output. A
// nested formatter sets such an argument as one line holding one run: the line record, the
// angle and font cells the run may need, the characters an em apart and the argument's end
// cell, with the line's rectangle as the argument's. Setting up that formatter costs many times
// what the few characters do; the same cells and measures are written here from the same
// measure record. Any other argument, and any argument whose run or line the nested formatter
// would take a step further (a character space, annotations, vertical or reversed blocks,
// indents, a line that could fill), goes to the nested formatter.
#include "textengine/format/rectformat.h"

#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>

namespace {

// The cells looked at ahead: at most one less characters, and the argument's end cell.
constexpr int kPaAhead = 16;
static_assert(PLAINARG_MAXCELLS >= LINERECORD_CELLS + 3 + kPaAhead,
              "the record, the height, an angle and a font cell, the cells ahead");
// The run marks that hand each character to a phonetic annotation.
constexpr int kPaRunMarkZhuyin = 1;
constexpr int kPaRunMarkPinyin = 3;
constexpr WORD kPaUpright = 0;
// A character's x stays below this, so that it never reads as a command.
constexpr int kPaPenLimit = 0x7FFF;
constexpr int kPaRatioUnit = 256;

// The characters in front of the end cell among the cells ahead; 0 when a command comes first
// or the end cell is not among them.
int PaCharsBeforeEnd(const TEXT* pCells, int nCount)
{
    int n = 0;
    while (n < nCount && !IsCmt(pCells[n].code))
        ++n;
    return n < nCount && pCells[n].code == TC_ARGEND ? n : 0;
}

bool PaNestedEnvOnly(const BLKATTR& attr, const LINEENV& env)
{
    const int mark = env.m_RunMark.GetKind();
    return (attr.dwFlags & (BLKATTR_VERTICAL | BLKATTR_REVERSED)) || env.m_nCharSpace != 0 || env.m_nLeftIndent != 0
           || env.m_nRightIndent != 0 || mark == kPaRunMarkZhuyin || mark == kPaRunMarkPinyin;
}

} // namespace

bool RECTFORMAT::MeasurePlainArgument(const LINEENV& env, PLAINARG* pPlain)
{
    if (!m_pReadBlock || !m_pGetChar || PaNestedEnvOnly(m_BlkAttr, env))
        return false;
    TEXT ahead[kPaAhead];
    int bytes = int(sizeof(ahead));
    if (!m_pReadBlock(ahead, &bytes, FALSE))
        return false;
    const int n = PaCharsBeforeEnd(ahead, std::clamp(bytes / int(sizeof(TEXT)), 0, kPaAhead));
    if (n == 0)
        return false;
    // One run: every character of the one class word the run goes on with.
    CFONTSIZE& sizes = GetFontSize();
    const WORD cls = WORD(sizes.GetType(ahead[0].code, &ahead[0].value, &env, FALSE, 0));
    if ((cls & CHARCLASS_CLASSMASK) != CHARCLASS_IDEOGRAPH)
        return false;
    for (int k = 1; k < n; ++k) {
        if (WORD(sizes.GetType(ahead[k].code, &ahead[k].value, &env, FALSE, 0)) != cls)
            return false;
    }
    WORDATTR attr;
    sizes.SetAttr(FALSE, &env, &attr);
    const SIMPLEFONT& sf = env.m_SimpleFont;
    const int em = int(sf.IsSuperscript() || sf.IsSubscript() ? attr.m_nSmallEmWidth : attr.m_nEmWidth);
    const int h = int(attr.m_nLineHeight);
    const int x0 = int(attr.m_nXOffset);
    const int width = n * em;
    // On one line, short of its right end, each x a character's.
    if (em <= 0 || h <= 0 || h >= PLACERECT_MAX || width >= PLACERECT_MAX || x0 < 0 || width + x0 >= kPaPenLimit)
        return false;

    // The run turns upright and takes its class's font library where the environment differs;
    // the box writes the way back from what these cells leave, as from a nested run's
    // environment.
    TEXT* cells = pPlain->Cells;
    int count = LINERECORD_CELLS;
    if (sf.GetCharAngle() != kPaUpright)
        cells[count++] = TEXT{TC_CHARANGLE, kPaUpright};
    const WORD lib = GetFontLibType(cls);
    if (lib != FONTLIB_NONE && int(lib) != sf.GetFontLib())
        cells[count++] = TEXT{TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK))};
    // The characters' height, as the run's line writes it before its first character.
    cells[count++] = TEXT{TC_YPOS, WORD(ScriptShift(sf, attr, m_BlkAttr.dwFlags))};
    for (int k = 0; k < n; ++k)
        cells[count++] = TEXT{WORD(x0 + k * em), ahead[k].value};
    // The line: its baseline the character's ascent below the top, from the left to the pen.
    const int ascent = h * sf.GetBaseRatio() / kPaRatioUnit;
    cells[0] = TEXT{TC_LINERECORD, WORD(ascent)};
    cells[1] = TEXT{WORD(-ascent), WORD(h - ascent)};
    cells[2] = TEXT{0, WORD(width)};
    cells[3] = TEXT{TC_LINERECORD_END, WORD(count)};
    cells[count++] = TEXT{TC_ARGEND, 0};
    pPlain->nCells = count;
    pPlain->nChars = n;
    pPlain->nWidth = width;
    pPlain->nHeight = h;
    pPlain->nAscent = ascent;
    return true;
}

void RECTFORMAT::SetPlainArgument(BOXARG* pArg, const PLAINARG& plain)
{
    // The host is read past the end cell, as the nested run reads it.
    TEXT read{};
    for (int k = 0; k <= plain.nChars; ++k)
        m_pGetChar(&read);
    GetTextEngineState().SetLastParaSpace(0);
    // The line's rectangle, from the origin; nothing aligned across lines.
    pArg->nLeft = 0;
    pArg->nTop = 0;
    pArg->nWidth = plain.nWidth;
    pArg->nHeight = plain.nHeight;
    pArg->nAscent = plain.nAscent;
    pArg->wAlign = 0;
    pArg->nAlignX = 0;
    pArg->nAlign2 = 0;
    pArg->nFirst = m_nUsed;
    InsertCells(m_nUsed, plain.Cells, plain.nCells, TRUE);
    pArg->nEnd = m_nUsed;
}

bool RECTFORMAT::SetPlainArgument(BOXARG* pArg, const LINEENV& env)
{
    PLAINARG plain;
    if (!MeasurePlainArgument(env, &plain))
        return false;
    SetPlainArgument(pArg, plain);
    return true;
}
