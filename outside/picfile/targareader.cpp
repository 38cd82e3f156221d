/*
 * Decodes Targa pictures, plain or run-length encoded, from a copy of the whole file in memory
 * into one grey or three RGB planes. OpenFile loads the bytes, ReadHeader checks the header,
 * unpacks a colour map and notes where the pixels start, and ReadChannels walks the pixels from
 * there, so the calls must come in that order. DecodePixel serves both the map entries and the
 * direct pixels, and takes its format from m_nPixelBits.
 */
#include "outside/picfile/targareader.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kTgaHeaderSize = 18;
constexpr int kTgaColorMapped = 1;
constexpr int kTgaTrueColor = 2;
constexpr int kTgaGrey = 3;
// The run-length encoded forms add this to the type.
constexpr int kTgaRunLength = 8;
constexpr int kTgaRightToLeft = 0x10;
constexpr int kTgaTopToBottom = 0x20;
constexpr int kTgaRunFlag = 0x80;
constexpr int kTgaCountMask = 0x7F;
// The largest TGA file read whole.
constexpr long kTgaMaxFileBytes = 1L << 30;

// Words are stored low byte first: the bytes 0x40 0x01 give 320.
int TgaWord(const BYTE* p)
{
    return p[0] | p[1] << 8;
}

// A 5-bit channel scaled to eight bits.
BYTE Expand5(int v)
{
    // Repeating the top three bits at the bottom makes the scale reach both ends: 31 becomes 248 |
    // 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
    return BYTE((v << 3) | (v >> 2));
}

} // namespace

BOOL CTargaReader::OpenFile(LPCTSTR lpszPath)
{
    CloseFile();
    FILE* pFile = lpszPath != nullptr ? std::fopen(lpszPath, "rb") : nullptr;
    if (pFile == nullptr)
        return FALSE;
    std::fseek(pFile, 0, SEEK_END);
    const long nSize = std::ftell(pFile);
    std::rewind(pFile);
    // A failed ftell gives -1 and an empty file 0, so both are refused here before the resize.
    bool bRead = nSize > 0 && nSize <= kTgaMaxFileBytes;
    if (bRead) {
        m_File.resize(size_t(nSize));
        bRead = std::fread(m_File.data(), 1, m_File.size(), pFile) == m_File.size();
    }
    std::fclose(pFile);
    // A short read leaves no partial bytes behind; ReadHeader then fails on its size check.
    if (!bRead)
        m_File.clear();
    return bRead;
}

void CTargaReader::CloseFile()
{
    m_File.clear();
    m_Map.clear();
}

BOOL CTargaReader::ReadHeader()
{
    if (m_File.size() < kTgaHeaderSize)
        return FALSE;
    const BYTE* h = m_File.data();
    const int nIdLength = h[0], nMapType = h[1];
    m_nImageType = h[2];
    const int nMapLength = TgaWord(h + 5), nMapBits = h[7];
    m_nMapFirst = TgaWord(h + 3);
    m_nWidth = TgaWord(h + 12);
    m_nHeight = TgaWord(h + 14);
    m_nPixelBits = h[16];
    m_nDescriptor = h[17];
    // Clearing the run-length bit lets both forms share the checks below: type 10 becomes 2, true
    // colour.
    const int nBase = m_nImageType & ~kTgaRunLength;
    if (m_nWidth < 1 || m_nHeight < 1 || (nBase != kTgaColorMapped && nBase != kTgaTrueColor && nBase != kTgaGrey))
        return FALSE;
    if (m_nPixelBits != 8 && m_nPixelBits != 15 && m_nPixelBits != 16 && m_nPixelBits != 24 && m_nPixelBits != 32)
        return FALSE;
    if ((nBase == kTgaGrey || nBase == kTgaColorMapped) && m_nPixelBits != 8)
        return FALSE;
    // The row size is in file bytes with the depth rounded up, so a 15-bit pixel counts as two.
    if (!WithinImageLimits(m_nWidth, m_nHeight, static_cast<long long>(m_nWidth) * ((m_nPixelBits + 7) / 8)))
        return FALSE;
    // The map, when there is one, follows the header and an ID field of nIdLength bytes.
    size_t at = kTgaHeaderSize + size_t(nIdLength);
    m_Map.clear();
    // A map is unpacked even for a true colour or grey picture, since the pixel data starts after
    // it.
    if (nMapType == 1) {
        const size_t nEntryBytes = size_t(nMapBits + 7) / 8;
        if (nEntryBytes < 2 || nEntryBytes > 4 || at + nEntryBytes * size_t(nMapLength) > m_File.size())
            return FALSE;
        // Entries decode as pixels of the map's own depth.
        const int nSavedBits = m_nPixelBits;
        // DecodePixel reads its depth from the member, so the map's depth is lent to it for the
        // loop and the picture's own is put back afterwards.
        m_nPixelBits = nMapBits == 15 ? 16 : nMapBits;
        m_Map.resize(size_t(nMapLength) * 3);
        for (int i = 0; i < nMapLength; ++i)
            DecodePixel(m_File.data() + at + nEntryBytes * size_t(i), m_Map.data() + size_t(i) * 3);
        m_nPixelBits = nSavedBits;
        at += nEntryBytes * size_t(nMapLength);
    }
    // ReadChannels takes the map's entry count less one as its upper bound, so a mapped picture
    // must have at least one entry.
    if (nBase == kTgaColorMapped && m_Map.empty())
        return FALSE;
    m_nDataOffset = at;
    m_nColorMode = nBase == kTgaGrey ? IMAGE_MODE_GRAY : IMAGE_MODE_RGB;
    m_nChannels = nBase == kTgaGrey ? 1 : 3;
    m_fXResolution = m_fYResolution = 72.0f;
    m_nResolutionUnit = IMAGE_RESUNIT_INCH;
    return TRUE;
}

void CTargaReader::DecodePixel(const BYTE* p, BYTE rgb[3]) const
{
    switch (m_nPixelBits) {
    case 8:
        rgb[0] = rgb[1] = rgb[2] = p[0];
        return;
    case 15:
    case 16: {
        const int v = TgaWord(p);
        // Five bits each, red highest and blue lowest; the top bit is ignored.
        rgb[0] = Expand5((v >> 10) & 0x1F);
        rgb[1] = Expand5((v >> 5) & 0x1F);
        rgb[2] = Expand5(v & 0x1F);
        return;
    }
    default:
        // 24 and 32 bits store blue first; the fourth byte of a 32-bit pixel is not read.
        rgb[0] = p[2];
        rgb[1] = p[1];
        rgb[2] = p[0];
        return;
    }
}

BOOL CTargaReader::ReadChannels()
{
    // ReadHeader sets an offset of at least 18, so 0 cannot come from a header that was accepted.
    if (!PlanesReady() || m_nDataOffset == 0)
        return FALSE;
    const size_t nPixelBytes = size_t(m_nPixelBits + 7) / 8;
    const bool bRunLength = (m_nImageType & kTgaRunLength) != 0;
    const bool bMapped = (m_nImageType & ~kTgaRunLength) == kTgaColorMapped;
    const size_t nPixels = size_t(m_nWidth) * size_t(m_nHeight);
    const size_t nEnd = m_File.size();
    size_t at = m_nDataOffset;
    // The run state lives outside the loop over the whole picture, so a run may go on from one row
    // into the next.
    size_t nRun = 0;
    bool bRepeat = false;
    const BYTE* pRepeat = nullptr;
    for (size_t i = 0; i < nPixels; ++i) {
        const BYTE* pPixel;
        if (bRunLength) {
            if (nRun == 0) {
                if (at >= nEnd)
                    return FALSE;
                const int nHead = m_File[at++];
                // The low seven bits hold the count less one: 0x83 repeats the next pixel four
                // times, 0x02 is followed by three separate pixels.
                nRun = size_t(nHead & kTgaCountMask) + 1;
                bRepeat = (nHead & kTgaRunFlag) != 0;
                if (bRepeat) {
                    if (at + nPixelBytes > nEnd)
                        return FALSE;
                    pRepeat = m_File.data() + at;
                    at += nPixelBytes;
                }
            }
            --nRun;
            if (bRepeat) {
                pPixel = pRepeat;
            } else {
                if (at + nPixelBytes > nEnd)
                    return FALSE;
                pPixel = m_File.data() + at;
                at += nPixelBytes;
            }
        } else {
            if (at + nPixelBytes > nEnd)
                return FALSE;
            pPixel = m_File.data() + at;
            at += nPixelBytes;
        }
        BYTE rgb[3];
        if (bMapped) {
            // Pixel values count from m_nMapFirst: with a first index of 16, the value 20 takes
            // entry 4. Values below the first take entry 0, and those past the end take the last
            // entry.
            const size_t nIndex = size_t(std::max(0, int(pPixel[0]) - m_nMapFirst));
            const size_t nEntry = std::min(nIndex, m_Map.size() / 3 - 1);
            rgb[0] = m_Map[nEntry * 3];
            rgb[1] = m_Map[nEntry * 3 + 1];
            rgb[2] = m_Map[nEntry * 3 + 2];
        } else {
            DecodePixel(pPixel, rgb);
        }
        const int nFileX = int(i % size_t(m_nWidth)), nFileY = int(i / size_t(m_nWidth));
        const int x = (m_nDescriptor & kTgaRightToLeft) ? m_nWidth - 1 - nFileX : nFileX;
        // Without the top-to-bottom flag the file's first row is the bottom one: in a picture of
        // 100 rows, file row 0 goes to plane row 99.
        const int y = (m_nDescriptor & kTgaTopToBottom) ? nFileY : m_nHeight - 1 - nFileY;
        const size_t out = size_t(y) * size_t(m_nRowBytes) + size_t(x);
        for (int c = 0; c < m_nChannels; ++c)
            m_pChannels[c][out] = rgb[c];
    }
    return TRUE;
}
