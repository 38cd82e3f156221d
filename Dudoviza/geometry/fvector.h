// Directions and tangents (CFVector) and the z-only result of the 2-D cross product.
#pragma once

#include "Dudoviza/geometry/fpoint.h"

class CFVector {
public:
    double x = 0.0;
    double y = 0.0;

    CFVector() = default;
    CFVector(double dx, double dy) : x(dx), y(dy) {}
    CFVector(const CFPoint& p) : x(p.x), y(p.y) {}

    void SetVector(double dx, double dy) { x = dx; y = dy; }
    double GetLength() const;
    // A zero vector has no direction and is left as it is.
    void Normalize();
};

class CFVector3 {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    CFVector3() = default;
    CFVector3(double dx, double dy, double dz) : x(dx), y(dy), z(dz) {}
    double GetLength() const;
};

// v / |v|; the zero vector is returned unchanged.
CFVector UnitVector(const CFVector& v);
double VectorLength(double x, double y);
double VectorLength3(double x, double y, double z);
double DotProduct(const CFVector& a, const CFVector& b);
CFVector operator*(double k, const CFVector& v);
CFVector operator+(const CFVector& v, const CFVector& w);
CFVector3 CrossProduct(const CFVector& a, const CFVector& b);
// v turned by +90 degrees: (-y, x).
CFVector Perpendicular(const CFVector& v);
// (a . c) b - (b . c) a
CFVector TripleProduct(const CFVector& a, const CFVector& b, const CFVector& c);

// Stored as x, y (doubles).
CArchive& operator<<(CArchive& ar, const CFVector& v);
CArchive& operator>>(CArchive& ar, CFVector& v);
