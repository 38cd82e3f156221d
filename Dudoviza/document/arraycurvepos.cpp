/*
 * Places copies along one subpath by walking its edges with a chord of the wanted length.
 * FindArrayCurvePositions checks the input, adapts the scale factor and feeds the edges in order
 * to a CCurveWalk. The walk carries its current point, tangent and remaining distance from edge to
 * edge, so a step may start on one edge and end on a later one. A position is stored only when the
 * next one is found, and Finish stores the last.
 */
#include "Dudoviza/document/arraycurvepos.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/pathedgecursor.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kMinSubpathLength = 0.001;
// Below this curvature a Bezier counts as straight: the chord is the distance itself.
constexpr double kMinCurvature = 0.001;
constexpr double kTangentEpsilon = 1e-12;

// A vector too short to have a direction is returned as it is, which avoids dividing by almost
// zero.
CFVector Unit(CFVector v)
{
    const double len = std::hypot(v.x, v.y);
    return len > kTangentEpsilon ? CFVector(v.x / len, v.y / len) : v;
}

// The walk's state: where it stands, which item's step it measures and how far.
class CCurveWalk {
public:
    // Reads steps[0], so the list must not be empty; both arrays are held by reference and must
    // outlive the walk.
    CCurveWalk(const CArray<double>& steps, double dScale, CArray<ArrayCurve_Pos>& positions)
        : m_Steps(steps), m_dScale(dScale), m_Positions(positions), m_dDistance(steps[0])
    {
    }

    void Start(const CFPoint& p) { m_ptCurrent = p; }
    void Line(const CFPoint& a, const CFPoint& b);
    void Bezier(const CBezierCtrlPts& bez);
    void Finish() { Append(); }

private:
    // The chord that spans the distance along a circle of curvature kappa.
    double Chord(double kappa, bool bAfterFind) const;
    void Append();
    // The found point becomes current; the next item's step, scaled, becomes the distance.
    void Advance(const CFPoint& p, const CFVector& tangent);

    const CArray<double>& m_Steps;
    double m_dScale;
    CArray<ArrayCurve_Pos>& m_Positions;
    CFPoint m_ptCurrent;
    CFVector m_vTangent{1.0, 0.0};
    double m_dRunning = 1.0;
    double m_dDistance;
    double m_dKappa = 0.0;
    INT_PTR m_nItem = 0;
};

double CCurveWalk::Chord(double kappa, bool bAfterFind) const
{
    if (kappa <= kMinCurvature)
        return m_dDistance;
    if (std::numbers::pi / kappa > m_dDistance)
        return 2.0 * std::sin(kappa * m_dDistance / 2.0) / kappa;
    return bAfterFind ? 2.0 / kappa : m_dDistance;
}

void CCurveWalk::Append()
{
    ArrayCurve_Pos pos;
    pos.pt = m_ptCurrent;
    pos.dx = m_vTangent.x;
    pos.dy = m_vTangent.y;
    m_Positions.Add(pos);
}

// Append comes before the new point is taken over, so it stores the point being left. The running
// factor multiplies up over the steps: with factor 0.9 the second step is scaled by 0.9, the third
// by 0.81.
void CCurveWalk::Advance(const CFPoint& p, const CFVector& tangent)
{
    m_nItem = (m_nItem + 1) % m_Steps.GetSize();
    Append();
    m_ptCurrent = p;
    m_vTangent = tangent;
    m_dRunning *= m_dScale;
    m_dDistance = m_Steps[m_nItem] * m_dRunning;
}

void CCurveWalk::Line(const CFPoint& a, const CFPoint& b)
{
    const bool bAtStart = IsSamePoint(m_ptCurrent, a);
    if (bAtStart)
        m_vTangent = Unit(CFVector(b.x - a.x, b.y - a.y));
    BOOL bBeyond = bAtStart;
    CFPoint found;
    // When no point is found the distance stays unchanged and the search goes on from the same
    // point on the next edge. A step of 0 ends the walk, since only Advance changes the distance.
    while (m_dDistance > 0.0 && NextPointAtDistance(a, b, m_ptCurrent, bBeyond, m_dDistance, &found)) {
        Advance(found, Unit(CFVector(b.x - a.x, b.y - a.y)));
        bBeyond = TRUE;
    }
}

void CCurveWalk::Bezier(const CBezierCtrlPts& bez)
{
    CBezierCoefs coefs;
    BezierToCoefs(bez.p0, bez.p1, bez.p2, bez.p3, &coefs);
    if (IsSamePoint(m_ptCurrent, bez.p0)) {
        CFVector start = BezierTangent(coefs, 0.0);
        // The derivative vanishes when the first control point lies on the start point, so the
        // direction is then taken from the control points.
        if (std::hypot(start.x, start.y) <= kTangentEpsilon)
            start = BezierStartTangent(&bez.p0, &bez.p1, &bez.p2, &bez.p3);
        m_vTangent = Unit(start);
        const double k = BezierCurvature(&coefs, 0.0);
        // A curvature that is not finite counts as straight, which keeps it out of the chord
        // formula.
        m_dKappa = std::isfinite(k) ? std::fabs(k) : 0.0;
    }
    double chord = Chord(m_dKappa, false);
    double t0 = 0.0;
    double t = 0.0;
    while (chord > 0.0 && BezierParamAtDistance(m_ptCurrent, chord, &bez, t0, t)) {
        Advance(BezierPoint(coefs, t), Unit(BezierTangent(coefs, t)));
        const double k = BezierCurvature(&coefs, t);
        m_dKappa = std::isfinite(k) ? std::fabs(k) : 0.0;
        chord = Chord(m_dKappa, true);
        // The next search starts at the parameter just found, so the walk does not turn back along
        // the curve.
        t0 = t;
    }
}

} // namespace

void FindArrayCurvePositions(const CFigure& figure, const CArray<double>& steps, double& dScale,
                             CArray<ArrayCurve_Pos>& positions)
{
    if (steps.GetSize() == 0 || figure.m_PointArray.GetSize() == 0)
        return;
    for (double step : steps) {
        if (step < 0.0)
            return;
    }
    const double length = figure.GetLength();
    if (length < kMinSubpathLength)
        return;
    // With factor 0.9, length 100 and first step 10 this gives 1 - 0.1 / 10 = 0.99. The result is
    // also written back to the caller's variable.
    dScale = 1.0 - (1.0 - dScale) / (length / steps[0]);
    CCurveWalk walk(steps, dScale, positions);
    walk.Start(figure.m_PointArray[0]);
    CPathEdgeCursor cursor(figure.m_PointArray);
    CPathEdge edge;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        if (step != CPathEdgeCursor::kStepEdge)
            continue;
        switch (edge.kind) {
        case CPathEdge::kLine:
        case CPathEdge::kClosingLine:
            walk.Line(edge.p0, edge.p1);
            break;
        case CPathEdge::kBezier:
        case CPathEdge::kClosingBezier:
            walk.Bezier(CBezierCtrlPts(edge.p0, edge.p1, edge.p2, edge.p3));
            break;
        default:
            break;
        }
    }
    walk.Finish();
}
