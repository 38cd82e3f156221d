// Float frames: the value types with which the display places characters and decoration boxes
// under an offset, a scale, a skew and a rotation. A frame maps local coordinates (u, v) to
// device coordinates as origin + u * x axis + v * y axis, so one frame is a parallelogram.
//
// Coordinates are stored as 32-bit floats, the form the decoration records keep; every
// operation computes in double and stores its result as float, so that a chain of frames loses
// no more than one float rounding per step. Nothing here allocates, keeps state or fails.
#pragma once

#include "platform/core/pointrect.h"
#include "textengine/include/quillan3api.h"

// Degrees to radians, the one factor every angle of the display goes through.
constexpr double DEGREE_TO_RADIAN = 0.017453292519943295;

struct QUILLAN3_API FPOINT {
    float x = 0.0f;
    float y = 0.0f;

    FPOINT() = default;
    FPOINT(float fx, float fy) : x(fx), y(fy) {}

    static FPOINT FromPoint(POINT pt) { return FPOINT(float(pt.x), float(pt.y)); }
    // Halves away from zero; values beyond the 32-bit range saturate.
    POINT ToPoint() const;
    void Offset(float dx, float dy)
    {
        x = float(double(x) + dx);
        y = float(double(y) + dy);
    }
    void Offset(FPOINT d) { Offset(d.x, d.y); }

    friend FPOINT operator+(FPOINT a, FPOINT b) { return FPOINT(float(double(a.x) + b.x), float(double(a.y) + b.y)); }
    friend FPOINT operator-(FPOINT a, FPOINT b) { return FPOINT(float(double(a.x) - b.x), float(double(a.y) - b.y)); }
    friend FPOINT operator-(FPOINT a) { return FPOINT(-a.x, -a.y); }
    friend FPOINT operator*(FPOINT a, float k) { return FPOINT(float(double(k) * a.x), float(double(k) * a.y)); }
    friend FPOINT operator*(float k, FPOINT a) { return a * k; }
    friend bool operator!=(FPOINT a, FPOINT b) { return !(a.x == b.x && a.y == b.y); }
    friend bool operator==(FPOINT a, FPOINT b) { return a.x == b.x && a.y == b.y; }

    static long double Dot(FPOINT a, FPOINT b) { return (long double)a.x * b.x + (long double)a.y * b.y; }
    static long double Cross(FPOINT a, FPOINT b) { return (long double)a.x * b.y - (long double)a.y * b.x; }
};

// An FFRAME rounded to device pixels: origin x, y, x axis x, y, y axis x, y.
struct QUILLAN3_API IFRAME {
    int nOriginX = 0;
    int nOriginY = 0;
    int nXAxisX = 0;
    int nXAxisY = 0;
    int nYAxisX = 0;
    int nYAxisY = 0;

    IFRAME() = default;
    IFRAME(int ox, int oy, int xx, int xy, int yx, int yy)
        : nOriginX(ox), nOriginY(oy), nXAxisX(xx), nXAxisY(xy), nYAxisX(yx), nYAxisY(yy)
    {
    }
    // The rectangle that bounds the parallelogram.
    RECT GetBoundRect() const;
};

struct QUILLAN3_API FFRAME {
    FPOINT origin;
    FPOINT xAxis;
    FPOINT yAxis;

    // A frame scaling by s about the origin; s = 1 is the identity.
    explicit FFRAME(float s = 1.0f) : xAxis(s, 0.0f), yAxis(0.0f, s) {}
    FFRAME(FPOINT o, FPOINT x, FPOINT y) : origin(o), xAxis(x), yAxis(y) {}

    static FFRAME FromRect(const RECT& r);
    void SetPoints(FPOINT o, FPOINT x, FPOINT y)
    {
        origin = o;
        xAxis = x;
        yAxis = y;
    }
    FPOINT MapPoint(FPOINT p) const;
    // Corner 0 the origin, 1 origin + x axis, 2 origin + both axes, 3 origin + y axis; any
    // other number gives the origin.
    FPOINT GetCorner(int n) const;
    // The signed area factor: negative when the frame mirrors.
    double Determinant() const;
    // This frame followed by b, in place.
    void Transform(const FFRAME& b);
    IFRAME ToIntFrame() const;
};

// The parameters of a transformation: offset, scale, skew and rotation in whole degrees.
struct QUILLAN3_API FRAMEPARAM {
    FPOINT offset;
    FPOINT scale{1.0f, 1.0f};
    int nSkew = 0;
    int nRotation = 0;
};

// The frame that maps p to b.MapPoint(a.MapPoint(p)).
QUILLAN3_API FFRAME ComposeFrame(const FFRAME& a, const FFRAME& b);
QUILLAN3_API FPOINT RectCentre(const RECT& r);
QUILLAN3_API FPOINT FrameCentre(const FFRAME& f);
QUILLAN3_API FFRAME TranslateFrame(FPOINT d);
QUILLAN3_API FFRAME ScaleFrame(FPOINT s);
// Angles in radians.
QUILLAN3_API FFRAME RotateFrame(float a);
QUILLAN3_API FFRAME SkewFrame(float a);
// m acting about the point c.
QUILLAN3_API FFRAME FrameAbout(FPOINT c, const FFRAME& m);
QUILLAN3_API FFRAME ScaleFrameAbout(FPOINT c, FPOINT s);
QUILLAN3_API FFRAME RotateFrameAbout(FPOINT c, float a);
QUILLAN3_API FFRAME SkewFrameAbout(FPOINT c, float a);
// The frame that moves, scales, skews and rotates the box, in that order, each about the
// moved centre of the box.
QUILLAN3_API FFRAME BuildTransformFrame(const RECT& box, const FRAMEPARAM* p);
// The parameters BuildTransformFrame would take to give f over the box; skew in -90..90,
// rotation in 0..359.
QUILLAN3_API FRAMEPARAM SplitTransformFrame(const RECT& box, FFRAME f);
