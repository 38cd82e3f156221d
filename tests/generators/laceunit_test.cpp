// The lace-unit helpers: closing, multiples and snapping, symmetrizing, joining and splitting,
// cutting, and the selection query that enables Lace and Mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Dudoviza/generators/lacecut.h"
#include "Dudoviza/generators/lacemessages.h"
#include "Dudoviza/generators/laceselection.h"
#include "Dudoviza/generators/laceunit.h"
#include "Dudoviza/generators/laceunitarray.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "generatorfixtures.h"

using gentest::MakePath;
using gentest::MessageLog;
using gentest::PointsOf;

namespace {

// Frees the units when the test ends, also when an ASSERT leaves it early. A line passed to Add is
// therefore not deleted by the test.
struct ArrayOwner {
    CPolyLineArray units;
    ~ArrayOwner() { units.FreeAll(); }
};

// CloseIfEndsMeet returns true for both lines, so the result does not tell whether the figure was
// closed; the type of the last point does. The limit lies somewhere between the two sums of the
// cases.
TEST(LaceUnit, CloseIfEndsMeetUsesTheProgramsPointIdentity)
{
    struct Case {
        double gap;
        int expectedType;
    } cases[] = {{0.0015 / 2, PL_CLOSEFIGURE}, {0.0025 / 2, PL_LINETO}};
    // The gap lies in x and y together: |dx| + |dy| is 0.0015, then 0.0025.
    for (const Case& c : cases) {
        std::unique_ptr<CPolyLine> unit(MakePath({{0, 0, PL_MOVETO}, {10, 5, PL_LINETO}, {c.gap, c.gap, PL_LINETO}}));
        EXPECT_TRUE(CloseIfEndsMeet(unit.get()));
        EXPECT_EQ(unit->m_PointList.GetTail().type, c.expectedType) << c.gap;
        // Closing changes the type only: the last point keeps its own coordinates and is not
        // pulled onto the first.
        EXPECT_EQ(unit->m_PointList.GetTail().x, c.gap);
    }
    std::unique_ptr<CPolyLine> single(MakePath({{0, 0, PL_MOVETO}}));
    // A single point has no second end to meet, and here the function does return false.
    EXPECT_FALSE(CloseIfEndsMeet(single.get()));
}

// The first part checks the test for a multiple: 29.9999995 counts as 3 * 10, 16 lies between two
// multiples, and 5 is less than one width. 1e9 / 0.001 is 1e12, a quotient too large for a 32-bit
// integer.
TEST(LaceUnit, WidthMultiplesAndSnapping)
{
    EXPECT_TRUE(IsWidthMultiple(29.9999995, 10));
    EXPECT_FALSE(IsWidthMultiple(16, 10));
    EXPECT_FALSE(IsWidthMultiple(5, 10));
    EXPECT_TRUE(IsWidthMultiple(1e9, 0.001));

    // Expected with a smallest opening of 10: 16 is 1.6 widths and goes to 2, 15 is exactly
    // halfway and goes up to 2, 14 goes down to 1, 30 stays, and 24.9 is 2.49 widths and goes to
    // 2.
    struct Case {
        double opening;
        double snapped;
    } cases[] = {{16, 20}, {15, 20}, {14, 10}, {30, 30}, {24.9, 20}};
    ArrayOwner owner;
    // This first unit has the smallest opening of the set, 10, and so is the width the others are
    // snapped to.
    owner.units.Add(MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}}));
    for (const Case& c : cases)
        owner.units.Add(MakePath({{0, 0, PL_MOVETO}, {c.opening / 2, 3, PL_LINETO}, {c.opening, 0, PL_LINETO}}));
    // With line widths of zero the expected openings follow from the point positions alone.
    owner.units.m_Array[0]->m_LineCharacter.m_dWidth = 0;
    for (INT_PTR i = 1; i < owner.units.GetSize(); ++i)
        owner.units.GetAt(i)->m_LineCharacter.m_dWidth = 0;
    ASSERT_TRUE(SnapOpeningsToMultiple(owner.units));
    // Unit 0 is the base width, so the unit belonging to case i is at i + 1.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(UnitOpening(owner.units.GetAt(static_cast<INT_PTR>(i + 1))), cases[i].snapped, 1e-9) << cases[i].opening;
}

// The closed triangle has no two ends to measure between. Each helper reports that in its own way:
// a sentinel value, the index -1, and for snapping a refusal with exactly one message.
TEST(LaceUnit, OnlyClosedUnitsHaveNoOpening)
{
    MessageLog log;
    ArrayOwner owner;
    owner.units.Add(MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}));
    EXPECT_EQ(GetMinOpening(owner.units), kNoOpening);
    EXPECT_EQ(FindWidestOpening(owner.units), -1);
    EXPECT_FALSE(SnapOpeningsToMultiple(owner.units));
    ASSERT_EQ(MessageLog::Texts().size(), 1u);
    EXPECT_EQ(MessageLog::Texts()[0], kMsgLaceOpeningTooSmall);
}

TEST(LaceUnit, SymmetrizingMirrorsTheFirstHalfOrRefuses)
{
    // A single Bezier: its third point becomes the mirror of its second about the centre x.
    {
        MessageLog log;
        ArrayOwner owner;
        // The ends differ in height by 1 and the third point is no mirror image of the second.
        // With the ends at 0 and 20 the centre is 10, so a second point at x = 3 calls for a third
        // at 17 in place of 14.
        owner.units.Add(MakePath({{0, 0, PL_MOVETO}, {3, -10, PL_BEZIERTO}, {14, -8, PL_BEZIERTO}, {20, 1, PL_BEZIERTO}}));
        ASSERT_TRUE(SymmetrizeUnits(owner.units));
        EXPECT_TRUE(MessageLog::Texts().empty());
        const auto pts = PointsOf(*owner.units.GetAt(0));
        // The centre is taken from the points as they come out, so the check still holds if the
        // unit as a whole has been moved.
        const double cx = (pts[0].x + pts[3].x) / 2;
        EXPECT_NEAR(pts[2].x, 2 * cx - pts[1].x, 1e-9);
        EXPECT_NEAR(pts[2].y, pts[1].y, 1e-9);
        EXPECT_NEAR(pts[3].y, pts[0].y, 1e-9);
    }
    // Two lines: the middle point moves onto the centre; the set moves by its height.
    {
        ArrayOwner owner;
        // The middle point goes from x = 4 to the centre at 5. Its height of 6 is then taken off
        // the whole set, which leaves the middle at 0 and the start at -6.
        owner.units.Add(MakePath({{0, 0, PL_MOVETO}, {4, 6, PL_LINETO}, {10, 0, PL_LINETO}}));
        ASSERT_TRUE(SymmetrizeUnits(owner.units));
        const auto pts = PointsOf(*owner.units.GetAt(0));
        EXPECT_NEAR(pts[1].x, 5, 1e-9);
        EXPECT_NEAR(pts[1].y, 0, 1e-9);
        EXPECT_NEAR(pts[0].y, -6, 1e-9);
    }
    // A line then a Bezier: the kinds do not mirror.
    {
        MessageLog log;
        ArrayOwner owner;
        // Read backwards this unit would be a curve followed by a line, so its first half cannot
        // stand in for its second. The refusal is reported once.
        owner.units.Add(MakePath({{0, 0, PL_MOVETO}, {2, 2, PL_LINETO}, {4, 4, PL_BEZIERTO}, {8, 4, PL_BEZIERTO}, {10, 0, PL_BEZIERTO}}));
        EXPECT_FALSE(SymmetrizeUnits(owner.units));
        ASSERT_EQ(MessageLog::Texts().size(), 1u);
        EXPECT_EQ(MessageLog::Texts()[0], kMsgLaceNotSymmetric);
    }
}

// The target runs from A to B in each case, and the piece joins C to one of its ends. Where the
// piece runs the wrong way it is turned round: a piece from C to B is appended as B to C, and one
// from A to C is put in front as C to A. The shared point appears once, which makes three points
// out of four.
TEST(LaceUnit, JoinPolyLinesTriesTheFourEndPairsInOrder)
{
    const CFPoint A(0, 0), B(10, 0), C(20, 5);
    struct Case {
        const char* name;
        CFPoint pieceStart, pieceEnd;
        std::vector<CFPoint> expected;
    } cases[] = {
        {"piece end at target end", C, B, {A, B, C}},
        {"piece start at target end", B, C, {A, B, C}},
        {"piece end at target start", C, A, {C, A, B}},
        {"piece start at target start", A, C, {C, A, B}},
    };
    for (const Case& c : cases) {
        CPolyLine* target = MakePath({{A.x, A.y, PL_MOVETO}, {B.x, B.y, PL_LINETO}});
        CPolyLine* piece = MakePath({{c.pieceStart.x, c.pieceStart.y, PL_MOVETO}, {c.pieceEnd.x, c.pieceEnd.y, PL_LINETO}});
        // The target goes in by address, so the caller must go on with the pointer as it stands
        // after the call. After a successful join the test deletes the target alone and leaves the
        // piece to the join.
        ASSERT_TRUE(JoinPolyLines(&target, piece)) << c.name;
        const auto pts = PointsOf(*target);
        ASSERT_EQ(pts.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].x, c.expected[i].x) << c.name << " point " << i;
            EXPECT_EQ(pts[i].y, c.expected[i].y) << c.name << " point " << i;
        }
        delete target;
    }
    // A closed target takes nothing; a piece that closes the target makes a close point.
    std::unique_ptr<CPolyLine> closed(MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}));
    std::unique_ptr<CPolyLine> loose(MakePath({{10, 0, PL_MOVETO}, {20, 0, PL_LINETO}}));
    CPolyLine* pClosed = closed.get();
    // On a refusal the piece still belongs to the caller, which is why it is held by a unique_ptr
    // here and not in the successful joins.
    EXPECT_FALSE(JoinPolyLines(&pClosed, loose.get()));
    CPolyLine* open = MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}});
    // The piece first meets the target at (10, 0), and its far end lies 0.0005 from the target's
    // start, near enough to count as the same point. The closing point then takes the exact start
    // value 0, not 0.0005.
    ASSERT_TRUE(JoinPolyLines(&open, MakePath({{10, 0, PL_MOVETO}, {5, 8, PL_LINETO}, {0.0005, 0, PL_LINETO}})));
    EXPECT_EQ(open->m_PointList.GetTail().type, PL_CLOSEFIGURE);
    EXPECT_EQ(open->m_PointList.GetTail().x, 0.0);
    delete open;
}

TEST(LaceUnit, SplitIntoUnitsJoinsFiguresThatMeet)
{
    ArrayOwner joined;
    // One line with two figures, the second starting where the first ends. Joined, the repeated
    // point (10, 0) drops out and four points become three.
    CPolyLine* meeting = MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 0, PL_MOVETO}, {20, 3, PL_LINETO}});
    ASSERT_TRUE(SplitIntoUnits(meeting, joined.units));
    ASSERT_EQ(joined.units.GetSize(), 1);
    EXPECT_EQ(joined.units.GetAt(0)->m_PointList.GetCount(), 3);

    ArrayOwner apart;
    CPolyLine* separate = MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {30, 0, PL_MOVETO}, {40, 3, PL_LINETO}});
    // The second unit has to be built from the second figure, so finding 2.5 on it shows that the
    // line's attributes are copied to each new unit.
    separate->m_LineCharacter.m_dWidth = 2.5;
    ASSERT_TRUE(SplitIntoUnits(separate, apart.units));
    ASSERT_EQ(apart.units.GetSize(), 2);
    EXPECT_EQ(apart.units.GetAt(1)->m_LineCharacter.m_dWidth, 2.5);
    EXPECT_EQ(apart.units.GetAt(1)->m_PointList.GetHead().x, 30.0);
}

// The axis stands at the last point, x = 10. The points before it come back in reverse order: 7
// becomes 13, 3 becomes 17 and 0 becomes 20, so four points grow to seven and the added part is a
// Bezier piece again.
TEST(LaceUnit, MirrorExtensionRunsOutAndBack)
{
    std::unique_ptr<CPolyLine> half(MakePath({{0, 0, PL_MOVETO}, {3, 5, PL_BEZIERTO}, {7, 5, PL_BEZIERTO}, {10, 2, PL_BEZIERTO}}));
    ExtendByMirror(half.get());
    const auto pts = PointsOf(*half);
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_EQ(pts[4].x, 13.0);
    EXPECT_EQ(pts[5].x, 17.0);
    EXPECT_EQ(pts[6].x, 20.0);
    EXPECT_EQ(pts[6].type, PL_BEZIERTO);

    // A half whose mirror comes back to its start closes.
    std::unique_ptr<CPolyLine> arc(MakePath({{0, 0, PL_MOVETO}, {5, 5, PL_LINETO}, {0, 10, PL_LINETO}}));
    ExtendByMirror(arc.get());
    EXPECT_EQ(arc->m_PointList.GetTail().type, PL_CLOSEFIGURE);

    CPath path;
    std::unique_ptr<CPolyLine> a(MakePath({{30, 0, PL_MOVETO}, {20, 4, PL_LINETO}}));
    // The closed figure reaches out to x = 50 but has no ends, so it does not count for the mirror
    // point. The open line's right end at 30 does.
    std::unique_ptr<CPolyLine> b(MakePath({{0, 0, PL_MOVETO}, {25, 4, PL_LINETO}, {50, 50, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}));
    a->GetPath(path);
    b->GetPath(path);
    CFPoint mirror;
    ASSERT_TRUE(FindMirrorPoint(path, mirror));
    EXPECT_EQ(mirror.x, 30.0);
    // The open figure was drawn from 30 to 20. It now starts at 20 and ends at the mirror point,
    // the order a later extension by its mirror needs.
    EXPECT_EQ(path.m_FigureArray[0].m_PointArray[0].x, 20.0);
}

TEST(LaceUnit, CutsKeepOneSideOfTheLine)
{
    std::unique_ptr<CPolyLine> unit(MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}}));
    // The part with x above 4 is kept, as a new line the caller owns. The source is left whole
    // with its three points, so it can be cut again below.
    std::unique_ptr<CPolyLine> right(CutUnitAtX(unit.get(), 4));
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(right->GetBoundRect(TRUE).left, 4, 1e-9);
    EXPECT_EQ(unit->m_PointList.GetCount(), 3);
    std::unique_ptr<CPolyLine> above(CutUnitAtY(unit.get(), 4));
    ASSERT_NE(above, nullptr);
    EXPECT_NEAR(above->GetBoundRect(TRUE).top, 4, 1e-9);
    // The unit ends at x = 10, so nothing lies beyond 20 and the result is null, not an empty
    // line.
    EXPECT_EQ(CutUnitAtX(unit.get(), 20), nullptr);

    // y - x > 0 keeps the part left of the diagonal through the origin.
    CPolyLine* diag = MakePath({{-5, 0, PL_MOVETO}, {5, 0, PL_LINETO}});
    // Unlike the cuts at x and y, the diagonal cuts work on the caller's pointer and replace the
    // line it refers to.
    CutUnitAlongDiagonal(&diag, CFPoint(0, 0));
    ASSERT_NE(diag, nullptr);
    EXPECT_NEAR(diag->GetBoundRect(TRUE).right, 0, 1e-9);
    // What is left runs from (-5, 0) to (0, 0), wholly on the side of x + y = 20 that is dropped.
    // The pointer becomes null, so there is nothing left to delete.
    CutUnitAlongAntiDiagonal(&diag, CFPoint(10, 10));
    EXPECT_EQ(diag, nullptr);
}

// The open-figure test reads path items from their points: every kind, in or out of a group,
// answers as its outline does (a figure open when its last point does not close it).
TEST(LaceUnit, OpenFigureQueryAnswersAsTheOutlineForEveryKind)
{
    // The reference answer: it builds the full outline and looks at the last point of each figure,
    // where HasOpenFigure is meant to reach the same result from the items. Figures without points
    // are passed over.
    auto outlineOpen = [](CGItem* pItem) {
        CPath path;
        pItem->GetPath(path);
        for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
            const CArray<CPLPoint>& pts = path.m_FigureArray[i].m_PointArray;
            if (!pts.IsEmpty() && pts[pts.GetSize() - 1].type != PL_CLOSEFIGURE)
                return TRUE;
        }
        return FALSE;
    };
    // The closed path goes in first, so an open item behind it is found only if the search goes on
    // past the first child. The group takes over the item, and deleting the group is enough.
    auto inGroup = [](CGItem* pItem) {
        auto* group = new CGroupItem;
        group->AddItem(CGExtItem(MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}})));
        group->AddItem(CGExtItem(pItem));
        return group;
    };
    auto* openPolygon = new CPolygon(6);
    // Without its last point the outline no longer ends in a close point, so even a polygon can be
    // open.
    openPolygon->m_Outline.m_PointList.RemoveTail();
    auto* openFrame = new CEnvelopeFrame;
    openFrame->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    openFrame->m_PointList.AddTail(CPLPoint(CFPoint(4, 4), PL_LINETO));
    // The less obvious rows are the moves. A move directly followed by another leaves a figure of
    // one point, which counts as open, as does a lone move. A line without points has no figure at
    // all and is not open, and a missing first move does not matter as long as the last point
    // closes.
    struct Case {
        const char* name;
        CGItem* pItem;
        BOOL expected;
    } cases[] = {
        {"open path", MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}}), TRUE},
        {"closed path", MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}), FALSE},
        {"open figure before a closed one",
         MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {9, 9, PL_MOVETO}, {9, 1, PL_LINETO}, {9, 9, PL_CLOSEFIGURE}}),
         TRUE},
        {"closed figure before an open one",
         MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}, {9, 9, PL_MOVETO}, {9, 1, PL_LINETO}}),
         TRUE},
        {"two closed figures",
         MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_CLOSEFIGURE}, {9, 9, PL_MOVETO}, {9, 1, PL_CLOSEFIGURE}}), FALSE},
        {"moves one after another", MakePath({{0, 0, PL_MOVETO}, {9, 9, PL_MOVETO}, {9, 1, PL_CLOSEFIGURE}}), TRUE},
        {"a lone move", MakePath({{3, 3, PL_MOVETO}}), TRUE},
        {"no points", MakePath({}), FALSE},
        {"no leading move", MakePath({{0, 0, PL_LINETO}, {5, 5, PL_CLOSEFIGURE}}), FALSE},
        {"polygon", new CPolygon(6), FALSE},
        {"star", new CPolygon(7, 1), FALSE},
        {"polygon left open", openPolygon, TRUE},
        {"envelope frame, open", openFrame, TRUE},
        {"rectangle", new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0.0), FALSE},
        {"rounded rectangle", new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 2.0), FALSE},
        {"ellipse", new CEllipse(CFPoint(0, 0), CFPoint(10, 0), 3.0), FALSE},
        {"circle", new CCircle(CFPoint(0, 0), 4.0), FALSE},
        {"line", new CLine(CFPoint(0, 0), CFPoint(4, 4)), TRUE},
        {"sine curve", new CSineCurve(2.0, 10.0, 0.0, 30.0), TRUE},
        {"empty group", new CGroupItem, FALSE},
        {"group with an open path", inGroup(MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}})), TRUE},
        {"group with a polygon", inGroup(new CPolygon(5)), FALSE},
        {"group in a group with a line", inGroup(inGroup(new CLine(CFPoint(0, 0), CFPoint(1, 1)))), TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasOpenFigure(c.pItem), c.expected);
        // The outline is checked against the same expected value, so a wrong entry in the table
        // fails here too and cannot pass unnoticed.
        EXPECT_EQ(outlineOpen(c.pItem), c.expected);
        CSELECTEDITEMLIST selection;
        selection.AddSelectedItem(CGExtItem(c.pItem));
        EXPECT_EQ(SelectionHasOpenFigure(selection), c.expected);
        // The item is taken out of the selection before it is deleted, so the list never refers to
        // a dead item.
        selection.RemoveAllSelected();
        delete c.pItem;
    }
}

TEST(LaceUnit, OpenFigureQueryLooksIntoGroups)
{
    auto* rect = new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0.0);
    auto* group = new CGroupItem;
    group->AddItem(CGExtItem(MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {0, 5, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}})));
    CSELECTEDITEMLIST selection;
    // An empty selection has no open figure, so the answer is false without any item to look at.
    EXPECT_FALSE(SelectionHasOpenFigure(selection));
    selection.AddSelectedItem(CGExtItem(rect));
    selection.AddSelectedItem(CGExtItem(group));
    EXPECT_FALSE(SelectionHasOpenFigure(selection));
    // The open line goes into a group that is already selected. The answer must change with it, so
    // nothing may be remembered from the query before.
    group->AddItem(CGExtItem(MakePath({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}})));
    EXPECT_TRUE(SelectionHasOpenFigure(selection));
    CPath path;
    EXPECT_TRUE(CollectSelectionPaths(selection, path));
    // One figure each from the rectangle, the closed triangle and the open line: the members of a
    // group are collected one by one.
    EXPECT_EQ(path.m_FigureArray.GetSize(), 3);
    selection.RemoveAllSelected();
    delete rect;
    delete group;
}

} // namespace
