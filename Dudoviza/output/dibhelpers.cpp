#include "Dudoviza/output/dibhelpers.h"

#include <cstring>

namespace {

// The header may sit anywhere in a file buffer, so fields are copied out, never cast to.
template <typename T>
T FieldAt(const void* pHeader, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(pHeader) + offset, sizeof value);
    return value;
}

constexpr double kMillimetresPerInch = 25.3995;

} // namespace

BITMAPINFOHEADER* FillBitmapInfoHeader(BITMAPINFOHEADER* pHeader, WORD nXDpi, WORD nYDpi, int nWidth, int nHeight)
{
    *pHeader = BITMAPINFOHEADER{};
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    pHeader->biWidth = nWidth;
    pHeader->biHeight = nHeight;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = 24;
    pHeader->biCompression = 0;
    // 64-bit arithmetic: a large picture's row size times its height passes 2^31 long before
    // either number does.
    const long long stride = (static_cast<long long>(nWidth) * 24 + 31) / 32 * 4;
    pHeader->biSizeImage = static_cast<uint32_t>(stride * nHeight);
    pHeader->biXPelsPerMeter = static_cast<int32_t>(nXDpi / kMillimetresPerInch * 1000.0);
    pHeader->biYPelsPerMeter = static_cast<int32_t>(nYDpi / kMillimetresPerInch * 1000.0);
    return pHeader;
}

WORD DIBNumColors(const void* pHeader)
{
    const uint32_t size = FieldAt<uint32_t>(pHeader, 0);
    if (size == 40) {
        const uint32_t used = FieldAt<uint32_t>(pHeader, 32);
        if (used != 0)
            return static_cast<WORD>(used & 0xFFFF);
    }
    switch (FieldAt<uint16_t>(pHeader, size == 40 ? 14 : 10)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

WORD DIBPaletteSize(const void* pHeader)
{
    return static_cast<WORD>(DIBNumColors(pHeader) * (FieldAt<uint32_t>(pHeader, 0) == 40 ? 4 : 3));
}
