// The output of one character cell of the display: decorations before it, the placeholder of
// an empty slot, highlight or grey bars, visibility, centring in vertical layout, emphasis
// marks, the character's own frame and shade, and the glyph itself.
#include "outside/quillan2/paintshapes.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/intclamp.h"
#include "platform/gdi/dc.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/caretpos.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>

namespace {

constexpr WORD kSpace = 0x0020;
constexpr WORD kFullWidthSpace = 0xA1A1;
// The marks drawn when no language module gives one: an empty square for a slot, a dot for
// emphasis.
constexpr WORD kNullCodeMark = 0xABF9;
constexpr WORD kEmphasisMark = 0xA1A4;
constexpr WORD kMarkFontLib = 3;
// Font libraries whose characters are centred in a vertical column.
bool IsCentredLibrary(int lib)
{
    return lib == 3 || lib == 0 || lib == 2 || lib == 31;
}
// The size of a frame's pattern pieces, quarter points.
constexpr int kFrameSize = 42;
// A frame pattern word that is a double-byte character of the language.
bool IsPatternCharacter(WORD wPattern, WORD wLanguage)
{
    // The high byte of the pattern word is passed as the lead byte and the low byte as the trail
    // byte.
    return GetTextEngineState().Languages().IsDBChar(HIBYTE(wPattern), LOBYTE(wPattern), wLanguage) != 0;
}
// Character classes that take emphasis marks.
bool TakesEmphasis(int cls)
{
    return cls == 0 || cls == 31 || cls == 32;
}
constexpr int kFrameInset = 50;
constexpr int kShadeInset = 100;

bool IsSpace(WORD code)
{
    return code == kSpace || code == kFullWidthSpace;
}

// A mark's code and the font library it is set in.
WORD MarkCode(const FONT& font, bool bPlaceholder, int& nLib)
{
    WORD lib = 0, code = 0;
    EXTLANGUAGE& lang = GetTextEngineState().Languages();
    // Both calls fill lib and code and return 0 when they have no answer; then the fixed mark and
    // its library replace both values together, since a code only makes sense with its library.
    const int answered = bPlaceholder ? lang.ExtGetNullCode(&font, &lib, &code) : lang.ExtGetUnderPtCode(&font, &lib, &code);
    if (!answered) {
        code = bPlaceholder ? kNullCodeMark : kEmphasisMark;
        lib = kMarkFontLib;
    }
    nLib = lib;
    return code;
}

// Measures a code by copying the FONT part into a fresh LINEENV, so the caller's font is not
// touched. The int that GetCharW fills goes out through pBearing, which may be null; callers use
// it to correct the centring.
int CharWidth(WORD code, const FONT& font, int bVertical, int* pBearing)
{
    LINEENV env;
    static_cast<FONT&>(env) = font;
    WORD w = 0;
    int flag = 0;
    GetTextEngineState().FontSize().GetCharW(&w, code, CHARTYPE_FIND, &env, bVertical, &flag, 0);
    if (pBearing != nullptr)
        *pBearing = flag;
    return w;
}

// Draws the glyph at the mapped point: straight when simple, else through the effect fill.
void OutputGlyph(HDC hdc, POINT mapped, WORD code, LocalInfo* pInfo, DISPINFO* pDisp, DISPWALK* pWalk)
{
    // The baseline offset depends on the font, so both are renewed together. Code that alters
    // pInfo->font must set bFontChanged or the glyph is drawn with the old font and offset.
    if (pInfo->bFontChanged) {
        CreateDisplayFont(hdc, pInfo, pDisp, pWalk->bGbkS);
        pWalk->nOffset = BaselineOffset(pInfo, pDisp, true);
    }
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    const bool bTurned = IsTurned(pInfo->font);
    if (pInfo->bSimple) {
        if (pWalk->bFlushEach)
            TarvoDisplayText(hdc);
        // A turned character starts one scaled x size to the right and takes the baseline offset
        // off x; an upright one adds the offset to y.
        if (bTurned)
            TarvoTextOut(hdc, CFONTSIZE::CalcInSize(platform::TruncToInt(sf.GetXSize() * pDisp->fXScale)) + mapped.x - pWalk->nOffset,
                         mapped.y, code, pInfo);
        else
            TarvoTextOut(hdc, mapped.x, mapped.y + pWalk->nOffset, code, pInfo);
        return;
    }
    TarvoDisplayText(hdc);
    if (bTurned)
        PaintCharEffects(hdc, mapped.x + platform::TruncToInt(CFONTSIZE::CalcInSize(sf.GetXSize()) * pDisp->fXScale), mapped.y, code,
                         pInfo, pDisp, pWalk->nOffset);
    else
        PaintCharEffects(hdc, mapped.x, mapped.y, code, pInfo, pDisp, pWalk->nOffset);
}

// Tests the character's em box against the clipping region. Without a DC it answers false, and the
// caller then passes over the cell.
bool IsVisible(HDC hdc, POINT unmapped, POINT mapped, LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return false;
    const int a = SHORT(pInfo->wordAttr.m_nEmWidth), b = SHORT(pInfo->wordAttr.m_nEmHeight);
    RECT rc;
    if (pDisp->IsIdentity()) {
        rc.left = mapped.x;
        rc.top = mapped.y;
        rc.right = mapped.x + a;
        rc.bottom = mapped.y + b;
    } else {
        rc.left = rc.top = 32767;
        rc.right = rc.bottom = 0;
        // Under a transform the box may be turned or slanted, so each corner is mapped on its own
        // from the unmapped position and the upright rectangle around them is tested.
        const POINT corners[4] = {{0, 0}, {a, 0}, {0, b}, {a, b}};
        for (const POINT& c : corners) {
            const POINT p = MapDisplayPoint(pInfo, pDisp, unmapped.x + c.x, unmapped.y + c.y);
            rc.left = std::min(rc.left, p.x);
            rc.top = std::min(rc.top, p.y);
            rc.right = std::max(rc.right, p.x);
            rc.bottom = std::max(rc.bottom, p.y);
        }
    }
    return pDC->RectVisible(&rc) != FALSE;
}

// Borrows pInfo->font for the mark: strips it of effects, draws the mark through OutputGlyph and
// puts the saved FONT back. sf refers to the saved copy, so the sizes and emphasis flags read
// below are still the character's own.
void DrawEmphasisMark(HDC hdc, WORD code, POINT unmapped, bool bCentred, LocalInfo* pInfo, DISPINFO* pDisp,
                      DISPWALK* pWalk)
{
    const bool bVertical = pDisp->IsVertical();
    const FONT saved = pInfo->font;
    const SIMPLEFONT& sf = saved.m_SimpleFont;
    int lib = 0;
    const WORD mark = MarkCode(saved, false, lib);
    FONT& f = pInfo->font;
    f.m_SimpleFont.SetFontLib(lib);
    f.SetWeight(0);
    f.SetSlant(0);
    f.SetRotate(0);
    f.m_Outline.SetFlags(0);
    f.m_Outline.SetWidth(0);
    f.m_Dim3.SetMode(0);
    f.SetHollow(0);
    // The mark's font is made here at once, so that nOffset already belongs to the mark when it is
    // drawn.
    CreateDisplayFont(hdc, pInfo, pDisp, pWalk->bGbkS);
    pWalk->nOffset = BaselineOffset(pInfo, pDisp, true);
    POINT pt = unmapped;
    const int xs = CFONTSIZE::CalcInSize(sf.GetXSize()), ys = CFONTSIZE::CalcInSize(sf.GetYSize());
    if (bCentred)
        pt.x -= (xs - CharWidth(code, f, 0, nullptr)) / 2;
    int s1 = 0, s2 = 0;
    if (bVertical) {
        const int w1 = CharWidth(code, saved, 1, &s1), w2 = CharWidth(mark, f, 1, &s2);
        int dx, dy;
        if (IsTurned(saved)) {
            // Half the width less the bearing is taken for the character and for the mark, and the
            // difference moves the mark along the column: h1 = 200 and h2 = 50 put it 150 further
            // down.
            const int h1 = w1 / 2 - s1, h2 = w2 / 2 - s2;
            dx = -h1;
            dy = h2 - h1;
        } else {
            dx = -(w1 / 2 - s1);
            dy = 0;
        }
        // The first emphasis goes to the left of the column and the second to the right: for xs =
        // 400 the steps are -100 and +500.
        pt.x += dx + (sf.GetEmphasis1() ? -xs / 4 : 5 * xs / 4);
        pt.y -= dy;
    } else {
        // Taking the bearing off twice leaves the width less an equal margin on both sides. Half
        // the difference centres the mark: 400 for the character and 100 for the mark move it 150
        // to the right.
        const int i1 = CharWidth(code, saved, 0, &s1) - 2 * s1;
        const int i2 = CharWidth(mark, f, 0, &s2) - 2 * s2;
        pt.x -= (i2 - i1) / 2;
        // y grows downwards, so the first emphasis goes below the character and the second above:
        // for ys = 400, 300 either way.
        pt.y += sf.GetEmphasis1() ? 3 * ys / 4 : -3 * ys / 4;
    }
    if (pInfo->bSimple)
        TarvoDisplayText(hdc);
    OutputGlyph(hdc, MapDisplayPoint(pInfo, pDisp, pt.x, pt.y), mark, pInfo, pDisp, pWalk);
    if (pInfo->bSimple)
        TarvoDisplayText(hdc);
    pInfo->font = saved;
    // The current font and nOffset still belong to the mark; this makes the next OutputGlyph build
    // the character's again.
    pInfo->bFontChanged = 1;
}

// The character's own frame and shade; the character is then centred in its box.
POINT DrawCharFrame(HDC hdc, WORD code, POINT unmapped, LocalInfo* pInfo, DISPINFO* pDisp, DISPWALK* pWalk)
{
    const bool bVertical = pDisp->IsVertical();
    const int a = SHORT(pInfo->wordAttr.m_nEmWidth), b = SHORT(pInfo->wordAttr.m_nEmHeight);
    const int lib = pInfo->font.m_SimpleFont.GetFontLib();
    RECT box;
    box.left = unmapped.x;
    box.top = unmapped.y;
    // In vertical layout the em width runs down the column, so the two sides change places.
    box.right = unmapped.x + (bVertical ? b : a);
    box.bottom = unmapped.y + (bVertical ? a : b);
    RECT inner = box;
    if (pInfo->font.m_Line.GetPattern() != 0 && !pInfo->font.m_SimpleFont.GetAddLineFlag()) {
        // The colour calls come in pairs with the same arguments, one before the drawing and one
        // after it. A return placed between them would leave the pair open.
        TarvoChangeColor(hdc, lib, TARVOCOLOR_SHAPE);
        RECT frame = box;
        InflateRect(&frame, -kFrameInset, -kFrameInset);
        const WORD pattern = pInfo->font.m_Line.GetPattern();
        // A transformed display takes the mapped frame whatever the pattern is; only an
        // untransformed one tells pattern characters from line patterns.
        if (!pDisp->IsIdentity()) {
            FrameMappedCharBox(hdc, frame, pInfo, pDisp);
        } else if (IsPatternCharacter(pattern, pInfo->font.m_SimpleFont.GetLanguage())) {
            const FONT copy = PatternCharFont(pInfo->font, pattern);
            PaintFancyRect(hdc, &frame, LINEKIND_CHARFRAME, kFrameSize, pattern, &copy);
        } else {
            PaintFancyRect(hdc, &frame, LINEKIND_FANCY, kFrameSize, pattern, nullptr);
        }
        TarvoChangeColor(hdc, lib, TARVOCOLOR_SHAPE);
        // The shade shrinks only when a frame was drawn. A box 420 wide gives a frame of 320 and a
        // shade of 220; without a frame the shade fills all 420.
        InflateRect(&inner, -kShadeInset, -kShadeInset);
    }
    if (pInfo->font.m_Shade.HasShade() && !pInfo->font.m_SimpleFont.GetBoxFlag()) {
        SHADETYPE shade;
        shade.SetType(pInfo->font.m_Shade.GetType());
        shade.SetColor1(pInfo->font.m_Shade.GetColor1());
        TarvoChangeColor(hdc, lib, TARVOCOLOR_SHADE);
        if (!pDisp->IsIdentity())
            ShadeMappedRect(hdc, inner.left, inner.top, inner.right, inner.bottom, &shade, pInfo, pDisp);
        else
            PaintRectShade(hdc, inner.left, inner.top, inner.right, inner.bottom, &shade, 0, 0, pWalk->hOwner, nullptr);
        TarvoChangeColor(hdc, lib, TARVOCOLOR_SHADE);
    }
    const bool bTurned = IsTurned(pInfo->font);
    int s = 0;
    const int w = CharWidth(code, pInfo->font, bVertical && bTurned, &s);
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    POINT pt = unmapped;
    // Centres the character by its measured width and adds the bearing: a = 400, w = 300 and s = 0
    // move it 50 to the right. The vertical cases swap a and b as the box does. The result is
    // still unmapped, so the caller has to map it again.
    if (!bVertical) {
        pt.x += (a - w) / 2 + s;
        pt.y += (b - CFONTSIZE::CalcInSize(sf.GetYSize())) / 2;
    } else if (bTurned) {
        pt.y += (a - w) / 2 + s;
        pt.x += (b - CFONTSIZE::CalcInSize(sf.GetXSize())) / 2;
    } else {
        pt.x += (b - w) / 2 + s;
        pt.y += (a - CFONTSIZE::CalcInSize(sf.GetYSize())) / 2;
    }
    return pt;
}

} // namespace

// Returns the index of the cell to go on with: the next one, or whatever HighlightRun gives after
// handling a run. The decorations come first, even for cells that then draw no glyph, because
// spaces, empty slots and clipped characters leave early further down.
int DrawCharacterCell(HDC hdc, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, DISPWALK* pWalk)
{
    const TEXT cell = pWalk->pCells[nIndex];
    WORD code = cell.value;
    // Decorations are done for a run at a time, so they are drawn only if not yet done, or again
    // once a line was met or the size changed.
    const bool bMarksRun = pInfo->bLineMet || pInfo->bSizeChanged;
    if (!pInfo->bAddedLinesDone || bMarksRun)
        DispAddLineRun(hdc, pWalk->pCells, nIndex, pDisp, pInfo, pWalk->pBlock);
    if (!pInfo->bBackgroundDone || bMarksRun)
        DispBkShadeRun(hdc, pWalk->pCells, nIndex, pDisp, pInfo, pWalk->pBlock);

    // The placeholder of an empty slot swaps the FONT for this one character.
    bool bSwapped = false;
    FONT saved;
    if (code != TEXT_PLACEHOLDER) {
        // Any other code disarms the placeholder for the cells that follow. Past this point the
        // armed flag therefore means that this very cell is an empty slot.
        pWalk->bPlaceholderArmed = 0;
    } else {
        if (!(pDisp->dwFlags & DISPFLAG_PLACEHOLDERS) || !pWalk->bPlaceholderArmed)
            return nIndex + 1;
        int lib = 0;
        saved = pInfo->font;
        code = MarkCode(pInfo->font, true, lib);
        pInfo->font.m_SimpleFont.SetFontLib(lib);
        pInfo->bFontChanged = 1;
        bSwapped = true;
    }
    // Once the FONT may have been swapped, every return has to pass through here; a plain return
    // would leave the placeholder's library in pInfo for the next character.
    auto finish = [&](int next) {
        if (bSwapped) {
            pInfo->font = saved;
            pInfo->bFontChanged = 1;
        }
        return next;
    };
    if ((pDisp->dwFlags & DISPFLAG_HIGHLIGHT) || pInfo->bTooSmall) {
        const bool bHighlight = (pDisp->dwFlags & DISPFLAG_HIGHLIGHT) != 0;
        // Cells before nFirst draw nothing. Highlighting covers spaces too, while the bars for
        // text too small to read leave them out.
        if (nIndex >= pDisp->nFirst && (bHighlight || !IsSpace(code)))
            return finish(HighlightRun(hdc, pWalk->pCells, nIndex, pDisp, pInfo, pWalk->pBlock, pWalk->bRunContinues));
        return finish(nIndex + 1);
    }
    if (IsSpace(code))
        return finish(nIndex + 1);

    // The cell's code field holds its position along the line here, not a character; the character
    // itself is in value.
    POINT unmapped = GetPtCoor(pDisp->box, SHORT(cell.code), pDisp->nBaseline, pDisp->IsVertical(), pDisp->IsMirrored());
    POINT mapped = MapDisplayPoint(pInfo, pDisp, unmapped.x, unmapped.y);
    pInfo->ptCurrent = mapped;
    if (!IsVisible(hdc, unmapped, mapped, pInfo, pDisp))
        return finish(nIndex + 1);
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    bool bCentred = false;
    // A narrow character is moved by half of what its width leaves over: an x size of 400 and a
    // width of 200 give 100. Framed characters are left out because DrawCharFrame centres them
    // itself.
    if (pDisp->IsVertical() && !IsTurned(pInfo->font) && !pInfo->font.HasCharFrame()
        && IsCentredLibrary(sf.GetFontLib())) {
        const int shift = (CFONTSIZE::CalcInSize(sf.GetXSize()) - CharWidth(code, pInfo->font, 0, nullptr)) / 2;
        unmapped.x += shift;
        mapped = MapDisplayPoint(pInfo, pDisp, unmapped.x, unmapped.y);
        bCentred = true;
    }
    CDC* pDC = CDC::FromHandle(hdc);
    // The point is kept in device pixels from here on, so it is set anew from mapped and converted
    // each time mapped changes.
    pInfo->ptCurrent = mapped;
    if (pDC != nullptr)
        pDC->LPtoDP(&pInfo->ptCurrent);

    // Framed characters take no emphasis marks. The mark is drawn before the glyph, and
    // DrawEmphasisMark puts the FONT back, so sf reads the same values afterwards.
    if ((sf.GetEmphasis1() || sf.GetEmphasis2()) && !pInfo->font.HasCharFrame()) {
        LINEENV env;
        static_cast<FONT&>(env) = pInfo->font;
        // CharType gets the address of the code, so it is given a copy; only the low byte of its
        // answer is the class.
        WORD value = code;
        const int cls = GetTextEngineState().FontSize().CharType(&value, &env, pDisp->IsVertical(), pWalk->bGbkS) & 0xFF;
        if (TakesEmphasis(cls))
            DrawEmphasisMark(hdc, code, unmapped, bCentred, pInfo, pDisp, pWalk);
    }
    if (pInfo->font.HasCharFrame()) {
        // The frame and shade are painted before the glyph so that they lie under it, and the
        // returned point replaces the cell corner.
        unmapped = DrawCharFrame(hdc, code, unmapped, pInfo, pDisp, pWalk);
        mapped = MapDisplayPoint(pInfo, pDisp, unmapped.x, unmapped.y);
        pInfo->ptCurrent = mapped;
        if (pDC != nullptr)
            pDC->LPtoDP(&pInfo->ptCurrent);
    }
    const int lib = sf.GetFontLib();
    // The same call before and after the glyph brackets the placeholder's colour, as with frames
    // and shades. finish runs only after the second one.
    if (pWalk->bPlaceholderArmed)
        TarvoChangeColor(hdc, lib, TARVOCOLOR_PLACEHOLDER);
    OutputGlyph(hdc, mapped, code, pInfo, pDisp, pWalk);
    if (pWalk->bPlaceholderArmed)
        TarvoChangeColor(hdc, lib, TARVOCOLOR_PLACEHOLDER);
    return finish(nIndex + 1);
}
