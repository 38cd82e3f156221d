// CTiffIO's band reading: a picture of any size goes to its output a band of rows at a time,
// with only a band's planes, one line or one strip's compressed bytes in memory. The lines'
// handles are opened without mapping the file, so that the pages read do not stay resident.
#include "outside/picfile/tiffio.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// libtiff's messages stay quiet here as in the whole-picture reader.
int QuietRowsHandler(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// libtiff's open modes: read, without memory-mapping the file (the lines' handles), and read
// through a mapping (the RGBA interface: libtiff 4.5 refuses whole tiles of an unmapped file
// there, asking for fewer bytes than a tile holds).
constexpr char kReadUnmapped[] = "rm";
constexpr char kReadMapped[] = "r";
// The orientations whose first stored row is the picture's bottom row.
bool StoresBottomFirst(uint16_t nOrientation)
{
    return nOrientation == ORIENTATION_BOTLEFT || nOrientation == ORIENTATION_BOTRIGHT ||
           nOrientation == ORIENTATION_LEFTBOT || nOrientation == ORIENTATION_RIGHTBOT;
}

TIFF* OpenForRows(const char* pszPath, const char* pszMode)
{
    TIFFOpenOptions* pOptions = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(pOptions, QuietRowsHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(pOptions, QuietRowsHandler, nullptr);
    TIFF* pTiff = TIFFOpenExt(pszPath, pszMode, pOptions);
    TIFFOpenOptionsFree(pOptions);
    return pTiff;
}

} // namespace

// How the rows are read, and what each way holds.
struct TiffRowState {
    enum class Way { Direct, Lines, Tiles, RGBA };
    Way nWay = Way::Lines;
    // Direct: the file itself, and the rows of each strip.
    FILE* pFile = nullptr;
    uint32_t nRowsPerStrip = 0;
    uint32_t nStripsPerPlane = 0;
    bool bSwab16 = false;
    // Lines: a handle for each plane read (one for a chunky file), each read from its top.
    std::vector<TIFF*> handles;
    std::vector<BYTE> line;
    // Tiles: the handle read (owned unless it is the reader's own), one tile, and the rows of
    // the row of tiles last decoded (each plane's after the other's).
    TIFF* pTiles = nullptr;
    bool bOwnTiles = false;
    std::vector<BYTE> tile;
    std::vector<BYTE> tileRows;
    uint32_t nTileWidth = 0;
    uint32_t nTileLength = 0;
    int64_t nTileRowLoaded = -1;
    // RGBA: the picture's reader and a band of its pixels.
    TIFF* pRGBATiff = nullptr;
    TIFFRGBAImage image{};
    bool bImage = false;
    bool bBottomFirst = false;
    std::vector<uint32_t> raster;
    // The rows of a block (strip or tile) and the next row a band must start at.
    int nBlock = 1;
    int nNext = 0;

    ~TiffRowState()
    {
        if (pFile != nullptr)
            std::fclose(pFile);
        for (TIFF* p : handles)
            TIFFClose(p);
        if (bOwnTiles)
            TIFFClose(pTiles);
        if (bImage)
            TIFFRGBAImageEnd(&image);
        if (pRGBATiff != nullptr)
            TIFFClose(pRGBATiff);
    }
};

BOOL CTiffIO::BeginRows()
{
    m_pRows.reset();
    if (m_pTiff == nullptr || m_nChannels < 1)
        return FALSE;
    if (m_nPhotometric == PHOTOMETRIC_PALETTE && m_Palette[0].empty())
        return FALSE;
    auto pRows = std::make_shared<TiffRowState>();
    const tmsize_t nLine = TIFFScanlineSize(m_pTiff);
    if (IsLineLayout() && (m_bTiled || ReadsWholeStrips())) {
        // A TIFF held in memory is read through the reader's own handle.
        if (nLine <= 0 || !BeginTiles(*pRows))
            return FALSE;
    } else if (m_strPath.IsEmpty()) {
        return FALSE;
    } else if (IsLineLayout()) {
        if (nLine <= 0)
            return FALSE;
        pRows->line.resize(size_t(nLine));
        uint32_t nRowsPerStrip = 0;
        uint16_t nFillOrder = FILLORDER_MSB2LSB;
        TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_ROWSPERSTRIP, &nRowsPerStrip);
        TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_FILLORDER, &nFillOrder);
        nRowsPerStrip = std::clamp<uint32_t>(nRowsPerStrip, 1, uint32_t(m_nHeight));
        const uint32_t nStripsPerPlane = (uint32_t(m_nHeight) + nRowsPerStrip - 1) / nRowsPerStrip;
        const size_t nStrips = size_t(nStripsPerPlane) * (m_bPlanar ? size_t(m_nSamplesPerPixel) : 1);
        pRows->nBlock = int(nRowsPerStrip);
        // Uncompressed rows of up to 16 bits a sample lie in their strips as they are decoded
        // (bits in their usual order, 16-bit samples turned): they are read where they lie,
        // a line at a time.
        if (m_nCompression == COMPRESSION_NONE && nFillOrder == FILLORDER_MSB2LSB && m_nBitsPerSample <= 16 &&
            m_StripOffsets.size() >= nStrips && m_StripByteCounts.size() >= nStrips) {
            pRows->nWay = TiffRowState::Way::Direct;
            pRows->nRowsPerStrip = nRowsPerStrip;
            pRows->nStripsPerPlane = nStripsPerPlane;
            pRows->bSwab16 = m_nBitsPerSample == 16 && TIFFIsByteSwapped(m_pTiff);
            pRows->pFile = std::fopen(m_strPath, "rb");
            if (pRows->pFile == nullptr)
                return FALSE;
        } else {
            pRows->nWay = TiffRowState::Way::Lines;
            const int nHandles = m_bPlanar ? SampleReads() : 1;
            for (int i = 0; i < nHandles; ++i) {
                TIFF* pTiff = OpenForRows(m_strPath, kReadUnmapped);
                if (pTiff == nullptr)
                    return FALSE;
                pRows->handles.push_back(pTiff);
                if (m_bJpegRGB)
                    TIFFSetField(pTiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            }
        }
    } else if (m_nColorMode == IMAGE_MODE_GRAY || m_nColorMode == IMAGE_MODE_BW || m_nColorMode == IMAGE_MODE_RGB) {
        pRows->nWay = TiffRowState::Way::RGBA;
        pRows->pRGBATiff = OpenForRows(m_strPath, kReadMapped);
        char szMessage[1024];
        if (pRows->pRGBATiff == nullptr || !TIFFRGBAImageOK(pRows->pRGBATiff, szMessage) ||
            !TIFFRGBAImageBegin(&pRows->image, pRows->pRGBATiff, 0, szMessage))
            return FALSE;
        pRows->bImage = true;
        pRows->image.req_orientation = ORIENTATION_TOPLEFT;
        pRows->bBottomFirst = StoresBottomFirst(pRows->image.orientation);
        uint32_t nBlock = 0;
        if (m_bTiled)
            TIFFGetField(m_pTiff, TIFFTAG_TILELENGTH, &nBlock);
        else
            TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_ROWSPERSTRIP, &nBlock);
        pRows->nBlock = int(std::clamp<uint32_t>(nBlock, 1, uint32_t(m_nHeight)));
    } else {
        return FALSE;
    }
    m_pRows = std::move(pRows);
    return TRUE;
}

BOOL CTiffIO::BeginTiles(TiffRowState& rows)
{
    rows.nWay = TiffRowState::Way::Tiles;
    rows.line.resize(size_t(TIFFScanlineSize(m_pTiff)));
    // A strip read whole is a tile as wide as the picture.
    rows.nTileWidth = uint32_t(m_nWidth);
    tmsize_t nTile = 0;
    if (m_bTiled) {
        TIFFGetField(m_pTiff, TIFFTAG_TILEWIDTH, &rows.nTileWidth);
        TIFFGetField(m_pTiff, TIFFTAG_TILELENGTH, &rows.nTileLength);
        nTile = TIFFTileSize(m_pTiff);
    } else {
        TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_ROWSPERSTRIP, &rows.nTileLength);
        rows.nTileLength = std::clamp<uint32_t>(rows.nTileLength, 1, uint32_t(m_nHeight));
        rows.nStripsPerPlane = TIFFNumberOfStrips(m_pTiff) / (m_bPlanar ? uint32_t(m_nSamplesPerPixel) : 1);
        nTile = TIFFStripSize(m_pTiff);
    }
    if (rows.nTileWidth == 0 || rows.nTileLength == 0 || nTile <= 0)
        return FALSE;
    rows.nBlock = int(std::min<uint32_t>(rows.nTileLength, uint32_t(m_nHeight)));
    const size_t nPlanes = m_bPlanar ? size_t(SampleReads()) : 1;
    rows.tile.resize(size_t(nTile));
    rows.tileRows.resize(size_t(rows.nBlock) * rows.line.size() * nPlanes);
    if (m_strPath.IsEmpty()) {
        rows.pTiles = m_pTiff;
        return TRUE;
    }
    rows.pTiles = OpenForRows(m_strPath, kReadUnmapped);
    rows.bOwnTiles = rows.pTiles != nullptr;
    if (rows.pTiles != nullptr && m_bJpegRGB)
        TIFFSetField(rows.pTiles, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    return rows.pTiles != nullptr;
}

int CTiffIO::GetRowBlock() const
{
    return m_pRows != nullptr ? m_pRows->nBlock : 1;
}

BOOL CTiffIO::ReadRows(int nFirst, int nCount)
{
    if (m_pRows == nullptr || !PlanesReady() || nCount < 1 || nFirst != m_pRows->nNext || nFirst > m_nHeight - nCount)
        return FALSE;
    BOOL bRead = FALSE;
    switch (m_pRows->nWay) {
    case TiffRowState::Way::Direct: bRead = ReadRowsDirect(nFirst, nCount); break;
    case TiffRowState::Way::Lines: bRead = ReadRowsLines(nFirst, nCount); break;
    case TiffRowState::Way::Tiles: bRead = ReadRowsTiles(nFirst, nCount); break;
    case TiffRowState::Way::RGBA: bRead = ReadRowsRGBA(nFirst, nCount); break;
    }
    if (!bRead) {
        m_pRows.reset();
        return Refuse(kImagePixelsMissingText);
    }
    m_pRows->nNext = nFirst + nCount;
    return TRUE;
}

BOOL CTiffIO::ReadRowsDirect(int nFirst, int nCount)
{
    TiffRowState& rows = *m_pRows;
    const uint64_t nLine = rows.line.size();
    const int nPlanes = m_bPlanar ? SampleReads() : 1;
    for (int y = nFirst; y < nFirst + nCount; ++y) {
        for (int s = 0; s < nPlanes; ++s) {
            const uint32_t nStored = uint32_t(StoredRow(y));
            const size_t nStrip = size_t(nStored / rows.nRowsPerStrip) + size_t(s) * rows.nStripsPerPlane;
            const uint64_t nInStrip = uint64_t(nStored % rows.nRowsPerStrip) * nLine;
            // A strip too short for its rows is damaged, as libtiff finds it.
            if (nInStrip + nLine > m_StripByteCounts[nStrip])
                return FALSE;
            const uint64_t nAt = m_StripOffsets[nStrip] + nInStrip;
            if (nAt > uint64_t(INT64_MAX) || fseeko(rows.pFile, off_t(nAt), SEEK_SET) != 0 ||
                std::fread(rows.line.data(), 1, rows.line.size(), rows.pFile) != rows.line.size())
                return FALSE;
            if (rows.bSwab16)
                TIFFSwabArrayOfShort(reinterpret_cast<uint16_t*>(rows.line.data()), tmsize_t(nLine / 2));
            if (m_bPlanar) {
                UnpackLine(rows.line.data(), s, y - nFirst);
                continue;
            }
            for (int c = 0; c < SampleReads(); ++c)
                UnpackLine(rows.line.data(), c, y - nFirst);
        }
    }
    return TRUE;
}

BOOL CTiffIO::ReadRowsLines(int nFirst, int nCount)
{
    TiffRowState& rows = *m_pRows;
    for (int y = nFirst; y < nFirst + nCount; ++y) {
        for (size_t h = 0; h < rows.handles.size(); ++h) {
            const int nSample = m_bPlanar ? int(h) : 0;
            if (TIFFReadScanline(rows.handles[h], rows.line.data(), uint32_t(y), uint16_t(nSample)) < 0)
                return FALSE;
            if (m_bPlanar) {
                UnpackLine(rows.line.data(), nSample, y - nFirst);
                continue;
            }
            for (int c = 0; c < SampleReads(); ++c)
                UnpackLine(rows.line.data(), c, y - nFirst);
        }
    }
    return TRUE;
}

BOOL CTiffIO::LoadTileRow(uint32_t nTileRow)
{
    TiffRowState& rows = *m_pRows;
    const size_t nLine = rows.line.size();
    const tmsize_t nTileRowBytes = m_bTiled ? TIFFTileRowSize(rows.pTiles) : tmsize_t(nLine);
    const uint32_t nTop = nTileRow * rows.nTileLength;
    const uint32_t nRows = std::min<uint32_t>(rows.nTileLength, uint32_t(m_nHeight) - nTop);
    const int nPlanes = m_bPlanar ? SampleReads() : 1;
    if (nTileRowBytes <= 0)
        return FALSE;
    for (int s = 0; s < nPlanes; ++s) {
        BYTE* pPlaneRows = rows.tileRows.data() + size_t(s) * size_t(rows.nBlock) * nLine;
        for (uint32_t x = 0; x < uint32_t(m_nWidth); x += rows.nTileWidth) {
            const tmsize_t nRead =
                m_bTiled ? TIFFReadEncodedTile(rows.pTiles, TIFFComputeTile(rows.pTiles, x, nTop, 0, uint16_t(s)),
                                               rows.tile.data(), tmsize_t(rows.tile.size()))
                         : TIFFReadEncodedStrip(rows.pTiles, nTileRow + uint32_t(s) * rows.nStripsPerPlane,
                                                rows.tile.data(), tmsize_t(size_t(nRows) * nLine));
            if (nRead < 0)
                return FALSE;
            // Tile widths are multiples of 16 pixels: each tile's row starts on a byte. The
            // part of an edge tile past the picture's right edge is left out.
            const size_t nAt = size_t(x / rows.nTileWidth) * size_t(nTileRowBytes);
            const size_t nCopy = std::min(size_t(nTileRowBytes), nLine - nAt);
            for (uint32_t r = 0; r < nRows; ++r)
                std::memcpy(pPlaneRows + size_t(r) * nLine + nAt, rows.tile.data() + size_t(r) * size_t(nTileRowBytes), nCopy);
        }
    }
    rows.nTileRowLoaded = nTileRow;
    return TRUE;
}

BOOL CTiffIO::ReadRowsTiles(int nFirst, int nCount)
{
    TiffRowState& rows = *m_pRows;
    const size_t nLine = rows.line.size();
    for (int y = nFirst; y < nFirst + nCount; ++y) {
        const uint32_t nStored = uint32_t(StoredRow(y));
        const uint32_t nTileRow = nStored / rows.nTileLength;
        if (int64_t(nTileRow) != rows.nTileRowLoaded && !LoadTileRow(nTileRow))
            return FALSE;
        const size_t nInRow = size_t(nStored % rows.nTileLength);
        if (m_bPlanar) {
            for (int s = 0; s < SampleReads(); ++s)
                UnpackLine(rows.tileRows.data() + (size_t(s) * size_t(rows.nBlock) + nInRow) * nLine, s, y - nFirst);
            continue;
        }
        for (int c = 0; c < SampleReads(); ++c)
            UnpackLine(rows.tileRows.data() + nInRow * nLine, c, y - nFirst);
    }
    return TRUE;
}

BOOL CTiffIO::ReadRowsRGBA(int nFirst, int nCount)
{
    TiffRowState& rows = *m_pRows;
    const size_t nPixels = size_t(m_nWidth) * size_t(nCount);
    if (rows.raster.size() < nPixels)
        rows.raster.resize(nPixels);
    // A picture stored bottom row first gives the band's rows from the far end of the file;
    // libtiff turns them the right way up within the band.
    rows.image.row_offset = rows.bBottomFirst ? m_nHeight - nFirst - nCount : nFirst;
    rows.image.col_offset = 0;
    if (!TIFFRGBAImageGet(&rows.image, rows.raster.data(), uint32_t(m_nWidth), uint32_t(nCount)))
        return FALSE;
    for (int y = 0; y < nCount; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            const uint32_t p = rows.raster[size_t(y) * size_t(m_nWidth) + size_t(x)];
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
