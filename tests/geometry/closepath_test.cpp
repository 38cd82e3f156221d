// Closed paths: the walker in both directions, the point test against an independent
// winding number, node search and the region engine's building operations.
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "Dudoviza/geometry/pspathsink.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

using namespace geomtest;

namespace {

// A polygon of many points along the closed path, evaluated in long double by de Casteljau,
// so that the winding number below does not share the kernel's crossing counts.
std::vector<LPoint> Flatten(const CClosePath& path)
{
    std::vector<LPoint> out;
    const INT_PTR n = path.GetSize();
    const CFPoint start = path[0];
    CFPoint current = start;
    out.push_back({start.x, start.y});
    for (INT_PTR i = 1; i < n;) {
        const CPLPoint& p = path[i];
        if (p.type == PL_BEZIERTO) {
            const CFPoint end = path[i + 2].type == PL_CLOSEFIGURE ? start : CFPoint(path[i + 2]);
            const Cubic c{current, path[i], path[i + 1], end};
            for (int k = 1; k <= 400; ++k)
                out.push_back(Eval(c, k / 400.0L));
            current = end;
            i += 3;
        } else {
            current = p.type == PL_CLOSEFIGURE ? start : CFPoint(p);
            out.push_back({current.x, current.y});
            ++i;
        }
    }
    return out;
}

// Winding number of a closed polygon about q (crossings of the ray towards +x, upward
// edges counted +1, downward -1, half-open in y).
int Winding(const std::vector<LPoint>& poly, long double qx, long double qy)
{
    int w = 0;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        const LPoint a = poly[i], b = poly[i + 1];
        const long double side = (b.x - a.x) * (qy - a.y) - (qx - a.x) * (b.y - a.y);
        if (a.y <= qy && b.y > qy && side > 0)
            ++w;
        else if (a.y > qy && b.y <= qy && side < 0)
            --w;
    }
    return w;
}

long double DistanceToPolygon(const std::vector<LPoint>& poly, long double qx, long double qy)
{
    long double best = 1e30L;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        const LPoint a = poly[i], b = poly[i + 1];
        const long double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        long double t = len2 > 0 ? ((qx - a.x) * dx + (qy - a.y) * dy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        best = std::min(best, std::hypot(a.x + t * dx - qx, a.y + t * dy - qy));
    }
    return best;
}

std::vector<int> VisitForward(CClosePath& path, int start)
{
    std::vector<int> visited;
    CClosePathWalker walker(&path, start, 1);
    for (int i = 0; i < 8; ++i)
        visited.push_back(walker.NextNode());
    return visited;
}

const CClosePath kSquare = Closed({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 0)});
// Closed by a Bezier from (10, 10) back to (0, 0).
const CClosePath kBezierClosed = Closed({M(0, 0), L(10, 0), L(10, 10), C(5, 12), C(-2, 5), Z(0, 0)});

} // namespace

TEST(ClosePathWalkerTest, WalksBothWaysAndHandsOutEdges)
{
    CClosePath square = kSquare;
    EXPECT_EQ(VisitForward(square, 0), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));

    CClosePathWalker back(&square, 0, 0);
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        back.Step();
        visited.push_back(back.GetIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{3, 2, 1, 0, 3}));
    EXPECT_EQ(back.m_nCloseKind, CClosePathWalker::kCloseLine);

    // Backwards from point 0: the closing line, turned to start at point 0.
    CClosePathWalker at0(&square, 0, 0);
    int kind = 0;
    CFPoint s, p1, p2, p3;
    at0.GetEdge(&kind, &s, &p1, &p2, &p3);
    EXPECT_EQ(kind, 4);
    EXPECT_POINT_NEAR(s, 0, 0, 0);
    EXPECT_POINT_NEAR(p1, 0, 10, 0);
    EXPECT_EQ(at0.GetIndex(), 0);

    // A path closed by a Bezier: backwards from 0 lands on the node before the closing curve.
    CClosePath bezier = kBezierClosed;
    CClosePathWalker bw(&bezier, 0, 0);
    bw.FindCloseKind();
    EXPECT_EQ(bw.m_nCloseKind, CClosePathWalker::kCloseBezier);
    bw.GetEdgeBackward(&kind, &s, &p1, &p2, &p3);
    EXPECT_EQ(kind, 5);
    EXPECT_POINT_NEAR(s, 0, 0, 0);
    EXPECT_POINT_NEAR(p1, -2, 5, 0);
    EXPECT_POINT_NEAR(p2, 5, 12, 0);
    EXPECT_POINT_NEAR(p3, 10, 10, 0);
    EXPECT_EQ(bw.PrevNode(), 0);
    EXPECT_EQ(bw.GetIndex(), static_cast<int>(bezier.GetSize()) - 4);
    EXPECT_EQ(VisitForward(bezier, 2), (std::vector<int>{2, 0, 1, 2, 0, 1, 2, 0}));
    CFPoint here;
    bw.GetPoint(&here);
    EXPECT_POINT_NEAR(here, 10, 10, 0);

    // A start past the points begins at 0.
    CClosePathWalker beyond(&bezier, 99, 1);
    EXPECT_EQ(beyond.GetIndex(), 0);
    EXPECT_EQ(beyond.m_nStart, 0);
}

TEST(ClosePathWalkerTest, DamagedPathsEndTheWalk)
{
    // No closepath point, and a type of no meaning: each step that cannot be taken goes back
    // to the start, so that a walk round to the start ends.
    AssertWatch watch;
    CClosePath open = Closed({M(0, 0), L(10, 0), L(10, 10)});
    EXPECT_EQ(VisitForward(open, 1), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
    CClosePath bad = Closed({M(0, 0), L(10, 0), CPLPoint(CFPoint(5, 5), 9), Z(0, 0)});
    EXPECT_EQ(VisitForward(bad, 0), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    // The point test ends on both and reports what it could sum.
    open.IsPointOutside(CFPoint(5, 2));
    bad.IsPointOutside(CFPoint(5, 2));
    int kind = 0;
    CFPoint s(7, 7), p1, p2, p3;
    CClosePathWalker w(&open, 2, 1);
    w.GetEdgeForward(&kind, &s, &p1, &p2, &p3);
    EXPECT_EQ(kind, 0);
    EXPECT_POINT_NEAR(s, 7, 7, 0);
    EXPECT_GT(watch.Fired(), 0);
}

TEST(ClosePathWalkerTest, CloseKindAndStepsBack)
{
    // The kind of the closing segment: a closepath line wherever the forward walk meets one,
    // a Bezier when the walk reaches the last point without one, unknown after a triple cut
    // short. Points of no meaning are stepped over.
    AssertWatch watch;
    struct {
        const char* name;
        CClosePath path;
        int nKind;
    } kinds[] = {
        {"square", kSquare, CClosePathWalker::kCloseLine},
        {"Bezier", kBezierClosed, CClosePathWalker::kCloseBezier},
        {"no meaning before the close", Closed({M(0, 0), L(10, 0), CPLPoint(CFPoint(5, 5), 9), Z(0, 0)}),
         CClosePathWalker::kCloseLine},
        {"no close point", Closed({M(0, 0), L(10, 0), L(10, 10)}), CClosePathWalker::kCloseBezier},
        {"cut short", Closed({M(0, 0), L(10, 0), C(10, 10), Z(0, 0)}), CClosePathWalker::kCloseUnknown},
    };
    for (auto& c : kinds) {
        CClosePathWalker w(&c.path, 0, 0);
        w.FindCloseKind();
        EXPECT_EQ(w.m_nCloseKind, c.nKind) << c.name;
    }

    // The node before a node: one back over a line, three over a Bezier; an end too near the
    // start is reported, and a point that ends no segment is left to the caller.
    const CClosePath mixed = Closed({L(0, 0), M(0, 0), C(1, 1), C(2, 1), C(3, 0), L(4, 0), Z(0, 0)});
    const struct {
        int i;
        int nPrev;
    } steps[] = {{0, kNoNode}, {1, kEndsNoSegment}, {2, kNoNode}, {4, 1}, {5, 4}, {6, kEndsNoSegment}};
    for (const auto& c : steps)
        EXPECT_EQ(PrevNodeOf(mixed, c.i), c.nPrev) << c.i;
    EXPECT_EQ(watch.Fired(), 2);
}

TEST(ClosePathWalkerTest, EdgeRecordsInEitherDirection)
{
    // Backwards from point 0 the closing line, turned to start there; a node without an edge
    // gives none, reported.
    CClosePath square = kSquare;
    CClosePathWalker back(&square, 0, 0);
    CPathEdge e;
    ASSERT_TRUE(back.GetEdge(e));
    EXPECT_EQ(e.kind, CPathEdge::kClosingLine);
    EXPECT_POINT_NEAR(e.p0, 0, 0, 0);
    EXPECT_POINT_NEAR(e.p1, 0, 10, 0);
    ASSERT_TRUE(back.GetEdgeForward(e));
    EXPECT_EQ(e.kind, CPathEdge::kLine);
    EXPECT_POINT_NEAR(e.p1, 10, 0, 0);

    AssertWatch watch;
    CClosePath open = Closed({M(0, 0), L(10, 0), L(10, 10)});
    CClosePathWalker w(&open, 2, 1);
    EXPECT_FALSE(w.GetEdge(e));
    EXPECT_EQ(e.kind, CPathEdge::kEnd);
    EXPECT_GT(watch.Fired(), 0);
}

TEST(ClosePathTest, PointTestIsTheNonzeroWindingOfThePath)
{
    const std::vector<CClosePath> shapes = {
        kSquare,
        kBezierClosed,
        // Clockwise, and a bow tie whose lobes wind opposite ways.
        Closed({M(0, 0), L(0, 10), L(10, 10), L(10, 0), Z(0, 0)}),
        Closed({M(0, 0), L(10, 10), L(10, 0), L(0, 10), Z(0, 0)}),
        // Twice round the same square: winding 2 is still inside.
        Closed({M(0, 0), L(10, 0), L(10, 10), L(0, 10), L(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 0)}),
        // A square with a hole reached along a slit: the hole winds back to 0.
        Closed({M(0, 0), L(10, 0), L(10, 10), L(0, 10), L(0, 0), L(3, 3), L(3, 7), L(7, 7), L(7, 3), L(3, 3), Z(0, 0)}),
        // A circle of four Beziers, and a curve with a self-crossing loop closed by a Bezier.
        Closed({M(10, 5), C(10, 7.76), C(7.76, 10), C(5, 10), C(2.24, 10), C(0, 7.76), C(0, 5), C(0, 2.24),
                C(2.24, 0), C(5, 0), C(7.76, 0), C(10, 2.24), Z(10, 5)}),
        Closed({M(0, 0), C(15, 0), C(15, 10), C(5, 5), C(-5, 0), C(10, -5), Z(0, 0)}),
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        CClosePath shape = shapes[s];
        const std::vector<LPoint> poly = Flatten(shape);
        int tested = 0;
        for (int i = -4; i <= 36; ++i) {
            for (int j = -10; j <= 36; ++j) {
                const double x = -2.0 + i * 0.5 + 0.013, y = -5.0 + j * 0.5 + 0.007;
                if (DistanceToPolygon(poly, x, y) < 0.02)
                    continue;
                const BOOL outside = Winding(poly, x, y) == 0;
                ASSERT_EQ(shape.IsPointOutside(CFPoint(x, y)), outside) << "shape " << s << " at " << x << ", " << y;
                ++tested;
            }
        }
        EXPECT_GT(tested, 1000);
    }

    // Rays through vertices: the half crossings at the ends add up.
    CClosePath diamond = Closed({M(0, 5), L(5, 0), L(10, 5), L(5, 10), Z(0, 5)});
    EXPECT_FALSE(diamond.IsPointOutside(CFPoint(3, 5)));
    EXPECT_TRUE(diamond.IsPointOutside(CFPoint(-3, 5)));
    EXPECT_TRUE(diamond.IsPointOutside(CFPoint(-3, 0)));
    EXPECT_TRUE(diamond.IsPointOutside(CFPoint(12, 5)));
}

TEST(ClosePathTest, NodesValidityAndBuilding)
{
    CClosePath square = kSquare;
    CArray<int> nodes;
    EXPECT_TRUE(square.FindNodes(CFPoint(0.001, 0), &nodes));
    ASSERT_EQ(nodes.GetSize(), 1);
    EXPECT_EQ(nodes[0], 0);
    // The closepath point is no node even where it lies apart from the start.
    CClosePath marked = Closed({M(0, 0), L(10, 0), L(10, 10), Z(4, 4)});
    EXPECT_FALSE(marked.FindNodes(CFPoint(4, 4), &nodes));
    CClosePath bezier = kBezierClosed;
    EXPECT_TRUE(bezier.FindNodes(CFPoint(10, 10), &nodes));
    EXPECT_EQ(nodes[0], 2);
    EXPECT_FALSE(bezier.FindNodes(CFPoint(5, 12), &nodes));

    struct Validity {
        CClosePath path;
        BOOL valid;
    } cases[] = {
        {CClosePath(), TRUE},
        {kSquare, TRUE},
        {kBezierClosed, TRUE},
        {Closed({M(0, 0), Z(0, 0)}), FALSE},
        {Closed({M(0, 0), L(1, 0), L(1, 1)}), FALSE},
        {Closed({L(0, 0), L(1, 0), Z(0, 0)}), FALSE},
        {Closed({M(0, 0), Z(0, 0), L(1, 0), Z(0, 0)}), FALSE},
        {Closed({M(0, 0), C(1, 0), L(1, 1), C(0, 1), Z(0, 0)}), FALSE},
        {Closed({M(0, 0), L(1, 0), C(1, 1), C(0, 1)}), FALSE},
        {Closed({M(0, 0), C(1, 0), C(1, 1), Z(0, 1), L(5, 5)}), FALSE},
        {Closed({M(0, 0), C(1, 0), C(1, 1), M(0, 1), Z(0, 0)}), FALSE},
        {Closed({M(0, 0), L(1, 0), CPLPoint(CFPoint(1, 1), 7), Z(0, 0)}), FALSE},
    };
    for (const Validity& v : cases)
        EXPECT_EQ(v.path.IsValidClosedFigure(), v.valid) << Text(v.path);

    // The region engine builds paths edge by edge as the walker hands them out.
    CClosePath built;
    const CFPoint o;
    built.AppendEdge(4, CFPoint(3, 3), o, o, o);
    EXPECT_EQ(Text(built), "Z 3 3");
    built.RemoveAll();
    built.AppendEdge(1, CFPoint(0, 0), o, o, o);
    built.AppendEdge(2, o, CFPoint(10, 0), o, o);
    built.AppendEdge(3, o, CFPoint(12, 5), CFPoint(8, 10), CFPoint(5, 10));
    built.AppendEdge(5, o, CFPoint(2, 10), CFPoint(0, 5), o);
    EXPECT_EQ(Text(built), "M 0 0 L 10 0 C 12 5 C 8 10 C 5 10 C 2 10 C 0 5 Z 0 5");
    EXPECT_TRUE(built.IsValidClosedFigure());
    built.AppendEdge(4, o, o, o, o);
    EXPECT_EQ(Text(built).substr(Text(built).size() - 5), "Z 0 0");

    CClosePath toClose = Closed({M(0, 0), L(10, 0), L(10, 10)});
    toClose.Close();
    EXPECT_EQ(Text(toClose), "M 0 0 L 10 0 Z 10 10");
    CClosePath single = Closed({M(1, 1)});
    single.Close();
    EXPECT_TRUE(single.IsEmpty());

    // Copies take the used mark but leave the walk direction alone.
    CClosePath a = kSquare;
    a.m_nUsed = 1;
    a.m_nDirection = 0;
    CClosePath b;
    b.m_nDirection = 1;
    b = a;
    EXPECT_EQ(b.m_nUsed, 1);
    EXPECT_EQ(b.m_nDirection, 1);
    EXPECT_EQ(Text(b), Text(kSquare));

    CClosePathList list;
    list.AddTail(a);
    list.AddTail(kBezierClosed);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead().m_nUsed, 1);
}

TEST(ClosePathTest, FeedsItsOutlineToASink)
{
    // A closing Bezier ends at the start, whatever the closepath point holds; a closing line
    // is the closepath alone.
    const struct {
        CClosePath path;
        const char* ops;
    } cases[] = {
        {kSquare, "0 0 m; 10 0 l; 10 10 l; 0 10 l; cp"},
        {Closed({M(0, 0), L(10, 0), C(10, 5), C(0, 5), Z(7, 7)}), "0 0 m; 10 0 l; 10 5 0 5 0 0 c; cp"},
        {CClosePath(), ""},
    };
    for (const auto& c : cases) {
        RecordingWriter writer;
        CPSPathSink sink(nullptr, &writer);
        c.path.FeedPath(sink);
        EXPECT_EQ(writer.log, c.ops) << Text(c.path);
    }
}
