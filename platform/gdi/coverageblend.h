// Internal to platform/gdi: a solid opaque colour blended into 32-bit pixels (RGB32 or
// premultiplied ARGB32) with a coverage of 0..255, rounded as Qt's raster engine rounds a
// smoothed span of that colour under SourceOver, so that the lines written straight into an
// image (thinline.h, levelline.h) blend as the painter would.
#pragma once

#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::gdi {

constexpr int kFullCoverage = 255;
// Positions along a line in 16.16 fixed point must fit an int, as they do in the engine for any
// image it draws on.
constexpr int kLongestWrittenSide = 0x7fff - 4;

// Whether a line of the colour can be written straight into the image: an unshared RGB32 or
// premultiplied ARGB32 image of at most kLongestWrittenSide pixels a side, an opaque colour.
inline bool WritesLinesInto(QImage& image, QRgb colour)
{
    return (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) &&
           image.isDetached() && qAlpha(colour) == kFullCoverage && image.width() <= kLongestWrittenSide &&
           image.height() <= kLongestWrittenSide;
}

// A colour times a coverage of 0..255, channel by channel.
inline uint32_t ScaleColour(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// One channel of ScaleColour.
inline uint8_t ScaleChannel(uint32_t v, uint32_t a)
{
    const uint32_t t = v * a;
    return uint8_t((t + (t >> 8) + 0x80) >> 8);
}

// A premultiplied colour laid over a pixel.
inline uint32_t Over(uint32_t d, uint32_t c)
{
    return c + ScaleColour(d, 255 - (c >> 24));
}

// n pixels from p, one after the other, take the colour with one coverage.
inline void BlendRun(uint32_t* p, qsizetype n, uint32_t colour, int coverage)
{
    const uint32_t c = ScaleColour(colour, uint32_t(coverage));
    const uint32_t keep = 255 - (c >> 24);
    if (keep == 0) {
        std::fill_n(p, n, c);
        return;
    }
    // Nothing covered leaves every pixel as it is (a pixel scaled by 255 is itself).
    if (c == 0)
        return;
    // Channel by channel: a colour laid over a pixel never carries from one channel into the
    // next, so bytes give the engine's sums, and the loop is one the compiler can widen.
    uint8_t cb[4];
    std::memcpy(cb, &c, sizeof c);
    auto* b = reinterpret_cast<uint8_t*>(p);
    for (qsizetype i = 0; i < n; ++i, b += 4) {
        b[0] = uint8_t(cb[0] + ScaleChannel(b[0], keep));
        b[1] = uint8_t(cb[1] + ScaleChannel(b[1], keep));
        b[2] = uint8_t(cb[2] + ScaleChannel(b[2], keep));
        b[3] = uint8_t(cb[3] + ScaleChannel(b[3], keep));
    }
}

// n pixels down from p, stride pixels apart, take the colour with one coverage.
inline void BlendColumn(uint32_t* p, qsizetype n, qsizetype stride, uint32_t colour, int coverage)
{
    const uint32_t c = ScaleColour(colour, uint32_t(coverage));
    if (c == 0)
        return;
    for (qsizetype i = 0; i < n; ++i, p += stride)
        *p = Over(*p, c);
}

} // namespace platform::gdi
