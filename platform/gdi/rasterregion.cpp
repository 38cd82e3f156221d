#include "platform/gdi/rasterregion.h"

#include "platform/gdi/gdidefs.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace platform::gdi {
namespace {

// Rows of the mask handled at once, so that a tall shape needs little memory.
constexpr int kBandRows = 256;
// Pixels beyond the bounds a path's box is held to: more than the one pixel added about it.
constexpr double kBoxMargin = 2.0;

void AppendRow(const uchar* row, int width, int x0, int y, std::vector<QRect>& runs)
{
    int x = 0;
    while (x < width) {
        while (x < width && row[x] == 0)
            ++x;
        const int start = x;
        while (x < width && row[x] != 0)
            ++x;
        if (x > start)
            runs.emplace_back(x0 + start, y, x - start, 1);
    }
}

// Where a coordinate is not a number the box takes the near edge.
double HeldBetween(double v, double lo, double hi)
{
    return v > lo ? std::min(v, hi) : lo;
}

// The path's box in whole pixels, held first to a little beyond the bounds: a damaged
// drawing's path may reach far beyond int's range (or infinity), where neither the pixels nor
// the margin would fit. What lies beyond the bounds is cut off afterwards anyway.
QRect PixelBoxOf(const QRectF& box, const QRect& bounds)
{
    const double x0 = bounds.left() - kBoxMargin, x1 = bounds.left() + double(bounds.width()) + kBoxMargin;
    const double y0 = bounds.top() - kBoxMargin, y1 = bounds.top() + double(bounds.height()) + kBoxMargin;
    const double left = HeldBetween(box.left(), x0, x1), right = HeldBetween(box.right(), x0, x1);
    const double top = HeldBetween(box.top(), y0, y1), bottom = HeldBetween(box.bottom(), y0, y1);
    return QRectF(QPointF(left, top), QPointF(right, bottom)).toAlignedRect();
}

} // namespace

QRegion RegionFromPath(const QPainterPath& path, const QRect& bounds)
{
    const QRect area = PixelBoxOf(path.controlPointRect(), bounds).adjusted(-1, -1, 1, 1) & bounds;
    if (area.isEmpty())
        return QRegion();
    // The rows of a QRegion are kept as bands: one band per run of identical rows.
    std::vector<QRect> rects;
    std::vector<QRect> previous;
    std::vector<QRect> current;
    int bandTop = 0;
    auto flush = [&](int nextY) {
        for (const QRect& r : previous)
            rects.emplace_back(r.left(), bandTop, r.width(), nextY - bandTop);
    };
    auto sameRuns = [](const std::vector<QRect>& a, const std::vector<QRect>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].left() != b[i].left() || a[i].width() != b[i].width())
                return false;
        return true;
    };
    QImage mask(area.width(), std::min(kBandRows, area.height()), QImage::Format_Alpha8);
    if (mask.isNull())
        return QRegion();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const int rows = std::min(kBandRows, area.bottom() + 1 - top);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.translate(-area.left(), -top);
            painter.drawPath(path);
        }
        for (int i = 0; i < rows; ++i) {
            const int y = top + i;
            current.clear();
            AppendRow(mask.constScanLine(i), area.width(), area.left(), y, current);
            if (y == area.top()) {
                previous.swap(current);
                bandTop = y;
            } else if (!sameRuns(previous, current)) {
                flush(y);
                previous.swap(current);
                bandTop = y;
            }
        }
    }
    flush(area.bottom() + 1);
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QRect FreeRegionBounds()
{
    return QRect(QPoint(-32768, -32768), QPoint(32767, 32767));
}

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace platform::gdi
