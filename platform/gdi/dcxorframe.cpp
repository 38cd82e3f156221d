#include "platform/gdi/devicecontext.h"
#include "platform/gdi/penstroke.h"
#include "platform/gdi/xorframe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::gdi {
namespace {

// Longer dashes are left to the painter (no user style comes near).
constexpr double kMostFrameDash = double(1 << 20);
// The value an inverting raster operation XORs a pixel with for a colour; false for an
// operation that is no XOR with a constant.
bool FrameXorOf(int nRop2, QRgb colour, QRgb& value)
{
    constexpr QRgb kAllColourBits = 0x00FFFFFFu;
    switch (nRop2) {
    case R2_XORPEN: value = colour & kAllColourBits; return true;
    case R2_NOTXORPEN: value = ~colour & kAllColourBits; return true;
    case R2_NOT: value = kAllColourBits; return true;
    default: return false;
    }
}

// The dashes of a thin pen as whole pixels; false when one is no whole positive number of
// pixels or there are too many.
bool WholeFrameDashes(const std::vector<double>& lengths, FrameStyle& style)
{
    if (lengths.size() > style.dashes.size())
        return false;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const double v = lengths[i];
        if (!(v >= 1.0 && v <= double(kMostFrameDash)) || v != std::floor(v))
            return false;
        style.dashes[i] = int(v);
    }
    style.nDashes = int(lengths.size());
    return true;
}

bool FrameInside(const QRect& r, const FrameBox& box)
{
    return box.left >= r.left() && box.right <= r.right() && box.top >= r.top() && box.bottom <= r.bottom();
}

// Whether no side of the frame reaches into the rectangle.
bool FrameOutOfSight(const QRect& r, const FrameBox& box)
{
    const bool bApart = box.right < r.left() || box.left > r.right() || box.bottom < r.top() || box.top > r.bottom();
    const bool bWithin = box.left < r.left() && box.right > r.right() && box.top < r.top() && box.bottom > r.bottom();
    return bApart || bWithin;
}

} // namespace

bool DeviceContext::XorRectangleFrame(int x1, int y1, int x2, int y2)
{
    if (m_pathState == PathState::Open || IsPrinter() || IsMonochrome())
        return false;
    const int nRop2 = m_state.nRop2;
    const auto* pPen = m_state.pen.as<PenObject>();
    const auto* pBrush = m_state.brush.as<BrushObject>();
    QImage* pImage = Target();
    QRgb probe;
    if (pPen == nullptr || (pBrush != nullptr && pBrush->lb.lbStyle != BS_NULL) || pImage == nullptr ||
        !CanXorFrame(*pImage) || !FrameXorOf(nRop2, 0, probe))
        return false;
    PenStroke stroke;
    const double scale = m_state.mapping.LengthScale();
    if (!StrokeOfPen(*pPen, scale, false, stroke) || !stroke.bThin || stroke.lb.lbStyle != BS_SOLID)
        return false;
    FrameStyle style;
    if (!WholeFrameDashes(DashLengths(stroke.dwStyle, *pPen, true, 1.0, scale), style))
        return false;
    FrameXorOf(nRop2, DeviceColor(stroke.lb.lbColor).rgb(), style.dashXor);
    // The gaps of a styled line take the background colour.
    if (style.nDashes > 0 && m_state.nBkMode == OPAQUE)
        FrameXorOf(nRop2, DeviceColor(m_state.crBk).rgb(), style.gapXor);

    // The corners as Rectangle's figure has them: normalized, without the right and bottom
    // edges, at least a point.
    const QPointF a = ToDevice(x1, y1, nRop2), b = ToDevice(x2, y2, nRop2);
    FrameBox box;
    box.left = int64_t(std::min(a.x(), b.x()));
    box.top = int64_t(std::min(a.y(), b.y()));
    box.right = std::max(box.left, int64_t(std::max(a.x(), b.x())) - 1);
    box.bottom = std::max(box.top, int64_t(std::max(a.y(), b.y())) - 1);
    // A frame out of sight draws nothing. The painter cuts a line that leaves the image at its
    // edge and starts its dashes afresh there: a frame reaching past the image is left to it.
    const bool bWhole = !m_systemRegion && !m_state.clip;
    const QRegion visible = bWhole ? QRegion() : Visible();
    const QRect bounds = bWhole ? pImage->rect() : visible.boundingRect();
    if (FrameOutOfSight(bounds, box))
        return true;
    if (!FrameInside(pImage->rect(), box))
        return false;

    // Gathered strokes were drawn before this frame. A painter open on the image draws
    // straight into the same pixels, so it may stay open.
    FlushStrokes();
    if (bWhole) {
        const QRect whole = pImage->rect();
        XorFrame(*pImage, box, style, &whole, 1);
    } else {
        XorFrame(*pImage, box, style, visible.begin(), int(visible.rectCount()));
    }
    return true;
}

} // namespace platform::gdi
