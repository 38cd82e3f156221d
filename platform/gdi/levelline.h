// Internal to platform/gdi: smoothed level and upright lines of one opaque colour, between one
// and four pixels wide (round ends up to 1.2), written straight into a 32-bit image.
//
// Qt fills the outline of such a stroke (its round ends flattened into short lines) through
// its general rasteriser, several times the cost of the pixels it changes. Here each pixel
// takes the exact area of the stroke's shape inside it (the band along the line and its ends:
// half discs, half squares or none), computed in closed form, blended as the painter blends a
// smoothed span; the steady middle of the line has one coverage a row (a column, upright) and
// is blended as whole runs. The pixels are not Qt's byte for byte, but within a level or two.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>

namespace platform::gdi {

// Whether StrokeLevelLine can draw this stroke: an unshared RGB32 or premultiplied ARGB32
// image of at most 32763 pixels a side, an opaque colour, a width above one pixel and at most
// four with flat or square ends, at most 1.2 with round ends (beyond that the painter draws
// its round ends as a few chords, well inside a half disc), and a path of one line along a row or a column, of some
// length.
bool CanStrokeLevelLine(QImage& image, const QPainterPath& path, QRgb colour, double width, Qt::PenCapStyle cap);
// Strokes the path, moved by offset, as a painter with smoothing on the image with a
// rectangular clip of the whole image strokes it with a solid QPen of the colour, width and
// ends under SourceOver.
void StrokeLevelLine(QImage& image, const QPainterPath& path, QPointF offset, QRgb colour, double width,
                     Qt::PenCapStyle cap);

} // namespace platform::gdi
