#include "Dudoviza/linked/quadscan.h"

#include "Dudoviza/geometry/intrange.h"
#include "platform/core/debug.h"

#include "Dudoviza/linked/orderedbands.h"
#include "platform/core/processors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kQuadCorners = CQuadScanner::kCorners;
constexpr int kBytesPerPixel = 3;
// The threads that may fill rows: a turned picture reads its samples all over memory, which
// two cores wait for side by side; more gain little, and each is one more a busy machine may
// keep waiting.
constexpr int kMaxScanThreads = 2;
// Bands a thread fills, about: few, since each hand-over may wait for a sleeping thread to be
// woken, yet more than one, so that the caller sets rows while the others fill.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 16;
// Pixels below which a picture is scanned on the calling thread alone: starting threads costs
// more than they save.
constexpr long long kThreadedPixels = 1 << 18;
// Band buffers a thread: filled bands wait there for the caller to take them.
constexpr int kSlotsPerThread = 2;

int RowBytes(int nWidth)
{
    return (nWidth * 24 + 31) / 32 * 4;
}

int Prev(int k)
{
    return (k + kQuadCorners - 1) % kQuadCorners;
}

int Next(int k)
{
    return (k + 1) % kQuadCorners;
}

// Where the edge from v to other crosses row y (v.y differs from other.y), truncated toward
// zero. Reckoned in 64 bits: corners far apart differ by more than an int holds, while the
// crossing itself lies between them.
int CrossX(const CPoint& v, const CPoint& other, int y)
{
    const long long dx = (long long)v.x - other.x, dy = (long long)v.y - other.y;
    return int(v.x + dx * ((long long)y - v.y) / dy);
}


} // namespace

int SampleSourceLine(const QuadSource& source, BYTE* pTarget, int x0, int y0, int x1, int y1)
{
    if (source.pBits == nullptr || source.nWidth < 1 || source.nHeight < 1)
        return 0;
    // Both ends inside the picture keep every point between them inside.
    x0 = std::clamp(x0, 0, source.nWidth - 1);
    x1 = std::clamp(x1, 0, source.nWidth - 1);
    y0 = std::clamp(y0, 0, source.nHeight - 1);
    y1 = std::clamp(y1, 0, source.nHeight - 1);
    const ptrdiff_t nStride = RowBytes(source.nWidth);
    // Rows of the buffer run bottom-up; a top-down source counts y from the last one.
    const BYTE* pRow0 = source.bTopDown ? source.pBits + (source.nHeight - 1) * nStride : source.pBits;
    const ptrdiff_t nRowStep = source.bTopDown ? -nStride : nStride;
    const auto copy = [&](int n, int x, int y) {
        const BYTE* p = pRow0 + y * nRowStep + ptrdiff_t(x) * kBytesPerPixel;
        BYTE* q = pTarget + ptrdiff_t(n) * kBytesPerPixel;
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
    };
    int n = 0;
    if (y0 == y1) {
        const int step = x1 >= x0 ? 1 : -1;
        for (int x = x0;; x += step) {
            copy(n++, x, y0);
            if (x == x1)
                break;
        }
        return n;
    }
    const int dx = x1 - x0, dy = y1 - y0;
    // The longer axis steps one pixel at a time; the other follows by the slope.
    const bool bAlongX = std::abs(dx) > std::abs(dy);
    const int nSteps = bAlongX ? std::abs(dx) : std::abs(dy);
    const double dSlope = bAlongX ? double(dy) / nSteps : double(dx) / nSteps;
    const int nStep = bAlongX ? (dx >= 0 ? 1 : -1) : (dy >= 0 ? 1 : -1);
    double dAcc = 0.0;
    for (int i = 0; i <= nSteps; ++i, dAcc += dSlope) {
        if (bAlongX)
            copy(n++, x0 + i * nStep, y0 + int(dAcc));
        else
            copy(n++, x0 + int(dAcc), y0 + i * nStep);
    }
    return n;
}

CQuadScanner::CQuadScanner(const QuadSource& source, const QuadWindow& window)
    : m_Source(source), m_Window(window)
{
}

void CQuadScanner::CollectCrossings(const CPoint* p, const int* pOrder, int y, Crossings& crossings) const
{
    crossings.nCount = 0;
    const auto add = [&](int x, int nEdge) { crossings.at[crossings.nCount++] = Crossing{x, nEdge}; };
    for (int i = 0; i < kQuadCorners; ++i) {
        const int k = pOrder[i];
        const CPoint& v = p[k];
        if (v.y < y)
            continue;
        const CPoint& prev = p[Prev(k)];
        const CPoint& next = p[Next(k)];
        if (v.y == y) {
            add(v.x, k);
            const long long c = ((long long)prev.y - v.y) * ((long long)next.y - v.y);
            if (c > 0)
                add(v.x, k);
            else if (c == 0) {
                if (prev.y == v.y)
                    add(prev.x, Prev(k));
                else
                    add(next.x, k);
            }
            continue;
        }
        if (prev.y < y)
            add(CrossX(v, prev, y), Prev(k));
        if (next.y < y)
            add(CrossX(v, next, y), k);
    }
}

namespace {

// The source corners in samples, corner 4 repeating corner 0: the outer corners of the
// picture's corner pixels.
void SourceCorners(int w, int h, QuadSourcePoint s[kQuadCorners + 1])
{
    s[0] = QuadSourcePoint{0.0, 0.0};
    s[1] = QuadSourcePoint{double(w), 0.0};
    s[2] = QuadSourcePoint{double(w), double(h)};
    s[3] = QuadSourcePoint{0.0, double(h)};
    s[4] = s[0];
}

QuadSourcePoint Along(const QuadSourcePoint& a, const QuadSourcePoint& b, double t)
{
    return QuadSourcePoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace

PixelRange InsideAlong(double a, double d, int n, int nSize)
{
    if (n < 1)
        return PixelRange{};
    const double dLargest = std::abs(a) + n * std::abs(d) + nSize;
    const double dMargin = 1e-6 + 4.0 * n * dLargest * std::numeric_limits<double>::epsilon();
    const double lo = dMargin, hi = nSize - dMargin;
    // NaN steps or ends (a damaged picture's corners) give no pixel inside.
    if (!(std::isfinite(a) && std::isfinite(d)))
        return PixelRange{};
    if (d == 0.0)
        return a >= lo && a <= hi ? PixelRange{0, n} : PixelRange{};
    double i0 = (lo - a) / d, i1 = (hi - a) / d;
    if (d < 0)
        std::swap(i0, i1);
    // Far ends are held to the row before they become whole numbers; both ends then lie in
    // [0, n], so that a row wholly before or after the picture is all outside, never more.
    i0 = std::clamp(std::ceil(i0), -1.0, double(n));
    i1 = std::clamp(std::floor(i1), -1.0, double(n));
    const int nFirst = std::min(n, int(i0) + 1);
    return PixelRange{nFirst, std::clamp(int(i1), nFirst, n)};
}

bool CQuadScanner::SpanOfLine(const CPoint* p, int y, const Crossings& crossings, int& x0, int& x1,
                              QuadSourcePoint& s0, QuadSourcePoint& step) const
{
    Crossing c0 = crossings.at[0], c1 = crossings.at[1];
    if (c1.x < c0.x)
        std::swap(c0, c1);
    const auto param = [&](const Crossing& c) {
        const CPoint& start = p[c.nEdge];
        const double dx = double(c.x) - start.x, dy = double(y) - start.y;
        const double L = m_dEdgeLength2[c.nEdge];
        return L > 0 ? std::sqrt((dx * dx + dy * dy) / L) : 0.0;
    };
    const double t0 = param(c0), t1 = param(c1);
    if (t0 < 0 || t0 > 1 || t1 < 0 || t1 > 1)
        return false;
    QuadSourcePoint s[kQuadCorners + 1];
    SourceCorners(m_Source.nWidth, m_Source.nHeight, s);
    s0 = Along(s[c0.nEdge], s[c0.nEdge + 1], t0);
    const QuadSourcePoint s1 = Along(s[c1.nEdge], s[c1.nEdge + 1], t1);
    x0 = c0.x;
    x1 = c1.x;
    // The segment's ends lie under the crossings; each device pixel along the row moves a
    // step along it.
    const double dLength = std::max(1.0, double(x1) - x0);
    step = QuadSourcePoint{(s1.x - s0.x) / dLength, (s1.y - s0.y) / dLength};
    if (x1 < m_Window.xLeft || m_Window.xRight < x0)
        return false;
    if (x0 < m_Window.xLeft) {
        const double dSkipped = double(m_Window.xLeft) - x0;
        s0 = QuadSourcePoint{s0.x + step.x * dSkipped, s0.y + step.y * dSkipped};
        x0 = m_Window.xLeft;
    }
    x1 = std::min(x1, m_Window.xRight);
    return true;
}

void CQuadScanner::FillRow(QuadSourcePoint s0, QuadSourcePoint step, int nSpan, BYTE* pOut) const
{
    const QuadSource& src = m_Source;
    const ptrdiff_t nStride = RowBytes(src.nWidth);
    const BYTE* pRow0 = src.bTopDown ? src.pBits + (src.nHeight - 1) * nStride : src.pBits;
    const ptrdiff_t nRowStep = src.bTopDown ? -nStride : nStride;
    const double dx = step.x, dy = step.y;
    double sx = s0.x + 0.5 * dx, sy = s0.y + 0.5 * dy;
    const auto copy = [&](int x, int y) {
        const BYTE* p = pRow0 + y * nRowStep + ptrdiff_t(x) * kBytesPerPixel;
        pOut[0] = p[0];
        pOut[1] = p[1];
        pOut[2] = p[2];
        pOut += kBytesPerPixel;
    };
    // A centre on the picture's outline, or past it by the crossings' truncation, takes the
    // sample at the edge. Truncation clamps as the floor would: both give 0 below 1.
    const auto clamped = [&] {
        copy(std::clamp(TruncToInt(sx), 0, src.nWidth - 1), std::clamp(TruncToInt(sy), 0, src.nHeight - 1));
        sx += dx;
        sy += dy;
    };
    const PixelRange alongX = InsideAlong(sx, dx, nSpan, src.nWidth);
    const PixelRange alongY = InsideAlong(sy, dy, nSpan, src.nHeight);
    const int nInsideFirst = std::min(nSpan, std::max(alongX.nFirst, alongY.nFirst));
    const int nInsideLast = std::clamp(std::min(alongX.nLast, alongY.nLast), nInsideFirst, nSpan);
    int i = 0;
    for (; i < nInsideFirst; ++i)
        clamped();
    // The same sums, with centres known to lie inside the picture.
    for (; i < nInsideLast; ++i, sx += dx, sy += dy)
        copy(int(sx), int(sy));
    for (; i < nSpan; ++i)
        clamped();
}

CQuadScanner::RowSpan CQuadScanner::ScanLine(const CPoint* p, const int* pOrder, int y, BYTE* pOut) const
{
    Crossings crossings;
    CollectCrossings(p, pOrder, y, crossings);
    ASSERT(crossings.nCount % 2 == 0);
    if (crossings.nCount < 2)
        return RowSpan{};
    int x0, x1;
    QuadSourcePoint s0, step;
    if (!SpanOfLine(p, y, crossings, x0, x1, s0, step))
        return RowSpan{};
    const int nSpan = x1 - x0 + 1;
    if (nSpan < 1 || size_t(nSpan) * kBytesPerPixel > m_nRowBytes)
        return RowSpan{};
    FillRow(s0, step, nSpan, pOut);
    return RowSpan{x0, nSpan};
}

int CQuadScanner::ThreadsFor(int yFirst, int yLast) const
{
    if (m_nThreads > 0)
        return m_nThreads;
    const long long nPixels = (long long)(yLast - yFirst + 1) * (long long)(m_nRowBytes / kBytesPerPixel);
    if (nPixels < kThreadedPixels)
        return 1;
    return std::min(platform::UsableProcessorCount(), kMaxScanThreads);
}

void CQuadScanner::ScanRows(const CPoint* p, const int* pOrder, int yFirst, int yLast, CQuadSpanSink& sink)
{
    std::vector<BYTE> row(m_nRowBytes);
    for (int y = yFirst; y <= yLast; ++y) {
        const RowSpan span = ScanLine(p, pOrder, y, row.data());
        if (span.nSpan > 0)
            sink.PutSpan(span.x0, y, row.data(), span.nSpan);
    }
}

void CQuadScanner::ScanBands(const CPoint* p, const int* pOrder, int yFirst, int yLast, int nThreads,
                             CQuadSpanSink& sink)
{
    const int nRows = yLast - yFirst + 1;
    const int nBandRows = m_nBandRows > 0 ? m_nBandRows
                                          : std::max(kMinBandRows, (nRows + kBandsPerThread * nThreads - 1) /
                                                                       (kBandsPerThread * nThreads));
    BandWork work;
    work.nBands = (nRows + nBandRows - 1) / nBandRows;
    work.nWorkers = std::min(nThreads, work.nBands) - 1;
    work.nSlots = std::min(work.nBands, kSlotsPerThread * (work.nWorkers + 1));
    // Each slot: a band's rows of pixels, and each row's span.
    std::vector<BYTE> pixels(size_t(work.nSlots) * size_t(nBandRows) * m_nRowBytes);
    std::vector<RowSpan> spans(size_t(work.nSlots) * size_t(nBandRows));
    const auto rowIndex = [&](int nSlot, int nRow) { return size_t(nSlot) * size_t(nBandRows) + size_t(nRow); };
    const auto bandRows = [&](int nBand) { return std::min(nBandRows, nRows - nBand * nBandRows); };
    const BandFill fill = [&](int nBand, int nSlot) {
        for (int r = 0; r < bandRows(nBand); ++r) {
            const size_t i = rowIndex(nSlot, r);
            spans[i] = ScanLine(p, pOrder, yFirst + nBand * nBandRows + r, pixels.data() + i * m_nRowBytes);
        }
    };
    const BandTake take = [&](int nBand, int nSlot) {
        for (int r = 0; r < bandRows(nBand); ++r) {
            const size_t i = rowIndex(nSlot, r);
            if (spans[i].nSpan > 0)
                sink.PutSpan(spans[i].x0, yFirst + nBand * nBandRows + r, pixels.data() + i * m_nRowBytes,
                             spans[i].nSpan);
        }
    };
    RunBandsInOrder(work, fill, take);
}

BOOL CQuadScanner::Scan(const CPoint* p, CQuadSpanSink& sink)
{
    if (m_Source.pBits == nullptr || m_Source.nWidth < 1 || m_Source.nHeight < 1) {
        ASSERT(FALSE);
        return FALSE;
    }
    for (int k = 0; k < kQuadCorners; ++k) {
        const double dx = double(p[Next(k)].x) - p[k].x, dy = double(p[Next(k)].y) - p[k].y;
        m_dEdgeLength2[k] = dx * dx + dy * dy;
    }
    // The corners by y: each place takes the first of the smallest y left.
    int order[kQuadCorners] = {0, 1, 2, 3};
    for (int i = 0; i < kQuadCorners; ++i) {
        int nMin = i;
        for (int j = i + 1; j < kQuadCorners; ++j) {
            if (p[order[j]].y < p[order[nMin]].y)
                nMin = j;
        }
        std::swap(order[i], order[nMin]);
    }
    // The rows from the top corner to the bottom one that lie in the window; rows outside it
    // are never drawn, whatever the device's clip.
    const int yFirst = std::max(p[order[0]].y, m_Window.yTop);
    const int yLast = std::min(p[order[kQuadCorners - 1]].y, m_Window.yBottom);
    // Every span lies between the leftmost and rightmost corner, within the window.
    int xMin = p[0].x, xMax = p[0].x;
    for (int k = 1; k < kQuadCorners; ++k) {
        xMin = std::min(xMin, p[k].x);
        xMax = std::max(xMax, p[k].x);
    }
    const int nColumns = std::min(xMax, m_Window.xRight) - std::max(xMin, m_Window.xLeft) + 1;
    if (yLast < yFirst || nColumns < 1)
        return TRUE;
    m_nRowBytes = size_t(nColumns) * kBytesPerPixel;
    const int nThreads = ThreadsFor(yFirst, yLast);
    if (nThreads <= 1)
        ScanRows(p, order, yFirst, yLast, sink);
    else
        ScanBands(p, order, yFirst, yLast, nThreads, sink);
    return TRUE;
}
