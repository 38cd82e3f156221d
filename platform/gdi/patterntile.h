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
// Fills the pixels of rect (inside the RGB32 image) with the pattern of lb (clear bits in the
// text colour, set bits in the background colour, from the device origin) under a raster
// operation, exactly as QPainter fills the same rectangle with PatternTileBrush under that
// operation's composition, at a fraction of the cost. False, with nothing drawn, for an
// operation it does not know.
bool FillPatternRect(QImage& image, const QRect& rect, const LOGBRUSH& lb, QRgb text, QRgb bk, int nRop2);

} // namespace platform::gdi
