// Internal to platform/gdi: one-bit device-independent bitmaps as StretchDIBits draws them, and
// the raster operations a picture may be drawn with. Printing lays glyph bitmaps down as
// one-bit pictures in two passes (SRCAND, then SRCPAINT), so those are drawn as exactly as a
// block transfer.
#pragma once

#include "platform/gdi/gdidefs.h"

#include <QImage>
#include <QPainter>

namespace platform::gdi {

constexpr int kMonoDibBitCount = 1;

// The picture's rows as an image, top row first, each pixel the colour-table entry its bit
// names (the most significant bit is the leftmost pixel). A null image unless the header is an
// uncompressed one-bit picture with a table of two colours (biClrUsed 0 or 2).
QImage MonoDibImage(const void* lpBits, const BITMAPINFO* lpbmi);

// How a picture is combined with the destination under the operation: SRCCOPY, SRCAND and
// SRCPAINT; false for another.
bool DibCompositionMode(DWORD dwRop, QPainter::CompositionMode* pMode);

} // namespace platform::gdi
