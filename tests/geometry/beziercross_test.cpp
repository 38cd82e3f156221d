// The Bezier crossing search against dense sampling, and the cutting of one Bezier into
// pieces.
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/bezierpieces.h"
#include "tests/geometry/crossoracle.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using geomtest::AssertWatch;
using geomtest::Coefs;
using geomtest::Cubic;
using geomtest::DenseCross;

namespace {

CBezierCtrlPts Ctrl(const Cubic& c)
{
    return CBezierCtrlPts(c.p0, c.p1, c.p2, c.p3);
}

std::vector<S_CrossParam> Cross(const Cubic& a, const Cubic& b)
{
    const CBezierCtrlPts A = Ctrl(a), B = Ctrl(b);
    S_CrossParam out[kMaxBezierCrossings];
    int n = -1;
    IntersectBezierPair(&A, &B, &n, out);
    return std::vector<S_CrossParam>(out, out + n);
}

Cubic RandomCubic(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 100.0);
    Cubic c;
    for (CFPoint* p : {&c.p0, &c.p1, &c.p2, &c.p3})
        *p = CFPoint(u(rng), u(rng));
    return c;
}

} // namespace

// Random pairs with clear crossings (none a near touch, none near an end, none close to
// another, where all walks may end at one of the two): the search must find exactly the
// crossings sampling finds, to 1e-6 on both curves.
TEST(BezierCrossTest, RandomPairsMatchDenseSampling)
{
    std::mt19937 rng(7);
    int nPairs = 0, nCrossings = 0;
    for (int k = 0; k < 400; ++k) {
        const Cubic a = RandomCubic(rng), b = RandomCubic(rng);
        const std::vector<DenseCross> dense = geomtest::DenseCrossings(a, b);
        bool clear = dense.size() <= kMaxBezierCrossings;
        for (size_t i = 0; i < dense.size(); ++i) {
            const DenseCross& c = dense[i];
            clear = clear && c.sinAngle > 0.05L && c.tA > 1e-3L && c.tA < 1 - 1e-3L && c.tB > 1e-3L && c.tB < 1 - 1e-3L;
            if (i > 0)
                clear = clear && c.tA - dense[i - 1].tA > 0.02L;
        }
        if (!clear)
            continue;
        ++nPairs;
        nCrossings += static_cast<int>(dense.size());
        const std::vector<S_CrossParam> found = Cross(a, b);
        SCOPED_TRACE(testing::Message() << "pair " << k);
        ASSERT_EQ(found.size(), dense.size());
        for (size_t i = 0; i < found.size(); ++i) {
            // Both are ordered by the parameter on A.
            EXPECT_NEAR(found[i].tA, double(dense[i].tA), 1e-6);
            EXPECT_NEAR(found[i].tB, double(dense[i].tB), 1e-6);
        }
    }
    // The sweep must have had something to compare.
    EXPECT_GT(nPairs, 300);
    EXPECT_GT(nCrossings, 250);
}

TEST(BezierCrossTest, SpecialPairs)
{
    // Far apart: nothing.
    const Cubic arch{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const Cubic far{{200, 0}, {200, 100}, {300, 100}, {300, 0}};
    EXPECT_TRUE(Cross(arch, far).empty());

    // One crossing, although many of the 32 walks end there.
    const Cubic flat{{-10, 50}, {30, 50}, {70, 50}, {110, 50}};
    const Cubic line{{50, -10}, {50, 30}, {50, 70}, {50, 110}};
    std::vector<S_CrossParam> found = Cross(flat, line);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].tA, 0.5, 1e-9);
    EXPECT_NEAR(found[0].tB, 0.5, 1e-9);

    // The arch crossed twice by a horizontal curve, ordered along the arch.
    found = Cross(arch, flat);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_LT(found[0].tA, found[1].tA);
    for (const S_CrossParam& f : found) {
        const CFPoint p = BezierPoint(Coefs(arch), f.tA);
        EXPECT_NEAR(p.y, 50.0, 1e-6);
    }

    // Two pieces of one curve that overlap along a stretch give too many crossings: none.
    const CBezierCtrlPts whole = Ctrl(arch);
    CBezierCtrlPts first, second;
    BezierCtrlPiece(&whole, 0.0, 0.7, &first);
    BezierCtrlPiece(&whole, 0.3, 1.0, &second);
    EXPECT_TRUE(Cross({first.p0, first.p1, first.p2, first.p3}, {second.p0, second.p1, second.p2, second.p3}).empty());

    // Curves that meet only at an end: whatever is reported lies on both and in range.
    const Cubic left{{0, 0}, {3, 5}, {7, 5}, {10, 0}};
    const Cubic right{{10, 0}, {12, -5}, {15, -5}, {20, 0}};
    for (const S_CrossParam& f : Cross(left, right)) {
        EXPECT_GT(f.tA, -1e-6);
        EXPECT_LT(f.tA, 1.000001);
        EXPECT_GT(f.tB, -1e-6);
        EXPECT_LT(f.tB, 1.000001);
        EXPECT_TRUE(IsSamePoint(BezierPoint(Coefs(left), f.tA), BezierPoint(Coefs(right), f.tB)));
    }
}

TEST(BezierCrossTest, SingleWalks)
{
    // The tangent of a straight A misses B, which lies wholly above it: the first half step
    // fails and the output stays as it was.
    const Cubic straight{{0, 0}, {3, 0}, {7, 0}, {10, 0}};
    const Cubic above{{4, 5}, {5, 7}, {6, 7}, {7, 5}};
    S_CrossParam r(-7, -7);
    EXPECT_FALSE(RefineBezierCrossParams(Coefs(straight), Coefs(above), 0.5, &r));
    EXPECT_EQ(r.tA, -7);
    CFPoint p(-7, -7);
    EXPECT_FALSE(RefineBezierCrossPoint(Coefs(straight), Coefs(above), 0.5, &p));
    EXPECT_EQ(p.x, -7);

    // Both walks and the control-point forms find a plain crossing.
    const Cubic a{{0, 0}, {30, 60}, {70, 60}, {100, 0}};
    const Cubic b{{0, 40}, {40, 0}, {60, 0}, {100, 40}};
    const CBezierCtrlPts A = Ctrl(a), B = Ctrl(b);
    ASSERT_TRUE(GetBezierCrossParamsFrom(&A, &B, 0.0, &r));
    EXPECT_TRUE(IsSamePoint(BezierPoint(Coefs(a), r.tA), BezierPoint(Coefs(b), r.tB)));
    ASSERT_TRUE(GetBezierCrossPointFrom(&A, &B, 0.0, &p));
    EXPECT_NEAR(p.x, double(geomtest::Eval(a, r.tA).x), 1e-6);

    CFPoint points[kMaxBezierCrossings];
    int n = -1;
    GetBezierCrossPoints(Coefs(a), Coefs(b), &n, points);
    ASSERT_EQ(n, 2);
    const std::vector<DenseCross> dense = geomtest::DenseCrossings(a, b);
    ASSERT_EQ(dense.size(), 2u);
    for (int i = 0; i < n; ++i) {
        bool matched = false;
        for (const DenseCross& c : dense)
            matched = matched || geomtest::Dist(geomtest::Eval(a, c.tA), points[i]) < 1e-6;
        EXPECT_TRUE(matched);
    }
}

TEST(BezierCrossTest, OrderingAndDuplicates)
{
    S_CrossParam params[] = {{0.5, 0.1}, {0.2, 0.9}, {0.5000005, 0.7}, {0.8, 0.3}, {0.2, 0.2}};
    int n = 5;
    SortUniqueCrossParams(&n, params);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(params[0].tA, 0.2);
    EXPECT_EQ(params[0].tB, 0.9); // of two within 1e-6 on A the earlier stays
    EXPECT_EQ(params[1].tA, 0.5);
    EXPECT_EQ(params[2].tA, 0.8);

    CFPoint points[] = {{0, 0}, {1, 1}, {0.0005, 0.0005}, {1, 1.001}, {5, 5}};
    n = 5;
    RemoveSamePoints(&n, points);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[1].x, 1);
    EXPECT_EQ(points[2].x, 5);

    CArray<double> values;
    for (double v : {0.5, 0.2, 0.5, 0.2000001, 0.9})
        values.Add(v);
    SortUniqueParams(values);
    ASSERT_EQ(values.GetSize(), 4);
    EXPECT_EQ(values[0], 0.2);
    EXPECT_EQ(values[1], 0.2000001); // only exactly equal values are one
    EXPECT_EQ(values[2], 0.5);
    EXPECT_EQ(values[3], 0.9);

    // With a tolerance: values all apart are only ordered; of values closer than it, the
    // first in the given order stays, wherever it would sort.
    const auto sortWithin = [](std::initializer_list<double> given) {
        CArray<double> v;
        for (double x : given)
            v.Add(x);
        SortUniqueParams(v, 1e-6);
        return std::vector<double>(v.begin(), v.end());
    };
    EXPECT_EQ(sortWithin({0.9, 0.1, 0.5, 0.3}), (std::vector<double>{0.1, 0.3, 0.5, 0.9}));
    EXPECT_EQ(sortWithin({0.7, 0.3000000001, 0.1, 0.3}), (std::vector<double>{0.1, 0.3000000001, 0.7}));
    EXPECT_EQ(sortWithin({0.7, 0.3, 0.1, 0.3000000001}), (std::vector<double>{0.1, 0.3, 0.7}));
}

namespace {

// Pieces must chain from the curve's start to its end, and each must lie on the curve.
void ExpectPiecesCoverCurve(const Cubic& c, const CArray<CBezierCtrlPts>& pieces)
{
    ASSERT_GT(pieces.GetSize(), 0);
    EXPECT_TRUE(IsSamePoint(pieces[0].p0, c.p0));
    EXPECT_TRUE(IsSamePoint(pieces[pieces.GetSize() - 1].p3, c.p3));
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        if (i > 0) {
            EXPECT_TRUE(IsSamePoint(pieces[i - 1].p3, pieces[i].p0));
        }
        CBezierCoefs k;
        BezierToCoefs(pieces[i].p0, pieces[i].p1, pieces[i].p2, pieces[i].p3, &k);
        const CFPoint mid = BezierPoint(k, 0.5);
        long double best = 1e9L;
        for (int j = 0; j <= 20000; ++j)
            best = std::min(best, geomtest::Dist(geomtest::Eval(c, j / 20000.0L), mid));
        EXPECT_LT(double(best), 0.01);
    }
}

// x' and the turning sense keep their signs inside each piece.
void ExpectNoExtremeOrInflectionInside(const CBezierCtrlPts& p)
{
    const Cubic c{p.p0, p.p1, p.p2, p.p3};
    int dxSign = 0, turnSign = 0;
    for (int j = 1; j < 50; ++j) {
        const long double t = j / 50.0L;
        const geomtest::LPoint d = geomtest::Deriv(c, t), dd = geomtest::Deriv2(c, t);
        const long double turn = d.x * dd.y - d.y * dd.x;
        const int sx = d.x > 1e-9L ? 1 : d.x < -1e-9L ? -1 : 0;
        const int st = turn > 1e-9L ? 1 : turn < -1e-9L ? -1 : 0;
        EXPECT_FALSE(dxSign != 0 && sx != 0 && sx != dxSign);
        EXPECT_FALSE(turnSign != 0 && st != 0 && st != turnSign);
        dxSign = sx != 0 ? sx : dxSign;
        turnSign = st != 0 ? st : turnSign;
    }
}

} // namespace

TEST(BezierPiecesTest, XExtremesAndInflections)
{
    const Cubic curves[] = {
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}},   // no x-extreme, no inflection
        {{10, -5}, {80, 40}, {-30, 60}, {50, -20}}, // a loop: two x-extremes
        {{0, 0}, {100, 50}, {-50, 50}, {50, 100}},  // an S with x-extremes and an inflection
        {{0, 0}, {50, 100}, {50, -100}, {100, 0}},  // an inflection only
    };
    const size_t expected[] = {1, 3, 4, 2};
    for (size_t i = 0; i < std::size(curves); ++i) {
        SCOPED_TRACE(i);
        const CBezierCtrlPts b = Ctrl(curves[i]);
        CArray<CBezierCtrlPts> pieces;
        EXPECT_TRUE(SplitBezierAtXExtremesAndInflections(&b, pieces));
        EXPECT_EQ(pieces.GetSize(), static_cast<INT_PTR>(expected[i]));
        ExpectPiecesCoverCurve(curves[i], pieces);
        for (INT_PTR k = 0; k < pieces.GetSize(); ++k)
            ExpectNoExtremeOrInflectionInside(pieces[k]);
    }
    // A curve without either inside comes back as one copy of itself.
    const CBezierCtrlPts arch = Ctrl(curves[0]);
    CArray<CBezierCtrlPts> pieces;
    SplitBezierAtXExtremesAndInflections(&arch, pieces);
    EXPECT_EQ(pieces[0].p1.y, 100);

    // x = 100 (t - 1/2)^3, y = 99 t: the x-extreme and the inflection are both exactly at
    // t = 1/2 and cut there once.
    const Cubic cusp{{-12.5, 0}, {12.5, 33}, {-12.5, 66}, {12.5, 99}};
    const CBezierCtrlPts b = Ctrl(cusp);
    pieces.RemoveAll();
    SplitBezierAtXExtremesAndInflections(&b, pieces);
    ASSERT_EQ(pieces.GetSize(), 2);
    EXPECT_POINT_NEAR(pieces[0].p3, 0.0, 49.5, 1e-12);
}

TEST(BezierPiecesTest, XExtremesOnly)
{
    struct Case {
        Cubic c;
        int pieces;
    } cases[] = {
        {{{0, 0}, {10, 10}, {20, 10}, {30, 0}}, 1},    // x rises throughout
        {{{0, 0}, {60, 30}, {60, 60}, {0, 90}}, 2},    // one turn back in x
        {{{10, -5}, {80, 40}, {-30, 60}, {50, -20}}, 3}, // two
        {{{0, 0}, {30, 10}, {40, 20}, {39, 30}}, 2},   // second root beyond the end
        {{{40, 0}, {39, 10}, {60, 20}, {100, 30}}, 2}, // first root before the start
    };
    for (const Case& k : cases) {
        const CBezierCtrlPts b = Ctrl(k.c);
        CArray<CBezierCtrlPts> pieces;
        EXPECT_TRUE(SplitBezierAtXExtremes(&b, pieces));
        EXPECT_EQ(pieces.GetSize(), k.pieces);
        ExpectPiecesCoverCurve(k.c, pieces);
    }
}

TEST(BezierPiecesTest, HalfTurn)
{
    CBezierCtrlPts out[5];
    // Turning by less than half a turn: whole.
    const CBezierCtrlPts gentle(CFPoint(0, 0), CFPoint(0, 10), CFPoint(10, 10), CFPoint(15, 8));
    int n = 5;
    SplitBezierAtHalfTurn(&gentle, out, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0].p3.y, 8);

    // A hook that turns by more: cut where it runs vertically again.
    const CBezierCtrlPts hook(CFPoint(0, 0), CFPoint(0, 10), CFPoint(10, 10), CFPoint(8, 0));
    n = 5;
    SplitBezierAtHalfTurn(&hook, out, &n);
    ASSERT_EQ(n, 2);
    EXPECT_TRUE(IsSamePoint(out[0].p3, out[1].p0));
    EXPECT_NEAR(out[1].p1.x - out[1].p0.x, 0.0, 1e-9);
    EXPECT_TRUE(IsSamePoint(out[1].p3, hook.p3));

    // A curve that turns left by more than half a turn with its first control on its start has
    // no start tangent to meet again.
    const CBezierCtrlPts blunt(CFPoint(0, 0), CFPoint(0, 0), CFPoint(10, 10), CFPoint(-2, 8));
    n = 5;
    SplitBezierAtHalfTurn(&blunt, out, &n);
    EXPECT_EQ(n, 0);
}
