// Figures cut into segment records, crossed with each other and rebuilt with a node at every
// crossing.
#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "tests/geometry/crossoracle.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

using namespace geomtest;

namespace {

const CFigure kEnvSquare = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});

std::string Split(const CFigure& f, const CFigure& cutter)
{
    CFigure out;
    SplitFigureByFigure(&f, &cutter, &out);
    return Text(out);
}

// The segments of a figure as cubics (lines as straight cubics), for the dense oracle.
std::vector<Cubic> Cubics(const CFigure& f)
{
    std::vector<Cubic> out;
    CFigureIterator it(&f, 0);
    int kind;
    CFPoint s, p1, p2, p3;
    while (it.GetSegment(&kind, &s, &p1, &p2, &p3)) {
        if (kind == 2 || kind == 4)
            out.push_back({s, (2.0 / 3.0) * s + (1.0 / 3.0) * p1, (1.0 / 3.0) * s + (2.0 / 3.0) * p1, p1});
        else
            out.push_back({s, p1, p2, p3});
        it.Next();
    }
    return out;
}

} // namespace

TEST(EnvSectTest, RecordsOfAFigure)
{
    const CFigure f = Fig({M(0, 0), L(10, 0), C(15, 0), C(15, 10), C(10, 10), C(5, 12), C(0, 8), Z(0, 8)});
    CArray<S_EnvSect> records;
    FigureToSects(&f, &records);
    ASSERT_EQ(records.GetSize(), 4);
    EXPECT_EQ(records[0].m_nKind, S_EnvSect::kStart);
    EXPECT_EQ(records[1].m_nKind, S_EnvSect::kLine);
    EXPECT_EQ(records[2].m_nKind, S_EnvSect::kBezier);
    EXPECT_EQ(records[3].m_nKind, S_EnvSect::kClosingBezier);
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        EXPECT_POINT_NEAR(records[i].m_ptMoveTo, 0, 0, 0);
    EXPECT_POINT_NEAR(records[1].GetEndPoint(), 10, 0, 0);
    EXPECT_POINT_NEAR(records[2].GetEndPoint(), 10, 10, 0);
    EXPECT_POINT_NEAR(records[3].m_ptCloseCtrl2, 0, 8, 0);
    // The working record is reused: a later record still carries the line's end.
    EXPECT_POINT_NEAR(records[3].m_ptLineEnd, 10, 0, 0);
    {
        AssertWatch watch;
        const CFPoint end = records[3].GetEndPoint();
        EXPECT_EQ(end.x, DBL_MAX);
        EXPECT_EQ(watch.Fired(), 1);
    }

    // A path: each figure begins with its own start record; one point gives only that.
    const CPath path = PathOf({kEnvSquare, Fig({M(50, 50)})});
    records.RemoveAll();
    PathToSects(&path, &records);
    ASSERT_EQ(records.GetSize(), 6);
    EXPECT_EQ(records[5].m_nKind, S_EnvSect::kStart);
    SetSectsFromFigure(&kEnvSquare, &records);
    EXPECT_EQ(records.GetSize(), 5);
    SetSectsFromFigure(&kEnvSquare, &records);
    EXPECT_EQ(records.GetSize(), 5);
}

TEST(EnvSectTest, CopiesAssignmentAndMoves)
{
    S_EnvSect a;
    a.m_nKind = S_EnvSect::kLine;
    a.m_bCrossDone = 1;
    a.m_CrossPoints.Add(CFPoint(1, 1));
    a.m_CrossParams.Add(0.5);

    const S_EnvSect copy(a);
    EXPECT_EQ(copy.m_bCrossDone, 0);
    EXPECT_EQ(copy.m_CrossPoints.GetSize(), 1);

    // Assignment appends the crossings and keeps the target's mark.
    S_EnvSect b;
    b.m_bCrossDone = 1;
    b.m_CrossParams.Add(0.25);
    b = a;
    EXPECT_EQ(b.m_nKind, S_EnvSect::kLine);
    EXPECT_EQ(b.m_bCrossDone, 1);
    ASSERT_EQ(b.m_CrossParams.GetSize(), 2);
    EXPECT_EQ(b.m_CrossParams[0], 0.25);
    EXPECT_EQ(b.m_CrossParams[1], 0.5);

    // Records keep their marks and crossings while the array around them grows and closes gaps.
    CArray<S_EnvSect> records;
    records.Add(a);
    records[0].m_bCrossDone = 1;
    for (int i = 0; i < 100; ++i)
        records.Add(S_EnvSect());
    records.InsertAt(0, S_EnvSect());
    records.RemoveAt(0);
    EXPECT_EQ(records[0].m_bCrossDone, 1);
    EXPECT_EQ(records[0].m_CrossPoints.GetSize(), 1);
    EXPECT_EQ(records[1].m_CrossPoints.GetSize(), 0);
}

TEST(EnvSectTest, OrderingAndCleaningOfOneSegment)
{
    const CFPoint s(0, 0), e(10, 0);
    // Parameters along the segment: 5e-11 snaps onto the start, 5e-7 is dropped, 0.9999999999
    // is dropped, 0.99999999995 snaps onto the end; the rest are ordered.
    CArray<CFPoint> pts;
    for (double t : {0.7, 5e-11, 5e-7, 0.3, 0.9999999999, 0.99999999995, 0.30000005})
        pts.Add(CFPoint(10 * t, 0));
    SortSectParams(s, e, &pts, FALSE);
    ASSERT_EQ(pts.GetSize(), 4);
    EXPECT_EQ(pts[0].x, 0.0);
    EXPECT_NEAR(pts[1].x, 3.0, 1e-5); // two within 1e-6 count once
    EXPECT_EQ(pts[2].x, 7.0);
    EXPECT_EQ(pts[3].x, 10.0);

    for (double t : {5e-11, 0.99999999995}) {
        CArray<CFPoint> one;
        one.Add(CFPoint(10 * t, 0));
        SortSectParams(s, e, &one, FALSE);
        ASSERT_EQ(one.GetSize(), 1);
        EXPECT_EQ(one[0].x, t < 0.5 ? 0.0 : 10.0);
        SortSectParams(s, e, &one, TRUE);
        EXPECT_EQ(one.GetSize(), 0);
    }

    // A segment without length loses its crossings.
    CArray<CFPoint> onPoint;
    onPoint.Add(CFPoint(0.0005, 0));
    SortSectParams(s, CFPoint(0.001, 0), &onPoint, TRUE);
    EXPECT_EQ(onPoint.GetSize(), 0);

    CArray<double> params;
    for (double t : {0.5, 0.5000005, 0.2})
        params.Add(t);
    CleanSectParams(&params, TRUE);
    ASSERT_EQ(params.GetSize(), 2);
    EXPECT_EQ(params[0], 0.2);
    EXPECT_EQ(params[1], 0.5);
    params.RemoveAll();
    for (double t : {1.00000000005, -5e-11, 1e-7, 1.5})
        params.Add(t);
    CleanSectParams(&params, FALSE);
    ASSERT_EQ(params.GetSize(), 2);
    EXPECT_EQ(params[0], 0.0);
    EXPECT_EQ(params[1], 1.0);
}

TEST(EnvSectTest, RebuildWithNodes)
{
    // A Bezier cut at 0.25 and 0.75 becomes three pieces, the last ending on its own end.
    const CFigure curve = Fig({M(0, 0), C(0, 30), C(60, 30), C(60, 0)});
    CArray<S_EnvSect> records;
    FigureToSects(&curve, &records);
    records[1].m_CrossParams.Add(0.75);
    records[1].m_CrossParams.Add(0.25);
    records[1].m_CrossParams.Add(1.0); // on its end: no node
    CPath out;
    SectsToPath(&records, &out);
    ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
    const CArray<CPLPoint>& p = out.m_FigureArray[0].m_PointArray;
    ASSERT_EQ(p.GetSize(), 10);
    const CBezierCoefs k = Coefs({CFPoint(0, 0), CFPoint(0, 30), CFPoint(60, 30), CFPoint(60, 0)});
    EXPECT_POINT_NEAR(p[3], BezierPoint(k, 0.25).x, BezierPoint(k, 0.25).y, 1e-12);
    EXPECT_POINT_NEAR(p[6], BezierPoint(k, 0.75).x, BezierPoint(k, 0.75).y, 1e-12);
    EXPECT_EQ(p[9].x, 60.0);
    EXPECT_EQ(p[9].y, 0.0);

    // A closing Bezier cut once: six points after the moveto, the last a closepath point at
    // the control before it.
    const CFigure closing = Fig({M(0, 0), C(0, 30), C(60, 30), Z(60, 0)});
    records.RemoveAll();
    FigureToSects(&closing, &records);
    records[1].m_CrossParams.Add(0.5);
    SectsToPath(&records, &out);
    const CArray<CPLPoint>& q = out.m_FigureArray[0].m_PointArray;
    ASSERT_EQ(q.GetSize(), 7);
    EXPECT_EQ(q[6].type, PL_CLOSEFIGURE);
    EXPECT_EQ(q[6].x, q[5].x);
    EXPECT_EQ(q[6].y, q[5].y);
    EXPECT_EQ(q[3].type, PL_BEZIERTO);

    // A closing line cut once; its closepath point repeats the crossing before it.
    records.RemoveAll();
    FigureToSects(&kEnvSquare, &records);
    records[4].m_CrossPoints.Add(CFPoint(0, 4));
    SectsToPath(&records, &out);
    EXPECT_EQ(Text(out), "M 0 0 L 10 0 L 10 10 L 0 10 L 0 4 Z 0 4");

    // No records, no figure; one point is no figure either.
    records.RemoveAll();
    SectsToPath(&records, &out);
    EXPECT_EQ(out.m_FigureArray.GetSize(), 0);
    const CFigure dot = Fig({M(3, 3)});
    FigureToSects(&dot, &records);
    SectsToPath(&records, &out);
    EXPECT_EQ(out.m_FigureArray.GetSize(), 0);
}

TEST(EnvSectTest, SplitLinesAtCrossings)
{
    // A vertical line through the middle of the square: a node on the bottom and the top.
    const CFigure vertical = Fig({M(5, -5), L(5, 15)});
    EXPECT_EQ(Split(kEnvSquare, vertical), "M 0 0 L 5 0 L 10 0 L 10 10 L 5 10 L 0 10 Z 0 10");
    // The cutter is not changed, and the split of the line itself has both nodes.
    EXPECT_EQ(Split(vertical, kEnvSquare), "M 5 -5 L 5 0 L 5 10 L 5 15");

    // No crossing: the same points.
    const CFigure away = Fig({M(20, 0), L(30, 10)});
    EXPECT_EQ(Split(kEnvSquare, away), Text(kEnvSquare));

    // Through a corner: no node on either segment that meets there.
    const CFigure diagonal = Fig({M(5, 15), L(15, 5)});
    EXPECT_EQ(Split(kEnvSquare, diagonal), Text(kEnvSquare));

    // Fewer than two points in figure or cutter: out stays as it was.
    CFigure out = away;
    const CFigure dot = Fig({M(5, 5)});
    SplitFigureByFigure(&kEnvSquare, &dot, &out);
    EXPECT_EQ(Text(out), Text(away));
    SplitFigureByFigure(&dot, &vertical, &out);
    EXPECT_EQ(Text(out), Text(away));
}

TEST(EnvSectTest, CollinearOverlaps)
{
    // The bottom of the square overlapped by a line from (5, 0) to (20, 0): the square's side
    // gets (5, 0); the line gets (10, 0); ends that coincide give nothing.
    const CFigure along = Fig({M(5, 0), L(20, 0)});
    CArray<S_EnvSect> a, b;
    FigureToSects(&kEnvSquare, &a);
    FigureToSects(&along, &b);
    IntersectSects(&a, &b);
    ASSERT_EQ(a[1].m_CrossPoints.GetSize(), 1);
    EXPECT_POINT_NEAR(a[1].m_CrossPoints[0], 5, 0, 0);
    // The right side touches the line at its start corner: crossing recorded on both, then
    // cleaned away as an end.
    ASSERT_GE(b[1].m_CrossPoints.GetSize(), 1);
    EXPECT_POINT_NEAR(b[1].m_CrossPoints[0], 10, 0, 0);
    EXPECT_EQ(Split(kEnvSquare, along), "M 0 0 L 5 0 L 10 0 L 10 10 L 0 10 Z 0 10");

    // An overlap that shares an end: only the other end is recorded.
    const CFigure shared = Fig({M(0, 0), L(4, 0)});
    EXPECT_EQ(Split(kEnvSquare, shared), "M 0 0 L 4 0 L 10 0 L 10 10 L 0 10 Z 0 10");
}

// Random closed figures of three Beziers crossed with each other: every crossing sampling
// finds becomes a node of the split figure, and the split figure traces the same curve.
TEST(EnvSectTest, SplitBeziersAgainstDenseSampling)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    const auto randomFigure = [&]() {
        const CFPoint s(u(rng), u(rng)), a(u(rng), u(rng)), b(u(rng), u(rng));
        return Fig({M(s.x, s.y), C(u(rng), u(rng)), C(u(rng), u(rng)), C(a.x, a.y), C(u(rng), u(rng)), C(u(rng), u(rng)),
                    C(b.x, b.y), C(u(rng), u(rng)), C(u(rng), u(rng)), Z(s.x, s.y)});
    };
    int nChecked = 0;
    for (int k = 0; k < 60; ++k) {
        const CFigure f = randomFigure(), cutter = randomFigure();
        // The crossings sampling sees. A pair with a near touch, a crossing near a node or two
        // close crossings is left out: the walks of the search may all end at one of two
        // crossings that lie close together.
        const std::vector<Cubic> fs = Cubics(f), cs = Cubics(cutter);
        int nExpected = 0;
        bool clear = true;
        for (const Cubic& a : fs) {
            std::vector<long double> onA;
            for (const Cubic& b : cs) {
                for (const DenseCross& c : DenseCrossings(a, b, 1024)) {
                    clear = clear && c.sinAngle > 0.05L && c.tA > 1e-3L && c.tA < 1 - 1e-3L && c.tB > 1e-3L && c.tB < 1 - 1e-3L;
                    onA.push_back(c.tA);
                }
            }
            std::sort(onA.begin(), onA.end());
            for (size_t i = 1; i < onA.size(); ++i)
                clear = clear && onA[i] - onA[i - 1] > 0.02L;
            clear = clear && onA.size() <= kMaxBezierCrossings;
            nExpected += static_cast<int>(onA.size());
        }
        if (!clear)
            continue;
        ++nChecked;
        CFigure out;
        SplitFigureByFigure(&f, &cutter, &out);
        SCOPED_TRACE(testing::Message() << "pair " << k);
        ASSERT_EQ(out.m_PointArray.GetSize(), f.m_PointArray.GetSize() + 3 * nExpected);
        EXPECT_EQ(out.m_PointArray[out.m_PointArray.GetSize() - 1].type, PL_CLOSEFIGURE);
        // Every piece lies on the figure it came from: its middle is near the old outline.
        for (const Cubic& piece : Cubics(out)) {
            const LPoint mid = Eval(piece, 0.5L);
            long double best = 1e9L;
            for (const Cubic& a : fs)
                for (int j = 0; j <= 4000; ++j) {
                    const LPoint q = Eval(a, j / 4000.0L);
                    best = std::min(best, std::hypot(q.x - mid.x, q.y - mid.y));
                }
            EXPECT_LT(double(best), 0.05);
        }
    }
    EXPECT_GT(nChecked, 20);
}

TEST(EnvSectTest, CheckPathClosedReportsOpenFigures)
{
    AssertWatch watch;
    const CPath closed = PathOf({kEnvSquare, CFigure()});
    CheckPathClosed(&closed);
    EXPECT_EQ(watch.Fired(), 0);
    const CPath open = PathOf({kEnvSquare, Fig({M(0, 0), L(1, 1)})});
    CheckPathClosed(&open);
    EXPECT_EQ(watch.Fired(), 1);
}
