// When the crossing search may stop at its first crossing: on the common crossing of two curves
// across each other, and never where another crossing could follow (a second crossing near the
// first, a crossing at an end, a far part of a curve coming back close to the other).
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/lonecrossing.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <vector>

using geomtest::Coefs;
using geomtest::Cubic;

namespace {

struct SLoneCase {
    const char* name;
    Cubic a, b;
    bool bLone;
};

// The first crossing the search reports, tested as the search tests it.
bool FirstIsLone(const Cubic& a, const Cubic& b)
{
    S_CrossParam out[kMaxBezierCrossings];
    int n = 0;
    GetBezierCrossParams(Coefs(a), Coefs(b), &n, out);
    EXPECT_GE(n, 1);
    return n >= 1 && IsLoneBezierCrossing(Coefs(a), Coefs(b), out[0]);
}

} // namespace

TEST(LoneCrossingTest, StopsOnlyWhereNoOtherCrossingCanFollow)
{
    const Cubic straight{{-50, 0}, {-20, 0}, {20, 0}, {50, 0}};
    const std::vector<SLoneCase> cases = {
        {"across", straight, {{-10, -30}, {-5, -10}, {5, 10}, {10, 30}}, true},
        {"bent across", straight, {{-30, -30}, {20, -20}, {-20, 20}, {30, 30}}, true},
        // The arc dips 1e-3 below the line: two crossings 0.1 apart.
        {"twin", straight, {{-10, 5}, {-3, -1.668}, {3, -1.668}, {10, 5}}, false},
        // 1e-4 of its length before the straight curve's end the walks have room; 1e-9 of it,
        // a walk may step past the end and end elsewhere.
        {"before end", straight, {{49.99, -30}, {49.99, -10}, {49.99, 10}, {49.99, 30}}, true},
        {"at end", straight, {{50 - 1e-7, -30}, {50 - 1e-7, -10}, {50 - 1e-7, 10}, {50 - 1e-7, 30}}, false},
        // Across the line, then back within 1e-5 of it far away.
        {"returning", {{-100, 0}, {-30, 0}, {30, 0}, {100, 0}}, {{-10, -40}, {0, 60}, {60, 40}, {70, 1e-5}}, false},
        // Meeting at a glancing angle of about 0.02 radians.
        {"glancing", straight, {{-40, -0.8}, {-10, -0.2}, {10, 0.2}, {40, 0.8}}, false},
    };
    for (const SLoneCase& c : cases)
        EXPECT_EQ(FirstIsLone(c.a, c.b), c.bLone) << c.name;
}

// The petals of a flower across the arcs of a circle, as the cut benchmark crosses them: most
// pairs stop at their first crossing.
TEST(LoneCrossingTest, MostPetalsAcrossAnArcStopAtTheFirst)
{
    const CFigure flower = geomtest::Flower(0, 0, 100, 32), round = geomtest::Round(30, 10, 60, 66);
    int nCrossing = 0, nLone = 0;
    for (const CBezierCoefs& a : geomtest::CurvesOf(flower)) {
        for (const CBezierCoefs& b : geomtest::CurvesOf(round)) {
            S_CrossParam out[kMaxBezierCrossings];
            int n = 0;
            GetBezierCrossParams(a, b, &n, out);
            if (n == 1) {
                ++nCrossing;
                nLone += IsLoneBezierCrossing(a, b, out[0]) ? 1 : 0;
            }
        }
    }
    EXPECT_GE(nCrossing, 30);
    EXPECT_GE(nLone, nCrossing * 3 / 4);
}
