// CPSExport: the plane geometry behind a placed picture's frame (a skewed corner, the side a
// corner turns to, an edge's angle) and the ellipse and unit conversions kept beside it. Only
// numbers; nothing here writes.
#include "Dudoviza/output/psexport.h"

#include <cmath>
#include <cstdint>

BOOL CPSExport::IsSkewedCorner(float x0, float y0, float x1, float y1, float /*x2*/, float /*y2*/, float x3, float y3)
{
    const float ux = x1 - x0, uy = y1 - y0;
    const float vx = x3 - x0, vy = y3 - y0;
    const float ox = x3 - x1, oy = y3 - y1;
    const float u = static_cast<float>(std::sqrt(static_cast<double>(ux * ux + uy * uy)));
    const float v = static_cast<float>(std::sqrt(static_cast<double>(vx * vx + vy * vy)));
    const float o = static_cast<float>(std::sqrt(static_cast<double>(ox * ox + oy * oy)));
    const float o2 = o * o;
    const double cosine = (o2 - static_cast<double>(u) * u - static_cast<double>(v) * v) / (2.0 * u * v);
    const float phi = static_cast<float>(std::acos(cosine) * 180.0 / 3.141592653589793);
    return std::fabs(phi - 90.0f) >= 0.01f;
}

int CPSExport::GetCornerOrientation(int x0, int y0, int x1, int y1, int x2, int y2, int /*nUnused1*/, int /*nUnused2*/)
{
    if (y1 == y0)
        return x0 < x1 ? (y2 >= y1 ? 1 : 0) : (y2 <= y1 ? 1 : 0);
    if (x0 == x1)
        return y0 < y1 ? (x2 <= x1 ? 1 : 0) : (x2 > x1 ? 1 : 0);
    // An oblique edge: the side of its line that P2 lies on, as for the edges along the axes.
    // Comparing P2's height with P1's alone finds that side only where the corner at P1 is
    // square; a skewed placement turned far enough puts P2 beyond that height on the other
    // side, and a mirrored picture would be written unmirrored.
    const int64_t cross = (int64_t(x1) - x0) * (int64_t(y2) - y1) - (int64_t(y1) - y0) * (int64_t(x2) - x1);
    if (x0 < x1)
        return cross > 0 ? 1 : 0;
    return cross >= 0 ? 1 : 0;
}

void CPSExport::GetEdgeAngle(float x0, float y0, float x1, float y1, double* pAngle, double* pRaw)
{
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double raw = std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 / 3.1415927f;
    double angle = 0.0;
    if (x1 > x0) {
        if (std::fabs(dy) < 0.0001)
            angle = 0.0;
        else if (y1 > y0)
            angle = 360.0 - raw;
        else
            angle = raw;
    } else if (std::fabs(dx) < 0.0001) {
        angle = y1 <= y0 ? 90.0 : 270.0;
    } else if (y1 < y0) {
        angle = 180.0 - raw;
    } else if (std::fabs(dy) < 0.0001) {
        angle = 180.0;
    } else {
        angle = 180.0 + raw;
    }
    *pAngle = angle;
    *pRaw = raw;
}

void CPSExport::MillimetresToPoints(double& a, double& b, double& c, double& d)
{
    a = a / 25.3995 * 72.0;
    b = b / 25.3995 * 72.0;
    c = c / 25.3995 * 72.0;
    d = d / 25.3995 * 72.0;
}

void CPSExport::GetEllipseFromCorners(double x0, double y0, double x1, double y1, double ax, double ay, double bx,
                                      double by, double& cx, double& cy, double& a, double& b, double& ratio,
                                      double& startAngle, double& endAngle)
{
    a = std::fabs(x1 - x0) / 2.0;
    b = std::fabs(y1 - y0) / 2.0;
    ratio = b / a;
    cx = x0 + a;
    cy = y0 - b;
    if (ax == bx && ay == by) {
        startAngle = 0.0;
        endAngle = 360.0;
        return;
    }
    const auto angleOf = [&](double px, double py) {
        if (px == cx)
            return py > cy ? 90.0 : py < cy ? 270.0 : 0.0;
        const double G = std::atan2(std::fabs(py - cy) / ratio, std::fabs(px - cx)) * 180.0 / 3.14159265;
        if (px > cx)
            return py >= cy ? G : 360.0 - G;
        return py >= cy ? 180.0 - G : G + 180.0;
    };
    startAngle = angleOf(ax, ay);
    endAngle = angleOf(bx, by);
}
