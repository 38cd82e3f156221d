// The bars of a barcode as drawing items: each bar is made narrower by the bar width reduction
// (ink spreads on the press) and, when asked, snapped to whole dots of the output device and
// one dot narrower still.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

struct COLORSTRUCT;
class CGroupItem;
class CRectangle;

namespace barcode {

// What a bar's narrowing takes from the settings.
struct BarNarrowing {
    double dWidthReduce = 0;  // micrometres, taken half from each side
    int nReduceLines = 0;     // BAR_SNAP_TO_DOTS: snapped to dots and one dot narrower
    int nResolution = 0;      // dots per inch of the output device
};

// The value of BarNarrowing::nReduceLines that snaps bars to dots.
constexpr int BAR_SNAP_TO_DOTS = 1;

// The bar from x1 to x2 (x1 < x2) and y1 to y2, in millimetres at final size, as the bar that
// is drawn: narrowed by half the reduction on each side; snapped, it keeps its left edge and
// becomes one dot fewer than the nearest whole number of dots. A resolution of 0 or less
// snaps nothing.
CFRect NarrowBar(double x1, double y1, double x2, double y2, const BarNarrowing& narrowing);

// The bar rcBar (millimetres) as a rectangle item in points, corner radius 0, filled (non-zero
// winding) with the colour and drawn with no line, appended to the group. A new rectangle
// reads its styles from the profile; with pPrototype it is a copy of that one instead, which
// a builder of many bars makes once, and which may carry the bar's look already (SetBarLook).
void AddBarRectangle(CGroupItem& group, const CFRect& rcBar, const COLORSTRUCT& color,
                     const CRectangle* pPrototype = nullptr);

// The bar rcBar (millimetres) as a copy of the prototype, which has the bar's look already
// (SetBarLook), appended to the group: what AddBarRectangle makes from that prototype, for
// the many bars of one symbol.
void AppendBar(CGroupItem& group, const CFRect& rcBar, const CRectangle& prototype);

// The look of a bar: filled with the colour (non-zero winding), no line.
void SetBarLook(CRectangle& rect, const COLORSTRUCT& color);
// true when the rectangle has that look already (the same colour description).
bool HasBarLook(const CRectangle& rect, const COLORSTRUCT& color);

} // namespace barcode
