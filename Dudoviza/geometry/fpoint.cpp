/*
 * Moves, turns and stretches points, compares them, and reads and writes their stored forms. The
 * angle versions compute a cosine and sine and hand over to the CS versions, and the free
 * functions run the members on a copy. The stream operators and the array serializers share the
 * same StorePoint and LoadPoint overloads, so a point has one format however it is stored.
 */
#include "Dudoviza/geometry/fpoint.h"

#include "Dudoviza/geometry/fvector.h"
#include "platform/core/archive.h"

#include <cmath>
#include <cstdint>

namespace {

// The stored path point: x, y, type.
constexpr size_t kStoredPLPointBytes = 2 * sizeof(double) + sizeof(std::int32_t);

} // namespace

CFPoint::CFPoint(const CFVector& v) : x(v.x), y(v.y) {}

CFPoint CFPoint::Scale(double sx, double sy)
{
    x *= sx;
    y *= sy;
    return *this;
}

// Scales the offset from the centre: with centre (10, 0) and k = 0.5 the point (14, 2) becomes
// (12, 1).
CFPoint CFPoint::ScaleAbout(const CFPoint& centre, double k)
{
    *this = k * (*this - centre) + centre;
    return *this;
}

CFPoint CFPoint::Rotate(const CFPoint& centre, double angle)
{
    // The angle is in radians. A caller turning many points by one angle can compute the pair once
    // and use RotateCS.
    return RotateCS(centre, CFComplex(std::cos(angle), std::sin(angle)));
}

CFPoint CFPoint::RotateCS(const CFPoint& centre, const CFComplex& cs)
{
    // A zero pair would otherwise collapse the point onto the centre.
    if (cs.re == 0.0 && cs.im == 0.0)
        return *this;
    // Both offsets are taken before x changes, because the new y needs the old x. About (1, 1)
    // with the pair (0, 1), the point (3, 1) goes to (1, 3).
    const double dx = x - centre.x, dy = y - centre.y;
    x = centre.x + dx * cs.re - dy * cs.im;
    y = centre.y + dy * cs.re + dx * cs.im;
    return *this;
}

CFPoint CFPoint::AxisScale(const CFPoint& centre, double angle, double k)
{
    return AxisScaleCS(centre, CFComplex(std::cos(angle), std::sin(angle)), k);
}

CFPoint CFPoint::AxisScaleCS(const CFPoint& centre, const CFComplex& cs, double k)
{
    // Into the frame of the axis (rotation by the conjugate), stretch across it, and back.
    double dx = x - centre.x, dy = y - centre.y;
    // u runs along the axis and v across it. Only v is multiplied, so k = -1 mirrors the point in
    // the axis and k = 0 drops it onto the axis. The pair must have length 1, since turning there
    // and back multiplies the offset by its squared length.
    const double u = dx * cs.re + dy * cs.im;
    double v = dy * cs.re - dx * cs.im;
    v *= k;
    dx = u * cs.re - v * cs.im;
    dy = v * cs.re + u * cs.im;
    x = dx + centre.x;
    y = dy + centre.y;
    return *this;
}

CFPoint CFPoint::ScaleRotate(const CFPoint& centre, const CFVector& v)
{
    // With the centre at the origin and v = (0, 3), the point (2, 1) is first stretched to (6, 1)
    // and then turned to (-1, 6).
    const double len = v.GetLength();
    x = centre.x + (x - centre.x) * len;
    // A zero vector has no direction: the offset is only scaled (to nothing) then.
    if (len == 0.0)
        return *this;
    return RotateCS(centre, CFComplex(v.x / len, v.y / len));
}

CFPoint operator-(const CFPoint& a, const CFPoint& b)
{
    return CFPoint(a.x - b.x, a.y - b.y);
}

CFPoint operator*(double k, const CFPoint& p)
{
    return CFPoint(k * p.x, k * p.y);
}

CFPoint RotatePointAbout(CFPoint p, const CFPoint& centre, double angle)
{
    // p was passed by value, so the change in place does not reach the caller's point.
    return p.Rotate(centre, angle);
}

CFPoint RotatePointCS(CFPoint p, const CFPoint& centre, const CFComplex& cs)
{
    return p.RotateCS(centre, cs);
}

CFPoint ScalePoint(CFPoint p, double sx, double sy)
{
    return p.Scale(sx, sy);
}

CFPoint AxisScalePoint(CFPoint p, const CFPoint& centre, double angle, double k)
{
    return p.AxisScale(centre, angle, k);
}

CFPoint AxisScalePointCS(CFPoint p, const CFPoint& centre, const CFComplex& cs, double k)
{
    return p.AxisScaleCS(centre, cs, k);
}

BOOL IsSamePoint(const CFPoint& p1, const CFPoint& p2)
{
    // The sum of both differences counts: 0.0015 off in x and in y is a different point. The
    // relation does not chain, as two points may each match a third without matching each other. A
    // NaN coordinate matches nothing.
    return std::fabs(p1.x - p2.x) + std::fabs(p1.y - p2.y) < 0.002;
}

void SortCorners(CFPoint& p1, CFPoint& p2)
{
    // The axes are ordered separately, so the results may be corners that neither input was: (5,
    // 1) and (2, 4) become (2, 1) and (5, 4).
    if (p1.x > p2.x) {
        const double t = p1.x;
        p1.x = p2.x;
        p2.x = t;
    }
    if (p1.y > p2.y) {
        const double t = p1.y;
        p1.y = p2.y;
        p2.y = t;
    }
}

namespace {

// The stored forms, with internal linkage so that the element loops below take them inline: a
// drawing reads and writes its paths' points by the million.
void StorePoint(CArchive& ar, const CFPoint& pt)
{
    ar << pt.x << pt.y;
}

void LoadPoint(CArchive& ar, CFPoint& pt)
{
    ar >> pt.x >> pt.y;
}

// A path point is one record.
void StorePoint(CArchive& ar, const CPLPoint& pt)
{
    // The buffer size must equal what the three calls below put in: 8 + 8 + 4 bytes.
    BYTE record[kStoredPLPointBytes];
    BYTE* p = platform::PutStored(record, pt.x);
    p = platform::PutStored(p, pt.y);
    platform::PutStored(p, static_cast<std::int32_t>(pt.type));
    ar.Write(record, sizeof record);
}

// A short file leaves the point as it was.
void LoadPoint(CArchive& ar, CPLPoint& pt)
{
    BYTE record[kStoredPLPointBytes];
    // The whole record is read before any field of pt is assigned.
    ar.EnsureRead(record, sizeof record);
    std::int32_t nType = 0;
    const BYTE* p = platform::GetStored(record, pt.x);
    p = platform::GetStored(p, pt.y);
    platform::GetStored(p, nType);
    pt.type = nType;
    // The record holds no mark, so a reused point must not keep its old one.
    pt.mark = 0;
}

// The element type picks the overload, so path points keep their type field. The count itself is
// not stored here; loading needs the same nCount from the caller.
template <class POINT_TYPE>
void SerializePoints(CArchive& ar, POINT_TYPE* pElements, INT_PTR nCount)
{
    if (ar.IsStoring()) {
        for (; nCount > 0; --nCount, ++pElements)
            StorePoint(ar, *pElements);
    } else {
        for (; nCount > 0; --nCount, ++pElements)
            LoadPoint(ar, *pElements);
    }
}

} // namespace

CArchive& operator<<(CArchive& ar, const CFPoint& pt)
{
    StorePoint(ar, pt);
    return ar;
}

CArchive& operator>>(CArchive& ar, CFPoint& pt)
{
    LoadPoint(ar, pt);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CPLPoint& pt)
{
    StorePoint(ar, pt);
    return ar;
}

CArchive& operator>>(CArchive& ar, CPLPoint& pt)
{
    LoadPoint(ar, pt);
    return ar;
}

template <>
void SerializeElements<CFPoint>(CArchive& ar, CFPoint* pElements, INT_PTR nCount)
{
    SerializePoints(ar, pElements, nCount);
}

template <>
void SerializeElements<CPLPoint>(CArchive& ar, CPLPoint* pElements, INT_PTR nCount)
{
    SerializePoints(ar, pElements, nCount);
}
