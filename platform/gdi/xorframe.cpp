#include "platform/gdi/xorframe.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Only the colour bits are inverted: an RGB32 pixel's top byte stays as it is.
constexpr QRgb kFrameColourBits = 0x00FFFFFFu;

// A run of the outline along a row or a column: the pixels (x + i·dx, y + i·dy) for
// i = 0 .. n - 1, the i-th of them at place start + i along the outline.
struct FrameSide {
    int64_t x;
    int64_t y;
    int dx;
    int dy;
    int64_t n;
    int64_t start;
};

// The side's places (counted from 0 along it) of its pixels inside the rectangle, from
// first to last; empty when first > last.
struct FramePlaces {
    int64_t first;
    int64_t last;
};

// The places along a side whose coordinate on the axis it runs along, origin + i·step, lies
// in [low, high].
FramePlaces PlacesAlongAxis(int64_t origin, int step, int64_t low, int64_t high)
{
    if (step > 0)
        return {low - origin, high - origin};
    return {origin - high, origin - low};
}

FramePlaces SidePlacesInClip(const FrameSide& side, const QRect& clip)
{
    const FramePlaces none{0, -1};
    FramePlaces r;
    if (side.dy == 0) {
        if (side.y < clip.top() || side.y > clip.bottom())
            return none;
        r = PlacesAlongAxis(side.x, side.dx, clip.left(), clip.right());
    } else {
        if (side.x < clip.left() || side.x > clip.right())
            return none;
        r = PlacesAlongAxis(side.y, side.dy, clip.top(), clip.bottom());
    }
    return {std::max<int64_t>(r.first, 0), std::min<int64_t>(r.last, side.n - 1)};
}

// XORs value into the side's pixels at places first..last (all inside the image).
void XorSidePlaces(QImage& image, const FrameSide& side, int64_t first, int64_t last, QRgb value)
{
    const qsizetype stride = image.bytesPerLine();
    uchar* const bits = image.bits();
    if (side.dy == 0) {
        const int64_t a = side.x + first * side.dx, b = side.x + last * side.dx;
        auto* row = reinterpret_cast<QRgb*>(bits + side.y * stride);
        for (int64_t x = std::min(a, b), end = std::max(a, b); x <= end; ++x)
            row[x] ^= value;
        return;
    }
    const int64_t a = side.y + first * side.dy, b = side.y + last * side.dy;
    uchar* p = bits + std::min(a, b) * stride + side.x * qsizetype(sizeof(QRgb));
    for (int64_t y = std::min(a, b), end = std::max(a, b); y <= end; ++y, p += stride)
        *reinterpret_cast<QRgb*>(p) ^= value;
}

// The places first..last of a side, dash by dash and gap by gap.
void XorSideStyled(QImage& image, const FrameSide& side, int64_t first, int64_t last, const FrameStyle& style)
{
    const QRgb dash = style.dashXor & kFrameColourBits, gap = style.gapXor & kFrameColourBits;
    if (style.nDashes == 0) {
        if (dash != 0)
            XorSidePlaces(image, side, first, last, dash);
        return;
    }
    int64_t period = 0;
    for (int i = 0; i < style.nDashes; ++i)
        period += style.dashes[i];
    // Where in the pattern the first place falls: the part and what is left of it.
    int64_t into = (side.start + first) % period;
    int k = 0;
    while (into >= style.dashes[k])
        into -= style.dashes[k++];
    int64_t left = style.dashes[k] - into;
    for (int64_t at = first; at <= last;) {
        const int64_t end = std::min(last, at + std::max<int64_t>(left, 1) - 1);
        const QRgb value = k % 2 == 0 ? dash : gap;
        if (value != 0)
            XorSidePlaces(image, side, at, end, value);
        at = end + 1;
        k = (k + 1) % style.nDashes;
        left = style.dashes[k];
    }
}

// The runs of the outline, in the order the pen draws them; how many.
int FrameSides(const FrameBox& box, FrameSide* pSides)
{
    const int64_t l = box.left, t = box.top, r = box.right, b = box.bottom;
    const int64_t w = r - l, h = b - t;
    if (h == 0) {
        // A level frame is a line drawn there and back: each way lights the pixels from the
        // one it starts at up to the one before its end. A frame two pixels wide lights its
        // right pixel again, at the third place.
        if (w == 0)
            return 0;
        if (w == 1) {
            pSides[0] = {r, t, -1, 0, 1, 0};
            pSides[1] = {l, t, 1, 0, 1, 1};
            pSides[2] = {r, t, 1, 0, 1, 2};
            return 3;
        }
        pSides[0] = {r, t, -1, 0, w, 0};
        pSides[1] = {l, t, 1, 0, w, w};
        return 2;
    }
    // Each side lights the pixels after its first one up to its last. A left side of a
    // single pixel lights none, though its place is counted.
    pSides[0] = {r - 1, t, -1, 0, w, 0};
    pSides[1] = {l, t + 1, 0, 1, h == 1 ? 0 : h, w};
    pSides[2] = {l + 1, b, 1, 0, w, w + h};
    pSides[3] = {r, b - 1, 0, -1, h, 2 * w + h};
    return 4;
}

} // namespace

bool CanXorFrame(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && image.isDetached();
}

void XorFrame(QImage& image, const FrameBox& box, const FrameStyle& style, const QRect* pClip, int nClip)
{
    FrameSide sides[4];
    const int nSides = FrameSides(box, sides);
    const QRect whole = image.rect();
    for (int i = 0; i < nSides; ++i) {
        const FrameSide& side = sides[i];
        if (side.n <= 0)
            continue;
        for (int c = 0; c < nClip; ++c) {
            const FramePlaces r = SidePlacesInClip(side, pClip[c] & whole);
            if (r.first <= r.last)
                XorSideStyled(image, side, r.first, r.last, style);
        }
    }
}

} // namespace platform::gdi
