// CPSExport's side-file mode: picture data kept out of the PostScript, in a file beside it
// (".exf") or in the pictures' own files, which the PostScript opens at print time. The
// Export command never switches it on; the writer keeps it whole.
#include "Dudoviza/output/dibhelpers.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/output/psimagesource.h"
#include "outside/convert/convert.h"
#include "outside/general/imagefile.h"
#include "outside/general/messages.h"
#include "outside/picfile/imagereader.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UINT kSideStopIconStyle = 0x10;
// Bytes of a Targa file's fixed header; its first byte counts the identification field
// that follows it.
constexpr UINT kTargaHeaderBytes = 18;
// 14 bytes of file header and 40 of BITMAPINFOHEADER.
constexpr int kBitmapFileHeaderBytes = 54;
constexpr size_t kEscapedNameRoom = 1024;

// The file name part of a path and where it starts.
size_t NameStart(const std::string& path)
{
    // Without a slash the name starts at 0; for "/a/b.ps" it starts at 3.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The side file of an output: the output's name up to and including its first dot, then
// "exf" (card.ps gives card.exf); a name without a dot gets ".exf".
CString SideFileName(const CString& strOutput)
{
    const std::string path = strOutput.str();
    // The search begins at the name, so a dot in a folder does not count: "out.v1/card.ps" gives
    // "out.v1/card.exf". With several dots the first one decides, and "card.v2.ps" gives
    // "card.exf".
    const size_t dot = path.find('.', NameStart(path));
    return dot == std::string::npos ? CString((path + ".exf").c_str()) : CString((path.substr(0, dot + 1) + "exf").c_str());
}

// The same path with the extension of its name replaced by ext (with its dot), or ext
// appended to a name without one.
std::string ReplaceExtension(const std::string& path, const char* ext)
{
    // Here the last dot decides, unlike in SideFileName: "pic.v2.tif" with ".exf" gives
    // "pic.v2.exf". A dot that lies before the name belongs to a folder, so "a.b/pic" gets the
    // extension appended.
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < NameStart(path))
        return path + ext;
    return path.substr(0, dot) + ext;
}

size_t SidePlaneRow(int nWidth)
{
    return AlignRowBytes(static_cast<long long>(nWidth) * 8);
}

// Writes the first nChannels planes of a picture as they are, row after row without padding.
BOOL WritePlanes(CFile& file, const CPSImageSource* pImage, int nChannels)
{
    // The planes follow one another at w * h bytes each, which is the spacing that the written
    // setfileposition offsets count on.
    const int w = pImage->GetImageWidth(), h = pImage->GetImageHeight();
    const size_t nRow = SidePlaneRow(w);
    for (int c = 0; c < nChannels; ++c) {
        const BYTE* pPlane = pImage->GetChannel(c);
        if (pPlane == nullptr)
            return FALSE;
        for (int y = 0; y < h; ++y)
            file.Write(pPlane + size_t(y) * nRow, UINT(w));
    }
    return TRUE;
}

std::string Escaped(LPCTSTR lpszPath)
{
    // Every character may need a backslash, hence the doubled room. EscapeBackslashes cuts what
    // goes beyond it.
    std::vector<char> buffer(kEscapedNameRoom * 2);
    CPSExport::EscapeBackslashes(lpszPath, buffer.data(), buffer.size());
    return buffer.data();
}

} // namespace

// Gives the bare name without its folder: "pics/a.tif" becomes "a.exf".
CString CPSExport::MakeExfName(const CString& strPath)
{
    const std::string path = strPath.str();
    return CString(ReplaceExtension(path.substr(NameStart(path)), ".exf").c_str());
}

// Keeps the folder, unlike MakeExfName: "pics/a.tif" becomes "pics/a.exp".
CString CPSExport::MakeExpName(const CString& strPath)
{
    return CString(ReplaceExtension(strPath.str(), ".exp").c_str());
}

// Makes m_SideFile ready for writing and may be called for every picture; after the first success
// it returns at once.
BOOL CPSExport::OpenSideFile()
{
    // Without side files the data is in the output itself, so that is the name recorded.
    if (!m_bSideFiles) {
        m_strSideFile = m_strOutputPath;
        return TRUE;
    }
    // Opening again with modeCreate would empty the file and lose the pictures already in it.
    if (m_bSideFileOpen)
        return TRUE;
    m_strSideFile = SideFileName(m_strOutputPath);
    if (!m_SideFile.Open(m_strSideFile, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        CString strText = "Cannot create the picture data file ";
        strText += m_strSideFile;
        GShowMessage(strText, kSideStopIconStyle);
        return FALSE;
    }
    m_bSideFileOpen = 1;
    // Counts the bytes written so far. The methods that add a picture raise it themselves after
    // its data, since the file's own position is not asked for.
    m_nSideFileOffset = 0;
    return TRUE;
}

// Looks a picture up by its path, without regard to upper and lower case, among the records whose
// nReserved is 0. Returns a pointer to the list's own record, or null when there is none.
ExImageInfo* CPSExport::FindImageInSideFile(const CString& strPath)
{
    for (ExImageInfo& info : m_ImageList) {
        if (info.nReserved == 0 && info.strPath.CompareNoCase(strPath) == 0)
            return &info;
    }
    return nullptr;
}

// Notes a picture in m_ImageList and, when the information file is wanted and open, describes it
// there. The record takes the current m_nSideFileOffset, so call this before that is raised for
// the picture's data.
void CPSExport::AddImageRecord(const CString& strPath, int nWidth, int nHeight, int nChannels, int nReserved,
                               BOOL bInOwnFile)
{
    // WriteImageToSideFile has already opened the file at this point, so for its calls this
    // returns at once.
    if (!bInOwnFile)
        OpenSideFile();
    ExImageInfo info;
    info.strPath = strPath;
    info.nWidth = nWidth;
    info.nHeight = nHeight;
    info.nChannels = nChannels;
    info.nOffset = m_nSideFileOffset;
    info.nReserved = nReserved;
    // For a picture left in its own file this is 0, and nOffset then does not tell where its
    // pixels are.
    info.bInSideFile = bInOwnFile ? 0 : 1;
    m_ImageList.AddTail(info);
    if (!m_bWriteImageInfo || m_InfoFile.m_hFile == CFile::hFileNull)
        return;
    CString strText = "*********************";
    strText += strPath;
    strText += "*********************";
    strText += nChannels == 3 ? "\r\n\tMode:\tRGB" : nChannels == 4 ? "\r\n\tMode:\tCMYK" : "\r\n\tMode:\tGray";
    CString strNumbers;
    strNumbers.Format("\r\n\tWidth:\t%d\r\n\tHeight:\t%d\r\n\toffset:\t%d\r\n\r\n", nWidth, nHeight, m_nSideFileOffset);
    strText += strNumbers;
    m_InfoFile.Write(strText.c_str(), UINT(strText.GetLength()));
}

// Appends the picture to the side file as four whole planes, C first and K last. CMYK planes are
// written as they are; RGB is converted on the way.
BOOL CPSExport::WriteCMYKToSideFile(const CPSImageSource* pImage)
{
    const int w = pImage->GetImageWidth(), h = pImage->GetImageHeight();
    const size_t nRow = SidePlaneRow(w);
    if (pImage->GetColorMode() != IMAGE_MODE_RGB)
        return WritePlanes(m_SideFile, pImage, 4);
    std::vector<BYTE> rows(nRow * 4);
    BYTE* const pDest[4] = {rows.data(), rows.data() + nRow, rows.data() + 2 * nRow, rows.data() + 3 * nRow};
    // The file needs one whole plane after another, while a conversion gives all four components
    // of a row. So each row is converted once per plane and a single component is kept: 100 rows
    // take 400 conversions, but the buffer stays at four rows.
    for (int c = 0; c < 4; ++c) {
        for (int y = 0; y < h; ++y) {
            const BYTE* const pSource[3] = {pImage->GetChannel(0) + size_t(y) * nRow,
                                            pImage->GetChannel(1) + size_t(y) * nRow,
                                            pImage->GetChannel(2) + size_t(y) * nRow};
            if (!ConvertRowsRGBToCMYK(pSource, pDest, int(nRow), w, w, 1))
                return FALSE;
            m_SideFile.Write(pDest[c], UINT(w));
        }
    }
    return TRUE;
}

// The counterpart of WriteCMYKToSideFile with three planes: RGB is written as it is, and CMYK is
// converted row by row, once for each of R, G and B.
BOOL CPSExport::WriteRGBToSideFile(const CPSImageSource* pImage)
{
    const int w = pImage->GetImageWidth(), h = pImage->GetImageHeight();
    const size_t nRow = SidePlaneRow(w);
    if (pImage->GetColorMode() == IMAGE_MODE_RGB)
        return WritePlanes(m_SideFile, pImage, 3);
    std::vector<BYTE> rows(nRow * 3);
    BYTE* const pDest[3] = {rows.data(), rows.data() + nRow, rows.data() + 2 * nRow};
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < h; ++y) {
            const BYTE* pSource[4];
            for (int s = 0; s < 4; ++s)
                pSource[s] = pImage->GetChannel(s) + size_t(y) * nRow;
            if (!ConvertRowsCMYKToRGB(pSource, pDest, int(nRow), w, w, 1, 0))
                return FALSE;
            m_SideFile.Write(pDest[c], UINT(w));
        }
    }
    return TRUE;
}

BOOL CPSExport::WriteGrayToSideFile(const CPSImageSource* pImage)
{
    const int w = pImage->GetImageWidth(), h = pImage->GetImageHeight();
    const BYTE* pPlane = pImage->GetChannel(0);
    if (pPlane == nullptr)
        return FALSE;
    const size_t nRow = SidePlaneRow(w);
    for (int y = 0; y < h; ++y)
        m_SideFile.Write(pPlane + size_t(y) * nRow, UINT(w));
    return TRUE;
}

// Puts the pixels into the side file unless the picture's path is already listed, and writes
// PostScript to pFile that opens the side file, moves to the planes, draws them and closes it
// again. pFile itself gets no pixel data.
BOOL CPSExport::WriteImageToSideFile(CFile* pFile, const CPSImageSource* pImage, int nWidth, int nHeight)
{
    if (!OpenSideFile())
        return FALSE;
    const CString strPath = pImage->GetFileName();
    const ExImageInfo* pFound = FindImageInSideFile(strPath);
    // Taken before the offset is raised below, so for a new picture it is the place where its
    // first plane will start.
    const long nOffset = pFound != nullptr ? pFound->nOffset : m_nSideFileOffset;
    const long nPlane = long(nWidth) * long(nHeight);
    const std::string strSide = Escaped(m_strSideFile);
    const int nMode = pImage->GetColorMode();
    // Pictures already in the side file are read from where they are; only new ones are
    // added (one copy of each, whichever form is written).
    if (nMode == IMAGE_MODE_RGB || nMode == IMAGE_MODE_CMYK) {
        // The setting decides the form in the file, not the picture's own mode, so either mode may
        // be converted.
        const int nChannels = m_bCMYKImages ? 4 : 3;
        if (!CheckDiskSpace(nWidth, nHeight, nChannels))
            return FALSE;
        // The order matters: the record needs the offset from before the data, and the offset is
        // raised after it. A picture of 100 by 50 with 4 channels raises it by 20000.
        if (pFound == nullptr) {
            AddImageRecord(strPath, nWidth, nHeight, nChannels, 0, FALSE);
            if (!(m_bCMYKImages ? WriteCMYKToSideFile(pImage) : WriteRGBToSideFile(pImage)))
                return FALSE;
            m_nSideFileOffset += int(nChannels * nPlane);
        }
        if (m_bCMYKImages) {
            WriteCMYKColorSpace(pFile);
            WriteCMYKImageHeader(pFile, nWidth, nHeight);
        } else {
            WriteRGBColorSpace(pFile);
            WriteRGBImageHeader(pFile, nWidth, nHeight);
        }
        WriteTrue(pFile);
        // The same file is opened once for each component, because every source needs a reading
        // position of its own.
        for (int i = 0; i < nChannels; ++i)
            WriteDataSourceDef(pFile, i, strSide.c_str());
        // With nOffset 1000 and planes of 5000 bytes the sources start at 1000, 6000, 11000 and,
        // for CMYK, 16000.
        for (int i = 0; i < nChannels; ++i)
            WriteDataSourcePosition(pFile, i, nOffset + i * nPlane);
        if (m_bCMYKImages)
            WriteDataSources4Image(pFile, 0);
        else
            WriteDataSources3Image(pFile, 0);
        for (int i = 0; i < nChannels; ++i)
            WriteDataSourceClose(pFile, i);
        return TRUE;
    }
    if (!CheckDiskSpace(nWidth, nHeight, 1))
        return FALSE;
    if (pFound == nullptr)
        AddImageRecord(strPath, nWidth, nHeight, 1, 0, FALSE);
    WriteGrayColorSpace(pFile);
    WriteGrayImageHeader(pFile, nWidth, nHeight);
    // The pixels go to m_SideFile and the text to pFile, so writing them between the header and
    // the source definition does not disturb the PostScript.
    if (pFound == nullptr) {
        if (!WriteGrayToSideFile(pImage))
            return FALSE;
        m_nSideFileOffset += int(nPlane);
    }
    WriteDataSourceDef(pFile, 0, strSide.c_str());
    WriteDataSourcePosition(pFile, 0, nOffset);
    WriteDataSourceImage(pFile, 0);
    WriteDataSourceClose(pFile, 0);
    return TRUE;
}

// Copies no pixels: the PostScript opens the TIFF itself at nOffset. That works because
// WriteTiffImage comes here just for uncompressed 8-bit samples in contiguous strips.
BOOL CPSExport::WriteTiffToSideFile(CFile* pFile, LPCTSTR lpszEscapedName, const CPSImageSource* pImage, DWORD nOffset,
                                    BOOL bPlanar, int nWidth, int nHeight)
{
    const CString strPath = pImage->GetFileName();
    const long nPlane = long(nWidth) * long(nHeight);
    if (pImage->GetColorMode() == IMAGE_MODE_CMYK) {
        // TRUE says that the data stays in the picture's own file, so no side file is opened for
        // it.
        AddImageRecord(strPath, nWidth, nHeight, 4, 0, TRUE);
        WriteCMYKColorSpace(pFile);
        WriteCMYKImageHeader(pFile, nWidth, nHeight);
        if (bPlanar) {
            WriteTrue(pFile);
            for (int i = 0; i < 4; ++i)
                WriteDataSourceDef(pFile, i, lpszEscapedName);
            // Each plane is nPlane bytes long and follows the one before it directly, as the
            // strips are contiguous.
            for (int i = 0; i < 4; ++i)
                WriteDataSourcePosition(pFile, i, long(nOffset) + i * nPlane);
            WriteDataSources4Image(pFile, 0);
            for (int i = 0; i < 4; ++i)
                WriteDataSourceClose(pFile, i);
            return TRUE;
        }
        // Mixed CMYK samples come from one source, so the header's last flag is false and the
        // single-source ending below serves it as well as grey.
        WriteFalse(pFile);
    } else {
        AddImageRecord(strPath, nWidth, nHeight, 1, 0, TRUE);
        WriteGrayColorSpace(pFile);
        // The copied samples are 8 bits, also for a black-and-white picture.
        WriteGrayImageHeader(pFile, nWidth, nHeight);
    }
    WriteDataSourceDef(pFile, 0, lpszEscapedName);
    WriteDataSourcePosition(pFile, 0, long(nOffset));
    WriteDataSourceImage(pFile, 0);
    WriteDataSourceClose(pFile, 0);
    return TRUE;
}

BOOL CPSExport::WriteTargaImage(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage)
{
    // The PostScript written below reads the file's own samples as RGB, so CMYK output and
    // pictures of another mode take the normal way.
    if (m_bCMYKImages || pImage == nullptr || pImage->GetColorMode() != IMAGE_MODE_RGB)
        return WriteImage(pFile, lpszEscapedName, pImage);
    CFile targa;
    BYTE header[kTargaHeaderBytes];
    if (!targa.Open(lpszPath, CFile::modeRead | CFile::typeBinary) || targa.Read(header, sizeof header) != sizeof header)
        return FALSE;
    // Width and height are stored low byte first: 128 and 2 give 128 + 2 * 256 = 640.
    const int nWidth = header[12] | header[13] << 8;
    const int nHeight = header[14] | header[15] << 8;
    WriteRGBColorSpace(pFile);
    WriteInterleavedRGBImageHeader(pFile, nWidth, nHeight);
    WriteDataSourceDef(pFile, 0, lpszEscapedName);
    // The pixels start after the header and the identification field: a first byte of 26 gives 18
    // + 26 = 44.
    WriteDataSourcePosition(pFile, 0, long(kTargaHeaderBytes) + header[0]);
    WriteDataSourceImage(pFile, 0);
    WriteDataSourceClose(pFile, 0);
    return TRUE;
}

// Writes the bitmap's rows to a ".pmb" file beside it, in RGB order and without padding, and then
// PostScript that reads that file as one source of mixed samples.
BOOL CPSExport::WriteBitmapImage(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage)
{
    if (m_bCMYKImages || pImage == nullptr || pImage->GetColorMode() != IMAGE_MODE_RGB)
        return WriteImage(pFile, lpszEscapedName, pImage);
    BYTE header[kBitmapHeaderBufferSize];
    if (!ReadBitmapHeader(lpszPath, header))
        return FALSE;
    BITMAPINFOHEADER info;
    // Copied out of the byte buffer, which need not be aligned for the structure.
    std::memcpy(&info, header, sizeof info);
    // A height below 1 includes bitmaps stored top row first, which have a negative biHeight.
    // These and other depths are left to WriteImage.
    if (info.biBitCount != 24 || info.biWidth < 1 || info.biHeight < 1)
        return WriteImage(pFile, lpszEscapedName, pImage);
    const int w = info.biWidth, h = info.biHeight;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of samples and
    // takes 16.
    const size_t nStride = AlignRowBytes(static_cast<long long>(w) * 24);
    const std::string strRows = ReplaceExtension(lpszPath, ".pmb");
    CFile source, rows;
    if (!source.Open(lpszPath, CFile::modeRead | CFile::typeBinary) ||
        !rows.Open(strRows.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    std::vector<BYTE> row(nStride);
    source.Seek(kBitmapFileHeaderBytes, CFile::begin);
    for (int y = 0; y < h; ++y) {
        if (source.Read(row.data(), UINT(nStride)) != nStride)
            return FALSE;
        // A bitmap stores blue first; swapping the outer bytes of each pixel gives the red, green,
        // blue order that the colour space expects.
        for (int x = 0; x < w; ++x)
            std::swap(row[size_t(x) * 3], row[size_t(x) * 3 + 2]);
        // Leaves the padding out, since the image header gives just the width. The rows keep the
        // order of the bitmap, which for a positive height is bottom row first.
        rows.Write(row.data(), UINT(w * 3));
    }
    rows.Close();
    WriteRGBColorSpace(pFile);
    WriteInterleavedRGBImageHeader(pFile, w, h);
    WriteDataSourceDef(pFile, 0, Escaped(strRows.c_str()).c_str());
    // The ".pmb" file has no header, so its samples start at 0.
    WriteDataSourcePosition(pFile, 0, 0);
    WriteDataSourceImage(pFile, 0);
    WriteDataSourceClose(pFile, 0);
    return TRUE;
}
