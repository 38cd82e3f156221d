// The linear relief: the hatch lines of GenerateRelief judged against the outlines' own
// point-in-path test, the bump's shape, and the relief item's stored form, hits and output.
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/reliefgen.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace itemtest;

namespace {

std::unique_ptr<CPolyLine> Polyline(std::initializer_list<CFPoint> points, BOOL bClosed)
{
    CFigure figure;
    int type = PL_MOVETO;
    for (const CFPoint& p : points) {
        figure.m_PointArray.Add(CPLPoint(p, type));
        type = PL_LINETO;
    }
    if (bClosed)
        figure.m_PointArray.Add(CPLPoint(*points.begin(), PL_CLOSEFIGURE));
    auto item = std::make_unique<CPolyLine>();
    FigureToPolyLine(figure, item.get());
    return item;
}

std::unique_ptr<CRectangle> Frame()
{
    return std::make_unique<CRectangle>(CFPoint(20, 20), CFPoint(300, 220), 0.0);
}

CClosePath ClosedOutline(CGItem& item)
{
    CPath path;
    item.GetPath(path);
    CClosePath closed;
    closed.Append(path.m_FigureArray[0].m_PointArray);
    return closed;
}

// The figures of the relief lines that lie on the hatch line y (horizontal lines).
std::vector<const CFigure*> FiguresOnLine(const CPath& relief, double y)
{
    std::vector<const CFigure*> out;
    for (INT_PTR i = 0; i < relief.m_FigureArray.GetSize(); ++i)
        if (std::fabs(relief.m_FigureArray[i].m_PointArray[0].y - y) < 1e-9)
            out.push_back(&relief.m_FigureArray[i]);
    return out;
}

} // namespace

TEST(ReliefParamTest, OffsetKeepsItsSignAndDirectionIsNormalized)
{
    struct Case {
        double offset, expected;
    } cases[] = {{-3, -3}, {23, 3}, {7, 7}, {-23, -3}};
    for (const Case& c : cases) {
        const Relief_Param param(10.0, CFVector(3, 4), c.offset, 5.0, 1.0);
        EXPECT_DOUBLE_EQ(param.m_dOffset, c.expected) << c.offset;
        EXPECT_DOUBLE_EQ(param.m_vDirection.x, 0.6);
        EXPECT_DOUBLE_EQ(param.m_vDirection.y, 0.8);
    }
}

TEST(ReliefCrossingTest, ItemsCrossedFromTheirOwnGeometry)
{
    CLine line(CFPoint(10, -10), CFPoint(10, 10));
    CCircle circle(CFPoint(50, 0), 5);
    CRectangle rect(CFPoint(100, -20), CFPoint(120, 20), 4.0);
    CEllipse ellipse(CFPoint(150, 0), CFPoint(170, 0), 3.0);
    CArray<Relief_SectPoint> sects;
    for (CGItem* p : std::initializer_list<CGItem*>{&line, &circle, &rect, &ellipse})
        IntersectLineWithItem(CFPoint(0, 0), CFVector(1, 0), p, sects);
    SortSectPoints(sects);
    const double expected[] = {10, 45, 55, 100, 120, 150, 170};
    ASSERT_EQ(sects.GetSize(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(sects[i].m_dParam, expected[i], 1e-9) << i;
        EXPECT_EQ(sects[i].m_nFigure, -1);
    }
    EXPECT_EQ(sects[0].m_pItem, &line);
    EXPECT_EQ(sects[6].m_pItem, &ellipse);
    // A line through the centre crosses the rectangle's two vertical sides only.
    sects.RemoveAll();
    IntersectLineWithItem(CFPoint(0, 30), CFVector(1, 0), &rect, sects);
    EXPECT_EQ(sects.GetSize(), 0);
}

TEST(ReliefBumpTest, RampsAndPlateau)
{
    struct Case {
        CFPoint B;
        double r;
    } cases[] = {{CFPoint(100, 0), 5.0}, {CFPoint(20, 0), 2.5}};
    for (const Case& c : cases) {
        CFigure bump;
        BuildBump(CFPoint(0, 0), c.B, 1.0, 10.0, bump);
        const double r = c.r, bx = c.B.x;
        const CPLPoint expected[] = {{CFPoint(0, 0), PL_MOVETO},          {CFPoint(r, 0), PL_BEZIERTO},         {CFPoint(r, 2 * r), PL_BEZIERTO},
                                     {CFPoint(2 * r, 2 * r), PL_BEZIERTO},  {CFPoint(bx - 2 * r, 2 * r), PL_LINETO},
                                     {CFPoint(bx - r, 2 * r), PL_BEZIERTO}, {CFPoint(bx - r, 0), PL_BEZIERTO},    {CFPoint(bx, 0), PL_BEZIERTO}};
        ASSERT_EQ(bump.m_PointArray.GetSize(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(bump.m_PointArray[i].x, expected[i].x, 1e-12) << i;
            EXPECT_NEAR(bump.m_PointArray[i].y, expected[i].y, 1e-12) << i;
            EXPECT_EQ(bump.m_PointArray[i].type, expected[i].type) << i;
        }
    }
    // The plateau lies on the left of A -> B.
    CFigure down;
    BuildBump(CFPoint(0, 0), CFPoint(0, -100), 1.0, 10.0, down);
    EXPECT_NEAR(down.m_PointArray[4].x, 10.0, 1e-12);
    // Without length there is no direction to rise in: the bump is the lone point.
    CFigure none;
    BuildBump(CFPoint(3, 4), CFPoint(3, 4), 1.0, 10.0, none);
    EXPECT_EQ(none.m_PointArray.GetSize(), 1);
}

// A frame with a circle inside: every flat piece of a hatch line lies outside the circle and
// every raised piece above a chord inside it, by the circle outline's own point test. The
// line through the centre meets the circle at two of its nodes, which the walker finds on both
// segments meeting there; counted twice they used to cancel the bump on that line.
TEST(GenerateReliefTest, FrameWithCircleRaisesExactlyTheChords)
{
    auto frame = Frame();
    CCircle circle(CFPoint(160, 120), 60);
    CArray<CGItem*> items;
    items.Add(frame.get());
    items.Add(&circle);
    const double h = 6.0;
    const Relief_Param param(10.0, CFVector(1, 0), 0.0, h, 1.0);
    CPath relief;
    GenerateRelief(param, items, relief);

    CClosePath disc = ClosedOutline(circle);
    int nRaised = 0, nLines = 0;
    for (int k = 2; k <= 22; ++k) {
        const double y = 10.0 * k;
        const std::vector<const CFigure*> figures = FiguresOnLine(relief, y);
        SCOPED_TRACE(y);
        // One figure per line: the frame delimits it and the circle only raises it.
        ASSERT_EQ(figures.size(), 1u);
        ++nLines;
        const CArray<CPLPoint>& pts = figures[0]->m_PointArray;
        EXPECT_NEAR(pts[0].x, 20.0, 1e-9);
        EXPECT_NEAR(pts[pts.GetSize() - 1].x, 300.0, 1e-9);
        const bool bCrossesCircle = std::fabs(y - 120.0) < 60.0;
        int nPlateaus = 0;
        for (INT_PTR i = 1; i < pts.GetSize(); ++i) {
            ASSERT_TRUE(std::isfinite(pts[i].x) && std::isfinite(pts[i].y));
            if (pts[i].type != PL_LINETO)
                continue;
            const CFPoint a = pts[i - 1], b = pts[i];
            const CFPoint mid(0.5 * (a.x + b.x), y);
            if (a.y == y && b.y == y) {
                EXPECT_TRUE(disc.IsPointOutside(mid)) << mid.x;
            } else {
                ++nPlateaus;
                EXPECT_NEAR(a.y, y + h, 1e-9);
                EXPECT_FALSE(disc.IsPointOutside(mid)) << mid.x;
            }
        }
        EXPECT_EQ(nPlateaus, bCrossesCircle ? 1 : 0);
        nRaised += nPlateaus;
    }
    EXPECT_EQ(nLines, 21);
    EXPECT_EQ(nRaised, 11);
    // Nothing but lines inside the frame: the spare lines beyond the bounds cross nothing.
    EXPECT_EQ(relief.m_FigureArray.GetSize(), 21);
}

// A line that only touches a closed outline at a node (the tip of a diamond) keeps both
// crossings there: an entry and an exit at one point, which raise nothing.
TEST(GenerateReliefTest, TouchAtANodeRaisesNothing)
{
    auto frame = Frame();
    auto diamond = Polyline({CFPoint(160, 60), CFPoint(200, 100), CFPoint(160, 140), CFPoint(120, 100)}, TRUE);
    CArray<CGItem*> items;
    items.Add(frame.get());
    items.Add(diamond.get());
    CPath relief;
    GenerateRelief(Relief_Param(10.0, CFVector(1, 0), 0.0, 4.0, 1.0), items, relief);
    for (const double y : {60.0, 140.0}) {
        const std::vector<const CFigure*> top = FiguresOnLine(relief, y);
        ASSERT_EQ(top.size(), 1u);
        for (INT_PTR i = 0; i < top[0]->m_PointArray.GetSize(); ++i)
            EXPECT_EQ(top[0]->m_PointArray[i].y, y);
    }
    // Through the side nodes (120, 100) and (200, 100) the diamond is crossed once each.
    const std::vector<const CFigure*> middle = FiguresOnLine(relief, 100.0);
    ASSERT_EQ(middle.size(), 1u);
    double top = 0.0;
    for (INT_PTR i = 0; i < middle[0]->m_PointArray.GetSize(); ++i)
        top = std::max(top, middle[0]->m_PointArray[i].y);
    EXPECT_NEAR(top, 104.0, 1e-9);
}

TEST(GenerateReliefTest, OpenOutlineCutsAGapAndAnOutlineAloneGivesChords)
{
    auto frame = Frame();
    auto roof = Polyline({CFPoint(100, 40), CFPoint(160, 200), CFPoint(220, 40)}, FALSE);
    CArray<CGItem*> items;
    items.Add(frame.get());
    items.Add(roof.get());
    CPath relief;
    GenerateRelief(Relief_Param(10.0, CFVector(1, 0), 5.0, 4.0, 1.0), items, relief);
    // y = 115 crosses the roof at x = 128.125 and 191.875.
    const std::vector<const CFigure*> cut = FiguresOnLine(relief, 115.0);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_NEAR(cut[0]->m_PointArray[1].x, 128.125, 1e-9);
    EXPECT_NEAR(cut[1]->m_PointArray[0].x, 191.875, 1e-9);
    EXPECT_NEAR(cut[1]->m_PointArray[1].x, 300.0, 1e-9);

    CArray<CGItem*> alone;
    alone.Add(frame.get());
    GenerateRelief(Relief_Param(10.0, CFVector(1, 0), 5.0, 4.0, 1.0), alone, relief);
    EXPECT_EQ(relief.m_FigureArray.GetSize(), 20);
    for (INT_PTR i = 0; i < relief.m_FigureArray.GetSize(); ++i)
        EXPECT_EQ(relief.m_FigureArray[i].m_PointArray.GetSize(), 2);

    CArray<CGItem*> none;
    GenerateRelief(Relief_Param(10.0, CFVector(1, 0), 5.0, 4.0, 1.0), none, relief);
    EXPECT_EQ(relief.m_FigureArray.GetSize(), 0);
}

TEST(GenerateReliefTest, SlantedLinesStayInsideTheFrame)
{
    auto frame = Frame();
    CCircle circle(CFPoint(160, 120), 50);
    CArray<CGItem*> items;
    items.Add(frame.get());
    items.Add(&circle);
    CPath relief;
    GenerateRelief(Relief_Param(7.0, CFVector(1, 1), 2.0, 5.0, 1.0), items, relief);
    EXPECT_GT(relief.m_FigureArray.GetSize(), 40);
    const CFRect r = relief.GetBoundRect();
    EXPECT_GE(r.left, 20.0 - 1e-9);
    EXPECT_LE(r.right, 300.0 + 1e-9);
    EXPECT_GE(r.top, 20.0 - 1e-9);
    EXPECT_LE(r.bottom, 220.0 + 1e-9);
}

class ReliefItemTest : public ItemTest {
protected:
    // The frame-and-circle relief as an item.
    std::unique_ptr<CRelief> MakeRelief()
    {
        auto frame = Frame();
        CCircle circle(CFPoint(160, 120), 60);
        CArray<CGItem*> items;
        items.Add(frame.get());
        items.Add(&circle);
        CPath path;
        GenerateRelief(Relief_Param(10.0, CFVector(1, 0), 5.0, 6.0, 1.0), items, path);
        return std::make_unique<CRelief>(path);
    }
};

TEST_F(ReliefItemTest, StoredFormRoundTripsByteForByte)
{
    auto relief = MakeRelief();
    relief->m_LineCharacter.m_dWidth = 0.5;
    const std::string stored = testsupport::Store([&](CArchive& ar) { ar << relief.get(); });
    CObject* pLoaded = nullptr;
    testsupport::Load(stored, [&](CArchive& ar) { ar >> pLoaded; });
    std::unique_ptr<CObject> owner(pLoaded);
    CRelief* pRelief = dynamic_cast<CRelief*>(pLoaded);
    ASSERT_NE(pRelief, nullptr);
    EXPECT_EQ(pRelief->GetItemType(), ITEM_RELIEF);
    ASSERT_EQ(pRelief->m_Points.GetSize(), relief->m_Points.GetSize());
    EXPECT_EQ(testsupport::Store([&](CArchive& ar) { ar << pRelief; }), stored);

    CPath a, b;
    relief->GetPath(a);
    pRelief->GetPath(b);
    EXPECT_EQ(a.m_FigureArray.GetSize(), b.m_FigureArray.GetSize());
}

TEST_F(ReliefItemTest, ClosingBezierEndsAtTheFigureStart)
{
    CRelief relief;
    const CPLPoint pts[] = {{CFPoint(0, 0), PL_MOVETO}, {CFPoint(10, 0), PL_LINETO}, {CFPoint(10, 20), PL_BEZIERTO}, {CFPoint(0, 20), PL_BEZIERTO},
                            {CFPoint(99, 99), PL_CLOSEFIGURE}};
    for (const CPLPoint& p : pts)
        relief.m_Points.Add(p);
    // Tight around the curve: its top is at y = 15, not the controls' 20; the stored
    // coordinates of the closepath play no part.
    const CFRect r = relief.GetBoundRect(1);
    EXPECT_NEAR(r.bottom, 15.0, 1e-9);
    EXPECT_NEAR(r.right, 10.0, 1e-9);
    EXPECT_NEAR(r.left, 0.0, 1e-9);
    const std::string ps = PostScriptOf(relief);
    EXPECT_NE(ps.find("10. 20. 0. 20. 0. 0. c"), std::string::npos) << ps;
    EXPECT_EQ(ps.find("99"), std::string::npos) << ps;
    EXPECT_NE(ps.find("cp"), std::string::npos);
    EXPECT_EQ(ps.find("fill"), std::string::npos);

    // A Bezier cut short by the end of a damaged list ends the walk.
    relief.m_Points.RemoveAt(3, 2);
    relief.SetBoundsValid(0);
    EXPECT_NEAR(relief.GetBoundRect(1).bottom, 0.0, 1e-9);
    PostScriptOf(relief);
}

TEST_F(ReliefItemTest, HitsAnywhereStrictlyInsideItsBounds)
{
    auto relief = MakeRelief();
    TestView view;
    view.m_Coords.m_Zoom.m_dZoom = 2.0;
    EXPECT_DOUBLE_EQ(relief->GetHitDistance(CFPoint(150, 117), &view), 3.5);
    EXPECT_DOUBLE_EQ(relief->GetHitDistance(CFPoint(400, 117), &view), 32767.0);
    relief->Offset(1000, 0);
    EXPECT_DOUBLE_EQ(relief->GetHitDistance(CFPoint(150, 117), &view), 32767.0);
    EXPECT_DOUBLE_EQ(relief->GetHitDistance(CFPoint(1150, 117), &view), 3.5);
}

TEST_F(ReliefItemTest, TransformsMoveEveryPoint)
{
    auto relief = MakeRelief();
    const CFRect before = relief->GetBoundRect(1);
    relief->Scale(2.0, 1.0);
    const CFRect scaled = relief->GetBoundRect(1);
    EXPECT_NEAR(scaled.Width(), 2.0 * before.Width(), 1e-6);
    EXPECT_NEAR(scaled.left + scaled.right, before.left + before.right, 1e-6);
    relief->Transform(CFMatrix(1, 0, 5, 0, 1, -5));
    EXPECT_NEAR(relief->GetBoundRect(1).top, scaled.top - 5, 1e-6);
    relief->Rotate(CFPoint(0, 0), M_PI);
    EXPECT_NEAR(relief->GetBoundRect(1).right, -(scaled.left + 5), 1e-6);
}

// The screen draws the relief in pieces of about fifty points; Ghostscript, judging the
// PostScript, must see the same line work.
TEST_F(ReliefItemTest, ScreenAndPostScriptDrawTheSameLines)
{
    auto relief = MakeRelief();
    relief->m_LineCharacter.m_dWidth = 2.0;
    TestView view;
    Canvas canvas(view);
    ASSERT_TRUE(relief->Draw(&canvas.dc, &view));
    testsupport::TempDir dir;
    const std::vector<bool> gs = GhostscriptMask(dir, *relief, view.m_nWidth, view.m_nHeight);
    ASSERT_EQ(gs.size(), size_t(view.m_nWidth) * view.m_nHeight);
    const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gs, canvas.DarkMask(), view.m_nWidth, view.m_nHeight);
    EXPECT_GT(cmp.dark, 5000);
    EXPECT_EQ(cmp.offOutline, 0);

    CRelief empty;
    EXPECT_FALSE(empty.Draw(&canvas.dc, &view));
    EXPECT_FALSE(empty.DrawPath(&canvas.dc, &view));
}

// A zero direction is not refused: its lines are degenerate and yield nothing unsafe.
TEST(GenerateReliefTest, ZeroDirectionStaysFinite)
{
    auto frame = Frame();
    CCircle circle(CFPoint(160, 120), 60);
    CArray<CGItem*> items;
    items.Add(frame.get());
    items.Add(&circle);
    CPath relief;
    GenerateRelief(Relief_Param(10.0, CFVector(0, 0), 0.0, 6.0, 1.0), items, relief);
    for (INT_PTR i = 0; i < relief.m_FigureArray.GetSize(); ++i)
        for (INT_PTR j = 0; j < relief.m_FigureArray[i].m_PointArray.GetSize(); ++j) {
            const CPLPoint& p = relief.m_FigureArray[i].m_PointArray[j];
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
}
