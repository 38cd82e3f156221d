// The root solvers against polynomials built from known roots, with an independent long
// double evaluation of the residual.
#include "Dudoviza/geometry/roots.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using geomtest::AssertWatch;

namespace {

// Coefficients, leading first, of lead * prod (x - r).
std::vector<double> FromRoots(const std::vector<double>& roots, double lead = 1.0)
{
    std::vector<long double> c{lead};
    for (double r : roots) {
        std::vector<long double> next(c.size() + 1, 0.0L);
        for (size_t i = 0; i < c.size(); ++i) {
            next[i] += c[i];
            next[i + 1] -= c[i] * r;
        }
        c = next;
    }
    return std::vector<double>(c.begin(), c.end());
}

// Every expected root is found, and nothing else (within tol).
void ExpectSameRoots(std::vector<double> found, std::vector<double> expected, double tol)
{
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], tol) << "root " << i;
}

struct Quadratic {
    int count;
    double r1, r2;
};

Quadratic Quad(double a, double b, double c)
{
    Quadratic q{-1, 1234.0, 1234.0};
    SolveQuadratic(a, b, c, q.count, q.r1, q.r2);
    return q;
}

} // namespace

TEST(SolveQuadraticTest, CountsAndOrderAcrossTheBands)
{
    struct Case {
        double a, b, c;
        int count;
        double r1, r2;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 0, 5, 0, 0, 0},
        {0, 2, -4, 1, 2, 0},
        {1, -3, 2, 2, 1, 2},
        {-1, 3, -2, 2, 1, 2}, // ascending whatever the sign of a
        {1, 2, 1, 1, -1, 0},
        {1e-10, 1e-10, 1e-10, 0, 0, 0}, // every coefficient below the scale guard
        {1e-8, -3e-8, 2e-8, 2, 1, 2},   // scaled first, so small coefficients still solve
        {1, 0, 2e-7, 1, 0, 0},          // D = -8e-7 lies in the one-root band
        {1, 0, 3e-7, 0, 0, 0},          // D = -1.2e-6 does not
        {100, 0, 2e-5, 1, 0, 0},        // the band applies after scaling by 100
        {1e-10, 2, -4, 1, 2, 0},        // negligible leading coefficient: linear
    };
    for (const Case& c : cases) {
        const Quadratic q = Quad(c.a, c.b, c.c);
        ASSERT_EQ(q.count, c.count) << c.a << " " << c.b << " " << c.c;
        if (q.count > 0) {
            EXPECT_NEAR(q.r1, c.r1, 1e-12);
        }
        if (q.count > 1) {
            EXPECT_NEAR(q.r2, c.r2, 1e-12);
        } else {
            EXPECT_EQ(q.r2, 1234.0); // not written beyond the count
        }
    }
    // Exactly -1e-6 after scaling: a defined answer (no root).
    EXPECT_EQ(Quad(1, 0, 0.25e-6).count, 0);
}

TEST(SolveCubicTest, ClosedFormOrderAndMultiplicities)
{
    struct Entry {
        double root;
        int multiplicity;
    };
    struct Case {
        double a, b, c, d;
        int count;
        std::vector<double> roots;    // r1, r2, r3 as reported
        std::vector<Entry> entries;   // the record, in order
    } cases[] = {
        {1, -6, 11, -6, 3, {3, 1, 2}, {{3, 1}, {1, 1}, {2, 1}}}, // Cardano's order, not sorted
        {1, -3, 3, -1, 2, {1, 1}, {{1, 3}}},                     // triple root: one entry
        {1, -4, 5, -2, 2, {2, 1}, {{2, 1}, {1, 2}}},             // (x-1)^2 (x-2)
        {1, 0, 0, 0, 2, {0, 0}, {{0, 3}}},
        {0, 1, -2, 1, 1, {1}, {{1, 2}}},                         // quadratic fallback, double root
        {1e-11, 1, -3, 2, 2, {2, 1}, {{2, 1}, {1, 1}}},          // fallback roots are not sorted
        {0, 0, 2, -4, 1, {2}, {{2, 1}}},
        {0, 0, 0, 7, 0, {}, {}},
        {1e-11, 1e-11, 1e-11, 1e-11, 0, {}, {}},
        {1, 0, 1, 0, 1, {0}, {{0, 1}}},                          // x (x^2 + 1)
    };
    for (const Case& c : cases) {
        int count = -1;
        double r[3] = {99, 99, 99};
        const CCubicRoots rec = SolveCubic(c.a, c.b, c.c, c.d, count, r[0], r[1], r[2]);
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        ASSERT_EQ(count, c.count);
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(r[i], c.roots[i], 1e-9) << "r" << i + 1;
        for (int i = count; i < 3; ++i)
            EXPECT_EQ(r[i], 99.0);
        for (int i = 0; i < 3; ++i) {
            if (i < static_cast<int>(c.entries.size())) {
                EXPECT_NEAR(rec.entry[i].root, c.entries[i].root, 1e-9);
                EXPECT_EQ(rec.entry[i].multiplicity, c.entries[i].multiplicity) << "entry " << i;
            } else {
                EXPECT_EQ(rec.entry[i].multiplicity, 0) << "entry " << i;
            }
        }
        const CCubicRoots same = SolveCubicWithMultiplicity(c.a, c.b, c.c, c.d);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(same.entry[i].multiplicity, rec.entry[i].multiplicity);
    }
}

TEST(SolveCubicTest, RandomCubicsFromKnownRoots)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> root(-3.0, 3.0), lead(-5.0, 5.0);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<double> roots{root(rng), root(rng), root(rng)};
        std::sort(roots.begin(), roots.end());
        if (roots[1] - roots[0] < 0.05 || roots[2] - roots[1] < 0.05)
            continue; // near-multiple roots are the multiplicity tests' business
        double a = lead(rng);
        if (std::fabs(a) < 0.1)
            a = 1.0;
        const std::vector<double> k = FromRoots(roots, a);
        int count;
        double r[3];
        SolveCubic(k[0], k[1], k[2], k[3], count, r[0], r[1], r[2]);
        SCOPED_TRACE(trial);
        ExpectSameRoots({r, r + count}, roots, 1e-8);
    }
    // One real root and a complex pair: (x - 1.5)(x^2 + x + 2).
    for (double scale : {1.0, 1e-4, 1e4}) {
        int count;
        double r[3];
        SolveCubic(scale, -0.5 * scale, 0.5 * scale, -3.0 * scale, count, r[0], r[1], r[2]);
        ASSERT_EQ(count, 1);
        EXPECT_NEAR(r[0], 1.5, 1e-12);
    }
}

TEST(SolveCubicTest, DepressedDiscriminantBands)
{
    int count;
    double r1 = 0, r2 = 0, r3 = 0;
    double shift, p, q;
    DepressCubic(-6, 11, -6, shift, p, q);
    EXPECT_DOUBLE_EQ(shift, 2.0);
    EXPECT_DOUBLE_EQ(p, -1.0);
    EXPECT_NEAR(q, 0.0, 1e-15);

    // Inside the band |D| < 1e-10 the double-root form: y = 2u and -u.
    SolveDepressedCubic(-3.0, 2.0 + 1e-12, count, r1, r2, r3);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(r1, -2.0, 1e-6);
    EXPECT_NEAR(r2, 1.0, 1e-6);

    // These (p, q) make q^2 + 4 p^3 / 27 exactly +1e-10 and -1e-10: between the bands.
    AssertWatch watch;
    SolveDepressedCubic(0.0005751446053574346, 8.474337369372328e-06, count, r1, r2, r3);
    EXPECT_EQ(count, 0);
    SolveDepressedCubic(-0.0009449407874211549, 5e-06, count, r1, r2, r3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(watch.Fired(), 0);
    // SolveCubic reports the gap by its root-count assertion and an empty record.
    const CCubicRoots rec = SolveCubic(1.0, 0.0, -0.0009449407874211549, 5e-06, count, r1, r2, r3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rec.entry[0].multiplicity, 0);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(SolveQuarticTest, TablesAndTheLowerDegrees)
{
    struct Case {
        double a, b, c, d, e;
        std::vector<double> roots; // in the reported order
    } cases[] = {
        {1, 0, -5, 0, 4, {1, -1, 2, -2}},
        {1, 0, 0, 0, 0, {0}},
        {1e-10, 0, 0, 1, -2, {2}}, // scaled by 2, then the cubic, then the linear case
        {0, 0, 0, 0, 0, {}},
        {1, 0, 5, 0, 4, {}},       // (x^2 + 1)(x^2 + 4)
    };
    for (const Case& c : cases) {
        int count = -1;
        double r[4];
        SolveQuartic(c.a, c.b, c.c, c.d, c.e, count, r);
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d << " " << c.e);
        ASSERT_EQ(count, static_cast<int>(c.roots.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(r[i], c.roots[i], 1e-9);
    }

    double s, p, q, r;
    DepressQuartic(-10, 35, -50, 24, s, p, q, r); // roots 1, 2, 3, 4, symmetric about 2.5
    EXPECT_DOUBLE_EQ(s, 2.5);
    EXPECT_NEAR(q, 0.0, 1e-12);
    // y^4 + p y^2 + r with roots +-0.5 and +-1.5.
    EXPECT_NEAR(p, -2.5, 1e-12);
    EXPECT_NEAR(r, 0.5625, 1e-12);
}

TEST(SolveQuarticTest, KnownRootsThroughTheResolventAndRescaling)
{
    struct Case {
        std::vector<double> real;      // real roots
        std::vector<double> quadratic; // an extra factor x^2 + b x + c without real roots, or empty
        double lead;
    } cases[] = {
        {{-1, 0.5, 2, 4}, {}, 1},          // asymmetric: q != 0, the resolvent path
        {{1, 2, 3, 4}, {}, -2},            // symmetric: q = 0
        {{100, 200, -50, 300}, {}, 1},     // large roots: the k rescaling
        {{0.01, 0.02, -0.03, 0.05}, {}, 3},
        {{1, 3}, {1, 2}, 1},               // (x - 1)(x - 3)(x^2 + x + 2)
        {{-2, 0.25}, {0, 9}, 0.5},
    };
    for (const Case& c : cases) {
        std::vector<double> k = FromRoots(c.real, c.lead);
        if (!c.quadratic.empty()) {
            std::vector<double> m(k.size() + 2, 0.0);
            for (size_t i = 0; i < k.size(); ++i) {
                m[i] += k[i];
                m[i + 1] += k[i] * c.quadratic[0];
                m[i + 2] += k[i] * c.quadratic[1];
            }
            k = m;
        }
        int count;
        double r[4];
        SolveQuartic(k[0], k[1], k[2], k[3], k[4], count, r);
        SCOPED_TRACE(testing::Message() << "roots " << c.real[0] << "...");
        double scale = 0.0;
        for (double x : c.real)
            scale = std::max(scale, std::fabs(x));
        ExpectSameRoots({r, r + count}, c.real, 1e-8 * scale);
    }
}

TEST(SolveQuarticTest, ResidualReportDoesNotStopTheSolver)
{
    // Roots -8.0209, 8.6660, 8.8335 and 8.9682. The resolvent's roots lie so close together
    // that its discriminant falls into the cubic's double-root band, the factorisation comes
    // out approximate and the residual check reports; the solver still returns four roots,
    // the separated one accurate.
    const double k[] = {1, -18.446683055875521, 21.19350434199168, 1186.2804963158233, -5506.5362615854701};
    AssertWatch watch;
    int count;
    double r[4];
    SolveQuartic(k[0], k[1], k[2], k[3], k[4], count, r);
    EXPECT_GE(watch.Fired(), 1);
    ASSERT_EQ(count, 4);
    const double lowest = *std::min_element(r, r + 4);
    EXPECT_NEAR(lowest, -8.020942589177199, 1e-4);
    for (double x : r) {
        if (x > 0.0) {
            EXPECT_NEAR(x, 8.8, 0.25);
        }
    }
}

TEST(SolveImplicitLinesTest, CrossingAndParallel)
{
    const double crossing[] = {1, 1, -2, 1, -1, 0};
    double x = 7, y = 7;
    ASSERT_TRUE(SolveImplicitLines(crossing, x, y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    const double parallel[] = {1, 2, 3, 2, 4, 1};
    x = y = 7;
    EXPECT_FALSE(SolveImplicitLines(parallel, x, y));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 7.0);
}
