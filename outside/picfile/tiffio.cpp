#include "outside/picfile/tiffio.h"

#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/picfile/planereader.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kFullByte = 255;
constexpr int kInkSetCMYK = 1;

// libtiff's messages are the reader's business: a file it cannot read is a FALSE result,
// not text on the error output.
int QuietTiffHandler(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// How a sample's bits are read: a palette index as it is, the rest scaled to 0-255 (signed
// samples from their most negative value, floating-point ones from 0.0 to 1.0).
enum class SampleKind { Index, Unsigned, Signed, Float };

// The IEEE half-precision value of h (16-bit floating-point samples).
float HalfToFloat(uint16_t h)
{
    constexpr int kMantissaBits = 10;
    constexpr int kExponentBias = 15;
    const int nExponent = (h >> kMantissaBits) & 0x1F;
    const int nMantissa = h & ((1 << kMantissaBits) - 1);
    float f;
    if (nExponent == 0)
        f = std::ldexp(float(nMantissa), 1 - kExponentBias - kMantissaBits);
    else if (nExponent == 0x1F)
        f = nMantissa != 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    else
        f = std::ldexp(float(nMantissa | (1 << kMantissaBits)), nExponent - kExponentBias - kMantissaBits);
    return (h & 0x8000) != 0 ? -f : f;
}

// A floating-point sample scaled to 0-255, held to that range (NaN is black).
int FloatToByte(double f)
{
    if (!(f > 0.0))
        return 0;
    return f >= 1.0 ? kFullByte : int(f * kFullByte + 0.5);
}

template <typename T>
T LoadSample(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Samples of 16 bits and more, as libtiff gives them (in the machine's byte order).
int WideSampleAt(const BYTE* p, int nBits, SampleKind kind)
{
    switch (nBits) {
    case 16: {
        const uint16_t v = LoadSample<uint16_t>(p);
        switch (kind) {
        case SampleKind::Index: return v;
        case SampleKind::Signed: return (int(int16_t(v)) + 0x8000) >> 8;
        case SampleKind::Float: return FloatToByte(HalfToFloat(v));
        default: return v >> 8;
        }
    }
    case 32: {
        const uint32_t v = LoadSample<uint32_t>(p);
        switch (kind) {
        case SampleKind::Signed: return int((int64_t(int32_t(v)) + 0x80000000LL) >> 24);
        case SampleKind::Float: return FloatToByte(LoadSample<float>(p));
        default: return int(v >> 24);
        }
    }
    default: return FloatToByte(LoadSample<double>(p));
    }
}

// Sample nSample of pixel x in a row of nSamples samples of nBits bits each, scaled to 0-255
// (palette indexes are left as they are).
int SampleAt(const BYTE* pRow, int x, int nSample, int nSamples, int nBits, SampleKind kind)
{
    const size_t nIndex = size_t(x) * size_t(nSamples) + size_t(nSample);
    if (nBits == 8)
        return kind == SampleKind::Signed ? int(int8_t(pRow[nIndex])) + 0x80 : pRow[nIndex];
    if (nBits > 8)
        return WideSampleAt(pRow + nIndex * size_t(nBits / 8), nBits, kind);
    const size_t nBit = nIndex * size_t(nBits);
    const int nShift = 8 - int(nBit % 8) - nBits;
    const int nMax = (1 << nBits) - 1;
    const int v = (pRow[nBit / 8] >> nShift) & nMax;
    return kind == SampleKind::Index ? v : v * kFullByte / nMax;
}

int ModeOf(int nPhotometric, int nBits, int nSamples, int nInkSet)
{
    switch (nPhotometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return nBits == 1 ? IMAGE_MODE_BW : IMAGE_MODE_GRAY;
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_YCBCR: return IMAGE_MODE_RGB;
    case PHOTOMETRIC_SEPARATED:
        return nInkSet == kInkSetCMYK && nSamples >= 4 ? IMAGE_MODE_CMYK : IMAGE_MODE_MULTICHANNEL;
    case PHOTOMETRIC_CIELAB: return IMAGE_MODE_LAB;
    default: return IMAGE_MODE_MULTICHANNEL;
    }
}

int ChannelsOf(int nMode)
{
    switch (nMode) {
    case IMAGE_MODE_BW:
    case IMAGE_MODE_GRAY: return 1;
    case IMAGE_MODE_RGB: return 3;
    case IMAGE_MODE_CMYK: return 4;
    default: return 0;
    }
}

// libtiff's access to a TIFF held in memory (the reader is the client data).
struct MemoryTiff {
    static tmsize_t Read(thandle_t h, void* pBuf, tmsize_t n)
    {
        CTiffIO* p = static_cast<CTiffIO*>(h);
        return p->ReadMemory(pBuf, n);
    }
    static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }
    static toff_t Seek(thandle_t h, toff_t off, int whence) { return static_cast<CTiffIO*>(h)->SeekMemory(off, whence); }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t h) { return static_cast<CTiffIO*>(h)->MemorySize(); }
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}
};

// The most bytes one stored byte decodes into, by compression: no valid picture comes near
// them, while a small file claiming a huge picture passes them by far and is refused before
// anything is allocated for it. PackBits repeats one byte at most 128 times for two; LZW's
// longest string (under 4,096 bytes) takes at least nine bits, Deflate's ceiling is 1,032;
// the other codecs (JPEG, ZSTD, LZMA, ...) stay below 65,536.
constexpr uint64_t kPackBitsBytesPerByte = 64;
constexpr uint64_t kDictionaryBytesPerByte = 4096;
constexpr uint64_t kOtherBytesPerByte = 65536;
// WebP, LERC and JPEG XL code a flat picture in next to nothing: no ratio bounds them, only
// the picture's size.
bool IsUnboundedCodec(int nCompression)
{
    return nCompression == COMPRESSION_WEBP || nCompression == COMPRESSION_LERC || nCompression == COMPRESSION_JXL;
}
// A fax code spends at least one bit on each row, however wide.
constexpr uint64_t kFaxRowsPerByte = 8;
// The bytes of a directory read at most to find its stored photometric.
constexpr uint64_t kMaxDirectoryEntries = 65535;
constexpr int kTagPhotometric = 262;
constexpr uint64_t kClassicEntryBytes = 12;
constexpr uint64_t kBigEntryBytes = 20;
// Where an entry's value field starts, after its tag, type and count.
constexpr size_t kClassicValueAt = 8;
constexpr size_t kBigValueAt = 12;

// Whether nStored bytes of compression nCompression can decode into nRows rows of nRowBytes
// bytes.
bool CanHold(int nCompression, uint64_t nStored, uint64_t nRows, uint64_t nRowBytes)
{
    if (nRowBytes != 0 && nRows > UINT64_MAX / nRowBytes)
        return false;
    const uint64_t nDecoded = nRows * nRowBytes;
    if (IsUnboundedCodec(nCompression))
        return true;
    const auto within = [&](uint64_t nRatio) { return nDecoded / nRatio + (nDecoded % nRatio != 0) <= nStored; };
    switch (nCompression) {
    case COMPRESSION_NONE: return nDecoded <= nStored;
    case COMPRESSION_PACKBITS: return within(kPackBitsBytesPerByte);
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return within(kDictionaryBytesPerByte);
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: return nRows / kFaxRowsPerByte + (nRows % kFaxRowsPerByte != 0) <= nStored;
    default: return within(kOtherBytesPerByte);
    }
}

// The photometric the directory itself stores. libtiff reads a palette picture without its
// colour map as grey or RGB, which must not pass for the picture: the tag is looked up in the
// directory's own bytes. -1 when it cannot be read or is not there.
int StoredPhotometric(TIFF* pTiff)
{
    const thandle_t h = TIFFClientdata(pTiff);
    const auto read = [&](uint64_t nAt, void* p, uint64_t n) {
        return TIFFGetSeekProc(pTiff)(h, nAt, SEEK_SET) == nAt && TIFFGetReadProc(pTiff)(h, p, tmsize_t(n)) == tmsize_t(n);
    };
    const bool bBig = TIFFIsBigTIFF(pTiff);
    const bool bSwab = TIFFIsByteSwapped(pTiff);
    const uint64_t nDir = TIFFCurrentDirOffset(pTiff);
    uint64_t nEntries = 0;
    if (bBig) {
        if (!read(nDir, &nEntries, sizeof nEntries))
            return -1;
        if (bSwab)
            TIFFSwabLong8(&nEntries);
    } else {
        uint16_t n16 = 0;
        if (!read(nDir, &n16, sizeof n16))
            return -1;
        if (bSwab)
            TIFFSwabShort(&n16);
        nEntries = n16;
    }
    const uint64_t nEntry = bBig ? kBigEntryBytes : kClassicEntryBytes;
    std::vector<BYTE> entries(size_t(std::min(nEntries, kMaxDirectoryEntries) * nEntry));
    if (!read(nDir + (bBig ? sizeof(uint64_t) : sizeof(uint16_t)), entries.data(), entries.size()))
        return -1;
    for (size_t at = 0; at < entries.size(); at += size_t(nEntry)) {
        uint16_t nTag, nValue;
        std::memcpy(&nTag, &entries[at], sizeof nTag);
        // The value of a single short lies at the start of the entry's value field.
        std::memcpy(&nValue, &entries[at + (bBig ? kBigValueAt : kClassicValueAt)], sizeof nValue);
        if (bSwab) {
            TIFFSwabShort(&nTag);
            TIFFSwabShort(&nValue);
        }
        if (nTag == kTagPhotometric)
            return nValue;
    }
    return -1;
}

} // namespace

CTiffIO::~CTiffIO()
{
    CloseFile();
}

BOOL CTiffIO::OpenFile(LPCTSTR lpszPath)
{
    CloseFile();
    if (lpszPath == nullptr)
        return FALSE;
    TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(pOptions, QuietTiffHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(pOptions, QuietTiffHandler, nullptr);
    m_pTiff = TIFFOpenExt(lpszPath, "r", pOptions);
    TIFFOpenOptionsFree(pOptions);
    if (m_pTiff != nullptr)
        m_strPath = lpszPath;
    return m_pTiff != nullptr;
}

BOOL CTiffIO::OpenMemory(std::vector<BYTE> data)
{
    CloseFile();
    m_Memory = std::move(data);
    m_nMemoryAt = 0;
    TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(pOptions, QuietTiffHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(pOptions, QuietTiffHandler, nullptr);
    m_pTiff = TIFFClientOpenExt("preview", "rm", this, MemoryTiff::Read, MemoryTiff::Write, MemoryTiff::Seek,
                                MemoryTiff::Close, MemoryTiff::Size, MemoryTiff::Map, MemoryTiff::Unmap, pOptions);
    TIFFOpenOptionsFree(pOptions);
    return m_pTiff != nullptr;
}

int64_t CTiffIO::ReadMemory(void* pBuf, int64_t n)
{
    if (n < 0 || m_nMemoryAt >= m_Memory.size())
        return 0;
    const uint64_t nLeft = m_Memory.size() - m_nMemoryAt;
    const uint64_t nTake = std::min<uint64_t>(uint64_t(n), nLeft);
    std::memcpy(pBuf, m_Memory.data() + m_nMemoryAt, size_t(nTake));
    m_nMemoryAt += nTake;
    return int64_t(nTake);
}

uint64_t CTiffIO::SeekMemory(uint64_t nOffset, int nWhence)
{
    uint64_t nBase = 0;
    if (nWhence == SEEK_CUR)
        nBase = m_nMemoryAt;
    else if (nWhence == SEEK_END)
        nBase = m_Memory.size();
    m_nMemoryAt = nBase + nOffset;
    return m_nMemoryAt;
}

uint64_t CTiffIO::MemorySize() const
{
    return m_Memory.size();
}

std::vector<BYTE> CTiffIO::GetImageResources() const
{
    uint32_t nCount = 0;
    void* pData = nullptr;
    if (m_pTiff == nullptr || !TIFFGetField(m_pTiff, TIFFTAG_PHOTOSHOP, &nCount, &pData) || pData == nullptr)
        return {};
    const BYTE* p = static_cast<const BYTE*>(pData);
    return std::vector<BYTE>(p, p + nCount);
}

void CTiffIO::CloseFile()
{
    m_pRows.reset();
    m_strPath.Empty();
    if (m_pTiff != nullptr)
        TIFFClose(m_pTiff);
    m_pTiff = nullptr;
}

BOOL CTiffIO::ReadHeader()
{
    if (m_pTiff == nullptr)
        return FALSE;
    uint32_t nWidth = 0, nHeight = 0;
    if (!TIFFGetField(m_pTiff, TIFFTAG_IMAGEWIDTH, &nWidth) || !TIFFGetField(m_pTiff, TIFFTAG_IMAGELENGTH, &nHeight) ||
        nWidth == 0 || nHeight == 0 || nWidth > 0x7FFFFFFF || nHeight > 0x7FFFFFFF)
        return FALSE;
    uint16_t nSamples = 1, nBits = 1, nCompression = COMPRESSION_NONE, nPlanar = PLANARCONFIG_CONTIG;
    uint16_t nPhotometric = PHOTOMETRIC_MINISWHITE, nInkSet = kInkSetCMYK, nUnit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_SAMPLESPERPIXEL, &nSamples);
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_BITSPERSAMPLE, &nBits);
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_COMPRESSION, &nCompression);
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_PLANARCONFIG, &nPlanar);
    TIFFGetField(m_pTiff, TIFFTAG_PHOTOMETRIC, &nPhotometric);
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_INKSET, &nInkSet);
    uint16_t nSampleFormat = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_SAMPLEFORMAT, &nSampleFormat);
    m_nSampleFormat = nSampleFormat;
    uint16_t nOrientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_ORIENTATION, &nOrientation);
    m_nOrientation = nOrientation;
    // libjpeg gives JPEG-compressed YCbCr as RGB samples, as it does in a JPEG file.
    m_bJpegRGB = nCompression == COMPRESSION_JPEG && nPhotometric == PHOTOMETRIC_YCBCR &&
                 TIFFSetField(m_pTiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    float fXRes = 0, fYRes = 0;
    const bool bRes = TIFFGetField(m_pTiff, TIFFTAG_XRESOLUTION, &fXRes) && TIFFGetField(m_pTiff, TIFFTAG_YRESOLUTION, &fYRes);
    TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_RESOLUTIONUNIT, &nUnit);
    if (nSamples == 0 || nBits == 0)
        return FALSE;
    // Each pixel must hold the samples its colour mode reads (a palette picture one index):
    // rows are sized by the samples the file declares, and fewer would be read past.
    const int nColorMode = ModeOf(nPhotometric, nBits, nSamples, nInkSet);
    const int nSamplesRead = nPhotometric == PHOTOMETRIC_PALETTE ? 1 : ChannelsOf(nColorMode);
    if (nSamples < nSamplesRead)
        return FALSE;

    m_nWidth = int(nWidth);
    m_nHeight = int(nHeight);
    m_nSamplesPerPixel = nSamples;
    m_nBitsPerSample = nBits;
    m_nCompression = nCompression;
    m_bPlanar = nPlanar == PLANARCONFIG_SEPARATE;
    m_nPhotometric = nPhotometric;
    m_bTiled = TIFFIsTiled(m_pTiff);
    m_nStripCount = m_bTiled ? 0 : int(TIFFNumberOfStrips(m_pTiff));
    // A picture without a resolution is taken at 72 dots per inch.
    m_fXResolution = bRes && fXRes > 0 ? fXRes : 72.0f;
    m_fYResolution = bRes && fYRes > 0 ? fYRes : 72.0f;
    m_nResolutionUnit = bRes && nUnit == RESUNIT_CENTIMETER ? IMAGE_RESUNIT_CM : IMAGE_RESUNIT_INCH;
    m_nColorMode = nColorMode;
    m_nChannels = ChannelsOf(m_nColorMode);

    m_StripOffsets.clear();
    m_StripByteCounts.clear();
    uint64_t* pOffsets = nullptr;
    uint64_t* pCounts = nullptr;
    if (!m_bTiled && TIFFGetField(m_pTiff, TIFFTAG_STRIPOFFSETS, &pOffsets) &&
        TIFFGetField(m_pTiff, TIFFTAG_STRIPBYTECOUNTS, &pCounts) && pOffsets != nullptr && pCounts != nullptr) {
        m_StripOffsets.assign(pOffsets, pOffsets + m_nStripCount);
        m_StripByteCounts.assign(pCounts, pCounts + m_nStripCount);
    }
    for (auto& table : m_Palette)
        table.clear();
    uint16_t *pRed = nullptr, *pGreen = nullptr, *pBlue = nullptr;
    if (nPhotometric == PHOTOMETRIC_PALETTE && nBits <= 16 &&
        TIFFGetField(m_pTiff, TIFFTAG_COLORMAP, &pRed, &pGreen, &pBlue)) {
        const size_t nEntries = size_t(1) << nBits;
        m_Palette[0].assign(pRed, pRed + nEntries);
        m_Palette[1].assign(pGreen, pGreen + nEntries);
        m_Palette[2].assign(pBlue, pBlue + nEntries);
    }
    if (StoredPhotometric(m_pTiff) == PHOTOMETRIC_PALETTE && m_Palette[0].empty())
        return FALSE;
    // The size is judged before anything is read or allocated for the picture.
    if (!WithinImageLimits(m_nWidth, m_nHeight, static_cast<long long>(TIFFScanlineSize64(m_pTiff))) ||
        !WithinTileLimits())
        return FALSE;
    return HoldsItsPicture() ? TRUE : Refuse(kImagePixelsMissingText);
}

BOOL CTiffIO::HoldsItsPicture() const
{
    // The strips (or tiles) of every plane, each a run of bytes inside the file.
    const uint32_t nBlocks = m_bTiled ? TIFFNumberOfTiles(m_pTiff) : TIFFNumberOfStrips(m_pTiff);
    uint64_t* pOffsets = nullptr;
    uint64_t* pCounts = nullptr;
    const ttag_t nOffsetTag = m_bTiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS;
    const ttag_t nCountTag = m_bTiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS;
    if (nBlocks == 0 || !TIFFGetField(m_pTiff, nOffsetTag, &pOffsets) || !TIFFGetField(m_pTiff, nCountTag, &pCounts) ||
        pOffsets == nullptr || pCounts == nullptr)
        return FALSE;
    const uint64_t nFileSize = TIFFGetSizeProc(m_pTiff)(TIFFClientdata(m_pTiff));
    const uint64_t nHeader = TIFFIsBigTIFF(m_pTiff) ? kBigTiffHeaderBytes : kTiffHeaderBytes;
    std::vector<std::pair<uint64_t, uint64_t>> runs;
    runs.reserve(nBlocks);
    uint64_t nStored = 0;
    // A missing strip or tile reads as 0 at offset 0 (libtiff fills it with zeros): the
    // picture would come in with holes, so it is refused.
    for (uint32_t i = 0; i < nBlocks; ++i) {
        if (pCounts[i] == 0 || pOffsets[i] < nHeader || pOffsets[i] > nFileSize || pCounts[i] > nFileSize - pOffsets[i])
            return FALSE;
        runs.emplace_back(pOffsets[i], pCounts[i]);
        nStored += pCounts[i];
    }
    // Strips that share their bytes (offsets all equal) tell one run of bytes as many parts
    // of the picture.
    std::sort(runs.begin(), runs.end());
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].first < runs[i - 1].first + runs[i - 1].second)
            return FALSE;
    }
    const uint64_t nRowBytes = TIFFScanlineSize64(m_pTiff);
    const uint64_t nRows = uint64_t(m_nHeight) * (m_bPlanar ? uint64_t(m_nSamplesPerPixel) : 1);
    return nRowBytes > 0 && CanHold(m_nCompression, nStored, nRows, nRowBytes);
}

DWORD CTiffIO::GetChOffset() const
{
    return m_StripOffsets.empty() ? 0 : DWORD(m_StripOffsets.front());
}

BOOL CTiffIO::AreStripsContiguous() const
{
    if (m_StripOffsets.empty() || m_StripOffsets.size() != m_StripByteCounts.size())
        return FALSE;
    uint64_t nNext = m_StripOffsets.front();
    uint64_t nTotal = 0;
    for (size_t i = 0; i < m_StripOffsets.size(); ++i) {
        if (m_StripOffsets[i] != nNext)
            return FALSE;
        nNext += m_StripByteCounts[i];
        nTotal += m_StripByteCounts[i];
    }
    const uint64_t nBytes = uint64_t(m_nWidth) * uint64_t(m_nHeight) * uint64_t(m_nSamplesPerPixel) *
                            uint64_t(m_nBitsPerSample) / 8;
    return nTotal == nBytes && nNext <= 0xFFFFFFFFull;
}

bool CTiffIO::IsLineLayout() const
{
    // YCbCr is read as RGB where libjpeg turns it so (JPEG compression, m_bJpegRGB).
    if (m_nPhotometric == PHOTOMETRIC_YCBCR && !m_bJpegRGB)
        return false;
    switch (m_nSampleFormat) {
    case SAMPLEFORMAT_UINT:
        return m_nBitsPerSample == 1 || m_nBitsPerSample == 2 || m_nBitsPerSample == 4 || m_nBitsPerSample == 8 ||
               m_nBitsPerSample == 16 || m_nBitsPerSample == 32;
    case SAMPLEFORMAT_INT: return m_nBitsPerSample == 8 || m_nBitsPerSample == 16 || m_nBitsPerSample == 32;
    case SAMPLEFORMAT_IEEEFP: return m_nBitsPerSample == 16 || m_nBitsPerSample == 32 || m_nBitsPerSample == 64;
    default: return false;
    }
}

int CTiffIO::StoredRow(int y) const
{
    const bool bBottomFirst = m_nOrientation == ORIENTATION_BOTLEFT || m_nOrientation == ORIENTATION_BOTRIGHT ||
                              m_nOrientation == ORIENTATION_LEFTBOT || m_nOrientation == ORIENTATION_RIGHTBOT;
    return bBottomFirst ? m_nHeight - 1 - y : y;
}

bool CTiffIO::IsMirrored() const
{
    return m_nOrientation == ORIENTATION_TOPRIGHT || m_nOrientation == ORIENTATION_BOTRIGHT ||
           m_nOrientation == ORIENTATION_RIGHTTOP || m_nOrientation == ORIENTATION_RIGHTBOT;
}

bool CTiffIO::ReadsWholeStrips() const
{
    // libtiff's JBIG decoder gives whole strips only.
    return !m_bTiled && ((m_nCompression != COMPRESSION_NONE && StoredRow(0) != 0) || m_nCompression == COMPRESSION_JBIG);
}

int CTiffIO::SampleReads() const
{
    return m_nPhotometric == PHOTOMETRIC_PALETTE ? 1 : m_nChannels;
}

void CTiffIO::UnpackLine(const BYTE* pLine, int nSample, int nRow)
{
    const bool bPalette = m_nPhotometric == PHOTOMETRIC_PALETTE;
    const bool bInvert = m_nPhotometric == PHOTOMETRIC_MINISWHITE;
    const SampleKind kind = bPalette                                ? SampleKind::Index
                            : m_nSampleFormat == SAMPLEFORMAT_INT    ? SampleKind::Signed
                            : m_nSampleFormat == SAMPLEFORMAT_IEEEFP ? SampleKind::Float
                                                                     : SampleKind::Unsigned;
    const int nLineSamples = m_bPlanar ? 1 : m_nSamplesPerPixel;
    const int nAt = m_bPlanar ? 0 : nSample;
    const size_t nRowAt = size_t(nRow) * size_t(m_nRowBytes);
    const bool bMirrored = IsMirrored();
    for (int x = 0; x < m_nWidth; ++x) {
        const int v = SampleAt(pLine, bMirrored ? m_nWidth - 1 - x : x, nAt, nLineSamples, m_nBitsPerSample, kind);
        if (bPalette) {
            const size_t i = std::min(size_t(v), m_Palette[0].size() - 1);
            for (int c = 0; c < 3; ++c)
                m_pChannels[c][nRowAt + size_t(x)] = BYTE(m_Palette[c][i] >> 8);
        } else {
            m_pChannels[nSample][nRowAt + size_t(x)] = BYTE(bInvert ? kFullByte - v : v);
        }
    }
}

BOOL CTiffIO::ReadChannels()
{
    if (m_pTiff == nullptr || !PlanesReady())
        return FALSE;
    if (IsLineLayout() && !m_bTiled && !ReadsWholeStrips())
        return ReadChannelsScanlines();
    if (IsLineLayout()) {
        // Tiles (and strips read whole) are read a row of them at a time, as the bands read
        // them.
        const BOOL bRead = BeginRows() && ReadRows(0, m_nHeight);
        m_pRows.reset();
        return bRead;
    }
    if (m_nColorMode == IMAGE_MODE_GRAY || m_nColorMode == IMAGE_MODE_BW || m_nColorMode == IMAGE_MODE_RGB)
        return ReadChannelsRGBA();
    return FALSE;
}

BOOL CTiffIO::WithinTileLimits()
{
    if (!m_bTiled && !ReadsWholeStrips())
        return TRUE;
    uint32_t nTileWidth = uint32_t(m_nWidth), nTileLength = 0;
    if (m_bTiled) {
        TIFFGetField(m_pTiff, TIFFTAG_TILEWIDTH, &nTileWidth);
        TIFFGetField(m_pTiff, TIFFTAG_TILELENGTH, &nTileLength);
    } else {
        TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_ROWSPERSTRIP, &nTileLength);
    }
    if (nTileWidth == 0 || nTileLength == 0)
        return Refuse(kImagePixelsMissingText);
    // A row of tiles is held while its rows are read: no more than the limits' rows of them.
    const uint64_t nTileRows = std::min<uint64_t>(nTileLength, uint64_t(m_nHeight));
    const uint64_t nPlanes = m_bPlanar ? uint64_t(m_nSamplesPerPixel) : 1;
    const uint64_t nBand = nTileRows * uint64_t(TIFFScanlineSize64(m_pTiff)) * nPlanes;
    if ((m_bTiled && TIFFTileSize64(m_pTiff) > kMaxTileBytes) || nBand > kMaxTileBandBytes)
        return Refuse(ImageTooLargeText(m_nWidth, m_nHeight));
    return TRUE;
}

BOOL CTiffIO::ReadChannelsScanlines()
{
    const tmsize_t nLine = TIFFScanlineSize(m_pTiff);
    if (nLine <= 0)
        return FALSE;
    std::unique_ptr<BYTE[]> pLine(new (std::nothrow) BYTE[size_t(nLine)]);
    if (pLine == nullptr)
        return FALSE;
    if (m_nPhotometric == PHOTOMETRIC_PALETTE && m_Palette[0].empty())
        return FALSE;
    // A palette picture gives its three planes from one index sample.
    const int nSampleReads = SampleReads();
    if (m_bPlanar) {
        for (int s = 0; s < nSampleReads; ++s) {
            for (int y = 0; y < m_nHeight; ++y) {
                if (TIFFReadScanline(m_pTiff, pLine.get(), uint32_t(StoredRow(y)), uint16_t(s)) < 0)
                    return FALSE;
                UnpackLine(pLine.get(), s, y);
            }
        }
        return TRUE;
    }
    for (int y = 0; y < m_nHeight; ++y) {
        if (TIFFReadScanline(m_pTiff, pLine.get(), uint32_t(StoredRow(y)), 0) < 0)
            return FALSE;
        for (int s = 0; s < nSampleReads; ++s)
            UnpackLine(pLine.get(), s, y);
    }
    return TRUE;
}

BOOL CTiffIO::ReadChannelsRGBA()
{
    const size_t nPixels = size_t(m_nWidth) * size_t(m_nHeight);
    std::unique_ptr<uint32_t[]> pRaster(new (std::nothrow) uint32_t[nPixels]);
    if (pRaster == nullptr ||
        !TIFFReadRGBAImageOriented(m_pTiff, uint32_t(m_nWidth), uint32_t(m_nHeight), pRaster.get(), ORIENTATION_TOPLEFT, 0))
        return FALSE;
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            const uint32_t p = pRaster[size_t(y) * size_t(m_nWidth) + size_t(x)];
            const size_t at = size_t(y) * size_t(m_nRowBytes) + size_t(x);
            m_pChannels[0][at] = BYTE(TIFFGetR(p));
            if (m_nChannels == 3) {
                m_pChannels[1][at] = BYTE(TIFFGetG(p));
                m_pChannels[2][at] = BYTE(TIFFGetB(p));
            }
        }
    }
    return TRUE;
}

BYTE* CTiffIO::ReadPixels(int* pnWidth, int* pnHeight)
{
    if (m_pTiff == nullptr)
        return nullptr;
    return ReadDisplayPixels(*this, pnWidth, pnHeight);
}
