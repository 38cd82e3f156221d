// Internal to platform/gdi: regions made from filled shapes.
//
// A region must hold exactly the pixels that filling the same shape paints (a clip path
// and a hit test must agree with what the user sees), so the shape is filled, unsmoothed,
// into a mask and the mask read back as rectangles.
#pragma once

#include <QPainterPath>
#include <QRegion>

namespace platform::gdi {

// The pixels inside bounds that an aliased fill of the path (with its fill rule) covers.
QRegion RegionFromPath(const QPainterPath& path, const QRect& bounds);

// The limit of regions made without a device (CreatePolygonRgn): GDI's 27-bit range is far
// beyond anything drawn, so shapes are cut to +-2^15 pixels.
QRect FreeRegionBounds();

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const QRegion& region);

} // namespace platform::gdi
