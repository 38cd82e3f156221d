#include "platform/gdi/invertline.h"

#include "platform/gdi/gdidefs.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform::gdi {
namespace {

// Positions in 26.6 fixed point: a pixel is 64 units, its centre 32 in.
constexpr int kUnit = 64;
constexpr int kHalfUnit = 32;
constexpr int kUnitShift = 6;
// Steps across a line in 16.16 fixed point.
constexpr int kStepShift = 16;
constexpr int kToStep = kStepShift - kUnitShift;
// A line whose step across is below a quarter pixel counts as along an axis.
constexpr int64_t kAxisAlignedStep = int64_t(1) << 14;
constexpr int kMostDashes = 64;
constexpr int kLongestSide = 0x7fff - 4;
constexpr double kFarthest = double(1 << 20);
constexpr int kNoPixel = INT_MIN;
constexpr uint32_t kRgbMask = 0x00ffffffu;
constexpr uint32_t kOpaqueAlpha = 0xff000000u;

// The way the last line went, as the walker keeps it to spot a line turning back.
enum Direction : int {
    kNoDirection = 0,
    kTopToBottom = 0x1,
    kBottomToTop = 0x2,
    kLeftToRight = 0x4,
    kRightToLeft = 0x8,
    kVerticalMask = 0x3,
    kHorizontalMask = 0xc,
};
// A line that turns back along the one before starts half a pixel early.
constexpr int kCapBegin = 0x1;
constexpr int kCapEnd = 0x2;

int SwapCaps(int caps)
{
    return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1);
}

struct Pixel {
    int x = kNoPixel;
    int y = kNoPixel;
    bool operator==(const Pixel&) const = default;
};

// The dash pattern in 26.6 units, as running ends of its entries, forwards and backwards.
struct DashPattern {
    std::array<int, kMostDashes> forward{};
    std::array<int, kMostDashes> backward{};
    int nSize = 0;
    int nLength = 0;
};

class ThinInverter {
public:
    ThinInverter(QImage& image, const QPen& pen, const PixelInversion& inversion, const QRegion* pClip);
    void Path(const QPainterPath& path);

private:
    // Where one line's pixels stand in the dash pattern, walked pixel by pixel.
    struct Dasher {
        const int* pPattern = nullptr;
        int nOffset = 0;
        int nIndex = 0;
        int nOn = 1;
        bool On() const { return ((nIndex + nOn) & 1) != 0; }
    };

    bool ClipLine(double& x1, double& y1, double& x2, double& y2);
    void LastPointOf(double rx1, double ry1, double rx2, double ry2);
    // One line: its pixels along its longer axis u, v stepped across, with the pixel left out
    // or put in where it meets the line before.
    void Line(double rx1, double ry1, double rx2, double ry2, int caps);
    Dasher StartDashes(bool bReverse, int nStart, int nStop);
    void AdvanceDashes(Dasher& dasher) const;
    // Moves the dashes on by n pixels at once (only for a pattern of whole dashes).
    void SkipDashes(Dasher& dasher, int nPixels) const;
    // Lights the run's pixels from u up to uEnd, v across stepped by inc, where the dashes are on.
    void WalkRun(bool bUpright, int u, int uEnd, int64_t v, int64_t inc, Dasher& dasher);
    void Plot(int x, int y);

    uint32_t* m_pPixels;
    qsizetype m_nStride;
    PixelInversion m_inversion;
    // The pixels that may change: inside the box (the image and the clip's bounds) and, for a
    // clip of several rectangles, inside one of them.
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
    std::vector<QRect> m_clipRects;
    // Whether every entry of the dash pattern is a pixel or longer, so that a dash's place
    // after n pixels can be worked out without walking them.
    bool m_bWholeDashes = true;
    DashPattern m_dashes;
    int m_nDashOffset = 0;
    int m_nPatternOffset = 0;
    // Lines are cut a pixel beyond the image, so that cutting never moves a pixel inside it.
    double m_xMin, m_xMax, m_yMin, m_yMax;
    Pixel m_lastPixel;
    int m_lastDir = kNoDirection;
    bool m_bLastAxisAligned = false;
};

ThinInverter::ThinInverter(QImage& image, const QPen& pen, const PixelInversion& inversion, const QRegion* pClip)
    : m_pPixels(reinterpret_cast<uint32_t*>(image.bits())), m_nStride(image.bytesPerLine() / 4),
      m_inversion(inversion),
      m_xMin(-1), m_xMax(image.width() + 1), m_yMin(-1), m_yMax(image.height() + 1)
{
    QRect box = image.rect();
    if (pClip != nullptr) {
        box &= pClip->boundingRect();
        if (pClip->rectCount() > 1)
            m_clipRects.assign(pClip->begin(), pClip->end());
    }
    m_nLeft = box.left();
    m_nTop = box.top();
    m_nRight = box.right();
    m_nBottom = box.bottom();
    const QList<qreal> pattern = pen.dashPattern();
    if (pen.style() != Qt::SolidLine && !pattern.isEmpty()) {
        m_dashes.nSize = int(pattern.size());
        int nForward = 0, nBackward = 0;
        for (int i = 0; i < m_dashes.nSize; ++i) {
            nForward += int(std::max(1.0, pattern.at(i) * kUnit));
            m_bWholeDashes = m_bWholeDashes && pattern.at(i) * kUnit >= kUnit;
            m_dashes.forward[i] = nForward;
            nBackward += int(std::max(1.0, pattern.at(m_dashes.nSize - 1 - i) * kUnit));
            m_dashes.backward[i] = nBackward;
        }
        m_dashes.nLength = nForward;
    }
    m_nDashOffset = int(pen.dashOffset() * kUnit);
}

void ThinInverter::Plot(int x, int y)
{
    if (x < m_nLeft || y < m_nTop || x > m_nRight || y > m_nBottom)
        return;
    if (!m_clipRects.empty() &&
        std::none_of(m_clipRects.begin(), m_clipRects.end(), [x, y](const QRect& r) { return r.contains(x, y); }))
        return;
    uint32_t& d = m_pPixels[x + m_nStride * y];
    d ^= m_inversion.xorMask;
    if (m_inversion.bForceOpaque)
        d |= kOpaqueAlpha;
}

ThinInverter::Dasher ThinInverter::StartDashes(bool bReverse, int nStart, int nStop)
{
    Dasher dasher;
    if (m_dashes.nSize == 0)
        return dasher;
    const int nLength = m_dashes.nLength;
    const int nDelta = nStop - nStart;
    const int nCentre = (nStart & (kUnit - 1)) - kHalfUnit;
    if (bReverse) {
        dasher.pPattern = m_dashes.backward.data();
        dasher.nOffset = nLength - m_nPatternOffset - nDelta - nCentre;
        dasher.nOn = 0;
    } else {
        dasher.pPattern = m_dashes.forward.data();
        dasher.nOffset = m_nPatternOffset - nCentre;
        dasher.nOn = 1;
    }
    dasher.nOffset %= nLength;
    if (dasher.nOffset < 0)
        dasher.nOffset += nLength;
    while (dasher.nOffset >= dasher.pPattern[dasher.nIndex])
        ++dasher.nIndex;
    m_nPatternOffset = (m_nPatternOffset + nDelta) % nLength;
    return dasher;
}

void ThinInverter::AdvanceDashes(Dasher& dasher) const
{
    if (m_dashes.nSize == 0)
        return;
    dasher.nOffset += kUnit;
    if (dasher.nOffset >= dasher.pPattern[dasher.nIndex])
        dasher.nIndex = (dasher.nIndex + 1) % m_dashes.nSize;
    dasher.nOffset %= m_dashes.nLength;
}

bool ThinInverter::ClipLine(double& x1, double& y1, double& x2, double& y2)
{
    // Each end is moved onto the bounds along the line, x first, then y.
    if (x1 < m_xMin) {
        if (x2 <= m_xMin)
            return m_lastPixel.x = kNoPixel, true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xMin - x1);
        x1 = m_xMin;
    } else if (x1 > m_xMax) {
        if (x2 >= m_xMax)
            return m_lastPixel.x = kNoPixel, true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xMax - x1);
        x1 = m_xMax;
    }
    if (x2 < m_xMin) {
        m_lastPixel.x = kNoPixel;
        y2 += (y2 - y1) / (x2 - x1) * (m_xMin - x2);
        x2 = m_xMin;
    } else if (x2 > m_xMax) {
        m_lastPixel.x = kNoPixel;
        y2 += (y2 - y1) / (x2 - x1) * (m_xMax - x2);
        x2 = m_xMax;
    }
    if (y1 < m_yMin) {
        if (y2 <= m_yMin)
            return m_lastPixel.x = kNoPixel, true;
        x1 += (x2 - x1) / (y2 - y1) * (m_yMin - y1);
        y1 = m_yMin;
    } else if (y1 > m_yMax) {
        if (y2 >= m_yMax)
            return m_lastPixel.x = kNoPixel, true;
        x1 += (x2 - x1) / (y2 - y1) * (m_yMax - y1);
        y1 = m_yMax;
    }
    if (y2 < m_yMin) {
        m_lastPixel.x = kNoPixel;
        x2 += (x2 - x1) / (y2 - y1) * (m_yMin - y2);
        y2 = m_yMin;
    } else if (y2 > m_yMax) {
        m_lastPixel.x = kNoPixel;
        x2 += (x2 - x1) / (y2 - y1) * (m_yMax - y2);
        y2 = m_yMax;
    }
    return false;
}

int ToUnits(double v)
{
    return static_cast<int>(v * kUnit);
}

int64_t StepOf(int nAcross, int nAlong)
{
    return (int64_t(nAcross) << kStepShift) / nAlong;
}

void ThinInverter::LastPointOf(double rx1, double ry1, double rx2, double ry2)
{
    // The last pixel and direction of a closed figure's last line, so that its first line
    // meets it as it would meet the line before.
    m_lastPixel = Pixel();
    if (ClipLine(rx1, ry1, rx2, ry2))
        return;
    int x1 = ToUnits(rx1), y1 = ToUnits(ry1), x2 = ToUnits(rx2), y2 = ToUnits(ry2);
    const bool bUpright = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!bUpright && x1 == x2)
        return;
    int u1 = bUpright ? y1 : x1, u2 = bUpright ? y2 : x2;
    int v1 = bUpright ? x1 : y1, v2 = bUpright ? x2 : y2;
    const bool bSwapped = u1 > u2;
    if (bSwapped) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const int64_t inc = StepOf(v2 - v1, u2 - u1);
    int64_t v = int64_t(v1) << kToStep;
    const int u = (u1 + kHalfUnit) >> kUnitShift;
    const int us = (u2 + kHalfUnit) >> kUnitShift;
    const int round = inc > 0 ? kHalfUnit : 0;
    if (u == us)
        return;
    v += ((int64_t(u << kUnitShift) + round - u1) * inc) >> kUnitShift;
    Pixel last;
    if (bSwapped) {
        last = bUpright ? Pixel{int(v >> kStepShift), u} : Pixel{u, int(v >> kStepShift)};
        m_lastDir = bUpright ? kBottomToTop : kRightToLeft;
    } else {
        const int across = int((v + (us - u - 1) * inc) >> kStepShift);
        last = bUpright ? Pixel{across, us - 1} : Pixel{us - 1, across};
        m_lastDir = bUpright ? kTopToBottom : kLeftToRight;
    }
    m_lastPixel = last;
    m_bLastAxisAligned = std::abs(inc) < kAxisAlignedStep;
}

Pixel PixelAt(bool bUpright, int u, int64_t v)
{
    const int across = int(v >> kStepShift);
    return bUpright ? Pixel{across, u} : Pixel{u, across};
}

void ThinInverter::Line(double rx1, double ry1, double rx2, double ry2, int caps)
{
    if (ClipLine(rx1, ry1, rx2, ry2))
        return;
    const int x1 = ToUnits(rx1), y1 = ToUnits(ry1), x2 = ToUnits(rx2), y2 = ToUnits(ry2);
    // Walked along its longer axis u, stepping v across.
    const bool bUpright = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!bUpright && x1 == x2)
        return;
    int u1 = bUpright ? y1 : x1, u2 = bUpright ? y2 : x2;
    int v1 = bUpright ? x1 : y1, v2 = bUpright ? x2 : y2;
    int dir = bUpright ? kTopToBottom : kLeftToRight;
    const bool bSwapped = u1 > u2;
    if (bSwapped) {
        std::swap(u1, u2);
        std::swap(v1, v2);
        caps = SwapCaps(caps);
        dir = bUpright ? kBottomToTop : kRightToLeft;
    }
    const int64_t inc = StepOf(v2 - v1, u2 - u1);
    int64_t v = int64_t(v1) << kToStep;
    if ((m_lastDir ^ (bUpright ? kVerticalMask : kHorizontalMask)) == dir)
        caps |= bSwapped ? kCapEnd : kCapBegin;
    if ((caps & kCapBegin) != 0) {
        u1 -= kHalfUnit;
        v -= inc >> 1;
    }
    if ((caps & kCapEnd) != 0)
        u2 += kHalfUnit;
    int u = (u1 + kHalfUnit) >> kUnitShift;
    int us = (u2 + kHalfUnit) >> kUnitShift;
    const int round = inc > 0 ? kHalfUnit : 0;
    // A start moved half a pixel back that rounds away from the last line's last pixel is
    // rounded back onto it.
    if ((caps & kCapBegin) != 0 && (bUpright ? m_lastPixel.y : m_lastPixel.x) == u + 1)
        ++u;
    Pixel last = m_lastPixel;
    if (u != us) {
        v += ((int64_t(u) * kUnit + round - u1) * inc) >> kUnitShift;
        Pixel first = PixelAt(bUpright, u, v);
        last = PixelAt(bUpright, us - 1, v + (us - u - 1) * inc);
        if (bSwapped)
            std::swap(first, last);
        const bool bAxisAligned = std::abs(inc) < kAxisAlignedStep;
        if (m_lastPixel.x != kNoPixel) {
            if (first == m_lastPixel) {
                // The pixel the line before ended on is not lit twice.
                if (bSwapped) {
                    --us;
                } else {
                    ++u;
                    v += inc;
                }
            } else if (m_lastDir != dir &&
                       ((bAxisAligned && m_bLastAxisAligned && m_lastPixel.x != first.x &&
                         m_lastPixel.y != first.y) ||
                        std::abs(m_lastPixel.x - first.x) > 1 || std::abs(m_lastPixel.y - first.y) > 1)) {
                // A gap at a turn is closed with one more pixel.
                if (bSwapped) {
                    ++us;
                } else {
                    --u;
                    v -= inc;
                }
            } else if (m_lastDir == dir && std::abs(m_lastPixel.x - first.x) <= 1 &&
                       std::abs(m_lastPixel.y - first.y) > 1) {
                // A line going on the way the last one went, one row further down than it
                // should start, is moved half a step across.
                v += inc >> 1;
                const int across = int((bSwapped ? v : v + (us - u - 1) * inc) >> kStepShift);
                (bUpright ? last.x : last.y) = across;
            }
        }
        m_lastDir = dir;
        m_bLastAxisAligned = bAxisAligned;
        Dasher dasher = StartDashes(bSwapped, u * kUnit, us * kUnit);
        WalkRun(bUpright, u, std::max(us, u + 1), v, inc, dasher);
    }
    m_lastPixel = last;
}

void ThinInverter::WalkRun(bool bUpright, int u, int uEnd, int64_t v, int64_t inc, Dasher& dasher)
{
    // A run along an axis is walked only where it crosses the box; the dashes are moved on
    // over the pixels left out.
    if (inc == 0 && m_bWholeDashes) {
        const int across = int(v >> kStepShift);
        const int lo = bUpright ? m_nTop : m_nLeft, hi = bUpright ? m_nBottom : m_nRight;
        const int loAcross = bUpright ? m_nLeft : m_nTop, hiAcross = bUpright ? m_nRight : m_nBottom;
        if (across < loAcross || across > hiAcross || uEnd <= lo || u > hi)
            return;
        if (u < lo) {
            SkipDashes(dasher, lo - u);
            u = lo;
        }
        uEnd = std::min(uEnd, hi + 1);
    }
    for (; u < uEnd; ++u) {
        if (dasher.On()) {
            const Pixel p = PixelAt(bUpright, u, v);
            Plot(p.x, p.y);
        }
        AdvanceDashes(dasher);
        v += inc;
    }
}

void ThinInverter::SkipDashes(Dasher& dasher, int nPixels) const
{
    if (m_dashes.nSize == 0)
        return;
    // With no entry shorter than a step, the entry after n steps is the one the offset falls in.
    dasher.nOffset = int((int64_t(dasher.nOffset) + int64_t(nPixels) * kUnit) % m_dashes.nLength);
    dasher.nIndex = 0;
    while (dasher.nOffset >= dasher.pPattern[dasher.nIndex])
        ++dasher.nIndex;
}

void ThinInverter::Path(const QPainterPath& path)
{
    const int n = path.elementCount();
    for (int i = 0; i < n;) {
        int nEnd = i + 1;
        while (nEnd < n && !path.elementAt(nEnd).isMoveTo())
            ++nEnd;
        const QPointF first = path.elementAt(i);
        const QPointF final = path.elementAt(nEnd - 1);
        const bool bClosed = first == final;
        m_nPatternOffset = m_nDashOffset;
        m_lastPixel = Pixel();
        if (bClosed) {
            const QPointF before = path.elementAt(nEnd - 2);
            LastPointOf(before.x(), before.y(), final.x(), final.y());
        }
        QPointF p = first;
        for (int k = i + 1; k < nEnd; ++k) {
            const QPointF p2 = path.elementAt(k);
            Line(p.x(), p.y(), p2.x(), p2.y(), 0);
            p = p2;
        }
        i = nEnd;
    }
}

} // namespace

bool InversionOf(int nRop2, QRgb colour, PixelInversion& out)
{
    switch (nRop2) {
    case R2_XORPEN: out = PixelInversion{colour & kRgbMask, false}; return true;
    case R2_NOT: out = PixelInversion{kRgbMask, true}; return true;
    case R2_NOTXORPEN: out = PixelInversion{~colour & kRgbMask, true}; return true;
    default: return false;
    }
}

bool CanInvertThinPath(QImage& image, const QPainterPath& path, const QPen& pen)
{
    if (image.format() != QImage::Format_RGB32 || !image.isDetached() || image.width() > kLongestSide ||
        image.height() > kLongestSide || pen.widthF() != 0.0 || pen.dashPattern().size() > kMostDashes)
        return false;
    const int n = path.elementCount();
    if (n < 2)
        return false;
    int nFigure = 0;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement)
            return false;
        if (e.isMoveTo()) {
            if (i > 0 && nFigure < 2)
                return false;
            nFigure = 0;
        }
        ++nFigure;
        if (!(std::fabs(e.x) <= kFarthest + image.width() && std::fabs(e.y) <= kFarthest + image.height()))
            return false;
    }
    return nFigure >= 2;
}

void InvertThinPath(QImage& image, const QPainterPath& path, const QPen& pen, const PixelInversion& inversion,
                    const QRegion* pClip)
{
    ThinInverter inverter(image, pen, inversion, pClip);
    inverter.Path(path);
}

} // namespace platform::gdi
