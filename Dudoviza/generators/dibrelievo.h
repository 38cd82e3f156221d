// CDibRelievo: the image engine. It reads a picture file into a 24-bit pixel buffer and turns
// the picture into line work, one generator per command: relief lines displaced by grey, grey
// bands, dashes, object copies and multi-line cells sized by darkness, angled hatching and the
// contours of dark areas. Each generator asks for its values in its modal dialog and hands back
// one new item the caller owns, or null (no picture, the dialog cancelled).
//
// The pixel in column c, row r (row 0 the bottom row) stands for the drawing point
// (c / m_dXPixelsPerPoint, r / m_dYPixelsPerPoint): the results cover the area a linked picture
// of the same file occupies when placed.
//
// Every generator also has a form taking the dialog's values, so the work can run without a
// window. Code by component: dibrelievo.cpp (loading, grey values, the two reliefs),
// dibrelievo_patterns.cpp (dashes, object copies, multi-line cells, deflection) and
// dibrelievo_contours.cpp (the contour tracer).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/cstring.h"
#include "platform/core/list.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

#include <vector>

class CGExtItem;
class CGItem;
class CGroupItem;
class CPolyLine;

// The values of the relief dialog (spacings in pixels).
struct ImageReliefParams {
    int nDepth = 5;
    int nLineSpace = 3;
    int nPointSpace = 1;
    BOOL bHorizontal = TRUE;
    BOOL bVertical = FALSE;
};

// The values of the dash and object pattern dialog; the widths in points.
struct ImageLineParams {
    int nPointSpace = 3;
    int nLineSpace = 3;
    BOOL bHorizontal = TRUE;
    BOOL bVertical = FALSE;
    BOOL bSizeMode = FALSE;
    double dMaxWidth = 2.0;
    double dMinWidth = 0.5;
    int nMaxSize = 100;
    int nMinSize = 50;
};

// The values of the multi-line dialog: nLines strokes in a black cell.
struct MultiLineParams {
    int nLines = 5;
    int nLineSpace = 3;
    int nPointSpace = 3;
    BOOL bHorizontal = TRUE;
    BOOL bVertical = FALSE;
};

// The deflection's modes: each grey band at its own angle, or darker areas crossed by more
// angles.
constexpr int kDeflectionMode = 0;
constexpr int kHatchMode = 1;

// The values of the deflection dialog: the cell in pixels, the hatch spacing in points.
struct DeflectionParams {
    int nMode = kDeflectionMode;
    int nLineSpace = 3;
    int nPointSpace = 3;
    double dHatchSpace = 1.0;
    int nLevels = 5;
};

// Grey values below this are dark for the contour tracer.
constexpr int kContourDarkLimit = 125;

// One candidate point of the contour tracer: pixel units shifted by one, and its state
// (0 free, 1 on the trace being walked, 2 used up).
struct ContourRecord {
    int x = 0;
    int y = 0;
    char state = 0;
};

class CDibRelievo {
public:
    CDibRelievo();
    virtual ~CDibRelievo();
    CDibRelievo(const CDibRelievo&) = delete;
    CDibRelievo& operator=(const CDibRelievo&) = delete;

    // Reads the picture at lpszPath, or the one the user picks in the picture-open dialog when
    // it is null. FALSE when nothing was read: a cancelled choice, a file without a reader or
    // with a damaged header fail silently; a file that cannot be opened or read and a colour
    // mode the engine does not take are reported.
    virtual BOOL LoadImage(LPCTSTR lpszPath);

    // The grey value 0..255 of the pixel in column x, row y; -1 (asserting) outside the picture.
    int GetPixelGray(int x, int y) const;

    BOOL HasImage() const { return m_pBits != nullptr; }
    CSize GetImageSize() const { return m_sizeImage; }
    double GetXPixelsPerPoint() const { return m_dXPixelsPerPoint; }
    double GetYPixelsPerPoint() const { return m_dYPixelsPerPoint; }
    const CString& GetFileName() const { return m_strFileName; }

    // "Image Relief": one line per row (or column) step, each sample lifted by its grey.
    CGroupItem* MakeImageRelief();
    CGroupItem* MakeImageRelief(const ImageReliefParams& params);
    // "Gray Images": filled bands between neighbouring lines, thinner where brighter.
    CGroupItem* MakeGrayImage();
    CGroupItem* MakeGrayImage(const ImageReliefParams& params);
    // Dashes whose width follows the darkness.
    CGroupItem* MakeImagePattern();
    CGroupItem* MakeImagePattern(const ImageLineParams& params);
    // Copies of the selected items on a grid, their line width or size following the darkness.
    CGroupItem* MakeObjectPattern(const CList<CGExtItem, CGExtItem>& selection);
    CGroupItem* MakeObjectPattern(const CList<CGExtItem, CGExtItem>& selection, const ImageLineParams& params);
    // Each cell filled with as many strokes as its darkness asks for, in one path.
    CPolyLine* MakeMultiLinePattern();
    CPolyLine* MakeMultiLinePattern(const MultiLineParams& params);
    // Families of parallel lines at stepped angles, in one path.
    CPolyLine* MakeDeflection();
    CPolyLine* MakeDeflection(const DeflectionParams& params);
    // Closed paths along the borders of dark areas.
    CGroupItem* MakeImageContours();
    // "Reliefs from Images": makes nothing.
    CGItem* MakeImageCurveRelief();

    // The contour tracer's steps (dibrelievo_contours.cpp), public for their tests.
    // 255 outside the picture.
    int GetNeighborGray(int x, int y) const;
    // The records in the order the tracer walks them: by row, in the order that exchanging each
    // row's records to the front, row after row, leaves them.
    static void SortContourPoints(std::vector<ContourRecord>& records, int nRows);
    // The direction code 1..8 of a neighbouring offset.
    static int GetDirectionCode(int dx, int dy);
    // The next record of the trace held in m_pTrace, or -1.
    int FindNextContourPoint(const std::vector<ContourRecord>& records);
    BOOL IsTraceBufferFull() const { return m_nTraceCapacity == m_nTraceCount; }
    BOOL GrowTraceBuffer();
    // The traced records as a new path, collinear runs merged.
    CPolyLine* TraceToPolyLine(const std::vector<ContourRecord>& records) const;

    // The picture read as a 24-bit buffer (for the engine's tests and benchmarks): rows bottom
    // up, blue green red, padded to four bytes. The engine takes the buffer.
    void SetPixels(BYTE* pBits, int nWidth, int nHeight, double dXPixelsPerPoint, double dYPixelsPerPoint);

private:
    // The two reliefs' shared walk; bBands makes the grey bands.
    CGroupItem* MakeReliefLines(const ImageReliefParams& params, BOOL bBands);
    void ReliefPass(CGroupItem* pGroup, const ImageReliefParams& params, BOOL bVertical, BOOL bBands);
    void DashPass(CGroupItem* pGroup, const ImageLineParams& params, BOOL bVertical);
    void MultiLinePass(CPolyLine* pPath, const MultiLineParams& params, BOOL bVertical);
    void DeflectionLevel(CPolyLine* pPath, const DeflectionParams& params, int nLevel, float fAngle, float fStep);
    void DeflectionLine(CPolyLine* pPath, const DeflectionParams& params, int nLevel, float fSlope, float fIntercept,
                        float fStep);
    // The object pattern's copy for one cell, or null for an item that cannot fit a cell.
    CGItem* MakeCellCopy(CGItem* pSource, const ImageLineParams& params, int nGray, int c, int r) const;
    void CollectContourPoints();
    void ReleaseTrace();
    // A walk from the start record: TRUE with the trace complete, FALSE when it was given up.
    BOOL WalkContour(std::vector<ContourRecord>& records, int nStart);
    void BuildContourIndex(const std::vector<ContourRecord>& records);
    int FindContourRecord(int x, int y) const;

    // The picture's path. A full path of any length: a picked file is read where it lies.
    CString m_strFileName;
    BOOL m_bResult = FALSE;
    BYTE* m_pBits = nullptr;
    double m_dYPixelsPerPoint = 1.0;
    double m_dXPixelsPerPoint = 1.0;
    CSize m_sizeImage;
    CList<CFPoint, const CFPoint&> m_ContourPoints;
    int* m_pTrace = nullptr;
    int m_nTraceCapacity = 0;
    int m_nTraceGrow = 100;
    int m_nTraceCount = 0;
    // The records of each row sorted by x (indices into the records), and where each row
    // begins: the tracer's neighbour look-up.
    std::vector<int> m_RowOrder;
    std::vector<int> m_RowStart;
    std::vector<int> m_RowX;
};

// Pixels per point from a reader's resolution and its unit; a missing (zero) resolution is
// taken at 72 dots per inch, as the linked picture takes it.
double ImagePixelsPerPoint(float fResolution, int nUnit);
