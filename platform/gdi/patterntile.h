// Internal to platform/gdi: how a pattern brush is kept and coloured. A BS_PATTERN brush keeps
// its 8 rows packed into the LOGBRUSH's hatch word, row 0 in the low byte, so a brush stays a
// plain LOGBRUSH wherever the layer copies one.
#pragma once

#include "platform/gdi/gdidefs.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QRect>

namespace platform::gdi {

static_assert(sizeof(ULONG_PTR) >= 8, "the hatch word holds the eight pattern rows");

ULONG_PTR PackPatternRows(const BYTE rows[8]);
void UnpackPatternRows(ULONG_PTR packed, BYTE rows[8]);
// The brush that tiles the pattern from the device origin: clear bits in the text colour,
// set bits in the background colour.
QBrush PatternTileBrush(const LOGBRUSH& lb, const QColor& text, const QColor& bk);
// One pass of a pattern fill: the colours of its clear and set bits and its raster operation.
struct PatternPass {
    QRgb text;
    QRgb bk;
    int nRop2;
};
// Fills the pixels of rect (inside the RGB32 image) with the pattern of lb (clear bits in the
// text colour, set bits in the background colour, from the device origin) under a raster
// operation, exactly as QPainter fills the same rectangle with PatternTileBrush under that
// operation's composition, at a fraction of the cost. False, with nothing drawn, for an
// operation it does not know.
bool FillPatternRect(QImage& image, const QRect& rect, const LOGBRUSH& lb, QRgb text, QRgb bk, int nRop2);
// The passes one after another, as that many FillPatternRect calls would draw them, in one
// walk over the pixels: under any raster operation each bit of a pixel becomes 0, 1, itself
// or its inverse, so the passes fold into one mask and one flip for each column of the
// pattern. False, with nothing drawn, when a pass's operation is unknown.
bool FillPatternRect(QImage& image, const QRect& rect, const LOGBRUSH& lb, const PatternPass* pPasses, int nPasses);
// When the passes leave each pixel of an RGB32 image either as it was or replaced by one
// colour (as a transparent pattern does), the premultiplied tile that gives the same pixels
// laid over them with SourceOver, unsmoothed: clear where a pixel stays, opaque where it is
// replaced. False otherwise.
bool PatternPassesTile(const LOGBRUSH& lb, const PatternPass* pPasses, int nPasses, QImage& tile);

} // namespace platform::gdi
