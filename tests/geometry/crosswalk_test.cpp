// The Bezier crossing search as it runs against the search written out plainly below, walk by
// walk with every tangent line solved anew: on many pairs of every kind (clear crossings,
// near touches, curves along each other, shared ends, loops, straight curves, fine pieces far
// from the origin) both must report the same crossings to the last bit.
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

BOOL PlainLineHit(const CFPoint& P, const CFVector& V, const CBezierCoefs& curve, double& u)
{
    int n = 0;
    double roots[3];
    LineBezierRoots(&P, &V, &curve, n, roots);
    if (!PickNearestCrossParam(P, V, curve, &n, roots))
        return FALSE;
    u = roots[0];
    return TRUE;
}

BOOL PlainFallbackHit(const CFPoint& P, const CFVector& T, const CFPoint& from, const CBezierCoefs& curve, double& u)
{
    const CFVector t = UnitVector(T);
    const CFVector d = UnitVector(CFVector(P - from));
    double u1 = 0.0, u2 = 0.0;
    const BOOL b1 = PlainLineHit(P, t + d, curve, u1);
    const BOOL b2 = PlainLineHit(P, CFVector(d.x - t.x, d.y - t.y), curve, u2);
    if (b1 && b2) {
        u = PointDistanceSq(BezierPoint(curve, u2), P) < PointDistanceSq(BezierPoint(curve, u1), P) ? u2 : u1;
        return TRUE;
    }
    if (!b1 && !b2)
        return FALSE;
    u = b1 ? u1 : u2;
    return TRUE;
}

BOOL PlainHalfStep(const CFPoint& P, const CFVector& T, const CFPoint& from, const CBezierCoefs& curve, BOOL& bHit, double& u)
{
    if (PlainLineHit(P, T, curve, u)) {
        bHit = TRUE;
        return TRUE;
    }
    if (!bHit)
        return FALSE;
    bHit = FALSE;
    return PlainFallbackHit(P, T, from, curve, u);
}

BOOL PlainWalk(const CBezierCoefs& A, const CBezierCoefs& B, double t0, S_CrossParam* pOut)
{
    double s = t0, best = 1e38;
    BOOL bHit = FALSE;
    CFPoint from;
    for (int nIter = 0; nIter < 500; ++nIter) {
        const double tA = s;
        const CFPoint P = BezierPoint(A, tA);
        double u = 0.0;
        if (!PlainHalfStep(P, BezierTangentAt(A, tA), from, B, bHit, u))
            return FALSE;
        from = P;
        const CFPoint Q = BezierPoint(B, u);
        const double d = PointDistance(P, Q);
        BOOL bFound = d < 1e-9;
        if (!bFound && d > best) {
            if (!(d - best < 0.0001 && best < 1e-5))
                return FALSE;
            bFound = TRUE;
        }
        if (bFound) {
            *pOut = S_CrossParam(tA, u);
            return TRUE;
        }
        best = d;
        if (!PlainHalfStep(Q, BezierTangentAt(B, u), from, A, bHit, s))
            return FALSE;
        from = Q;
    }
    return FALSE;
}

std::vector<S_CrossParam> PlainSearch(const CBezierCoefs& A, const CBezierCoefs& B)
{
    S_CrossParam found[32];
    int n = 0;
    for (int i = 0; i < 16; ++i) {
        S_CrossParam r;
        if (PlainWalk(A, B, i / 16.0, &r))
            found[n++] = r;
    }
    for (int i = 0; i < 16; ++i) {
        S_CrossParam r;
        if (PlainWalk(B, A, i / 16.0, &r))
            found[n++] = S_CrossParam(r.tB, r.tA);
    }
    SortUniqueCrossParams(&n, found);
    if (n > kMaxBezierCrossings)
        n = 0;
    return std::vector<S_CrossParam>(found, found + n);
}

// Same count, and each parameter the same double to the last bit.
void ExpectSameSearch(const CBezierCoefs& A, const CBezierCoefs& B, int& nCrossings)
{
    const std::vector<S_CrossParam> plain = PlainSearch(A, B);
    S_CrossParam out[kMaxBezierCrossings];
    int n = -1;
    GetBezierCrossParams(A, B, &n, out);
    ASSERT_EQ(n, static_cast<int>(plain.size()));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(std::memcmp(&out[i].tA, &plain[size_t(i)].tA, sizeof(double)), 0) << i;
        ASSERT_EQ(std::memcmp(&out[i].tB, &plain[size_t(i)].tB, sizeof(double)), 0) << i;
    }
    nCrossings += n;
}

CFPoint RandomPoint(std::mt19937& rng, double scale)
{
    std::uniform_real_distribution<double> u(-scale, scale);
    return CFPoint(u(rng), u(rng));
}

// Pairs of one kind, made from a seed; each kind stresses a way walks end on one crossing.
using PairMaker = void (*)(std::mt19937&, geomtest::Cubic&, geomtest::Cubic&);

void FreePair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    for (CFPoint* p : {&a.p0, &a.p1, &a.p2, &a.p3, &b.p0, &b.p1, &b.p2, &b.p3})
        *p = RandomPoint(rng, 100.0);
}

// B is A moved by a hair: the curves run along each other or touch.
void AlongPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    FreePair(rng, a, b);
    const CFPoint shift = RandomPoint(rng, 1e-4);
    b = geomtest::Cubic{a.p0 + shift, a.p1 - shift, a.p2 + shift, a.p3 - shift};
}

// B starts where A ends, as neighbouring segments of a figure do.
void SharedEndPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    FreePair(rng, a, b);
    b.p0 = a.p3;
}

// A loop against a nearly straight curve through it.
void LoopPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    const CFPoint c = RandomPoint(rng, 50.0);
    a = geomtest::Cubic{c, c + CFPoint(60, 60), c + CFPoint(-60, 60), c + CFPoint(1, 0)};
    b = geomtest::Cubic{c + CFPoint(-30, 20), c + CFPoint(-10, 21), c + CFPoint(10, 19), c + CFPoint(30, 20)};
    b.p1 = b.p1 + RandomPoint(rng, 2.0);
}

// Fine pieces of a petal and an arc far from the origin, as dense artwork gives them.
void FinePair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    const CFPoint o = RandomPoint(rng, 1e5);
    const double h = 1e-3;
    for (CFPoint* p : {&a.p0, &a.p1, &a.p2, &a.p3, &b.p0, &b.p1, &b.p2, &b.p3})
        *p = o + RandomPoint(rng, h);
}

// A cubic drawn as a straight line against one crossing it.
void StraightPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    FreePair(rng, a, b);
    a.p1 = a.p0 + (1.0 / 3.0) * (a.p3 - a.p0);
    a.p2 = a.p0 + (2.0 / 3.0) * (a.p3 - a.p0);
}

// A shallow arc dipping across a straight curve: two crossings a hair apart, where stopping at
// the first would lose the second.
void TwinPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    const CFPoint o = RandomPoint(rng, 50.0);
    a = geomtest::Cubic{o + CFPoint(-50, 0), o + CFPoint(-20, 0), o + CFPoint(20, 0), o + CFPoint(50, 0)};
    const double dip = std::pow(10.0, std::uniform_real_distribution<double>(-6.0, 0.0)(rng));
    const double h = (1.25 + dip) / 0.75;
    b = geomtest::Cubic{o + CFPoint(-10, 5), o + CFPoint(-3, -h), o + CFPoint(3, -h), o + CFPoint(10, 5)};
}

// A curve crossing another close to one of its ends, or passing just short of it.
void NearEndPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    FreePair(rng, a, b);
    const CFPoint d = a.p3 - a.p2;
    const double off = std::pow(10.0, std::uniform_real_distribution<double>(-9.0, -2.0)(rng)) * (rng() % 2 ? 1.0 : -1.0);
    const CFPoint at = a.p3 - off * d, across(-d.y, d.x);
    b = geomtest::Cubic{at - 0.5 * across, at - 0.2 * across + RandomPoint(rng, 3.0), at + 0.2 * across, at + 0.5 * across};
}

// A clear crossing of one curve with another whose far end comes back within a hair of it.
void ReturningPair(std::mt19937& rng, geomtest::Cubic& a, geomtest::Cubic& b)
{
    const CFPoint o = RandomPoint(rng, 50.0);
    a = geomtest::Cubic{o + CFPoint(-100, 0), o + CFPoint(-30, 0), o + CFPoint(30, 0), o + CFPoint(100, 0)};
    const double gap = std::pow(10.0, std::uniform_real_distribution<double>(-8.0, -3.0)(rng));
    b = geomtest::Cubic{o + CFPoint(-10, -40), o + CFPoint(0, 60), o + CFPoint(60, 40) + RandomPoint(rng, 5.0), o + CFPoint(70, gap)};
}

} // namespace

TEST(CrossWalkTest, SearchMatchesPlainWalksBitForBit)
{
    const PairMaker makers[] = {FreePair, AlongPair, SharedEndPair, LoopPair, FinePair, StraightPair, TwinPair, NearEndPair, ReturningPair};
    std::mt19937 rng(2026);
    int nCrossings = 0;
    for (const PairMaker make : makers) {
        for (int k = 0; k < 600; ++k) {
            geomtest::Cubic a, b;
            make(rng, a, b);
            ExpectSameSearch(geomtest::Coefs(a), geomtest::Coefs(b), nCrossings);
            if (HasFatalFailure())
                return;
        }
    }
    // The pairs did cross: the comparison was not of empty searches.
    EXPECT_GT(nCrossings, 1500);
}

// The petals of a flower against the arcs of a circle, every pair, as the cut benchmark has them.
TEST(CrossWalkTest, FlowerAgainstCircleMatchesPlainWalks)
{
    const CFigure flower = geomtest::Flower(0, 0, 100, 32), round = geomtest::Round(30, 10, 60, 66);
    int nCrossings = 0;
    for (const CBezierCoefs& a : geomtest::CurvesOf(flower)) {
        for (const CBezierCoefs& b : geomtest::CurvesOf(round)) {
            ExpectSameSearch(a, b, nCrossings);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GE(nCrossings, 30);
}
