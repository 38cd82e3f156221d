// The path item: its point grammar walked by bounds, outline, drawing, distance, snapping and
// PostScript; reversal and lines turned into curves; its stored form and the repair of a
// damaged one; Ghostscript against the device context.
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/matrixpathsink.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/pathsinkdc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/linecharacter.h"
#include "platform/gdi/pen.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

using namespace itemtest;
using testsupport::FromHex;
using testsupport::Load;
using testsupport::Store;
using testsupport::ToHex;

namespace {

// A point as written in the tables below. The type is a plain int so that a table can also hold
// values outside the point grammar, such as 2 and 7 among the damaged lists.
struct Pt {
    double x, y;
    int type;
};

// Appends the points as given, with no check of the grammar, so damaged lists can be built here
// too. The caller owns the item.
std::unique_ptr<CPolyLine> Path(std::initializer_list<Pt> points)
{
    auto path = std::make_unique<CPolyLine>();
    for (const Pt& p : points)
        path->m_PointList.AddTail(CPLPoint(CFPoint(p.x, p.y), p.type));
    return path;
}

// Copies the list into a vector so that tests can index it and compare sizes. A point's mark is
// not carried over.
std::vector<Pt> Points(const CPLPointList& list)
{
    std::vector<Pt> out;
    // GetNext returns the element at pos and moves pos on, so pos turns null after the tail has
    // been read. An empty list gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CPLPoint& p = list.GetNext(pos);
        out.push_back({p.x, p.y, p.type});
    }
    return out;
}

void ExpectPoints(const CPLPointList& list, std::initializer_list<Pt> expected)
{
    const std::vector<Pt> got = Points(list);
    // The sizes must agree before got is indexed by the expected count. A failed ASSERT leaves
    // this helper but not the test that called it, which goes on to its next check.
    ASSERT_EQ(got.size(), expected.size());
    size_t i = 0;
    for (const Pt& e : expected) {
        // The comparison allows a few units in the last place, which expected values such as 80.0
        // / 3 need. The index is printed to tell which point differs.
        EXPECT_DOUBLE_EQ(got[i].x, e.x) << i;
        EXPECT_DOUBLE_EQ(got[i].y, e.y) << i;
        EXPECT_EQ(got[i].type, e.type) << i;
        ++i;
    }
}

// A figure closed by a Bezier whose close point stands elsewhere: every walk must end the
// curve at the moveto (10, 10).
std::unique_ptr<CPolyLine> ClosedByCurve()
{
    // The two Bezier points and the close point make up one triple, so the close ends a curve here
    // instead of adding a line. The place (999, 999) is far enough away to spoil bounds or
    // distances if a walk used it.
    return Path({{10, 10, PL_MOVETO}, {90, 10, PL_LINETO}, {120, 40, PL_BEZIERTO}, {60, 130, PL_BEZIERTO}, {999, 999, PL_CLOSEFIGURE}});
}

} // namespace

TEST_F(ItemTest, EmptyPath)
{
    TestView view;
    CPolyLine path;
    EXPECT_EQ(path.GetItemType(), ITEM_POLYLINE);
    const CFRect r = path.GetBoundRect(1);
    EXPECT_EQ(r.left + r.top + r.right + r.bottom, 0.0);
    // 32767 is the answer for "nothing found", from GetDistance as well as from GetNearestPoint
    // below.
    EXPECT_EQ(path.GetDistance(CFPoint(1, 1)), 32767.0);
    CPath outline;
    // Even with no points the outline gets one figure, an empty one, so code that reads the
    // outline must cope with a figure of size 0.
    path.GetPath(outline);
    ASSERT_EQ(outline.m_FigureArray.GetSize(), 1);
    EXPECT_EQ(outline.m_FigureArray[0].m_PointArray.GetSize(), 0);
    CFPoint out;
    // When nothing is in reach, the output point is still set, to the point that was asked about:
    // hence y is 5 below.
    EXPECT_EQ(path.GetNearestPoint(&view, CFPoint(4, 5), &out, 8), 32767.0);
    EXPECT_EQ(out.y, 5.0);
    // The new-path operator is written even when no point follows it.
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { path.OutputPSPath(f, 0, &e); }), "\r\nnp");
    EXPECT_FALSE(path.HasSeveralFigures());
    // No width and no fill: nothing but the selection frame is drawn.
    Canvas canvas(view);
    path.m_LineCharacter.m_dWidth = 0.0;
    EXPECT_TRUE(path.Draw(&canvas.dc, &view));
    EXPECT_EQ(canvas.CountDark(), 0);
}

TEST_F(ItemTest, PathBoundsOutlinesAndDistance)
{
    // The expected box is built in two parts: the straight edge from (10, 10) to (90, 10), which
    // has no height, then the box of the curve from (90, 10) back to the moveto.
    auto path = ClosedByCurve();
    // The curve's extremes, not its control points; the close point's own place is not used.
    CFRect expected(10, 10, 90, 10);
    expected.IncludeRect(BezierBoundingRect(CFPoint(90, 10), CFPoint(120, 40), CFPoint(60, 130), CFPoint(10, 10)));
    const CFRect r = path->GetBoundRect(1);
    EXPECT_DOUBLE_EQ(r.left, expected.left);
    EXPECT_DOUBLE_EQ(r.right, expected.right);
    EXPECT_DOUBLE_EQ(r.bottom, expected.bottom);
    // The curve rises to a y of about 70.6, so a bottom of 130 would mean that the second control
    // point had been counted as part of the outline.
    EXPECT_LT(r.bottom, 130.0);
    // The first moveto sets the bounds: a far second figure only widens them.
    auto two = Path({{50, 50, PL_MOVETO}, {60, 50, PL_LINETO}, {-5, 0, PL_MOVETO}, {-5, 3, PL_LINETO}});
    // The second figure lies at x = -5 from y = 0 to 3, so it moves left from 50 to -5 and top
    // from 50 to 0, while right stays at the first figure's 60.
    const CFRect r2 = two->GetBoundRect(1);
    EXPECT_EQ(r2.left, -5.0);
    EXPECT_EQ(r2.top, 0.0);
    EXPECT_EQ(r2.right, 60.0);
    EXPECT_TRUE(two->HasSeveralFigures());

    CPath outline;
    two->GetPath(outline);
    EXPECT_EQ(outline.m_FigureArray.GetSize(), 2);
    CClosePathList closed;
    // Both figures end without a close point, so neither is handed out as a closed path.
    two->GetClosePaths(closed);
    EXPECT_TRUE(closed.IsEmpty());
    path->GetClosePaths(closed);
    ASSERT_EQ(closed.GetCount(), 1);
    // The closed figure keeps its five points: moveto, line end, two controls and the close point.
    EXPECT_EQ(closed.GetHead().GetSize(), 5);

    // Lines, curves and the standalone closing line all count.
    auto triangle = Path({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}});
    EXPECT_DOUBLE_EQ(triangle->GetDistance(CFPoint(5, -2)), 2.0);
    // The closing line runs along y = x, and the perpendicular from (-1, 1) meets it at (0, 0),
    // which is sqrt(2) away.
    EXPECT_DOUBLE_EQ(triangle->GetDistance(CFPoint(-1, 1)), std::sqrt(2.0));
    EXPECT_NEAR(path->GetDistance(CFPoint(10, 10)), 0.0, 1e-9);
    // The outline stays below about 90 in x and 71 in y, so the true distance is over 1300. Were
    // the close point's own place part of the outline, the distance would be 0.
    EXPECT_GT(path->GetDistance(CFPoint(999, 999)), 800.0);
}

TEST_F(ItemTest, PathSnapsToNodesAndStraightMidpoints)
{
    TestView view;
    auto path = Path({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {20, 0, PL_BEZIERTO}, {30, 10, PL_BEZIERTO}, {30, 20, PL_BEZIERTO}, {0, 40, PL_LINETO}, {77, 77, PL_CLOSEFIGURE}});
    // Each row holds the point asked about, the point expected back and the distance between them.
    // A distance of -1 stands for no snap, where the asked point comes back unchanged.
    struct Case {
        double x, y, sx, sy;
        double distance;
    } cases[] = {
        {5, 1, 5, 0, 1},       // midpoint of a line
        {10.5, 0, 10, 0, 0.5}, // a node
        {21, 1, 21, 1, -1},    // a Bezier control: nothing
        {25, 3, 25, 3, -1},    // the middle of a Bezier: nothing
        {30, 21, 30, 20, 1},   // the Bezier's end node
        {0, 21, 0, 20, 1},     // midpoint of the closing line back to (0, 0)
        {77, 77, 77, 77, -1},  // the close point is no node
    };
    for (const Case& c : cases) {
        CFPoint out;
        // The reach is 4. The closing line runs from (0, 40) to (0, 0), so its midpoint is (0,
        // 20), which (0, 21) finds at distance 1; measured to (77, 77) instead, the midpoint would
        // be (38.5, 58.5).
        const double d = path->GetNearestPoint(&view, CFPoint(c.x, c.y), &out, 4);
        EXPECT_DOUBLE_EQ(d, c.distance < 0 ? 32767.0 : c.distance) << c.x << "," << c.y;
        EXPECT_EQ(out.x, c.sx);
        EXPECT_EQ(out.y, c.sy);
    }
}

TEST_F(ItemTest, PathTransformsMoveEveryPoint)
{
    auto path = Path({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 20, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}});
    // The bounds are asked for before the move so that a box kept from the old points would show
    // up in the next check, as a left of 0 instead of 5.
    path->GetBoundRect(1);
    path->Offset(5, 5);
    EXPECT_EQ(path->GetBoundRect(1).left, 5.0);
    // Scaling works about the centre of the bounds, not the origin. After the offset the box is 5
    // to 15 by 5 to 25 with centre (10, 15), so x = 5 goes to 10 + 2 * (5 - 10) = 0 and y = 5 goes
    // to 15 - 0.5 * 10 = 10.
    path->Scale(2, 0.5);
    const CFRect r = path->GetBoundRect(1);
    EXPECT_DOUBLE_EQ(r.left, 0.0);
    EXPECT_DOUBLE_EQ(r.right, 20.0);
    EXPECT_DOUBLE_EQ(r.top, 10.0);
    EXPECT_DOUBLE_EQ(r.bottom, 20.0);
    // This matrix sends (x, y) to (-y, x): the largest y, 20, becomes the left edge at -20.
    path->Transform(CFMatrix(0, -1, 0, 1, 0, 0));
    EXPECT_DOUBLE_EQ(path->GetBoundRect(1).left, -20.0);
    // Multiplying by -i sends (x, y) to (y, -x) and so undoes the quarter turn above. The box is
    // again 0 to 20 by 10 to 20, up to rounding.
    path->RotateCS(CFPoint(0, 0), CFComplex(0, -1));
    EXPECT_NEAR(path->GetBoundRect(1).right, 20.0, 1e-12);
    // The factor 3 acts on y about the origin here, taking the bottom from 20 to 60.
    path->AxisScale(CFPoint(0, 0), 0.0, 3.0);
    EXPECT_NEAR(path->GetBoundRect(1).bottom, 60.0, 1e-12);
    // The close point moves with its moveto.
    EXPECT_NEAR(path->m_PointList.GetTail().y, path->m_PointList.GetHead().y, 1e-12);
}

TEST_F(ItemTest, PathReversal)
{
    CPLPointList out;
    // A closed figure keeps its moveto as the start, and the points between moveto and close swap
    // order. The same output list serves the calls below, which works because each call replaces
    // its contents.
    Path({{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {5, 5, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}})->GetReversedPoints(out);
    ExpectPoints(out, {{0, 0, PL_MOVETO}, {5, 5, PL_LINETO}, {5, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}});
    // An open figure has no fixed start, so its last point becomes the moveto.
    Path({{0, 0, PL_MOVETO}, {1, 0, PL_LINETO}, {2, 0, PL_LINETO}})->GetReversedPoints(out);
    ExpectPoints(out, {{2, 0, PL_MOVETO}, {1, 0, PL_LINETO}, {0, 0, PL_LINETO}});
    // The types stay in place while the coordinates run backwards: the two controls change places
    // and the old moveto ends the curve.
    Path({{0, 0, PL_MOVETO}, {1, 1, PL_BEZIERTO}, {2, 1, PL_BEZIERTO}, {3, 0, PL_BEZIERTO}})->GetReversedPoints(out);
    ExpectPoints(out, {{3, 0, PL_MOVETO}, {2, 1, PL_BEZIERTO}, {1, 1, PL_BEZIERTO}, {0, 0, PL_BEZIERTO}});
    // A closing curve, then a second figure: the figures come in the other order.
    auto path = Path({{0, 0, PL_MOVETO}, {4, 0, PL_LINETO}, {4, 4, PL_BEZIERTO}, {0, 4, PL_BEZIERTO}, {9, 9, PL_CLOSEFIGURE}, {10, 10, PL_MOVETO}, {11, 10, PL_LINETO}});
    path->GetReversedPoints(out);
    // Reversal also changes which edge closes the figure. The closing curve now comes first, as a
    // full triple ending at (4, 0), and the line from (0, 0) to (4, 0) becomes the closing line.
    // The stray (9, 9) is replaced by the moveto's place.
    ExpectPoints(out, {{11, 10, PL_MOVETO}, {10, 10, PL_LINETO}, {0, 0, PL_MOVETO}, {0, 4, PL_BEZIERTO}, {4, 4, PL_BEZIERTO}, {4, 0, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}});
    // Twice gives back the list (but for the close point's stray coordinates).
    CPolyLine again;
    again.m_PointList.AddTail(&out);
    CPLPointList twice;
    again.GetReversedPoints(twice);
    ExpectPoints(twice, {{0, 0, PL_MOVETO}, {4, 0, PL_LINETO}, {4, 4, PL_BEZIERTO}, {0, 4, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}, {10, 10, PL_MOVETO}, {11, 10, PL_LINETO}});
}

TEST_F(ItemTest, LinesToCurvesKeepsTheDrawing)
{
    TestView view;
    auto triangle = Path({{20, 20, PL_MOVETO}, {200, 40, PL_LINETO}, {90, 200, PL_LINETO}, {20, 20, PL_CLOSEFIGURE}});
    // With both a stroke and a fill, the comparison covers the outline and the inside of the
    // triangle.
    triangle->m_LineCharacter.m_dWidth = 3.0;
    triangle->m_FillStruct.m_nKind = 1;
    Canvas before(view);
    triangle->Draw(&before.dc, &view);
    triangle->LinesToCurves();
    // Each line becomes a curve with its controls at one third and two thirds of the way: from
    // (20, 20) to (200, 40) these are (80, 26.67) and (140, 33.33). The closing line gets two
    // controls as well, and the close point ends its triple.
    ExpectPoints(triangle->m_PointList, {{20, 20, PL_MOVETO},
                                         {80, 80.0 / 3 * 1, 3},
                                         {140, 100.0 / 3, 3},
                                         {200, 40, 3},
                                         {200 - 110.0 / 3, 40 + 160.0 / 3, 3},
                                         {200 - 220.0 / 3, 40 + 320.0 / 3, 3},
                                         {90, 200, 3},
                                         {90 - 70.0 / 3, 200 - 180.0 / 3, 3},
                                         {90 - 140.0 / 3, 200 - 360.0 / 3, 3},
                                         {20, 20, 4}});
    Canvas after(view);
    triangle->Draw(&after.dc, &view);
    // Flattened curves may round to other pixels than straight lines, so exact equality is not
    // asked for. Differences must stay at the outline and below one fiftieth of the dark pixels.
    const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(before.DarkMask(), after.DarkMask(), 320, 240);
    EXPECT_EQ(cmp.offOutline, 0);
    EXPECT_LT(cmp.differing, cmp.dark / 50);
}

TEST_F(ItemTest, PathPostScriptEndsTheClosingCurveAtTheMoveto)
{
    auto path = ClosedByCurve();
    // The curve operator needs its end point written out, so the moveto's 10. 10. stands where the
    // list holds 999, 999. The close operator still follows, to join the ends.
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { path->OutputPSPath(f, 0, &e); }),
              "\r\nnp\r\n10. 10. m\r\n90. 10. l\r\n120. 40. 60. 130. 10. 10. c\r\ncp");
    // A straight close needs no line operator, as the close operator draws that edge itself. The
    // second figure is open and ends without one.
    auto twoClosed = Path({{0, 0, PL_MOVETO}, {1, 0, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}, {5, 5, PL_MOVETO}, {6, 5, PL_LINETO}});
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { twoClosed->OutputPSPath(f, 0, &e); }),
              "\r\nnp\r\n0. 0. m\r\n1. 0. l\r\ncp\r\n5. 5. m\r\n6. 5. l");
}

TEST_F(ItemTest, PathStoredFormAndCopies)
{
    auto path = Path({{1, 2, PL_MOVETO}, {3, 4, PL_LINETO}, {1, 2, PL_CLOSEFIGURE}});
    // The mark is set here to show further down that it is not stored: the loaded point has mark
    // 0.
    path->m_PointList.GetHead().mark = 1;
    path->m_LineCharacter.m_dWidth = 1.0;
    path->GetBoundRect(0);
    const std::string stored = Store([&](CArchive& ar) { ar << path.get(); });
    const std::string black = "426c61636b000000000000000000000000000000000000000000000000000000"
                              "0200" "6400" "0000" "0000" "0000" "ff00" "00000000";
    const std::string expected =
        "ffff" "0100" "0900" "43506f6c794c696e65" +                                 // "CPolyLine"
        black + "000000000000f03f" "0000000000000000" "00000000" "02000000" "00000000" "0000000000002440" +
        "00000000" + black +                                                              // no fill
        "0000000000000000" "0000000000000000" "07000000" +                               // offset, type 7
        "000000000000f03f" "0000000000000040" "0000000000000840" "0000000000001040" +    // bounds
        "0300" +                                                                          // three points
        "000000000000f03f" "0000000000000040" "00000000" +                               // (1, 2) moveto
        "0000000000000840" "0000000000001040" "01000000" +                               // (3, 4) lineto
        "000000000000f03f" "0000000000000040" "04000000";                                // close
    // The whole text is compared, so adding, dropping, widening or reordering a stored field fails
    // here.
    EXPECT_EQ(ToHex(stored), expected);
    CPolyLine* pLoaded = nullptr;
    // Reading through a pointer makes the archive create the object, and the caller must delete
    // it, hence the unique_ptr that takes it over next.
    Load(stored, [&](CArchive& ar) { ar >> pLoaded; });
    std::unique_ptr<CPolyLine> loaded(pLoaded);
    ExpectPoints(loaded->m_PointList, {{1, 2, PL_MOVETO}, {3, 4, PL_LINETO}, {1, 2, PL_CLOSEFIGURE}});
    EXPECT_EQ(loaded->m_PointList.GetHead().mark, 0);

    std::unique_ptr<CGItem> clone(path->Clone(1));
    ExpectPoints(static_cast<CPolyLine*>(clone.get())->m_PointList, {{1, 2, PL_MOVETO}, {3, 4, PL_LINETO}, {1, 2, PL_CLOSEFIGURE}});
    CPolyLine copy;
    // This point must be gone after the copy, which shows that CopyPolyLine replaces the list and
    // does not append to it.
    copy.m_PointList.AddTail(CPLPoint(CFPoint(9, 9), PL_MOVETO));
    copy.CopyPolyLine(*path);
    ExpectPoints(copy.m_PointList, {{1, 2, PL_MOVETO}, {3, 4, PL_LINETO}, {1, 2, PL_CLOSEFIGURE}});
    EXPECT_EQ(copy.m_LineCharacter.m_dWidth, 1.0);

    CPath outline;
    path->GetPath(outline);
    outline.m_FigureArray.Add(outline.m_FigureArray[0]);
    // The outline now holds the three-point figure twice, so the item gets six points and loses
    // the three it had.
    PathToPolyLine(outline, &copy);
    EXPECT_EQ(copy.m_PointList.GetCount(), 6);
    // This call replaces the contents too: three points remain, not nine.
    FigureToPolyLine(outline.m_FigureArray[0], &copy);
    EXPECT_EQ(copy.m_PointList.GetCount(), 3);
}

// An incomplete triple loses its controls, while two controls followed by a close are a whole
// curve and stay. Where no moveto has come yet, a line's point becomes the moveto, a curve leaves
// its end point as the moveto, here (3, 3), and a close is dropped.
TEST_F(ItemTest, DamagedStoredPathsAreRepaired)
{
    // Stored lists that break the point grammar, and what loading keeps of them.
    struct Case {
        const char* what;
        std::vector<Pt> stored;
        std::vector<Pt> kept;
    } cases[] = {
        {"triple cut short by the end", {{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}, {6, 1, PL_BEZIERTO}, {7, 2, PL_BEZIERTO}}, {{0, 0, PL_MOVETO}, {5, 0, PL_LINETO}}},
        {"triple cut short by a line", {{0, 0, PL_MOVETO}, {6, 1, PL_BEZIERTO}, {7, 2, PL_BEZIERTO}, {8, 0, PL_LINETO}}, {{0, 0, PL_MOVETO}, {8, 0, PL_LINETO}}},
        {"a type of no meaning", {{0, 0, PL_MOVETO}, {1, 1, 2}, {2, 0, PL_LINETO}, {3, 3, 7}}, {{0, 0, PL_MOVETO}, {2, 0, PL_LINETO}}},
        {"a line before any moveto", {{4, 4, PL_LINETO}, {5, 5, PL_LINETO}}, {{4, 4, PL_MOVETO}, {5, 5, PL_LINETO}}},
        {"a close and a curve before any moveto", {{9, 9, PL_CLOSEFIGURE}, {1, 1, PL_BEZIERTO}, {2, 2, PL_BEZIERTO}, {3, 3, PL_BEZIERTO}, {4, 3, PL_LINETO}},
         {{3, 3, PL_MOVETO}, {4, 3, PL_LINETO}}},
        {"well formed", {{0, 0, PL_MOVETO}, {1, 1, PL_BEZIERTO}, {2, 2, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}, {5, 5, PL_MOVETO}}, {{0, 0, PL_MOVETO}, {1, 1, PL_BEZIERTO}, {2, 2, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}, {5, 5, PL_MOVETO}}},
    };
    for (const Case& c : cases) {
        // Names the case in the message of any check that fails further down in this pass.
        SCOPED_TRACE(c.what);
        CPolyLine damaged;
        for (const Pt& p : c.stored)
            damaged.m_PointList.AddTail(CPLPoint(CFPoint(p.x, p.y), p.type));
        // The list goes through an archive because the repair is checked on the loaded item, not
        // on the one built in memory.
        const std::string stored = Store([&](CArchive& ar) { ar << &damaged; });
        CPolyLine* pLoaded = nullptr;
        Load(stored, [&](CArchive& ar) { ar >> pLoaded; });
        std::unique_ptr<CPolyLine> loaded(pLoaded);
        const std::vector<Pt> kept = Points(loaded->m_PointList);
        // The loop below indexes both lists by the kept count, so the sizes must match first.
        ASSERT_EQ(kept.size(), c.kept.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].x, c.kept[i].x);
            EXPECT_EQ(kept[i].type, c.kept[i].type);
        }
        // Every walker reads the repaired list without a complaint.
        AssertWatch watch;
        TestView view;
        Canvas canvas(view);
        CFPoint out;
        loaded->GetBoundRect(0);
        loaded->GetDistance(CFPoint(1, 1));
        loaded->GetNearestPoint(&view, CFPoint(1, 1), &out, 8);
        loaded->Draw(&canvas.dc, &view);
        CPLPointList reversed;
        loaded->GetReversedPoints(reversed);
        // This call rewrites the list, so it comes after the walks that are to see the repaired
        // points as loaded. The PostScript below is then written from the curves.
        loaded->LinesToCurves();
        PostScriptOf(*loaded);
        EXPECT_EQ(watch.Fired(), 0);
    }
}

TEST_F(ItemTest, PathFillRulesAndJoinsMatchGhostscript)
{
    testsupport::TempDir dir;
    // A five-pointed star: its middle is inside by the winding rule, outside by even-odd.
    const auto star = [] {
        auto path = std::make_unique<CPolyLine>();
        const double c = 120, r = 100;
        for (int i = 0; i < 5; ++i) {
            // Starting straight up at 90 degrees, each corner lies 144 degrees after the last, so
            // the edges skip a corner and cross. The first corner is (120, 220).
            const double a = 1.5707963267948966 + i * 4 * 3.141592653589793 / 5;
            path->m_PointList.AddTail(CPLPoint(CFPoint(c + r * std::cos(a), c + r * std::sin(a)), i == 0 ? PL_MOVETO : PL_LINETO));
        }
        path->m_PointList.AddTail(CPLPoint(path->m_PointList.GetHead(), PL_CLOSEFIGURE));
        // Without a stroke, the middle of the star can be darkened by nothing but the fill.
        path->m_LineCharacter.m_dWidth = 0.0;
        return path;
    };
    auto evenOdd = star(), winding = star();
    evenOdd->m_FillStruct.m_nKind = 1;
    winding->m_FillStruct.m_nKind = 2;
    auto curve = ClosedByCurve();
    curve->m_FillStruct.m_nKind = 2;
    // A wide stroke gives the joins and ends enough pixels to count in the comparison.
    curve->m_LineCharacter.m_dWidth = 6.0;
    curve->m_LineCharacter.m_nJoin = 1;
    auto open = Path({{20, 220, PL_MOVETO}, {150, 150, PL_LINETO}, {290, 220, PL_LINETO}, {300, 100, PL_BEZIERTO}, {200, 20, PL_BEZIERTO}, {290, 30, PL_BEZIERTO}});
    open->m_LineCharacter.m_dWidth = 9.0;
    open->m_LineCharacter.m_nJoin = 0;
    open->m_LineCharacter.m_nCap = 0;
    int nDarkMiddle[2] = {};
    int nCase = 0;
    // The two stars must stay first, because the check of the middle pixel goes by nCase.
    for (CPolyLine* path : {evenOdd.get(), winding.get(), curve.get(), open.get()}) {
        TestView view;
        Canvas canvas(view);
        path->Draw(&canvas.dc, &view);
        const std::vector<bool> gs = GhostscriptMask(dir, *path, 320, 240);
        ASSERT_EQ(gs.size(), 320u * 240u);
        const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gs, canvas.DarkMask(), 320, 240);
        EXPECT_EQ(cmp.offOutline, 0) << nCase;
        // Two blank pictures would agree perfectly, so a least amount of ink is asked for as well.
        EXPECT_GT(cmp.dark, 2000) << nCase;
        EXPECT_LT(cmp.differing, cmp.dark / 6) << nCase;
        // The star's centre is (120, 120). Mask rows run from the top while y runs upward, so the
        // row is 240 - 120. Adding the two masks gives 0 if both pictures are light there and 2 if
        // both are dark.
        if (nCase < 2)
            nDarkMiddle[nCase] = gs[(240 - 120) * 320 + 120] + canvas.DarkMask()[(240 - 120) * 320 + 120];
        ++nCase;
    }
    EXPECT_EQ(nDarkMiddle[0], 0);
    EXPECT_EQ(nDarkMiddle[1], 2);
}

namespace {

// A path of many points: a closed zigzag of lines, a closed run of Beziers whose triples
// cross the DC calls' batches, a lone moveto closed at once, and a long open zigzag.
std::unique_ptr<CPolyLine> ManyPointPath()
{
    // The four figures have 71, 91, 2 and 80 points, 244 in all. The steps are fractions, so the
    // points test rounding too.
    auto path = std::make_unique<CPolyLine>();
    const auto add = [&](double x, double y, int type) { path->m_PointList.AddTail(CPLPoint(CFPoint(x, y), type)); };
    add(10, 10, PL_MOVETO);
    for (int i = 1; i < 70; ++i)
        add(10 + i * 3.3, i % 2 == 0 ? 10 : 25.6, PL_LINETO);
    add(10, 10, PL_CLOSEFIGURE);
    add(20, 60, PL_MOVETO);
    for (int i = 0; i < 29; ++i) {
        add(24 + i * 9.1, 90, PL_BEZIERTO);
        add(27 + i * 9.1, 40, PL_BEZIERTO);
        add(29 + i * 9.1, 61.3, PL_BEZIERTO);
    }
    // Two controls and the close point form the last triple, which must end at the moveto (20, 60)
    // and not at the close point's (0, 0).
    add(150, 120, PL_BEZIERTO);
    add(60, 130, PL_BEZIERTO);
    add(0, 0, PL_CLOSEFIGURE);
    add(200, 200, PL_MOVETO);
    add(200, 200, PL_CLOSEFIGURE);
    add(5, 150, PL_MOVETO);
    for (int i = 1; i < 80; ++i)
        add(5 + i * 3.7, i % 2 == 0 ? 150 : 171.2, PL_LINETO);
    return path;
}

// What the item's outline looks like fed edge by edge through the screen's path sink, painted
// as DrawInRect paints it.
void PaintThroughPathSink(CPolyLine& path, CDC* pDC, TestView& view)
{
    pDC->BeginPath();
    CDCPathSink screen(pDC, &view);
    CMatrixPathSink sink(screen, CFMatrix());
    CPointListEdgeCursor cursor(path.m_PointList, CPointListEdgeCursor::kTriplesStrict);
    CPathEdge edge;
    // Steps that are neither an edge nor the end are passed over, and the walk goes on.
    for (int step; (step = cursor.Next(edge)) != CPointListEdgeCursor::kStepEnd;)
        if (step == CPointListEdgeCursor::kStepEdge)
            FeedEdge(edge, sink);
    // The path must be ended before it can be painted. The pen and brush selected at the time of
    // painting are the ones used, so they can be made after this.
    pDC->EndPath();
    CPen pen;
    CreateLineCharacterPen(&pen, &path.m_LineCharacter, &view);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush brush(path.m_FillStruct.m_Color.GetCachedRGB());
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->SetPolyFillMode(ALTERNATE);
    // Either call uses up the DC's path, so exactly one of them may run.
    if (path.m_FillStruct.m_nKind != FILL_NONE)
        pDC->StrokeAndFillPath();
    else
        pDC->StrokePath();
    // The old objects go back before the pen and brush leave scope, since GDI objects should not
    // be deleted while selected into a DC.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

} // namespace

TEST_F(ItemTest, PathDrawsTheSamePixelsAsItsOutlineFedPointByPoint)
{
    struct Case {
        double dZoom;
        double dWidth;
        int nFill;
    };
    for (const Case& c : {Case{1.0, 0.3, FILL_NONE}, Case{1.37, 0.5, FILL_NONE}, Case{0.83, 2.6, FILL_NONE},
                          Case{1.37, 1.4, FILL_EVENODD}}) {
        TestView view;
        view.m_Coords.m_Zoom.m_dZoom = c.dZoom;
        auto path = ManyPointPath();
        path->m_LineCharacter.m_dWidth = c.dWidth;
        path->m_FillStruct.m_nKind = c.nFill;
        SetColorRGB(&path->m_FillStruct.m_Color, "Green", 40, 160, 90);
        Canvas drawn(view), fed(view);
        const AssertWatch asserts;
        // The rectangle contains the whole path, whose points lie between 0 and 300, so no part
        // may be left out for being outside it.
        path->DrawInRect(&drawn.dc, &view, CFRect(-1000, -1000, 1000, 1000));
        PaintThroughPathSink(*path, &fed.dc, view);
        EXPECT_EQ(asserts.Fired(), 0);
        EXPECT_GT(drawn.CountDark(), 1000) << "zoom " << c.dZoom;
        EXPECT_TRUE(drawn.DarkMask() == fed.DarkMask()) << "zoom " << c.dZoom << ", width " << c.dWidth;
        // The masks tell just dark from light, so a wrong fill colour could pass them. Full pixel
        // values are compared on every third row, and the first difference ends the test.
        for (int y = 0; y < view.m_nHeight; y += 3)
            for (int x = 0; x < view.m_nWidth; ++x)
                ASSERT_EQ(drawn.Pixel(x, y), fed.Pixel(x, y)) << x << ", " << y << " at zoom " << c.dZoom;
    }
}
