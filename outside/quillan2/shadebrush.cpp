#include "outside/quillan2/shadebrush.h"

#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/patternbrush.h"

namespace {

// The ink of the pattern kinds 1-32, row 0 on top, bit 7 the leftmost pixel: eight densities
// of dots, lines in four directions, crossings, and heavier or woven variants of them.
constexpr BYTE kShadePatterns[SHADEKIND_PATTERNS][PATTERNBRUSH_SIZE] = {
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 1: sparse dots
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 5: half
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55},
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},
    {0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77},
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // 9: horizontal lines
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // 10: vertical lines
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 11: falling diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 12: rising diagonal
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 13: grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 14: diagonal cross
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 15: heavy horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},  // 16: heavy vertical
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 17: heavy falling diagonal
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 18: heavy rising diagonal
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // 19: bricks
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},  // 20: large checks
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},  // 21: fine horizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},  // 22: fine vertical
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // 23: fine rising diagonal
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // 24: fine falling diagonal
    {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA},  // 25: fine grid
    {0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55, 0x22},  // 26: fine diagonal cross
    {0xF8, 0x74, 0x22, 0x47, 0x8F, 0x17, 0x22, 0x71},  // 27: weave
    {0x88, 0x14, 0x22, 0x41, 0x88, 0x00, 0xAA, 0x00},  // 28: trellis
    {0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x3C, 0x18, 0x00},  // 29: diamonds
    {0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00, 0x00},  // 30: large dots
    {0x80, 0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41},  // 31: zigzag
    {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF},  // 32: wedges
};

void FreeShadeCache(HANDLE hObject)
{
    DeleteObject(hObject);
}

// The shade drawing keeps the kind its cached pattern was made for in the first two bytes of
// the shade's own data, so that a shade whose kind changed makes its pattern again.
int CachedKind(const SHADETYPE& shade)
{
    return shade.m_byPrivate[0] | (shade.m_byPrivate[1] << 8);
}

void SetCachedKind(SHADETYPE& shade, int nKind)
{
    shade.m_byPrivate[0] = BYTE(nKind);
    shade.m_byPrivate[1] = BYTE(nKind >> 8);
}

// The pattern of a pattern shade as a one-bit bitmap of brush bits (ink clear, so that a
// pattern brush draws the ink in the text colour), made once and kept in the shade.
HBITMAP ShadePatternBitmap(SHADETYPE& shade, int nKind)
{
    if (shade.GetCache() != nullptr && CachedKind(shade) == nKind)
        return static_cast<HBITMAP>(shade.GetCache());
    BYTE ink[PATTERNBRUSH_SIZE];
    GetShadePattern(nKind, ink);
    // One-bit rows of CreateBitmap are padded to 16 bits; a set bit is white.
    BYTE rows[PATTERNBRUSH_SIZE * 2] = {};
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y)
        rows[2 * y] = BYTE(~ink[y]);
    HBITMAP hBitmap = CreateBitmap(PATTERNBRUSH_SIZE, PATTERNBRUSH_SIZE, 1, 1, rows);
    if (hBitmap == nullptr)
        return nullptr;
    shade.SetCache(hBitmap, FreeShadeCache);
    SetCachedKind(shade, nKind);
    return hBitmap;
}

} // namespace

BOOL GetShadePattern(int nKind, BYTE rows[PATTERNBRUSH_SIZE])
{
    if (!IsPatternShadeKind(nKind) || rows == nullptr)
        return FALSE;
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y)
        rows[y] = kShadePatterns[nKind - 1][y];
    return TRUE;
}

HBRUSH SelectShadeBrush(HDC hdc, SHADETYPE* pShade)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pShade == nullptr)
        return nullptr;
    const int nKind = ShadeKind(*pShade);
    HBRUSH hBrush = nullptr;
    if (IsPatternShadeKind(nKind) && ShadePatternBitmap(*pShade, nKind) != nullptr) {
        // The kept bitmap holds the brush bits of the kind's ink; the brush is made from the
        // same bits directly rather than by reading the bitmap's pixels back.
        BYTE rows[PATTERNBRUSH_SIZE];
        GetShadePattern(nKind, rows);
        for (BYTE& row : rows)
            row = BYTE(~row);
        hBrush = CreateMonoPatternBrush(rows);
    }
    if (hBrush == nullptr)
        hBrush = CreateSolidBrush(CMYKtoRGB(pShade->GetColor1()));
    CBrush* pOld = pDC->SelectObject(CBrush::FromHandle(hBrush));
    return pOld != nullptr ? static_cast<HBRUSH>(pOld->m_hObject) : nullptr;
}
