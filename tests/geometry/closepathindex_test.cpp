// The kernel's indexes answer as the scans they stand in for: the box tree as a test of every
// box, the node map as IsSamePoint over every node, the closed-path index as the paths' own
// ray counts and node searches, and the hull test passes every Bezier pair the crossing walk
// finds a crossing of.
#include "Dudoviza/geometry/boxtree.h"
#include "Dudoviza/geometry/closepathindex.h"
#include "Dudoviza/geometry/closepathqueries.h"
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/nodemap.h"
#include "Dudoviza/geometry/sectsegments.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/randomfigures.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace geomtest;

namespace {

bool Meets(const CFRect& a, const CFRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

CClosePath ClosedOf(const CFigure& f)
{
    CClosePath p;
    p.Copy(f.m_PointArray);
    return p;
}

} // namespace

TEST(BoxTreeTest, FindsWhatATestOfEveryBoxFinds)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 100.0), s(0.0, 3.0);
    std::vector<CFRect> boxes;
    for (int i = 0; i < 700; ++i) {
        const double x = u(rng), y = u(rng);
        boxes.emplace_back(x, y, x + s(rng), y + (i % 50 == 0 ? 60.0 : s(rng)));
    }
    boxes.emplace_back(NAN, 0, 1, 1);
    CBoxTree tree;
    tree.Build(boxes);
    std::vector<int> found, onRay;
    for (int q = 0; q < 200; ++q) {
        const double x = u(rng), y = u(rng);
        const CFRect r(x, y, x + s(rng), y + s(rng));
        std::vector<int> expected, expectedRay;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            const CFRect& b = boxes[static_cast<size_t>(i)];
            // A box that is not a number is met by every query.
            const bool bNumber = !std::isnan(b.left);
            if (!bNumber || Meets(b, r))
                expected.push_back(i);
            if (!bNumber || (x <= b.right && b.top <= y && y <= b.bottom))
                expectedRay.push_back(i);
        }
        tree.FindOverlapping(r, found);
        EXPECT_EQ(found, expected);
        tree.FindOnRay(CFPoint(x, y), onRay);
        std::sort(onRay.begin(), onRay.end());
        EXPECT_EQ(onRay, expectedRay);
    }
    CBoxTree empty;
    empty.Build({});
    empty.FindOverlapping(CFRect(0, 0, 1, 1), found);
    EXPECT_TRUE(found.empty());
}

TEST(NodeMapTest, FindsTheSamePointsAsAScan)
{
    std::mt19937 rng(11);
    // Points in tight clusters, so that many lie within and just beyond the identity of
    // each other and across cell borders.
    std::uniform_real_distribution<double> centre(-5.0, 5.0), jitter(-0.003, 0.003);
    std::vector<CFPoint> points;
    CNodeMap map;
    for (int i = 0; i < 2000; ++i) {
        const CFPoint p = i % 3 == 0 ? CFPoint(centre(rng), centre(rng)) : points.back() + CFPoint(jitter(rng), jitter(rng));
        points.push_back(p);
        map.Add(p, i % 4, i);
    }
    map.Add(CFPoint(NAN, 0), 0, -1);
    map.Finish();
    std::vector<SNodeRef> found;
    for (int q = 0; q < 500; ++q) {
        const CFPoint p = points[static_cast<size_t>(q) * 4] + CFPoint(jitter(rng), jitter(rng));
        std::vector<SNodeRef> expected;
        for (int owner = 0; owner < 4; ++owner)
            for (int i = owner; i < static_cast<int>(points.size()); i += 4)
                if (IsSamePoint(points[static_cast<size_t>(i)], p))
                    expected.push_back({owner, i});
        map.Find(p, found);
        EXPECT_EQ(found, expected);
    }
    map.Find(CFPoint(NAN, NAN), found);
    EXPECT_TRUE(found.empty());
}

// Points on a grid and on the rays through every node (where ends count half) of flowers,
// circles and random blobs of lines and Beziers; the dense flower's petals are summed in
// blocks ahead of the rays.
TEST(ClosePathIndexTest, AnswersAsThePathItself)
{
    std::mt19937 rng(5);
    std::vector<CClosePath> paths = {ClosedOf(Flower(0, 0, 40, 12)), ClosedOf(Flower(4, -3, 50, 150)), ClosedOf(Round(3, 2, 30, 50)),
                                     ClosedOf(Fig({M(0, 0), L(10, 0), L(10, 10), C(5, 12), C(-2, 5), Z(0, 0)}))};
    for (int i = 0; i < 6; ++i)
        paths.push_back(ClosedOf(RandomBlob(rng)));
    std::uniform_real_distribution<double> u(-60.0, 60.0);
    for (CClosePath& path : paths) {
        const CClosePathIndex index(path);
        std::vector<CFPoint> probes;
        for (int k = 0; k < 300; ++k)
            probes.emplace_back(u(rng), u(rng));
        for (INT_PTR i = 0; i < path.GetSize(); ++i) {
            for (const double dx : {-1.0, 0.0, 0.001, 0.0025})
                probes.emplace_back(path[i].x + dx, path[i].y);
            probes.emplace_back(path[i].x - 3, path[i].y + 1e-7);
        }
        CArray<int> expected, found;
        for (const CFPoint& p : probes) {
            ASSERT_EQ(index.GetRayCrossingSum(p), path.GetRayCrossingSum(p)) << Text(path) << " at " << p.x << "," << p.y;
            EXPECT_EQ(index.FindNodes(p, 0, &found), path.FindNodes(p, &expected));
            ASSERT_EQ(found.GetSize(), expected.GetSize());
            for (INT_PTR k = 0; k < found.GetSize(); ++k)
                EXPECT_EQ(found[k], expected[k]);
        }
    }
}

// The queries a cut asks of its cutter, over the lists read at the first question, past the
// nodes' bounds, and from the index on: probes far outside the path, beside its nodes within
// and just beyond the point identity, and on the rays through them, asked in two orders so
// that each probe meets both ways of answering.
TEST(ClosePathQueriesTest, AnswersAsThePathItself)
{
    std::mt19937 rng(9);
    std::vector<CClosePath> paths = {ClosedOf(Flower(0, 0, 40, 12)), ClosedOf(Round(300, 0, 200, 26)),
                                     ClosedOf(Fig({M(0, 0), L(10, 0), L(10, 10), C(5, 12), C(-2, 5), Z(0, 0)}))};
    for (int i = 0; i < 3; ++i)
        paths.push_back(ClosedOf(RandomBlob(rng)));
    std::uniform_real_distribution<double> u(-600.0, 600.0);
    for (CClosePath& path : paths) {
        std::vector<CFPoint> probes;
        for (int k = 0; k < 40; ++k)
            probes.emplace_back(u(rng), u(rng));
        for (INT_PTR i = 0; i < path.GetSize(); ++i) {
            for (const double d : {-0.0041, -0.0019, 0.0, 0.0015, 0.0039})
                probes.emplace_back(path[i].x + d, path[i].y - d);
            probes.emplace_back(path[i].x - 3, path[i].y);
        }
        for (const bool bReversed : {false, true}) {
            if (bReversed)
                std::reverse(probes.begin(), probes.end());
            const CClosePathQueries queries(path);
            CArray<int> expected, found;
            for (const CFPoint& p : probes) {
                ASSERT_EQ(queries.IsPointOutside(p), path.IsPointOutside(p)) << Text(path) << " at " << p.x << "," << p.y;
                EXPECT_EQ(queries.FindNodes(p, &found), path.FindNodes(p, &expected));
                ASSERT_EQ(found.GetSize(), expected.GetSize()) << " at " << p.x << "," << p.y;
                for (INT_PTR k = 0; k < found.GetSize(); ++k)
                    EXPECT_EQ(found[k], expected[k]);
            }
        }
        // A point that is not a number, asked first: over the lists, as the path answers.
        const CClosePathQueries queries(path);
        CArray<int> found;
        EXPECT_EQ(queries.IsPointOutside(CFPoint(NAN, 0.0)), path.IsPointOutside(CFPoint(NAN, 0.0))) << Text(path);
        EXPECT_FALSE(queries.FindNodes(CFPoint(NAN, 0.0), &found));
    }
}

// The crossing search files only the pieces of one figure the other's pieces can meet: every
// box a piece of a figure's segment may take, whole or halved as the tree halves it, lies in
// the figure's reach bounds.
TEST(ReachBoundsTest, HoldEveryPieceOfEverySegment)
{
    std::mt19937 rng(13);
    std::vector<CFigure> figures = {Flower(0, 0, 100, 40), Round(300, 0, 200, 82), Fig({M(0, 0), L(10, 0), L(10, 10), C(5, 12), C(-2, 5), Z(0, 0)})};
    for (int i = 0; i < 4; ++i)
        figures.push_back(RandomBlob(rng));
    for (const CFigure& f : figures) {
        CArray<S_EnvSect> records;
        FigureToSects(&f, &records);
        std::vector<CFRect> exact;
        MedianSegmentSize(records, exact);
        CFRect bounds;
        ASSERT_TRUE(GetReachBounds(records, exact, bounds));
        const auto holds = [&](const CFRect& r) {
            return bounds.left <= r.left && r.right <= bounds.right && bounds.top <= r.top && r.bottom <= bounds.bottom;
        };
        CSectSegmentReader reader;
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            const SSectSegment s = reader.Next(records[i], &exact[static_cast<size_t>(i)]);
            if (!s.bSegment)
                continue;
            std::vector<CReachPiece> pieces = {CReachPiece(s)};
            for (size_t k = 0; k < pieces.size() && k < 200; ++k) {
                ASSERT_TRUE(holds(pieces[k].Box())) << Text(f) << " record " << i << " at " << pieces[k].T0();
                CReachPiece first, second;
                if (pieces[k].Halve(first, second)) {
                    pieces.push_back(first);
                    pieces.push_back(second);
                }
            }
        }
    }
    CArray<S_EnvSect> none;
    CFRect bounds;
    EXPECT_FALSE(GetReachBounds(none, {}, bounds));
}

// One index over many paths of every kind, added one after another (a path of lines after
// dense curves that are summed ahead, curves that are not, a path with both): the sum of the
// paths' own counts, and each path's nodes under its owner.
TEST(ClosePathIndexTest, ManyPathsAnswerAsEachPath)
{
    std::mt19937 rng(9);
    std::vector<CClosePath> paths = {ClosedOf(Flower(0, 0, 40, 150)), ClosedOf(Round(3, 2, 30, 2000)),
                                     ClosedOf(Fig({M(-50, -50), L(50, -50), L(50, 50), L(-50, 50), Z(-50, -50)})),
                                     ClosedOf(Flower(10, 5, 20, 40))};
    for (int i = 0; i < 4; ++i)
        paths.push_back(ClosedOf(RandomBlob(rng)));
    CClosePathIndex index;
    for (size_t k = 0; k < paths.size(); ++k)
        index.AddPath(paths[k], static_cast<int>(k));
    index.Finish();
    std::uniform_real_distribution<double> u(-60.0, 60.0);
    CArray<int> expected, found;
    for (int q = 0; q < 600; ++q) {
        const CClosePath& near = paths[static_cast<size_t>(q) % paths.size()];
        const CFPoint p = q % 2 ? CFPoint(u(rng), u(rng)) : CFPoint(near[q % near.GetSize()]);
        int nSum = 0;
        for (CClosePath& path : paths)
            nSum += path.GetRayCrossingSum(p);
        ASSERT_EQ(index.GetRayCrossingSum(p), nSum) << p.x << "," << p.y;
        for (size_t k = 0; k < paths.size(); ++k) {
            EXPECT_EQ(index.FindNodes(p, static_cast<int>(k), &found), paths[k].FindNodes(p, &expected));
            EXPECT_EQ(std::vector<int>(found.begin(), found.end()), std::vector<int>(expected.begin(), expected.end()));
        }
    }
}

// Pairs of one long curve and one short one, from far apart to crossing and touching: the hull
// test may pass pairs without crossings, never reject one with.
// A long curve held against a tree of small boxes piece by piece finds every box a point of
// the curve lies in, and far fewer boxes than its own reach box meets.
TEST(BoxTreeTest, HalvedCurveFindsEveryBoxItPasses)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-50.0, 50.0), s(0.0, 0.4);
    std::vector<CFRect> boxes;
    for (int i = 0; i < 8000; ++i) {
        const double x = u(rng), y = u(rng);
        boxes.emplace_back(x, y, x + s(rng), y + s(rng));
    }
    CBoxTree tree;
    tree.Build(boxes);
    const SSectSegment curves[] = {MakeBezierSegment(CBezierCtrlPts(CFPoint(-45, -40), CFPoint(60, -30), CFPoint(-60, 30), CFPoint(45, 40))),
                                   MakeBezierSegment(CBezierCtrlPts(CFPoint(-40, 0), CFPoint(0, 45), CFPoint(0, -45), CFPoint(40, 0))),
                                   MakeLineSegment(CFPoint(-48, 47), CFPoint(49, -46))};
    for (const SSectSegment& curve : curves) {
        std::vector<std::pair<int, CReachPiece>> near;
        tree.FindNearPiece(CReachPiece(curve), near);
        std::vector<int> found, whole;
        for (const auto& [i, piece] : near) {
            found.push_back(i);
            // The piece that met a box lies within the curve's parameters.
            EXPECT_TRUE(0.0 <= piece.T0() && piece.T0() < piece.T1() && piece.T1() <= 1.0);
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (int k = 0; k <= 2000; ++k) {
            const double t = k / 2000.0;
            const CFPoint p = curve.bLine ? curve.Start() + t * (curve.End() - curve.Start()) : BezierPoint(curve.coefs, t);
            for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
                if (boxes[static_cast<size_t>(i)].PtInRect(p)) {
                    ASSERT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "box " << i << " at t " << t;
                }
            }
        }
        tree.FindOverlapping(curve.Reach(), whole);
        EXPECT_LT(found.size() * 4, whole.size());
    }
}

TEST(BezierHullTest, PassesEveryPairWithCrossings)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int nCrossing = 0, nRejected = 0;
    for (int k = 0; k < 3000; ++k) {
        const double scale = k % 3 == 0 ? 40.0 : 2.0;
        const CFPoint o(u(rng) * 3, u(rng) * 3);
        const CBezierCtrlPts a(CFPoint(-40, u(rng)), CFPoint(-10, 20 * u(rng)), CFPoint(10, 20 * u(rng)), CFPoint(40, u(rng)));
        const CBezierCtrlPts b(o, o + scale * CFPoint(u(rng), u(rng)), o + scale * CFPoint(u(rng), u(rng)), o + scale * CFPoint(u(rng), u(rng)));
        int n = 0;
        S_CrossParam cross[kMaxBezierCrossings + 1];
        IntersectBezierPair(&a, &b, &n, cross);
        const BOOL bMay = BeziersMayCross(MakeBezierSegment(a), MakeBezierSegment(b));
        if (n > 0) {
            ++nCrossing;
            EXPECT_TRUE(bMay) << k;
        }
        nRejected += !bMay;
    }
    EXPECT_GT(nCrossing, 300);
    EXPECT_GT(nRejected, 300);
}
