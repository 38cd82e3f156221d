#include "platform/gdi/bitmap.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/objecttable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

using namespace platform::gdi;

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return dynamic_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(static_cast<int>(sizeof(BITMAP)), pBitMap);
}

namespace {

// An RGB32 image whose pixels are still to be set; null when it is too large to hold. Its
// memory comes from the heap, which keeps what a picture's strips gave back for the next
// picture: memory mapped afresh for each one costs a fault for every page it first touches.
QImage NewImage(int nWidth, int nHeight)
{
    return QImage(nWidth, nHeight, QImage::Format_RGB32);
}

HBITMAP MakeBitmap(int nWidth, int nHeight, int nBitsPixel)
{
    if (nWidth < 0 || nHeight < 0)
        return nullptr;
    if (nWidth == 0 || nHeight == 0) {
        nWidth = nHeight = 1;
        nBitsPixel = 1;
    }
    auto p = std::make_unique<BitmapObject>();
    p->image = NewImage(nWidth, nHeight);
    if (p->image.isNull()) // too large to hold
        return nullptr;
    p->image.fill(0xFF000000);
    p->nBitsPixel = nBitsPixel;
    return static_cast<HBITMAP>(AddObject(std::move(p)));
}

} // namespace

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    const UINT bits = nPlanes * nBitCount;
    if (nPlanes == 0 || nBitCount == 0 || (lpBits != nullptr && bits != 1 && bits != 32))
        return nullptr;
    HBITMAP h = MakeBitmap(nWidth, nHeight, bits == 1 ? 1 : 32);
    BitmapObject* p = FindBitmap(h);
    if (p == nullptr || lpBits == nullptr || nWidth == 0 || nHeight == 0)
        return h;
    const auto* src = static_cast<const BYTE*>(lpBits);
    const int stride = (nWidth * static_cast<int>(bits) + 15) / 16 * 2;
    for (int y = 0; y < nHeight; ++y) {
        const BYTE* row = src + static_cast<size_t>(y) * stride;
        auto* out = reinterpret_cast<QRgb*>(p->image.scanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            if (bits == 1)
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFFFF : 0xFF000000;
            else
                out[x] = 0xFF000000 | qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
        }
    }
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    DeviceContext* p = DeviceContext::Find(hdc);
    if (p == nullptr)
        return nullptr;
    return MakeBitmap(cx, cy, p->IsMonochrome() ? 1 : 32);
}

namespace {

#if defined(__x86_64__)
// Pixels x on of the row while sixteen bytes can be stored, four at a time with one byte
// shuffle (alphas left out), where the processor has it; the next x. Each store's last four
// bytes are overwritten by the next one or by the rest of the row.
__attribute__((target("ssse3"))) int CopyPixelsTo24Shuffled(const QRgb* pIn, int nWidth, BYTE* pOut)
{
    const __m128i colours = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= nWidth; x += 4, pOut += 12) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pIn + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), _mm_shuffle_epi8(four, colours));
    }
    return x;
}
#endif

// One row of the bitmap as blue, green, red bytes. A picture's rows pass through here pixel by
// pixel, so the two depths have a loop each.
void CopyRowTo24(const QRgb* pIn, int nWidth, BYTE* pOut)
{
    int x = 0;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3")) {
        x = CopyPixelsTo24Shuffled(pIn, nWidth, pOut);
        pIn += x;
        pOut += size_t(x) * 3;
        nWidth -= x;
        x = 0;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // A pixel lies in memory as blue, green, red and alpha. Four pixels at a time become
        // twelve bytes, their alphas left out, in two words; the rest are copied whole but the
        // last, the next one's bytes overwriting each alpha.
        constexpr uint64_t kColour = 0xFFFFFF, kSecond = 0xFFFFFF000000;
        constexpr uint64_t kThirdLast = 0xFF, kFourth = 0xFFFFFF00;
        for (; x + 4 <= nWidth; x += 4, pOut += 12) {
            uint64_t first2 = 0, last2 = 0;
            std::memcpy(&first2, pIn + x, 8);
            std::memcpy(&last2, pIn + x + 2, 8);
            const uint64_t lo = (first2 & kColour) | ((first2 >> 8) & kSecond) | (last2 << 48);
            const uint32_t hi = uint32_t(((last2 >> 16) & kThirdLast) | ((last2 >> 24) & kFourth));
            std::memcpy(pOut, &lo, 8);
            std::memcpy(pOut + 8, &hi, 4);
        }
        for (; x + 1 < nWidth; ++x, pOut += 3)
            std::memcpy(pOut, pIn + x, 4);
    }
    for (; x < nWidth; ++x, pOut += 3) {
        const QRgb c = pIn[x];
        pOut[0] = BYTE(qBlue(c));
        pOut[1] = BYTE(qGreen(c));
        pOut[2] = BYTE(qRed(c));
    }
}

// One row as blue, green, red and a zero byte.
void CopyRowTo32(const QRgb* pIn, int nWidth, BYTE* pOut)
{
    for (int x = 0; x < nWidth; ++x, pOut += 4) {
        const QRgb c = pIn[x];
        pOut[0] = BYTE(qBlue(c));
        pOut[1] = BYTE(qGreen(c));
        pOut[2] = BYTE(qRed(c));
        pOut[3] = 0;
    }
}

// One row as bits, the leftmost pixel in bit 7 of the first byte; a white pixel is a set bit,
// as a monochrome bitmap's palette has it.
void CopyRowTo1(const QRgb* pIn, int nWidth, BYTE* pOut)
{
    for (int x = 0; x < nWidth; ++x) {
        const BYTE bit = BYTE(0x80 >> (x % 8));
        if ((pIn[x] & 0x00FFFFFF) == 0x00FFFFFF)
            pOut[x / 8] |= bit;
        else
            pOut[x / 8] &= BYTE(~bit);
    }
}

// The header of the bitmap itself (a query with no bits and no bit count).
int DescribeBitmap(const BitmapObject& bitmap, BITMAPINFOHEADER& header)
{
    header.biWidth = bitmap.image.width();
    header.biHeight = bitmap.image.height();
    header.biPlanes = 1;
    header.biBitCount = std::uint16_t(bitmap.nBitsPixel);
    header.biCompression = BI_RGB;
    const uint64_t stride = (uint64_t(header.biWidth) * uint64_t(header.biBitCount) + 31) / 32 * 4;
    header.biSizeImage = uint32_t(stride * uint64_t(header.biHeight));
    return 1;
}

} // namespace

int GetDIBits(HDC /*hdc*/, HBITMAP hbm, UINT uStartScan, UINT cLines, LPVOID lpvBits, BITMAPINFO* lpbmi,
              UINT uUsage)
{
    const BitmapObject* p = FindBitmap(hbm);
    if (p == nullptr || lpbmi == nullptr || uUsage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& header = lpbmi->bmiHeader;
    const int nBits = header.biBitCount;
    if (nBits == 0 && lpvBits == nullptr && header.biSize >= sizeof(BITMAPINFOHEADER))
        return DescribeBitmap(*p, header);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB ||
        (nBits != 1 && nBits != 24 && nBits != 32) ||
        header.biWidth <= 0 || header.biHeight == 0)
        return 0;
    const size_t stride = (size_t(header.biWidth) * size_t(nBits) + 31) / 32 * 4;
    const bool bBottomUp = header.biHeight > 0;
    const int64_t nRows = bBottomUp ? int64_t(header.biHeight) : -int64_t(header.biHeight);
    if (lpvBits == nullptr) {
        const uint64_t nSize = uint64_t(stride) * uint64_t(nRows);
        if (nSize > 0xFFFFFFFFull)
            return 0;
        header.biSizeImage = uint32_t(nSize);
        return 1;
    }
    // The rows are read as a finished picture.
    if (p->pSelectedInto != nullptr)
        p->pSelectedInto->EndPainting();
    const QImage& image = p->image;
    const int nWidth = std::min<int>(header.biWidth, image.width());
    int nCopied = 0;
    for (UINT k = 0; k < cLines; ++k) {
        const int64_t nDibRow = int64_t(uStartScan) + k;
        if (nDibRow >= nRows)
            break;
        // The bitmap's row, counted from its top.
        const int64_t nImageRow = bBottomUp ? image.height() - 1 - nDibRow : nDibRow;
        if (nImageRow < 0 || nImageRow >= image.height())
            break;
        BYTE* pOut = static_cast<BYTE*>(lpvBits) + size_t(k) * stride;
        const auto* pIn = reinterpret_cast<const QRgb*>(image.constScanLine(int(nImageRow)));
        if (nBits == 1)
            CopyRowTo1(pIn, nWidth, pOut);
        else if (nBits == 24)
            CopyRowTo24(pIn, nWidth, pOut);
        else
            CopyRowTo32(pIn, nWidth, pOut);
        ++nCopied;
    }
    return nCopied;
}
