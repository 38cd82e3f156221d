// CPSExport: placed pictures inline in the PostScript. The texts are written byte for byte as
// the prolog's readers expect them: the data follows "image " and "SI\r\n" directly.
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/output/psimagesource.h"
#include "outside/convert/convert.h"
#include "outside/general/imagefile.h"
#include "outside/general/messages.h"
#include "outside/picfile/imagereader.h"
#include "outside/picfile/tiffio.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// The message box style of a stop icon.
constexpr UINT kStopIconStyle = 0x10;
// Bytes the file copy reads at a time: many rows at once, since a picture's bytes are one run.
constexpr size_t kCopyChunk = 1 << 20;

// The four operands lie on the stack as width, height, bits, components, so they are popped in
// reverse: after "640 480 8 1", _comps takes 1, _bits 8, _h 480 and _w 640.
constexpr char kTextComponents[] = "\r\n/_comps exch def /_bits exch def /_h exch def /_w exch def";
// One packed row, rounded up to whole bytes: 5 pixels of 8 bits and 4 components give (160 + 7)
// idiv 8 = 20. It uses _w, _bits and _comps, so kTextComponents has to be written first.
constexpr char kTextPicString[] = "\r\n/picstr1 _w _bits mul _comps mul 7 add 8 idiv string def";
// The matrix maps the unit square to _w by _h samples without a flip, so the first row of data
// lies at y = 0. The procedure fills picstr1 from the PostScript file itself and drops the flag
// that readstring leaves.
constexpr char kTextImageArgs[] = "\r\n_w _h _bits [_w 0 0 _h 0 0] {currentfile picstr1 readstring pop} ";
constexpr char kTextColorImageArgs[] =
    "\r\n_w _h _bits [_w 0 0 _h 0 0] {currentfile picstr1 readstring pop} false _comps";
constexpr char kTextBeginData[] = "\r\n%BeginData:";
constexpr char kTextEndData[] = "\r\n%EndData:";
// The space ends the operator's name, and the next byte of the file is taken as the first sample.
constexpr char kTextImage[] = "\r\nimage ";
constexpr char kTextColorImage[] = "\r\ncolorimage ";
// Called with a string on the stack: exch puts the file below it, readstring leaves the filled
// string and a flag, and pop removes the flag.
constexpr char kTextReadData[] = "\r\n/readdata {currentfile exch readstring pop} def";
// Each component has a string of its own, because the four rows are needed at the same time. One
// call takes one row of one component, which is why the data has to be written as C, M, Y, K rows
// in turn.
constexpr char kTextDataSources[] =
    "\r\n/DataSource0 [{picstr1 readdata}{picstr2 readdata}{picstr3 readdata}{picstr4 readdata}] def";
constexpr char kTextSourceImage[] = "\r\nDataSource0 SI\r\n";

void Raw(CFile* pFile, const char* pszText)
{
    pFile->Write(pszText, static_cast<UINT>(std::strlen(pszText)));
}

// The attribute lets the compiler check the arguments against the format; it stands on a separate
// declaration because GCC does not accept it in this place on a definition.
void Formatted(CFile* pFile, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void Formatted(CFile* pFile, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    char buffer[512];
    const int n = std::vsnprintf(buffer, sizeof buffer, pszFormat, args);
    va_end(args);
    // A negative result is a formatting error; nothing is written then.
    if (n < 0)
        return;
    // n does not count the terminating zero, so 511 characters still fit the buffer and 512 take
    // the second pass.
    if (size_t(n) < sizeof buffer) {
        pFile->Write(buffer, UINT(n));
        return;
    }
    // One byte more than the text, for the zero that vsnprintf adds; that zero is not written to
    // the file.
    std::string text(size_t(n) + 1, '\0');
    // The first pass used up the argument list, so it has to be started again.
    va_start(args, pszFormat);
    std::vsnprintf(text.data(), text.size(), pszFormat, args);
    va_end(args);
    pFile->Write(text.data(), UINT(n));
}

// Black-and-white pictures go out like grey ones, as one plane with a byte per pixel.
bool IsGreyMode(int nMode)
{
    return nMode == IMAGE_MODE_BW || nMode == IMAGE_MODE_GRAY;
}

// WriteImage and WriteImageBands refuse a mode that is neither grey nor one of these before they
// write anything, so PlanesOf can take what remains as CMYK.
bool IsColourMode(int nMode)
{
    return nMode == IMAGE_MODE_RGB || nMode == IMAGE_MODE_CMYK;
}

// The argument is in bits. The result is the distance between two rows in memory, which can be
// more than nWidth; the writers output nWidth bytes of each row and leave the rest out.
size_t PlaneRowBytes(int nWidth)
{
    return AlignRowBytes(static_cast<long long>(nWidth) * 8);
}

// A one-component picture's operands up to the data: "w h 8 1", the procedures and "image ".
void WriteGreyPrologue(CFile* pFile, int nWidth, int nHeight)
{
    Formatted(pFile, "\r\n%d %d 8 1", nWidth, nHeight);
    Raw(pFile, kTextComponents);
    Raw(pFile, kTextPicString);
    Raw(pFile, kTextImageArgs);
    Raw(pFile, kTextBeginData);
    Raw(pFile, kTextImage);
}

void ShowCannotOpen(LPCTSTR lpszPath)
{
    CString strText = "Cannot open the picture file ";
    strText += lpszPath;
    GShowMessage(strText, kStopIconStyle);
}

void ShowFileTooShort(LPCTSTR lpszPath)
{
    CString strText = "The picture file ";
    strText += lpszPath;
    strText += " ends before its pixel data does.";
    GShowMessage(strText, kStopIconStyle);
}

void ShowCannotRead(LPCTSTR lpszPath, const CString& strWhy)
{
    CString strText = "The picture file ";
    strText += lpszPath;
    strText += " cannot be read to its end.";
    if (!strWhy.IsEmpty())
        strText += "\n" + strWhy;
    GShowMessage(strText, kStopIconStyle);
}

// The planes a picture of colour mode nMode gives: one grey, three RGB, four CMYK.
int PlanesOf(int nMode)
{
    return nMode == IMAGE_MODE_RGB ? 3 : IsGreyMode(nMode) ? 1 : 4;
}

// Room for the four CMYK rows of one RGB row (one byte for the other modes).
size_t ConvertedRowsBytes(int nMode, int nWidth)
{
    return nMode == IMAGE_MODE_RGB ? PlaneRowBytes(nWidth) * 4 : 1;
}

// nRows rows of the planes (PlaneRowBytes(nWidth) a row) as the picture operators read them:
// each row's planes one after another, an RGB row first turned into its four CMYK rows in
// pConverted (ConvertedRowsBytes).
BOOL WritePlaneRows(CFile* pFile, const BYTE* const* pPlanes, int nMode, int nWidth, int nRows, BYTE* pConverted)
{
    const size_t nRow = PlaneRowBytes(nWidth);
    if (nMode == IMAGE_MODE_RGB) {
        // These four rows are used again for every y, so each row must be written before the next
        // one is converted.
        BYTE* const pDest[4] = {pConverted, pConverted + nRow, pConverted + 2 * nRow, pConverted + 3 * nRow};
        for (int y = 0; y < nRows; ++y) {
            const BYTE* const pSource[3] = {pPlanes[0] + size_t(y) * nRow, pPlanes[1] + size_t(y) * nRow,
                                            pPlanes[2] + size_t(y) * nRow};
            // Converts a single row. When it fails, the rows before it are already in the output.
            if (!ConvertRowsRGBToCMYK(pSource, pDest, int(nRow), nWidth, nWidth, 1))
                return FALSE;
            // Writes nWidth bytes, not nRow: the PostScript strings hold exactly one row, and
            // padding bytes would shift every sample after them.
            for (BYTE* pOut : pDest)
                pFile->Write(pOut, UINT(nWidth));
        }
        return TRUE;
    }
    for (int y = 0; y < nRows; ++y) {
        for (int c = 0; c < PlanesOf(nMode); ++c)
            pFile->Write(pPlanes[c] + size_t(y) * nRow, UINT(nWidth));
    }
    return TRUE;
}

// Reads exactly nCount bytes; FALSE when the file ends first.
bool ReadExactly(CFile& file, BYTE* pBuffer, size_t nCount)
{
    // A short read counts as failure, although the bytes that were read are already in the buffer.
    return file.Read(pBuffer, UINT(nCount)) == nCount;
}

} // namespace

// Writes all that comes before four-component data: four strings of one row each, the reading
// procedure, the colour space, the header with its flag, and the sources. SI starts reading at
// once, so the first row must be the next thing written to pFile.
void CPSExport::WriteFourSourcePrologue(CFile* pFile, int nWidth, int nHeight)
{
    for (int i = 1; i <= 4; ++i)
        Formatted(pFile, "\r\n/picstr%d %d string def", i, nWidth);
    Raw(pFile, kTextReadData);
    WriteCMYKColorSpace(pFile);
    WriteCMYKImageHeader(pFile, nWidth, nHeight);
    WriteTrue(pFile);
    Raw(pFile, kTextDataSources);
    Raw(pFile, kTextSourceImage);
}

void CPSExport::WriteGrayColorSpace(CFile* pFile)
{
    Raw(pFile, "\r\n/DeviceGray scs");
}

void CPSExport::WriteRGBColorSpace(CFile* pFile)
{
    Raw(pFile, "\r\n/DeviceRGB scs");
}

void CPSExport::WriteCMYKColorSpace(CFile* pFile)
{
    Raw(pFile, "\r\n/DeviceCMYK scs");
}

void CPSExport::WriteGrayImageHeader(CFile* pFile, int nWidth, int nHeight)
{
    Formatted(pFile, "\r\ntrue [0 1] 8 %i %i false", nWidth, nHeight);
}

// The reversed decode array [1 0] turns a sample of 1 into grey value 0, which is black.
void CPSExport::WriteBilevelImageHeader(CFile* pFile, int nWidth, int nHeight)
{
    Formatted(pFile, "\r\ntrue [1 0] 1 %i %i false", nWidth, nHeight);
}

// Unlike the grey and interleaved headers, this one and the CMYK header end before the last flag.
// The caller adds it with WriteTrue when there is one source per component, or WriteFalse for one
// source with mixed samples.
void CPSExport::WriteRGBImageHeader(CFile* pFile, int nWidth, int nHeight)
{
    Formatted(pFile, "\r\ntrue [0 1 0 1 0 1] 8 %i %i", nWidth, nHeight);
}

void CPSExport::WriteCMYKImageHeader(CFile* pFile, int nWidth, int nHeight)
{
    Formatted(pFile, "\r\ntrue [0 1 0 1 0 1 0 1] 8 %i %i", nWidth, nHeight);
}

void CPSExport::WriteInterleavedRGBImageHeader(CFile* pFile, int nWidth, int nHeight)
{
    Formatted(pFile, "\r\nfalse [0 1 0 1 0 1] 8 %i %i false", nWidth, nHeight);
}

void CPSExport::WriteTrue(CFile* pFile)
{
    Raw(pFile, " true");
}

void CPSExport::WriteFalse(CFile* pFile)
{
    Raw(pFile, " false");
}

// The name goes into a PostScript string as it is, so it must already be escaped. Without
// m_bFullImagePath the folder is cut off: "pics/a.tif" becomes (a.tif), which is then looked up
// relative to wherever the interpreter opens files. A null name gives an empty string.
void CPSExport::WriteDataSourceDef(CFile* pFile, int nIndex, LPCTSTR lpszName)
{
    const char* pszName = lpszName != nullptr ? lpszName : "";
    if (!m_bFullImagePath) {
        if (const char* pszSlash = std::strrchr(pszName, '/'))
            pszName = pszSlash + 1;
    }
    Formatted(pFile, "\r\n/DataSource%i (%s) (r) file def", nIndex, pszName);
}

void CPSExport::WriteDataSourceImage(CFile* pFile, int nIndex)
{
    Formatted(pFile, "\r\nDataSource%i SI", nIndex);
}

// The sources are given in component order, so DataSource nFirst must stand at the first plane,
// nFirst + 1 at the second, and so on.
void CPSExport::WriteDataSources3Image(CFile* pFile, int nFirst)
{
    Formatted(pFile, "\r\n[DataSource%i DataSource%i DataSource%i] SI", nFirst, nFirst + 1, nFirst + 2);
}

void CPSExport::WriteDataSources4Image(CFile* pFile, int nFirst)
{
    Formatted(pFile, "\r\n[DataSource%i DataSource%i DataSource%i DataSource%i] SI", nFirst, nFirst + 1, nFirst + 2,
              nFirst + 3);
}

// Belongs after the SI of the same source, since SI reads the picture through that open file.
void CPSExport::WriteDataSourceClose(CFile* pFile, int nIndex)
{
    Formatted(pFile, " \r\nDataSource%i closefile", nIndex);
}

// nOffset counts bytes from the start of the source file, and has to be written between the
// definition of the source and its SI.
void CPSExport::WriteDataSourcePosition(CFile* pFile, int nIndex, long nOffset)
{
    Formatted(pFile, "\r\nDataSource%i %li setfileposition", nIndex, nOffset);
}

// Puts a backslash before each backslash and parenthesis, which have a meaning of their own in a
// PostScript string: a(1).tif becomes a\(1\).tif. A null path gives an empty text, and a text that
// does not fit is cut.
void CPSExport::EscapeBackslashes(LPCTSTR lpszPath, char* pBuffer, size_t nBuffer)
{
    if (pBuffer == nullptr || nBuffer == 0)
        return;
    size_t n = 0;
    for (const char* p = lpszPath != nullptr ? lpszPath : ""; *p != '\0'; ++p) {
        const bool bEscape = *p == '\\' || *p == '(' || *p == ')';
        // Keeps one byte for the terminating zero and does not split a pair: with 4 bytes of room
        // "ab(" gives "ab", with 5 it gives "ab\(".
        if (n + (bEscape ? 2 : 1) >= nBuffer)
            break;
        if (bEscape)
            pBuffer[n++] = '\\';
        pBuffer[n++] = *p;
    }
    pBuffer[n] = '\0';
}

// Takes the picture's bytes from the running budget m_dwFreeSpace: 1000 by 500 with 4 channels
// needs 2,000,000. A budget that just equals the need is refused, and a refusal leaves the budget
// as it was. Call it once for each picture, as every success lowers the budget.
BOOL CPSExport::CheckDiskSpace(int nWidth, int nHeight, int nChannels)
{
    const ULONGLONG nNeed = ULONGLONG(std::max(nWidth, 0)) * ULONGLONG(std::max(nHeight, 0)) *
                            ULONGLONG(std::max(nChannels, 0));
    if (m_dwFreeSpace > nNeed) {
        m_dwFreeSpace -= nNeed;
        return TRUE;
    }
    GShowMessage("磁盘空间不够", 0);
    return FALSE;
}

// Writes the picture from a freshly loaded copy of its file. Size and mode come from that copy,
// not from pImage, so they agree with the planes being written, and they are checked before the
// first byte goes out.
BOOL CPSExport::WriteImage(CFile* pFile, LPCTSTR /*lpszEscapedName*/, const CPSImageSource* pImage)
{
    if (pImage == nullptr)
        return FALSE;
    const std::unique_ptr<CPSImageSource> pCopy = pImage->LoadChannelsCopy(pImage->GetFileName());
    if (pCopy == nullptr)
        return FALSE;
    const int w = pCopy->GetImageWidth();
    const int h = pCopy->GetImageHeight();
    const int nMode = pCopy->GetColorMode();
    if (w < 1 || h < 1 || (!IsGreyMode(nMode) && !IsColourMode(nMode)))
        return FALSE;
    // This branch comes before the space check because WriteImageToSideFile makes its own; after
    // it, the picture would be counted twice.
    if (m_bSideFiles)
        return WriteImageToSideFile(pFile, pCopy.get(), w, h);
    if (IsGreyMode(nMode)) {
        if (!CheckDiskSpace(w, h, 1))
            return FALSE;
        WriteGreyPrologue(pFile, w, h);
    } else {
        // RGB counts four channels too, because its rows are converted to CMYK on the way out.
        if (!CheckDiskSpace(w, h, 4))
            return FALSE;
        WriteFourSourcePrologue(pFile, w, h);
    }
    if (!WriteImageRows(pFile, pCopy.get()))
        return FALSE;
    // Closes the %BeginData of the grey prologue; the four-source prologue writes none.
    if (IsGreyMode(nMode))
        Raw(pFile, kTextEndData);
    return TRUE;
}

BOOL CPSExport::WriteImageRows(CFile* pFile, const CPSImageSource* pImage)
{
    const int w = pImage->GetImageWidth();
    const int nMode = pImage->GetColorMode();
    const BYTE* pPlanes[kMaxImageChannels] = {};
    // All planes are fetched before the first row is written, so a missing one adds no rows.
    for (int c = 0; c < PlanesOf(nMode); ++c) {
        pPlanes[c] = pImage->GetChannel(c);
        if (pPlanes[c] == nullptr)
            return FALSE;
    }
    std::unique_ptr<BYTE[]> pConverted(new (std::nothrow) BYTE[ConvertedRowsBytes(nMode, w)]);
    if (pConverted == nullptr)
        return FALSE;
    return WritePlaneRows(pFile, pPlanes, nMode, w, pImage->GetImageHeight(), pConverted.get());
}

// Does the work of WriteImage while holding just a band of rows in memory: the reader fills the
// band's planes, WritePlaneRows sends them out, and the next band reuses the same memory. pImage
// serves the two ways that lead to WriteImage.
BOOL CPSExport::WriteImageBands(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage)
{
    if (m_bSideFiles)
        return WriteImage(pFile, lpszEscapedName, pImage);
    // A file that cannot be read by bands is loaded whole, which also says why it fails.
    std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(lpszPath), lpszPath));
    // Up to here nothing has been written to pFile, so WriteImage can still start the picture from
    // its beginning.
    if (pReader == nullptr || !pReader->OpenFile(lpszPath) || !pReader->ReadHeader() || !pReader->BeginRows())
        return WriteImage(pFile, lpszEscapedName, pImage);
    // The facts of the file as it is now, as a loaded copy takes them.
    const int w = pReader->m_nWidth, h = pReader->m_nHeight, nMode = pReader->m_nColorMode;
    // The channel count must match exactly, so that each channel of the file gets a target below
    // and each target gets a channel.
    if (w < 1 || h < 1 || (!IsGreyMode(nMode) && !IsColourMode(nMode)) || pReader->m_nChannels != PlanesOf(nMode))
        return FALSE;
    // Bands of whole blocks of the file where they fit, else of as many rows as fit.
    const size_t nRow = PlaneRowBytes(w);
    // At least 1, because it is the divisor of the rounding below.
    const int nBlock = std::max(1, pReader->GetRowBlock());
    // With rows of 1000 bytes, four planes and 1,000,000 bytes for a band this gives 250 rows;
    // blocks of 16 then lower it to 240. The clamp keeps one row when even that is over the
    // budget, and no more than h.
    int nBandRows = int(std::clamp<size_t>(m_nImageBandBytes / (nRow * size_t(PlanesOf(nMode))), 1, size_t(h)));
    if (nBandRows >= nBlock)
        nBandRows -= nBandRows % nBlock;
    std::unique_ptr<BYTE[]> pBand(new (std::nothrow) BYTE[nRow * size_t(nBandRows) * size_t(PlanesOf(nMode))]);
    std::unique_ptr<BYTE[]> pConverted(new (std::nothrow) BYTE[ConvertedRowsBytes(nMode, w)]);
    if (pBand == nullptr || pConverted == nullptr)
        return FALSE;
    const BYTE* pPlanes[kMaxImageChannels] = {};
    pReader->SetRowBytes(int(nRow));
    for (int c = 0; c < PlanesOf(nMode); ++c) {
        // The planes lie one behind the other, each with room for nBandRows rows. WritePlaneRows
        // reads every band from the start of these planes.
        BYTE* pPlane = pBand.get() + size_t(c) * nRow * size_t(nBandRows);
        pReader->SetChannelTarget(c, pPlane);
        pPlanes[c] = pPlane;
    }
    // Asked after the buffers exist, so a picture that fails for lack of memory takes nothing from
    // the budget.
    if (!CheckDiskSpace(w, h, IsGreyMode(nMode) ? 1 : 4))
        return FALSE;
    if (IsGreyMode(nMode))
        WriteGreyPrologue(pFile, w, h);
    else
        WriteFourSourcePrologue(pFile, w, h);
    // The last band may be shorter: 100 rows in bands of 48 are read as 48, 48 and 4.
    for (int y = 0; y < h; y += nBandRows) {
        const int nRows = std::min(nBandRows, h - y);
        // By now the prologue and perhaps earlier bands are in pFile, so falling back to
        // WriteImage is no longer possible; the reader's reason is shown instead.
        if (!pReader->ReadRows(y, nRows)) {
            ShowCannotRead(lpszPath, pReader->GetRefusal());
            return FALSE;
        }
        if (!WritePlaneRows(pFile, pPlanes, nMode, w, nRows, pConverted.get()))
            return FALSE;
    }
    if (IsGreyMode(nMode))
        Raw(pFile, kTextEndData);
    return TRUE;
}

// Chooses between copying the TIFF's pixel bytes unchanged, pointing the PostScript at them in
// side-file mode, and decoding the file through WriteImageBands. The header alone decides,
// together with the colour mode of pImage.
BOOL CPSExport::WriteTiffImage(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage)
{
    if (pImage == nullptr)
        return FALSE;
    std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(lpszPath), lpszPath));
    if (pReader == nullptr || !pReader->OpenFile(lpszPath) || !pReader->ReadHeader())
        return FALSE;
    // The header's values stay in the reader object, which is all that is needed from here on; the
    // copy and the band reader open the file themselves.
    pReader->CloseFile();
    // Null when the file turns out to be in another format, which also leads to decoding.
    const auto* pTiff = dynamic_cast<const CTiffIO*>(pReader.get());
    const int nMode = pImage->GetColorMode();
    // Only bytes that are the picture's pixels as PostScript reads them are copied: 8-bit
    // uncompressed samples without extra channels, grey with 0 for black, and strips that
    // follow one another, stored top row first and left pixel first. Anything else is decoded.
    const bool bCopyable =
        pTiff != nullptr && pTiff->m_nCompression == kTiffCompressionNone && pTiff->m_nBitsPerSample == 8 &&
        pTiff->m_nSampleFormat == kTiffSampleUnsigned && pTiff->m_nOrientation == kTiffOrientationTopLeft &&
        pTiff->m_nChannels == pTiff->m_nSamplesPerPixel && pTiff->m_nColorMode == (IsGreyMode(nMode) ? IMAGE_MODE_GRAY : nMode) &&
        (nMode == IMAGE_MODE_CMYK || (IsGreyMode(nMode) && pTiff->m_nPhotometric == kTiffPhotometricMinIsBlack)) &&
        !(pTiff->m_bPlanar && pTiff->m_nStripCount == pTiff->m_nHeight * pTiff->m_nSamplesPerPixel) &&
        pTiff->AreStripsContiguous();
    // RGB is not copied, as its samples have to become CMYK first. A black-and-white picture is
    // copied when its file holds 8-bit grey. A planar file with one strip per row and plane, such
    // as 400 strips for 100 rows of CMYK, is decoded as well.
    if (!bCopyable)
        return WriteImageBands(pFile, lpszEscapedName, lpszPath, pImage);
    const int w = pTiff->m_nWidth;
    const int h = pTiff->m_nHeight;
    const DWORD nOffset = pTiff->GetChOffset();
    const BOOL bPlanar = pTiff->m_bPlanar;
    // Comes before the space checks because that way copies no pixels, it just refers to the TIFF.
    if (m_bSideFiles)
        return WriteTiffToSideFile(pFile, lpszEscapedName, pImage, nOffset, bPlanar, w, h);
    if (nMode == IMAGE_MODE_CMYK) {
        if (!CheckDiskSpace(w, h, 4))
            return FALSE;
        // Mixed samples need one string of 4 w bytes a row and go through colorimage; separate
        // planes go through the four sources, which take one row of each component in turn.
        if (!bPlanar) {
            Formatted(pFile, "\r\n%d %d 8 4", w, h);
            Raw(pFile, kTextComponents);
            Raw(pFile, kTextPicString);
            Raw(pFile, kTextColorImageArgs);
            Raw(pFile, kTextBeginData);
            Raw(pFile, kTextColorImage);
            if (!CopyImageFileData(pFile, pImage, nOffset, FALSE, w, h))
                return FALSE;
            Raw(pFile, kTextEndData);
            return TRUE;
        }
        WriteFourSourcePrologue(pFile, w, h);
        return CopyImageFileData(pFile, pImage, nOffset, TRUE, w, h);
    }
    if (!CheckDiskSpace(w, h, 1))
        return FALSE;
    WriteGreyPrologue(pFile, w, h);
    if (!CopyImageFileData(pFile, pImage, nOffset, FALSE, w, h))
        return FALSE;
    Raw(pFile, kTextEndData);
    return TRUE;
}

// Copies the pixel bytes at nOffset of the picture's own file to pFile. The caller has made sure
// that they are uncompressed, 8 bits deep and in one run, and has written the prologue that fits
// bPlanar.
BOOL CPSExport::CopyImageFileData(CFile* pFile, const CPSImageSource* pImage, DWORD nOffset, BOOL bPlanar, int nWidth,
                                  int nHeight)
{
    const CString strPath = pImage->GetFileName();
    const int nChannels = pImage->GetColorMode() == IMAGE_MODE_CMYK ? 4 : 1;
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        ShowCannotOpen(strPath);
        return FALSE;
    }
    const size_t w = size_t(std::max(nWidth, 0));
    const size_t h = size_t(std::max(nHeight, 0));
    if (nChannels == 4 && bPlanar) {
        // Bands of rows: each plane's rows of the band are read in one go and written
        // interleaved row by row, as the four data sources read them.
        const size_t nBandRows = std::max<size_t>(1, std::min(h, kCopyChunk / 4 / std::max<size_t>(w, 1)));
        std::unique_ptr<BYTE[]> pBand(new (std::nothrow) BYTE[nBandRows * w * 4]);
        if (pBand == nullptr)
            return FALSE;
        for (size_t y = 0; y < h; y += nBandRows) {
            const size_t nRows = std::min(nBandRows, h - y);
            for (size_t j = 0; j < 4; ++j) {
                // Plane j begins w * h * j bytes after nOffset. For w = 100, h = 50, plane 2 and
                // row 10 that is 100 * (100 + 10) = 11000 bytes.
                file.Seek(LONGLONG(nOffset + w * (h * j + y)), CFile::begin);
                // Each plane's place in the band is nBandRows rows long even when the last band
                // has fewer, so the writing loop below finds it by the same formula.
                if (!ReadExactly(file, pBand.get() + j * nBandRows * w, nRows * w)) {
                    ShowFileTooShort(strPath);
                    return FALSE;
                }
            }
            for (size_t i = 0; i < nRows; ++i) {
                for (size_t j = 0; j < 4; ++j)
                    pFile->Write(pBand.get() + j * nBandRows * w + i * w, UINT(w));
            }
        }
        return TRUE;
    }
    // One run of bytes: rows of w (grey) or 4 w (chunky CMYK) bytes.
    ULONGLONG nLeft = ULONGLONG(w) * h * ULONGLONG(nChannels);
    // An empty picture gives a chunk of 0 and skips the loop below; the buffer still gets one
    // byte.
    const size_t nChunk = size_t(std::min<ULONGLONG>(nLeft, kCopyChunk));
    std::unique_ptr<BYTE[]> pChunk(new (std::nothrow) BYTE[std::max<size_t>(nChunk, 1)]);
    if (pChunk == nullptr)
        return FALSE;
    file.Seek(LONGLONG(nOffset), CFile::begin);
    while (nLeft > 0) {
        const size_t n = size_t(std::min<ULONGLONG>(nLeft, nChunk));
        // Chunks before this one are already in pFile when the file ends early.
        if (!ReadExactly(file, pChunk.get(), n)) {
            ShowFileTooShort(strPath);
            return FALSE;
        }
        pFile->Write(pChunk.get(), UINT(n));
        nLeft -= n;
    }
    return TRUE;
}
