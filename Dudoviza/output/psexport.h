// CPSExport writes one PostScript or EPS file. The Export command makes one on its stack for
// one export; while the document is written every drawing object receives the open file and
// this object and calls its one-operator writers for its paths, line attributes, colours and
// transforms.
//
// Each writer formats one operator into a stack buffer and writes exactly those bytes with
// one Write call. Every operator begins with "\r\n", so each stands at the start of its own
// line and no line end follows the last one. The operators are procedures of the prolog that
// the export copies into every file; the writer only uses them.
//
// Numbers are written by one rule, the C run time's _gcvt with 10 significant digits: "72.",
// "0.", "0.5", "595.2755905", and below 0.1 or from 1e10 on "5.e-002", "1.23456789e+010".
// Integers are plain decimal; only the skew factor has the fixed form "%8.4f".
//
// A failing write (a full disk) throws the file's exception; nothing here catches it.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/pspathwriter.h"
#include "platform/core/cstring.h"
#include "platform/core/file.h"
#include "platform/core/list.h"
#include "platform/core/types.h"

#include <ctime>
#include <string>
#include <vector>

// setlinejoin's mitred join and setlinecap's projecting square cap.
constexpr int kPSJoinMiter = 0;
constexpr int kPSCapProjecting = 2;

class CFMatrix;
class COrvantaDoc;
class CAllLayer;
class CPSImageSource;
struct COLORSTRUCT;

// An image placed in or referenced by the output.
struct ExImageInfo {
    CString strPath;
    int nWidth = 0;
    int nHeight = 0;
    int nChannels = 0;
    // Where its data starts in the side file.
    int nOffset = 0;
    int nReserved = 0;
    // 1 when its data went into the side file, 0 when it is read from the image's own file.
    int bInSideFile = 0;
};

// The DOS binary header of an EPS file being embedded.
struct EPSBINARYHEADER {
    DWORD dwPSOffset = 0;
    DWORD dwPSLength = 0;
    DWORD dwMetaOffset = 0;
    DWORD dwMetaLength = 0;
    DWORD dwTiffOffset = 0;
    DWORD dwTiffLength = 0;
    WORD wChecksum = 0;
};

// What the Export dialog hands to the document export.
struct PSExportRequest {
    // The full path as chosen, and its file title.
    CString strPathName;
    CString strFileTitle;
    // 1 PostScript, 2 EPS, 3 DXF.
    int nFormat = 1;
    BOOL bPreview = FALSE;
    int nPreviewDpi = 72;
    int bTextToCurves = 0;
    BYTE bFullImagePath = 0;
};

class CPSExport : public CPSPathWriter {
public:
    // lpszPathName is the full path chosen in the export dialog. The image-data budget is the
    // free space of the file system that will hold it, less a reserve.
    explicit CPSExport(LPCTSTR lpszPathName);
    ~CPSExport();
    CPSExport(const CPSExport&) = delete;
    CPSExport& operator=(const CPSExport&) = delete;

    void WriteGSave(CFile* pFile);
    void WriteGRestore(CFile* pFile);
    void WriteNewPath(CFile* pFile);
    void WriteClosePath(CFile* pFile) override;
    void WriteMoveTo(CFile* pFile, double x, double y) override;
    void WriteMoveTo(CFile* pFile, const CFPoint& p) { WriteMoveTo(pFile, p.x, p.y); }
    void WriteLineTo(CFile* pFile, double x, double y) override;
    void WriteLineTo(CFile* pFile, const CFPoint& p) { WriteLineTo(pFile, p.x, p.y); }
    void WriteCurveTo(CFile* pFile, double x1, double y1, double x2, double y2, double x3, double y3) override;
    void WriteCurveTo(CFile* pFile, const CFPoint& c1, const CFPoint& c2, const CFPoint& end)
    {
        WriteCurveTo(pFile, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
    }
    void WriteStroke(CFile* pFile);
    void WriteFill(CFile* pFile);
    void WriteEoFill(CFile* pFile);
    void WriteClip(CFile* pFile);
    // The clip container's clip procedure.
    void WriteClipProc(CFile* pFile);
    void WriteLineWidth(CFile* pFile, double width);
    // Values PostScript does not know are written as the screen pen draws them: a join above
    // 2 (or below 0) as bevel, a cap as round.
    void WriteLineJoin(CFile* pFile, int nJoin);
    void WriteLineCap(CFile* pFile, int nCap);
    void WriteRGBColor(CFile* pFile, BYTE r, BYTE g, BYTE b);
    void WriteCMYKColor(CFile* pFile, BYTE c, BYTE m, BYTE y, BYTE k);
    // By the colour's model: 1 RGB, 2 CMYK, 3 through RGB, 6 a separation colour named after
    // the colour, any other through CMYK.
    void WriteColor(CFile* pFile, const COLORSTRUCT* pColor);
    void WriteScale(CFile* pFile, double sx, double sy);
    // Ends with a line end of its own.
    void WriteTranslate(CFile* pFile, double tx, double ty);
    void WriteRotate(CFile* pFile, double angle);
    void WriteFlipY(CFile* pFile);
    void WriteFlipX(CFile* pFile);
    // A skew by the angle (degrees) from the vertical: factor tan(90 - angle).
    void WriteSkew(CFile* pFile, float angle);
    void WriteConcat(CFile* pFile, const CFMatrix& matrix);
    void WriteEllipse(CFile* pFile, double d1, double d2, double d3, double d4, double d5, double d6);
    void WriteAnyEllipse(CFile* pFile, double d1, double d2, double d3, double d4, double d5, double d6, double d7);
    void WriteArc(CFile* pFile, double cx, double cy, double r, double a1, double a2);
    void WriteArcTo(CFile* pFile, double x1, double y1, double x2, double y2, double r);
    // A closed rectangle path.
    void WriteRect(CFile* pFile, double x0, double y0, double x1, double y1);
    // A rectangle path with round corners, left open for the caller.
    void WriteRoundRect(CFile* pFile, double x0, double y0, double x1, double y1, double r);

    // The current drawing of pDoc as one PostScript or EPS file; TRUE when it was completed.
    // The file is written under a temporary name beside the chosen one and renamed only when
    // complete, so a failed export leaves no partial file under the chosen name. Built in
    // Dudoviza/export (target dudoviza_export), above the document model.
    BOOL ExportPostScript(COrvantaDoc* pDoc, const PSExportRequest& request);
    // After a completed export that names image files (side-file mode): shows which image
    // files and which side file the output needs beside it, and writes the same text into
    // strOutputPath + "_info.txt". The path is the file written, with the extension the
    // export added, so that the message names a file that exists. A list file that cannot be
    // made is left out silently.
    void ReportImageFiles(const CString& strOutputPath);
    // After the trailer of an EPS that began with kEpsBinaryHeaderSize reserved bytes: the line
    // end, the preview (WritePreview) and the binary header that places the PostScript and
    // the TIFF sections, written over the reserved bytes.
    BOOL WritePreviewSection(CFile* pFile, CAllLayer* pAll, const CFRect& box, int nWidth, int nHeight);
    // The TIFF preview of box at nWidth x nHeight pixels, drawn by RenderPreview.
    BOOL WritePreview(CFile* pFile, CAllLayer* pAll, const CFRect& box, int nWidth, int nHeight);
    // The items of the output layers inside box drawn on a white picture of nWidth x nHeight
    // pixels, as 24-bit rows the way a bitmap holds them (see WriteTiffPreview); empty when
    // the picture has no pixels or no memory.
    static std::vector<BYTE> RenderPreview(CAllLayer* pAll, const CFRect& box, int nWidth, int nHeight);
    static constexpr int kEpsBinaryHeaderSize = 32;
    // The union of the bounds of the items of the output layers, grown where a mitred corner
    // or a projecting cap reaches past half the line width; 0, 0, 0, 0 without any.
    CFRect ComputeOutputBounds() const;
    // The output rectangle of an EPS with preview: the same union over every layer's items,
    // whatever the output flags.
    void ClipToAllItems();
    // The miter limit the setup sets for the page: a sharper corner is bevelled.
    static constexpr double kMiterLimit = 2.6131;
    // The comment lines up to %%EndComments, with the box as left, top, right, bottom.
    // The creation date is the local time of the export.
    void WriteDSCHeader(CFile* pFile, BOOL bPostScript, const CFRect& box, const CString& strTitle);
    // A creation date as the header comment holds it, with English names whatever the
    // locale: "Monday, March 02, 1998, 14:05:09".
    static std::string CreationDateText(const std::tm& when);
    // The prolog file of the program folder, copied unchanged.
    BOOL CopyProlog(CFile* pFile, BOOL bPostScript);
    // From the end of the prolog's resource to the page's own operators, and from the end of
    // the page to the end of the file.
    void WriteEndPrologue(CFile* pFile);
    void WriteSetup(CFile* pFile);
    void WritePageClip(CFile* pFile);
    void WriteTrailer(CFile* pFile, BOOL bPostScript);

    // The EPS preview: an uncompressed big-endian RGB TIFF of nWidth x nHeight pixels, top row
    // first, from 24-bit rows as a bitmap holds them (bottom row first, blue green red, each
    // row padded to four bytes). A picture without pixels is no valid TIFF: then nothing is
    // written and the result is FALSE.
    static BOOL WriteTiffPreview(CFile* pFile, const BYTE* pRows, int nWidth, int nHeight);
    // Turns one TIFF value of nSize bytes, built in the machine's byte order, into the file's
    // (most significant byte first), in place: 2 and 4 bytes as numbers, 12 bytes as a
    // directory entry (tag, type, count, and the value as the type and count say).
    static void SwapTiffBytes(BYTE* pData, int nSize);

    // The image-data budget for a file system with nFreeBytes free: those less a reserve of
    // 1,024,000 bytes, or 0 when there is less.
    static ULONGLONG ImageBudget(ULONGLONG nFreeBytes);

    // Placement of the linked image and the placed EPS object; they write nothing.
    // TRUE when the corner at P0 between the edges to P1 and P3 is 0.01 degree or more off a
    // right angle (P2 is not used).
    static BOOL IsSkewedCorner(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    // 1 or 0 by the side of the edge P0 P1 on which P2 lies.
    static int GetCornerOrientation(int x0, int y0, int x1, int y1, int x2, int y2, int nUnused1, int nUnused2);
    // The direction of the edge P0 P1 in [0, 360) degrees with y growing downward, and the
    // raw angle between the edge and the horizontal.
    static void GetEdgeAngle(float x0, float y0, float x1, float y1, double* pAngle, double* pRaw);

    // Members no part of the program calls.
    void WriteFixedTranslate(CFile* pFile);
    // WriteEllipse, with bPath set framed by a moveto to (d1, d2) and a closepath.
    void WriteEllipsePath(CFile* pFile, double d1, double d2, double d3, double d4, double d5, double d6, BOOL bPath);
    static void MillimetresToPoints(double& a, double& b, double& c, double& d);
    // From the box (x0, y0)-(x1, y1) and the angle points (ax, ay) and (bx, by): the centre,
    // the half axes, their ratio and the start and end angles in degrees.
    static void GetEllipseFromCorners(double x0, double y0, double x1, double y1, double ax, double ay, double bx,
                                      double by, double& cx, double& cy, double& a, double& b, double& ratio,
                                      double& startAngle, double& endAngle);
    void WriteOperatorBP(CFile* pFile);
    void WriteOperatorEP(CFile* pFile);
    void WriteOperatorAtE(CFile* pFile, double d1, double d2, double d3, double d4);
    void WriteOperatorO(CFile* pFile, int n);
    void WriteOperatorAtg(CFile* pFile, int n);
    void WriteOperatorR(CFile* pFile, int n);
    void WriteOperatorAtG(CFile* pFile, int n);
    // Two rows of four colour components (0-255, written divided by 255) each with an
    // integer, then five integers, three numbers and one integer.
    void WriteOperatorAtk(CFile* pFile, const int row1[5], const int row2[5], const int ints[5], const double nums[3],
                          int nLast);
    void WriteOperatorB(CFile* pFile);

    COrvantaDoc* m_pDoc = nullptr;
    // The output rectangle in points: left, top, width, height.
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    // Set by the Export command: colour images with four channels (1) or three (0).
    int m_bCMYKImages = 0;
    int m_bTextToCurves = 0;
    BYTE m_bFullImagePath = 0;
    int m_bSideFiles = 0;
    CString m_strSideFile;
    int m_nSideFileOffset = 0;
    int m_bSideFileOpen = 0;
    CString m_strOutputPath;
    CList<ExImageInfo> m_ImageList;
    // Bytes that image data may still take on the output's file system. 64-bit: today's
    // disks hold more than 4 GB, which a 32-bit budget would wrap into "disk full".
    ULONGLONG m_dwFreeSpace = 0;
    CFile m_SideFile;
    CFile m_InfoFile;
    int m_bWriteImageInfo = 0;
    EPSBINARYHEADER m_EpsHeader;
    // ---- Pictures and EPS files placed in the output (psimage*.cpp, epsembed.cpp) ----
    // The one-line writers of the picture operators.
    void WriteGrayColorSpace(CFile* pFile);
    void WriteRGBColorSpace(CFile* pFile);
    void WriteCMYKColorSpace(CFile* pFile);
    void WriteGrayImageHeader(CFile* pFile, int nWidth, int nHeight);
    void WriteBilevelImageHeader(CFile* pFile, int nWidth, int nHeight);
    void WriteRGBImageHeader(CFile* pFile, int nWidth, int nHeight);
    void WriteCMYKImageHeader(CFile* pFile, int nWidth, int nHeight);
    void WriteInterleavedRGBImageHeader(CFile* pFile, int nWidth, int nHeight);
    void WriteTrue(CFile* pFile);
    void WriteFalse(CFile* pFile);
    // A data source reading the file lpszName (escaped, see EscapeBackslashes): by its full
    // path with m_bFullImagePath, else by its name alone.
    void WriteDataSourceDef(CFile* pFile, int nIndex, LPCTSTR lpszName);
    void WriteDataSourceImage(CFile* pFile, int nIndex);
    void WriteDataSources3Image(CFile* pFile, int nFirst);
    void WriteDataSources4Image(CFile* pFile, int nFirst);
    void WriteDataSourceClose(CFile* pFile, int nIndex);
    void WriteDataSourcePosition(CFile* pFile, int nIndex, long nOffset);

    // A file path as the contents of a PostScript string: every backslash doubled, and the
    // parentheses escaped, so that a name cannot end the string early. At most nBuffer bytes
    // with the closing zero; a path that does not fit is cut.
    static void EscapeBackslashes(LPCTSTR lpszPath, char* pBuffer, size_t nBuffer);
    // The picture, decoded into its channel planes, as inline data (or, in side-file mode,
    // read from the side file at print time). FALSE when it could not be written.
    BOOL WriteImage(CFile* pFile, LPCTSTR lpszEscapedName, const CPSImageSource* pImage);
    // An uncompressed 8-bit TIFF copied without decoding where its bytes allow it; any other
    // TIFF through WriteImage.
    BOOL WriteTiffImage(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage);
    // A picture decoded from its file lpszPath a band of rows at a time into the same
    // operators and bytes WriteImage writes, so that a picture of any size passes in bounded
    // memory (TIFF and JPEG files); through WriteImage when its reader reads only whole
    // pictures (bitmaps, TGA), and in side-file mode.
    BOOL WriteImageBands(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage);
    // The bytes a band's planes may take (at least one row is read).
    static constexpr size_t kImageBandBytes = size_t(1) << 20;
    size_t m_nImageBandBytes = kImageBandBytes;
    // Takes nWidth x nHeight x nChannels bytes from the image budget; FALSE, with a message,
    // when the budget is not greater than that.
    BOOL CheckDiskSpace(int nWidth, int nHeight, int nChannels);
    // The decoded planes of a loaded copy as inline rows (RGB converted to CMYK).
    BOOL WriteImageRows(CFile* pFile, const CPSImageSource* pImage);
    // Copies the pixel bytes of the picture's own file from nOffset: one channel or chunky
    // CMYK as they lie, planar CMYK interleaved row by row. FALSE, with a message naming the
    // file, when it cannot be opened, and when it ends before the picture does.
    BOOL CopyImageFileData(CFile* pFile, const CPSImageSource* pImage, DWORD nOffset, BOOL bPlanar, int nWidth,
                           int nHeight);

    // Side-file mode (m_bSideFiles): the planes go into one file beside the output, which
    // the PostScript reads at print time.
    BOOL OpenSideFile();
    // The record of a picture already in the side file, or null.
    ExImageInfo* FindImageInSideFile(const CString& strPath);
    void AddImageRecord(const CString& strPath, int nWidth, int nHeight, int nChannels, int nReserved,
                        BOOL bInOwnFile);
    BOOL WriteCMYKToSideFile(const CPSImageSource* pImage);
    BOOL WriteRGBToSideFile(const CPSImageSource* pImage);
    BOOL WriteGrayToSideFile(const CPSImageSource* pImage);
    BOOL WriteImageToSideFile(CFile* pFile, const CPSImageSource* pImage, int nWidth, int nHeight);
    BOOL WriteTiffToSideFile(CFile* pFile, LPCTSTR lpszEscapedName, const CPSImageSource* pImage, DWORD nOffset,
                             BOOL bPlanar, int nWidth, int nHeight);
    // Members no part of the program calls.
    BOOL WriteTargaImage(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage);
    BOOL WriteBitmapImage(CFile* pFile, LPCTSTR lpszEscapedName, LPCTSTR lpszPath, const CPSImageSource* pImage);
    // The name without its folder, its extension replaced by ".exf".
    static CString MakeExfName(const CString& strPath);
    // The extension replaced by ".exp", or ".exp" appended to a name without one.
    static CString MakeExpName(const CString& strPath);

    // A placed EPS file between BeginEPSF and EndEPSF: its PostScript section (a DOS EPS
    // leaves its previews out) copied unchanged. FALSE, with a message, when the file cannot
    // be opened or ends before the section its header names.
    void WriteBeginEPSF(CFile* pFile);
    BOOL EmbedEPSFile(CFile* pFile, LPCTSTR lpszPath);
    void WriteEndEPSF(CFile* pFile);
    // The block size of the EPS copy.
    static constexpr UINT kEpsCopyBlock = 10240;
    // The four-source operands of a CMYK picture up to its data ("DataSource0 SI").
    void WriteFourSourcePrologue(CFile* pFile, int nWidth, int nHeight);
    // ---- end of pictures and EPS files ----
};
