// Internal to platform/gdi: how a pen strokes on a DC, decided once from the pen and the
// mapping for the painter's stroke and for the frames written straight into an image
// (xorframe.h).
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/gdi/objecttable.h"

#include <vector>

namespace platform::gdi {

struct PenStroke {
    // The line style after the pen's rules (a CreatePen pen wider than a pixel, and an
    // inside-frame pen, draw solid).
    DWORD dwStyle = PS_SOLID;
    // In device pixels, at least one.
    double width = 1.0;
    // A one-pixel cosmetic line: no end caps, the last pixel left out, GDI's cosmetic dashes.
    bool bThin = true;
    // The colour (a cosmetic pen's brush is solid whatever it says) or a geometric pen's brush.
    LOGBRUSH lb{};
};

// How the pen strokes under a mapping of scale (device pixels a logical unit), smoothed or
// not; false when it draws nothing.
bool StrokeOfPen(const PenObject& pen, double scale, bool bSmooth, PenStroke& out);

// Dash and gap lengths in device pixels; empty for a solid line. Thin (one-pixel) pens use
// GDI's cosmetic styles, wide pens styles proportional to their width.
std::vector<double> DashLengths(DWORD style, const PenObject& pen, bool bThin, double width, double scale);

} // namespace platform::gdi
