// Device-independent bitmaps: the header used to read rendered rows back from a bitmap, and
// the size of a packed DIB's colour table.
#pragma once

#include "platform/core/types.h"

#include <cstdint>

// The 40-byte bitmap information header, in its file layout (little-endian, no padding).
#pragma pack(push, 2)
struct BITMAPINFOHEADER {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// A 24-bit picture of nWidth x nHeight, bottom row first, rows padded to four bytes.
BITMAPINFOHEADER* FillBitmapInfoHeader(BITMAPINFOHEADER* pHeader, WORD nXDpi, WORD nYDpi, int nWidth, int nHeight);

// The number of colour-table entries of the packed DIB at pHeader (an information header of
// 40 bytes or an older core header of 12), and the table's size in bytes.
WORD DIBNumColors(const void* pHeader);
WORD DIBPaletteSize(const void* pHeader);
