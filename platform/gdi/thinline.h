// Internal to platform/gdi: smoothed one-pixel lines written straight into a 32-bit image.
//
// A memory DC strokes its thin smoothed lines (pens of a pixel or less) with a one-pixel pen
// on a painter clipped to the whole image, and Qt's raster engine draws such a stroke with
// its cosmetic line walker: in 26.6 fixed point along the line's longer axis, each step
// lights the two pixels across the line nearest to it, weighted by their distance, and the
// first and last steps by how much of their pixel the line covers; every pixel is blended
// over what is there on its own. StrokeThinPath computes the same pixels in the same way, to
// the last rounding, but blends the steady middle of an axis-aligned line (the rules and box
// borders of text) as runs of equal coverage, several times cheaper than a call per pixel.
#pragma once

#include "platform/gdi/linefigures.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <cstddef>

namespace platform::gdi {

// Whether StrokeThinPath can draw this stroke: an unshared RGB32 or premultiplied ARGB32
// image of at most 32763 pixels a side, an opaque colour and a path of straight lines only.
bool CanStrokeThinPath(QImage& image, const QPainterPath& path, QRgb colour);
// Strokes the path, moved by offset, as a painter on the image with a rectangular clip of the
// whole image strokes it with a smoothed one-pixel QPen of the colour under SourceOver;
// bSquareEnds for a pen with square ends (half a pixel beyond each open figure's ends).
void StrokeThinPath(QImage& image, const QPainterPath& path, QPointF offset, QRgb colour, bool bSquareEnds);
// The same for a path of the elements given (LineFigures), on an image and in a colour
// CanStrokeThinPath takes.
void StrokeThinFigures(QImage& image, const FigurePoint* pPoints, size_t nPoints, QPointF offset, QRgb colour,
                       bool bSquareEnds);

} // namespace platform::gdi
