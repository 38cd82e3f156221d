#include "outside/quillan2/glyphbits.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr int kRightAngle = 90;
constexpr int kFullTurn = 360;

bool GlyphPixel(const BYTE* pBits, int nRowBytes, int x, int y)
{
    return (pBits[size_t(y) * nRowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
}

void SetGlyphPixel(BYTE* pBits, int nRowBytes, int x, int y)
{
    pBits[size_t(y) * nRowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
}

int NormalDegrees(int nDegrees)
{
    const int d = nDegrees % kFullTurn;
    return d < 0 ? d + kFullTurn : d;
}

// The horizontal offset of the slant over h rows; 0 for angles that would not slant.
int SlantReach(int h, int nDegrees)
{
    if (nDegrees <= -kRightAngle || nDegrees >= kRightAngle || h <= 1)
        return 0;
    return int(std::lround(std::fabs(std::tan(nDegrees * kRadiansPerDegree)) * (h - 1)));
}

// Quarter turns map pixels one to one; other angles take the nearest source pixel of each
// destination pixel's centre.
bool SourceOfTurned(int x, int y, int w, int h, int nw, int nh, int d, int* pSx, int* pSy)
{
    switch (d) {
    case 0: *pSx = x; *pSy = y; return true;
    case 90: *pSx = w - 1 - y; *pSy = x; return true;
    case 180: *pSx = w - 1 - x; *pSy = h - 1 - y; return true;
    case 270: *pSx = y; *pSy = h - 1 - x; return true;
    default: break;
    }
    const double a = d * kRadiansPerDegree, c = std::cos(a), s = std::sin(a);
    const double dx = x + 0.5 - nw / 2.0, dy = y + 0.5 - nh / 2.0;
    // The screen's y grows downward, so a counter-clockwise turn of the source is undone by
    // turning the destination point clockwise on the screen.
    const double sx = c * dx - s * dy + w / 2.0, sy = s * dx + c * dy + h / 2.0;
    *pSx = int(std::floor(sx));
    *pSy = int(std::floor(sy));
    return *pSx >= 0 && *pSx < w && *pSy >= 0 && *pSy < h;
}

} // namespace

void RelaxBits(int nRowBytes, int nExtra, int h, BYTE* pBits)
{
    if (pBits == nullptr || nExtra <= 0 || nRowBytes < 0 || h <= 0)
        return;
    const size_t wide = size_t(nRowBytes) + nExtra;
    // From the last row up, so that no row is overwritten before it has moved.
    for (int y = h - 1; y >= 0; --y) {
        std::memmove(pBits + y * wide, pBits + size_t(y) * nRowBytes, nRowBytes);
        std::memset(pBits + y * wide + nRowBytes, 0, nExtra);
    }
}

void mirror(const BYTE* pSrc, int w, int h, BYTE* pDst, BOOL bHorizontal)
{
    const int rb = GlyphRowBytes(w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GlyphPixel(pSrc, rb, x, y))
                SetGlyphPixel(pDst, rb, bHorizontal ? w - 1 - x : x, bHorizontal ? y : h - 1 - y);
}

void slantwh(int w, int h, int* pNewW, int nDegrees)
{
    *pNewW = w + SlantReach(h, nDegrees);
}

void slant(const BYTE* pSrc, int w, int h, BYTE* pDst, int* pW, int nDegrees)
{
    int nw = w;
    slantwh(w, h, &nw, nDegrees);
    const int reach = SlantReach(h, nDegrees);
    const int rb = GlyphRowBytes(w), nrb = GlyphRowBytes(nw);
    for (int y = 0; y < h; ++y) {
        // Rows further from the baseline (the bottom row) move further.
        const int lean = h > 1 ? int(std::lround(double(reach) * (h - 1 - y) / (h - 1))) : 0;
        const int shift = nDegrees >= 0 ? lean : reach - lean;
        for (int x = 0; x < w; ++x)
            if (GlyphPixel(pSrc, rb, x, y))
                SetGlyphPixel(pDst, nrb, x + shift, y);
    }
    *pW = nw;
}

void rotwh(int w, int h, int* pNewW, int* pNewH, int nDegrees)
{
    const int d = NormalDegrees(nDegrees);
    if (d % kRightAngle == 0) {
        const bool swap = (d / kRightAngle) % 2 == 1;
        *pNewW = swap ? h : w;
        *pNewH = swap ? w : h;
        return;
    }
    const double a = d * kRadiansPerDegree, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    *pNewW = int(std::ceil(w * c + h * s - 1e-9));
    *pNewH = int(std::ceil(w * s + h * c - 1e-9));
}

void rotate(const BYTE* pSrc, int w, int h, BYTE* pDst, int* pW, int* pH, int nDegrees)
{
    const int d = NormalDegrees(nDegrees);
    int nw = w, nh = h;
    rotwh(w, h, &nw, &nh, d);
    const int rb = GlyphRowBytes(w), nrb = GlyphRowBytes(nw);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            int sx = 0, sy = 0;
            if (SourceOfTurned(x, y, w, h, nw, nh, d, &sx, &sy) && GlyphPixel(pSrc, rb, sx, sy))
                SetGlyphPixel(pDst, nrb, x, y);
        }
    *pW = nw;
    *pH = nh;
}
