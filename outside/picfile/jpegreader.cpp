#include "outside/picfile/jpegreader.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>

namespace {

constexpr int kDensityPerInch = 1;
constexpr int kDensityPerCentimetre = 2;
constexpr int kFullSample = 255;

// libjpeg's error exit returns here instead of ending the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Whether libjpeg's warning says that pixels are missing or wrong: the file ends early or its
// coded data is damaged. libjpeg fills such rows with grey or smears and goes on; the picture
// would come in whole-looking without a word, so it is an error here.
bool IsPixelsLost(int nCode)
{
    switch (nCode) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC: return true;
    default: return false;
    }
}

// Bytes left over between the coded data and the next marker once rows have come out: a
// decoder that lost its way in garbled data stops short of the data's end. (Before the rows,
// stray bytes between segments are common and harmless.)
bool IsDataLeftOver(j_common_ptr cinfo)
{
    return cinfo->err->msg_code == JWRN_EXTRANEOUS_DATA && cinfo->is_decompressor &&
           reinterpret_cast<j_decompress_ptr>(cinfo)->output_scanline > 0;
}

// Warnings of lost pixels end the decoding as errors do; the rest stay quiet.
void JpegMessage(j_common_ptr cinfo, int nLevel)
{
    if (nLevel < 0 && (IsPixelsLost(cinfo->err->msg_code) || IsDataLeftOver(cinfo)))
        cinfo->err->error_exit(cinfo);
}

// Huffman coding spends at least one bit on each 8 x 8 block of each component: a header
// claiming more blocks than eight a byte of the file lies about its size. (Arithmetic coding
// has no such floor; a file of it cut short still ends in a lost-pixels warning.)
constexpr unsigned long long kBlocksPerByte = 8;

bool FileCanHoldBlocks(const jpeg_decompress_struct& cinfo, unsigned long long nFileBytes)
{
    if (cinfo.arith_code)
        return true;
    unsigned long long nBlocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        nBlocks += static_cast<unsigned long long>(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks;
    return nBlocks <= nFileBytes * kBlocksPerByte;
}

unsigned long long FileBytes(FILE* pFile)
{
    struct stat st {};
    return fstat(fileno(pFile), &st) == 0 && st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0;
}

int ModeOfJpeg(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE: return IMAGE_MODE_GRAY;
    case JCS_CMYK:
    case JCS_YCCK: return IMAGE_MODE_CMYK;
    default: return IMAGE_MODE_RGB;
    }
}

// What one decoding pass fills in: the header facts, and with planes the pixels.
struct JpegPass {
    FILE* pFile;
    BYTE* const* pPlanes;
    int nRowBytes;
    // With planes: the size and mode they were made for.
    int nExpectWidth = 0;
    int nExpectHeight = 0;
    int nExpectMode = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nMode = 0;
    int nDensityUnit = 0;
    int nXDensity = 0;
    int nYDensity = 0;
    bool bInverted = false;
};

void StoreRow(const JpegPass& pass, const JSAMPLE* pRow, int y, int nComponents)
{
    for (int c = 0; c < nComponents; ++c) {
        BYTE* pOut = pass.pPlanes[c] + size_t(y) * size_t(pass.nRowBytes);
        for (int x = 0; x < pass.nWidth; ++x) {
            const int v = pRow[x * nComponents + c];
            pOut[x] = BYTE(pass.bInverted ? kFullSample - v : v);
        }
    }
}

// One pass over the file from its start; the only function with a jump target, and no
// object with a destructor lives in it across the jump.
bool RunJpegPass(JpegPass& pass, std::vector<JSAMPLE>& row)
{
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.emit_message = JpegMessage;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    std::rewind(pass.pFile);
    jpeg_stdio_src(&cinfo, pass.pFile);
    jpeg_read_header(&cinfo, TRUE);
    pass.nWidth = int(cinfo.image_width);
    pass.nHeight = int(cinfo.image_height);
    pass.nMode = ModeOfJpeg(cinfo.jpeg_color_space);
    pass.nDensityUnit = cinfo.density_unit;
    pass.nXDensity = cinfo.X_density;
    pass.nYDensity = cinfo.Y_density;
    pass.bInverted = pass.nMode == IMAGE_MODE_CMYK && cinfo.saw_Adobe_marker;
    if (!FileCanHoldBlocks(cinfo, FileBytes(pass.pFile))) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (pass.pPlanes == nullptr) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    if (pass.nWidth != pass.nExpectWidth || pass.nHeight != pass.nExpectHeight || pass.nMode != pass.nExpectMode) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = pass.nMode == IMAGE_MODE_GRAY ? JCS_GRAYSCALE : pass.nMode == IMAGE_MODE_CMYK ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int nComponents = cinfo.output_components;
    row.resize(size_t(cinfo.output_width) * size_t(nComponents));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW pRow = row.data();
        const int y = int(cinfo.output_scanline);
        if (jpeg_read_scanlines(&cinfo, &pRow, 1) != 1) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        StoreRow(pass, pRow, y, nComponents);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

// A decoding kept open from one band to the next.
struct JpegRowState {
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    bool bCreated = false;
    std::vector<JSAMPLE> row;
    int nNext = 0;

    ~JpegRowState()
    {
        if (bCreated)
            jpeg_destroy_decompress(&cinfo);
    }
};

namespace {

// Starts the decoding of the file from its start for a picture of the size and mode given;
// false when it cannot, or the file is no longer that picture. A jump target: no object with
// a destructor lives here across the jump.
bool StartJpegRows(JpegRowState& rows, FILE* pFile, int nWidth, int nHeight, int nMode)
{
    rows.cinfo.err = jpeg_std_error(&rows.error.mgr);
    rows.error.mgr.error_exit = JpegErrorExit;
    rows.error.mgr.emit_message = JpegMessage;
    if (setjmp(rows.error.jump) != 0)
        return false;
    jpeg_create_decompress(&rows.cinfo);
    rows.bCreated = true;
    std::rewind(pFile);
    jpeg_stdio_src(&rows.cinfo, pFile);
    jpeg_read_header(&rows.cinfo, TRUE);
    if (int(rows.cinfo.image_width) != nWidth || int(rows.cinfo.image_height) != nHeight ||
        ModeOfJpeg(rows.cinfo.jpeg_color_space) != nMode)
        return false;
    rows.cinfo.out_color_space = nMode == IMAGE_MODE_GRAY ? JCS_GRAYSCALE : nMode == IMAGE_MODE_CMYK ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&rows.cinfo);
    return true;
}

// The next nCount rows into the band's planes (pass.pPlanes, row 0 the first); a jump target
// as StartJpegRows.
bool ReadJpegRows(JpegRowState& rows, const JpegPass& pass, int nCount)
{
    if (setjmp(rows.error.jump) != 0)
        return false;
    const int nComponents = rows.cinfo.output_components;
    for (int y = 0; y < nCount; ++y) {
        JSAMPROW pRow = rows.row.data();
        if (jpeg_read_scanlines(&rows.cinfo, &pRow, 1) != 1)
            return false;
        StoreRow(pass, pRow, y, nComponents);
    }
    // After the last row the file is read to its end, as a whole picture's is: what lies
    // between the coded data and the end tells whether the data was whole.
    if (rows.cinfo.output_scanline >= rows.cinfo.output_height)
        jpeg_finish_decompress(&rows.cinfo);
    return true;
}

} // namespace

BOOL CJpegReader::BeginRows()
{
    m_pRows.reset();
    if (m_pFile == nullptr || m_nChannels < 1)
        return FALSE;
    auto pRows = std::make_shared<JpegRowState>();
    if (!StartJpegRows(*pRows, m_pFile, m_nWidth, m_nHeight, m_nColorMode))
        return FALSE;
    pRows->row.resize(size_t(pRows->cinfo.output_width) * size_t(pRows->cinfo.output_components));
    m_pRows = std::move(pRows);
    return TRUE;
}

BOOL CJpegReader::ReadRows(int nFirst, int nCount)
{
    if (m_pRows == nullptr || !PlanesReady() || nCount < 1 || nFirst != m_pRows->nNext || nFirst > m_nHeight - nCount)
        return FALSE;
    JpegPass pass{m_pFile, m_pChannels, m_nRowBytes, m_nWidth, m_nHeight, m_nColorMode};
    pass.nWidth = m_nWidth;
    pass.bInverted = m_bInverted;
    if (!ReadJpegRows(*m_pRows, pass, nCount)) {
        m_pRows.reset();
        return FALSE;
    }
    m_pRows->nNext = nFirst + nCount;
    return TRUE;
}

CJpegReader::~CJpegReader()
{
    CloseFile();
}

BOOL CJpegReader::OpenFile(LPCTSTR lpszPath)
{
    CloseFile();
    m_pFile = lpszPath != nullptr ? std::fopen(lpszPath, "rb") : nullptr;
    return m_pFile != nullptr;
}

void CJpegReader::CloseFile()
{
    m_pRows.reset();
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

BOOL CJpegReader::ReadHeader()
{
    if (m_pFile == nullptr)
        return FALSE;
    JpegPass pass{m_pFile, nullptr, 0};
    std::vector<JSAMPLE> row;
    if (!RunJpegPass(pass, row) || pass.nWidth < 1 || pass.nHeight < 1)
        return FALSE;
    m_nWidth = pass.nWidth;
    m_nHeight = pass.nHeight;
    m_nColorMode = pass.nMode;
    m_nChannels = pass.nMode == IMAGE_MODE_GRAY ? 1 : pass.nMode == IMAGE_MODE_CMYK ? 4 : 3;
    m_bInverted = pass.bInverted;
    // Without a density (unit 0 gives only the aspect) the picture is taken at 72 dpi.
    const bool bDensity = pass.nXDensity > 0 && pass.nYDensity > 0 &&
                          (pass.nDensityUnit == kDensityPerInch || pass.nDensityUnit == kDensityPerCentimetre);
    m_fXResolution = bDensity ? float(pass.nXDensity) : 72.0f;
    m_fYResolution = bDensity ? float(pass.nYDensity) : 72.0f;
    m_nResolutionUnit = bDensity && pass.nDensityUnit == kDensityPerCentimetre ? IMAGE_RESUNIT_CM : IMAGE_RESUNIT_INCH;
    return TRUE;
}

BOOL CJpegReader::ReadChannels()
{
    if (m_pFile == nullptr || !PlanesReady())
        return FALSE;
    // A file that changed since its header was read is refused.
    JpegPass pass{m_pFile, m_pChannels, m_nRowBytes, m_nWidth, m_nHeight, m_nColorMode};
    std::vector<JSAMPLE> row;
    return RunJpegPass(pass, row);
}
