// The box a polygon, a spiral or a rubber-band rectangle is dragged into, and the spiral that
// fills it. Plain values and free functions, shared by the tools (document points) and their
// rubber bands (client pixels).
#pragma once

#include <vector>

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/types.h"

// A dragged box as it was dragged: not normalized, so its width and height carry the drag's
// direction (CFRect would normalize it).
struct CShapeBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CFPoint Centre() const { return CFPoint((left + right) / 2.0, (top + bottom) / 2.0); }
};

// Moves p2 so that p1-p2 spans a square, keeping the larger of the two extents and the drag's
// direction.
void ConstrainToSquare(CFPoint& p1, CFPoint& p2);
// p = 2p - q: the anchor becomes the opposite corner, so the box is centred on it.
void ReflectPoint(CFPoint& p, const CFPoint& q);
// The box from anchor to point with Shift (square) and Ctrl (centred on the anchor) applied;
// bMirror exchanges left and right.
CShapeBox BuildShapeRect(BOOL bShift, BOOL bCtrl, CFPoint anchor, CFPoint point, BOOL bMirror);

// The ring counts a spiral accepts; a stored count outside them is clamped, one that is no
// number at all gives the default.
constexpr int kSpiralRingsMin = 1;
constexpr int kSpiralRingsMax = 100;
constexpr int kSpiralRingsDefault = 5;
int ClampSpiralRings(int nRings);

// The spiral of nRings rings of semicircular arcs (two cubic quarter arcs each) filling the
// box: a start point, then 12 * nRings Bezier points. Its arcs alternate between two centres
// with growing radii, so the path spans the box exactly. Empty for a box without width or
// height or a ring count outside the accepted range.
std::vector<CFPoint> BuildSpiralPoints(const CShapeBox& box, int nRings);
