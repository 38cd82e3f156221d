// The fisheye lens: a circle of the drawing inside which the line work is magnified (or
// shrunk) radially, the middle most, the rim not at all. Outside the circle nothing moves.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"

// Distances from the centre (in radii) closer than this to 0, and from 1 on, are not moved.
constexpr double kLensCentreSlack = 1e-6;

class CFisheyeLens {
public:
    CFisheyeLens() = default;
    CFisheyeLens(const CFPoint& centre, double radius) : m_ptCenter(centre), m_dRadius(radius) {}

    // The point moved by the lens with coefficient k (the slope of the radial profile at the
    // centre; 1 moves nothing). A lens without radius moves nothing.
    CFPoint MapPoint(const CFPoint& pt, double k) const;
    // The square of side 2R around the lens.
    CFRect Square() const;

    CFPoint m_ptCenter{1.0, 1.0};
    double m_dRadius = 1.0;
};

// The lens of radius 1 at the origin: a point at distance r (kLensCentreSlack < r < 1) goes
// to distance k r / ((k - 1) r + 1) along its ray.
CFPoint MapUnitLensPoint(double k, const CFPoint& p);
