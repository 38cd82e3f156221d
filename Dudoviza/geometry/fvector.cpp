/*
 * Double arithmetic on plane vectors and their archiving; Normalize goes through UnitVector, and
 * TripleProduct is built from DotProduct and the two operators.
 */
#include "Dudoviza/geometry/fvector.h"

#include "platform/core/archive.h"

#include <cmath>

double CFVector::GetLength() const
{
    return std::sqrt(x * x + y * y);
}

void CFVector::Normalize()
{
    *this = UnitVector(*this);
}

double CFVector3::GetLength() const
{
    return VectorLength3(x, y, z);
}

CFVector UnitVector(const CFVector& v)
{
    const double len = v.GetLength();
    // Dividing by a zero length would give no finite result; (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    if (len == 0.0)
        return v;
    return CFVector(v.x / len, v.y / len);
}

double VectorLength(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

double VectorLength3(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

double DotProduct(const CFVector& a, const CFVector& b)
{
    return a.x * b.x + a.y * b.y;
}

CFVector operator*(double k, const CFVector& v)
{
    return CFVector(k * v.x, k * v.y);
}

CFVector operator+(const CFVector& v, const CFVector& w)
{
    return CFVector(v.x + w.x, v.y + w.y);
}

CFVector3 CrossProduct(const CFVector& a, const CFVector& b)
{
    // With y up, z is positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1.
    return CFVector3(0.0, 0.0, a.x * b.y - b.x * a.y);
}

CFVector Perpendicular(const CFVector& v)
{
    return CFVector(-v.y, v.x);
}

CFVector TripleProduct(const CFVector& a, const CFVector& b, const CFVector& c)
{
    // Dotted with c the two terms cancel, so the result is perpendicular to c.
    return DotProduct(a, c) * b + (-DotProduct(b, c)) * a;
}

CArchive& operator<<(CArchive& ar, const CFVector& v)
{
    return ar << v.x << v.y;
}

CArchive& operator>>(CArchive& ar, CFVector& v)
{
    // Must read in the order operator<< writes.
    return ar >> v.x >> v.y;
}
