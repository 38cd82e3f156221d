#include "Dudoviza/geometry/lonecrossing.h"

#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/sectsegments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Half widths (in parameter) of the stretches about the crossing the test tries, widest first.
constexpr double kNearHalfWidths[] = {1.0 / 8, 1.0 / 32, 1.0 / 128};
// Least angle between the two cones (radians): below it the pair is left to every walk.
constexpr double kMinConeGap = 0.05;
// How far from each other two points of the curves may be while a walk can still stop on them:
// the stall test accepts a distance below 1.1e-4 after one below 1e-5.
constexpr double kWalkReach = 2e-4;
constexpr double kStallBest = 1e-5;
// Within the walk's reach of the crossing the turning of both curves bends a tangent line off
// its curve by at most this share of the room the cones' angle leaves: each step of a walk
// there shrinks the distance many times over.
constexpr double kBendShare = 0.05;
// A walk's strict meetings lie within this much in parameter of each other (far inside the
// search's 1e-6 identity).
constexpr double kStrictParamSpread = 1e-7;
constexpr double kStrictMeeting = 1e-9;
// Beyond the curves' ends the walk's parameters reach 1e-6, where a curve moves at most three
// times its hull's size per unit.
constexpr double kEndSlackRelative = 1e-5;

constexpr double kPi = std::numbers::pi;

// The cone of a curve's tangent directions over a stretch, from its hodograph (a quadratic
// Bezier of vectors) restricted to the stretch.
struct SHodographCone {
    BOOL bPointed = FALSE;
    CFPoint axis;           // unit vector along the cone's axis
    double halfWidth = 0.0; // half the cone's opening (radians)
    double minSpeed = 0.0;  // least speed along the axis: |X'(t)| is never below it
    double maxBend = 0.0;   // largest |X''(t)|
};

CFPoint Derivative(const CBezierCoefs& k, double t)
{
    return CFPoint((3.0 * k.ax * t + 2.0 * k.bx) * t + k.cx, (3.0 * k.ay * t + 2.0 * k.by) * t + k.cy);
}

CFPoint SecondDerivative(const CBezierCoefs& k, double t)
{
    return CFPoint(6.0 * k.ax * t + 2.0 * k.bx, 6.0 * k.ay * t + 2.0 * k.by);
}

double Length(const CFPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The z of the cross product: the sine side of the turn from a to b.
double Cross(const CFPoint& a, const CFPoint& b)
{
    return CrossProduct(a, b).z;
}

// The cone is measured with vectors: the angles of the control vectors from the first one,
// and the axis as the bisector of the two outermost, which lie less than a half turn apart.
// Every control vector's part along the axis is at least its length times the cosine of the
// half opening, so the least of the lengths times that cosine bounds the speed from below.
SHodographCone HodographCone(const CBezierCoefs& k, const SParamStretch& stretch)
{
    SHodographCone cone;
    const CFPoint g0 = Derivative(k, stretch.t0), g2 = Derivative(k, stretch.t1);
    const CFPoint bend0 = SecondDerivative(k, stretch.t0), bend1 = SecondDerivative(k, stretch.t1);
    const double half = 0.5 * (stretch.t1 - stretch.t0);
    const CFPoint g[3] = {g0, CFPoint(g0.x + half * bend0.x, g0.y + half * bend0.y), g2};
    double length[3];
    for (int i = 0; i < 3; ++i) {
        length[i] = Length(g[i]);
        // A control vector of no length (a handle drawn back onto its node) stops the curve.
        if (!(length[i] > 0.0 && length[i] < 1e300))
            return cone;
    }
    const double offset[3] = {0.0, std::atan2(Cross(g0, g[1]), DotProduct(g0, g[1])), std::atan2(Cross(g0, g[2]), DotProduct(g0, g[2]))};
    int nLow = 0, nHigh = 0;
    for (int i = 1; i < 3; ++i) {
        if (offset[i] < offset[nLow])
            nLow = i;
        if (offset[i] > offset[nHigh])
            nHigh = i;
    }
    const double spread = offset[nHigh] - offset[nLow];
    if (!(spread < kPi - 2.0 * kMinConeGap))
        return cone;
    const CFPoint low(g[nLow].x / length[nLow], g[nLow].y / length[nLow]), high(g[nHigh].x / length[nHigh], g[nHigh].y / length[nHigh]);
    const CFPoint sum(low.x + high.x, low.y + high.y);
    const double sumLength = Length(sum);
    if (!(sumLength > 0.0))
        return cone;
    cone.axis = CFPoint(sum.x / sumLength, sum.y / sumLength);
    cone.halfWidth = 0.5 * spread;
    cone.minSpeed = std::min({length[0], length[1], length[2]}) * DotProduct(low, cone.axis);
    cone.maxBend = std::max(Length(bend0), Length(bend1));
    cone.bPointed = cone.minSpeed > 0.0;
    return cone;
}

SParamStretch NearStretch(double t, double halfWidth)
{
    SParamStretch s;
    s.t0 = std::max(0.0, t - halfWidth);
    s.t1 = std::min(1.0, t + halfWidth);
    return s;
}

// The parts of [0, 1] outside the stretch; returns their number.
int OutsideStretches(const SParamStretch& near, SParamStretch out[2])
{
    int n = 0;
    if (near.t0 > 0.0)
        out[n++] = SParamStretch{0.0, near.t0};
    if (near.t1 < 1.0)
        out[n++] = SParamStretch{near.t1, 1.0};
    return n;
}

// t lies in the stretch with room of reach on either side, and inside the curve.
bool HasRoom(double t, double reach, const SParamStretch& near)
{
    return t - reach > std::max(near.t0, 0.0) && t + reach < std::min(near.t1, 1.0);
}

double HullSize(const CBezierCtrlPts& c)
{
    const double xLow = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), xHigh = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double yLow = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}), yHigh = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    return (xHigh - xLow) + (yHigh - yLow);
}

// The stretches about the crossing meet once and every walk there closes in on it; the gap
// between the cones is handed out as sin(angle).
bool NearStretchesCrossOnce(const CBezierCoefs& A, const CBezierCoefs& B, const S_CrossParam& found, const SParamStretch& nearA,
                            const SParamStretch& nearB, double& sinGap)
{
    const SHodographCone a = HodographCone(A, nearA), b = HodographCone(B, nearB);
    if (!a.bPointed || !b.bPointed)
        return false;
    // The cones and their opposites: the angle between the axes' lines, at most a quarter turn.
    const double gap = std::atan2(std::fabs(Cross(a.axis, b.axis)), std::fabs(DotProduct(a.axis, b.axis))) - a.halfWidth - b.halfWidth;
    if (!(gap >= kMinConeGap))
        return false;
    sinGap = std::sin(gap);
    // Points of the two stretches this close lie this near the crossing.
    const double reach = kWalkReach / sinGap;
    const double bend = a.maxBend / (a.minSpeed * a.minSpeed) + b.maxBend / (b.minSpeed * b.minSpeed);
    if (!(bend * reach <= kBendShare * sinGap * sinGap))
        return false;
    if (!(2.0 * kStrictMeeting < kStrictParamSpread * sinGap * std::min(a.minSpeed, b.minSpeed)))
        return false;
    return HasRoom(found.tA, reach / a.minSpeed, nearA) && HasRoom(found.tB, reach / b.minSpeed, nearB);
}

// The rest of each curve stays clear of the other by more than any walk's meeting, and by more
// than the distance from a point near the crossing to where its tangent line meets the other
// stretch, so that no nearer hit is picked.
bool RestStaysClear(const CBezierCoefs& A, const CBezierCoefs& B, const SParamStretch& nearA, const SParamStretch& nearB, double sinGap)
{
    CBezierCtrlPts wholeB, pieceA;
    CoefsToCtrlPts(B, &wholeB);
    BezierPieceFromCoefs(A, nearA.t0, nearA.t1, pieceA.p0, pieceA.p1, pieceA.p2, pieceA.p3);
    CBezierCtrlPts wholeA;
    CoefsToCtrlPts(A, &wholeA);
    const double reach = kWalkReach + 3.0 * kStallBest / (sinGap * sinGap) + kEndSlackRelative * (HullSize(wholeA) + HullSize(wholeB));
    SParamStretch outA[2], outB[2];
    const int nOutA = OutsideStretches(nearA, outA), nOutB = OutsideStretches(nearB, outB);
    return !BezierStretchesComeWithin(A, outA, nOutA, wholeB, reach) && !BezierStretchesComeWithin(B, outB, nOutB, pieceA, reach);
}

} // namespace

BOOL IsLoneBezierCrossing(const CBezierCoefs& A, const CBezierCoefs& B, const S_CrossParam& found)
{
    for (const double halfWidth : kNearHalfWidths) {
        const SParamStretch nearA = NearStretch(found.tA, halfWidth), nearB = NearStretch(found.tB, halfWidth);
        double sinGap = 0.0;
        if (NearStretchesCrossOnce(A, B, found, nearA, nearB, sinGap))
            return RestStaysClear(A, B, nearA, nearB, sinGap);
    }
    return FALSE;
}
