#include "Dudoviza/output/dibhelpers.h"

#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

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

constexpr uint16_t kBitmapType = 0x4D42; // "BM"
constexpr size_t kFileHeaderSize = 14;

// The header forms a bitmap may carry, by their size field. The later forms add colour-space
// fields behind the 40-byte form's fields and keep its layout, so they read like it.
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kV5HeaderSize = 124;

// The share of red, green and blue in a colour's grey value.
constexpr double kRedWeight = 0.3;
constexpr double kGreenWeight = 0.59;
constexpr double kBlueWeight = 0.11;

// Compressions whose pixel bytes are counted by the header's image size, not by the rows.
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;

bool IsInfoHeaderForm(uint32_t headerSize)
{
    return headerSize == kInfoHeaderSize || headerSize == kV4HeaderSize || headerSize == kV5HeaderSize;
}

bool IsRunLength(uint32_t compression)
{
    return compression == kCompressionRle8 || compression == kCompressionRle4;
}

template <typename T>
void PutAt(BYTE* p, size_t offset, T value)
{
    std::memcpy(p + offset, &value, sizeof value);
}

// Bytes of pixels of an uncompressed picture; 64-bit so absurd sizes stay absurd instead of
// wrapping into plausible ones.
unsigned long long PixelBytes(long long bits, long long width, long long height)
{
    return static_cast<unsigned long long>((bits * std::llabs(width) + 31) / 32 * 4 * std::llabs(height));
}

// The colour table's size without DIBPaletteSize's 16-bit wrap, which would turn a header
// claiming 16384 colours into an empty table.
unsigned long long PaletteBytes(const BYTE* p)
{
    return static_cast<unsigned long long>(DIBNumColors(p)) * (IsInfoHeaderForm(FieldAt<uint32_t>(p, 0)) ? 4 : 3);
}

// Whether the size bytes at p hold a whole packed DIB: a known header, its colour table and,
// uncompressed, its pixels.
bool DIBFits(const BYTE* p, size_t size)
{
    if (size < kCoreHeaderSize)
        return false;
    const uint32_t headerSize = FieldAt<uint32_t>(p, 0);
    if (headerSize == kCoreHeaderSize) {
        const unsigned long long need = kCoreHeaderSize + PaletteBytes(p)
            + PixelBytes(FieldAt<uint16_t>(p, 10), FieldAt<uint16_t>(p, 4), FieldAt<uint16_t>(p, 6));
        return need <= size;
    }
    if (!IsInfoHeaderForm(headerSize) || size < headerSize)
        return false;
    unsigned long long need = headerSize + PaletteBytes(p);
    const uint32_t compression = FieldAt<uint32_t>(p, 16);
    if (IsRunLength(compression))
        need += FieldAt<uint32_t>(p, 20);
    else
        need += PixelBytes(FieldAt<uint16_t>(p, 14), FieldAt<int32_t>(p, 4), FieldAt<int32_t>(p, 8));
    return need <= size;
}

// Unlocks a global block when it goes out of scope, also on a thrown file exception.
struct GlobalLockGuard {
    HGLOBAL h;
    ~GlobalLockGuard() { GlobalUnlock(h); }
};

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
    const bool info = IsInfoHeaderForm(FieldAt<uint32_t>(pHeader, 0));
    if (info) {
        const uint32_t used = FieldAt<uint32_t>(pHeader, 32);
        if (used != 0)
            return static_cast<WORD>(used & 0xFFFF);
    }
    switch (FieldAt<uint16_t>(pHeader, info ? 14 : 10)) {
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
    return static_cast<WORD>(DIBNumColors(pHeader) * (IsInfoHeaderForm(FieldAt<uint32_t>(pHeader, 0)) ? 4 : 3));
}

BOOL SaveDIBFile(HGLOBAL hDIB, CFile* pFile)
{
    if (hDIB == nullptr || pFile == nullptr)
        return FALSE;
    auto* p = static_cast<BYTE*>(GlobalLock(hDIB));
    if (p == nullptr)
        return FALSE;
    GlobalLockGuard guard{hDIB};
    const size_t blockSize = GlobalSize(hDIB);
    if (blockSize < 40 || FieldAt<uint32_t>(p, 0) != 40)
        return FALSE;
    unsigned long long dibSize = 40ull + PaletteBytes(p);
    const uint32_t compression = FieldAt<uint32_t>(p, 16);
    const bool runLength = IsRunLength(compression);
    const unsigned long long pixels = runLength
        ? FieldAt<uint32_t>(p, 20)
        : PixelBytes(FieldAt<uint16_t>(p, 14), FieldAt<int32_t>(p, 4), FieldAt<int32_t>(p, 8));
    dibSize += pixels;
    // The header must describe the block it sits in; a file is never written from beyond it.
    if (dibSize > blockSize || dibSize + kFileHeaderSize > 0xFFFFFFFFull)
        return FALSE;
    if (!runLength)
        PutAt<uint32_t>(p, 20, static_cast<uint32_t>(pixels));

    BYTE fileHeader[kFileHeaderSize] = {};
    PutAt<uint16_t>(fileHeader, 0, kBitmapType);
    PutAt<uint32_t>(fileHeader, 2, static_cast<uint32_t>(dibSize + kFileHeaderSize));
    PutAt<uint32_t>(fileHeader, 10, static_cast<uint32_t>(kFileHeaderSize + 40 + PaletteBytes(p)));
    pFile->Write(fileHeader, sizeof fileHeader);
    pFile->Write(p, static_cast<UINT>(dibSize));
    return TRUE;
}

HGLOBAL ReadDIBFile(CFile* pFile)
{
    if (pFile == nullptr)
        return nullptr;
    const ULONGLONG length = pFile->GetLength();
    if (length <= kFileHeaderSize || length > 0xFFFFFFFFull)
        return nullptr;
    BYTE fileHeader[kFileHeaderSize];
    if (pFile->Read(fileHeader, sizeof fileHeader) != sizeof fileHeader
        || FieldAt<uint16_t>(fileHeader, 0) != kBitmapType)
        return nullptr;
    const size_t dibSize = static_cast<size_t>(length - kFileHeaderSize);
    HGLOBAL hDIB = GlobalAlloc(GHND, static_cast<size_t>(length));
    if (hDIB == nullptr)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(hDIB));
    const bool ok = p != nullptr && pFile->Read(p, static_cast<UINT>(dibSize)) == dibSize && DIBFits(p, dibSize);
    if (p != nullptr)
        GlobalUnlock(hDIB);
    if (!ok) {
        GlobalFree(hDIB);
        return nullptr;
    }
    return hDIB;
}

BOOL ReadBitmapHeader(LPCTSTR lpszPath, BYTE* pBuffer)
{
    CFile file;
    if (lpszPath == nullptr || pBuffer == nullptr || !file.Open(lpszPath, CFile::modeRead))
        return FALSE;
    BYTE fileHeader[kFileHeaderSize];
    if (file.Read(fileHeader, sizeof fileHeader) != sizeof fileHeader)
        return FALSE;
    if (FieldAt<uint16_t>(fileHeader, 0) != kBitmapType)
        file.SeekToBegin(); // a packed DIB without a file header
    BYTE header[40];
    if (file.Read(header, sizeof header) != sizeof header)
        return FALSE;
    const uint32_t headerSize = FieldAt<uint32_t>(header, 0);
    const bool core = headerSize == 12;
    if (!core && headerSize != 40)
        return FALSE;
    const WORD count = DIBNumColors(header);
    if (count > 256)
        return FALSE;
    BITMAPINFOHEADER info;
    if (core) {
        info.biSize = 40;
        info.biWidth = FieldAt<uint16_t>(header, 4);
        info.biHeight = FieldAt<uint16_t>(header, 6);
        info.biPlanes = FieldAt<uint16_t>(header, 8);
        info.biBitCount = FieldAt<uint16_t>(header, 10);
        info.biClrUsed = count;
        info.biClrImportant = count;
        file.Seek(12 - 40, CFile::current); // the colour table starts right after the 12 bytes
    } else {
        std::memcpy(&info, header, sizeof info);
    }
    if (info.biSizeImage == 0)
        info.biSizeImage = static_cast<uint32_t>(PixelBytes(info.biBitCount, info.biWidth, info.biHeight));
    if (info.biClrUsed == 0)
        info.biClrUsed = count;
    std::memcpy(pBuffer, &info, sizeof info);

    BYTE* table = pBuffer + sizeof info;
    const UINT entrySize = core ? 3 : 4;
    const UINT tableSize = count * entrySize;
    if (file.Read(table, tableSize) != tableSize)
        return FALSE;
    if (core) {
        // Widen the three-byte entries in place, last first so none is overwritten unread.
        for (int i = count - 1; i >= 0; --i) {
            const BYTE blue = table[i * 3], green = table[i * 3 + 1], red = table[i * 3 + 2];
            table[i * 4] = blue;
            table[i * 4 + 1] = green;
            table[i * 4 + 2] = red;
            table[i * 4 + 3] = 0;
        }
    }
    return TRUE;
}

void BuildTiffHeader(BYTE* pHeader, DWORD nXRes, DWORD nYRes, WORD nWidth, WORD nHeight, WORD nSamples,
                     WORD nBits, WORD bPlanar)
{
    std::memset(pHeader, 0, kTiffHeaderSize);
    constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;
    constexpr uint32_t kDirectory = 50;
    constexpr uint32_t kData = kTiffHeaderSize;
    pHeader[0] = 'I';
    pHeader[1] = 'I';
    PutAt<uint16_t>(pHeader, 2, 42);
    PutAt<uint32_t>(pHeader, 4, kDirectory);
    if (nBits == 1) {
        PutAt<uint16_t>(pHeader, 8, 1);
    } else {
        for (size_t i = 0; i < 4; ++i)
            PutAt<uint16_t>(pHeader, 8 + i * 2, 8);
    }
    const uint32_t plane = static_cast<uint32_t>(nWidth) * nHeight;
    for (uint32_t i = 0; i < 4; ++i)
        PutAt<uint32_t>(pHeader, 16 + i * 4, kData + i * plane);
    PutAt<uint32_t>(pHeader, 32, nXRes);
    PutAt<uint32_t>(pHeader, 36, 1);
    PutAt<uint32_t>(pHeader, 40, nYRes);
    PutAt<uint32_t>(pHeader, 44, 1);

    const uint32_t photometric = nSamples == 1 ? (nBits == 1 ? 0 : 1) : nSamples == 3 ? 2 : 5;
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    const Entry entries[] = {
        {254, kLong, 1, 0},
        {256, kLong, 1, nWidth},
        {257, kLong, 1, nHeight},
        {258, kShort, nSamples, nSamples == 1 ? uint32_t{nBits} : 8u},
        {259, kShort, 1, 1},
        {262, kShort, 1, photometric},
        {273, kLong, nSamples, nSamples == 1 ? kData : 16u},
        {277, kShort, 1, nSamples},
        {278, kLong, 1, nHeight},
        {282, kRational, 1, 32},
        {283, kRational, 1, 40},
        {284, kShort, 1, bPlanar ? 2u : 1u},
        {748, kLong, 1, nSamples},
    };
    PutAt<uint16_t>(pHeader, kDirectory, static_cast<uint16_t>(std::size(entries)));
    size_t at = kDirectory + 2;
    for (const Entry& e : entries) {
        PutAt(pHeader, at, e.tag);
        PutAt(pHeader, at + 2, e.type);
        PutAt(pHeader, at + 4, e.count);
        PutAt(pHeader, at + 8, e.value);
        at += 12;
    }
    PutAt<uint32_t>(pHeader, at, 0); // no further directory
}

int ColorToGray(COLORREF color)
{
    // The whole part of the sum, taken in extended precision with the weights as doubles, as
    // stored grey pictures have always held it: those weights add up to just under 1, so white
    // gives 254 and each neutral grey the value below its own.
    return static_cast<int>(static_cast<long double>(kRedWeight) * GetRValue(color)
                            + static_cast<long double>(kGreenWeight) * GetGValue(color)
                            + static_cast<long double>(kBlueWeight) * GetBValue(color));
}
