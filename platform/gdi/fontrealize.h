// Internal to platform/gdi: the Qt font that a LOGFONT becomes on a device, shared by the text
// output, the text metrics and the glyph runs so that all three measure and draw alike.
#pragma once

#include "platform/gdi/gdidefs.h"

#include <QFont>

namespace platform::gdi {

// The font of a LOGFONT drawn at the given device pixels per logical unit.
QFont RealizeFont(const LOGFONT& lf, double scaleX, double scaleY);

} // namespace platform::gdi
