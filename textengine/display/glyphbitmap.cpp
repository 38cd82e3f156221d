/*
 * Edits one-bit glyph bitmaps in movable global blocks, as byte rows whose leftmost pixel is the
 * high bit. Operations given a handle and a size first check that the block is large enough, then
 * lock it while they touch the bits. The larger effects are built from the small ones: padding
 * enlarges and then shifts, thickening and thinning walk a shifted scratch copy around the bitmap,
 * and the rim joins run ends found along rows and columns. Scratch copies are taken before the
 * bitmap changes, so each pass starts from the original ink.
 */
#include "textengine/display/glyphbitmap.h"

#include "outside/quillan2/glyphbits.h"
#include "platform/core/globalmem.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBitsPerByte = 8;
constexpr BYTE kFullByte = 0xFF;
constexpr int kShadeRows = 8;

// Holds a block locked for the length of one operation.
class CLockedGlyphBits {
public:
    explicit CLockedGlyphBits(HGLOBAL h) : m_h(h), m_p(h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr) {}
    ~CLockedGlyphBits()
    {
        if (m_p != nullptr)
            GlobalUnlock(m_h);
    }
    // A copy would unlock the same handle a second time, so copying is ruled out.
    CLockedGlyphBits(const CLockedGlyphBits&) = delete;
    CLockedGlyphBits& operator=(const CLockedGlyphBits&) = delete;
    BYTE* Bits() const { return m_p; }

private:
    HGLOBAL m_h;
    BYTE* m_p;
};

// The block must hold the bitmap the caller names; a smaller block is left alone rather than
// read or written past its end.
bool GlyphBlockHolds(HGLOBAL hBits, int w, int h)
{
    return hBits != nullptr && w > 0 && h > 0 && GlobalSize(hBits) >= GlyphBitmapBytes(w, h);
}

// Works in place from the last byte to the first, because each byte is built from bytes at lower
// indexes that must still hold their old values. For n = 11, bytes is 1 and bits is 3, so byte 4
// becomes byte 3 >> 3 joined with the low three bits of byte 2 moved to the top.
void ShiftGlyphRowRight(BYTE* pRow, int nRowBytes, int n)
{
    const int bytes = n / kBitsPerByte, bits = n % kBitsPerByte;
    for (int i = nRowBytes - 1; i >= 0; --i) {
        const int from = i - bytes;
        BYTE v = 0;
        if (from >= 0)
            v = BYTE(pRow[from] >> bits);
        if (bits != 0 && from - 1 >= 0)
            v |= BYTE(pRow[from - 1] << (kBitsPerByte - bits));
        pRow[i] = v;
    }
}

// The mirror of ShiftGlyphRowRight: sources lie at higher indexes, so the loop must run upwards.
// For n = 11, byte 0 becomes byte 1 << 3 joined with the top three bits of byte 2.
void ShiftGlyphRowLeft(BYTE* pRow, int nRowBytes, int n)
{
    const int bytes = n / kBitsPerByte, bits = n % kBitsPerByte;
    for (int i = 0; i < nRowBytes; ++i) {
        const int from = i + bytes;
        BYTE v = 0;
        if (from < nRowBytes)
            v = BYTE(pRow[from] << bits);
        if (bits != 0 && from + 1 < nRowBytes)
            v |= BYTE(pRow[from + 1] >> (kBitsPerByte - bits));
        pRow[i] = v;
    }
}

using GlyphRowShift = void (*)(BYTE*, int, int);

void ShiftGlyphRows(HGLOBAL hBits, int w, int h, int n, GlyphRowShift shift)
{
    if (n <= 0 || !GlyphBlockHolds(hBits, w, h))
        return;
    CLockedGlyphBits lock(hBits);
    if (lock.Bits() == nullptr)
        return;
    const int rb = GlyphRowBytes(w);
    for (int y = 0; y < h; ++y) {
        BYTE* row = lock.Bits() + size_t(y) * rb;
        if (n >= rb * kBitsPerByte)
            std::memset(row, 0, rb);
        else
            shift(row, rb, n);
    }
}

void MoveGlyphRows(HGLOBAL hBits, int w, int h, int n, bool bUp)
{
    if (n <= 0 || !GlyphBlockHolds(hBits, w, h))
        return;
    CLockedGlyphBits lock(hBits);
    BYTE* p = lock.Bits();
    if (p == nullptr)
        return;
    const size_t rb = size_t(GlyphRowBytes(w));
    // The number of rows that survive. With h = 10 and n = 3 it is 7: moving up copies rows 3 to 9
    // onto 0 to 6 and clears 7 to 9. With n >= h it is 0 and the whole bitmap is cleared.
    const size_t moved = n >= h ? 0 : size_t(h - n);
    if (bUp) {
        std::memmove(p, p + (size_t(h) - moved) * rb, moved * rb);
        std::memset(p + moved * rb, 0, (size_t(h) - moved) * rb);
    } else {
        std::memmove(p + (size_t(h) - moved) * rb, p, moved * rb);
        std::memset(p, 0, (size_t(h) - moved) * rb);
    }
}

// Moves one copy around the eight positions, combining it into the bitmap at each; the copy
// is moved step by step, as each step is only a shift of the whole copy.
void CombineStarOffsets(HGLOBAL hBits, int w, int h, int b, int c, void (*combine)(BYTE*, const BYTE*, size_t))
{
    if (!GlyphBlockHolds(hBits, w, h))
        return;
    HGLOBAL hCopy = CopyBits(hBits);
    if (hCopy == nullptr)
        return;
    // An odd size puts the extra pixel on the right or bottom: b = 3 gives left 1 and right 2, so
    // the box spans b + 1 = 4 columns including the pixel itself.
    const int left = b / 2, right = (b + 1) / 2, up = c / 2, down = (c + 1) / 2;
    const size_t n = GlyphBitmapBytes(w, h);
    auto fold = [&] {
        CLockedGlyphBits dst(hBits), src(hCopy);
        if (dst.Bits() != nullptr && src.Bits() != nullptr)
            combine(dst.Bits(), src.Bits(), n);
    };
    // The walk: left, up, right twice, down twice, left twice; each step starts where the
    // last one left the copy.
    using ShiftFn = void (*)(HGLOBAL, int, int, int);
    // With b = 3 and c = 2 the copy visits (-1,0), (-1,-1), (0,-1), (2,-1), (2,0), (2,1), (0,1)
    // and (-1,1), with y growing downwards. The order matters, since each distance is relative to
    // the previous stop. A zero distance only repeats a fold, which changes nothing for OR or AND.
    const struct {
        ShiftFn shift;
        int n;
    } steps[] = {{ShiftBitsLeft, left},   {ShiftBitsUp, up},      {ShiftBitsRight, left},
                 {ShiftBitsRight, right}, {ShiftBitsDown, up},    {ShiftBitsDown, down},
                 {ShiftBitsLeft, right},  {ShiftBitsLeft, left}};
    for (const auto& step : steps) {
        step.shift(hCopy, w, h, step.n);
        fold();
    }
    GlobalFree(hCopy);
}

// Walks the pixels of one line (a row or a column) given by its first pixel and its step, and
// clears every set pixel past the first n of its run.
void KeepGlyphRunStarts(BYTE* p, int nRowBytes, int x0, int y0, int dx, int dy, int count, int n)
{
    int run = 0;
    for (int k = 0, x = x0, y = y0; k < count; ++k, x += dx, y += dy) {
        BYTE& byte = p[size_t(y) * nRowBytes + x / kBitsPerByte];
        // A whole byte of ink inside a run already long enough goes at once.
        if (dy == 0 && run >= n && x % kBitsPerByte == (dx > 0 ? 0 : kBitsPerByte - 1) && byte == kFullByte &&
            k + kBitsPerByte <= count) {
            byte = 0;
            // Together with the loop's own step this advances eight pixels. The run count stays at
            // n, so ink that continues in the next byte is still cleared.
            k += kBitsPerByte - 1;
            x += dx * (kBitsPerByte - 1);
            continue;
        }
        const BYTE mask = BYTE(0x80 >> (x % kBitsPerByte));
        if ((byte & mask) == 0)
            run = 0;
        else if (run < n)
            ++run;
        else
            byte &= BYTE(~mask);
    }
}

enum class RunAxis { Rows, Columns };

// One pass keeps the first n pixels of each run in the bitmap, the opposite pass keeps the last n
// in a copy, and OR joins them. For n = 2 a run of 7 keeps pixels 1, 2, 6 and 7, while a run of 3
// stays whole because the two ends overlap.
void KeepRunEnds(HGLOBAL hBits, int w, int h, int n, RunAxis axis)
{
    if (!GlyphBlockHolds(hBits, w, h))
        return;
    const size_t bytes = GlyphBitmapBytes(w, h);
    HGLOBAL hCopy = GlobalAlloc(GHND, bytes);
    if (hCopy == nullptr)
        return;
    {
        CLockedGlyphBits dst(hBits), copy(hCopy);
        BYTE *p = dst.Bits(), *t = copy.Bits();
        if (p != nullptr && t != nullptr) {
            // The copy must be filled before either pass clears anything, or the backward pass
            // would take its ends from runs already cut short.
            std::memcpy(t, p, bytes);
            const int rb = GlyphRowBytes(w);
            if (axis == RunAxis::Rows) {
                for (int y = 0; y < h; ++y) {
                    KeepGlyphRunStarts(p, rb, 0, y, 1, 0, w, n);
                    KeepGlyphRunStarts(t, rb, w - 1, y, -1, 0, w, n);
                }
            } else {
                for (int x = 0; x < w; ++x) {
                    KeepGlyphRunStarts(p, rb, x, 0, 0, 1, h, n);
                    KeepGlyphRunStarts(t, rb, x, h - 1, 0, -1, h, n);
                }
            }
            OrBits(p, t, bytes);
        }
    }
    GlobalFree(hCopy);
}

} // namespace

size_t GlyphBitmapBytes(int w, int h)
{
    return h > 0 ? size_t(GlyphRowBytes(w)) * size_t(h) : 0;
}

// Rounds each row up to whole 16-bit words: w = 17 and h = 3 need 2 words, or 4 bytes, a row and
// 12 bytes in all.
size_t GlyphWordRowBytes(int w, int h)
{
    return w > 0 && h > 0 ? size_t((w + 15) / 16) * 2 * size_t(h) : 0;
}

HGLOBAL CopyBits(HGLOBAL hBits)
{
    if (hBits == nullptr)
        return nullptr;
    const size_t size = GlobalSize(hBits);
    HGLOBAL hCopy = GlobalAlloc(GHND, size);
    if (hCopy == nullptr)
        return nullptr;
    CLockedGlyphBits src(hBits), dst(hCopy);
    if (src.Bits() == nullptr || dst.Bits() == nullptr) {
        GlobalFree(hCopy);
        return nullptr;
    }
    std::memcpy(dst.Bits(), src.Bits(), size);
    return hCopy;
}

void OrBits(BYTE* pDst, const BYTE* pSrc, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        pDst[i] |= pSrc[i];
}

void AndBits(BYTE* pDst, const BYTE* pSrc, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        pDst[i] &= pSrc[i];
}

void XorBits(BYTE* pDst, const BYTE* pSrc, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        pDst[i] ^= pSrc[i];
}

void ShiftBitsRight(HGLOBAL hBits, int w, int h, int n)
{
    ShiftGlyphRows(hBits, w, h, n, ShiftGlyphRowRight);
}

void ShiftBitsLeft(HGLOBAL hBits, int w, int h, int n)
{
    ShiftGlyphRows(hBits, w, h, n, ShiftGlyphRowLeft);
}

void ShiftBitsUp(HGLOBAL hBits, int w, int h, int n)
{
    MoveGlyphRows(hBits, w, h, n, true);
}

void ShiftBitsDown(HGLOBAL hBits, int w, int h, int n)
{
    MoveGlyphRows(hBits, w, h, n, false);
}

// On success with too small a block the old handle is freed, so the caller must drop it. A block
// that already has room is kept and its rows are respaced in place.
HGLOBAL EnlargeBits(HGLOBAL hBits, int w, int h, int nw, int nh)
{
    if (nw < w || nh < h || !GlyphBlockHolds(hBits, w, h))
        return hBits;
    const size_t needed = GlyphWordRowBytes(nw, nh);
    const size_t have = GlobalSize(hBits);
    HGLOBAL hResult = hBits;
    if (have < needed) {
        HGLOBAL hNew = GlobalAlloc(GHND, needed);
        if (hNew == nullptr)
            return hBits;
        {
            CLockedGlyphBits src(hBits), dst(hNew);
            if (src.Bits() == nullptr || dst.Bits() == nullptr) {
                GlobalFree(hNew);
                return hBits;
            }
            std::memcpy(dst.Bits(), src.Bits(), have);
        }
        GlobalFree(hBits);
        hResult = hNew;
    }
    CLockedGlyphBits lock(hResult);
    // Rows are stored back to back, so a wider row moves the start of every row after the first;
    // the second argument is the number of bytes added to each row.
    RelaxBits(GlyphRowBytes(w), GlyphRowBytes(nw) - GlyphRowBytes(w), h, lock.Bits());
    return hResult;
}

// For w = 10, h = 12, mx = 3 and my = 2 the result is 16 x 16, with the old top-left pixel at
// column 3, row 2.
HGLOBAL PadBits(HGLOBAL hBits, int w, int h, int mx, int my, int* pNewW, int* pNewH)
{
    *pNewW = w;
    *pNewH = h;
    if (mx < 0 || my < 0)
        return hBits;
    const int nw = w + 2 * mx, nh = h + 2 * my;
    HGLOBAL hResult = EnlargeBits(hBits, w, h, nw, nh);
    // EnlargeBits does not report failure, so the block size tells. Shifting with the new
    // dimensions while the rows still have the old spacing would scramble the image.
    if (hResult == nullptr || GlobalSize(hResult) < GlyphWordRowBytes(nw, nh))
        return hResult;
    ShiftBitsRight(hResult, nw, nh, mx);
    ShiftBitsDown(hResult, nw, nh, my);
    *pNewW = nw;
    *pNewH = nh;
    return hResult;
}

// Just the eight offsets are stamped, with no filling between them: a lone pixel with b = c = 10
// becomes nine separate dots.
void ThickenBits(HGLOBAL hBits, int w, int h, int b, int c)
{
    CombineStarOffsets(hBits, w, h, b, c, OrBits);
}

// A pixel stays only if it and all eight offset positions are ink: with b = c = 2 a solid 5 x 5
// block shrinks to its inner 3 x 3. Clear pixels shifted in at the borders count as no ink.
void ThinBits(HGLOBAL hBits, int w, int h, int b, int c)
{
    CombineStarOffsets(hBits, w, h, b, c, AndBits);
}

void KeepRunEndsH(HGLOBAL hBits, int w, int h, int n)
{
    KeepRunEnds(hBits, w, h, n, RunAxis::Rows);
}

void KeepRunEndsV(HGLOBAL hBits, int w, int h, int n)
{
    KeepRunEnds(hBits, w, h, n, RunAxis::Columns);
}

void EdgeBits(HGLOBAL hBits, int w, int h, int nh, int nv)
{
    if (!GlyphBlockHolds(hBits, w, h))
        return;
    // The column pass needs the full ink, which the row pass is about to remove from hBits. For a
    // solid 5 x 5 block with nh = nv = 1, rows yield the left and right sides and columns the top
    // and bottom.
    HGLOBAL hCopy = CopyBits(hBits);
    if (hCopy == nullptr)
        return;
    KeepRunEndsH(hBits, w, h, nh);
    KeepRunEndsV(hCopy, w, h, nv);
    {
        CLockedGlyphBits dst(hBits), src(hCopy);
        if (dst.Bits() != nullptr && src.Bits() != nullptr)
            OrBits(dst.Bits(), src.Bits(), GlyphBitmapBytes(w, h));
    }
    GlobalFree(hCopy);
}

// Takes a locked pointer and cannot check its size, so the caller must supply all h byte rows. Row
// 9 uses pattern[1], and the same pattern byte repeats along the whole row.
void ShadeBits(BYTE* pBits, int w, int h, const BYTE pattern[8])
{
    if (pBits == nullptr)
        return;
    const int rb = GlyphRowBytes(w);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < rb; ++i)
            pBits[size_t(y) * rb + i] &= BYTE(~pattern[y % kShadeRows]);
}
