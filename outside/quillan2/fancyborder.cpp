#include "outside/quillan2/fancyborder.h"

#include "outside/quillan2/tarvopath.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kFirstDrawnEntry = 2;

// The file, read once: patterns are drawn many times on a page.
const std::vector<BYTE>& PatternFile()
{
    static const std::vector<BYTE> bytes = [] {
        std::ifstream in((GetCurrentPath() + FANCY_FILENAME).c_str(), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

bool Bit(const BYTE* piece, int x, int y)
{
    return (piece[y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
}

// One piece over the rectangle (left, top) with the given side; runs of set bits in a row are
// filled as one rectangle.
void DrawPiece(CDC* pDC, CBrush* pBrush, const BYTE* piece, int left, int top, int w, int h)
{
    for (int y = 0; y < FANCY_PIECESIDE; ++y) {
        const int y0 = top + y * h / FANCY_PIECESIDE, y1 = top + (y + 1) * h / FANCY_PIECESIDE;
        for (int x = 0; x < FANCY_PIECESIDE;) {
            if (!Bit(piece, x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < FANCY_PIECESIDE && Bit(piece, end, y))
                ++end;
            RECT r;
            r.left = left + x * w / FANCY_PIECESIDE;
            r.right = left + end * w / FANCY_PIECESIDE;
            r.top = std::min(y0, y1);
            r.bottom = std::max(y0, y1);
            pDC->FillRect(&r, pBrush);
            x = end;
        }
    }
}

} // namespace

const BYTE* GetFancyPiece(int nPattern, int nPiece)
{
    const std::vector<BYTE>& file = PatternFile();
    if (nPattern < kFirstDrawnEntry || nPiece < FANCY_TOP || nPiece > FANCY_TOPLEFT)
        return nullptr;
    const size_t offset = size_t(nPattern) * FANCY_ENTRYBYTES + size_t(nPiece) * FANCY_PIECEBYTES;
    if (offset + FANCY_PIECEBYTES > file.size())
        return nullptr;
    return file.data() + offset;
}

BOOL DrawFancyBorder(HDC hdc, const RECT& rc, int nPattern, int nSide)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || nSide <= 0 || GetFancyPiece(nPattern, FANCY_TOPLEFT) == nullptr)
        return FALSE;
    CBrush brush;
    brush.CreateSolidBrush(pDC->GetTextColor());
    const int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    const int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
    // A box smaller than two pieces takes pieces of half its side.
    const int side = std::max(1, std::min({nSide, (r - l) / 2, (b - t) / 2}));
    auto piece = [&](int which, int x, int y, int w, int h) {
        DrawPiece(pDC, &brush, GetFancyPiece(nPattern, which), x, y, w, h);
    };
    piece(FANCY_TOPLEFT, l, t, side, side);
    piece(FANCY_TOPRIGHT, r - side, t, side, side);
    piece(FANCY_BOTTOMRIGHT, r - side, b - side, side, side);
    piece(FANCY_BOTTOMLEFT, l, b - side, side, side);
    // The edges between the corners, the last piece of a run cut to what is left.
    for (int x = l + side; x < r - side; x += side) {
        const int w = std::min(side, r - side - x);
        piece(FANCY_TOP, x, t, w, side);
        piece(FANCY_BOTTOM, x, b - side, w, side);
    }
    for (int y = t + side; y < b - side; y += side) {
        const int h = std::min(side, b - side - y);
        piece(FANCY_LEFT, l, y, side, h);
        piece(FANCY_RIGHT, r - side, y, side, h);
    }
    return TRUE;
}
