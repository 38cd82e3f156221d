// Internal to platform/gdi: the one-pixel outline of an axis-aligned box inverted straight into
// a 32-bit image.
//
// A selection frame is a dashed rectangle drawn with an inverting raster operation, once per
// selected item on every repaint. Handed to the painter, each such small stroke costs a set-up
// of its raster-operation composition far above the few dozen pixels it changes. Every
// inverting operation of a pen (XOR with the pen's colour, XOR with its inverse, plain
// inversion) is an XOR of each pixel with a fixed value, so a frame is a handful of runs of
// XOR along its four sides, clipped to rectangles.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <array>
#include <cstdint>

namespace platform::gdi {

// The most lengths a frame's dash pattern may have (a user style of up to sixteen, given
// twice over when odd).
constexpr int kMostFrameDashes = 32;

// What each pixel of a frame is XORed with: the dashes with one value, the gaps with another
// (zero leaves them as they are), dash and gap lengths in pixels taking turns from a dash.
struct FrameStyle {
    QRgb dashXor = 0;
    QRgb gapXor = 0;
    // None: the whole outline is one dash.
    int nDashes = 0;
    std::array<int, kMostFrameDashes> dashes{};
};

// A frame's corners in device pixels: left <= right and top <= bottom, the right and bottom
// being the outline's last column and row. Wide enough for any corners a mapping gives.
struct FrameBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

// Whether XorFrame may write into the image: an unshared RGB32 image (writing would otherwise
// make a copy under a painter that keeps drawing on the old pixels).
bool CanXorFrame(const QImage& image);

// Inverts the outline of box into the image, inside the clip alone (rectangles of the image
// that do not overlap; none: nothing is drawn), as the painter strokes Rectangle's figure with
// a one-pixel pen: from the top-right corner leftwards, down, right and back up, each side
// lighting the pixels after its first one up to its last, so that every pixel of a frame at
// least two pixels high is inverted once; the dash pattern starts with a dash at the first
// pixel lit and runs on round the corners. A frame one pixel high leaves out the pixel of its
// left side (its place is counted all the same); a level frame (no height) is a line drawn
// there and back, each way from the pixel it starts at up to the one before its end, so the
// pixels between its ends are inverted twice (and one two pixels wide inverts its right pixel
// once more, at the third place).
void XorFrame(QImage& image, const FrameBox& box, const FrameStyle& style, const QRect* pClip, int nClip);

} // namespace platform::gdi
