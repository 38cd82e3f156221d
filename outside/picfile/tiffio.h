// CTiffIO: the reader of TIFF pictures, over libtiff. Besides the facts every reader gives it
// tells how the pixel bytes lie in the file, so that an uncompressed 8-bit picture can be
// copied into PostScript without being decoded (GetChOffset, AreStripsContiguous).
#pragma once

#include "outside/picfile/imagereader.h"

#include <cstdint>
#include <memory>
#include <vector>

struct tiff;
struct TiffRowState;

// TIFF compression code of uncompressed data, and the planar configurations.
constexpr int kTiffCompressionNone = 1;
constexpr int kTiffPlanarChunky = 1;
constexpr int kTiffPlanarSeparate = 2;
// libtiff's sample format of unsigned integers.
constexpr int kTiffSampleUnsigned = 1;
// The orientation of rows stored top first, pixels left first.
constexpr int kTiffOrientationTopLeft = 1;
// The photometric interpretation of grey with 0 for black.
constexpr int kTiffPhotometricMinIsBlack = 1;
// The largest tile read, and the most bytes of a row of tiles held while its rows are read.
constexpr uint64_t kMaxTileBytes = uint64_t(1) << 26;
constexpr uint64_t kMaxTileBandBytes = uint64_t(1) << 28;
// The bytes of a TIFF's header and of a BigTIFF's: no strip starts inside them.
constexpr uint64_t kTiffHeaderBytes = 8;
constexpr uint64_t kBigTiffHeaderBytes = 16;

class CTiffIO : public CImageReader {
public:
    CTiffIO() = default;
    ~CTiffIO() override;

    BOOL OpenFile(LPCTSTR lpszPath) override;
    // Reads a TIFF held in memory (the preview section of an EPS file); the reader keeps the
    // bytes.
    BOOL OpenMemory(std::vector<BYTE> data);
    BOOL ReadHeader() override;
    void CloseFile() override;
    BYTE* ReadPixels(int* pnWidth, int* pnHeight) override;
    BOOL ReadChannels() override;
    // Bands of rows from a file opened by path (tiffio_rows.cpp): uncompressed strips are
    // read where their rows lie, compressed strips line by line (one handle a plane for a
    // planar file), tiles and the layouts ReadChannels reads through libtiff's RGBA interface
    // a band at a time. Each band gives the bytes ReadChannels gives for its rows.
    BOOL BeginRows() override;
    BOOL ReadRows(int nFirst, int nCount) override;
    int GetRowBlock() const override;

    // The file offset of the first strip of pixel data; 0 before the header is read.
    DWORD GetChOffset() const;
    // Whether the strips lie one after another in the file, in order, and hold exactly
    // width x height x samples bytes: only then is the pixel data one run from GetChOffset
    // (planes one after another for a planar file).
    BOOL AreStripsContiguous() const;
    // The image resources of the picture (tag 34377); empty without them.
    std::vector<BYTE> GetImageResources() const;

    int m_nSamplesPerPixel = 0;
    int m_nBitsPerSample = 0;
    int m_nCompression = 0;
    // 1 for planes one after another (kTiffPlanarSeparate), 0 for interleaved samples.
    BOOL m_bPlanar = FALSE;
    int m_nStripCount = 0;
    int m_nPhotometric = 0;
    BOOL m_bTiled = FALSE;
    // libtiff's sample format (unsigned, signed or floating point).
    int m_nSampleFormat = kTiffSampleUnsigned;
    // JPEG-compressed YCbCr given as RGB samples by libjpeg.
    BOOL m_bJpegRGB = FALSE;
    // The orientation tag (1: the first stored row is the top row, its first pixel the left).
    int m_nOrientation = 1;

    // libtiff's reads of a TIFF held in memory.
    int64_t ReadMemory(void* pBuf, int64_t n);
    uint64_t SeekMemory(uint64_t nOffset, int nWhence);
    uint64_t MemorySize() const;

private:
    // Whether the picture's strips or tiles are all there, each inside the file and none
    // sharing another's bytes, and hold enough bytes for its size (a bound for each
    // compression, CanHold in tiffio.cpp): a file that lies about its size is refused at its
    // header, before anything is allocated for it.
    BOOL HoldsItsPicture() const;
    // Reads through libtiff's RGBA interface: for layouts the plane reader does not know
    // (tiles, YCbCr, odd bit depths) of grey and RGB pictures.
    BOOL ReadChannelsRGBA();
    // Refuses tiles too large to hold (kMaxTileBytes, kMaxTileBandBytes).
    BOOL WithinTileLimits();
    BOOL ReadChannelsScanlines();
    // Whether the picture's samples are read as they are, line by line or tile by tile (not
    // through the RGBA interface): every layout of the usual depths and sample formats.
    bool IsLineLayout() const;
    // One decoded line (sample nSample of a planar file, every sample of a chunky one) into
    // row nRow of the target planes: scaled to 0-255, inverted for white-is-zero grey, a
    // palette index looked up into the three planes.
    void UnpackLine(const BYTE* pLine, int nSample, int nRow);
    BOOL ReadRowsDirect(int nFirst, int nCount);
    BOOL ReadRowsLines(int nFirst, int nCount);
    BOOL ReadRowsRGBA(int nFirst, int nCount);
    BOOL ReadRowsTiles(int nFirst, int nCount);
    // Decodes row nTileRow of tiles into the band state's rows.
    BOOL LoadTileRow(uint32_t nTileRow);
    // Sets up the tiles' way of reading bands.
    BOOL BeginTiles(TiffRowState& rows);
    // Orientation: the stored row that shows as row y, and whether rows are stored right to
    // left. The four orientations that turn the picture on its side are taken as the flips
    // of their first row and column, as libtiff's RGBA interface takes them.
    int StoredRow(int y) const;
    bool IsMirrored() const;
    // Whether compressed strips are decoded whole, a strip a time (rows stored bottom first,
    // JBIG).
    bool ReadsWholeStrips() const;
    // The samples that each give planes: one palette index, or a sample per channel.
    int SampleReads() const;

    tiff* m_pTiff = nullptr;
    // The path OpenFile opened; empty for a TIFF read from memory.
    CString m_strPath;
    // The band reading's handles and buffers, between BeginRows and CloseFile.
    std::shared_ptr<TiffRowState> m_pRows;
    // The bytes of a TIFF read from memory, and the read position in them.
    std::vector<BYTE> m_Memory;
    uint64_t m_nMemoryAt = 0;
    std::vector<uint64_t> m_StripOffsets;
    std::vector<uint64_t> m_StripByteCounts;
    // The palette of a palette picture, 16 bits a value.
    std::vector<uint16_t> m_Palette[3];
};
