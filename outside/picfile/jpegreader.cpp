#include "outside/picfile/jpegreader.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>

namespace {

constexpr int kDensityPerInch = 1;
constexpr int kDensityPerCentimetre = 2;
constexpr int kFullSample = 255;

// Why a decoding ended in an error, for the user.
enum class JpegRefusal { None, PixelsLost, Precision };

// libjpeg's error exit returns here instead of ending the process; the progress hook watches
// the arithmetic decoder (ArithDataEnded).
struct JpegError {
    jpeg_error_mgr mgr;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    JpegRefusal nRefusal;
    // The sample precision of a file refused for it.
    int nPrecision;
};

void JpegErrorExit(j_common_ptr cinfo)
{
    auto* pError = reinterpret_cast<JpegError*>(cinfo->err);
    if (pError->nRefusal == JpegRefusal::None && cinfo->err->msg_code == JERR_BAD_PRECISION) {
        pError->nRefusal = JpegRefusal::Precision;
        pError->nPrecision = cinfo->err->msg_parm.i[0];
    }
    std::longjmp(pError->jump, 1);
}

// Ends the decoding as an error for missing or damaged pixels.
[[noreturn]] void ExitPixelsLost(j_common_ptr cinfo)
{
    reinterpret_cast<JpegError*>(cinfo->err)->nRefusal = JpegRefusal::PixelsLost;
    cinfo->err->error_exit(cinfo);
    std::abort(); // error_exit does not return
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

// The most bytes left over between the coded data and the end marker of a whole picture:
// some writers leave a few stray bytes there (libjpeg warns of "extraneous bytes"), which
// every viewer passes over.
constexpr int kMaxStrayBytes = 32;

// Bytes left over between the coded data and the next marker once rows have come out, more
// than a writer's stray bytes: a decoder that lost its way in garbled data stops short of the
// data's end. (Before the rows, stray bytes between segments are common and harmless.)
bool IsDataLeftOver(j_common_ptr cinfo)
{
    return cinfo->err->msg_code == JWRN_EXTRANEOUS_DATA && cinfo->is_decompressor &&
           reinterpret_cast<j_decompress_ptr>(cinfo)->output_scanline > 0 && cinfo->err->msg_parm.i[0] > kMaxStrayBytes;
}

// Warnings of lost pixels end the decoding as errors do; the rest stay quiet.
void JpegMessage(j_common_ptr cinfo, int nLevel)
{
    if (nLevel < 0 && (IsPixelsLost(cinfo->err->msg_code) || IsDataLeftOver(cinfo)))
        ExitPixelsLost(cinfo);
}

// Whether the arithmetic decoder has met the next marker with more than one row of blocks of
// its scan still to decode. It reads zeros past a marker without a warning: data cut short
// and closed by an end marker would come in as a whole picture. A whole picture's data may
// end a little early too (the coder leaves out the zero bytes that end its data, and the
// decoder reads ahead), within the last row of blocks where the rest is flat. Restart markers
// end each interval's data and are not counted.
bool ArithDataEnded(j_decompress_ptr cinfo)
{
    const int nMarker = cinfo->unread_marker;
    return cinfo->arith_code && nMarker != 0 && !(nMarker >= JPEG_RST0 && nMarker <= JPEG_RST0 + 7) &&
           cinfo->input_iMCU_row + 1 < cinfo->total_iMCU_rows;
}

// libjpeg's progress hook, called between rows of blocks (also while a progressive file's
// scans are read in): the arithmetic decoder's data is judged as it goes.
void JpegProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && ArithDataEnded(reinterpret_cast<j_decompress_ptr>(cinfo)))
        ExitPixelsLost(cinfo);
}

// Sets up the error and progress handling of a decoding.
void InstallJpegHandlers(jpeg_decompress_struct& cinfo, JpegError& error)
{
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegErrorExit;
    error.mgr.emit_message = JpegMessage;
    error.progress = {};
    error.progress.progress_monitor = JpegProgress;
    error.nRefusal = JpegRefusal::None;
    error.nPrecision = 0;
}

// Reads one row, judging the arithmetic decoder's data after it.
void ReadJpegRow(jpeg_decompress_struct& cinfo, JSAMPROW pRow)
{
    if (jpeg_read_scanlines(&cinfo, &pRow, 1) != 1)
        ExitPixelsLost(reinterpret_cast<j_common_ptr>(&cinfo));
    if (ArithDataEnded(&cinfo))
        ExitPixelsLost(reinterpret_cast<j_common_ptr>(&cinfo));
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
    // Why the pass failed, when it knows.
    JpegRefusal nRefusal = JpegRefusal::None;
    int nPrecision = 0;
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
    InstallJpegHandlers(cinfo, error);
    if (setjmp(error.jump) != 0) {
        pass.nRefusal = error.nRefusal;
        pass.nPrecision = error.nPrecision;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &error.progress;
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
        pass.nRefusal = JpegRefusal::PixelsLost;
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
        const int y = int(cinfo.output_scanline);
        ReadJpegRow(cinfo, row.data());
        StoreRow(pass, row.data(), y, nComponents);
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
    InstallJpegHandlers(rows.cinfo, rows.error);
    if (setjmp(rows.error.jump) != 0)
        return false;
    jpeg_create_decompress(&rows.cinfo);
    rows.cinfo.progress = &rows.error.progress;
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
        ReadJpegRow(rows.cinfo, rows.row.data());
        StoreRow(pass, rows.row.data(), y, nComponents);
    }
    // After the last row the file is read to its end, as a whole picture's is: what lies
    // between the coded data and the end tells whether the data was whole.
    if (rows.cinfo.output_scanline >= rows.cinfo.output_height)
        jpeg_finish_decompress(&rows.cinfo);
    return true;
}

// What the user is told of a refused file.
CString RefusalText(JpegRefusal nRefusal, int nPrecision)
{
    switch (nRefusal) {
    case JpegRefusal::PixelsLost: return kImagePixelsMissingText;
    case JpegRefusal::Precision: {
        CString strText;
        strText.Format("The picture is a JPEG of %d bits a sample; this program reads JPEG pictures of 8 bits a "
                       "sample.",
                       nPrecision);
        return strText;
    }
    default: return CString();
    }
}

} // namespace

BOOL CJpegReader::BeginRows()
{
    m_pRows.reset();
    if (m_pFile == nullptr || m_nChannels < 1)
        return FALSE;
    auto pRows = std::make_shared<JpegRowState>();
    if (!StartJpegRows(*pRows, m_pFile, m_nWidth, m_nHeight, m_nColorMode))
        return Refuse(RefusalText(pRows->error.nRefusal, pRows->error.nPrecision));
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
        Refuse(RefusalText(m_pRows->error.nRefusal, m_pRows->error.nPrecision));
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
    if (!RunJpegPass(pass, row))
        return Refuse(RefusalText(pass.nRefusal, pass.nPrecision));
    if (pass.nWidth < 1 || pass.nHeight < 1)
        return FALSE;
    const int nComponents = pass.nMode == IMAGE_MODE_GRAY ? 1 : pass.nMode == IMAGE_MODE_CMYK ? 4 : 3;
    if (!WithinImageLimits(pass.nWidth, pass.nHeight, static_cast<long long>(pass.nWidth) * nComponents))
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
    if (!RunJpegPass(pass, row))
        return Refuse(RefusalText(pass.nRefusal, pass.nPrecision));
    return TRUE;
}
