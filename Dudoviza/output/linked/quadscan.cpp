/*
 * Maps a 24-bit picture onto a four-cornered shape, one device row at a time, and hands each row's
 * pixels to a sink. Scan prepares the edge lengths and the corner order; then, for each row,
 * CollectCrossings finds where the edges meet it, SpanOfLine turns the first two crossings into a
 * clipped span with its line through the source, and FillRow samples that line into m_Row. The
 * order matters, as each step reads what the one before left in the members. SampleSourceLine
 * works apart from the scanner and copies the source pixels along a line.
 */
#include "Dudoviza/output/linked/quadscan.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace {

constexpr int kQuadCorners = 4;
constexpr int kBytesPerPixel = 3;

int RowBytes(int nWidth)
{
    // Rows are padded to whole 32-bit words: 5 pixels are 120 bits, which round up to 4 words, or
    // 16 bytes.
    return (nWidth * 24 + 31) / 32 * 4;
}

int Prev(int k)
{
    // Adding 3 rather than subtracting 1 keeps the remainder from going negative: Prev(0) is 3.
    return (k + kQuadCorners - 1) % kQuadCorners;
}

int Next(int k)
{
    return (k + 1) % kQuadCorners;
}

// Where the edge from a to b crosses row y (a.y differs from y), truncated toward zero.
int CrossX(const CPoint& v, const CPoint& other, int y)
{
    // The product is taken in 64 bits. Truncation applies to the offset from v, so the result
    // leans towards v: from (10,10) to (7,0), row 5 gives 10 + 3 * -5 / 10 = 9.
    return v.x + int((long long)(v.x - other.x) * (y - v.y) / (v.y - other.y));
}


} // namespace

// Returns the number of pixels written, both ends included, or 0 without a picture. pTarget needs
// three bytes for each, with the count being the larger of the two clamped distances plus one.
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
    // With a top-down source of 3 rows, y 0 is the last stored row and y 2 the first, hence the
    // negative step and the signed stride.
    const ptrdiff_t nRowStep = source.bTopDown ? -nStride : nStride;
    const auto copy = [&](int n, int x, int y) {
        const BYTE* p = pRow0 + y * nRowStep + ptrdiff_t(x) * kBytesPerPixel;
        BYTE* q = pTarget + ptrdiff_t(n) * kBytesPerPixel;
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
    };
    int n = 0;
    // A single point is also handled here. Past this branch the rows differ, so nSteps is at least
    // 1 and the slope never divides by zero.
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
    // From (0,0) to (4,2) the slope is 0.5, so x runs 0 to 4 while y takes 0, 0, 1, 1, 2.
    for (int i = 0; i <= nSteps; ++i, dAcc += dSlope) {
        if (bAlongX)
            copy(n++, x0 + i * nStep, y0 + int(dAcc));
        else
            copy(n++, x0 + int(dAcc), y0 + i * nStep);
    }
    return n;
}

CQuadScanner::CQuadScanner(const QuadSource& source, const QuadWindow& window) : m_Source(source), m_Window(window)
{
    // The row holds the window's full width, both edges included; an inverted window gets an empty
    // buffer, and Scan then skips its spans.
    m_Row.resize(size_t(std::max(0, window.xRight - window.xLeft + 1)) * kBytesPerPixel);
    m_Crossings.reserve(2 * kQuadCorners);
}

// Visits the corners in rising y and records each edge from its end with the larger y, so no edge
// is counted from both sides. Edge k runs from corner k to Next(k), which is why a crossing
// towards the previous corner is tagged Prev(k).
void CQuadScanner::CollectCrossings(const CPoint* p, const int* pOrder, int y)
{
    m_Crossings.clear();
    for (int i = 0; i < kQuadCorners; ++i) {
        const int k = pOrder[i];
        const CPoint& v = p[k];
        if (v.y < y)
            continue;
        const CPoint& prev = p[Prev(k)];
        const CPoint& next = p[Next(k)];
        if (v.y == y) {
            m_Crossings.push_back({v.x, k});
            const long long c = (long long)(prev.y - v.y) * (next.y - v.y);
            // Neighbours both on one side make the corner a tip, counted twice to form a one-pixel
            // pair. Neighbours on opposite sides give a negative product and a single crossing, as
            // the outline passes through. Zero means a level edge, whose other end completes the
            // pair.
            if (c > 0)
                m_Crossings.push_back({v.x, k});
            else if (c == 0)
                m_Crossings.push_back(prev.y == v.y ? Crossing{prev.x, Prev(k)} : Crossing{next.x, k});
            continue;
        }
        if (prev.y < y)
            m_Crossings.push_back({CrossX(v, prev, y), Prev(k)});
        if (next.y < y)
            m_Crossings.push_back({CrossX(v, next, y), k});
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
    // Lets edge 3 find its end at nEdge + 1 like the other edges.
    s[4] = s[0];
}

QuadSourcePoint Along(const QuadSourcePoint& a, const QuadSourcePoint& b, double t)
{
    return QuadSourcePoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace

// Needs at least two crossings and the edge lengths set by Scan. On false the row is to be
// skipped, and the output arguments may be unset or only partly worked out.
bool CQuadScanner::SpanOfLine(const CPoint* p, int y, int& x0, int& x1, QuadSourcePoint& s0, QuadSourcePoint& step) const
{
    Crossing c0 = m_Crossings[0], c1 = m_Crossings[1];
    if (c1.x < c0.x)
        std::swap(c0, c1);
    const auto param = [&](const Crossing& c) {
        const CPoint& start = p[c.nEdge];
        const double dx = c.x - start.x, dy = y - start.y;
        const double L = m_dEdgeLength2[c.nEdge];
        // The share of the edge lying before the crossing: on an edge from (0,0) to (30,40), the
        // point (15,20) gives the root of 625 / 2500, or 0.5. An edge without length counts as its
        // start.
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
    const double dLength = std::max(1, x1 - x0);
    step = QuadSourcePoint{(s1.x - s0.x) / dLength, (s1.y - s0.y) / dLength};
    if (x1 < m_Window.xLeft || m_Window.xRight < x0)
        return false;
    if (x0 < m_Window.xLeft) {
        // The source point moves on by as many steps as pixels are cut off, or the picture would
        // slide with the window's edge. Cutting 5 pixels at a step of 2 advances it by 10. A cut
        // on the right needs no such change.
        s0 = QuadSourcePoint{s0.x + step.x * (m_Window.xLeft - x0), s0.y + step.y * (m_Window.xLeft - x0)};
        x0 = m_Window.xLeft;
    }
    x1 = std::min(x1, m_Window.xRight);
    return true;
}

void CQuadScanner::FillRow(QuadSourcePoint s0, QuadSourcePoint step, int nSpan)
{
    const QuadSource& src = m_Source;
    const ptrdiff_t nStride = RowBytes(src.nWidth);
    const BYTE* pRow0 = src.bTopDown ? src.pBits + (src.nHeight - 1) * nStride : src.pBits;
    const ptrdiff_t nRowStep = src.bTopDown ? -nStride : nStride;
    const double dx = step.x, dy = step.y;
    // Half a step in puts each sample under its pixel's centre: from 0 with a step of 2, the
    // samples lie at 1, 3, 5.
    double sx = s0.x + 0.5 * dx, sy = s0.y + 0.5 * dy;
    BYTE* pOut = m_Row.data();
    for (int i = 0; i < nSpan; ++i, sx += dx, sy += dy, pOut += kBytesPerPixel) {
        // A centre on the picture's outline, or past it by the crossings' truncation, takes
        // the sample at the edge.
        const int x = std::clamp(int(std::floor(sx)), 0, src.nWidth - 1);
        const int y = std::clamp(int(std::floor(sy)), 0, src.nHeight - 1);
        const BYTE* p = pRow0 + y * nRowStep + ptrdiff_t(x) * kBytesPerPixel;
        pOut[0] = p[0];
        pOut[1] = p[1];
        pOut[2] = p[2];
    }
}

// Takes four corners in order around the outline, corner k receiving source corner k. TRUE means
// only that there was a picture to draw, even if no row reached the sink.
BOOL CQuadScanner::Scan(const CPoint* p, CQuadSpanSink& sink)
{
    if (m_Source.pBits == nullptr || m_Source.nWidth < 1 || m_Source.nHeight < 1) {
        ASSERT(FALSE);
        return FALSE;
    }
    for (int k = 0; k < kQuadCorners; ++k) {
        const double dx = p[Next(k)].x - p[k].x, dy = p[Next(k)].y - p[k].y;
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
    int yFirst = p[order[0]].y;
    if (yFirst < m_Window.yTop)
        yFirst = m_Window.yTop - 1;
    int yLast = std::min(p[order[kQuadCorners - 1]].y, m_Window.yBottom);
    if (yLast < yFirst)
        std::swap(yFirst, yLast);
    for (int y = yFirst; y <= yLast + 1; ++y) {
        CollectCrossings(p, order, y);
        ASSERT(m_Crossings.size() % 2 == 0);
        if (m_Crossings.size() < 2)
            continue;
        int x0, x1;
        QuadSourcePoint s0, step;
        if (!SpanOfLine(p, y, x0, x1, s0, step))
            continue;
        const int nSpan = x1 - x0 + 1;
        // Testing for less than 1 first keeps a negative span from turning into a huge unsigned
        // size.
        if (nSpan < 1 || size_t(nSpan) * kBytesPerPixel > m_Row.size())
            continue;
        FillRow(s0, step, nSpan);
        // The same row buffer is refilled for the next span, so the sink has to use the pixels
        // before it returns.
        sink.PutSpan(x0, y, m_Row.data(), nSpan);
    }
    return TRUE;
}
