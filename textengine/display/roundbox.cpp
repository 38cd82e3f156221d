#include "textengine/display/roundbox.h"

#include "textengine/display/floatframe.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kRoundBoxHalfPi = 1.57079632679489661923;
constexpr double kRoundBoxQuarterPi = 0.78539816339744830962;

// The corner radius: none at small angles, half the short side at a right angle.
int RoundBoxRadius(int x1, int y1, int x2, int y2, double dAngle)
{
    const double side = std::min(std::abs(double(x2) - x1), std::abs(double(y2) - y1));
    const double b = std::max((kRoundBoxHalfPi - dAngle) / 2.0, 0.0);
    return int((1.0 - std::tan(b)) * side * 0.5);
}

// Points per corner arc so that no chord strays more than the tolerance from the arc. A
// tolerance of 0 or less asks for a perfect arc; without a budget that is bounded here, since
// more points than the arc has pixels add nothing and four times the unbounded count overflows.
int RoundBoxCornerPoints(int r, int nTolerance, int nMaxPoints)
{
    long long m = 1;
    if (r > 0) {
        const double c = 1.0 - double(nTolerance) / r;
        if (c <= 0.0)
            m = 2;
        else if (c >= 1.0)
            m = INT_MAX;
        else
            m = (long long)(kRoundBoxQuarterPi / std::acos(c)) + 2;
        const long long arcPixels = (long long)(kRoundBoxHalfPi * r) + 2;
        m = std::min({m, arcPixels, (long long)ROUNDBOX_MAX_CORNER_POINTS});
    }
    if (nMaxPoints > 0)
        m = std::min<long long>(m, nMaxPoints / 4);
    return int(m);
}

} // namespace

int MakeRoundBoxPoly(int x1, int y1, int x2, int y2, double dAngle, POINT* pPoints, int nMaxPoints, int nTolerance,
                     BOOL bStartTopLeft)
{
    if (dAngle <= 0.0)
        return 0;
    const int r = RoundBoxRadius(x1, y1, x2, y2, dAngle);
    const int m = RoundBoxCornerPoints(r, nTolerance, nMaxPoints);
    if (m <= 0)
        return 0;
    if (pPoints == nullptr)
        return 4 * m;
    const int topLeft = bStartTopLeft ? 0 : m;
    const int bottomLeft = topLeft + m, bottomRight = bottomLeft + m;
    const int topRight = bStartTopLeft ? 3 * m : 0;
    const int cx1 = x1 + r, cx2 = x2 - r, cy1 = y1 + r, cy2 = y2 - r;
    const double step = kRoundBoxHalfPi / std::max(m - 1, 1);
    for (int k = 0; k < m; ++k) {
        int s = 0, o = r;
        if (k == m - 1 && k > 0) {
            s = r;
            o = 0;
        } else if (k > 0) {
            s = int(std::sin(k * step) * r);
            o = int(std::cos(k * step) * r);
        }
        pPoints[topLeft + k] = POINT{cx1 - s, cy1 - o};
        pPoints[bottomLeft + k] = POINT{cx1 - o, cy2 + s};
        pPoints[bottomRight + k] = POINT{cx2 + s, cy2 + o};
        pPoints[topRight + k] = POINT{cx2 + o, cy1 - s};
    }
    return 4 * m;
}

int MakeRoundBoxPolyDeg(int x1, int y1, int x2, int y2, int nDegrees, POINT* pPoints, int nMaxPoints, int nTolerance,
                        BOOL bStartTopLeft)
{
    return MakeRoundBoxPoly(x1, y1, x2, y2, nDegrees * DEGREE_TO_RADIAN, pPoints, nMaxPoints, nTolerance,
                            bStartTopLeft);
}
