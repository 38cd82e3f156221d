#include "outside/picfile/planereader.h"

#include "outside/convert/convert.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/general/progress.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

void ReducedImageSize(int nWidth, int nHeight, int nAskWidth, int nAskHeight, int& nOutWidth, int& nOutHeight)
{
    nOutWidth = nWidth;
    nOutHeight = nHeight;
    if (nAskWidth <= 0 || nAskHeight <= 0 || (nWidth <= nAskWidth && nHeight <= nAskHeight))
        return;
    const double dScale = std::min(double(nAskWidth) / nWidth, double(nAskHeight) / nHeight);
    nOutWidth = std::max(1, int(nWidth * dScale));
    nOutHeight = std::max(1, int(nHeight * dScale));
}

namespace {

// The rows of a band read for the screen hold about this many bytes a plane (at least one
// row): a large picture is reduced from a band at a time, never held whole.
constexpr size_t kDisplayBandBytes = 1u << 20;

// One row of the planes (pSrc, one for grey, three RGB, four CMYK) as a 24-bit blue-green-red
// row of nOutWidth pixels, nearest pixel; rgb is room for a CMYK row turned into RGB.
void PlaneRowToDisplay(const BYTE* const* pSrc, int nChannels, int nWidth, int nOutWidth, BYTE* pOut,
                       std::vector<BYTE> (&rgb)[3])
{
    const BYTE* pRGB[3] = {pSrc[0], pSrc[0], pSrc[0]};
    if (nChannels == 4) {
        for (auto& row : rgb)
            row.resize(size_t(nWidth));
        BYTE* const pDest[3] = {rgb[0].data(), rgb[1].data(), rgb[2].data()};
        ConvertRowsCMYKToRGB(pSrc, pDest, nWidth, nWidth, nWidth, 1, 0);
        for (int c = 0; c < 3; ++c)
            pRGB[c] = rgb[c].data();
    } else if (nChannels == 3) {
        for (int c = 0; c < 3; ++c)
            pRGB[c] = pSrc[c];
    }
    for (int x = 0; x < nOutWidth; ++x) {
        const int sx = int(static_cast<long long>(x) * nWidth / nOutWidth);
        pOut[x * 3] = pRGB[2][sx];
        pOut[x * 3 + 1] = pRGB[1][sx];
        pOut[x * 3 + 2] = pRGB[0][sx];
    }
}

// The source row that output row y of nOutHeight shows, of nHeight rows.
int SourceRow(int y, int nHeight, int nOutHeight)
{
    return int(static_cast<long long>(y) * nHeight / nOutHeight);
}

} // namespace

BYTE* PlanesToDisplayRows(const BYTE* const* pPlanes, int nChannels, int nWidth, int nHeight, int nRowBytes,
                          int nOutWidth, int nOutHeight)
{
    const DWORD nStride = AlignRowBytes(static_cast<long long>(nOutWidth) * 24);
    BYTE* pBits = static_cast<BYTE*>(StaticAlloc(nStride, nOutHeight, TRUE));
    if (pBits == nullptr)
        return nullptr;
    std::vector<BYTE> rgb[3];
    for (int y = 0; y < nOutHeight; ++y) {
        const int sy = SourceRow(y, nHeight, nOutHeight);
        const BYTE* pSrc[kMaxImageChannels] = {};
        for (int c = 0; c < nChannels; ++c)
            pSrc[c] = pPlanes[c] + size_t(sy) * size_t(nRowBytes);
        PlaneRowToDisplay(pSrc, nChannels, nWidth, nOutWidth, pBits + size_t(nOutHeight - 1 - y) * nStride, rgb);
    }
    return pBits;
}

namespace {

// The planes read whole (ReadChannels) into blocks of their own, then reduced.
BYTE* ReadWholeDisplayRows(CImageReader& reader, int nOutWidth, int nOutHeight)
{
    const int nPlaneRow = int(AlignRowBytes(static_cast<long long>(reader.m_nWidth) * 8));
    const size_t nPlane = size_t(nPlaneRow) * size_t(reader.m_nHeight);
    std::vector<std::unique_ptr<BYTE[]>> planes;
    const BYTE* pPlanes[kMaxImageChannels] = {};
    reader.SetRowBytes(nPlaneRow);
    for (int c = 0; c < reader.m_nChannels; ++c) {
        planes.emplace_back(new (std::nothrow) BYTE[nPlane]);
        if (planes.back() == nullptr)
            return nullptr;
        reader.SetChannelTarget(c, planes.back().get());
        pPlanes[c] = planes.back().get();
    }
    if (!reader.ReadChannels())
        return nullptr;
    return PlanesToDisplayRows(pPlanes, reader.m_nChannels, reader.m_nWidth, reader.m_nHeight, nPlaneRow, nOutWidth,
                               nOutHeight);
}

// The progress of a band-by-band read, counted in the picture's rows, and its end.
class CBandProgress {
public:
    explicit CBandProgress(int nRows)
    {
        ProgressBegin();
        ProgressSetSubRange(0, nRows);
    }
    ~CBandProgress() { ProgressEnd(); }
    CBandProgress(const CBandProgress&) = delete;
    CBandProgress& operator=(const CBandProgress&) = delete;
};

// Reads the band of nCount rows from nFirst and shows how far the picture has come; FALSE when
// the band cannot be read or the user has cancelled (the reader then says which).
bool ReadBand(CImageReader& reader, int nFirst, int nCount)
{
    if (!reader.ReadRows(nFirst, nCount))
        return false;
    ProgressSetPos(nFirst + nCount);
    if (ProgressCancelled())
        return reader.Refuse(kImageReadCancelledText);
    return true;
}

// The reduced rows read band by band from a reader whose BeginRows has succeeded; null when
// a band cannot be read or the reading is cancelled.
BYTE* ReadDisplayRowsInBands(CImageReader& reader, int nOutWidth, int nOutHeight)
{
    const int nWidth = reader.m_nWidth, nHeight = reader.m_nHeight, nChannels = reader.m_nChannels;
    const int nPlaneRow = int(AlignRowBytes(static_cast<long long>(nWidth) * 8));
    // Whole blocks (strips, tiles) a band where they fit the band's bytes, so that each is
    // decoded once.
    const int nBlock = std::max(1, reader.GetRowBlock());
    int nBand = int(std::clamp<size_t>(kDisplayBandBytes / size_t(nPlaneRow), 1, size_t(nHeight)));
    if (nBlock <= nBand)
        nBand -= nBand % nBlock;
    std::vector<std::vector<BYTE>> planes(static_cast<size_t>(nChannels));
    for (int c = 0; c < nChannels; ++c) {
        planes[size_t(c)].resize(size_t(nPlaneRow) * size_t(nBand));
        reader.SetChannelTarget(c, planes[size_t(c)].data());
    }
    reader.SetRowBytes(nPlaneRow);
    const DWORD nStride = AlignRowBytes(static_cast<long long>(nOutWidth) * 24);
    BYTE* pBits = static_cast<BYTE*>(StaticAlloc(nStride, nOutHeight, TRUE));
    if (pBits == nullptr)
        return nullptr;
    const CBandProgress progress(nHeight);
    std::vector<BYTE> rgb[3];
    int nBandFirst = 0, nBandEnd = 0;
    for (int y = 0; y < nOutHeight; ++y) {
        const int sy = SourceRow(y, nHeight, nOutHeight);
        while (sy >= nBandEnd) {
            nBandFirst = nBandEnd;
            const int nCount = std::min(nBand, nHeight - nBandFirst);
            if (!ReadBand(reader, nBandFirst, nCount)) {
                MemFree(pBits);
                return nullptr;
            }
            nBandEnd = nBandFirst + nCount;
        }
        const BYTE* pSrc[kMaxImageChannels] = {};
        for (int c = 0; c < nChannels; ++c)
            pSrc[c] = planes[size_t(c)].data() + size_t(sy - nBandFirst) * size_t(nPlaneRow);
        PlaneRowToDisplay(pSrc, nChannels, nWidth, nOutWidth, pBits + size_t(nOutHeight - 1 - y) * nStride, rgb);
    }
    // The rest of the picture is read too: a file whose last rows are damaged is no picture.
    while (nBandEnd < nHeight) {
        const int nCount = std::min(nBand, nHeight - nBandEnd);
        if (!ReadBand(reader, nBandEnd, nCount)) {
            MemFree(pBits);
            return nullptr;
        }
        nBandEnd += nCount;
    }
    return pBits;
}

} // namespace

BYTE* ReadDisplayPixels(CImageReader& reader, int* pnWidth, int* pnHeight)
{
    if (reader.m_nChannels < 1 || reader.m_nChannels > kMaxImageChannels || reader.m_nWidth < 1 ||
        reader.m_nHeight < 1 || pnWidth == nullptr || pnHeight == nullptr)
        return nullptr;
    int nOutWidth, nOutHeight;
    ReducedImageSize(reader.m_nWidth, reader.m_nHeight, *pnWidth, *pnHeight, nOutWidth, nOutHeight);
    // The caller's planes are lent to the reading and given back whatever happens.
    const int nSavedRow = reader.m_nRowBytes;
    BYTE* pSaved[kMaxImageChannels];
    std::copy(std::begin(reader.m_pChannels), std::end(reader.m_pChannels), pSaved);
    // A reader that reads only whole pictures (or one held in memory) gives its planes at
    // full size.
    BYTE* pBits = reader.BeginRows() ? ReadDisplayRowsInBands(reader, nOutWidth, nOutHeight)
                                     : ReadWholeDisplayRows(reader, nOutWidth, nOutHeight);
    reader.m_nRowBytes = nSavedRow;
    std::copy(std::begin(pSaved), std::end(pSaved), reader.m_pChannels);
    if (pBits != nullptr) {
        *pnWidth = nOutWidth;
        *pnHeight = nOutHeight;
    }
    return pBits;
}

BYTE* CPlaneImageReader::ReadPixels(int* pnWidth, int* pnHeight)
{
    return ReadDisplayPixels(*this, pnWidth, pnHeight);
}
