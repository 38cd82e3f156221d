#include "platform/gdi/thinline.h"

#include "platform/core/intclamp.h"
#include "platform/gdi/coverageblend.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::gdi {
namespace {

// Which ends of one line get the half-pixel extension of square ends.
constexpr int kEndNone = 0;
constexpr int kEndBegin = 1;
constexpr int kEndEnd = 2;

// 26.6 fixed point (truncated, as the raster engine converts) and 16.16 steps.
constexpr int kFixedOne = 64;
constexpr int kHalfFixed = 32;
constexpr int kFixedMask = 63;
constexpr int kFixedShift = 6;
constexpr int kStepShift = 16;
constexpr int kFixedToStep = 10; // 26.6 to 16.16
constexpr int kLongQuotient = 0x7fff;

int ToFixed(double v)
{
    // A point not a number passes the clipping; it is held like any far point.
    return platform::TruncToInt(v * double(kFixedOne));
}

// a / b in 16.16, through 64 bits where a << 16 would not fit.
int StepOf(int a, int b)
{
    if (std::abs(a) > kLongQuotient)
        return int(int64_t(a) * (int64_t(1) << kStepShift) / b);
    return a * (1 << kStepShift) / b;
}

int SwapEnds(int nEnds)
{
    return ((nEnds & kEndBegin) << 1) | ((nEnds & kEndEnd) >> 1);
}

// The pixels one stroke writes and the box its lines are cut to (the engine's, a pixel wider
// than the image all round).
class LineWriter {
public:
    LineWriter(QImage& image, QRgb colour)
        : m_pPixels(reinterpret_cast<uint32_t*>(image.bits())), m_nStride(image.bytesPerLine() / 4),
          m_w(image.width()), m_h(image.height()), m_colour(colour), m_xmin(-1), m_xmax(m_w + 1), m_ymin(-1),
          m_ymax(m_h + 1)
    {
    }

    void Line(double x1, double y1, double x2, double y2, int nEnds);

private:
    bool CutAway(double& x1, double& y1, double& x2, double& y2) const;
    template <bool bSteep> void Walk(int u1, int v1, int u2, int v2, int nEnds);

    // The pixel at (x, y) takes the colour with the coverage; pixels off the image are left.
    void Plot(int x, int y, int coverage)
    {
        if (x < 0 || x >= m_w || y < 0 || y >= m_h)
            return;
        uint32_t& d = m_pPixels[x + m_nStride * y];
        d = Over(d, ScaleColour(m_colour, uint32_t(coverage)));
    }
    // Pixels x1..x2-1 of row y (or, across, rows y1..y2-1 of column x) with one coverage.
    void Row(int x1, int x2, int y, int coverage);
    void Column(int x, int y1, int y2, int coverage);

    uint32_t* m_pPixels;
    qsizetype m_nStride;
    int m_w, m_h;
    uint32_t m_colour;
    double m_xmin, m_xmax, m_ymin, m_ymax;
};

void LineWriter::Row(int x1, int x2, int y, int coverage)
{
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_w);
    if (y < 0 || y >= m_h || x1 >= x2)
        return;
    BlendRun(m_pPixels + m_nStride * y + x1, x2 - x1, m_colour, coverage);
}

void LineWriter::Column(int x, int y1, int y2, int coverage)
{
    y1 = std::max(y1, 0);
    y2 = std::min(y2, m_h);
    if (x < 0 || x >= m_w || y1 >= y2)
        return;
    BlendColumn(m_pPixels + m_nStride * y1 + x, y2 - y1, m_nStride, m_colour, coverage);
}

bool LineWriter::CutAway(double& x1, double& y1, double& x2, double& y2) const
{
    // Cut in floating point to the engine's box, each end where the line crosses it; true
    // when nothing is left.
    if (x1 < m_xmin) {
        if (x2 <= m_xmin)
            return true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xmin - x1);
        x1 = m_xmin;
    } else if (x1 > m_xmax) {
        if (x2 >= m_xmax)
            return true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xmax - x1);
        x1 = m_xmax;
    }
    if (x2 < m_xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (m_xmin - x2);
        x2 = m_xmin;
    } else if (x2 > m_xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (m_xmax - x2);
        x2 = m_xmax;
    }
    if (y1 < m_ymin) {
        if (y2 <= m_ymin)
            return true;
        x1 += (x2 - x1) / (y2 - y1) * (m_ymin - y1);
        y1 = m_ymin;
    } else if (y1 > m_ymax) {
        if (y2 >= m_ymax)
            return true;
        x1 += (x2 - x1) / (y2 - y1) * (m_ymax - y1);
        y1 = m_ymax;
    }
    if (y2 < m_ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (m_ymin - y2);
        y2 = m_ymin;
    } else if (y2 > m_ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (m_ymax - y2);
        y2 = m_ymax;
    }
    return false;
}

void LineWriter::Line(double rx1, double ry1, double rx2, double ry2, int nEnds)
{
    if (CutAway(rx1, ry1, rx2, ry2))
        return;
    const int x1 = ToFixed(rx1), y1 = ToFixed(ry1), x2 = ToFixed(rx2), y2 = ToFixed(ry2);
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        Walk<true>(y1, x1, y2, x2, nEnds);
    else if (x2 != x1)
        Walk<false>(x1, y1, x2, y2, nEnds);
}

// One step per pixel along the longer axis (rows for a steep line), lighting the two pixels
// across the line nearest to it. Coordinates here are along (u) and across (v) that axis.
template <bool bSteep> void LineWriter::Walk(int u1, int v1, int u2, int v2, int nEnds)
{
    const int vinc = StepOf(v2 - v1, u2 - u1);
    if (u1 > u2) {
        std::swap(u1, u2);
        std::swap(v1, v2);
        nEnds = SwapEnds(nEnds);
    }
    int v = (v1 - kHalfFixed) * (1 << kFixedToStep);
    v -= (((u1 & kFixedMask) - kHalfFixed) * vinc) >> kFixedShift;
    if (nEnds & kEndBegin) {
        u1 -= kHalfFixed;
        v -= vinc >> 1;
    }
    if (nEnds & kEndEnd)
        u2 += kHalfFixed;
    int u = u1 >> kFixedShift;
    const int us = u2 >> kFixedShift;
    // The first and last steps are weighted by how much of their pixel the line covers.
    const int shareStart = u == us ? u2 - u1 : kFixedOne - (u1 & kFixedMask);
    const int shareEnd = u == us ? 0 : (u2 & kFixedMask);
    auto plot = [this](int uu, int vv, int coverage) {
        if constexpr (bSteep)
            Plot(vv, uu, coverage);
        else
            Plot(uu, vv, coverage);
    };
    auto step = [&](int share) {
        const int alpha = (v >> 8) & 0xff;
        plot(u, v >> kStepShift, ((kFullCoverage - alpha) * share) >> kFixedShift);
        plot(u, (v >> kStepShift) + 1, (alpha * share) >> kFixedShift);
    };
    step(shareStart);
    v += vinc;
    ++u;
    if (vinc == 0 && u < us) {
        // Axis-aligned: every middle step lights the same two lines of pixels alike.
        const int alpha = (v >> 8) & 0xff, w = v >> kStepShift;
        if constexpr (bSteep) {
            Column(w, u, us, kFullCoverage - alpha);
            Column(w + 1, u, us, alpha);
        } else {
            Row(u, us, w, kFullCoverage - alpha);
            Row(u, us, w + 1, alpha);
        }
        u = us;
    }
    for (; u < us; ++u, v += vinc) {
        const int alpha = (v >> 8) & 0xff;
        plot(u, v >> kStepShift, kFullCoverage - alpha);
        plot(u, (v >> kStepShift) + 1, alpha);
    }
    if (shareEnd != 0)
        step(shareEnd);
}

// Strokes the n elements pointAt(0..n-1) gives (FigurePoint), each figure from a move to the
// next, as the engine strokes a path of those elements.
template <class PointAt>
void StrokeFiguresOf(QImage& image, int n, QPointF offset, QRgb colour, bool bSquareEnds, PointAt pointAt)
{
    LineWriter writer(image, colour);
    int start = 0;
    while (start < n) {
        int end = start + 1;
        while (end < n && !pointAt(end).bMove)
            ++end;
        // A figure that ends where it starts is closed and has no ends to extend.
        const QPointF first = pointAt(start).pt, last = pointAt(end - 1).pt;
        const bool bClosed = first.x() == last.x() && first.y() == last.y();
        int nEnds = !bClosed && bSquareEnds ? kEndBegin : kEndNone;
        QPointF p = first + offset;
        for (int i = start + 1; i < end; ++i) {
            if (!bClosed && bSquareEnds && i == end - 1)
                nEnds |= kEndEnd;
            const QPointF q = pointAt(i).pt + offset;
            writer.Line(p.x(), p.y(), q.x(), q.y(), nEnds);
            p = q;
            nEnds = kEndNone;
        }
        start = end;
    }
}

} // namespace

bool CanStrokeThinPath(QImage& image, const QPainterPath& path, QRgb colour)
{
    if (!WritesLinesInto(image, colour))
        return false;
    for (int i = 0; i < path.elementCount(); ++i)
        if (!path.elementAt(i).isMoveTo() && !path.elementAt(i).isLineTo())
            return false;
    return true;
}

void StrokeThinPath(QImage& image, const QPainterPath& path, QPointF offset, QRgb colour, bool bSquareEnds)
{
    StrokeFiguresOf(image, path.elementCount(), offset, colour, bSquareEnds, [&path](int i) {
        const QPainterPath::Element& e = path.elementAt(i);
        return FigurePoint{QPointF(e.x, e.y), e.isMoveTo()};
    });
}

void StrokeThinFigures(QImage& image, const FigurePoint* pPoints, size_t nPoints, QPointF offset, QRgb colour,
                       bool bSquareEnds)
{
    StrokeFiguresOf(image, platform::ClampToInt(static_cast<long long>(nPoints)), offset, colour, bSquareEnds,
                    [pPoints](int i) { return pPoints[i]; });
}

} // namespace platform::gdi
