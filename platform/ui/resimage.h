// INSIDE THE WINDOW LAYER (Qt types): the image of a resource image definition, for icons and
// bitmaps drawn from the same kinds of definition.
#pragma once

#include "platform/ui/bitmapresource.h"

#include <QImage>

namespace platform::ui {
// The image as defined (ARGB, transparent where the definition leaves pixels out); null when
// the definition is unusable.
QImage ResourceImageOf(const RESIMAGEDEF& image);
// Draws the opaque pixels of an image scaled to rect onto a DC.
void DrawImageOpaquePixels(CDC* pDC, const QImage& image, const RECT& rect);
} // namespace platform::ui
