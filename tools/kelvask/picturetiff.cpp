/*
 * Turns a picture line and its side files of raw samples into an uncompressed TIFF.
 * ParsePictureLine checks the line first, and the later code relies on the sizes it let through.
 * WritePictureTiff then has CRowSource count the complete rows, compares PictureTiffBytes with the
 * limit, sets the tags and copies row by row. Samples become 8-bit values through decode tables or
 * a colour table, except for one-bit grey pictures that KeepsBits lets through packed.
 */
#include "tools/kelvask/picturetiff.h"

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// The largest picture the procedure set lets through, in samples.
constexpr double kMaxSamples = 268435456.0;
constexpr double kUnitsPerPoint = 4096.0;
// The pictures' nominal resolution; their place comes from the corners, not from this.
constexpr float kResolution = 72.0f;

// Moves p past the number only on success. strtol skips leading blanks itself, so the fields need
// no separator handling between them.
bool ParseInt(const char*& p, int& n)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < -2147483647L || v > 2147483647L)
        return false;
    n = static_cast<int>(v);
    p = end;
    return true;
}

bool ParseDouble(const char*& p, double& d)
{
    char* end = nullptr;
    errno = 0;
    d = std::strtod(p, &end);
    // strtod also accepts "inf" and "nan", which would spoil the decode and corner arithmetic.
    if (end == p || errno == ERANGE || !std::isfinite(d))
        return false;
    p = end;
    return true;
}

bool ParseKind(const char*& p, PictureKind& kind, int& nComponents)
{
    while (*p == ' ')
        ++p;
    switch (*p++) {
    case 'G': kind = PictureKind::kGrey; nComponents = 1; return true;
    case 'R': kind = PictureKind::kRGB; nComponents = 3; return true;
    case 'C': kind = PictureKind::kCMYK; nComponents = 4; return true;
    case 'T': kind = PictureKind::kTable; nComponents = 1; return true;
    default: return false;
    }
}

bool IsSampleSize(int nBits)
{
    return nBits == 1 || nBits == 2 || nBits == 4 || nBits == 8 || nBits == 12 || nBits == 16;
}

// A single source holds the components interleaved; with several sources each file holds one
// component.
int ComponentsPerSource(const PictureLine& line)
{
    return line.nSources == 1 ? line.nComponents : 1;
}

size_t SourceRowBytes(const PictureLine& line)
{
    // Rows are padded to a whole byte: 10 RGB pixels of 1 bit are 30 bits, so 4 bytes.
    return (size_t(line.nWidth) * size_t(line.nBits) * size_t(ComponentsPerSource(line)) + 7) / 8;
}

// Sample i of a row of samples of nBits bits each, high bits first.
unsigned SampleAt(const unsigned char* row, size_t i, int nBits)
{
    switch (nBits) {
    case 8: return row[i];
    case 16: return unsigned(row[2 * i]) << 8 | row[2 * i + 1];
    case 12: {
        // Two samples share three bytes. Sample 1 starts at bit 12, so its high four bits are the
        // low half of byte 1 and the rest is byte 2.
        const size_t bit = i * 12, at = bit / 8;
        return bit % 8 == 0 ? (unsigned(row[at]) << 4 | row[at + 1] >> 4) : (unsigned(row[at] & 0x0F) << 8 | row[at + 1]);
    }
    default: {
        const size_t bit = i * size_t(nBits);
        // With 2 bits, sample 5 starts at bit 10: byte 1, two bits in, so the shift is 8 - 2 - 2 =
        // 4.
        const unsigned shift = 8 - unsigned(nBits) - unsigned(bit % 8);
        return (row[bit / 8] >> shift) & ((1u << nBits) - 1);
    }
    }
}

// The 8-bit value of each sample value of one component, through its decode pair.
std::vector<unsigned char> DecodeTable(double d0, double d1, int nBits)
{
    const unsigned nValues = 1u << nBits;
    std::vector<unsigned char> table(nValues);
    for (unsigned s = 0; s < nValues; ++s) {
        // With 2 bits and the pair 0 1, sample 1 gives 1/3 and is stored as 85; with the pair 1 0
        // it gives 2/3, stored as 170. Pairs reaching outside 0 to 1 are clamped, so the result
        // fits a byte.
        const double v = std::clamp(d0 + s * (d1 - d0) / (nValues - 1), 0.0, 1.0);
        table[s] = static_cast<unsigned char>(std::lround(v * 255));
    }
    return table;
}

// A one-bit grey picture with a plain decode pair keeps its bits as they are.
// What a picture's file takes besides its rows, at most: the header and tags, and a strip's
// offset and byte count for each row (strips are at least a row).
constexpr uint64_t kTiffTagBytes = 4096;
constexpr uint64_t kStripEntryBytes = 8;

// SetFields, NextRow and PictureTiffBytes all ask this, so the tags, the row data and the size
// estimate agree on whether a row is packed bits or bytes.
bool KeepsBits(const PictureLine& line)
{
    return line.kind == PictureKind::kGrey && line.nBits == 1 &&
           ((line.decode[0] == 0 && line.decode[1] == 1) || (line.decode[0] == 1 && line.decode[1] == 0));
}

struct TiffCloser {
    void operator()(TIFF* p) const { TIFFClose(p); }
};

// Stands in for libtiff's default handlers, which print to stderr; failures are seen through
// return values instead.
void QuietTiff(const char*, const char*, va_list) {}

void SetFields(TIFF* pTiff, const PictureLine& line, int nRows)
{
    const bool bBits = KeepsBits(line);
    const int nSamples = line.kind == PictureKind::kTable ? 3 : line.nComponents;
    TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, uint32_t(line.nWidth));
    TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, uint32_t(nRows));
    TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, uint16_t(bBits ? 1 : 8));
    TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(nSamples));
    TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(pTiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // The scanline size is computed from the width, bits, samples and planar layout, so those tags
    // must be set before this line. Strips aim at 64 KB: a 3000-byte row gives 21 rows to a strip,
    // and a row above 65536 bytes gets a strip to itself.
    TIFFSetField(pTiff, TIFFTAG_ROWSPERSTRIP, uint32_t(std::max<uint32_t>(1, 65536 / std::max<size_t>(1, TIFFScanlineSize64(pTiff)))));
    TIFFSetField(pTiff, TIFFTAG_XRESOLUTION, kResolution);
    TIFFSetField(pTiff, TIFFTAG_YRESOLUTION, kResolution);
    TIFFSetField(pTiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    uint16_t nPhotometric = PHOTOMETRIC_MINISBLACK;
    // With the pair 1 0 a zero bit means white, so the tag carries the inversion and the bits are
    // copied unchanged.
    if (bBits && line.decode[0] == 1)
        nPhotometric = PHOTOMETRIC_MINISWHITE;
    else if (nSamples == 3)
        nPhotometric = PHOTOMETRIC_RGB;
    else if (nSamples == 4) {
        nPhotometric = PHOTOMETRIC_SEPARATED;
        TIFFSetField(pTiff, TIFFTAG_INKSET, INKSET_CMYK);
    }
    TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, nPhotometric);
}

// Reads the side files row by row and gives each row as the TIFF wants it.
class CRowSource {
public:
    // Opens the files without checking them: a missing one counts as empty in CompleteRows. The
    // line is held by reference and must outlive this object.
    CRowSource(const PictureLine& line, const std::string& strSideBase) : m_line(line), m_nRowBytes(SourceRowBytes(line))
    {
        for (int k = 0; k < line.nSources; ++k) {
            m_files.emplace_back(strSideBase + "." + std::to_string(k), std::ios::binary);
            m_rows.emplace_back(m_nRowBytes);
        }
        if (line.kind == PictureKind::kTable) {
            std::ifstream table(strSideBase + ".t", std::ios::binary);
            // Three bytes for each possible sample value: 768 for 8 bits.
            m_table.resize(size_t(3) << line.nBits);
            table.read(reinterpret_cast<char*>(m_table.data()), std::streamsize(m_table.size()));
            // A short table makes CompleteRows return 0, so no pixel is looked up in a partly
            // filled one.
            m_bTable = table.gcount() == std::streamsize(m_table.size());
        } else {
            for (int c = 0; c < line.nComponents; ++c)
                m_decode.push_back(DecodeTable(line.decode[2 * c], line.decode[2 * c + 1], line.nBits));
        }
    }

    // Complete rows in every side file, at most the picture's height.
    int CompleteRows()
    {
        if (m_line.kind == PictureKind::kTable && !m_bTable)
            return 0;
        std::uintmax_t nRows = std::uintmax_t(m_line.nHeight);
        for (std::ifstream& file : m_files) {
            file.seekg(0, std::ios::end);
            const std::streamoff size = file ? std::streamoff(file.tellg()) : 0;
            // Back to the start, because NextRow reads on from wherever the file stands.
            file.seekg(0);
            // The shortest file decides: with 100-byte rows, files of 1000 and 950 bytes give 9
            // rows. The divisor is not zero because ParsePictureLine requires a positive width.
            nRows = std::min<std::uintmax_t>(nRows, std::uintmax_t(std::max<std::streamoff>(size, 0)) / m_nRowBytes);
        }
        return int(nRows);
    }

    // Takes the next row from every side file, so rows come only in order, from the top. False
    // means that a file gave less than a full row.
    bool NextRow(std::vector<unsigned char>& out)
    {
        for (size_t k = 0; k < m_files.size(); ++k)
            if (!m_files[k].read(reinterpret_cast<char*>(m_rows[k].data()), std::streamsize(m_nRowBytes)))
                return false;
        if (KeepsBits(m_line)) {
            out.assign(m_rows[0].begin(), m_rows[0].end());
            return true;
        }
        const int nOut = m_line.kind == PictureKind::kTable ? 3 : m_line.nComponents;
        out.resize(size_t(m_line.nWidth) * nOut);
        for (size_t x = 0; x < size_t(m_line.nWidth); ++x)
            PutPixel(x, out.data() + x * nOut);
        return true;
    }

private:
    unsigned Sample(size_t x, int c) const
    {
        // Interleaved samples are counted across pixels: component 1 of RGB pixel 2 is sample 2 *
        // 3 + 1 = 7.
        if (m_line.nSources == 1)
            return SampleAt(m_rows[0].data(), x * m_line.nComponents + c, m_line.nBits);
        return SampleAt(m_rows[c].data(), x, m_line.nBits);
    }

    void PutPixel(size_t x, unsigned char* pOut) const
    {
        if (m_line.kind == PictureKind::kTable) {
            // A sample of nBits bits is below 2^nBits, so the entry lies inside the table that the
            // constructor sized.
            const unsigned char* entry = m_table.data() + 3 * size_t(Sample(x, 0));
            std::copy(entry, entry + 3, pOut);
            return;
        }
        for (int c = 0; c < m_line.nComponents; ++c)
            pOut[c] = m_decode[c][Sample(x, c)];
    }

    const PictureLine& m_line;
    size_t m_nRowBytes;
    std::vector<std::ifstream> m_files;
    std::vector<std::vector<unsigned char>> m_rows;
    // One table per component, indexed by the raw sample; stays empty for a table picture, which
    // uses m_table.
    std::vector<std::vector<unsigned char>> m_decode;
    std::vector<unsigned char> m_table;
    bool m_bTable = false;
};

} // namespace

// Fills line as it goes, so after false its contents are only partly set and must not be used.
bool ParsePictureLine(const char* p, PictureLine& line)
{
    if (!ParseInt(p, line.nNumber) || !ParseKind(p, line.kind, line.nComponents) || !ParseInt(p, line.nSources) ||
        !ParseInt(p, line.nWidth) || !ParseInt(p, line.nHeight) || !ParseInt(p, line.nBits))
        return false;
    int nComponents = 0;
    // The component count must repeat what the kind letter implies. The sample product is taken in
    // double, since three ints multiplied could overflow before the comparison.
    if (!ParseInt(p, nComponents) || nComponents != line.nComponents || !IsSampleSize(line.nBits) ||
        line.nNumber <= 0 || line.nWidth <= 0 || line.nHeight <= 0 ||
        double(line.nWidth) * line.nHeight * line.nComponents > kMaxSamples ||
        (line.nSources != 1 && line.nSources != line.nComponents))
        return false;
    // A table picture carries a pair too; it is read to reach the corners, though its pixels do
    // not use it.
    line.decode.resize(size_t(2 * nComponents));
    for (double& d : line.decode)
        if (!ParseDouble(p, d))
            return false;
    for (auto& corner : line.corner)
        for (double& v : corner) {
            if (!ParseDouble(p, v))
                return false;
            // From file units to points: 8192 becomes 2.
            v /= kUnitsPerPoint;
        }
    while (*p == ' ')
        ++p;
    // Anything left after the last corner makes the whole line invalid.
    return *p == '\0';
}

// An upper bound, as it counts a strip entry for each row though strips may hold several. An RGB
// picture 100 wide with 50 rows gives (300 + 8) * 50 + 4096 = 19496.
uint64_t PictureTiffBytes(const PictureLine& line, int nRows)
{
    const uint64_t nSamples = line.kind == PictureKind::kTable ? 3 : uint64_t(line.nComponents);
    const uint64_t nRow = KeepsBits(line) ? (uint64_t(line.nWidth) + 7) / 8 : uint64_t(line.nWidth) * nSamples;
    return (nRow + kStripEntryBytes) * uint64_t(nRows) + kTiffTagBytes;
}

bool WritePictureTiff(const PictureLine& line, const std::string& strSideBase, const std::string& strTiffPath,
                      uint64_t nMaxBytes, int& nRows, std::string& strWhy)
{
    CRowSource source(line, strSideBase);
    nRows = source.CompleteRows();
    if (nRows <= 0) {
        strWhy = "a picture without data was left out";
        return false;
    }
    // Checked before the file is opened, so nothing is on disk yet. CPictureMaker::MakePicture
    // takes the empty reason as the sign that the limit was reached and adds its own note.
    if (PictureTiffBytes(line, nRows) > nMaxBytes) {
        strWhy.clear();
        return false;
    }
    TIFFSetErrorHandler(QuietTiff);
    TIFFSetWarningHandler(QuietTiff);
    std::unique_ptr<TIFF, TiffCloser> pTiff(TIFFOpen(strTiffPath.c_str(), "w"));
    if (!pTiff) {
        strWhy = "a picture was left out: its file cannot be written";
        return false;
    }
    SetFields(pTiff.get(), line, nRows);
    std::vector<unsigned char> row;
    bool bOk = true;
    for (int y = 0; bOk && y < nRows; ++y)
        bOk = source.NextRow(row) && TIFFWriteScanline(pTiff.get(), row.data(), uint32_t(y), 0) == 1;
    // Closing returns no result, so the flush is what reveals a failed last write. It stands first
    // so that it runs even after a failed row.
    bOk = TIFFFlush(pTiff.get()) == 1 && bOk;
    // Closes the file before a failed one is removed.
    pTiff.reset();
    if (!bOk) {
        std::remove(strTiffPath.c_str());
        strWhy = "a picture was left out: its file cannot be written";
    }
    return bOk;
}
