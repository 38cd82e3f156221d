/*
 * Draws one character's one-bit bitmap with the effects its FONT asks for. DrawEffectChar reads
 * the glyph and works out where it sits in its cell; DrawEffectBits then mirrors, weights, slants
 * and turns a copy, in that order, and paints 3D copies or outline rings, the hollow pattern and
 * the glyph itself. The steps pass a movable memory block along: each returns the handle to go on
 * with, which may differ from the one it got, and updates size and position through pointers.
 * EstimateEffectBytes sizes the first block for the steps to come. Ink is painted in the DC's
 * background colour, through charRasterOp on screen or StretchDIBits when printing.
 */
#include "textengine/display/chareffectbits.h"

#include "outside/quillan2/dcpixelmap.h"
#include "outside/quillan2/glyphbits.h"
#include "outside/quillan2/glyphraster.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/tarvopath.h"
#include "outside/quillan2/trigonometry.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"
#include "platform/gdi/textmetrics.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/glyphbitmap.h"
#include "textengine/display/textengineapp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Fields of the FONT's effect words as this renderer reads them.
constexpr WORD kWeightLevelMask = 0x0003;
// The two low bits of the weight word hold 0 to 3 and are used plus one, as a percentage of the
// bitmap's size; this bit picks thinning instead of thickening.
constexpr WORD kWeightThin = 0x0004;
constexpr WORD kSlantMask = 0x001F;
constexpr WORD kSlantLeansLeft = 0x0020;
constexpr WORD kRotateMask = 0x01FF;
// With this bit set, the low 15 bits give the width of the second band, which RingsOf takes out of
// the total width.
constexpr WORD kOutlineDouble = 0x8000;
constexpr WORD kOutlineSecondMask = 0x7FFF;
constexpr WORD kDim3DepthMask = 0x07FF;
constexpr WORD kDim3Shadow = 0x0800;
// With this bit and the next clear, the 3D copies go toward larger x and larger y.
constexpr WORD kDim3Left = 0x2000;
constexpr WORD kDim3Up = 0x1000;
constexpr WORD kDim3OneColour = 0x4000;
constexpr WORD kDim3NoBackColour = 0x8000;
constexpr WORD kHollowContour = 0x8000;
constexpr WORD kHollowPatternMask = 0x7FFF;

// Sines and cosines are integers scaled by this, so a product with one of them is divided by it
// once, while a quotient sin / cos needs no division.
constexpr int kSineScale = 10000;
constexpr int kFullTurn = 360;
constexpr int kHalfTurn = 180;
constexpr int kBaselineRatioScale = 256;
// Margins of the hollow contour and the 3D effect: 4 per cent of the size.
constexpr int kRingPercent = 4;
constexpr int kPercent = 100;
// The bytes DrawEffectChar's first guess allows per cell row: a quarter of the cell wider
// than the cell, twice over, so that the usual glyph fits without asking.
constexpr int kCellSlackBytes = 4;
// A one-bit picture's information block: the header and a full table of 256 colours.
constexpr size_t kMonoInfoBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Rounds up for a of 0 or more and b above 0: CeilDiv(17, 16) is 32 / 16 = 2.
int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

// Bytes of one word row of a bitmap w pixels wide.
int WordRowBytes(int w)
{
    return CeilDiv(w, 16) * 2;
}

// Holds a global block locked for as long as the object lives. Bits() is null for a null handle or
// a failed lock, so it is tested before use. Copying is barred because two objects would unlock
// the same lock twice.
class CLockedEffectBits {
public:
    explicit CLockedEffectBits(HGLOBAL h) : m_h(h), m_p(h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr) {}
    ~CLockedEffectBits()
    {
        if (m_p != nullptr)
            GlobalUnlock(m_h);
    }
    CLockedEffectBits(const CLockedEffectBits&) = delete;
    CLockedEffectBits& operator=(const CLockedEffectBits&) = delete;
    BYTE* Bits() const { return m_p; }

private:
    HGLOBAL m_h;
    BYTE* m_p;
};

// Logical units per device pixel of the DC as the caller gives it, each at least 1.
void UnitsPerPixel(HDC hdc, int* pUx, int* pUy)
{
    *pUx = *pUy = 1;
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    // Two points one pixel apart are converted, so their difference drops the DC's origins, and
    // abs drops the sign of an axis that runs upward. Where a pixel is smaller than one logical
    // unit the difference can be 0; the floor of 1 keeps later divisions by it valid.
    POINT p[2] = {{1, 1}, {0, 0}};
    pDC->DPtoLP(p, 2);
    *pUx = std::max(1, int(std::abs(p[0].x - p[1].x)));
    *pUy = std::max(1, int(std::abs(p[0].y - p[1].y)));
}

// Magnitude and direction are kept apart in the word: 0x0005 gives 5 degrees, 0x0025 gives -5.
int SlantAngle(WORD wSlant)
{
    const int a = wSlant & kSlantMask;
    return (wSlant & kSlantLeansLeft) ? -a : a;
}

// The two ring widths of the outline, pixels: the inner band (iw, ih; 0 unless double) and
// the outer (ow, oh).
struct OutlineRings {
    int iw = 0, ih = 0, ow = 0, oh = 0;
};

OutlineRings RingsOf(const FONT& font, int ux, int uy)
{
    const OUTLINE& o = font.m_Outline;
    OutlineRings r;
    r.ow = o.m_wWidth / ux;
    r.oh = o.m_wWidth / uy;
    // The stored width covers both bands, so the second one is subtracted from it. Width 12 and
    // second width 4 at one unit per pixel give iw 4 and ow 8. Each band of a double outline is
    // kept at least one pixel wide, even if the widths divide down to 0 or the second exceeds the
    // total.
    if (o.m_wFlags & kOutlineDouble) {
        const int second = o.m_wFlags & kOutlineSecondMask;
        r.iw = std::max(second / ux, 0);
        r.ih = std::max(second / uy, 0);
        if (r.iw < 2)
            r.iw = 1;
        if (r.ih < 2)
            r.ih = 1;
        r.ow -= r.iw;
        r.oh -= r.ih;
        if (r.ow < 2)
            r.ow = 1;
        if (r.oh < 2)
            r.oh = 1;
    }
    return r;
}

bool HasOutline(const FONT& font)
{
    return font.m_Outline.m_wWidth != 0 || (font.m_Outline.m_wFlags & kOutlineSecondMask) != 0;
}

// Grows the block so that the bitmap's rows can become word rows in place.
HGLOBAL RoomForWordRows(HGLOBAL hBits, int w, int h)
{
    return EnlargeBits(hBits, w, h, w, h);
}

// A zero-filled block of the same size as hBits, or null.
HGLOBAL SameSizeBlock(HGLOBAL hBits)
{
    // Taking the old block's size rather than the bitmap's keeps the reserve from
    // EstimateEffectBytes for later steps; SlantStep and RotateStep compare against GlobalSize
    // before they write.
    return GlobalAlloc(GHND, GlobalSize(hBits));
}

// Replaces the old block by the new one the step filled.
HGLOBAL ReplaceBlock(HGLOBAL hOld, HGLOBAL hNew)
{
    // Neither block may still be locked here, which is why the steps close the scope of their
    // CLockedEffectBits before they call this.
    GlobalFree(hOld);
    return hNew;
}

// With bRestride the rows are widened inside the block itself, so the same bitmap must not be
// passed with TRUE again while its width still gives an odd number of row bytes. Dim3Step, which
// draws one block many times, widens it beforehand and passes FALSE.
void BlitBlock(HDC hdc, HGLOBAL hBits, int x, int y, int w, int h, DWORD dwRop, BOOL bRestride)
{
    CLockedEffectBits lock(hBits);
    if (lock.Bits() != nullptr)
        BlitBits(hdc, x, y, w, h, dwRop, lock.Bits(), bRestride);
}

// The text colour that leaves the destination as it is where a monochrome source is black:
// white for an AND, black for the other operations.
COLORREF NeutralTextColour(DWORD dwRop)
{
    return dwRop == SRCAND ? kWhite : kBlack;
}

// GDI paints the 0 bits of a monochrome source in the destination's text colour and the 1 bits in
// its background colour. The ink is the 1 bits, so callers choose the glyph's colour with
// SetBkColor, not SetTextColor. The rows of pBits must be word rows already.
void BlitOnScreen(HDC hdc, int x, int y, int w, int h, DWORD dwRop, const BYTE* pBits)
{
    CDC* pDC = CDC::FromHandle(hdc);
    CDC mem;
    CBitmap mono;
    if (pDC == nullptr || !mem.CreateCompatibleDC(nullptr) || !mono.CreateBitmap(w, h, 1, 1, nullptr))
        return;
    SetBitmapBits(mono, DWORD(GlyphWordRowBytes(w, h)), pBits);
    CBitmap* pOld = mem.SelectObject(&mono);
    const COLORREF crText = pDC->SetTextColor(kBlack), crBack = pDC->SetBkColor(kWhite);
    // The ink area becomes white, then takes the background colour; around the ink the
    // source is black, which the second pass's text colour leaves without effect.
    pDC->BitBlt(x, y, w, h, &mem, 0, 0, SRCPAINT);
    // Ink is white by now, so with SRCAND white AND the colour gives exactly the colour, whatever
    // was there before.
    pDC->SetBkColor(crBack);
    pDC->SetTextColor(NeutralTextColour(dwRop));
    pDC->BitBlt(x, y, w, h, &mem, 0, 0, dwRop);
    pDC->SetTextColor(crText);
    // The bitmap has to leave the memory DC before both objects are destroyed, because GDI does
    // not delete a bitmap that is still selected.
    mem.SelectObject(pOld);
}

// The colour table follows the header directly, so with a 40-byte header and 4-byte entries, entry
// 1 starts at byte 44.
void SetTableColour(std::vector<BYTE>& info, int nIndex, COLORREF c)
{
    RGBQUAD q;
    q.rgbRed = GetRValue(c);
    q.rgbGreen = GetGValue(c);
    q.rgbBlue = GetBValue(c);
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER) + size_t(nIndex) * sizeof(RGBQUAD), &q, sizeof(q));
}

void BlitForPrinting(HDC hdc, int x, int y, int w, int h, const BYTE* pBits)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    // Source rows end on words, DIB rows on double words: 40 pixels take 6 bytes in the source and
    // 8 in the DIB. The vector starts zeroed, so the padding bytes carry no ink.
    const int nSrcRow = WordRowBytes(w), nDibRow = CeilDiv(w, 32) * 4;
    std::vector<BYTE> dib(size_t(nDibRow) * size_t(h));
    // A positive biHeight means the DIB's first row is the bottom one, so the rows are copied in
    // reverse order.
    for (int row = 0; row < h; ++row)
        std::memcpy(dib.data() + size_t(h - 1 - row) * nDibRow, pBits + size_t(row) * nSrcRow, size_t(nSrcRow));
    std::vector<BYTE> info(kMonoInfoBytes);
    BITMAPINFOHEADER header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 1;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(nDibRow * h);
    header.biClrUsed = 2;
    std::memcpy(info.data(), &header, sizeof(header));
    SetTableColour(info, 0, kWhite);
    SetTableColour(info, 1, kBlack);
    const auto* pInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    // The ink area becomes black, then takes the background colour ORed in.
    StretchDIBits(hdc, x, y, w, h, 0, 0, w, h, dib.data(), pInfo, DIB_RGB_COLORS, SRCAND);
    const COLORREF c = pDC->GetBkColor();
    const COLORREF crText = pDC->SetTextColor(kBlack);
    // The same bits go out a second time with the table swapped to black and the glyph's colour;
    // ORing black leaves everything around the ink as it is.
    SetTableColour(info, 0, kBlack);
    SetTableColour(info, 1, c);
    StretchDIBits(hdc, x, y, w, h, 0, 0, w, h, dib.data(), pInfo, DIB_RGB_COLORS, SRCPAINT);
    pDC->SetTextColor(crText);
    pDC->SetBkMode(nOldMode);
}

// The position and placement the slant and rotation steps keep up to date.
struct EffectPlace {
    // For a character, p0 and p1 lead from the caller's point to the bitmap's top left corner, and
    // p2 and p3 from the cell's centre to the bitmap's centre. A step that moves pos has to move
    // these to match, since the turn is computed from them. All four at 0 means no placement, and
    // the corrections based on it are skipped.
    POINT pos;
    int p0, p1, p2, p3;
    bool Any() const { return p0 != 0 || p1 != 0 || p2 != 0 || p3 != 0; }
};

// Reflects the bitmap about the caller's point, not about its own middle. With pos.x 103, p0 3 and
// W0 20 it covers 103 to 123 around point 100; afterwards pos.x is 77 and p0 is -23, so it covers
// 77 to 97. pos is changed first because it needs the old p0.
void MirrorStage(HGLOBAL& hBits, int& cw, int& ch, int W0, int H0, int& r, EffectPlace& e)
{
    if (cw < 0 && ch < 0) {
        // Two flips are a half turn: turned, not flipped twice.
        cw = -cw;
        ch = -ch;
        // r belongs to DrawEffectBits, so the added half turn makes RotateStage run even when
        // neither font nor display turns the character.
        r += kHalfTurn;
        return;
    }
    if (cw < 0) {
        e.pos.x -= 2 * e.p0 + W0;
        e.p2 = -e.p2;
        e.p0 = -W0 - e.p0;
        hBits = MirrorStep(hBits, &cw, &ch, TRUE);
    }
    if (ch < 0) {
        e.pos.y -= 2 * e.p1 + H0;
        e.p3 = -e.p3;
        e.p1 = -H0 - e.p1;
        hBits = MirrorStep(hBits, &cw, &ch, FALSE);
    }
}

void SlantStage(HGLOBAL& hBits, int& cw, int ch, int W0, int s, const FONT& font, EffectPlace& e)
{
    int a = SlantAngle(font.GetSlant());
    bool bNeg = (font.GetSlant() & kSlantLeansLeft) != 0;
    // A display slant is added to the font's, and the direction then follows the sum: a font slant
    // of -5 with s = 12 leans by 7 and counts as positive.
    if (s != 0) {
        a += s;
        bNeg = a <= 0;
    }
    hBits = SlantStep(hBits, &cw, ch, &e.pos, a);
    const int cosA = Qelm_GetCos(a), cosS = Qelm_GetCos(s);
    // At a right angle the tangents below would divide by zero, so the placement is left alone.
    if (cosA == 0 || cosS == 0)
        return;
    const int sinA = Qelm_GetSin(a), sinS = Qelm_GetSin(s);
    if (e.Any()) {
        // Moves the bitmap sideways by its distance p1 from the caller's point times the tangent,
        // less the display's own part. With p1 100, a 10 and s 0 that is about 1736 * 100 / 9848 =
        // 17 pixels to the left.
        const int t = sinA * e.p1 / cosA - sinS * e.p1 / cosS;
        e.pos.x -= t;
        e.p0 -= t;
        e.p2 -= t;
    }
    if (s != 0) {
        const int u = sinS * (e.p1 + ch) / cosS;
        e.pos.x += u;
        e.p0 += u;
        e.p2 += sinS * (ch / 2) / cosS;
    }
    // SlantStep has already shifted pos.x for the change in width; p0 follows it here, and p2
    // moves by half because it refers to the centre.
    const int g = cw - W0;
    if (!bNeg) {
        e.p0 -= std::max(0, g);
        e.p2 -= g / 2;
    } else {
        e.p0 += std::min(0, g);
        e.p2 += g / 2;
    }
}

// Selects the point to turn about: the cell's centre when only the font turns, the caller's point
// when only the display does, and for both a combination of the two.
enum class TurnKind { CentreStays = 1, DisplayOnly = 2, Both = 3 };

void RotateStage(HGLOBAL& hBits, int& cw, int& ch, int r, const FONT& font, EffectPlace& e)
{
    const int R = (font.GetRotate() & kRotateMask) + r;
    // Font 30 and r 0 give CentreStays, font 0 and r 30 give DisplayOnly, 30 and 30 give Both. The
    // test of r comes first, so a full display turn counts as none.
    const TurnKind kind = r % kFullTurn == 0 ? TurnKind::CentreStays : R == r ? TurnKind::DisplayOnly : TurnKind::Both;
    const int cosR = Qelm_GetCos(R), sinR = Qelm_GetSin(R), cosr = Qelm_GetCos(r), sinr = Qelm_GetSin(r);
    if (IsTurned(font)) {
        // Must be computed before RotateStep changes cw and ch. For a bitmap still at its original
        // size the bitmap's own terms cancel and, rounding aside, A is half the cell height less
        // the advance: 40 and 24 give 8.
        const int A = (ch - cw) / 2 - e.p3 + e.p2 + e.p1 - e.p0;
        e.pos.x -= A * (cosR + sinR) / kSineScale;
        e.pos.y -= A * (sinR - cosR) / kSineScale;
    }
    const int w0 = cw, h0 = ch;
    BOOL bTurned = FALSE;
    hBits = RotateStep(hBits, &cw, &ch, R, &bTurned);
    if (bTurned) {
        if (kind == TurnKind::CentreStays) {
            // Keeps the centre where it was: a box of 20 by 40 that becomes 40 by 20 moves 10
            // pixels left and 10 down.
            e.pos.x -= (cw - w0) / 2;
            e.pos.y -= (ch - h0) / 2;
        } else {
            // Here the centre itself travels, turned by r about the old top left corner. For 20 by
            // 40 and r = 90 the centre (10, 20) goes to (-20, 10); taking off half of the new 40
            // by 20 box moves pos by (-40, 0).
            e.pos.x += (cosr * (w0 / 2) - sinr * (h0 / 2)) / kSineScale - cw / 2;
            e.pos.y += (sinr * (w0 / 2) + cosr * (h0 / 2)) / kSineScale - ch / 2;
        }
    }
    if (!e.Any())
        return;
    switch (kind) {
    case TurnKind::CentreStays:
        // Adds the turned offset between cell centre and bitmap centre minus the unturned one, so
        // the glyph swings about the middle of its cell and not of its ink.
        e.pos.x += ((cosR - kSineScale) * e.p2 - sinR * e.p3) / kSineScale;
        e.pos.y += ((cosR - kSineScale) * e.p3 + sinR * e.p2) / kSineScale;
        break;
    case TurnKind::DisplayOnly:
        e.pos.x += ((cosr - kSineScale) * e.p0 - sinr * e.p1) / kSineScale;
        e.pos.y += ((cosr - kSineScale) * e.p1 + sinr * e.p0) / kSineScale;
        break;
    case TurnKind::Both: {
        // Splits the way to the bitmap in two: the part up to the cell's centre turns with the
        // display by r, the offset from there to the glyph turns by the full R.
        const int d0 = e.p0 - e.p2, d1 = e.p1 - e.p3;
        e.pos.x += (cosr * d0 - sinr * d1) / kSineScale - e.p0 + (cosR * e.p2 - sinR * e.p3) / kSineScale;
        e.pos.y += (cosr * d1 + sinr * d0) / kSineScale - e.p1 + (cosR * e.p3 + sinR * e.p2) / kSineScale;
        break;
    }
    }
}

// Knocks the glyph's area out in white, shades the bitmap and, when bFinalBlit, draws it in
// the background colour (a white character's pattern in black).
void HollowDrawing(HDC hdc, HGLOBAL& hBits, int& cw, int& ch, POINT& pos, WORD wHollow, bool bFinalBlit)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const COLORREF crText = pDC->SetTextColor(kWhite), crBack = pDC->SetBkColor(kWhite);
    hBits = RoomForWordRows(hBits, cw, ch);
    BlitBlock(hdc, hBits, pos.x, pos.y, cw, ch, charRasterOp, TRUE);
    // The rows are word rows now, so the width counts whole words.
    cw = CeilDiv(cw, 16) * 16;
    pDC->SetTextColor(crText);
    // A white pattern would vanish on the area just whitened, hence black. The colour is
    // deliberately not reset: the blit that follows uses it, and the caller's RestoreDC ends it.
    pDC->SetBkColor(crBack == kWhite ? kBlack : crBack);
    hBits = HollowStep(hBits, &cw, &ch, &pos, (wHollow & kHollowContour) != 0, wHollow & kHollowPatternMask);
    if (bFinalBlit) {
        hBits = RoomForWordRows(hBits, cw, ch);
        BlitBlock(hdc, hBits, pos.x, pos.y, cw, ch, charRasterOp, TRUE);
    }
}

// The glyph's bitmap into the whole block; GDI_ERROR when it does not fit or cannot be read.
DWORD ReadGlyphBits(HDC hdc, WORD wCode, LocalInfo* pInfo, HGLOBAL hBuffer, GLYPHMETRICS* pMetrics)
{
    CLockedEffectBits lock(hBuffer);
    if (lock.Bits() == nullptr)
        return GDI_ERROR;
    return TarvoGetGlyphOutline(hdc, wCode, GGO_BITMAP, pMetrics, pInfo, DWORD(GlobalSize(hBuffer)), lock.Bits());
}

// The glyph's bitmap in a new block sized from the cell; the read is told that size, and a
// glyph that reaches past its cell (an overhang, a wide glyph in a narrow cell) gets a block of
// its own size. Null when the glyph cannot be read or no memory is left.
HGLOBAL ReadGlyphBlock(HDC hdc, WORD wCode, LocalInfo* pInfo, size_t cbCell, GLYPHMETRICS* pMetrics)
{
    // A movable block of 0 bytes would be a handle without memory that cannot be locked, so at
    // least one byte is requested.
    const size_t cbFirst = std::max<size_t>(cbCell, 1);
    HGLOBAL hBuffer = GlobalAlloc(GHND, cbFirst);
    if (hBuffer == nullptr)
        return nullptr;
    if (ReadGlyphBits(hdc, wCode, pInfo, hBuffer, pMetrics) != GDI_ERROR)
        return hBuffer;
    GlobalFree(hBuffer);
    const DWORD cbGlyph = TarvoGetGlyphOutline(hdc, wCode, GGO_BITMAP, pMetrics, pInfo, 0, nullptr);
    // If the glyph would have fitted the first block, the read failed for some other reason and a
    // second try has no point.
    if (cbGlyph == GDI_ERROR || cbGlyph <= cbFirst)
        return nullptr;
    hBuffer = GlobalAlloc(GHND, cbGlyph);
    if (hBuffer != nullptr && ReadGlyphBits(hdc, wCode, pInfo, hBuffer, pMetrics) == GDI_ERROR) {
        GlobalFree(hBuffer);
        return nullptr;
    }
    return hBuffer;
}

// A glyph without ink shows as a black box of its cell, drawn in device pixels.
void FillEmptyCell(HDC hdc, int x, int y, int W, int H)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const int id = ChangeDCMap(hdc);
    const RECT rc{x, y, x + W, y + H};
    pDC->FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    pDC->RestoreDC(id);
}

// Records have a fixed length, so record n starts at n * SHADE_RECORDBYTES. A missing file or a
// short read gives false, the pattern must then not be used, and HollowStep leaves the ink solid.
bool ReadShadeRecord(int nRecord, BYTE pattern[SHADE_RECORDBYTES])
{
    std::ifstream in((GetCurrentPath() + SHADE_FILENAME).c_str(), std::ios::binary);
    if (!in)
        return false;
    in.seekg(std::streamoff(nRecord) * SHADE_RECORDBYTES);
    in.read(reinterpret_cast<char*>(pattern), SHADE_RECORDBYTES);
    return in.gcount() == SHADE_RECORDBYTES;
}

} // namespace

void DrawEffectChar(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp)
{
    const int W = std::abs(pInfo->nCellWidth), H = std::abs(pInfo->nCellHeight);
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    // The ratio counts in 256ths of the cell: with b = 205 a cell 100 pixels high has its baseline
    // 205 * 100 / 256 = 80 pixels below y. A glyph origin 70 above the baseline then makes p1 80 -
    // 70 = 10.
    const int b = sf.GetLibRatio();
    GLYPHPLACE place;
    if (IsTurned(pInfo->font))
        place.p0 = (kBaselineRatioScale - b) * W / kBaselineRatioScale;
    else
        place.p1 = b * H / kBaselineRatioScale;
    GLYPHMETRICS gm;
    HGLOBAL hBuffer = ReadGlyphBlock(hdc, wCode, pInfo, size_t(W / 8 + kCellSlackBytes) * size_t(H) * 2, &gm);
    if (hBuffer == nullptr)
        return;
    if (gm.gmBlackBoxX == 0 || gm.gmBlackBoxY == 0) {
        FillEmptyCell(hdc, x, y, W, H);
        GlobalFree(hBuffer);
        return;
    }
    // Should the lock fail, DrawEffectBits gets null and returns without drawing.
    BYTE* pBuffer = static_cast<BYTE*>(GlobalLock(hBuffer));
    int w = int(gm.gmBlackBoxX), h = int(gm.gmBlackBoxY);
    place.p0 += gm.gmptGlyphOrigin.x;
    place.p1 -= gm.gmptGlyphOrigin.y;
    // With p0 2, w 20 and an advance of 30 this is 2 + 10 - 15 = -3: the ink's centre lies 3
    // pixels left of the cell's. It has to come before the signs of w and h are flipped below.
    place.p2 = place.p0 + w / 2 - gm.gmCellIncX / 2;
    place.p3 = place.p1 + h / 2 - H / 2;
    x += place.p0;
    y += place.p1;
    if (pDisp->fXScale < 0.0f)
        w = -w;
    if (pDisp->fYScale < 0.0f)
        h = -h;
    const int lib = sf.GetFontLib();
    TarvoChangeColor(hdc, lib, TARVOCOLOR_SHAPE);
    DrawEffectBits(hdc, x, y, w, h, pBuffer, &pInfo->font, pDisp->nSkew, -pDisp->nRotation, &place);
    TarvoChangeColor(hdc, lib, TARVOCOLOR_SHAPE);
    GlobalUnlock(hBuffer);
    GlobalFree(hBuffer);
}

// A negative w or h asks for a mirrored character; s and r are the display's slant and turn in
// degrees, added to the font's own. A zero size, null bits or lack of memory for the working copy
// draws nothing.
void DrawEffectBits(HDC hdc, int x, int y, int w, int h, const BYTE* pBits, const FONT* pFont, int s, int r,
                    const GLYPHPLACE* pPlace)
{
    const GLYPHPLACE place = pPlace != nullptr ? *pPlace : GLYPHPLACE();
    EffectPlace e{{x, y}, place.p0, place.p1, place.p2, place.p3};
    int cw = w, ch = h;
    const int W0 = std::abs(w), H0 = std::abs(h);
    if (W0 == 0 || H0 == 0 || pBits == nullptr)
        return;
    HGLOBAL hBits = GlobalAlloc(GHND, EstimateEffectBytes(hdc, pFont, W0, H0, s, r));
    if (hBits == nullptr)
        return;
    {
        CLockedEffectBits lock(hBits);
        if (lock.Bits() == nullptr) {
            GlobalFree(hBits);
            return;
        }
        // The steps change their block in place or replace it, so they work on a copy and the
        // caller's bits stay untouched.
        std::memcpy(lock.Bits(), pBits, GlyphBitmapBytes(W0, H0));
    }
    const FONT& font = *pFont;
    // Has to run first: it makes cw and ch positive, which the size arithmetic of the later steps
    // relies on.
    MirrorStage(hBits, cw, ch, W0, H0, r, e);
    if (font.GetWeight() != 0)
        hBits = WeightStep(hBits, &cw, &ch, &e.pos, font.GetWeight());
    if (font.GetSlant() != 0 || s != 0)
        SlantStage(hBits, cw, ch, W0, s, font, e);
    if (font.GetRotate() != 0 || r != 0)
        RotateStage(hBits, cw, ch, r, font, e);
    CDC* pDC = CDC::FromHandle(hdc);
    if (font.m_Dim3.m_wMode != 0) {
        // Dim3Step paints the glyph as well as its depth, so without a hollow pattern nothing
        // remains to be blitted. A font with a 3D mode gets no outline, since that is handled in
        // the other branch.
        hBits = Dim3Step(hBits, &cw, &ch, &e.pos, pFont, hdc);
        if (font.GetHollow() != 0 && pDC != nullptr) {
            const int id = ChangeDCMap(hdc);
            HollowDrawing(hdc, hBits, cw, ch, e.pos, font.GetHollow(), true);
            pDC->RestoreDC(id);
        }
    } else if (pDC != nullptr) {
        if (HasOutline(font)) {
            // The outline pads its bitmap and moves its origin, so it gets a copy with its own
            // size and position. The unpadded glyph is painted afterwards, on top of the rings.
            HGLOBAL hCopy = CopyBits(hBits);
            if (hCopy != nullptr) {
                int ow = cw, oh = ch;
                POINT opos = e.pos;
                GlobalFree(OutlineStep(hCopy, &ow, &oh, &opos, pFont, hdc));
            }
        }
        // Only now may the mapping change: OutlineStep measures its widths with UnitsPerPixel and
        // needs the caller's mapping for that.
        const int id = ChangeDCMap(hdc);
        if (font.GetHollow() != 0)
            HollowDrawing(hdc, hBits, cw, ch, e.pos, font.GetHollow(), false);
        hBits = RoomForWordRows(hBits, cw, ch);
        BlitBlock(hdc, hBits, e.pos.x, e.pos.y, cw, ch, charRasterOp, TRUE);
        pDC->RestoreDC(id);
    }
    GlobalFree(hBits);
}

// Follows the steps in the order DrawEffectBits runs them, each size building on the last. A step
// that starts to need more room must be reflected here, because slanting and turning are skipped
// when the block is too small.
size_t EstimateEffectBytes(HDC hdc, const FONT* pFont, int w, int h, int s, int r)
{
    const FONT& font = *pFont;
    if (const WORD weight = font.GetWeight(); weight != 0) {
        const int L = (weight & kWeightLevelMask) + 1;
        const int w0 = w, h0 = h;
        // Level bits 3 make L 4, so a width of 200 becomes 200 + 2 * 8 = 216, while WeightStep
        // pads it only to 208.
        w = w0 + 2 * (L * w0 / kPercent);
        h = h0 + 2 * (L * h0 / kPercent);
    }
    if (font.GetSlant() != 0 || s != 0)
        slantwh(w, h, &w, SlantAngle(font.GetSlant()) + s);
    size_t before = 0;
    if (font.GetRotate() != 0 || r != 0) {
        // A turned bitmap can need fewer bytes than the one it is made from, and both must fit, so
        // the size before the turn is kept for the maximum at the end.
        before = GlyphWordRowBytes(w, h);
        rotwh(w, h, &w, &h, (font.GetRotate() & kRotateMask) + r);
    }
    auto addRing = [&] {
        const int bw = w * kRingPercent / kPercent, bh = h * kRingPercent / kPercent;
        if (bw >= 2 && bh >= 2) {
            w += ((bw + 1) / 2) * 2;
            h += ((bh + 1) / 2) * 2;
        }
    };
    if (font.GetHollow() != 0)
        addRing();
    if (HasOutline(font)) {
        int ux, uy;
        UnitsPerPixel(hdc, &ux, &uy);
        const OutlineRings rings = RingsOf(font, ux, uy);
        w += 2 * (rings.iw + rings.ow);
        h += 2 * (rings.ih + rings.oh);
    }
    if (font.m_Dim3.m_wMode != 0 && (font.m_Dim3.m_wMode & kDim3NoBackColour) == 0)
        addRing();
    return std::max(GlyphWordRowBytes(w, h), before);
}

HGLOBAL MirrorStep(HGLOBAL hBits, int* pW, int* pH, BOOL bLeftToRight)
{
    *pW = std::abs(*pW);
    *pH = std::abs(*pH);
    // Without memory the bitmap comes back unmirrored, but its sizes are positive by then and the
    // later steps can go on.
    HGLOBAL hNew = SameSizeBlock(hBits);
    if (hNew == nullptr)
        return hBits;
    {
        CLockedEffectBits src(hBits), dst(hNew);
        if (src.Bits() != nullptr && dst.Bits() != nullptr)
            mirror(src.Bits(), *pW, *pH, dst.Bits(), bLeftToRight);
    }
    return ReplaceBlock(hBits, hNew);
}

// Pads the bitmap by mx, my on every side and moves its origin to match; false when the
// padding was wanted but the memory could not be had.
bool PadAround(HGLOBAL* phBits, int* pW, int* pH, POINT* pPos, int mx, int my)
{
    int nw, nh;
    *phBits = PadBits(*phBits, *pW, *pH, mx, my, &nw, &nh);
    // PadBits reports failure only through an unchanged size, so that counts as an error when a
    // margin was asked for.
    if ((mx != 0 || my != 0) && nw == *pW && nh == *pH)
        return false;
    *pW = nw;
    *pH = nh;
    // Keeps the ink in place: a margin of 3 moves the origin from 100 to 97, and the ink still
    // begins at 100.
    pPos->x -= mx;
    pPos->y -= my;
    return true;
}

HGLOBAL WeightStep(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, WORD wWeight)
{
    const int L = (wWeight & kWeightLevelMask) + 1;
    // Integer division leaves small glyphs alone: at L = 4 a side below 25 pixels gives 0, at L =
    // 1 one below 100.
    const int d = L * *pW / kPercent, e = L * *pH / kPercent;
    if (d == 0 && e == 0)
        return hBits;
    if (!PadAround(&hBits, pW, pH, pPos, (d + 1) / 2, (e + 1) / 2))
        return hBits;
    const int nw = *pW, nh = *pH;
    if (wWeight & kWeightThin)
        ThinBits(hBits, nw, nh, d, e);
    else
        ThickenBits(hBits, nw, nh, d, e);
    return hBits;
}

HGLOBAL SlantStep(HGLOBAL hBits, int* pW, int h, POINT* pPos, int a)
{
    int nw = *pW;
    // nw is only the width to expect; slant writes the final one through pW, so until then *pW is
    // still the width of the source.
    slantwh(*pW, h, &nw, a);
    if (a >= 0)
        pPos->x -= std::max(0, nw - *pW);
    else
        pPos->x += std::min(0, nw - *pW);
    if (GlobalSize(hBits) < GlyphBitmapBytes(nw, h))
        return hBits;
    HGLOBAL hNew = SameSizeBlock(hBits);
    if (hNew == nullptr)
        return hBits;
    {
        CLockedEffectBits src(hBits), dst(hNew);
        if (src.Bits() != nullptr && dst.Bits() != nullptr)
            slant(src.Bits(), *pW, h, dst.Bits(), pW, a);
    }
    return ReplaceBlock(hBits, hNew);
}

HGLOBAL RotateStep(HGLOBAL hBits, int* pW, int* pH, int nDegrees, BOOL* pbTurned)
{
    *pbTurned = FALSE;
    int nw, nh;
    rotwh(*pW, *pH, &nw, &nh, nDegrees);
    if (GlobalSize(hBits) < GlyphBitmapBytes(nw, nh))
        return hBits;
    HGLOBAL hNew = SameSizeBlock(hBits);
    if (hNew == nullptr)
        return hBits;
    {
        CLockedEffectBits src(hBits), dst(hNew);
        if (src.Bits() == nullptr || dst.Bits() == nullptr) {
            GlobalFree(hNew);
            return hBits;
        }
        // rotate stores the new size through pW and pH, so the source's size is kept apart.
        // *pbTurned tells RotateStage whether the sizes really changed.
        const int w0 = *pW, h0 = *pH;
        rotate(src.Bits(), w0, h0, dst.Bits(), pW, pH, nDegrees);
    }
    *pbTurned = TRUE;
    return ReplaceBlock(hBits, hNew);
}

HGLOBAL OutlineStep(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, const FONT* pFont, HDC hdc)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return hBits;
    int ux, uy;
    // Comes before ChangeDCMap, since the outline's widths are in the caller's logical units.
    UnitsPerPixel(hdc, &ux, &uy);
    const OutlineRings rings = RingsOf(*pFont, ux, uy);
    const int mx = rings.iw + rings.ow, my = rings.ih + rings.oh;
    if (!PadAround(&hBits, pW, pH, pPos, mx, my))
        return hBits;
    const int nw = *pW, nh = *pH;
    const int id = ChangeDCMap(hdc);
    const COLORREF crBack = pDC->SetBkColor(kBlack);
    // Each ring starts from a fresh copy, so the thickenings do not add up and hBits keeps the
    // plain, padded glyph.
    auto ring = [&](int b, int c, COLORREF colour) {
        HGLOBAL t = CopyBits(hBits);
        if (t == nullptr)
            return false;
        ThickenBits(t, nw, nh, b, c);
        t = RoomForWordRows(t, nw, nh);
        pDC->SetBkColor(colour);
        BlitBlock(hdc, t, pPos->x, pPos->y, nw, nh, charRasterOp, TRUE);
        GlobalFree(t);
        return true;
    };
    // The wider ring goes first in the second colour and the narrower one is painted over its
    // middle. If the first cannot be made, the second is not drawn either.
    const bool bDouble = (pFont->m_Outline.m_wFlags & kOutlineDouble) != 0;
    if (!bDouble || ring(mx, my, CMYKtoRGB(pFont->m_Outline.m_SecondColor)))
        ring(rings.ow, rings.oh, CMYKtoRGB(pFont->m_Outline.m_FirstColor));
    pDC->SetBkColor(crBack);
    pDC->RestoreDC(id);
    return hBits;
}

HGLOBAL Dim3Step(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, const FONT* pFont, HDC hdc)
{
    CDC* pDC = CDC::FromHandle(hdc);
    HGLOBAL t = pDC != nullptr ? CopyBits(hBits) : nullptr;
    if (t == nullptr)
        return hBits;
    const int cw = *pW, ch = *pH;
    t = RoomForWordRows(t, cw, ch);
    // Widens the rows once for the many blits below, which therefore pass FALSE. hBits itself
    // keeps its rows, for HollowStep to work on.
    if (GlyphRowBytes(cw) % 2 == 1) {
        CLockedEffectBits lock(t);
        if (lock.Bits() != nullptr)
            RelaxBits(GlyphRowBytes(cw), 1, ch, lock.Bits());
    }
    int ux, uy;
    UnitsPerPixel(hdc, &ux, &uy);
    const int id = ChangeDCMap(hdc);
    const DIM_3& dim = pFont->m_Dim3;
    const WORD mode = dim.m_wMode;
    int d = (mode & kDim3DepthMask) / ux;
    if (d < 2)
        d = 1;
    // When both axes have equal units q equals d, and each copy lies one pixel further along y for
    // every pixel along x.
    int q = ux * d / uy;
    if (q < 2)
        q = 1;
    const int dx = (mode & kDim3Left) ? -1 : 1, dy = (mode & kDim3Up) ? -1 : 1;
    const COLOR_ITEM c1 = dim.m_Color1, c2 = dim.m_Color2, c3 = dim.m_Color3;
    // The gradient runs from the far colour toward the near one in hundredths per channel.
    const int inc[4] = {(c1.C - c2.C) * 100 / d, (c1.M - c2.M) * 100 / d, (c1.Y - c2.Y) * 100 / d,
                        (c1.K - c2.K) * 100 / d};
    // Hundredths keep most of what integer division would lose: a difference of 10 over 7 steps
    // adds 142 each time and reaches 994, that is 9, where whole units would reach only 7.
    int acc[4] = {c2.C * 100, c2.M * 100, c2.Y * 100, c2.K * 100};
    COLOR_ITEM cur = c2;
    const COLORREF crInk = pDC->SetBkColor(CMYKtoRGB(cur));
    auto copyAt = [&](int i, COLOR_ITEM colour) {
        pDC->SetBkColor(CMYKtoRGB(colour));
        BlitBlock(hdc, t, pPos->x + dx * i, pPos->y + dy * ((i * d) / q), cw, ch, charRasterOp, FALSE);
    };
    // A shadow is a single copy at full depth; otherwise copies are painted from the farthest to
    // the nearest, so that nearer ones cover those behind.
    if (mode & kDim3Shadow) {
        copyAt(d, c2);
    } else {
        for (int i = d; i >= 1; --i) {
            // The farthest copy takes the third colour and does not advance the gradient, which
            // then starts with c2 on the next copy.
            if (i == d && !(mode & kDim3NoBackColour)) {
                copyAt(i, c3);
                continue;
            }
            copyAt(i, (mode & kDim3OneColour) ? c1 : cur);
            if (!(mode & kDim3OneColour)) {
                for (int k = 0; k < 4; ++k)
                    acc[k] += inc[k];
                cur.C = BYTE(acc[0] / 100);
                cur.M = BYTE(acc[1] / 100);
                cur.Y = BYTE(acc[2] / 100);
                cur.K = BYTE(acc[3] / 100);
            }
        }
    }
    // The glyph goes on last, over its depth, in the background colour the DC had on entry.
    pDC->SetBkColor(crInk);
    BlitBlock(hdc, t, pPos->x, pPos->y, cw, ch, charRasterOp, FALSE);
    GlobalFree(t);
    pDC->RestoreDC(id);
    return hBits;
}

HGLOBAL HollowStep(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, BOOL bContour, int nPattern)
{
    HGLOBAL t = nullptr;
    if (bContour) {
        const int bw = *pW * kRingPercent / kPercent, bh = *pH * kRingPercent / kPercent;
        // The margin needs at least 2 pixels both ways, the same test as in EstimateEffectBytes;
        // smaller glyphs take a one-pixel edge that needs no padding.
        if (bw < 2 || bh < 2) {
            t = CopyBits(hBits);
            if (t != nullptr)
                EdgeBits(t, *pW, *pH, 1, 1);
        } else {
            if (!PadAround(&hBits, pW, pH, pPos, (bw + 1) / 2, (bh + 1) / 2))
                return hBits;
            const int nw = *pW, nh = *pH;
            t = CopyBits(hBits);
            if (t != nullptr) {
                ThickenBits(t, nw, nh, bw, bh);
                CLockedEffectBits dst(t), src(hBits);
                // XOR with the original removes the glyph from its thickened copy and leaves just
                // the ring around it.
                if (dst.Bits() != nullptr && src.Bits() != nullptr)
                    XorBits(dst.Bits(), src.Bits(), GlyphBitmapBytes(nw, nh));
            }
        }
        if (t == nullptr)
            return hBits;
    }
    const int nRecord = !bContour && *pW <= SHADE_NARROWWIDTH ? SHADE_NARROWRECORD : nPattern;
    BYTE pattern[SHADE_RECORDBYTES];
    if (ReadShadeRecord(nRecord, pattern)) {
        CLockedEffectBits lock(hBits);
        if (lock.Bits() != nullptr)
            ShadeBits(lock.Bits(), *pW, *pH, pattern);
    }
    // The contour is ORed in after the shading, so the pattern cannot break it up.
    if (t != nullptr) {
        {
            CLockedEffectBits dst(hBits), src(t);
            if (dst.Bits() != nullptr && src.Bits() != nullptr)
                OrBits(dst.Bits(), src.Bits(), GlyphBitmapBytes(*pW, *pH));
        }
        GlobalFree(t);
    }
    return hBits;
}

void BlitBits(HDC hdc, int x, int y, int w, int h, DWORD dwRop, BYTE* pBits, BOOL bRestride)
{
    if (w <= 0 || h <= 0 || pBits == nullptr)
        return;
    // Widens odd rows by one byte in place: 20 pixels take 3 bytes and become 4. The block must
    // have room for that, which is why callers use RoomForWordRows first.
    if (bRestride && GlyphRowBytes(w) % 2 == 1)
        RelaxBits(GlyphRowBytes(w), 1, h, pBits);
    // The printing path does not use dwRop; there the ink takes the background colour whatever the
    // operation.
    if (DisplayState().bPrinting)
        BlitForPrinting(hdc, x, y, w, h, pBits);
    else
        BlitOnScreen(hdc, x, y, w, h, dwRop, pBits);
}
