// One offset walk: how each offset piece is joined to the outline made so far.
#include "Dudoviza/effects/contourwalk.h"
#include "Dudoviza/geometry/lines.h"
#include "platform/core/debug.h"
#include "tests/support/assertwatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Corner {
    double x, y;
};

// The outline's nodes: the first start, then every end.
std::vector<CFPoint> Nodes(const CCurveSegList& out)
{
    std::vector<CFPoint> nodes;
    for (const CCurveSeg& seg : out) {
        if (nodes.empty())
            nodes.push_back(seg.start);
        nodes.push_back(seg.end);
    }
    return nodes;
}

void ExpectNodes(const CCurveSegList& out, const std::vector<Corner>& expected, const char* name)
{
    const std::vector<CFPoint> nodes = Nodes(out);
    ASSERT_EQ(nodes.size(), expected.size()) << name;
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i].x, expected[i].x, 1e-9) << name << " node " << i;
        EXPECT_NEAR(nodes[i].y, expected[i].y, 1e-9) << name << " node " << i;
    }
    // Joined: every piece starts where the one before it ends.
    POSITION pos = out.GetHeadPosition();
    CFPoint previous = out.GetHead().start;
    while (pos != nullptr) {
        const CCurveSeg& seg = out.GetNext(pos);
        EXPECT_TRUE(IsSamePoint(seg.start, previous)) << name;
        previous = seg.end;
    }
}

void Lines(const std::vector<Corner>& corners, CCurveSegList& list)
{
    for (size_t i = 1; i < corners.size(); ++i)
        list.AddTail(LineSeg(CFPoint(corners[i - 1].x, corners[i - 1].y), CFPoint(corners[i].x, corners[i].y)));
}

TEST(ContourWalk, CornersOfLines)
{
    struct Case {
        const char* name;
        std::vector<Corner> figure;
        int mode;
        double d;
        std::vector<Corner> outline;
    };
    const Case cases[] = {
        // A left turn offset to the right: the offsets do not meet; the first is extended to
        // the crossing of both lines and the second starts there.
        {"outer corner, mitred", {{0, 0}, {10, 0}, {10, 10}}, kContourRight, 2, {{0, -2}, {12, -2}, {12, 10}}},
        // The same corner on the inner side: both are cut at their crossing.
        {"inner corner, cut", {{0, 0}, {10, 0}, {10, 10}}, kContourLeft, 2, {{0, 2}, {8, 2}, {8, 10}}},
        // A U-turn: parallel tangents, a squared join of three lines.
        {"U-turn, squared", {{0, 0}, {10, 0}, {0, 0}}, kContourLeft, 2, {{0, 2}, {10, 2}, {12, 2}, {12, -2}, {10, -2}, {0, -2}}},
        // Zero-length lines are passed over.
        {"zero line between", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, kContourRight, 2, {{0, -2}, {12, -2}, {12, 10}}},
    };
    for (const Case& c : cases) {
        CCurveSegList prepared(10);
        Lines(c.figure, prepared);
        CCurveSegList out(10);
        OffsetCurveSegs(prepared, c.mode, c.d, kContourParallelTolerance, out);
        ExpectNodes(out, c.outline, c.name);
    }
}

TEST(ContourWalk, JoinsOfOnePiece)
{
    struct Case {
        const char* name;
        Corner lastStart, lastEnd, pieceStart, pieceEnd;
        double d;
        std::vector<Corner> outline;
        int skip;
    };
    const Case cases[] = {
        // Overlapping straight continuation: the last line is extended, the piece not appended.
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {20, 0}, 2, {{0, 0}, {20, 0}}, 0},
        // Nearly parallel tangents crossing far from both pieces: squared join.
        {"near-parallel, far crossing", {0, 0}, {10, 0}, {20, 0.05}, {40, -0.05}, 5,
         {{0, 0}, {10, 0}, {15, 0}, {20 - 5 * 0.9999875, 0.05 + 5 * 0.0049999375}, {20, 0.05}, {40, -0.05}}, 0},
        // The same with the crossing within d of a piece: the miter.
        {"near-parallel, near crossing", {0, 0}, {10, 0}, {20, 0.05}, {40, -0.05}, 15, {{0, 0}, {30, 0}, {40, -0.05}}, 0},
        // The corner lies beyond the end of the piece: the piece is dropped.
        {"corner beyond the piece", {0, 0}, {10, 0}, {12, 5}, {13, 3}, 1, {{0, 0}, {10, 0}}, 0},
    };
    for (const Case& c : cases) {
        CCurveSegList out(10);
        out.AddTail(LineSeg(CFPoint(c.lastStart.x, c.lastStart.y), CFPoint(c.lastEnd.x, c.lastEnd.y)));
        CCurveSeg piece = LineSeg(CFPoint(c.pieceStart.x, c.pieceStart.y), CFPoint(c.pieceEnd.x, c.pieceEnd.y));
        int skip = 0;
        JoinOffsetSeg(c.d, piece, kContourParallelTolerance, out, &skip);
        const std::vector<CFPoint> nodes = Nodes(out);
        ASSERT_EQ(nodes.size(), c.outline.size()) << c.name;
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_NEAR(nodes[i].x, c.outline[i].x, 1e-6) << c.name << " node " << i;
            EXPECT_NEAR(nodes[i].y, c.outline[i].y, 1e-6) << c.name << " node " << i;
        }
        EXPECT_EQ(skip, c.skip) << c.name;
    }
}

TEST(ContourWalk, TouchingPiecesAreAppendedAsTheyAre)
{
    CCurveSegList out(10);
    out.AddTail(LineSeg(CFPoint(0, 0), CFPoint(10, 0)));
    CCurveSeg piece = BezierToSeg(CBezierCtrlPts(CFPoint(10, 0.001), CFPoint(15, 0), CFPoint(20, 5), CFPoint(20, 10)));
    int skip = 0;
    JoinOffsetSeg(1.0, piece, kContourParallelTolerance, out, &skip);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.GetTail().kind, CCurveSeg::kBezier);
    EXPECT_DOUBLE_EQ(out.GetTail().start.y, 0.001);
    EXPECT_DOUBLE_EQ(out.GetHead().end.x, 10.0);
}

TEST(ContourWalk, MiterBehindTheOutlineUnwindsAnyNumberOfPieces)
{
    // Every element of a long outline lies ahead of the corner the new piece asks for, so all
    // of them give way; the unwinding must not depend on the depth of the call stack.
    const int count = 100000;
    CCurveSegList out(10);
    for (int i = 0; i < count; ++i)
        out.AddTail(LineSeg(CFPoint(i * 0.01, 0), CFPoint((i + 1) * 0.01, 0)));
    CCurveSeg piece = LineSeg(CFPoint(-1, 1), CFPoint(-1, 10));
    int skip = 0;
    JoinOffsetSeg(0.5, piece, kContourParallelTolerance, out, &skip);
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_TRUE(IsSamePoint(out.GetHead().start, CFPoint(-1, 1)));
    EXPECT_EQ(skip, 0);
}

TEST(ContourWalk, InwardOffsetSwallowsASmallRoundedCorner)
{
    // A corner rounded with radius 2, offset inwards by 5: the arc's offsets run backwards and
    // are skipped, and the next line cuts the outline where it crosses the first one.
    constexpr double k = 0.5522847498307936 * 2.0;
    CCurveSegList segs(10);
    segs.AddTail(LineSeg(CFPoint(0, 0), CFPoint(48, 0)));
    segs.AddTail(BezierToSeg(CBezierCtrlPts(CFPoint(48, 0), CFPoint(48 + k, 0), CFPoint(50, 2 - k), CFPoint(50, 2))));
    segs.AddTail(LineSeg(CFPoint(50, 2), CFPoint(50, 50)));
    CCurveSegList prepared(10);
    PrepareContourSegs(segs, kContourTurningLimit, prepared);
    CCurveSegList out(10);
    OffsetCurveSegs(prepared, kContourLeft, 5.0, kContourParallelTolerance, out);
    ExpectNodes(out, {{0, 5}, {45, 5}, {45, 50}}, "swallowed arc");

    // Offset by less than the radius, the arc stays, in its four pieces.
    CCurveSegList near(10);
    OffsetCurveSegs(prepared, kContourLeft, 1.0, kContourParallelTolerance, near);
    int beziers = 0;
    for (const CCurveSeg& seg : near)
        beziers += seg.kind == CCurveSeg::kBezier;
    EXPECT_EQ(beziers, 4);
    EXPECT_TRUE(IsSamePoint(near.GetTail().end, CFPoint(49, 50)));
}

TEST(ContourWalk, HalvedBeziersStayInThePreparedList)
{
    // A curve whose bend tightens towards its end: at some distances the offset of a piece
    // runs backwards at one end only, and the piece is halved in the prepared list. A second
    // walk at the same distance finds nothing more to halve.
    CCurveSegList segs(10);
    segs.AddTail(BezierToSeg(CBezierCtrlPts(CFPoint(0, 0), CFPoint(60, 0), CFPoint(80, 0), CFPoint(80, 20))));
    CCurveSegList base(10);
    PrepareContourSegs(segs, kContourTurningLimit, base);
    bool bHalved = false;
    for (double d = 1.0; d <= 80.0 && !bHalved; d += 1.0) {
        CCurveSegList prepared(10);
        prepared.AddTail(&base);
        CCurveSegList out(10);
        OffsetCurveSegs(prepared, kContourLeft, d, kContourParallelTolerance, out);
        if (prepared.GetCount() == base.GetCount())
            continue;
        bHalved = true;
        // The halves cover the same curve, end to end.
        EXPECT_TRUE(IsSamePoint(prepared.GetHead().start, base.GetHead().start));
        EXPECT_TRUE(IsSamePoint(prepared.GetTail().end, base.GetTail().end));
        POSITION pos = prepared.GetHeadPosition();
        CFPoint previous = prepared.GetHead().start;
        while (pos != nullptr) {
            const CCurveSeg& seg = prepared.GetNext(pos);
            EXPECT_TRUE(IsSamePoint(seg.start, previous));
            previous = seg.end;
        }
        const INT_PTR count = prepared.GetCount();
        CCurveSegList again(10);
        OffsetCurveSegs(prepared, kContourLeft, d, kContourParallelTolerance, again);
        EXPECT_EQ(prepared.GetCount(), count);
    }
    EXPECT_TRUE(bHalved);
}

// Curves that end in a bend far tighter than the distance: halving at the mid-angle closes in
// on the bend until a half is a point, where it stops; nothing is offset that has no direction.
TEST(ContourWalk, HalvingStopsAtAPieceThatIsAPoint)
{
    const CBezierCtrlPts curves[] = {
        CBezierCtrlPts(CFPoint(0, 0), CFPoint(60, 0), CFPoint(80, 0), CFPoint(80, 1e-3)),
        CBezierCtrlPts(CFPoint(0, 0), CFPoint(100, 0), CFPoint(100, 1e-4), CFPoint(99.9999, 1e-4)),
        CBezierCtrlPts(CFPoint(0, 0), CFPoint(50, 50), CFPoint(50, 50.00001), CFPoint(0, 100)),
    };
    testsupport::AssertWatch watch;
    for (const CBezierCtrlPts& curve : curves) {
        CCurveSegList segs(10);
        segs.AddTail(BezierToSeg(curve));
        CCurveSegList base(10);
        PrepareContourSegs(segs, kContourTurningLimit, base);
        for (int mode : {kContourLeft, kContourRight}) {
            for (double d = 0.5; d <= 40.0; d *= 2.0) {
                CCurveSegList prepared(10);
                prepared.AddTail(&base);
                CCurveSegList out(10);
                OffsetCurveSegs(prepared, mode, d, kContourParallelTolerance, out);
                // The halves still cover the curve, end to end.
                EXPECT_TRUE(IsSamePoint(prepared.GetTail().end, curve.p3));
            }
        }
    }
    EXPECT_EQ(watch.Fired(), 0);
}

TEST(ContourWalk, JoinAfterGapCutsAtTheNearestEarlierCrossing)
{
    CCurveSegList out(10);
    out.AddTail(LineSeg(CFPoint(0, 0), CFPoint(10, 0)));
    out.AddTail(LineSeg(CFPoint(10, 0), CFPoint(10, 10)));
    out.AddTail(LineSeg(CFPoint(10, 10), CFPoint(20, 10)));
    // Crosses the second element (and the first further back): cut at the second.
    CCurveSeg piece = LineSeg(CFPoint(5, 5), CFPoint(30, 5));
    int skip = 1;
    JoinAfterGap(piece, out, &skip);
    EXPECT_EQ(skip, 0);
    ExpectNodes(out, {{0, 0}, {10, 0}, {10, 5}, {30, 5}}, "cut at the second");

    // Crossing nothing and touching nothing: dropped, the flag stays.
    CCurveSeg far = LineSeg(CFPoint(100, 100), CFPoint(110, 100));
    skip = 1;
    JoinAfterGap(far, out, &skip);
    EXPECT_EQ(skip, 1);
    EXPECT_EQ(out.GetCount(), 3);

    // Starting where the last element ends: appended at the end of out.
    CCurveSeg touching = LineSeg(CFPoint(30, 5), CFPoint(40, -30));
    JoinAfterGap(touching, out, &skip);
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(out.GetCount(), 4);
}

TEST(ContourWalk, RemoveCurveSegsBetweenPositions)
{
    CCurveSegList list(10);
    Lines({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, list);
    POSITION second = list.FindIndex(1);
    POSITION fourth = list.FindIndex(3);
    RemoveCurveSegs(list, second, fourth);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_DOUBLE_EQ(list.GetTail().start.x, 3.0);
    EXPECT_DOUBLE_EQ(list.GetAt(second).end.x, 2.0);
    RemoveCurveSegs(list, nullptr, list.GetTailPosition());
    EXPECT_EQ(list.GetCount(), 1);
    RemoveCurveSegs(list, nullptr, nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
