// The command cells between two characters of a line: each is applied to the working
// environment, and only what the display and the following lines need reaches the output.
// Within one run of commands a kind is written once; later values of that kind rewrite the
// cell already written (the merge slots), so an edit that changes a size twice leaves one
// size cell behind.
#include "textengine/format/rectformat.h"

#include "platform/core/globalmem.h"
#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/extlanguage.h"

#include <algorithm>
#include <climits>

namespace {

// Merge slots, one per command kind of a run: the output index of the cell written for the
// kind, or kCcUnset.
constexpr int kCcUnset = -1;
constexpr WORD kCcAttrFirst = 0x8A00;  // the attribute commands the slots cover
constexpr int kCcAttrSlots = 0x40;
constexpr int kCcBlockKinds = 5;       // attribute block kinds 1-4

struct CCRUN {
    int attr[kCcAttrSlots];
    int font[FONTLIB_COUNT];
    int block[kCcBlockKinds];
    // A superscript or subscript opened in this run: where its cells begin, and the sizes
    // before it.
    int scriptStart[2] = {kCcUnset, kCcUnset};
    WORD nominalX[2] = {0, 0};
    WORD nominalY[2] = {0, 0};
    int alignOpened = kCcUnset;  // the opening cell of an alignment region opened in this run

    CCRUN() { Unset(); }
    void Unset()
    {
        std::fill(std::begin(attr), std::end(attr), kCcUnset);
        std::fill(std::begin(font), std::end(font), kCcUnset);
        std::fill(std::begin(block), std::end(block), kCcUnset);
    }
    int* Slot(WORD code) { return &attr[(code - kCcAttrFirst) & (kCcAttrSlots - 1)]; }
    // Slots of cells that a cut of the output dropped.
    void DropFrom(int nIndex)
    {
        for (int* set : {attr, font, block}) {
            const int n = set == attr ? kCcAttrSlots : set == font ? FONTLIB_COUNT : kCcBlockKinds;
            for (int i = 0; i < n; ++i)
                if (set[i] >= nIndex)
                    set[i] = kCcUnset;
        }
    }
};

// What the loop does after a handler.
enum class CCNEXT { Read, Stay, Stop, Full, ReadFull };

constexpr WORD kCcBoxUnitsMask = 0xE340;   // dropped: the parts of math boxes in the input
constexpr WORD kCcBoxUnitsBits = 0x8340;
constexpr int kCcEnvRoom = 100;
constexpr WORD kCcDisplayOnly = BRACKET_DISPLAYONLY;
constexpr int kCcScriptMin = 21;
constexpr int kCcShortMin = SHRT_MIN;
constexpr int kCcShortMax = SHRT_MAX;
constexpr int kCcPenMax = 0x7FFF;
// Superscript and subscript, as indices of CCRUN's script fields.
constexpr int kCcSuper = 0;
constexpr int kCcSub = 1;

bool CcVertical(const RECTFORMAT& f) { return (f.GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0; }
bool CcRegionOpen(const RECTFORMAT& f) { return f.m_CentreRun.wKind != 0 || f.m_RightRun.wKind != 0; }
bool CcJustifying(const RECTFORMAT& f) { return (f.m_dwFlags & RF_JUSTIFYING) != 0; }
bool CcSubText(const RECTFORMAT& f) { return (f.m_dwFlags & RF_SUBTEXT) != 0; }
WORD CcReduced(WORD size) { return WORD(std::max(kCcScriptMin, size * 4 / 7)); }

// Whether the run goes on with this cell (objects, line ends and box parts end it).
// nAlignOpened: the alignment region the run opened (kCcUnset none).
bool CcHandles(const RECTFORMAT& f, int nAlignOpened, WORD code)
{
    if (!IsCmt(code))
        return false;
    if (code == TC_ARGEND)
        return !CcSubText(f);
    if (IsEndCmt(code) || IsBoxCode(code))
        return false;
    switch (code) {
    case TC_PAIROBJECT: case TC_OVERPRINT: case TC_COMPOSITE: case TC_SYMBOLOVERPRINT:
    case TC_SMALLCOMPOSITE: case TC_DATAOBJECT:
        return false;
    case TC_ALIGNEND:
        return !CcRegionOpen(f) || nAlignOpened != kCcUnset || CcJustifying(f);
    case TC_JUSTIFYCLOSE:
        return !CcJustifying(f);
    default:
        return true;
    }
}

// The value the environment holds for a command that is merged or written on change.
int CcCurrentValue(const RECTFORMAT& f, WORD code)
{
    const LINEENV& env = *f.m_pLineEnv;
    const SIMPLEFONT& sf = env.m_SimpleFont;
    switch (code) {
    case TC_SLANT: return env.m_wSlant;
    case TC_ROTATE: return env.m_wRotate;
    case TC_OLD3D: return env.m_Dim3.GetMode();
    case TC_HOLLOW: return env.m_wHollow;
    case TC_WEIGHT: return env.m_wWeight;
    case TC_LINEGAP: return int(env.m_nLineGap);
    case TC_CHARSPACE: return int(env.m_nCharSpace);
    case TC_YOFFSET: return f.m_nVOffset;
    case TC_EMPHASIS: return sf.GetEmphasis1() ? EMPHASIS_KIND1 : sf.GetEmphasis2() ? EMPHASIS_KIND2 : EMPHASIS_NONE;
    case TC_CHARFRAME: return env.m_Line.GetPattern();
    case TC_SHADE: return env.m_Shade.GetType();
    case TC_CLASSSPACE: return int(env.GetClassSpace());
    case TC_EDGEDISTANCE: return env.m_wEdgeDistance;
    case TC_LEFTINDENT: return int(env.m_nLeftIndent);
    case TC_RIGHTINDENT: return int(env.m_nRightIndent);
    case TC_UPRIGHT: return sf.GetUpright() ? 1 : 0;
    case TC_PARASPACE: return int(env.m_nParaSpace);
    case TC_FIRSTINDENT: return int(env.m_nFirstIndent);
    case TC_LINEPITCH: return int(env.GetLinePitch());
    case TC_XSIZE: return sf.GetXSize();
    case TC_YSIZE: return sf.GetYSize();
    case TC_LANGUAGE: return sf.GetLanguage();
    case TC_TIGHTEN: return int(env.GetTighten());
    case TC_SPACEDIVISOR: return int(env.m_nSpaceDivisor);
    case TC_3DCOLOR1_CM: return env.m_Dim3.m_Color1.GetCM();
    case TC_3DCOLOR2_CM: return env.m_Dim3.m_Color2.GetCM();
    case TC_3DCOLOR3_CM: return env.m_Dim3.m_Color3.GetCM();
    case TC_WORDDIVISION: return int(env.GetWordDivision());
    case TC_3DCOLOR1_YK: return env.m_Dim3.m_Color1.GetYK();
    case TC_3DCOLOR2_YK: return env.m_Dim3.m_Color2.GetYK();
    case TC_3DCOLOR3_YK: return env.m_Dim3.m_Color3.GetYK();
    case TC_RUNMARK: return env.GetRunMark();
    case TC_TEXTCOLOR_CM: return env.m_TextColor.GetCM();
    case TC_TEXTCOLOR_YK: return env.m_TextColor.GetYK();
    default: return -1;
    }
}

// Applies one command cell to the working environment as every replay of the output does.
void CcApply(RECTFORMAT& f, WORD code, WORD value)
{
    const TEXT cell{code, value};
    int i = 0;
    CheckLineEnv(&cell, &i, f.m_pLineEnv, 1);
}

// The measure record follows the font.
void CcRemeasure(RECTFORMAT& f)
{
    GetFontSize().SetAttr(CcVertical(f), f.m_pLineEnv, &f.m_WordAttr);
    f.CalcScriptShift();
}

void CcWriteDisplaySizes(RECTFORMAT& f, WORD wX, WORD wY)
{
    f.WriteChar(TC_BRACKET, kCcDisplayOnly);
    f.WriteChar(TC_XSIZE, wX);
    f.WriteChar(TC_YSIZE, wY);
    f.WriteChar(TC_BRACKET_END, 0);
}

} // namespace

namespace {

// --- handlers, one per command kind ---

CCNEXT CcMerged(RECTFORMAT& f, CCRUN& run)
{
    const WORD code = f.m_Cur.code;
    const int value = f.MergeCmt(CcCurrentValue(f, code), run.Slot(code));
    CcApply(f, code, WORD(value));
    return CCNEXT::Read;
}

CCNEXT CcOnChange(RECTFORMAT& f)
{
    const WORD code = f.m_Cur.code;
    const int value = f.MergeCmt(CcCurrentValue(f, code), nullptr);
    CcApply(f, code, WORD(value));
    return CCNEXT::Read;
}

// A line record of an earlier layout in the source: its three other cells go with it.
CCNEXT CcOldLineRecord(RECTFORMAT& f, int bInLine)
{
    if (!bInLine)
        return CCNEXT::Stop;
    TEXT rest[LINERECORD_CELLS - 1];
    int bytes = int(sizeof(rest));
    if (f.m_pReadBlock)
        f.m_pReadBlock(rest, &bytes, 1);
    return CCNEXT::Read;
}

CCNEXT CcAlignEnd(RECTFORMAT& f, CCRUN& run)
{
    if (CcJustifying(f) && !CcSubText(f)) {
        f.WriteChar(f.m_Cur.code, f.m_Cur.value);
        f.m_CentreRun = ALIGNRUN{};
        f.m_RightRun = ALIGNRUN{};
        return CCNEXT::Read;
    }
    if (run.alignOpened != kCcUnset) {
        // A region opened and closed with nothing in it: its opening cell goes.
        f.m_pDest[run.alignOpened].code = TC_VOID;
        ALIGNRUN& region = f.m_CentreRun.wKind != 0 ? f.m_CentreRun : f.m_RightRun;
        region = ALIGNRUN{};
        run.alignOpened = kCcUnset;
    }
    return CCNEXT::Read;
}

// Back to the environment the block started in.
CCNEXT CcBlockEnv(RECTFORMAT& f, CCRUN& run)
{
    f.AddDbufp(GETFONTENV_MAXCELLS + GETLINEENV_MAXCELLS + 2);
    int n = GetFontEnv(f.m_pDest + f.m_nUsed, f.m_pStartEnv, f.m_pLineEnv, 0);
    n += GetLineEnv(f.m_pDest + f.m_nUsed + n, f.m_pStartEnv, f.m_pLineEnv);
    f.m_nUsed += n;
    if (f.m_CentreRun.wKind != 0)
        f.WriteChar(TC_CENTRERUN, 1);
    if (f.m_RightRun.wKind != 0)
        f.WriteChar(TC_RIGHTRUN, 1);
    *f.m_pLineEnv = *f.m_pStartEnv;
    run.Unset();
    CcRemeasure(f);
    return CCNEXT::Read;
}

// The one-cell outline of older texts becomes an outline block.
CCNEXT CcOldOutline(RECTFORMAT& f, CCRUN& run);

// Kern: inside a line the pen moves (never below 0); between lines it waits for the next
// line. One cell of a run carries the sum, held within the cell's 16 bits.
// A kern moves the pen (or, after a token, the next token); kerns of one run share one cell,
// whose index *slot keeps.
CCNEXT CcKern(RECTFORMAT& f, int* slot, int bInLine)
{
    const int kern = SHORT(f.m_Cur.value);
    if (bInLine)
        f.m_x = std::clamp(f.m_x + kern, 0, kCcPenMax);
    else
        f.m_nPendingKern = std::clamp(f.m_nPendingKern + kern, kCcShortMin, kCcShortMax);
    if (*slot == kCcUnset) {
        *slot = f.m_nUsed;
        f.WriteChar(TC_KERN, f.m_Cur.value);
    } else {
        TEXT& cell = f.m_pDest[*slot];
        cell.value = WORD(SHORT(std::clamp(int(SHORT(cell.value)) + kern, kCcShortMin, kCcShortMax)));
    }
    return CCNEXT::Read;
}

CCNEXT CcEmphasis(RECTFORMAT& f, CCRUN& run)
{
    const WORD v = f.m_Cur.value;
    f.m_Cur.value = v == EMPHASIS_KIND1 || v == EMPHASIS_KIND2 ? v : EMPHASIS_NONE;
    return CcMerged(f, run);
}

CCNEXT CcHollow(RECTFORMAT& f, CCRUN& run)
{
    WORD& v = f.m_Cur.value;
    if ((v & HOLLOW_PATTERNMASK) > HOLLOW_LASTPATTERN)
        v = WORD(v & HOLLOW_KEPTBITS);
    return CcMerged(f, run);
}

CCNEXT CcFrameOrShade(RECTFORMAT& f, CCRUN& run)
{
    CcMerged(f, run);
    CcRemeasure(f);
    return CCNEXT::Read;
}

CCNEXT CcUpright(RECTFORMAT& f, CCRUN& run)
{
    f.m_Cur.value = WORD(f.m_Cur.value & (CcVertical(f) ? 1 : 0));
    return CcMerged(f, run);
}

CCNEXT CcLineGap(RECTFORMAT& f) { return CcOnChange(f); }

CCNEXT CcLinePitch(RECTFORMAT& f)
{
    CcOnChange(f);
    const LINEENV& env = *f.m_pLineEnv;
    const DWORD pitch = env.GetLinePitch();
    if (pitch & LINEPITCH_MODEMASK) {
        const SIMPLEFONT& sf = env.m_SimpleFont;
        const int em = CFONTSIZE::CalcInSize(CcVertical(f) ? sf.GetXSize() : sf.GetYSize());
        f.m_pLineEnv->m_nLineGap = LONG((pitch >> 2) & 0x3FFF) - em;
    }
    return CCNEXT::Read;
}

CCNEXT CcCharSpace(RECTFORMAT& f, CCRUN& run, int bInLine)
{
    if (!bInLine)
        return CCNEXT::Stop;
    return CcMerged(f, run);
}

CCNEXT CcVOffset(RECTFORMAT& f, CCRUN& run)
{
    f.m_nVOffset = SHORT(f.MergeCmt(f.m_nVOffset, run.Slot(TC_YOFFSET)));
    return CCNEXT::Read;
}

CCNEXT CcLanguage(RECTFORMAT& f, CCRUN& run)
{
    const WORD v = f.m_Cur.value;
    if (v != 0 && !GetExtLanguage()->HasLanguage(WORD(v & 0x1F00)))
        return CCNEXT::Read;
    return CcMerged(f, run);
}

CCNEXT CcFont(RECTFORMAT& f, CCRUN& run)
{
    SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    const WORD v = f.m_Cur.value;
    const int lib = v >> FONTVALUE_LIBSHIFT;
    const WORD current = WORD((sf.GetFontLib() << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(sf.GetFontLib()) & FONTVALUE_IDMASK));
    if (v == current && f.m_x != f.m_nLineLeft)
        return CCNEXT::Read;
    sf.SetLibFont(lib, WORD(v & FONTVALUE_IDMASK));
    int& slot = run.font[lib & FONTLIB_MASK];
    if (slot == kCcUnset) {
        sf.SetFontLib(lib);
        slot = f.m_nUsed;
        f.WriteChar(TC_FONT, v);
    } else {
        f.m_pDest[slot].value = v;
    }
    return CCNEXT::Read;
}

CCNEXT CcParaStart(RECTFORMAT& f)
{
    const LINEENV& env = *f.m_pLineEnv;
    if (f.m_x == f.m_nLineLeft) {
        f.m_x = std::max(f.m_Place.left, f.m_nLineLeft + int(env.m_nFirstIndent));
        if (!(f.m_dwFlags & RF_FIRSTLINE)) {
            f.m_y += int(env.m_nParaSpace);
            GetTextEngineState().SetLastParaSpace(int(env.m_nParaSpace));
        }
    }
    f.WriteChar(f.m_Cur.code, f.m_Cur.value);
    return CCNEXT::Read;
}

CCNEXT CcSize(RECTFORMAT& f, CCRUN& run)
{
    const WORD code = f.m_Cur.code;
    const WORD size = f.m_Cur.value;
    if (size == CcCurrentValue(f, code))
        return CCNEXT::Read;
    f.MergeCmt(CcCurrentValue(f, code), run.Slot(code));
    CcApply(f, code, size);
    CcRemeasure(f);
    const SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    if (sf.IsSuperscript() || sf.IsSubscript()) {
        f.WriteChar(TC_BRACKET, kCcDisplayOnly);
        f.WriteChar(code, CcReduced(size));
        f.WriteChar(TC_BRACKET_END, 0);
    }
    return CCNEXT::Read;
}

// Only the cells of a script switch, sizes, display brackets and void cells lie from nFrom on:
// cutting them back loses nothing the environment still holds.
bool CcOnlyScriptCells(const RECTFORMAT& f, int nFrom)
{
    for (int i = nFrom; i < f.m_nUsed; ++i) {
        switch (f.m_pDest[i].code) {
        case TC_SUPERSCRIPT: case TC_SUBSCRIPT: case TC_XSIZE: case TC_YSIZE:
        case TC_BRACKET: case TC_BRACKET_END: case TC_VOID:
            break;
        default:
            return false;
        }
    }
    return true;
}

bool CcScriptOn(const SIMPLEFONT& sf, int which) { return which == kCcSuper ? sf.IsSuperscript() : sf.IsSubscript(); }
WORD CcScriptCode(int which) { return which == kCcSuper ? TC_SUPERSCRIPT : TC_SUBSCRIPT; }

void CcScriptOpen(RECTFORMAT& f, CCRUN& run, int which, WORD value)
{
    SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    const int other = 1 - which;
    if (CcScriptOn(sf, other)) {
        f.WriteChar(CcScriptCode(other), 0);
        CcApply(f, CcScriptCode(other), 0);
    }
    run.scriptStart[which] = f.m_nUsed;
    run.nominalX[which] = sf.GetXSize();
    run.nominalY[which] = sf.GetYSize();
    f.WriteChar(CcScriptCode(which), value);
    CcApply(f, CcScriptCode(which), value);
    CcWriteDisplaySizes(f, CcReduced(sf.GetXSize()), CcReduced(sf.GetYSize()));
    f.CalcScriptShift();
}

void CcScriptClose(RECTFORMAT& f, CCRUN& run, int which)
{
    SIMPLEFONT& sf = f.m_pLineEnv->m_SimpleFont;
    f.WriteChar(CcScriptCode(which), 0);
    CcApply(f, CcScriptCode(which), 0);
    const int start = run.scriptStart[which];
    if (start != kCcUnset && CcOnlyScriptCells(f, start)) {
        // Nothing was set inside: the switch leaves no trace, and sizes changed inside it
        // return to what they were.
        f.m_nUsed = start;
        run.DropFrom(start);
        if (sf.GetXSize() != run.nominalX[which] || sf.GetYSize() != run.nominalY[which]) {
            sf.SetXSize(run.nominalX[which]);
            sf.SetYSize(run.nominalY[which]);
            CcRemeasure(f);
        }
    } else {
        CcWriteDisplaySizes(f, sf.GetXSize(), sf.GetYSize());
    }
    f.CalcScriptShift();
    run.scriptStart[which] = kCcUnset;
    *run.Slot(TC_XSIZE) = kCcUnset;
    *run.Slot(TC_YSIZE) = kCcUnset;
}

CCNEXT CcScript(RECTFORMAT& f, CCRUN& run)
{
    const int which = f.m_Cur.code == TC_SUPERSCRIPT ? kCcSuper : kCcSub;
    const bool on = CcScriptOn(f.m_pLineEnv->m_SimpleFont, which);
    if (f.m_Cur.value != 0 && !on)
        CcScriptOpen(f, run, which, f.m_Cur.value);
    else if (f.m_Cur.value == 0 && on)
        CcScriptClose(f, run, which);
    return CCNEXT::Read;
}

// The em of the tab grid: the block's own size when there is a block, else the base size;
// never below 1, since a size of 0 in stored cells would make the grid divide by 0.
int CcTabEm(const RECTFORMAT& f)
{
    const int size = f.m_pTextBlock ? f.m_pTextBlock->m_LineEnv.m_SimpleFont.GetXSize() : f.m_nBaseSize;
    return std::max(1, CFONTSIZE::CalcInSize(size));
}

int CcNextTabStop(const RECTFORMAT& f, int x)
{
    if (f.m_pTextBlock) {
        int count = 0;
        HGLOBAL hStops = f.m_pTextBlock->GetTabStops(&count);
        if (hStops && count > 0) {
            const auto* stops = static_cast<const SHORT*>(GlobalLock(hStops));
            int found = -1;
            for (int i = 0; stops && i < count && found < 0; ++i)
                if (stops[i] > x)
                    found = stops[i];
            GlobalUnlock(hStops);
            if (found >= 0)
                return found;
        }
    }
    const int step = 2 * CcTabEm(f);
    return (x / step + 1) * step;
}

CCNEXT CcTab(RECTFORMAT& f, int bInLine)
{
    if (!bInLine)
        return CCNEXT::Stop;
    if (f.m_x > f.m_nLineRight)
        return CCNEXT::Full;
    f.EmitVOffset();
    f.WriteChar(f.m_Cur.code, f.m_Cur.value);
    f.m_x = std::min(CcNextTabStop(f, f.m_x), kCcPenMax);
    return f.m_x > f.m_nLineRight ? CCNEXT::ReadFull : CCNEXT::Read;
}

CCNEXT CcAlignRegion(RECTFORMAT& f, CCRUN& run, int bInLine)
{
    const bool centre = f.m_Cur.code == TC_CENTRERUN;
    ALIGNRUN& region = centre ? f.m_CentreRun : f.m_RightRun;
    const ALIGNRUN& other = centre ? f.m_RightRun : f.m_CentreRun;
    if (other.wKind != 0 || CcJustifying(f) || CcSubText(f))
        return CCNEXT::Read;
    const int before = f.m_nUsed;
    if (!f.MarkAlignRun(&region, bInLine))
        return CCNEXT::Stop;
    if (f.m_nUsed == before + 1 && f.m_pDest[before].code == f.m_Cur.code)
        run.alignOpened = before;
    return CCNEXT::Read;
}

CCNEXT CcAcrossMark(RECTFORMAT& f)
{
    constexpr WORD kRestart = 0x8000;
    WORD v = f.m_Cur.value;
    if (v & kRestart) {
        for (int i = f.m_nLineStart; i < f.m_nUsed; ++i)
            if (f.m_pDest[i].code == TC_ACROSSMARK)
                f.m_pDest[i].code = TC_VOID;
        f.m_wAcrossKind = 0;
        f.m_nAcrossMarkX = 0;
        v = WORD(v & ~kRestart);
    }
    if (f.m_wAcrossKind == 0) {
        f.m_wAcrossKind = v;
        f.m_nAcrossMarkX = f.m_x;
        f.WriteChar(TC_ACROSSMARK, v);
    }
    return CCNEXT::Read;
}

CCNEXT CcDispatch(RECTFORMAT& f, CCRUN& run, int bInLine)
{
    const WORD code = f.m_Cur.code;
    switch (code) {
    case TC_LINERECORD: return CcOldLineRecord(f, bInLine);
    case TC_VGROUPPARAM: case TC_STACKROWS: case TC_BOXXSTART: case TC_BOXXEND: case TC_BOXYTOP:
    case TC_BOXYBOTTOM: case TC_CHARMARK: case TC_BRACKET_END: case TC_JUSTIFYCLOSE: case TC_ARGEND:
        return CCNEXT::Read;
    case TC_ALIGNPAIR: case TC_PASSMARK1: case TC_PASSMARK2:
        f.WriteChar(code, f.m_Cur.value);
        return CCNEXT::Read;
    case TC_ALIGNEND: return CcAlignEnd(f, run);
    case TC_VGROUPEND: case TC_VGROUP:
        f.VerticalGroupCommand();
        return CCNEXT::Stay;
    case TC_KEYSTOP:
        GetTextEngineState().SetKeyStopWritten(FALSE);
        return CCNEXT::Read;
    case TC_BLOCKENV: return CcBlockEnv(f, run);
    case TC_OLDOUTLINE: return CcOldOutline(f, run);
    case TC_SLANT: case TC_ROTATE: case TC_WEIGHT: case TC_OLD3D:
    case TC_CLASSSPACE: case TC_TIGHTEN: case TC_WORDDIVISION: case TC_SPACEDIVISOR: case TC_RUNMARK:
    case TC_3DCOLOR1_CM: case TC_3DCOLOR2_CM: case TC_3DCOLOR3_CM:
    case TC_3DCOLOR1_YK: case TC_3DCOLOR2_YK: case TC_3DCOLOR3_YK:
    case TC_TEXTCOLOR_CM: case TC_TEXTCOLOR_YK:
        return CcMerged(f, run);
    case TC_HOLLOW: return CcHollow(f, run);
    case TC_LINEGAP: return CcLineGap(f);
    case TC_KERN: return CcKern(f, run.Slot(TC_KERN), bInLine);
    case TC_CHARSPACE: return CcCharSpace(f, run, bInLine);
    case TC_YOFFSET: return CcVOffset(f, run);
    case TC_EMPHASIS: return CcEmphasis(f, run);
    case TC_CHARFRAME: case TC_SHADE: case TC_EDGEDISTANCE: return CcFrameOrShade(f, run);
    case TC_SUPERSCRIPT: case TC_SUBSCRIPT: return CcScript(f, run);
    case TC_TAB: return CcTab(f, bInLine);
    case TC_LEFTINDENT: case TC_RIGHTINDENT: case TC_PARASPACE: case TC_FIRSTINDENT: return CcOnChange(f);
    case TC_UPRIGHT: return CcUpright(f, run);
    case TC_LINEPITCH: return CcLinePitch(f);
    case TC_FONT: return CcFont(f, run);
    case TC_PARASTART: return CcParaStart(f);
    case TC_XSIZE: case TC_YSIZE: return CcSize(f, run);
    case TC_LANGUAGE: return CcLanguage(f, run);
    case TC_CENTRERUN: case TC_RIGHTRUN: return CcAlignRegion(f, run, bInLine);
    case TC_ACROSSMARK: return CcAcrossMark(f);
    case TC_POSMARK:
        f.SetPosMark(f.m_Cur.value);
        return CCNEXT::Read;
    case TC_ATTRBLOCK:
        f.DoAttrBlock(f.m_Cur.value, &run.block[LOBYTE(f.m_Cur.value) < kCcBlockKinds ? LOBYTE(f.m_Cur.value) : 0]);
        return CCNEXT::Read;
    default:
        if ((code & kCcBoxUnitsMask) != kCcBoxUnitsBits)
            f.WriteChar(code, f.m_Cur.value);
        return CCNEXT::Read;
    }
}

} // namespace

namespace {

// Data words of an attribute block of each kind, and the block's head value.
struct CCBLOCKKIND {
    int words;
    WORD head;
};
CCBLOCKKIND CcBlockKind(int kind)
{
    switch (kind) {
    case ATTRKIND_3D: return {7, ATTRBLOCK_3D};
    case ATTRKIND_OUTLINE: return {6, ATTRBLOCK_OUTLINE};
    case ATTRKIND_BKSHADE: return {13, ATTRBLOCK_BKSHADE};
    case ATTRKIND_STROKE: return {9, ATTRBLOCK_STROKE};
    default: return {0, 0};
    }
}

bool CcSameRecord(int kind, const FONT& a, const FONT& b)
{
    switch (kind) {
    case ATTRKIND_3D: return a.m_Dim3.IsTheSame3D(&b.m_Dim3) != 0;
    case ATTRKIND_OUTLINE: return a.m_Outline.IsTheSameOutline(&b.m_Outline) != 0;
    case ATTRKIND_BKSHADE: return a.IsTheSameBkShade(&b) != 0;
    case ATTRKIND_STROKE: return a.IsTheSameStroke(&b) != 0;
    default: return true;
    }
}

// The data words of a block of the kind, in the order every reader takes them.
int CcBlockData(int kind, const FONT& font, WORD* pData)
{
    const SIMPLEFONT& sf = font.m_SimpleFont;
    int n = 0;
    const auto put = [&](WORD w) { pData[n++] = w; };
    switch (kind) {
    case ATTRKIND_3D:
        put(font.m_Dim3.m_wMode);
        for (const COLOR_ITEM* c : {&font.m_Dim3.m_Color1, &font.m_Dim3.m_Color2, &font.m_Dim3.m_Color3}) {
            put(c->GetCM());
            put(c->GetYK());
        }
        break;
    case ATTRKIND_OUTLINE:
        put(font.m_Outline.m_wWidth);
        put(font.m_Outline.m_wFlags);
        put(font.m_Outline.m_SecondColor.GetCM());
        put(font.m_Outline.m_SecondColor.GetYK());
        put(font.m_Outline.m_FirstColor.GetCM());
        put(font.m_Outline.m_FirstColor.GetYK());
        break;
    case ATTRKIND_BKSHADE:
        put(sf.GetFlagWord());
        put(sf.m_wBoxAngle);
        put(font.m_Shade.m_wType);
        put(font.m_Shade.GetLevel());
        put(LOWORD(font.m_Shade.m_dwExtra));
        put(WORD(font.m_Shade.m_lParam1));
        put(WORD(font.m_Shade.m_lParam2));
        put(font.m_Shade.m_Color1.GetCM());
        put(font.m_Shade.m_Color1.GetYK());
        put(font.m_Shade.m_Color2.GetCM());
        put(font.m_Shade.m_Color2.GetYK());
        put(sf.m_BoxColor.GetCM());
        put(sf.m_BoxColor.GetYK());
        break;
    case ATTRKIND_STROKE:
        put(sf.GetFlagWord());
        put(font.m_Line.m_byKind);
        put(font.m_Line.m_byWidth);
        put(font.m_Line.m_byPosition);
        put(font.m_Line.m_wDoubleGap);
        put(font.m_Line.m_wExtra);
        put(WORD(font.m_Line.m_lOffset));
        put(font.m_Line.m_Color.GetCM());
        put(font.m_Line.m_Color.GetYK());
        break;
    default:
        break;
    }
    return n;
}

// Writes the block that carries the record of the kind from newFont, or rewrites the data
// of the block of that kind written earlier in the run.
void CcWriteBlock(RECTFORMAT& f, int kind, const FONT& newFont, int* pSlot)
{
    const CCBLOCKKIND k = CcBlockKind(kind);
    WORD data[16];
    const int n = CcBlockData(kind, newFont, data);
    if (pSlot && *pSlot != kCcUnset) {
        for (int i = 0; i < n; ++i)
            f.m_pDest[*pSlot + 1 + i].value = data[i];
        return;
    }
    if (pSlot)
        *pSlot = f.m_nUsed;
    f.WriteChar(TC_ATTRBLOCK, k.head);
    for (int i = 0; i < n; ++i)
        f.WriteChar(0, data[i]);
    f.WriteChar(TC_ATTRBLOCK_END, k.head);
}

CCNEXT CcOldOutline(RECTFORMAT& f, CCRUN& run)
{
    FONT changed = *f.m_pLineEnv;
    changed.m_Outline.ConvertFromOldOutline(f.m_Cur.value);
    if (!changed.m_Outline.IsTheSameOutline(&f.m_pLineEnv->m_Outline))
        CcWriteBlock(f, ATTRKIND_OUTLINE, changed, &run.block[ATTRKIND_OUTLINE]);
    f.m_pLineEnv->m_Outline = changed.m_Outline;
    return CCNEXT::Read;
}

} // namespace

int RECTFORMAT::DoLineCommands(int bInLine)
{
    // Most calls come on a cell that no command run takes: they end before the run's slots are
    // set up.
    if (!CcHandles(*this, kCcUnset, m_Cur.code))
        return 0;
    // A lone kern between two characters (spaced letters, a barcode's digits) is the most
    // common run: it is taken before the run's slots are set up, which it then hands on when
    // more commands follow.
    int kernSlot = kCcUnset;
    if (m_Cur.code == TC_KERN) {
        CcKern(*this, &kernSlot, bInLine);
        ReadCurrent();
        m_nNextClass = -1;
    }
    return LineCommandsAfterKern(bInLine, kernSlot);
}

int RECTFORMAT::LineCommandsAfterKern(int bInLine, int nKernSlot)
{
    if (!CcHandles(*this, kCcUnset, m_Cur.code))
        return 0;
    CCRUN run;
    *run.Slot(TC_KERN) = nKernSlot;
    for (;;) {
        if (!CcHandles(*this, run.alignOpened, m_Cur.code))
            return 0;
        switch (CcDispatch(*this, run, bInLine)) {
        case CCNEXT::Read:
            ReadCurrent();
            m_nNextClass = -1;
            break;
        case CCNEXT::Stay:
            break;
        case CCNEXT::Stop:
            return 0;
        case CCNEXT::Full:
            return 1;
        case CCNEXT::ReadFull:
            ReadCurrent();
            m_nNextClass = -1;
            return 1;
        }
    }
}

int RECTFORMAT::MergeCmt(int nCurrent, int* pSlot)
{
    if (m_Cur.value == WORD(nCurrent))
        return nCurrent;
    if (pSlot && *pSlot != kCcUnset) {
        m_pDest[*pSlot].value = m_Cur.value;
    } else {
        if (pSlot)
            *pSlot = m_nUsed;
        WriteChar(m_Cur.code, m_Cur.value);
    }
    return m_Cur.value;
}

void RECTFORMAT::DoAttrBlock(WORD wValue, int* pSlot)
{
    const int kind = LOBYTE(wValue);
    const CCBLOCKKIND k = CcBlockKind(kind);
    // The block's cells as the source holds them: data words and the close.
    const int cells = k.words ? k.words + 1 : HIBYTE(wValue);
    TEXT block[2 + 0xFF];
    block[0] = TEXT{TC_ATTRBLOCK, WORD((wValue & 0x00FF) | (k.words ? k.head & 0xFF00 : wValue & 0xFF00))};
    int got = 0;
    while (got < cells) {
        if (!ReadCurrent() && m_Cur.code == TC_TEXTEND)
            return;  // cut short: the end of the text stays current
        block[1 + got++] = m_Cur;
    }
    if (!k.words)
        return;
    FONT changed = *m_pLineEnv;
    int i = 0;
    changed.VarFontCmt(block, i, got + 1);
    if (CcSameRecord(kind, changed, *m_pLineEnv))
        return;
    CcWriteBlock(*this, kind, changed, pSlot);
    FONT& font = *m_pLineEnv;
    bool remeasure = false;
    if (kind == ATTRKIND_BKSHADE && changed.m_SimpleFont.GetBoxFlag() && !font.m_SimpleFont.GetBoxFlag()
        && font.m_Shade.HasShade()) {
        font.m_Shade.SetType(WORD(font.m_Shade.GetType() & ~0x01FF));
        remeasure = true;
    }
    if (kind == ATTRKIND_STROKE && changed.m_SimpleFont.GetAddLineFlag() && !font.m_SimpleFont.GetAddLineFlag()
        && font.m_Line.GetPattern() != 0) {
        font.m_Line.SetPattern(0);
        remeasure = true;
    }
    if (remeasure)
        GetFontSize().SetAttr(CcVertical(*this), m_pLineEnv, &m_WordAttr);
    int j = 0;
    font.VarFontCmt(block, j, got + 1);
}

int ScriptShift(const SIMPLEFONT& sf, const WORDATTR& attr, DWORD dwLayout)
{
    const int s1 = sf.GetBaseRatio();
    const int s2 = sf.GetCentreRatio();
    const int h = int(attr.m_nEmHeight);
    const int w = int(attr.m_nLineHeight);
    const bool vertical = (dwLayout & BLKATTR_VERTICAL) != 0;
    const bool turned = vertical && (dwLayout & BLKATTR_REVERSED) != 0;
    const int centre = s2 * h / 256;
    if (sf.IsSuperscript())
        return turned ? centre - h / 2 : vertical ? h / 2 - centre : -(w * s1 / 256);
    if (sf.IsSubscript())
        return turned ? centre - h : vertical ? h - centre : h / 2 - h * s1 / 256;
    return turned ? centre - h : vertical ? h - centre : -(w * s1 / 256);
}

void RECTFORMAT::CalcScriptShift()
{
    m_nCharShift = ScriptShift(m_pLineEnv->m_SimpleFont, m_WordAttr, GetBlkAttr().dwFlags);
}
