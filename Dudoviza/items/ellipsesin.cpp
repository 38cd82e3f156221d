/*
 * Models a sine-modulated curve in a local frame and places it with a matrix. Offset, Rotate and
 * AxisScale change that matrix and never the radii, amplitude, wave count or phase. PointAt works
 * in the local frame, and GetDistance brings its point there through the inverse.
 */
#include "Dudoviza/items/ellipsesin.h"

#include "Dudoviza/items/placement.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>

CEllipseSin::CEllipseSin(double rx, double ry, double k, int nWaves, double phase)
    : m_dRadiusX(rx), m_dRadiusY(ry), m_dAmplitude(k), m_nWaves(nWaves), m_dPhase(phase)
{
}

CEllipseSin::CEllipseSin(const CEllipseSin& other) : CGItem()
{
    // The base is default-built, so Copy has to carry every member; a new field belongs there.
    Copy(other);
}

CEllipseSin::~CEllipseSin() = default;

void CEllipseSin::Copy(const CEllipseSin& other)
{
    CopyFrom(other);
    m_dRadiusX = other.m_dRadiusX;
    m_dRadiusY = other.m_dRadiusY;
    m_dAmplitude = other.m_dAmplitude;
    m_nWaves = other.m_nWaves;
    m_dPhase = other.m_dPhase;
    m_Matrix = other.m_Matrix;
}

CFPoint CEllipseSin::PointAt(double t) const
{
    // The factor can turn negative, which puts the point on the opposite side of the centre. With
    // two waves, phase 0, k = 0.5 and t = pi/4 it is 1.5.
    const double s = std::sin(m_nWaves * t + m_dPhase) * (1.0 + m_dAmplitude);
    return CFPoint(std::cos(t) * s * m_dRadiusX, std::sin(t) * s * m_dRadiusY);
}

CGItem* CEllipseSin::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CEllipseSin(*this);
}

void CEllipseSin::Offset(double dx, double dy)
{
    OffsetPlacement(m_Matrix, dx, dy);
    OffsetBounds(dx, dy);
}

CGItem* CEllipseSin::Rotate(CFPoint centre, double angle)
{
    RotatePlacement(m_Matrix, centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CEllipseSin::AxisScale(CFPoint centre, double angle, double factor)
{
    AxisScalePlacement(m_Matrix, centre, angle, factor);
    InvalidateBounds();
    return this;
}

void CEllipseSin::RecalcBoundRect()
{
    ASSERT(m_dAmplitude >= 0.0);
    const double ex = m_dRadiusX + m_dAmplitude;
    const double ey = m_dRadiusY + m_dAmplitude;
    m_rcBounds.SetRectPoints(m_Matrix.TransformPoint(CFPoint(-ex, -ey)), m_Matrix.TransformPoint(CFPoint(ex, ey)));
    // Two opposite corners do not span a turned frame: for a square turned by 45 degrees they lie
    // on one vertical or horizontal line, so the other pair is added.
    const CFPoint p3 = m_Matrix.TransformPoint(CFPoint(-ex, ey));
    const CFPoint p4 = m_Matrix.TransformPoint(CFPoint(ex, -ey));
    m_rcBounds.IncludePoint(p3.x, p3.y);
    m_rcBounds.IncludePoint(p4.x, p4.y);
    m_bBoundsValid = 1;
}

BOOL CEllipseSin::DrawPath(CDC* /*pDC*/, CItemView* /*pView*/)
{
    return TRUE;
}

double CEllipseSin::GetDistance(CFPoint point)
{
    CFMatrix inverse;
    m_Matrix.GetInverse(inverse);
    const CFPoint q = inverse.TransformPoint(point);
    const double l = std::sqrt(q.x * q.x / (m_dRadiusX * m_dRadiusX) + q.y * q.y / (m_dRadiusY * m_dRadiusY));
    if (l == 0.0)
        return std::min(m_dRadiusX, m_dRadiusY);
    // The curve point at this angle need not be the nearest one, and the distance to it is in
    // local units.
    const double t = std::atan2(q.y / (l * m_dRadiusY), q.x / (l * m_dRadiusX));
    const CFPoint c = PointAt(t);
    return std::hypot(q.x - c.x, q.y - c.y);
}
