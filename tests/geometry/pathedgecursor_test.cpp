// The one walk over a typed point array: the edges it hands out and its damage rules.
#include "Dudoviza/geometry/matrixpathsink.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/geometry/pspathsink.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace geomtest;

namespace {

// "kind:end" for every edge, "?" past a point of no meaning, "cut" where a triple is cut
// short; a moveto's end is its point.
template <class Cursor>
std::string WalkWith(Cursor& cursor)
{
    CPathEdge edge;
    std::string s;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        char buf[80];
        if (step == CPathEdgeCursor::kStepNoMeaning) {
            std::snprintf(buf, sizeof buf, "?");
        } else if (step == CPathEdgeCursor::kStepCutShort) {
            std::snprintf(buf, sizeof buf, "cut");
        } else {
            const BOOL bBezier = edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier;
            const CFPoint& end = edge.kind == CPathEdge::kMove ? edge.p0 : bBezier ? edge.p3 : edge.p1;
            std::snprintf(buf, sizeof buf, "%d:%g,%g", edge.kind, end.x, end.y);
        }
        s += (s.empty() ? "" : " ") + std::string(buf);
    }
    return s;
}

std::string CursorWalk(const CFigure& f)
{
    CPathEdgeCursor cursor(f.m_PointArray);
    return WalkWith(cursor);
}

// The same points as a list, read with the given triple rule.
std::string WalkList(const CFigure& f, int nTriples)
{
    CPLPointList list;
    for (INT_PTR i = 0; i < f.m_PointArray.GetSize(); ++i)
        list.AddTail(f.m_PointArray[i]);
    CPointListEdgeCursor cursor(list, nTriples);
    return WalkWith(cursor);
}

} // namespace

TEST(PathEdgeCursorTest, EdgesAndDamage)
{
    const struct {
        const char* name;
        CFigure figure;
        const char* walk;
    } cases[] = {
        {"empty", CFigure(), ""},
        // Closing edges end at the subpath start, not at the closepath point's coordinates.
        {"two subpaths", Fig({M(0, 0), L(10, 0), Z(7, 7), M(20, 0), C(25, 5), C(25, 10), Z(9, 9)}),
         "1:0,0 2:10,0 4:0,0 1:20,0 5:20,0"},
        {"open Bezier", Fig({M(0, 0), C(1, 1), C(2, 1), C(3, 0)}), "1:0,0 3:3,0"},
        {"no meaning is stepped over", Fig({M(0, 0), CPLPoint(CFPoint(5, 5), 2), L(1, 0), CPLPoint(CFPoint(6, 6), 9)}),
         "1:0,0 ? 2:1,0 ?"},
        {"a triple cut short ends the walk", Fig({M(0, 0), L(1, 0), C(1, 1), C(0, 1)}), "1:0,0 2:1,0 cut"},
        {"a line before any moveto starts at the origin", Fig({L(4, 4)}), "2:4,4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorWalk(c.figure), c.walk) << c.name;
}

TEST(PathEdgeCursorTest, SeekStartsMidPath)
{
    const CFigure f = Fig({M(0, 0), L(10, 0), L(10, 10), Z(3, 3)});
    CPathEdgeCursor cursor(f.m_PointArray);
    cursor.Seek(2, CFPoint(0, 0), CFPoint(10, 0));
    CPathEdge edge;
    ASSERT_EQ(cursor.Next(edge), CPathEdgeCursor::kStepEdge);
    EXPECT_EQ(edge.kind, CPathEdge::kLine);
    EXPECT_EQ(edge.p0.x, 10);
    EXPECT_EQ(cursor.GetIndex(), 3);
    ASSERT_EQ(cursor.Next(edge), CPathEdgeCursor::kStepEdge);
    EXPECT_EQ(edge.kind, CPathEdge::kClosingLine);
    EXPECT_EQ(edge.p1.x, 0);
    EXPECT_EQ(edge.p1.y, 0);
    EXPECT_EQ(cursor.Next(edge), CPathEdgeCursor::kStepEnd);
}

TEST(PathEdgeCursorTest, ListsReadTheSameGrammarAndTriplesStrictly)
{
    // A list read loosely walks as the array does; read strictly, a triple whose control 2 is
    // no Bezier point or whose end is no Bezier or closepath point is cut short.
    const struct {
        const char* name;
        CFigure figure;
        const char* loose;
        const char* strict;
    } cases[] = {
        {"whole triples", Fig({M(0, 0), C(1, 1), C(2, 1), C(3, 0), C(4, 4), C(5, 4), Z(9, 9)}),
         "1:0,0 3:3,0 5:0,0", "1:0,0 3:3,0 5:0,0"},
        {"control 2 a line", Fig({M(0, 0), C(1, 1), L(2, 1), C(3, 0)}), "1:0,0 3:3,0", "1:0,0 cut"},
        {"end a moveto", Fig({M(0, 0), C(1, 1), C(2, 1), M(3, 0), L(4, 0)}), "1:0,0 3:3,0 2:4,0", "1:0,0 cut"},
        {"cut by the end", Fig({M(0, 0), L(1, 0), C(1, 1)}), "1:0,0 2:1,0 cut", "1:0,0 2:1,0 cut"},
        {"no meaning", Fig({M(0, 0), CPLPoint(CFPoint(5, 5), 7), L(1, 0), Z(0, 0)}), "1:0,0 ? 2:1,0 4:0,0",
         "1:0,0 ? 2:1,0 4:0,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WalkList(c.figure, CPathEdgeGrammar::kTriplesLoose), CursorWalk(c.figure)) << c.name;
        EXPECT_EQ(WalkList(c.figure, CPathEdgeGrammar::kTriplesLoose), c.loose) << c.name;
        EXPECT_EQ(WalkList(c.figure, CPathEdgeGrammar::kTriplesStrict), c.strict) << c.name;
    }
}

TEST(PathEdgeCursorTest, EdgesFedThroughAMatrixReachTheSinkInOrder)
{
    // Every point is mapped, a closing Bezier is its curve and then the closepath, and a
    // closing line is the closepath alone.
    const CFigure f = Fig({M(0, 0), L(10, 0), C(10, 5), C(0, 5), Z(7, 7), M(1, 1), L(2, 1), Z(0, 0)});
    RecordingWriter writer;
    CPSPathSink target(nullptr, &writer);
    const CFMatrix shift(1, 0, 100, 0, 1, 0);
    CMatrixPathSink sink(target, shift);
    CPathEdgeCursor cursor(f.m_PointArray);
    CPathEdge edge;
    while (cursor.Next(edge) != CPathEdgeCursor::kStepEnd)
        FeedEdge(edge, sink);
    EXPECT_EQ(writer.log, "100 0 m; 110 0 l; 110 5 100 5 100 0 c; cp; 101 1 m; 102 1 l; cp");
}
