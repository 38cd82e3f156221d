// Internal to platform/gdi: unsmoothed one-pixel lines, solid or dashed, inverted straight into
// an RGB32 image.
//
// Selection frames, rubber bands and handles are drawn with an inverting raster operation
// (R2_XORPEN, R2_NOT, R2_NOTXORPEN), so that drawing them again takes them away. The painter
// draws such a stroke pixel by pixel as spans handed to its raster-operation blender, which
// costs far more per frame than the few pixels it changes: a view with thousands of selected
// items spent nearly all its repaint there. Here the painter's cosmetic line walker is followed
// step by step (the 26.6 fixed point positions, the lines cut to a pixel beyond the image, the
// pixel left out or put in where two lines of a figure meet, the dash pattern carried from line
// to line, the last line of a closed figure taken into account at its start), and each pixel
// the walker would light is inverted where the painter would invert it: the same pixels, each
// as many times.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

#include <cstdint>

namespace platform::gdi {

// How a pixel is inverted: d ^ m_xor, with the alpha byte then forced opaque where the painter
// forces it.
struct PixelInversion {
    uint32_t xorMask = 0;
    bool bForceOpaque = false;
};

// The inversion the painter makes for a raster operation with a pen of the colour (an RGB32
// pixel); false for a raster operation that is not its own inverse.
bool InversionOf(int nRop2, QRgb colour, PixelInversion& out);

// Whether InvertThinPath can draw the stroke: an unshared RGB32 image of at most 32763 pixels a
// side, a cosmetic pen of zero width (solid, or dashed with a pattern of at most 64 entries), and
// a path of straight lines only, every figure of two points or more, at most 2^20 pixels from the
// image.
bool CanInvertThinPath(QImage& image, const QPainterPath& path, const QPen& pen);
// Inverts the pixels the painter would stroke along the path with the pen on the image (no
// transform, unsmoothed) where they lie inside clip (the whole image when null).
void InvertThinPath(QImage& image, const QPainterPath& path, const QPen& pen, const PixelInversion& inversion,
                    const QRegion* pClip);

} // namespace platform::gdi
