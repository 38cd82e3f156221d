/*
 * Gives a dragged guideline's direction and tests whether a line coincides with a guideline. A
 * grabbed end turns the line about the other end; otherwise q is ignored and the direction is
 * kept.
 */
#include "Dudoviza/tools/guidedrag.h"

#include "Dudoviza/document/locatetool.h"

#include <cmath>

namespace {

constexpr double kSameLineTolerance = 0.001;

} // namespace

CFVector CGuideDrag::DirectionThrough(const CFPoint& q) const
{
    switch (m_nGrabMode) {
    case kGrabFirstEnd:
        return CFVector(m_ptEnd2.x - q.x, m_ptEnd2.y - q.y);
    case kGrabSecondEnd:
        return CFVector(m_ptEnd1.x - q.x, m_ptEnd1.y - q.y);
    default:
        return CFVector(m_ptEnd2.x - m_ptEnd1.x, m_ptEnd2.y - m_ptEnd1.y);
    }
}

BOOL IsSameGuideLine(const GUIDELINE& guide, const CFPoint& origin, const CFVector& direction)
{
    const CFVector& g = guide.m_vDirection;
    const CFPoint& o = guide.m_ptOrigin;
    // Both tests compare cross products, which grow with the vectors' lengths. For direction (1,
    // 0), an origin 0.0005 off the line passes and one 0.002 off fails.
    const bool bParallel = std::fabs(direction.y * g.x - direction.x * g.y) <= kSameLineTolerance;
    const bool bOnLine =
        std::fabs((o.x - origin.x) * direction.y - (o.y - origin.y) * direction.x) <= kSameLineTolerance;
    return bParallel && bOnLine;
}
