/*
 * Evaluates a path piece straight from its stored points, with lines handled in closed form and
 * Beziers handed to the polynomial and tangent helpers, so nothing is cached and a changed point
 * counts at the next call.
 */
#include "Dudoviza/geometry/segments.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/lines.h"
#include "platform/core/debug.h"

// Returns a copy, so changes made to the result do not reach this object.
CBezierCtrlPts CBezierCtrlPts::SetPoints(const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3)
{
    p0 = pt0;
    p1 = pt1;
    p2 = pt2;
    p3 = pt3;
    return *this;
}

CFPoint CCurveSeg::PointAt(double t) const
{
    ASSERT(-1e-9 < t && t < 1.000000001);
    // The weights sum to 1: from (0, 0) to (8, 0), t = 0.25 gives (2, 0). t is not clamped, so a
    // value within the slack lands slightly beyond an end.
    if (kind == kLine)
        return t * end + (1.0 - t) * start;
    ASSERT(kind == kBezier);
    if (kind != kBezier)
        return CFPoint();
    CBezierCoefs coefs;
    BezierToCoefs(start, ctrl1, ctrl2, end, &coefs);
    return BezierPoint(coefs, t);
}

CFVector CCurveSeg::GetStartTangent() const
{
    // The line's tangent is the unnormalized chord, zero when both ends coincide.
    if (kind == kLine)
        return CFVector(end - start);
    return BezierStartTangent(&start, &ctrl1, &ctrl2, &end);
}

CFVector CCurveSeg::GetEndTangent() const
{
    if (kind == kLine)
        return CFVector(start - end);
    // The curve walked backwards: its start tangent points back along it.
    return BezierStartTangent(&end, &ctrl2, &ctrl1, &start);
}

double CCurveSeg::GetLength() const
{
    if (kind == kLine)
        return PointDistance(start, end);
    // Unlike PointAt, any kind other than kLine is measured as a Bezier here.
    CBezierCoefs coefs;
    BezierToCoefs(start, ctrl1, ctrl2, end, &coefs);
    return BezierArcLength(&coefs, 128);
}
