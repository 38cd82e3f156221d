/*
 * Moves points inside a circle along their radius by scaling to a unit circle, applying the lens
 * and scaling back.
 */
#include "Dudoviza/effects/fisheyelens.h"

#include <cmath>

CFPoint MapUnitLensPoint(double k, const CFPoint& p)
{
    const double r = std::sqrt(p.x * p.x + p.y * p.y);
    if (!(r > kLensCentreSlack && r < 1.0))
        return p;
    // With k = 3, r = 0.5 gives f = 3 / 2 = 1.5, so the point moves to 0.75; f reaches 1 at r = 1,
    // joining the untouched rim.
    const double f = k / ((k - 1.0) * r + 1.0);
    return CFPoint(p.x * f, p.y * f);
}

CFPoint CFisheyeLens::MapPoint(const CFPoint& pt, double k) const
{
    // A lens taken from an object without extent would divide by zero.
    if (!(m_dRadius > 0.0))
        return pt;
    const CFPoint unit((pt.x - m_ptCenter.x) / m_dRadius, (pt.y - m_ptCenter.y) / m_dRadius);
    const CFPoint mapped = MapUnitLensPoint(k, unit);
    return CFPoint(mapped.x * m_dRadius + m_ptCenter.x, mapped.y * m_dRadius + m_ptCenter.y);
}

CFRect CFisheyeLens::Square() const
{
    return CFRect(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius, m_ptCenter.x + m_dRadius,
                  m_ptCenter.y + m_dRadius);
}
