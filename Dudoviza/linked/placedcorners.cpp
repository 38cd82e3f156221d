#include "Dudoviza/linked/placedcorners.h"

#include "Dudoviza/geometry/intrange.h"

#include <cmath>

namespace {

constexpr double kCornerPi = 3.141592653589793;
constexpr double kCornerOrientationScale = 20.0;
// The quarter turn that a mirror leaves where it is (as it does 90).
constexpr double kMirroredInPlaceTurn = 270.0;

} // namespace

double CornerDistance(const CFPoint& a, const CFPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double CosOfDegrees(double degrees)
{
    return std::cos(degrees * kCornerPi / 180.0);
}

double MirroredEdgeAngle(double angle, double raw)
{
    if (angle >= 0 && angle <= 180)
        return 180 - angle;
    if (angle > 180 && angle < 270)
        return 360 - raw;
    // Mirrored, an edge at 270 stays at 270, exactly: raw + 180 would carry the edge measure's
    // single-precision pi (269.9999975), and the writers take the edge lengths from the axes
    // only for an angle of exactly 90 or 270.
    if (angle == kMirroredInPlaceTurn)
        return kMirroredInPlaceTurn;
    return raw + 180;
}

CPoint CornerOrientationPoint(const CFPoint& p)
{
    return CPoint(TruncToInt(std::round(p.x * kCornerOrientationScale)), TruncToInt(std::round(p.y * kCornerOrientationScale)));
}
