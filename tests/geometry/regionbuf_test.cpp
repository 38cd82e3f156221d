// The region engine's buffers: building them from closed paths, the lazy crossing search and
// its pair rules, positions and the pieces between them.
#include "Dudoviza/geometry/region/closepathbuf.h"
#include "Dudoviza/geometry/region/sectpoint.h"
#include "Dudoviza/geometry/region/segcrossings.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace geomtest;

namespace {

// A line, a Bezier, then a line and the closing Bezier.
const CClosePath kMixed = Closed({M(0, 0), L(10, 0), C(14, 2), C(14, 8), C(10, 10), L(0, 10), C(-3, 7), C(-3, 3), Z(0, 0)});

void Bufs(CClosePathBufArray& bufs, std::initializer_list<CClosePath> paths)
{
    CClosePathList list;
    for (const CClosePath& p : paths)
        list.AddTail(p);
    BuildClosePathBufs(list, bufs);
}

// Every position of a buffer in path order, as "seg:index".
std::vector<std::string> Positions(CClosePathBuf& buf)
{
    std::vector<std::string> out;
    CSectPointIterator it(&buf, 1, -1, 1);
    for (int i = 0; i < 40; ++i) {
        out.push_back(std::to_string(it.GetSeg()) + ":" + std::to_string(it.GetIndex()));
        it.Next();
        if (it.GetSeg() == 1 && it.GetIndex() == -1)
            break;
    }
    return out;
}

} // namespace

TEST(RegionBufTest, BuffersOfClosedPaths)
{
    CClosePathBufArray bufs;
    Bufs(bufs, {kMixed, Closed({M(0, 0), Z(0, 0)}), CClosePath()});
    ASSERT_EQ(bufs.GetSize(), 3);
    const CClosePathBuf& b = bufs[0];
    ASSERT_EQ(b.m_Sects.GetSize(), 5);
    const int kinds[] = {0, 1, 3, 1, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b.m_Sects[i].m_nKind, kinds[i]) << i;
        EXPECT_POINT_NEAR(b.m_Sects[i].m_ptMoveTo, 0, 0, 0);
    }
    EXPECT_POINT_NEAR(b.m_Sects[2].m_ptCurveEnd, 10, 10, 0);
    EXPECT_POINT_NEAR(b.m_Sects[4].m_ptCloseCtrl2, -3, 3, 0);
    // A path of one segment holds no piece; an empty one nothing at all, and neither does a
    // damaged one whose edges do not come back to its start.
    EXPECT_EQ(bufs[1].m_Sects.GetSize(), 2);
    EXPECT_EQ(bufs[2].m_Sects.GetSize(), 0);
    {
        AssertWatch watch;
        CClosePath damaged = Closed({M(0, 0), L(10, 0), L(10, 10), C(5, 12), Z(0, 0)});
        CClosePathBuf buf;
        buf.m_Sects.SetSize(3);
        BuildClosePathBuf(damaged, buf);
        EXPECT_EQ(buf.m_Sects.GetSize(), 0);
        EXPECT_GT(watch.Fired(), 0);
    }

    CFPoint p(99, 99);
    EXPECT_EQ(b.GetSegStart(0, p), 1);
    EXPECT_POINT_NEAR(p, 0, 0, 0);
    EXPECT_EQ(b.GetSegStart(4, p), 1);
    EXPECT_POINT_NEAR(p, 0, 10, 0);
    EXPECT_EQ(b.GetSegStart(5, p), 0);
    EXPECT_EQ(bufs[2].GetSegStart(0, p), 0);
    EXPECT_POINT_NEAR(p, 0, 10, 0);

    EXPECT_EQ(b.PrevSegIndex(1), 4);
    EXPECT_EQ(b.PrevSegIndex(3), 2);
    EXPECT_EQ(b.NextSegIndex(4), 1);
    EXPECT_EQ(b.NextSegIndex(2), 3);

    CFPoint s, e;
    GetSegEnds(bufs, 0, 4, s, e);
    EXPECT_POINT_NEAR(s, 0, 10, 0);
    EXPECT_POINT_NEAR(e, 0, 0, 0);
    GetSegEnds(bufs, 0, 2, s, e);
    EXPECT_POINT_NEAR(s, 10, 0, 0);
    EXPECT_POINT_NEAR(e, 10, 10, 0);

    // The point test by the nonzero rule, against the closed path's own.
    CClosePath mixed = kMixed;
    for (const CFPoint& q : {CFPoint(5, 5), CFPoint(12, 5), CFPoint(-2, 5), CFPoint(-2.9, 5), CFPoint(13.9, 5), CFPoint(5, 11)})
        EXPECT_EQ(b.IsPointOutside(q), mixed.IsPointOutside(q)) << q.x;
    EXPECT_EQ(b.IsPointOutside(CFPoint(-2, 5)), 0);

    // Copies take the records and their crossings, without the done marks.
    bufs[0].m_Sects[1].m_CrossPoints.Add(CFPoint(4, 0));
    bufs[0].m_Sects[1].m_bCrossDone = 1;
    CClosePathBuf copy = bufs[0];
    copy = bufs[0];
    EXPECT_EQ(copy.m_Sects[1].m_CrossPoints.GetSize(), 1);
    EXPECT_EQ(copy.m_Sects[1].m_bCrossDone, 0);
}

TEST(RegionBufTest, PairRules)
{
    // Collinear overlap: only ends strictly inside the other are recorded.
    struct Case {
        CFPoint a, b, c, d;
        int nOnS, nOnT;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, 1, 1},
        {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 0, 0},
        {{0, 0}, {10, 0}, {2, 0}, {8, 0}, 2, 0},
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}, 0, 0},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        S_EnvSect S, T;
        CrossLineLine(c.a, c.b, S, c.c, c.d, T);
        EXPECT_EQ(S.m_CrossPoints.GetSize(), c.nOnS) << c.c.x << " " << c.d.x;
        EXPECT_EQ(T.m_CrossPoints.GetSize(), c.nOnT) << c.c.x << " " << c.d.x;
    }
    S_EnvSect S, T;
    CrossLineLine(CFPoint(0, 0), CFPoint(10, 0), S, CFPoint(2, 0), CFPoint(8, 0), T);
    EXPECT_POINT_NEAR(S.m_CrossPoints[0], 2, 0, 0);
    EXPECT_POINT_NEAR(S.m_CrossPoints[1], 8, 0, 0);

    // A line crossing an S-shaped Bezier three times: points and parameters in one order,
    // every point on the curve at its parameter and on the line.
    const Cubic wave{{0, -10}, {30, 40}, {-20, -40}, {10, 10}};
    CArray<CFPoint> points;
    CArray<double> params;
    CrossLineBezier(CFPoint(-20, 0), CFPoint(30, 0), Coefs(wave), points, params);
    ASSERT_EQ(points.GetSize(), 3);
    ASSERT_EQ(params.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(Dist(Eval(wave, params[i]), points[i]), 1e-9);
        EXPECT_NEAR(points[i].y, 0.0, 1e-9);
    }

    // Two Beziers crossing twice: one parameter pair per crossing, each on its own list.
    const CBezierCtrlPts A(CFPoint(0, 0), CFPoint(10, 20), CFPoint(20, 20), CFPoint(30, 0));
    const CBezierCtrlPts B(CFPoint(0, 10), CFPoint(10, -10), CFPoint(20, -10), CFPoint(30, 10));
    CArray<double> ta, tb;
    CrossBezierBezier(A, ta, B, tb);
    ASSERT_EQ(ta.GetSize(), 2);
    ASSERT_EQ(tb.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        CBezierCoefs ka, kb;
        BezierToCoefs(A.p0, A.p1, A.p2, A.p3, &ka);
        BezierToCoefs(B.p0, B.p1, B.p2, B.p3, &kb);
        const CFPoint pa = BezierPoint(ka, ta[i]), pb = BezierPoint(kb, tb[i]);
        EXPECT_LT(std::fabs(pa.x - pb.x) + std::fabs(pa.y - pb.y), 1e-6);
    }
}

// Searching one segment orders its own lists and leaves its finds on the segments it crosses,
// in the order found; each pair is crossed once, whichever of its segments is searched first.
TEST(RegionBufTest, LazySearchPositionsAndPieces)
{
    // A circle of four arcs about (11, 5): arcs 2 and 3 cross the square's right side near
    // (10, 8.873) and (10, 1.127).
    CClosePath round;
    round.Append(Round(11, 5, 4, 4).m_PointArray);
    CClosePathBufArray bufs;
    Bufs(bufs, {Closed({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 0)}), round});
    CClosePathBuf& square = bufs[0];
    CClosePathBuf& circle = bufs[1];
    const S_EnvSect& right = square.m_Sects[2];

    ComputeSegCrossings(1, 2, bufs);
    ComputeSegCrossings(1, 3, bufs);
    EXPECT_EQ(right.m_bCrossDone, 0);
    ASSERT_EQ(right.m_CrossPoints.GetSize(), 2);
    EXPECT_POINT_NEAR(right.m_CrossPoints[0], 10, 8.873, 1e-3);
    EXPECT_POINT_NEAR(right.m_CrossPoints[1], 10, 1.127, 1e-3);
    // A position kept across the search of its segment is found again in the ordered list.
    SectPoint_Pos q(0, 2, 0);
    RelocateSectPoint(bufs, q);
    EXPECT_EQ(q, SectPoint_Pos(0, 2, 1));
    EXPECT_EQ(right.m_bCrossDone, 1);
    EXPECT_POINT_NEAR(right.m_CrossPoints[0], 10, 1.127, 1e-3);
    // Searched from both sides, still one crossing each.
    EXPECT_EQ(circle.m_Sects[2].m_CrossParams.GetSize(), 1);
    EXPECT_EQ(circle.m_Sects[3].m_CrossPoints.GetSize(), 1);
    for (int s = 1; s < 5; ++s)
        ComputeSegCrossings(0, s, bufs);
    EXPECT_EQ(right.m_CrossPoints.GetSize(), 2);

    EXPECT_EQ(Positions(square), (std::vector<std::string>{"1:-1", "2:-1", "2:0", "2:1", "3:-1", "4:-1"}));
    CSectPointIterator it(&square, 4, -1, 1);
    it.Next();
    EXPECT_EQ(std::to_string(it.GetSeg()) + ":" + std::to_string(it.GetIndex()), "1:-1");
    it.Prev();
    EXPECT_EQ(std::to_string(it.GetSeg()) + ":" + std::to_string(it.GetIndex()), "4:-1");
    it.Set(&square, 3, -1, 0);
    it.Step();
    EXPECT_EQ(std::to_string(it.GetSeg()) + ":" + std::to_string(it.GetIndex()), "2:1");
    it.Set(&circle, 4, -1, 1);
    it.Prev();
    EXPECT_EQ(std::to_string(it.GetSeg()) + ":" + std::to_string(it.GetIndex()), "3:0");

    // Pieces between positions, backwards with the kind of the piece they reverse.
    struct Piece {
        CClosePathBuf* pBuf;
        int nSeg, nIndex, bForward;
        std::string text;
    } pieces[] = {
        {&square, 2, 0, 1, "2 10.00 1.13 - 10.00 8.87"},
        {&square, 2, 1, 1, "2 10.00 8.87 - 10.00 10.00"},
        {&square, 4, -1, 1, "4 0.00 10.00 - 0.00 0.00"},
        {&square, 3, -1, 0, "2 10.00 10.00 - 10.00 8.87"},
        {&square, 1, -1, 0, "4 0.00 0.00 - 0.00 10.00"},
        {&circle, 3, 0, 1, "3 10.00 1.13 - 11.00 1.00"},
        {&circle, 4, -1, 1, "5 11.00 1.00 - 15.00 5.00"},
        {&circle, 1, -1, 0, "5 15.00 5.00 - 11.00 1.00"},
    };
    for (const Piece& p : pieces) {
        CSectPointIterator pi(p.pBuf, p.nSeg, p.nIndex, p.bForward);
        CPathEdge e;
        ASSERT_EQ(pi.GetEdge(e), 1);
        char text[80];
        std::snprintf(text, sizeof text, "%d %.2f %.2f - %.2f %.2f", e.kind, e.p0.x, e.p0.y,
                      e.kind % 2 ? e.p3.x : e.p1.x, e.kind % 2 ? e.p3.y : e.p1.y);
        EXPECT_EQ(text, p.text);
        EXPECT_EQ(pi.GetSeg(), p.nSeg);
        EXPECT_EQ(pi.GetIndex(), p.nIndex);
    }
    // A piece of a Bezier is that stretch of the curve; one that reaches the segment's end
    // ends on its node exactly.
    CSectPointIterator ci(&circle, 3, 0, 1);
    CPathEdge e;
    ci.GetEdgeForward(e);
    const S_EnvSect& arc3 = circle.m_Sects[3];
    const Cubic arc{CFPoint(circle.m_Sects[2].m_ptCurveEnd), arc3.m_ptCtrl1, arc3.m_ptCtrl2, arc3.m_ptCurveEnd};
    const Cubic piece{e.p0, e.p1, e.p2, e.p3};
    const double t0 = arc3.m_CrossParams[0];
    for (double u : {0.0, 0.3, 0.7, 1.0}) {
        const LPoint p = Eval(piece, u);
        EXPECT_LT(Dist(Eval(arc, t0 + u * (1 - t0)), CFPoint(double(p.x), double(p.y))), 1e-9);
    }
    EXPECT_EQ(e.p3.x, 11.0);
    EXPECT_EQ(e.p3.y, 1.0);

    CArray<SectPoint_Pos> found;
    FindSectPoints(bufs, right.m_CrossPoints[1] + CFPoint(0.0005, 0), found);
    ASSERT_EQ(found.GetSize(), 2);
    EXPECT_EQ(found[0], SectPoint_Pos(0, 2, 1));
    EXPECT_EQ(found[1], SectPoint_Pos(1, 2, 0));
}

// A Bezier not yet searched shows only its start vertex, so the walk readies every segment
// through a point before it looks for the pieces leaving it.
TEST(RegionBufTest, ReadyingAPoint)
{
    CClosePath round;
    round.Append(Round(11, 5, 4, 4).m_PointArray);
    CClosePathBufArray bufs;
    Bufs(bufs, {Closed({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 0)}), round});
    ComputeSegCrossings(0, 2, bufs);
    const CFPoint top = bufs[0].m_Sects[2].m_CrossPoints[1];
    CArray<SectPoint_Pos> found;
    FindSectPoints(bufs, top, found);
    EXPECT_EQ(found.GetSize(), 1);
    ReadySectPointsAt(bufs, top);
    EXPECT_EQ(bufs[1].m_Sects[2].m_bCrossDone, 1);
    EXPECT_EQ(bufs[1].m_Sects[3].m_bCrossDone, 0);
    found.RemoveAll();
    FindSectPoints(bufs, top, found);
    EXPECT_EQ(found.GetSize(), 2);
    // At a node every segment that leaves it is searched.
    ReadySectPointsAt(bufs, CFPoint(0, 10));
    EXPECT_EQ(bufs[0].m_Sects[3].m_bCrossDone, 1);
    EXPECT_EQ(bufs[0].m_Sects[4].m_bCrossDone, 1);
}

// A closed path of one segment holds no piece and no position, not even at the origin.
TEST(RegionBufTest, BufferWithoutPieces)
{
    AssertWatch watch;
    CClosePathBufArray bufs;
    Bufs(bufs, {Closed({M(0, 0), C(10, 10), C(-10, 10), Z(0, 0)})});
    ASSERT_EQ(bufs[0].m_Sects.GetSize(), 2);
    CSectPointIterator it(&bufs[0], 1, -1, 1);
    CPathEdge e;
    EXPECT_EQ(it.GetEdgeForward(e), 0);
    EXPECT_EQ(it.GetEdgeBackward(e), 0);
    EXPECT_POINT_NEAR(it.GetPoint(), 0, 0, 0);
    CArray<SectPoint_Pos> found;
    FindSectPoints(bufs, CFPoint(0, 0), found);
    EXPECT_TRUE(found.IsEmpty());
    CClosePathBuf empty;
    CSectPointIterator none(&empty, 1, -1, 1);
    none.Next();
    none.Prev();
    EXPECT_EQ(none.GetEdge(e), 0);
}
