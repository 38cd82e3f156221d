// Internal to platform/gdi: the Qt font that a LOGFONT becomes on a device, shared by the text
// output, the text metrics and the glyph runs so that all three measure and draw alike.
#pragma once

#include "platform/gdi/gdidefs.h"

#include <QFont>

namespace platform::gdi {

// The font of a LOGFONT drawn at the given device pixels per logical unit.
QFont RealizeFont(const LOGFONT& lf, double scaleX, double scaleY);

class DeviceContext;

// The font selected into the DC (the default font when there is none) as RealizeFont makes it
// at the scales; a font object keeps what it became for the next call at the same scales.
QFont RealizeSelectedFont(const DeviceContext* p, double scaleX, double scaleY);

} // namespace platform::gdi
