// Points of the document: CFPoint (two doubles, also used for displacements) and the typed
// path point CPLPoint from which every path of the program is built.
//
// Document coordinates are points (1/72 inch); a larger y is drawn higher on the screen.
#pragma once

#include "Dudoviza/geometry/fcomplex.h"
#include "platform/core/elements.h"
#include "platform/core/types.h"

class CFVector;

class CFPoint {
public:
    double x = 0.0;
    double y = 0.0;

    CFPoint() = default;
    // Integer coordinates (device points) convert through this constructor as well.
    CFPoint(double dx, double dy) : x(dx), y(dy) {}
    CFPoint(const CFVector& v);

    void SetPoint(double dx, double dy) { x = dx; y = dy; }

    CFPoint operator+(const CFPoint& p) const { return CFPoint(x + p.x, y + p.y); }
    void operator+=(const CFPoint& d) { x += d.x; y += d.y; }

    // The transforms change the point in place and return its new value; each new coordinate
    // is computed from the old ones.
    CFPoint Scale(double sx, double sy);
    CFPoint Scaled(double sx, double sy) const { return CFPoint(sx * x, sy * y); }
    CFPoint ScaleAbout(const CFPoint& centre, double k);
    CFPoint Rotate(const CFPoint& centre, double angle);
    // Rotation given as (cos, sin); an exact (0, 0) leaves the point where it is.
    CFPoint RotateCS(const CFPoint& centre, const CFComplex& cs);
    // One-axis stretch by k across the line through centre at the given angle.
    CFPoint AxisScale(const CFPoint& centre, double angle, double k);
    CFPoint AxisScaleCS(const CFPoint& centre, const CFComplex& cs, double k);
    // Stretches the x offset from centre by |v|, then turns the offset by the direction of v.
    CFPoint ScaleRotate(const CFPoint& centre, const CFVector& v);
};

CFPoint operator-(const CFPoint& a, const CFPoint& b);
CFPoint operator*(double k, const CFPoint& p);

// Free forms of the transforms: they return a transformed copy.
CFPoint RotatePointAbout(CFPoint p, const CFPoint& centre, double angle);
CFPoint RotatePointCS(CFPoint p, const CFPoint& centre, const CFComplex& cs);
CFPoint ScalePoint(CFPoint p, double sx, double sy);
CFPoint AxisScalePoint(CFPoint p, const CFPoint& centre, double angle, double k);
CFPoint AxisScalePointCS(CFPoint p, const CFPoint& centre, const CFComplex& cs, double k);

// The point identity of the whole program: |dx| + |dy| < 0.002.
BOOL IsSamePoint(const CFPoint& p1, const CFPoint& p2);
// Orders the coordinates so that p1 is the top-left and p2 the bottom-right corner.
void SortCorners(CFPoint& p1, CFPoint& p2);

// The kinds of path point, as CPLPoint::type holds and stores them. The values are the
// stored form; 2 and everything above 4 have no meaning and every walk checks for them.
// PL_BEZIERTO: three in a row are control 1, control 2 and end. PL_CLOSEFIGURE ends the
// subpath at its first point, alone as a closing line or as the third point of a closing
// Bezier.
constexpr int PL_MOVETO = 0;
constexpr int PL_LINETO = 1;
constexpr int PL_BEZIERTO = 3;
constexpr int PL_CLOSEFIGURE = 4;

// A path point: a point with its kind (one of the PL_ codes above). mark is a per-point flag
// for node editing and generators; it is copied by assignment but never stored.
class CPLPoint : public CFPoint {
public:
    // Every producer of a path point sets the type; it starts as a moveto so that it is never
    // read uninitialised.
    int type = PL_MOVETO;
    int mark = 0;

    CPLPoint() = default;
    CPLPoint(const CFPoint& p, int nType) : CFPoint(p), type(nType) {}
};

// Stored forms: a point as x, y (doubles); a path point as x, y and the type (32-bit int).
// The mark is not stored and a loaded path point has mark 0.
CArchive& operator<<(CArchive& ar, const CFPoint& pt);
CArchive& operator>>(CArchive& ar, CFPoint& pt);
CArchive& operator<<(CArchive& ar, const CPLPoint& pt);
CArchive& operator>>(CArchive& ar, CPLPoint& pt);

// Arrays and lists of points store their elements in those forms.
template <>
void SerializeElements<CFPoint>(CArchive& ar, CFPoint* pElements, INT_PTR nCount);
template <>
void SerializeElements<CPLPoint>(CArchive& ar, CPLPoint* pElements, INT_PTR nCount);
