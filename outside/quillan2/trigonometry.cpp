#include "outside/quillan2/trigonometry.h"

#include <cmath>

namespace {

// Exact at the multiples of 90 degrees, where the floating sine is off by a hair.
int Scaled(int nDegrees, bool bSine)
{
    int a = nDegrees % 360;
    if (a < 0)
        a += 360;
    if (!bSine)
        a = (a + 90) % 360;
    switch (a) {
    case 0:
    case 180:
        return 0;
    case 90:
        return 10000;
    case 270:
        return -10000;
    default:
        return int(std::lround(std::sin(a * 3.14159265358979323846 / 180.0) * 10000.0));
    }
}

} // namespace

int Qelm_GetSin(int nDegrees)
{
    return Scaled(nDegrees, true);
}

int Qelm_GetCos(int nDegrees)
{
    return Scaled(nDegrees, false);
}

POINT Qelm_GetTan(int nDegrees)
{
    POINT ratio;
    ratio.x = Qelm_GetSin(nDegrees);
    ratio.y = Qelm_GetCos(nDegrees);
    return ratio;
}
