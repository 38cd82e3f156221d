// Internal to platform/gdi: how a pattern brush is kept and coloured. A BS_PATTERN brush keeps
// its 8 rows packed into the LOGBRUSH's hatch word, row 0 in the low byte, so a brush stays a
// plain LOGBRUSH wherever the layer copies one.
#pragma once

#include "platform/gdi/gdidefs.h"

#include <QBrush>
#include <QColor>

namespace platform::gdi {

static_assert(sizeof(ULONG_PTR) >= 8, "the hatch word holds the eight pattern rows");

ULONG_PTR PackPatternRows(const BYTE rows[8]);
void UnpackPatternRows(ULONG_PTR packed, BYTE rows[8]);
// The brush that tiles the pattern from the device origin: clear bits in the text colour,
// set bits in the background colour.
QBrush PatternTileBrush(const LOGBRUSH& lb, const QColor& text, const QColor& bk);

} // namespace platform::gdi
