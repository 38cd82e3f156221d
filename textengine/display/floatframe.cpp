/*
 * Turns a box and its offset, scale, skew and rotation into one frame, and takes such a frame
 * apart again. A frame works as an affine matrix: points go through both axes and the origin,
 * while ComposeFrame chains two frames in the order of its arguments. Elementary frames act about
 * the origin, FrameAbout moves them to a pivot, and BuildTransformFrame joins them.
 * SplitTransformFrame peels off the same steps in reverse, so a change of order or sign in one
 * needs its counterpart in the other.
 */
#include "textengine/display/floatframe.h"

#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

LONG RoundSaturated(float f)
{
    const double v = f;
    // The limits are tested before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (v >= 2147483648.0)
        return INT_MAX;
    if (v < -2147483648.0)
        return INT_MIN;
    // Negative zero counts as not negative; halves go away from zero.
    return LONG(std::signbit(v) && v != 0.0 ? v - 0.5 : v + 0.5);
}

// One extent of the bound of a parallelogram from the origin: the two axis components.
void AxisExtent(int a, int b, LONG& low, LONG& high)
{
    // The corners lie at 0, a, b and a + b, so the signs alone pick the lowest and highest: a = 10
    // and b = -4 give -4 to 10.
    if (a >= 0 && b >= 0) {
        low = 0;
        high = a + b;
    } else if (a >= 0) {
        low = b;
        high = a;
    } else if (b >= 0) {
        low = a;
        high = b;
    } else {
        low = a + b;
        high = 0;
    }
}

// A value in degrees, halves away from zero, remainder keeping the dividend's sign.
int DegreesOf(double radians)
{
    const double d = radians / (kPi / 180.0);
    const int n = int(d >= 0.0 ? d + 0.5 : d - 0.5);
    // The remainder is taken after rounding, so 359.6 degrees becomes 360 and then 0.
    return n % 360;
}

} // namespace

POINT FPOINT::ToPoint() const
{
    POINT pt;
    pt.x = RoundSaturated(x);
    pt.y = RoundSaturated(y);
    return pt;
}

RECT IFRAME::GetBoundRect() const
{
    RECT r;
    AxisExtent(nXAxisX, nYAxisX, r.left, r.right);
    AxisExtent(nXAxisY, nYAxisY, r.top, r.bottom);
    r.left += nOriginX;
    r.right += nOriginX;
    r.top += nOriginY;
    r.bottom += nOriginY;
    return r;
}

FFRAME FFRAME::FromRect(const RECT& r)
{
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    return FFRAME(FPOINT(float(r.left), float(r.top)), FPOINT(float(w), 0.0f), FPOINT(0.0f, float(h)));
}

FPOINT FFRAME::MapPoint(FPOINT p) const
{
    return FPOINT(float(double(p.x) * xAxis.x + double(p.y) * yAxis.x + origin.x),
                  float(double(p.x) * xAxis.y + double(p.y) * yAxis.y + origin.y));
}

FPOINT FFRAME::GetCorner(int n) const
{
    switch (n) {
    case 1: return FPOINT(float(double(origin.x) + xAxis.x), float(double(origin.y) + xAxis.y));
    case 2:
        return FPOINT(float(double(origin.x) + xAxis.x + yAxis.x), float(double(origin.y) + xAxis.y + yAxis.y));
    case 3: return FPOINT(float(double(origin.x) + yAxis.x), float(double(origin.y) + yAxis.y));
    default: return origin;
    }
}

double FFRAME::Determinant() const
{
    return double(xAxis.x) * yAxis.y - double(xAxis.y) * yAxis.x;
}

void FFRAME::Transform(const FFRAME& b)
{
    auto axis = [&b](FPOINT v) {
        return FPOINT(float(double(b.xAxis.x) * v.x + double(b.yAxis.x) * v.y),
                      float(double(b.xAxis.y) * v.x + double(b.yAxis.y) * v.y));
    };
    // The origin is a point and takes b's translation; the axes are directions, so they go through
    // b's axes only.
    origin = b.MapPoint(origin);
    xAxis = axis(xAxis);
    yAxis = axis(yAxis);
}

IFRAME FFRAME::ToIntFrame() const
{
    // Each part is rounded by itself, so a far corner can differ from its own rounding: 0.4 + 0.4
    // rounds to 1, but the rounded parts add up to 0.
    const POINT o = origin.ToPoint(), x = xAxis.ToPoint(), y = yAxis.ToPoint();
    return IFRAME(o.x, o.y, x.x, x.y, y.x, y.y);
}

FFRAME ComposeFrame(const FFRAME& a, const FFRAME& b)
{
    FFRAME f(a);
    f.Transform(b);
    return f;
}

FPOINT RectCentre(const RECT& r)
{
    return FPOINT(float(double(r.left + r.right) * 0.5), float(double(r.top + r.bottom) * 0.5));
}

FPOINT FrameCentre(const FFRAME& f)
{
    return (f.GetCorner(0) + f.GetCorner(2)) * 0.5f;
}

FFRAME TranslateFrame(FPOINT d)
{
    return FFRAME(d, FPOINT(1.0f, 0.0f), FPOINT(0.0f, 1.0f));
}

FFRAME ScaleFrame(FPOINT s)
{
    return FFRAME(FPOINT(), FPOINT(s.x, 0.0f), FPOINT(0.0f, s.y));
}

FFRAME RotateFrame(float a)
{
    const double c = std::cos(double(a)), s = std::sin(double(a));
    // A quarter turn takes (1, 0) to (0, -1), which is counterclockwise where y grows downwards.
    return FFRAME(FPOINT(), FPOINT(float(c), float(-s)), FPOINT(float(s), float(c)));
}

FFRAME SkewFrame(float a)
{
    return FFRAME(FPOINT(), FPOINT(1.0f, 0.0f), FPOINT(float(std::tan(double(a))), 1.0f));
}

FFRAME FrameAbout(FPOINT c, const FFRAME& m)
{
    return ComposeFrame(ComposeFrame(TranslateFrame(-c), m), TranslateFrame(c));
}

FFRAME ScaleFrameAbout(FPOINT c, FPOINT s)
{
    return FrameAbout(c, ScaleFrame(s));
}

FFRAME RotateFrameAbout(FPOINT c, float a)
{
    return FrameAbout(c, RotateFrame(a));
}

FFRAME SkewFrameAbout(FPOINT c, float a)
{
    return FrameAbout(c, SkewFrame(a));
}

FFRAME BuildTransformFrame(const RECT& box, const FRAMEPARAM* p)
{
    FPOINT c = RectCentre(box);
    const FFRAME t = TranslateFrame(p->offset);
    // The pivot moves with the box; the later steps leave it fixed, so the offset stays readable
    // from the result.
    c = c + p->offset;
    const FFRAME s = ScaleFrameAbout(c, p->scale);
    const FFRAME k = SkewFrameAbout(c, float(p->nSkew * DEGREE_TO_RADIAN));
    const FFRAME r = RotateFrameAbout(c, float(p->nRotation * DEGREE_TO_RADIAN));
    return ComposeFrame(ComposeFrame(ComposeFrame(t, s), k), r);
}

namespace {

// A scale factor from an axis component over the box's side; a side of 0 keeps only the sign.
float SplitScale(float component, LONG side)
{
    float s;
    if (side != 0)
        s = float(double(component) / side);
    else
        s = component < 0.0f ? -1.0f : 1.0f;
    // SplitTransformFrame divides by this factor, so a collapsed axis gets a tiny scale instead of
    // zero.
    return s == 0.0f ? 0.001f : s;
}

} // namespace

FRAMEPARAM SplitTransformFrame(const RECT& box, FFRAME f)
{
    FRAMEPARAM p;
    const FPOINT zero;
    double t;
    if (f.xAxis != zero)
        t = std::atan2(-double(f.xAxis.y), double(f.xAxis.x));
    else if (f.yAxis != zero)
        t = std::atan2(double(f.yAxis.x), double(f.yAxis.y));
    else
        return p;
    const FPOINT c = FrameCentre(f);
    f = ComposeFrame(f, RotateFrameAbout(c, float(-t)));
    if (t < 0.0)
        t += 2.0 * kPi;
    double k = 0.0;
    const long double cross = FPOINT::Cross(f.xAxis, f.yAxis);
    // With the rotation gone, dot over cross is the y axis's x over its y, the tangent SkewFrame
    // puts there.
    if (cross != 0.0L)
        k = std::atan2(double(FPOINT::Dot(f.xAxis, f.yAxis)), double(cross));
    // A mirrored frame has a negative cross product, which puts the angle past a quarter turn.
    // Shifting by pi keeps the tangent and leaves the mirroring to the sign of the y scale.
    if (k > kPi / 2)
        k -= kPi;
    else if (k <= -kPi / 2)
        k += kPi;
    f = ComposeFrame(f, SkewFrameAbout(c, float(-k)));
    // The x axis now points to positive x, so over a box of positive width a horizontal mirror
    // comes out as a rotation of 180 with a negative y scale.
    const float sx = SplitScale(f.xAxis.x, box.right - box.left);
    const float sy = SplitScale(f.yAxis.y, box.bottom - box.top);
    f = ComposeFrame(f, ScaleFrameAbout(c, FPOINT(float(1.0 / sx), float(1.0 / sy))));
    // With all three steps undone about the fixed centre, the frame is the box moved only, and its
    // origin gives the offset.
    p.offset = f.origin - FPOINT(float(box.left), float(box.top));
    p.scale = FPOINT(sx, sy);
    p.nSkew = DegreesOf(k);
    p.nRotation = DegreesOf(t);
    return p;
}
