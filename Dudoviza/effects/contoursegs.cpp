/*
 * Turns a figure into segments, cuts its curves into pieces simple enough to offset, and offsets
 * one segment at a time. A figure goes through FigureToCurveSegs, then PrepareContourSegs, which
 * cuts each curve at vertical tangents and inflections before cutting it by turning. Small,
 * one-way pieces matter because OffsetBezierSeg builds the new controls from the end tangents and
 * the middle control chord alone. No state is kept between calls.
 */
#include "Dudoviza/effects/contoursegs.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/bezierpieces.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/roots.h"
#include "platform/core/debug.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kContourTwoPi = 2.0 * std::numbers::pi;
// Below this the turning value counts as a straight piece.
constexpr double kStraightTurning = 1e-9;
// End directions closer than this (also a full turn apart) count as one direction.
constexpr double kSameDirection = 0.001;

// The offset normal of a unit direction on the given side.
CFVector SideNormal(const CFVector& u, int mode)
{
    // Travelling along (1, 0), left gives (0, 1) and right gives (0, -1).
    return mode == kContourLeft ? CFVector(-u.y, u.x) : CFVector(u.y, -u.x);
}

CFPoint ContourMoved(const CFPoint& p, const CFVector& v, double k)
{
    return CFPoint(p.x + k * v.x, p.y + k * v.y);
}

// The direction of travel at the start and at the end, each in (-pi, pi].
void BezierEndAngles(const CBezierCtrlPts& b, double& a1, double& a2)
{
    const CFVector t = BezierStartTangent(&b.p0, &b.p1, &b.p2, &b.p3);
    // With the points reversed, this tangent points from the end back into the curve, so it is
    // negated below to give the direction of travel.
    const CFVector u = BezierStartTangent(&b.p3, &b.p2, &b.p1, &b.p0);
    a1 = std::atan2(t.y, t.x);
    a2 = std::atan2(-u.y, -u.x);
}

// Solves for the parameters where the tangent is parallel to the direction theta; roots
// ascending.
void TangentParallelParams(const CBezierCoefs& c, double theta, int& count, double& r1, double& r2)
{
    // Sets the cross product x' sin(theta) - y' cos(theta) to zero, a quadratic in t. It also
    // vanishes where the tangent points exactly against theta, so a root alone does not tell the
    // two directions apart.
    const double s = std::sin(theta), co = std::cos(theta);
    SolveQuadratic(3.0 * c.ax * s - 3.0 * c.ay * co, 2.0 * c.bx * s - 2.0 * c.by * co, c.cx * s - c.cy * co, count,
                   r1, r2);
}

CBezierCtrlPts ContourSubCurve(const CBezierCoefs& coefs, double t1, double t2)
{
    CBezierCtrlPts piece;
    BezierPieceFromCoefs(coefs, t1, t2, piece.p0, piece.p1, piece.p2, piece.p3);
    return piece;
}

void AppendPreparedBezier(const CBezierCtrlPts& piece, CCurveSegList& prepared)
{
    if (!IsPointBezier(piece.p0, piece.p1, piece.p2, piece.p3))
        prepared.AddTail(BezierToSeg(piece));
}

// A Bezier of the figure as the preparation takes it: straightened when its controls lie on
// the chord; FALSE when it is a straight loop, which has no offset.
BOOL NormalizeForContour(CBezierCtrlPts& piece)
{
    if (!IsSamePoint(piece.p3, piece.p0)) {
        // Controls on the chord's line move to the ends: (0,0), (4,0), (-1,0), (10,0) becomes
        // (0,0), (0,0), (10,0), (10,0), which removes the overshoot.
        if (IsCollinear(piece.p0, piece.p3, piece.p1) && IsCollinear(piece.p0, piece.p3, piece.p2)) {
            piece.p1 = piece.p0;
            piece.p2 = piece.p3;
        }
        return TRUE;
    }
    return !IsCollinear(piece.p0, piece.p1, piece.p2);
}

} // namespace

CBezierCtrlPts SegToBezier(const CCurveSeg& seg)
{
    return CBezierCtrlPts(seg.start, seg.ctrl1, seg.ctrl2, seg.end);
}

CCurveSeg BezierToSeg(const CBezierCtrlPts& bezier)
{
    CCurveSeg seg;
    seg.kind = CCurveSeg::kBezier;
    seg.start = bezier.p0;
    seg.ctrl1 = bezier.p1;
    seg.ctrl2 = bezier.p2;
    seg.end = bezier.p3;
    return seg;
}

CCurveSeg LineSeg(const CFPoint& start, const CFPoint& end)
{
    // The controls sit on the ends, so that a line read as a Bezier is straight.
    CCurveSeg seg;
    seg.kind = CCurveSeg::kLine;
    seg.start = start;
    seg.ctrl1 = start;
    seg.ctrl2 = end;
    seg.end = end;
    return seg;
}

BOOL IsPointBezier(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    return IsSamePoint(p1, p0) && IsSamePoint(p2, p0) && IsSamePoint(p3, p0);
}

void FigureToCurveSegs(const CFigure& figure, CCurveSegList& segs)
{
    const INT_PTR n = figure.m_PointArray.GetSize();
    ASSERT(n > 1);
    if (n < 2)
        return;
    ASSERT(figure.m_PointArray[0].type == PL_MOVETO);
    CPathEdgeCursor cursor(figure.m_PointArray);
    CPathEdge edge;
    CFPoint current;
    BOOL bStarted = FALSE;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        ASSERT(step != CPathEdgeCursor::kStepCutShort && step != CPathEdgeCursor::kStepNoMeaning);
        if (step != CPathEdgeCursor::kStepEdge)
            continue;
        if (edge.kind == CPathEdge::kMove) {
            // One figure is one subpath: a second moveto has no place in it.
            ASSERT(!bStarted);
            if (!bStarted)
                current = edge.p0;
            bStarted = TRUE;
            continue;
        }
        if (!bStarted)
            break;
        switch (edge.kind) {
        case CPathEdge::kLine:
            // A line to the same point is no segment, and the current point stays where it was.
            if (!IsSamePoint(edge.p1, current)) {
                segs.AddTail(LineSeg(current, edge.p1));
                // Moves only when a segment was added, so steps too small to count are measured
                // from the last kept point until they add up, and the next segment starts exactly
                // where this one ends.
                current = edge.p1;
            }
            break;
        case CPathEdge::kClosingLine:
            // Always there, so that the outline of a closed figure keeps its closing corner.
            segs.AddTail(LineSeg(current, edge.p1));
            break;
        default:
            if (!IsPointBezier(current, edge.p1, edge.p2, edge.p3)) {
                segs.AddTail(BezierToSeg(CBezierCtrlPts(current, edge.p1, edge.p2, edge.p3)));
                current = edge.p3;
            }
            break;
        }
    }
}

void PrepareContourSegs(CCurveSegList& segs, double turningLimit, CCurveSegList& prepared)
{
    // Both arrays are emptied for every segment but keep their room: a long path would
    // otherwise allocate and free them once per segment.
    CArray<CBezierCtrlPts> pieces, parts;
    for (const CCurveSeg& seg : segs) {
        if (seg.kind == CCurveSeg::kLine) {
            prepared.AddTail(seg);
            continue;
        }
        CBezierCtrlPts piece = SegToBezier(seg);
        if (IsPointBezier(piece.p0, piece.p1, piece.p2, piece.p3) || !NormalizeForContour(piece))
            continue;
        pieces.RemoveAt(0, pieces.GetSize());
        parts.RemoveAt(0, parts.GetSize());
        SplitBezierForContour(piece, turningLimit, pieces, parts);
        for (const CBezierCtrlPts& part : pieces)
            AppendPreparedBezier(part, prepared);
    }
}

void SplitBezierForContour(const CBezierCtrlPts& bezier, double turningLimit, CArray<CBezierCtrlPts>& pieces)
{
    CArray<CBezierCtrlPts> parts;
    SplitBezierForContour(bezier, turningLimit, pieces, parts);
}

void SplitBezierForContour(const CBezierCtrlPts& bezier, double turningLimit, CArray<CBezierCtrlPts>& pieces,
                           CArray<CBezierCtrlPts>& parts)
{
    // This cut has to come first: a part without an inflection turns one way, so one sampled sign
    // holds for all of it, and without a vertical tangent inside, its directions stay within half
    // a turn.
    SplitBezierAtXExtremesAndInflections(&bezier, parts);
    for (const CBezierCtrlPts& part : parts)
        SplitBezierByTurning(part, turningLimit, pieces);
}

double SampledTurning(const CBezierCtrlPts& bezier)
{
    CBezierCoefs c;
    BezierToCoefs(bezier.p0, bezier.p1, bezier.p2, bezier.p3, &c);
    // A single sample could fall where the value is near zero, so the largest of five decides. For
    // (0,0), (1,0), (2,1), (2,2) the value is 9t^2 - 9t + 9, which gives 6.75, 7.11, 6.84, 7.3125
    // and 7.3125; the one at 0.25 is kept.
    static constexpr double kSamples[] = {0.5, 0.3, 0.6, 0.25, 0.75};
    double kept = 0.0;
    BOOL bFirst = TRUE;
    for (double t : kSamples) {
        const double k = 3.0 * t * t * (c.bx * c.ay - c.ax * c.by) + 3.0 * t * (c.cx * c.ay - c.ax * c.cy) +
                         (c.cx * c.by - c.bx * c.cy);
        if (bFirst || std::fabs(k) > std::fabs(kept))
            kept = k;
        bFirst = FALSE;
    }
    return kept;
}

void SplitBezierByTurning(const CBezierCtrlPts& piece, double turningLimit, CArray<CBezierCtrlPts>& pieces)
{
    ASSERT(turningLimit < std::numbers::pi);
    double a1, a2;
    BezierEndAngles(piece, a1, a2);
    // Angles just above -pi and just below pi are nearly one direction but differ by almost a full
    // turn, which is why the test below also compares with plus and minus 2 pi.
    const double diff = a2 - a1;
    const double k = SampledTurning(piece);
    // A limit that is not positive would ask for endless pieces: the piece stays whole.
    if (!(turningLimit > 0.0) || std::fabs(diff) < kSameDirection || std::fabs(diff + kContourTwoPi) < kSameDirection ||
        std::fabs(diff - kContourTwoPi) < kSameDirection || std::fabs(k) < kStraightTurning) {
        ASSERT(turningLimit > 0.0);
        pieces.Add(piece);
        return;
    }
    double total;
    // The end angles alone leave open which way the curve turns; the sign of k decides. From 3.0
    // to -3.0 with k > 0, a2 becomes 3.283 and the total is 0.283.
    if (k > 0.0) {
        while (a2 < a1)
            a2 += kContourTwoPi;
        total = a2 - a1;
    } else {
        while (a2 > a1)
            a2 -= kContourTwoPi;
        total = a1 - a2;
    }
    if (total < turningLimit) {
        pieces.Add(piece);
        return;
    }
    // Exactly k limits give k + 1 pieces.
    const int n = static_cast<int>(total / turningLimit + 1.0);
    // A turn of 1.2 under a limit of pi/6 gives n = int(3.29) = 3 and steps of 0.4. The step is
    // negative for a clockwise turn.
    const double step = (a2 - a1) / n;
    CBezierCoefs coefs;
    BezierToCoefs(piece.p0, piece.p1, piece.p2, piece.p3, &coefs);
    double prev = 0.0;
    for (int i = 1; i < n; ++i) {
        int count = 0;
        double r1 = 0.0, r2 = 0.0;
        TangentParallelParams(coefs, a1 + i * step, count, r1, r2);
        ASSERT(count == 1 || count == 2);
        // Without a root this cut is left out and prev stays, so the next piece covers this share
        // too and no gap opens.
        if (count < 1)
            continue;
        double r = r1;
        // The roots ascend, so r1 is the next cut only when it lies between the last cut and the
        // end; otherwise r2 is taken.
        if (count == 2 && !(prev < r1 && r1 < 1.0))
            r = r2;
        ASSERT(prev < r && r < 1.0);
        pieces.Add(ContourSubCurve(coefs, prev, r));
        prev = r;
    }
    pieces.Add(ContourSubCurve(coefs, prev, 1.0));
}

BOOL OffsetLineSeg(CFPoint start, CFPoint end, int mode, double d, CCurveSeg* pOut)
{
    if (IsSamePoint(start, end))
        return FALSE;
    const CFVector n = SideNormal(UnitVector(CFVector(end - start)), mode);
    *pOut = LineSeg(ContourMoved(start, n, d), ContourMoved(end, n, d));
    return TRUE;
}

void OffsetBezierSeg(const CBezierCtrlPts& bezier, int mode, double d, CCurveSeg* pOut)
{
    const CFPoint& p0 = bezier.p0;
    const CFPoint& p1 = bezier.p1;
    const CFPoint& p2 = bezier.p2;
    const CFPoint& p3 = bezier.p3;
    ASSERT(!IsPointBezier(p0, p1, p2, p3));
    const CFVector t0 = UnitVector(BezierStartTangent(&p0, &p1, &p2, &p3));
    const CFVector t3 = UnitVector(BezierStartTangent(&p3, &p2, &p1, &p0));
    const CFPoint start = ContourMoved(p0, SideNormal(t0, mode), d);
    const CFPoint end = ContourMoved(p3, SideNormal(CFVector(-t3.x, -t3.y), mode), d);
    if (!IsSamePoint(p1, p2)) {
        const CFVector m(p2 - p1);
        // The new controls lie where the moved middle chord meets the moved end tangents. (0,0),
        // (1,0), (2,1), (2,2) moved left by 1 starts at (0,1) and ends at (1,2); q is (0.293,
        // 0.707), and the controls come out at (0.586, 1) and (1, 1.414).
        const CFPoint q = ContourMoved(p1, SideNormal(UnitVector(m), mode), d);
        CFPoint c1, c2;
        // An end tangent parallel to the chord has no meeting point with it. A straightened piece
        // takes both fallbacks: q equals start and p2 - p3 is zero, so the result is a straight
        // Bezier from start to end.
        if (!LineLineIntersectParam(start, t0, q, m, c1))
            c1 = q;
        if (!LineLineIntersectParam(end, t3, q, m, c2))
            c2 = end + (p2 - p3);
        *pOut = BezierToSeg(CBezierCtrlPts(start, c1, c2, end));
        return;
    }
    CFPoint x;
    if (!LineLineIntersectParam(start, t0, end, t3, x))
        *pOut = LineSeg(start, end);
    else
        *pOut = BezierToSeg(CBezierCtrlPts(start, x, x, end));
}

void SplitBezierAtMidAngle(const CBezierCtrlPts& bezier, CCurveSeg* pFirst, CCurveSeg* pSecond)
{
    double a1, a2;
    BezierEndAngles(bezier, a1, a2);
    ASSERT(std::fabs(a2 - a1) > 1e-9);
    // Brings the difference within half a turn, so that the mean lies between the end directions:
    // 3.0 and -3.0 become 3.0 and 3.283, with the mean at 3.142.
    if (a2 - a1 > std::numbers::pi)
        a2 -= kContourTwoPi;
    if (a2 - a1 < -std::numbers::pi)
        a2 += kContourTwoPi;
    CBezierCoefs coefs;
    BezierToCoefs(bezier.p0, bezier.p1, bezier.p2, bezier.p3, &coefs);
    int count = 0;
    double r1 = 0.0, r2 = 0.0;
    TangentParallelParams(coefs, (a1 + a2) / 2.0, count, r1, r2);
    ASSERT(count == 1 || count == 2);
    // The middle of the parameter range is the fallback when no root lies strictly inside. The
    // strict bounds keep either part from getting an empty range.
    double t = 0.5;
    if (count >= 1 && 0.0 < r1 && r1 < 1.0)
        t = r1;
    else if (count == 2 && 0.0 < r2 && r2 < 1.0)
        t = r2;
    else
        ASSERT(FALSE);
    *pFirst = BezierToSeg(ContourSubCurve(coefs, 0.0, t));
    *pSecond = BezierToSeg(ContourSubCurve(coefs, t, 1.0));
}

int GetBezierTurnSign(const CBezierCtrlPts& bezier)
{
    const double k = SampledTurning(bezier);
    // Uses the same bound as SplitBezierByTurning. A straight curve gives 0, so the product of two
    // signs is -1 only when both curves bend, in opposite senses.
    if (std::fabs(k) < kStraightTurning)
        return 0;
    return k >= 0.0 ? 1 : -1;
}
