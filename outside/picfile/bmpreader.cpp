/*
 * Reads Windows bitmaps into separate colour channels. OpenFile keeps only the start of the file
 * in memory, ReadHeader takes the size, resolution and colour mode from it, and ReadChannels lets
 * Qt decode the pixels from the path. ReadHeader has to succeed before ReadChannels, which relies
 * on the dimensions, bit count, compression and data offset it stored. Before decoding, the pixel
 * data is checked for completeness against these values.
 */
#include "outside/picfile/bmpreader.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdint>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// Headers and the largest palette.
constexpr size_t kHeadBytes = kFileHeaderSize + 124 + 256 * 4;
constexpr double kCentimetresPerMetre = 100.0;
// Compression codes of the info header.
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitFields = 3;
// Run-length escapes (after a zero count byte).
constexpr int kRleEndOfLine = 0;
constexpr int kRleEndOfPicture = 1;
constexpr int kRleDelta = 2;

// Builds the little-endian number byte by byte, so neither the alignment of p nor the byte order
// of the machine matters.
uint32_t U32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(const BYTE* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Both flags start true and entries can only clear them, so an empty palette would pass as black
// and white; ReadHeader classifies only when there are entries.
struct PaletteKind {
    bool bGrey = true;
    bool bBlackWhite = true;
};

// Whether every palette entry is grey, and black or white.
PaletteKind ClassifyPalette(const BYTE* pEntries, size_t nEntries, size_t nEntrySize)
{
    PaletteKind kind;
    for (size_t i = 0; i < nEntries; ++i) {
        const BYTE* e = pEntries + i * nEntrySize;
        // Equal components need no knowledge of their order, and the fourth byte of longer entries
        // is ignored. An entry of 128, 128, 128 clears only bBlackWhite.
        if (e[0] != e[1] || e[1] != e[2])
            kind.bGrey = kind.bBlackWhite = false;
        else if (e[0] != 0 && e[0] != 255)
            kind.bBlackWhite = false;
    }
    return kind;
}

} // namespace

BOOL CBmpReader::OpenFile(LPCTSTR lpszPath)
{
    CloseFile();
    if (lpszPath == nullptr)
        return FALSE;
    FILE* pFile = std::fopen(lpszPath, "rb");
    if (pFile == nullptr)
        return FALSE;
    m_Head.resize(kHeadBytes);
    // Shrinks the buffer to the bytes really read, so its size tells ReadHeader how much of a
    // short file there is.
    m_Head.resize(std::fread(m_Head.data(), 1, kHeadBytes, pFile));
    std::fclose(pFile);
    m_strPath = lpszPath;
    return TRUE;
}

void CBmpReader::CloseFile()
{
    m_Head.clear();
}

BOOL CBmpReader::ReadHeader()
{
    const BYTE* p = m_Head.data();
    if (m_Head.size() < kFileHeaderSize + kCoreHeaderSize || p[0] != 'B' || p[1] != 'M')
        return FALSE;
    const uint32_t nInfo = U32(p + kFileHeaderSize);
    if (nInfo < kCoreHeaderSize || m_Head.size() < kFileHeaderSize + std::min<size_t>(nInfo, kInfoHeaderSize))
        return FALSE;
    const BYTE* h = p + kFileHeaderSize;
    int nWidth, nHeight;
    size_t nEntrySize = 4, nEntries = 0;
    m_nBitsOffset = U32(p + 10);
    m_nCompression = kCompressionNone;
    float fXRes = 0, fYRes = 0;
    // The 12-byte header has 16-bit dimensions and three-byte palette entries. It carries no
    // resolution, so the 72 dots per inch below apply.
    if (nInfo == kCoreHeaderSize) {
        nWidth = U16(h + 4);
        nHeight = U16(h + 6);
        m_nBitCount = U16(h + 10);
        nEntrySize = 3;
        nEntries = m_nBitCount <= 8 ? size_t(1) << m_nBitCount : 0;
    } else {
        nWidth = int32_t(U32(h + 4));
        nHeight = int32_t(U32(h + 8));
        m_nBitCount = U16(h + 14);
        m_nCompression = U32(h + 16);
        // The file counts pixels per metre: 2835 becomes 28.35 per centimetre.
        fXRes = float(int32_t(U32(h + 24)) / kCentimetresPerMetre);
        fYRes = float(int32_t(U32(h + 28)) / kCentimetresPerMetre);
        const uint32_t nUsed = U32(h + 32);
        // A used count of 0 means the full palette, 16 entries at 4 bits. Above 8 bits no palette
        // is classified.
        nEntries = m_nBitCount <= 8 ? (nUsed != 0 ? nUsed : size_t(1) << m_nBitCount) : 0;
    }
    // A negative height stores rows top first; the most negative one has no positive twin.
    if (nHeight == INT_MIN)
        return FALSE;
    if (nHeight < 0)
        nHeight = -nHeight;
    if (nWidth < 1 || nHeight < 1 || m_nBitCount == 0)
        return FALSE;
    // The row size is computed in 64 bits and rounded up to whole bytes: 10 pixels of 1 bit take
    // (10 + 7) / 8 = 2.
    if (!WithinImageLimits(nWidth, nHeight, (static_cast<long long>(nWidth) * m_nBitCount + 7) / 8))
        return FALSE;
    // Stored only now that no refusal can follow.
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // A bitmap without a resolution is taken at 72 dots per inch.
    if (fXRes > 0 && fYRes > 0) {
        m_fXResolution = fXRes;
        m_fYResolution = fYRes;
        m_nResolutionUnit = IMAGE_RESUNIT_CM;
    } else {
        m_fXResolution = m_fYResolution = 72.0f;
        m_nResolutionUnit = IMAGE_RESUNIT_INCH;
    }
    m_nColorMode = IMAGE_MODE_RGB;
    const size_t nPalette = kFileHeaderSize + nInfo;
    // A palette that does not lie wholly within the bytes kept is not classified, and the picture
    // stays RGB.
    if (nEntries > 0 && nPalette + nEntries * nEntrySize <= m_Head.size()) {
        const PaletteKind kind = ClassifyPalette(p + nPalette, nEntries, nEntrySize);
        // Black and white needs one bit per pixel as well; an 8-bit picture whose palette holds
        // just black and white counts as grey.
        if (m_nBitCount == 1 && kind.bBlackWhite)
            m_nColorMode = IMAGE_MODE_BW;
        else if (kind.bGrey)
            m_nColorMode = IMAGE_MODE_GRAY;
    }
    m_nChannels = m_nColorMode == IMAGE_MODE_RGB ? 3 : 1;
    return TRUE;
}

bool CBmpReader::HoldsWholePicture() const
{
    FILE* pFile = std::fopen(m_strPath.c_str(), "rb");
    if (pFile == nullptr)
        return false;
    std::vector<BYTE> bits;
    if (std::fseek(pFile, 0, SEEK_END) == 0) {
        const long nSize = std::ftell(pFile);
        // If the offset lies at or past the end, bits stays empty, and both the size test and the
        // run-length walk below then answer false.
        if (nSize > long(m_nBitsOffset) && std::fseek(pFile, long(m_nBitsOffset), SEEK_SET) == 0) {
            bits.resize(size_t(nSize - long(m_nBitsOffset)));
            bits.resize(std::fread(bits.data(), 1, bits.size(), pFile));
        }
    }
    std::fclose(pFile);
    if (m_nCompression == kCompressionNone || m_nCompression == kCompressionBitFields) {
        // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
        // words or 32 bytes, so 5 rows need 160.
        const uint64_t nRow = (uint64_t(m_nWidth) * uint64_t(m_nBitCount) + 31) / 32 * 4;
        return uint64_t(bits.size()) >= nRow * uint64_t(m_nHeight);
    }
    if (m_nCompression != kCompressionRle8 && m_nCompression != kCompressionRle4)
        return true; // other kinds are Qt's to judge
    // Pairs of bytes: a count and a value, or a zero and an escape; a literal run is padded
    // to an even length.
    for (size_t i = 0; i + 1 < bits.size();) {
        const int nCount = bits[i], nCode = bits[i + 1];
        i += 2;
        if (nCount != 0 || nCode == kRleEndOfLine)
            continue;
        if (nCode == kRleEndOfPicture)
            return true;
        if (nCode == kRleDelta) {
            // The escape is followed by two bytes, the horizontal and vertical offset.
            i += 2;
            continue;
        }
        // The code is a pixel count here. Five pixels take 5 bytes in RLE8 and 3 in RLE4, which
        // the padding makes 6 and 4.
        const size_t nLiteral = m_nCompression == kCompressionRle8 ? size_t(nCode) : (size_t(nCode) + 1) / 2;
        i += (nLiteral + 1) / 2 * 2;
    }
    // The data ran out before the end-of-picture escape, so it counts as cut short.
    return false;
}

BOOL CBmpReader::ReadChannels()
{
    if (!PlanesReady() || m_strPath.IsEmpty() || !HoldsWholePicture())
        return FALSE;
    QImageReader reader(QString::fromUtf8(m_strPath.c_str()), "bmp");
    QImage image = reader.read();
    // The loops below run to the header's dimensions, so a decoded image of another size would be
    // read out of bounds.
    if (image.isNull() || image.width() != m_nWidth || image.height() != m_nHeight)
        return FALSE;
    // Brings palettes and all bit depths to one 32-bit pixel layout, which the QRgb cast below
    // depends on.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < m_nHeight; ++y) {
        const QRgb* pRow = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const size_t at = size_t(y) * size_t(m_nRowBytes);
        for (int x = 0; x < m_nWidth; ++x) {
            // With a single channel red stands for the grey value, as the palette had equal
            // components throughout.
            m_pChannels[0][at + size_t(x)] = BYTE(qRed(pRow[x]));
            if (m_nChannels == 3) {
                m_pChannels[1][at + size_t(x)] = BYTE(qGreen(pRow[x]));
                m_pChannels[2][at + size_t(x)] = BYTE(qBlue(pRow[x]));
            }
        }
    }
    return TRUE;
}
