// Figures: walking, measuring, restarting, closing, reversing and transforming.
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/segments.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

struct Segment {
    int kind;
    CFPoint start, p1, p2, p3;
};

std::vector<Segment> Walk(const CFigure& f)
{
    std::vector<Segment> out;
    CFigureIterator it(&f, 0);
    Segment s{};
    while (it.GetSegment(&s.kind, &s.start, &s.p1, &s.p2, &s.p3)) {
        out.push_back(s);
        it.Next();
    }
    return out;
}

std::string Kinds(const CFigure& f)
{
    std::string s;
    for (const Segment& seg : Walk(f))
        s += static_cast<char>('0' + seg.kind);
    return s;
}

const CFigure kTriangle = Fig({M(0, 0), L(30, 0), L(30, 40), Z(0, 0)});
// A Bezier from (0, 0) up and back, closed by a line; and a figure closed by a Bezier whose
// closing point carries coordinates of its own that no walk may use.
const CFigure kBezierThenLine = Fig({M(0, 0), C(0, 50), C(100, 50), C(100, 0), Z(0, 0)});
const CFigure kClosingBezier = Fig({M(0, 0), L(100, 0), C(100, 60), C(0, 60), Z(999, 999)});

} // namespace

TEST(FigureTest, SegmentsOfEveryKind)
{
    EXPECT_EQ(Kinds(kTriangle), "224");
    EXPECT_EQ(Kinds(kBezierThenLine), "34");
    EXPECT_EQ(Kinds(kClosingBezier), "25");
    EXPECT_EQ(Kinds(Fig({M(0, 0)})), "");
    EXPECT_EQ(Kinds(CFigure()), "");

    // The closing segments end at the first point, not at the closing point's coordinates.
    const std::vector<Segment> seg = Walk(kClosingBezier);
    EXPECT_POINT_NEAR(seg[1].start, 100, 0, 0);
    EXPECT_POINT_NEAR(seg[1].p3, 0, 0, 0);
    EXPECT_POINT_NEAR(Walk(kTriangle)[2].p1, 0, 0, 0);

    // Stepping back from the end of each segment finds its start.
    CFigureIterator it(&kBezierThenLine, 3);
    EXPECT_EQ(it.GetPrevIndex(), 0);
    CFigureIterator it2(&kTriangle, 2);
    Segment prev{};
    ASSERT_TRUE(it2.GetPrevSegment(&prev.kind, &prev.start, &prev.p1, &prev.p2, &prev.p3));
    EXPECT_EQ(prev.kind, 2);
    EXPECT_POINT_NEAR(prev.start, 30, 0, 0);
    EXPECT_EQ(it2.GetIndex(), 2);
    CFigureIterator atStart(&kTriangle, 0);
    EXPECT_EQ(atStart.GetPrevIndex(), -1);
}

TEST(FigureTest, DamagedFiguresEndEveryWalk)
{
    // Files are outside input: a triple cut short or a type of no meaning must neither be read
    // past nor hold a walk in place.
    const CFigure cutShort = Fig({M(0, 0), L(10, 0), C(20, 5), C(30, 5)});
    const CFigure badType = Fig({M(0, 0), L(10, 0), CPLPoint(CFPoint(20, 0), 7), L(30, 0)});
    AssertWatch watch;
    EXPECT_EQ(Kinds(cutShort), "2");
    EXPECT_EQ(Kinds(badType), "2");
    EXPECT_DOUBLE_EQ(cutShort.GetLength(), 10.0);
    // The bad point is left out; the line after it is still measured from the last node.
    EXPECT_DOUBLE_EQ(badType.GetLength(), 30.0);
    CArray<int, int> nodes;
    EXPECT_TRUE(badType.FindNodes(10, 0, nodes));
    EXPECT_FALSE(badType.FindNodes(30, 0, nodes));
    EXPECT_FALSE(cutShort.FindNodes(30, 5, nodes));
    RecordingWriter w;
    cutShort.WritePostScript(nullptr, 0, &w);
    EXPECT_EQ(w.log, "0 0 m; 10 0 l");
    EXPECT_GT(watch.Fired(), 0);
}

TEST(FigureTest, LengthsByArcLength)
{
    EXPECT_DOUBLE_EQ(kTriangle.GetLength(), 30.0 + 40.0 + 50.0);
    EXPECT_EQ(CFigure().GetLength(), 0.0);

    const Cubic arch{{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    const double archLength = double(ArcLength(arch));
    EXPECT_NEAR(kBezierThenLine.GetLength(), archLength + 100.0, 1e-4 * archLength);
    // The closing Bezier is measured to the first point.
    const Cubic closing{{100, 0}, {100, 60}, {0, 60}, {0, 0}};
    EXPECT_NEAR(kClosingBezier.GetLength(), 100.0 + double(ArcLength(closing)), 1e-2);

    // Two subpaths in one figure have no length.
    AssertWatch watch;
    EXPECT_EQ(Fig({M(0, 0), L(10, 0), M(20, 0), L(30, 0)}).GetLength(), 0.0);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(FigureTest, BoundsAreExactForCurvesAndTakeEveryPointForThePointBounds)
{
    // The arch rises to y = 37.5 at t = 0.5 although its controls reach 50.
    const CFRect curve = kBezierThenLine.GetBoundRect();
    EXPECT_DOUBLE_EQ(curve.left, 0.0);
    EXPECT_DOUBLE_EQ(curve.right, 100.0);
    EXPECT_DOUBLE_EQ(curve.top, 0.0);
    EXPECT_NEAR(curve.bottom, 37.5, 1e-12);
    EXPECT_DOUBLE_EQ(kBezierThenLine.GetPointsBoundRect().bottom, 50.0);

    // The closing point's own coordinates belong to the stored points but not to the curve.
    EXPECT_NEAR(kClosingBezier.GetBoundRect().bottom, 45.0, 1e-12);
    EXPECT_DOUBLE_EQ(kClosingBezier.GetBoundRect().right, 100.0);
    EXPECT_DOUBLE_EQ(kClosingBezier.GetPointsBoundRect().right, 999.0);

    const CFRect none = CFigure().GetBoundRect();
    EXPECT_EQ(none.left, 0.0);
    EXPECT_EQ(none.bottom, 0.0);
    const CFRect point = Fig({M(5, 7)}).GetBoundRect();
    EXPECT_EQ(point.left, 5.0);
    EXPECT_EQ(point.bottom, 7.0);

    const CPath path = PathOf({kTriangle, Fig({M(-10, 100), L(-5, 100)})});
    const CFRect both = path.GetBoundRect();
    EXPECT_EQ(both.left, -10.0);
    EXPECT_EQ(both.bottom, 100.0);
    EXPECT_EQ(CPath().GetBoundRect().right, 0.0);
}

TEST(FigureTest, DistanceToLinesAndCurves)
{
    EXPECT_EQ(CFigure().GetDistance(1, 1), 32767.0);
    EXPECT_EQ(CPath().GetDistance(1, 1), 32767.0);
    EXPECT_EQ(Fig({M(1, 1)}).GetDistance(1, 1), 32767.0);
    // (3, 2) is 2 from the base and, through the closing line from (30, 40) to (0, 0),
    // |3 * 40 - 2 * 30| / 50 = 1.2 away.
    EXPECT_NEAR(kTriangle.GetDistance(3, 2), 1.2, 1e-12);
    // Straight above the top of the arch: the vertical probe meets it at 37.5.
    EXPECT_NEAR(kBezierThenLine.GetDistance(50, 40), 2.5, 1e-9);
    const CPath path = PathOf({kTriangle, Fig({M(100, 100), L(110, 100)})});
    EXPECT_NEAR(path.GetDistance(105, 101), 1.0, 1e-12);
}

TEST(FigureTest, StartAtNodeRebuildsTheClosedFigure)
{
    struct Case {
        CFigure figure;
        int node;
        BOOL result;
        const char* text;
    } cases[] = {
        {kTriangle, 1, TRUE, "M 30 0 L 30 40 L 0 0 Z 30 0"},
        {kTriangle, 2, TRUE, "M 30 40 L 0 0 L 30 0 Z 30 40"},
        // The closing point ends the closing segment: starting there changes nothing.
        {kTriangle, 3, TRUE, "M 0 0 L 30 0 L 30 40 Z 0 0"},
        // Through a closing Bezier: its closing point becomes a plain Bezier end at the start,
        // and the segment into the new start (a line) closes the figure.
        {kClosingBezier, 1, TRUE, "M 100 0 C 100 60 C 0 60 C 0 0 Z 100 0"},
        // Starting after a Bezier: the first Bezier comes round to close the figure.
        {Fig({M(0, 0), C(0, 10), C(10, 10), C(10, 0), L(5, -5), Z(0, 0)}), 3, TRUE,
         "M 10 0 L 5 -5 L 0 0 C 0 10 C 10 10 Z 10 0"},
        // A control point is no node; an open figure cannot be restarted.
        {kBezierThenLine, 1, FALSE, "M 0 0 C 0 50 C 100 50 C 100 0 Z 0 0"},
        {Fig({M(0, 0), L(10, 0), L(10, 10)}), 1, FALSE, "M 0 0 L 10 0 L 10 10"},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(k.figure.StartAtNode(k.node), k.result);
        EXPECT_EQ(Text(k.figure), k.text);
    }

    // The same point and type found anywhere in the figure.
    CFigure f = kTriangle;
    EXPECT_TRUE(f.StartAtPoint(L(30.001, 40)));
    EXPECT_EQ(Text(f), "M 30 40 L 0 0 L 30 0 Z 30 40");
    EXPECT_FALSE(f.StartAtPoint(C(0, 0)));

    AssertWatch watch;
    CFigure g = kTriangle;
    EXPECT_FALSE(g.StartAtNode(9));
    EXPECT_EQ(Text(g), Text(kTriangle));
    EXPECT_GT(watch.Fired(), 0);
}

TEST(FigureTest, ClosingKindAndNodes)
{
    EXPECT_EQ(kTriangle.GetClosingKind(), PL_LINETO);
    EXPECT_EQ(kClosingBezier.GetClosingKind(), PL_BEZIERTO);
    // A closing line after a Bezier is still a closing line.
    EXPECT_EQ(kBezierThenLine.GetClosingKind(), PL_LINETO);

    CArray<int, int> nodes;
    const CFigure f = Fig({M(0, 0), C(0, 0), C(5, 5), C(0, 0), L(0, 0), Z(0, 0)});
    EXPECT_TRUE(f.FindNodes(0.0005, 0.0005, nodes));
    // Nodes only: the control point at the same place and the closing point are not.
    ASSERT_EQ(nodes.GetSize(), 3);
    EXPECT_EQ(nodes[0], 0);
    EXPECT_EQ(nodes[1], 3);
    EXPECT_EQ(nodes[2], 4);
    EXPECT_FALSE(f.FindNodes(5, 5, nodes));
    EXPECT_EQ(nodes.GetSize(), 0);

    int i = 0;
    NextNodeIndex(kClosingBezier, i);
    EXPECT_EQ(i, 1);
    NextNodeIndex(kClosingBezier, i);
    EXPECT_EQ(i, 5);
}

TEST(FigureTest, CloseFigureCases)
{
    struct Case {
        CFigure figure;
        BOOL force;
        const char* text;
    } cases[] = {
        // Ends meet: a closing line, a closing Bezier, or the last line turned into a Bezier
        // that arrives along the first Bezier's tangent.
        {Fig({M(0, 0), L(10, 0), L(0, 0.001)}), FALSE, "M 0 0 L 10 0 Z 0 0.001"},
        {Fig({M(0, 0), L(10, 0), C(10, 5), C(5, 5), C(0, 0)}), FALSE, "M 0 0 L 10 0 C 10 5 C 5 5 Z 0 0"},
        {Fig({M(0, 0), C(2, 4), C(8, 4), C(10, 0), L(0, 0)}), FALSE,
         "M 0 0 C 2 4 C 8 4 C 10 0 C 10 0 C -2 -4 C 0 0 Z 0 0"},
        // Two Beziers meet at the start: the last control moves by half the difference of the
        // controls around the start, and the first control mirrors it.
        {Fig({M(0, 0), C(4, 2), C(10, 10), C(10, 0), C(10, -4), C(6, -4), C(0, 0)}), FALSE,
         "M 0 0 C -1 3 C 10 10 C 10 0 C 10 -4 C 1 -3 Z 0 0"},
        // Ends apart: nothing without force; with force a closing Bezier that goes on along
        // the last segment and arrives along the first.
        {Fig({M(0, 0), L(10, 0)}), FALSE, "M 0 0 L 10 0"},
        {Fig({M(0, 0), L(10, 0)}), TRUE, "M 0 0 L 10 0 C 10 0 C 0 0 Z 0 0"},
        {Fig({M(0, 0), C(0, 5), C(10, 5), C(10, 0)}), TRUE, "M 0 0 C 0 5 C 10 5 C 10 0 C 10 -5 C 0 -5 Z 0 -5"},
        // Already closed, or too short: unchanged.
        {kTriangle, TRUE, "M 0 0 L 30 0 L 30 40 Z 0 0"},
        {Fig({M(0, 0)}), TRUE, "M 0 0"},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.text);
        k.figure.CloseFigure(k.force);
        EXPECT_EQ(Text(k.figure), k.text);
    }

    CFigure ends = Fig({M(0, 0), L(10, 0), L(0.001, 0)});
    ends.CloseIfEndsAtStart();
    EXPECT_EQ(Text(ends), "M 0 0 L 10 0 Z 0.001 0");

    CPath path = PathOf({Fig({M(0, 0), L(10, 0)}), Fig({M(0, 0), L(5, 5), L(0, 0)})});
    path.CloseFigures(FALSE);
    EXPECT_EQ(Text(path), "M 0 0 L 10 0 | M 0 0 L 5 5 Z 0 0");
}

TEST(FigureTest, ReversalKeepsEverySegment)
{
    struct Case {
        CFigure figure;
        const char* reversed;
    } cases[] = {
        {kTriangle, "M 0 0 L 30 40 L 30 0 Z 0 0"},
        {Fig({M(0, 0), C(1, 1), C(2, 1), C(3, 0)}), "M 3 0 C 2 1 C 1 1 C 0 0"},
        // A closing Bezier becomes the first segment; the line into it closes the reversal.
        {Fig({M(0, 0), L(100, 0), C(100, 60), C(0, 60), Z(0, 0)}), "M 0 0 C 0 60 C 100 60 C 100 0 Z 0 0"},
        // And the other way round: a closing line becomes the first segment.
        {kBezierThenLine, "M 0 0 L 100 0 C 100 50 C 0 50 Z 0 0"},
        // Subpaths come in reverse order, each reversed.
        {Fig({M(0, 0), L(1, 0), M(5, 5), L(6, 5), L(6, 6), Z(5, 5)}), "M 5 5 L 6 6 L 6 5 Z 5 5 M 1 0 L 0 0"},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.reversed);
        CArray<CPLPoint> points;
        points.Copy(k.figure.m_PointArray);
        ReversePointArray(points);
        EXPECT_EQ(Text(points), k.reversed);
        ReversePointArray(points);
        EXPECT_EQ(Text(points), Text(k.figure));
    }

    // The closing point's own coordinates are not kept: it stands for the start.
    CArray<CPLPoint> points;
    points.Copy(kClosingBezier.m_PointArray);
    ReversePointArray(points);
    EXPECT_EQ(Text(points), "M 0 0 C 0 60 C 100 60 C 100 0 Z 0 0");
    CFigure reversed;
    reversed.m_PointArray.Copy(points);
    EXPECT_NEAR(reversed.GetLength(), kClosingBezier.GetLength(), 1e-9);

    // Left to right: an open figure that runs leftwards is turned, a closed one always is.
    CPath path = PathOf({Fig({M(10, 0), L(0, 5)}), Fig({M(0, 0), L(10, 5)}), kTriangle});
    path.OrientLeftToRight();
    EXPECT_EQ(Text(path), "M 0 5 L 10 0 | M 0 0 L 10 5 | M 0 0 L 30 40 L 30 0 Z 0 0");
}

TEST(FigureTest, PathConversions)
{
    CPath beziers;
    PathOf({Fig({M(0, 0), L(10, 0)}), kTriangle, kBezierThenLine, Fig({M(1, 1)})}).ToBeziers(beziers);
    EXPECT_EQ(Text(beziers), "M 0 0 C 0 0 C 10 0 C 10 0"
                             " | M 0 0 C 0 0 C 30 0 C 30 0 C 30 0 C 30 40 C 30 40 C 30 40 C 0 0 Z 0 0"
                             " | M 0 0 C 0 50 C 100 50 C 100 0 Z 0 0");

    CPath split = PathOf({Fig({M(0, 0), L(1, 0), M(2, 2), L(3, 2), M(4, 4), L(5, 4)}), Fig({M(9, 9), L(8, 8)})});
    split.SplitSubpaths();
    EXPECT_EQ(Text(split), "M 0 0 L 1 0 | M 9 9 L 8 8 | M 2 2 L 3 2 | M 4 4 L 5 4");

    CArray<CPLPoint> all;
    all.Add(M(7, 7));
    split.GetAllPoints(all);
    EXPECT_EQ(Text(all), "M 0 0 L 1 0 M 9 9 L 8 8 M 2 2 L 3 2 M 4 4 L 5 4");
}

TEST(FigureTest, AppendAndTransform)
{
    CFigure f = Fig({M(0, 0), L(10, 0)});
    f.AppendFigure(Fig({M(10, 0), C(12, 2), C(14, 2), C(16, 0)}));
    EXPECT_EQ(Text(f), "M 0 0 L 10 0 C 12 2 C 14 2 C 16 0");
    f.AppendFigure(Fig({M(16, 0)}));
    EXPECT_EQ(Text(f), "M 0 0 L 10 0 C 12 2 C 14 2 C 16 0");
    // A figure whose ends meet can be continued by itself.
    CFigure loop = Fig({M(0, 0), L(10, 0), L(0, 0)});
    loop.AppendFigure(loop);
    EXPECT_EQ(Text(loop), "M 0 0 L 10 0 L 0 0 L 10 0 L 0 0");
    CFigure closed = kTriangle;
    closed.AppendFigure(Fig({M(0, 0), L(1, 1)}));
    EXPECT_EQ(Text(closed), Text(kTriangle));

    CPath path = PathOf({kTriangle});
    path.Offset(1, 2);
    EXPECT_EQ(Text(path), "M 1 2 L 31 2 L 31 42 Z 1 2");
    path.Scale(2, -1);
    EXPECT_EQ(Text(path), "M 2 -2 L 62 -2 L 62 -42 Z 2 -2");
    path.Transform(CFMatrix(0, -1, 0, 1, 0, 0));
    EXPECT_EQ(Text(path), "M 2 2 L 2 62 L 42 62 Z 2 2");
    path.RotateCS(CFPoint(2, 2), CFComplex(0, 1));
    EXPECT_EQ(Text(path), "M 2 2 L -58 2 L -58 42 Z 2 2");
    // Marks travel with their points.
    CFigure marked = kTriangle;
    marked.m_PointArray[1].mark = 1;
    marked.Offset(1, 1);
    EXPECT_EQ(CFigure(marked).m_PointArray[1].mark, 1);
}

TEST(FigureTest, RayFreeFromPoint)
{
    // An arch from (-10, 0) over to (10, 0): its ends turn counterclockwise about a point
    // under the arch, so the ray goes down through the open chord and meets nothing; below
    // the chord they turn clockwise and the ray points away from the arch.
    const CFigure arch = Fig({M(-10, 0), C(-10, 14), C(10, 14), C(10, 0)});
    EXPECT_TRUE(arch.IsRayFree(CFPoint(0, 5)));
    EXPECT_TRUE(arch.IsRayFree(CFPoint(0, -5)));
    // Walked the other way the rays turn round and both cross the arch once.
    const CFigure reversedArch = Fig({M(10, 0), C(10, 14), C(-10, 14), C(-10, 0)});
    EXPECT_FALSE(reversedArch.IsRayFree(CFPoint(0, 5)));
    EXPECT_FALSE(reversedArch.IsRayFree(CFPoint(0, -5)));
    // Beside the arch the ray misses it either way.
    EXPECT_TRUE(reversedArch.IsRayFree(CFPoint(30, 5)));
}

TEST(CurveSegTest, PointsTangentsAndLength)
{
    CCurveSeg line;
    line.kind = CCurveSeg::kLine;
    line.start = CFPoint(0, 0);
    line.end = CFPoint(3, 4);
    EXPECT_POINT_NEAR(line.PointAt(0.5), 1.5, 2.0, 1e-15);
    EXPECT_EQ(line.GetStartTangent().x, 3.0);
    EXPECT_EQ(line.GetEndTangent().y, -4.0);
    EXPECT_EQ(line.GetLength(), 5.0);

    CCurveSeg curve;
    curve.kind = CCurveSeg::kBezier;
    curve.start = CFPoint(0, 0);
    curve.ctrl1 = CFPoint(0, 50);
    curve.ctrl2 = CFPoint(100, 50);
    curve.end = CFPoint(100, 0);
    EXPECT_POINT_NEAR(curve.PointAt(0.5), 50, 37.5, 1e-12);
    EXPECT_EQ(curve.GetStartTangent().y, 50.0);
    // Back along the curve from its end: upwards.
    EXPECT_EQ(curve.GetEndTangent().x, 0.0);
    EXPECT_EQ(curve.GetEndTangent().y, 50.0);
    const Cubic arch{{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    EXPECT_NEAR(curve.GetLength(), double(ArcLength(arch)), 1e-4 * 150);

    AssertWatch watch;
    curve.PointAt(1.1);
    EXPECT_GT(watch.Fired(), 0);
}

TEST(FigureTest, WritesOneOperatorPerSegment)
{
    RecordingWriter w;
    kTriangle.WritePostScript(nullptr, 0, &w);
    EXPECT_EQ(w.log, "0 0 m; 30 0 l; 30 40 l; cp");
    RecordingWriter wb;
    kClosingBezier.WritePostScript(nullptr, 0, &wb);
    EXPECT_EQ(wb.log, "0 0 m; 100 0 l; 100 60 0 60 0 0 c; cp");
    RecordingWriter wp;
    EXPECT_TRUE(PathOf({kBezierThenLine, Fig({M(5, 5), L(6, 6)})}).WritePostScript(nullptr, 0, &wp));
    EXPECT_EQ(wp.log, "0 0 m; 0 50 100 50 100 0 c; cp; 5 5 m; 6 6 l");
}
