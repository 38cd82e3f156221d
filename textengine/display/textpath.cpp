// Text as outlines: the walk of the display over the same cells, emitting only characters, each
// to a path sink that adds it to the DC's path or to PolyDraw arrays.
#include "outside/quillan2/paintshapes.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/globalmem.h"
#include "platform/core/localmem.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/caretpos.h"
#include "textengine/include/envcommands.h"

#include <algorithm>

namespace {

constexpr WORD kSpace = 0x0020;
constexpr WORD kFullWidthSpace = 0xA1A1;
constexpr WORD TC_PATHFACEVARIANT = 0x801A;
constexpr WORD TC_PATHCHARANGLE = 0x8801;
constexpr WORD TC_PATHRUNMARK = 0x8A37;
// LOGFONT counts escapement in tenths of a degree, so this is a quarter turn clockwise.
constexpr LONG kPathTurnedEscapement = -900;

// Fonts of these libraries are centred in their cell when they stand upright in vertical text; see
// EmitCharacter.
bool IsPathCentredLibrary(int lib)
{
    return lib == 3 || lib == 0 || lib == 2 || lib == 31;
}

// The path mode for the length of one collection.
class PathMode {
public:
    // The earlier value is kept and put back, not simply cleared, so a collection made inside
    // another leaves the outer one's mode on.
    PathMode() : m_bSaved(DisplayState().bPathMode) { DisplayState().bPathMode = 1; }
    ~PathMode() { DisplayState().bPathMode = m_bSaved; }
    PathMode(const PathMode&) = delete;
    PathMode& operator=(const PathMode&) = delete;

private:
    int m_bSaved;
};

} // namespace

// What becomes of each character's outline.
class PATHSINK {
public:
    virtual ~PATHSINK() = default;
    // Both methods return 0 to make WalkTextPath stop and fail; another value lets it go on.
    virtual int AddEffectOutline(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset) = 0;
    virtual int AddGlyphOutline(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp) = 0;
};

// Into the DC's open path; a glyph without outline adds nothing.
class CLIPPATHSINK : public PATHSINK {
public:
    int AddEffectOutline(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset) override
    {
        return AddEffectGlyphPath(hdc, x, y, wCode, pInfo, pDisp, nOffset);
    }
    int AddGlyphOutline(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp) override
    {
        return AddPlainGlyphPath(hdc, x, y, wCode, pInfo, pDisp);
    }
};

// Into growing PolyDraw arrays. A character without outline (a placeholder, a code the font
// lacks) fails the whole collection: curves that silently lack a character would change the
// wording of the artwork, where a refusal leaves the text as it was for the host to report.
class ARRAYPATHSINK : public PATHSINK {
public:
    ~ARRAYPATHSINK() override
    {
        // The handles are null once TakeArrays has handed them over, so this frees just the arrays
        // of a collection that was given up.
        if (m_hPoints != nullptr)
            GlobalFree(m_hPoints);
        if (m_hTypes != nullptr)
            GlobalFree(m_hTypes);
    }
    int AddEffectOutline(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset) override
    {
        return Appended(BuildEffectGlyphArrays(hdc, x, y, wCode, pInfo, pDisp, &m_hPoints, &m_hTypes, &m_nCount, nOffset));
    }
    int AddGlyphOutline(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp) override
    {
        return Appended(AppendPlainGlyphArrays(hdc, x, y, wCode, pInfo, pDisp, &m_hPoints, &m_hTypes, &m_nCount));
    }
    // Passes ownership of both blocks to the caller and empties the sink. A count of 0 is still a
    // success, with null handles if nothing was appended; a second call fails, because the count
    // is then -1.
    bool TakeArrays(HGLOBAL* phPoints, HGLOBAL* phTypes, int* pnCount)
    {
        *phPoints = m_hPoints;
        *phTypes = m_hTypes;
        *pnCount = m_nCount;
        const bool ok = m_nCount >= 0;
        m_hPoints = m_hTypes = nullptr;
        m_nCount = -1;
        return ok;
    }

private:
    static int Appended(int result) { return result == GLYPHARRAYS_APPENDED ? 1 : 0; }

    HGLOBAL m_hPoints = nullptr;
    HGLOBAL m_hTypes = nullptr;
    int m_nCount = 0;
};

namespace {

struct PathWalk {
    HDC hdc;
    DISPINFO* pDisp;
    // The environment a line starts from. Commands change info.font instead, and a line record
    // sets that back to this one.
    LINEENV env;
    LocalInfo info;
    const TEXT* pCells = nullptr;
    int nLen = 0;
    int bGbkS = 0;
    // Belongs to the font made last; characters that follow without a font change use it again.
    int nOffset = 0;
    SAVEDBRACKETFONT saved; // kept by a display bracket
    bool bLineSeen = false;  // a line record has been read
};

// Decides between the plain and the effect outline in EmitCharacter, so it must be worked out
// again whenever slant, rotation or the whole font may have changed.
void RecomputePathSimple(PathWalk& k)
{
    k.info.bSimple = k.info.font.GetSlant() == 0 && k.info.font.GetRotate() == 0 && k.pDisp->IsIdentity();
}

int EmitCharacter(PathWalk& k, int i, PATHSINK* pSink)
{
    const TEXT cell = k.pCells[i];
    const WORD code = cell.value;
    // Spaces have no outline. Reporting success here keeps them from reaching ARRAYPATHSINK, which
    // would fail the collection over them.
    if (code == kSpace || code == kFullWidthSpace)
        return 1;
    const DISPINFO* d = k.pDisp;
    // In a character cell the code word is the character's signed position along the line, and the
    // value word is the character itself.
    POINT pt = GetPtCoor(d->box, SHORT(cell.code), d->nBaseline, d->IsVertical(), d->IsMirrored());
    const SIMPLEFONT& sf = k.info.font.m_SimpleFont;
    const bool bTurned = IsTurned(k.info.font);
    // Moves the character by half the room its cell leaves: with a size of 100 and a width of 60,
    // x grows by 20.
    if (d->IsVertical() && !bTurned && IsPathCentredLibrary(sf.GetFontLib())) {
        LINEENV env;
        static_cast<FONT&>(env) = k.info.font;
        WORD w = 0;
        int flag = 0;
        GetTextEngineState().FontSize().GetCharW(&w, code, CHARTYPE_FIND, &env, 0, &flag, 0);
        pt.x += (CFONTSIZE::CalcInSize(sf.GetXSize()) - w) / 2;
    }
    // Commands just set the flag and the font is made here, so several changes in a row cost one
    // font. The offset depends on the font and is renewed with it.
    if (k.info.bFontChanged) {
        CreateDisplayFont(k.hdc, &k.info, k.pDisp, k.bGbkS);
        k.nOffset = BaselineOffset(&k.info, k.pDisp, false);
    }
    // A turned character has its baseline offset across x, counted from the far side of the cell:
    // with a size of 100 and an offset of 80, x grows by 20 and y stays.
    if (bTurned)
        pt.x += CFONTSIZE::CalcInSize(sf.GetXSize()) - k.nOffset;
    else
        pt.y += k.nOffset;
    if (k.info.bSimple)
        return pSink->AddGlyphOutline(k.hdc, pt.x, pt.y, code, &k.info, k.pDisp);
    return pSink->AddEffectOutline(k.hdc, pt.x, pt.y, code, &k.info, k.pDisp, k.nOffset);
}

// One command; false when the walk must end.
bool PathCommand(PathWalk& k, int& i)
{
    // Cases that span several cells leave i on their last cell, and the common step at the end
    // moves past it.
    const TEXT cell = k.pCells[i];
    switch (cell.code) {
    // Counted from the line's baseline, not from the current one, so shifts do not add up and a
    // value of 0 returns to the line.
    case TC_YPOS: k.pDisp->nBaseline = k.pDisp->nLineBaseline + SHORT(cell.value); break;
    case TC_LINERECORD: {
        // A record cut off by the end of the cells ends the walk before its missing cells are
        // read.
        if (i + LINERECORD_CELLS > k.nLen)
            return false;
        const TEXT* r = k.pCells + i;
        k.info.nLineLeft = SHORT(r[2].code);
        k.info.nLineRight = SHORT(r[2].value);
        const int base = SHORT(r[0].value);
        // The flag is still false for the first record, which lets the callee tell it from later
        // ones; it must be set after this call.
        FollowLineBaseline(k.bLineSeen, k.pDisp, base + k.pDisp->nLineOffset);
        k.bLineSeen = true;
        // The second cell holds the line's top and bottom relative to its baseline: -80 and 20
        // give a height of 100 and a top 80 above the baseline.
        k.pDisp->nLineHeight = SHORT(r[1].value) - SHORT(r[1].code);
        k.pDisp->nLineTop = base + SHORT(r[1].code) + k.pDisp->nLineOffset;
        // Font changes of the line before end here, and so does a character angle, in the font as
        // well as in the shared LOGFONT.
        k.info.font = k.env;
        k.info.nFontClass = GetFontClass(k.info.font);
        k.info.font.m_SimpleFont.SetCharAngle(0);
        DisplayState().logFont.lfEscapement = 0;
        RecomputePathSimple(k);
        PrepareGlyphBuffer(k.hdc, &k.info, k.pDisp);
        i += LINERECORD_CELLS - 1;
        break;
    }
    // Drawn elements add no characters, so their cells are stepped over; read one by one, their
    // data would be taken for text.
    case TC_DRAWELEMENT:
    case TC_DISPELEMENT4: i += ELEMENT4_CELLS - 1; break;
    case TC_DRAWELEMENT5: i += ELEMENT5_CELLS - 1; break;
    case TC_DISPELEMENT3: i += ELEMENT3_CELLS - 1; break;
    case TC_DATAOBJECT: {
        const int n = cell.value >> DATAOBJECT_COUNTSHIFT;
        // With a count of 5 at cell 10, i becomes 14 and the walk goes on at 15. A count below 3
        // or one that runs past the end skips just the command cell.
        if (n >= 3 && i + n <= k.nLen)
            i += n - 1;
        break;
    }
    case TC_PATHFACEVARIANT:
        if (k.pDisp->IsVertical()) {
            k.info.nFaceVariant = cell.value;
            k.info.bFontChanged = 1;
        }
        break;
    case TC_BRACKET_END:
        if (cell.value & BRACKET_SAVEFONT)
            k.saved.Restore(k.info, k.pDisp);
        break;
    case TC_BRACKET:
        if (cell.value & BRACKET_SAVEFONT)
            k.saved.Keep(k.info, k.pDisp);
        break;
    case TC_SYMBOLOVERPRINT:
        // A toggle: the next such command switches back.
        k.bGbkS = !k.bGbkS;
        k.info.bFontChanged = 1;
        break;
    case TC_PATHCHARANGLE:
        k.info.font.m_SimpleFont.SetCharAngle(cell.value);
        DisplayState().logFont.lfEscapement = cell.value != 0 ? kPathTurnedEscapement : 0;
        k.info.bFontChanged = 1;
        break;
    case TC_FONT: {
        const int id = cell.value & FONTVALUE_IDMASK, lib = cell.value >> FONTVALUE_LIBSHIFT;
        SIMPLEFONT& sf = k.info.font.m_SimpleFont;
        // Naming the font already in use changes nothing and so does not cause a new one to be
        // made.
        if (lib != sf.GetFontLib() || sf.GetLibFont(lib) != id) {
            sf.SetFontLib(lib);
            sf.SetLibFont(lib, WORD(id));
            k.info.bFontChanged = 1;
            SetDisplayFaceName(lib, id, k.info.nFaceVariant);
        }
        k.info.nFontClass = GetFontClass(k.info.font);
        break;
    }
    case TC_PATHRUNMARK: {
        RUNMARK mark;
        mark.SetWord(cell.value);
        k.info.nRunFlag = mark.IsOn();
        break;
    }
    case 0x8A11:
    case 0x8A12:
    case 0x8A3B:
    case 0x8A3C:
    case TC_ARGEND: break;
    default: {
        // CheckEnv gets i by address and can move it over a command of several cells. Slant or
        // rotation may have changed, so the simple flag is renewed before the glyph buffer is
        // prepared.
        const int changed = CheckEnv(k.pCells, &i, &k.info.font, k.nLen);
        RecomputePathSimple(k);
        if (changed && !PrepareGlyphBuffer(k.hdc, &k.info, k.pDisp))
            return false;
        break;
    }
    }
    i += 1;
    return true;
}

} // namespace

// Returns 0 for a null argument, a failed lock or a character the sink refuses, otherwise 1. The
// environment is copied, but pDisp is written to as the walk goes: its first cell, baselines and
// line measures.
int WalkTextPath(HDC hdc, DISPINFO* pDisp, LINEENV* pEnv, PATHSINK* pSink)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pDisp == nullptr || pEnv == nullptr)
        return 0;
    PathWalk k{hdc, pDisp, *pEnv, LocalInfo()};
    pDC->SetTextAlign(TA_BASELINE);
    TarvoCkeyDCInit(hdc, pDisp->IsVertical() || pDisp->IsMirrored());
    k.info.font = *pEnv;
    k.info.nFontClass = GetFontClass(k.info.font);
    k.info.nDoubleWidth = 2 * CFONTSIZE::CalcInSize(k.info.font.m_SimpleFont.GetXSize());
    ResetDisplayLogFont(k.info.font);
    // Halving before adding keeps large coordinates from overflowing, at the cost of a unit: 3 and
    // 5 give 3, not 4.
    k.info.nCentreX = pDisp->box.left / 2 + pDisp->box.right / 2;
    k.info.nCentreY = pDisp->box.top / 2 + pDisp->box.bottom / 2;
    if (pDisp->nFirst < 0)
        pDisp->nFirst = 0;
    TEXT* pCells = static_cast<TEXT*>(GlobalLock(pDisp->hCells));
    if (pCells == nullptr)
        return 0;
    k.info.hGlyphBuffer = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, LOCALINFO_STARTBUFFER);
    k.info.pGlyphBuffer = static_cast<BYTE*>(LocalLock(k.info.hGlyphBuffer));
    // The cells are already locked here, so this exit has to unlock them as well.
    if (k.info.pGlyphBuffer == nullptr) {
        LocalFree(k.info.hGlyphBuffer);
        GlobalUnlock(pDisp->hCells);
        return 0;
    }
    k.pCells = pCells;
    // The block's size is an upper bound, as it may be larger than what was asked for; TC_TEXTEND
    // marks the real end of the text.
    k.nLen = int(GlobalSize(pDisp->hCells) / sizeof(TEXT));
    pDisp->nBaseline = 0;
    RecomputePathSimple(k);
    CFont* pOldFont = nullptr;
    if (HFONT hFirst = CreateInfoFont(&DisplayState().logFont, &k.info, nullptr)) {
        k.info.hCurrentFont = hFirst;
        pOldFont = pDC->SelectObject(CFont::FromHandle(hFirst));
    }
    k.info.hMemDC = CreateCompatibleDC(nullptr);
    // The product is negative when exactly one axis is flipped; two flips cancel out and give 0.
    k.info.font.m_Line.SetParam8(pDisp->fXScale * pDisp->fYScale < 0 ? 1 : 0);
    // Makes the first character create its font and baseline offset.
    k.info.bFontChanged = 1;

    int result = 1;
    const int nEnd = std::min(pDisp->nEnd, k.nLen);
    for (int i = pDisp->nFirst; i < nEnd;) {
        const TEXT cell = pCells[i];
        if (cell.code == TC_TEXTEND)
            break;
        if (!IsCmt(cell.code)) {
            if (!EmitCharacter(k, i, pSink)) {
                result = 0;
                break;
            }
            ++i;
        } else if (IsBoxCode(cell.code) || cell.code == TC_TAB) {
            ++i;
        } else if (!PathCommand(k, i)) {
            // Ending on a command is not a failure: the result stays 1 and the outlines collected
            // so far count.
            break;
        }
    }

    GlobalUnlock(pDisp->hCells);
    // GDI does not delete a bitmap that is still selected into a DC, so the memory DC goes before
    // the bitmap.
    DeleteDC(k.info.hMemDC);
    if (k.info.hGlyphBitmap != nullptr) {
        DeleteObject(k.info.hGlyphBitmap);
        // The shared cache must not keep the handle of a deleted bitmap.
        if (DisplayState().hCachedBitmap == k.info.hGlyphBitmap)
            DisplayState().hCachedBitmap = nullptr;
    }
    LocalUnlock(k.info.hGlyphBuffer);
    LocalFree(k.info.hGlyphBuffer);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    // The stock font takes the place of a font of this walk in the reference DC, so that the
    // current font can be deleted below.
    SelectIntoReferenceDC(GetStockObject(SYSTEM_FONT));
    if (k.info.hCurrentFont != nullptr)
        DeleteObject(k.info.hCurrentFont);
    return result;
}

void DispTextClipPath(HDC hdc, DISPINFO* pDisp, LINEENV* pEnv)
{
    PathMode mode;
    CLIPPATHSINK sink;
    WalkTextPath(hdc, pDisp, pEnv, &sink);
    EndTarvoDisplayText(hdc);
}

// On success the caller owns both blocks, which are global memory handles and not plain pointers.
// On failure both stay null and the sink frees what it had gathered. Text made of spaces alone
// gives 0 as well.
int GetTextPath(HDC hdc, DISPINFO* pDisp, LINEENV* pEnv, void*& pPoints, void*& pTypes)
{
    PathMode mode;
    pPoints = nullptr;
    pTypes = nullptr;
    ARRAYPATHSINK sink;
    if (WalkTextPath(hdc, pDisp, pEnv, &sink) != 1)
        return 0;
    HGLOBAL hPoints = nullptr, hTypes = nullptr;
    int count = 0;
    if (!sink.TakeArrays(&hPoints, &hTypes, &count))
        return 0;
    pPoints = hPoints;
    pTypes = hTypes;
    return count;
}
