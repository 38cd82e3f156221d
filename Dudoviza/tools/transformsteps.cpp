// The transform commands' and the select tool's arithmetic.
#include "Dudoviza/tools/transformsteps.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Below this distance in client pixels a grabbed corner has no direction from the centre.
constexpr double kMinMarkDistance = 1.0;

} // namespace

// Multiplying a point, taken as a complex number, by this pair turns it by the angle,
// counterclockwise where y runs up; 90 degrees gives about (0, 1).
CFComplex RotationPair(double dDegrees)
{
    const double a = dDegrees * kRadiansPerDegree;
    return CFComplex(std::cos(a), std::sin(a));
}

// Each shear carries a translation that keeps its centre line fixed: horz maps x to x - th * (y -
// centre.y), so at 45 degrees with centre.y = 10 a point at y = 12 moves by -2 in x. The product
// order matters, because the two shears do not commute.
CFMatrix SkewMatrix(const CFPoint& centre, double dHorzDegrees, double dVertDegrees)
{
    const double th = std::tan(dHorzDegrees * kRadiansPerDegree);
    const double tv = std::tan(dVertDegrees * kRadiansPerDegree);
    const CFMatrix horz(1.0, -th, th * centre.y, 0.0, 1.0, 0.0);
    const CFMatrix vert(1.0, 0.0, 0.0, tv, 1.0, -tv * centre.x);
    return horz * vert;
}

// The test is on magnitude, so a mirroring factor such as -0.5 keeps its sign, while -1e-7 becomes
// +0.001. A factor between the two limits, such as 0.0005, passes unchanged.
double FloorScaleFactor(double dFactor)
{
    return std::fabs(dFactor) < kTinyScaleFactor ? kMinScaleFactor : dFactor;
}

CSizeStep MakeSizeStep(const CFRect& rcOld, const CFRect& rcNew)
{
    CSizeStep step;
    step.ptOffset = CFPoint((rcNew.left + rcNew.right) / 2 - (rcOld.left + rcOld.right) / 2,
                            (rcNew.top + rcNew.bottom) / 2 - (rcOld.top + rcOld.bottom) / 2);
    step.ptCentre = CFPoint((rcNew.left + rcNew.right) / 2, (rcNew.top + rcNew.bottom) / 2);
    // The old width and height are divisors, so the old bounds must not be flat.
    step.dScaleX = FloorScaleFactor((rcNew.right - rcNew.left) / rcOld.Width());
    step.dScaleY = FloorScaleFactor((rcNew.bottom - rcNew.top) / rcOld.Height());
    return step;
}

BOOL MarkRotation(const CPoint& c, const CPoint& centre, const CPoint& mark, CFComplex* pOut)
{
    const CFComplex from(mark.x - centre.x, mark.y - centre.y);
    if (from.Modulus() < kMinMarkDistance)
        return FALSE;
    const CFComplex to(c.x - centre.x, c.y - centre.y);
    if (to.Modulus() < kMinMarkDistance)
        return FALSE;
    // Client y runs down, document y up: the same turn goes the other way round.
    *pOut = UnitComplex(Conjugate(to / from));
    return TRUE;
}

CFMatrix SideMarkSkew(int nHandle, const CFRect& bounds, int nClientWidth, int nClientHeight, int dx, int dy)
{
    CFMatrix m;
    switch (nHandle) {
    case kHandleLowerMiddle:
        if (nClientHeight == 0)
            break;
        // Pixels over client size is a pure ratio, so no zoom is needed. With dx = 20, client
        // height 100 and bounds.top 0, bottom 50, b is -0.2 and tx is 10: the side at y = 0 moves
        // by 10 and the side at y = 50 stays.
        m.b = -double(dx) / nClientHeight;
        m.tx = -bounds.bottom * m.b;
        break;
    case kHandleUpperMiddle:
        if (nClientHeight == 0)
            break;
        m.b = double(dx) / nClientHeight;
        m.tx = -bounds.top * m.b;
        break;
    case kHandleRightMiddle:
        if (nClientWidth == 0)
            break;
        // A downward drag has positive dy but must lower the document y, hence the minus sign; ty
        // cancels the shear at the left side.
        m.c = -double(dy) / nClientWidth;
        m.ty = -m.c * bounds.left;
        break;
    case kHandleLeftMiddle:
        if (nClientWidth == 0)
            break;
        m.c = double(dy) / nClientWidth;
        m.ty = -m.c * bounds.right;
        break;
    default:
        break;
    }
    return m;
}

void RotateClientCorners(const CRect& rc, const CPoint& centre, const CFComplex& r, CPoint* pCorners)
{
    const CPoint corners[4] = {CPoint(rc.left, rc.top), CPoint(rc.right, rc.top), CPoint(rc.right, rc.bottom),
                               CPoint(rc.left, rc.bottom)};
    for (int i = 0; i < 4; ++i) {
        const CFComplex z = CFComplex(corners[i].x - centre.x, corners[i].y - centre.y) * r;
        // The centre is added before the cast, so truncation toward zero acts on the final client
        // coordinate. pCorners needs room for four points.
        pCorners[i] = CPoint(int(z.re + centre.x), int(z.im + centre.y));
    }
}
