// Mapping a picture onto a quadrilateral by scan lines: for every device row between the
// corners, the two edges it crosses give a source segment through the picture, which is
// sampled onto the row's span. The picture's corners go to the quadrilateral's corners in
// order, the outer corners of its corner pixels as in PostScript, so that every sample's cell
// lies where the printed picture puts it; nothing is filtered (each output pixel takes the
// sample its centre falls in).
//
// Crossings are found in integers truncated toward zero, the edge parameter from the distance
// along the edge. A row that crosses an edge outside it (a parameter outside [0, 1]) is left
// out. The source segment keeps its fractions: a picture magnified many times over must not
// have its ends moved to whole samples, which would shift and bend its cells by up to a sample.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

#include <cstddef>

// How the picture's rows lie: 24-bit, blue green red, each row padded to four bytes, bottom
// row first. bTopDown: source y counts rows from the top of the picture (the linked picture),
// else from the buffer's first row (the EPS preview).
struct QuadSource {
    const BYTE* pBits = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    bool bTopDown = true;
};

// The rows and columns that may be drawn, inclusive, normalized (top <= bottom).
struct QuadWindow {
    int xLeft = 0;
    int xRight = 0;
    int yTop = 0;
    int yBottom = 0;
};

// A point of the picture in samples, (0, 0) the outer corner of its first sample, (w, h) that
// of its last.
struct QuadSourcePoint {
    double x = 0;
    double y = 0;
};

// Receives each span: nCount pixels (3 bytes each) starting at (x, y).
class CQuadSpanSink {
public:
    virtual void PutSpan(int x, int y, const BYTE* pPixels, int nCount) = 0;

protected:
    ~CQuadSpanSink() = default;
};

// Pixels [nFirst, nLast) of a row, 0 <= nFirst <= nLast <= the row's length.
struct PixelRange {
    int nFirst = 0;
    int nLast = 0;
};

// The pixels i of a row of n whose running sum a + i d (n additions of d to a) lies in
// [0, nSize) beyond doubt: the exact value keeps a margin wider than the sums can have strayed
// from it (n roundings, each within an epsilon of the largest value), and one more pixel is
// given up at each end for the rounding of this reckoning. Always within the row, whatever a
// and d (an empty range for NaN).
PixelRange InsideAlong(double a, double d, int n, int nSize);

// The pixels of the segment (x0, y0)-(x1, y1) of the source, inclusive, 3 bytes each, into
// pTarget, which holds at least max(|dx|, |dy|) + 1 pixels; the number copied. Coordinates
// outside the picture are clamped to it.
int SampleSourceLine(const QuadSource& source, BYTE* pTarget, int x0, int y0, int x1, int y1);

// The scan conversion. pPoints are the four corners, corner k receiving source corner k
// (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left of the picture). FALSE without
// pixels. Only the window's rows and columns are drawn.
//
// A large picture has its rows filled by several threads in bands, handed to the sink in row
// order on the calling thread; every row is made the same way whatever the split, so the
// spans are the same.
class CQuadScanner {
public:
    static constexpr int kCorners = 4;

    CQuadScanner(const QuadSource& source, const QuadWindow& window);
    // Threads filling rows, the caller's included: 0 (the default) as many as the processors
    // allow, up to two, for pictures large enough to gain; 1 fills every row on the caller.
    void SetThreadCount(int nThreads) { m_nThreads = nThreads; }
    // Rows in a band: 0 (the default) a few bands a thread; tests cut the work differently.
    void SetBandRows(int nRows) { m_nBandRows = nRows; }
    BOOL Scan(const CPoint* pPoints, CQuadSpanSink& sink);

private:
    struct Crossing {
        int x;
        int nEdge;
    };
    // A vertex adds at most two.
    struct Crossings {
        Crossing at[2 * kCorners];
        int nCount = 0;
    };
    // A row's span: nSpan pixels from x0.
    struct RowSpan {
        int x0 = 0;
        int nSpan = 0;
    };
    void CollectCrossings(const CPoint* p, const int* pOrder, int y, Crossings& crossings) const;
    // The span of row y and the picture's point under its first pixel's left side, with the
    // step a device pixel moves along the row in the picture. False when the row is skipped.
    bool SpanOfLine(const CPoint* p, int y, const Crossings& crossings, int& x0, int& x1, QuadSourcePoint& s0,
                    QuadSourcePoint& step) const;
    // Row y's pixels into pOut (room for m_nRowBytes): its span, none when skipped.
    RowSpan ScanLine(const CPoint* p, const int* pOrder, int y, BYTE* pOut) const;
    // The row of nSpan pixels: pixel i takes the sample under its centre, s0 + (i + 0.5)
    // steps, read straight from the picture.
    void FillRow(QuadSourcePoint s0, QuadSourcePoint step, int nSpan, BYTE* pOut) const;
    int ThreadsFor(int yFirst, int yLast) const;
    void ScanRows(const CPoint* p, const int* pOrder, int yFirst, int yLast, CQuadSpanSink& sink);
    void ScanBands(const CPoint* p, const int* pOrder, int yFirst, int yLast, int nThreads, CQuadSpanSink& sink);

    QuadSource m_Source;
    QuadWindow m_Window;
    // Bytes of the widest row the picture can have within the window.
    size_t m_nRowBytes = 0;
    double m_dEdgeLength2[kCorners] = {};
    int m_nThreads = 0;
    int m_nBandRows = 0;
};
