// The segment side of the contour generator: figures into segments, the preparation that cuts
// Beziers by turning, and the offsets of single segments.
#include "Dudoviza/effects/contoursegs.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/lines.h"
#include "platform/core/debug.h"
#include "tests/effects/contourfixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using contourtest::MakeFigure;

namespace {

constexpr double kKappa = 0.5522847498307936;

// The turning of a piece from its start direction to its end direction, in (-pi, pi].
double Turning(const CBezierCtrlPts& b)
{
    const CFVector t = BezierStartTangent(&b.p0, &b.p1, &b.p2, &b.p3);
    const CFVector u = BezierStartTangent(&b.p3, &b.p2, &b.p1, &b.p0);
    double a = std::atan2(-u.y, -u.x) - std::atan2(t.y, t.x);
    while (a > std::numbers::pi)
        a -= 2.0 * std::numbers::pi;
    while (a <= -std::numbers::pi)
        a += 2.0 * std::numbers::pi;
    return a;
}

std::string Kinds(const CCurveSegList& segs)
{
    std::string kinds;
    for (const CCurveSeg& seg : segs)
        kinds += seg.kind == CCurveSeg::kLine ? 'L' : 'B';
    return kinds;
}

TEST(ContourSegments, FigureBecomesSegmentsInPathOrder)
{
    struct Case {
        const char* name;
        std::vector<contourtest::PointSpec> points;
        std::string kinds;
    };
    const Case cases[] = {
        {"one point", {{0, 0, PL_MOVETO}}, ""},
        {"lines to the start point only", {{0, 0, PL_MOVETO}, {0.0005, 0, PL_LINETO}, {0, 0.001, PL_LINETO}}, ""},
        {"line, repeated point, line", {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}}, "LL"},
        {"closepath onto the start keeps its zero line",
         {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {0, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}, "LLL"},
        {"Bezier of coinciding points is left out",
         {{0, 0, PL_MOVETO}, {0, 0, PL_BEZIERTO}, {0, 0, PL_BEZIERTO}, {0, 0, PL_BEZIERTO}, {5, 0, PL_LINETO}}, "L"},
        {"closing Bezier", {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_BEZIERTO}, {0, 10, PL_BEZIERTO}, {3, 3, PL_CLOSEFIGURE}}, "LB"},
    };
    for (const Case& c : cases) {
        const int asserts = platform::AssertCount();
        CCurveSegList segs(10);
        FigureToCurveSegs(MakeFigure(c.points), segs);
        EXPECT_EQ(Kinds(segs), c.kinds) << c.name;
        if (c.points.size() > 1) {
            EXPECT_EQ(platform::AssertCount(), asserts) << c.name;
        }
    }
    // The zero-length closing line starts and ends at point 0; the closing Bezier ends there.
    CCurveSegList segs(10);
    FigureToCurveSegs(MakeFigure({{1, 2, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_BEZIERTO}, {0, 10, PL_BEZIERTO}, {3, 3, PL_CLOSEFIGURE}}), segs);
    EXPECT_DOUBLE_EQ(segs.GetTail().end.x, 1.0);
    EXPECT_DOUBLE_EQ(segs.GetTail().end.y, 2.0);
}

TEST(ContourSegments, QuarterCircleBecomesFourPiecesOfEqualTurning)
{
    const double r = 100.0;
    const CBezierCtrlPts quarter(CFPoint(r, 0), CFPoint(r, kKappa * r), CFPoint(kKappa * r, r), CFPoint(0, r));
    CArray<CBezierCtrlPts> pieces;
    SplitBezierForContour(quarter, kContourTurningLimit, pieces);
    ASSERT_EQ(pieces.GetSize(), 4);
    for (const CBezierCtrlPts& piece : pieces)
        EXPECT_NEAR(Turning(piece), std::numbers::pi / 8, 1e-9);
    EXPECT_TRUE(IsSamePoint(pieces[0].p0, quarter.p0));
    EXPECT_TRUE(IsSamePoint(pieces[3].p3, quarter.p3));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(IsSamePoint(pieces[i - 1].p3, pieces[i].p0));
}

TEST(ContourSegments, TurningSplitKeepsPiecesThatDoNotTurn)
{
    struct Case {
        const char* name;
        CBezierCtrlPts bezier;
        int pieces;
    };
    const Case cases[] = {
        // Both ends head the same way: not cut by turning.
        {"ends parallel", CBezierCtrlPts(CFPoint(0, 0), CFPoint(10, 10), CFPoint(20, -10), CFPoint(30, 0.0)), 1},
        {"ends within 0.001 of parallel", CBezierCtrlPts(CFPoint(0, 0), CFPoint(10, 10), CFPoint(20, -10), CFPoint(30, 0.009)), 1},
        {"a wide bend", CBezierCtrlPts(CFPoint(0, 0), CFPoint(10, 10), CFPoint(20, 10), CFPoint(30, 0)), 4},
        {"a small turn", CBezierCtrlPts(CFPoint(0, 0), CFPoint(10, 1), CFPoint(20, 1), CFPoint(30, 0)), 1},
        {"straight", CBezierCtrlPts(CFPoint(0, 0), CFPoint(0, 0), CFPoint(30, 0), CFPoint(30, 0)), 1},
    };
    for (const Case& c : cases) {
        CArray<CBezierCtrlPts> pieces;
        SplitBezierByTurning(c.bezier, kContourTurningLimit, pieces);
        EXPECT_EQ(pieces.GetSize(), c.pieces) << c.name;
    }
}

TEST(ContourSegments, SCurveIsCutAtItsInflectionFirst)
{
    const CBezierCtrlPts s(CFPoint(0, 0), CFPoint(10, 20), CFPoint(20, -20), CFPoint(30, 0));
    CArray<CBezierCtrlPts> pieces;
    SplitBezierForContour(s, kContourTurningLimit, pieces);
    ASSERT_GE(pieces.GetSize(), 2);
    int positive = 0, negative = 0;
    for (const CBezierCtrlPts& piece : pieces) {
        const int sign = GetBezierTurnSign(piece);
        positive += sign > 0;
        negative += sign < 0;
        EXPECT_LT(std::fabs(Turning(piece)), kContourTurningLimit + 1e-9);
    }
    EXPECT_GT(positive, 0);
    EXPECT_GT(negative, 0);
    // The pieces' signs change once: first the right turn, then the left one.
    EXPECT_EQ(GetBezierTurnSign(pieces[0]), -1);
    EXPECT_EQ(GetBezierTurnSign(pieces[pieces.GetSize() - 1]), 1);
}

TEST(ContourSegments, PreparationStraightensAndDropsDegenerateBeziers)
{
    CCurveSegList segs(10);
    // A straight Bezier with its controls on the chord, a straight loop, a point Bezier.
    CCurveSeg straight = BezierToSeg(CBezierCtrlPts(CFPoint(0, 0), CFPoint(3, 0), CFPoint(6, 0), CFPoint(10, 0)));
    CCurveSeg loop = BezierToSeg(CBezierCtrlPts(CFPoint(10, 0), CFPoint(15, 0), CFPoint(20, 0), CFPoint(10, 0)));
    CCurveSeg point = BezierToSeg(CBezierCtrlPts(CFPoint(10, 0), CFPoint(10, 0), CFPoint(10, 0), CFPoint(10, 0)));
    segs.AddTail(straight);
    segs.AddTail(loop);
    segs.AddTail(point);
    segs.AddTail(LineSeg(CFPoint(10, 0), CFPoint(10, 0)));
    CCurveSegList prepared(10);
    PrepareContourSegs(segs, kContourTurningLimit, prepared);
    ASSERT_EQ(Kinds(prepared), "BL");
    const CCurveSeg& b = prepared.GetHead();
    EXPECT_TRUE(IsSamePoint(b.ctrl1, b.start));
    EXPECT_TRUE(IsSamePoint(b.ctrl2, b.end));

    // Its offset stays straight: both controls fall back onto the moved ends.
    CCurveSeg offset;
    OffsetBezierSeg(SegToBezier(b), kContourLeft, 2.0, &offset);
    EXPECT_EQ(offset.kind, CCurveSeg::kBezier);
    EXPECT_TRUE(IsSamePoint(offset.start, CFPoint(0, 2)));
    EXPECT_TRUE(IsSamePoint(offset.ctrl1, offset.start));
    EXPECT_TRUE(IsSamePoint(offset.ctrl2, offset.end));
    EXPECT_TRUE(IsSamePoint(offset.end, CFPoint(10, 2)));
}

TEST(ContourSegments, LineOffsetsToEitherSide)
{
    struct Case {
        int mode;
        CFPoint start, end;
    };
    const Case cases[] = {{kContourLeft, CFPoint(0, 2), CFPoint(10, 2)}, {kContourRight, CFPoint(0, -2), CFPoint(10, -2)}};
    for (const Case& c : cases) {
        CCurveSeg out;
        ASSERT_TRUE(OffsetLineSeg(CFPoint(0, 0), CFPoint(10, 0), c.mode, 2.0, &out));
        EXPECT_EQ(out.kind, CCurveSeg::kLine);
        EXPECT_TRUE(IsSamePoint(out.start, c.start)) << c.mode;
        EXPECT_TRUE(IsSamePoint(out.end, c.end)) << c.mode;
    }
    CCurveSeg untouched = LineSeg(CFPoint(7, 7), CFPoint(8, 8));
    EXPECT_FALSE(OffsetLineSeg(CFPoint(1, 1), CFPoint(1.0005, 1), kContourLeft, 2.0, &untouched));
    EXPECT_TRUE(IsSamePoint(untouched.start, CFPoint(7, 7)));
}

TEST(ContourSegments, BezierOffsetFollowsTheArc)
{
    // A quarter of a circle of radius 100 cut into its pieces and offset outwards (right of its
    // counter-clockwise travel) and inwards: every point of an offset lies at d from its piece
    // within 1 - cos(pi / 32) of d, the error of an offset built from moved ends and controls.
    const double r = 100.0;
    const CBezierCtrlPts quarter(CFPoint(r, 0), CFPoint(r, kKappa * r), CFPoint(kKappa * r, r), CFPoint(0, r));
    CArray<CBezierCtrlPts> pieces;
    SplitBezierForContour(quarter, kContourTurningLimit, pieces);
    for (const int mode : {kContourLeft, kContourRight}) {
        for (const CBezierCtrlPts& piece : pieces) {
            CCurveSeg out;
            OffsetBezierSeg(piece, mode, 10.0, &out);
            ASSERT_EQ(out.kind, CCurveSeg::kBezier);
            CArray<CPLPoint> source;
            source.Add(CPLPoint(piece.p0, PL_MOVETO));
            for (const CFPoint& p : {piece.p1, piece.p2, piece.p3})
                source.Add(CPLPoint(p, PL_BEZIERTO));
            const std::vector<CFPoint> dense = contourtest::DensePolyline(source, 2000);
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
                EXPECT_NEAR(contourtest::DistanceToPolyline(out.PointAt(t), dense), 10.0, 0.005 * 10.0) << mode << " " << t;
        }
    }
}

TEST(ContourSegments, BezierWithCoincidingControlsAndParallelEndsOffsetsToALine)
{
    // Controls in one point on the chord line, ends heading the same way.
    CCurveSeg out;
    OffsetBezierSeg(CBezierCtrlPts(CFPoint(0, 0), CFPoint(5, 0), CFPoint(5, 0), CFPoint(10, 0)), kContourLeft, 1.0, &out);
    EXPECT_EQ(out.kind, CCurveSeg::kLine);
    EXPECT_TRUE(IsSamePoint(out.start, CFPoint(0, 1)));
    EXPECT_TRUE(IsSamePoint(out.end, CFPoint(10, 1)));
    // Controls in one point off the chord: the offset keeps one control point, on the crossing
    // of the moved end tangents.
    OffsetBezierSeg(CBezierCtrlPts(CFPoint(0, 0), CFPoint(5, 5), CFPoint(5, 5), CFPoint(10, 0)), kContourRight, 1.0, &out);
    EXPECT_EQ(out.kind, CCurveSeg::kBezier);
    EXPECT_TRUE(IsSamePoint(out.ctrl1, out.ctrl2));
    EXPECT_NEAR(out.ctrl1.x, 5.0, 1e-9);
    EXPECT_NEAR(out.ctrl1.y, 5.0 - std::sqrt(2.0), 1e-9);
}

TEST(ContourSegments, MidAngleSplitAndTurnSign)
{
    const double r = 10.0;
    const CBezierCtrlPts quarter(CFPoint(r, 0), CFPoint(r, kKappa * r), CFPoint(kKappa * r, r), CFPoint(0, r));
    CCurveSeg first, second;
    SplitBezierAtMidAngle(quarter, &first, &second);
    EXPECT_EQ(first.kind, CCurveSeg::kBezier);
    EXPECT_TRUE(IsSamePoint(first.end, second.start));
    // Halfway in direction: at 45 degrees on a symmetric quarter.
    EXPECT_NEAR(first.end.x, first.end.y, 1e-9);
    EXPECT_NEAR(Turning(SegToBezier(first)), std::numbers::pi / 4, 1e-9);

    EXPECT_EQ(GetBezierTurnSign(quarter), 1);
    EXPECT_EQ(GetBezierTurnSign(CBezierCtrlPts(quarter.p3, quarter.p2, quarter.p1, quarter.p0)), -1);
    EXPECT_EQ(GetBezierTurnSign(CBezierCtrlPts(CFPoint(0, 0), CFPoint(1, 0), CFPoint(2, 0), CFPoint(3, 0))), 0);
}

} // namespace
