// The locate tool: grid nodes, guideline feet and crossings, the order outline, guideline,
// grid, the guideline hit test, clipping a guideline to the view, and the stored guidelines.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/items/gpolyline.h"
#include "tests/document/doctest.h"
#include "tests/items/itemtest.h"
#include "platform/gdi/dc.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using itemtest::BoxPath;
using itemtest::TestView;
using testsupport::Store;
using testsupport::ToHex;

namespace {

// Points are 1/72 inch and an inch counts here as 25.3995 mm, so 1 mm is about 2.8347 points. The
// grid tests compare to within 1e-9; with 25.4 instead, a node at 4 mm would already be off by
// about 0.0002 points and fail.
constexpr double kPointsPerMm = 72.0 / 25.3995;

// The fixture is itself the owner the tool asks for the drawing, so items a test adds to `all` are
// what the tool snaps to. Guidelines go straight into the tool's own list, and the view supplies
// the zoom that turns document distances into pixels.
class LocateToolTest : public itemtest::ItemTest, public CLocateToolOwner {
protected:
    LocateToolTest()
    {
        all.m_pDoc = &doc;
        layer = all.AddLayer("Layer");
        tool.m_pOwner = this;
    }
    CAllLayer* GetCurrentDrawing() override { return &all; }
    // The direction need not have unit length: tests pass (0, 2) and (3, 4), and distances must
    // come out the same as for a normalised one. The tool's list holds the new guideline; the
    // tests delete none of them and use the returned pointer just for comparison.
    GUIDELINE* AddGuide(double x, double y, double dx, double dy, short nType = 2)
    {
        GUIDELINE* p = new GUIDELINE;
        p->m_nType = nType;
        p->m_ptOrigin = CFPoint(x, y);
        p->m_vDirection = CFVector(dx, dy);
        tool.m_GuideLineList.AddTail(p);
        return p;
    }
    // Asks for a snap with a reach of 8 pixels and checks the returned flag on the way. EXPECT is
    // used because a gtest ASSERT cannot stand in a function that returns a value, so the point
    // comes back even after a mismatch.
    CFPoint Snap(double x, double y, BOOL bExpected = TRUE)
    {
        // A start value far from any test point, so that a call that leaves the output unwritten
        // shows up in the coordinate checks.
        CFPoint out(-1e9, -1e9);
        EXPECT_EQ(tool.SnapPoint(&view, CFPoint(x, y), &out, 8), bExpected) << x << ", " << y;
        return out;
    }

    doctest::TestDocument doc;
    CAllLayer all;
    CLayer* layer = nullptr;
    CLocateTool tool;
    TestView view;
};

} // namespace

TEST_F(LocateToolTest, NothingSnapsWithTheSwitchesOff)
{
    // The guideline and the box edges are both half a point from (0.5, 0.5), well in reach, so
    // nothing but the switches keeps the point from moving. The output must still be filled, with
    // the input point.
    AddGuide(0, 0, 1, 0);
    all.AddItem(BoxPath(0, 0, 10, 10));
    EXPECT_TRUE(tool.IsSnapOff());
    const CFPoint p = Snap(0.5, 0.5, FALSE);
    EXPECT_EQ(p.x, 0.5);
    EXPECT_EQ(p.y, 0.5);
}

TEST_F(LocateToolTest, GridNodesAreNearestWithHalvesAwayFromZero)
{
    tool.m_bSnapToGrid = TRUE;
    EXPECT_FALSE(tool.IsSnapOff());
    struct Case {
        double mm, node;
    };
    // The cells are 1 mm by default. The negated y runs each case with the opposite sign too. The
    // halves tell rounding rules apart: -0.5 must give -1, where floor(x + 0.5) would give 0.
    for (const Case& c : {Case{1.6, 2}, Case{1.4, 1}, Case{-1.6, -2}, Case{-1.4, -1}, Case{0.5, 1}, Case{-0.5, -1}, Case{0, 0}}) {
        const CFPoint p = Snap(c.mm * kPointsPerMm, -c.mm * kPointsPerMm);
        EXPECT_NEAR(p.x, c.node * kPointsPerMm, 1e-9) << c.mm;
        EXPECT_NEAR(p.y, -c.node * kPointsPerMm, 1e-9) << c.mm;
    }
    // 250 cells per metre: 4 mm cells.
    tool.m_dGridX = tool.m_dGridY = 250.0;
    // 5 mm is 1.25 cells of 4 mm, so the nearest node is number 1, at 4 mm.
    EXPECT_NEAR(Snap(5.0 * kPointsPerMm, 7.0 * kPointsPerMm).x, 4.0 * kPointsPerMm, 1e-9);
}

TEST_F(LocateToolTest, GuidelineCrossingOnlyWhenItIsInReach)
{
    tool.m_bSnapToGuideLines = TRUE;
    AddGuide(0, 0, 1, 0);  // y = 0
    // A direction of length 2, so a distance or foot worked out without dividing by the length
    // would show.
    AddGuide(0, 0, 0, 2);  // x = 0
    // Both lines in reach and the crossing too.
    CFPoint p = Snap(3, 2);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    // Both lines within 8 pixels but the crossing 8.06 away: the foot on the nearer line.
    p = Snap(7, 4);
    EXPECT_NEAR(p.x, 7.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    // At zoom 2 the same document distances are twice the pixels: out of reach.
    view.m_Coords.m_Zoom.m_dZoom = 2.0;
    // 5 points at zoom 2 are 10 pixels from each line. At zoom 1 the same point would have
    // snapped.
    Snap(5, 5, FALSE);
}

TEST_F(LocateToolTest, ParallelGuidelinesGiveTheNearerFoot)
{
    tool.m_bSnapToGuideLines = TRUE;
    AddGuide(0, 0, 1, 1);
    AddGuide(0, 4, 2, 2);
    // The lines are y = x and y = x + 4, at distances of about 2.12 and 0.71 from (1, 4). They
    // have no crossing to solve for, since (2, 2) is a multiple of (1, 1), so the foot on the
    // second line, (0.5, 4.5), is the answer.
    const CFPoint p = Snap(1, 4);
    EXPECT_NEAR(p.x, 0.5, 1e-12);
    EXPECT_NEAR(p.y, 4.5, 1e-12);
}

TEST_F(LocateToolTest, OutlineBeforeGuidelineBeforeGrid)
{
    tool.m_bSnapToObjects = tool.m_bSnapToGuideLines = tool.m_bSnapToGrid = TRUE;
    // The last argument is the line width. At zero the outline lies exactly on the coordinates, so
    // the left edge is at x = 100.
    all.AddItem(BoxPath(100, 100, 200, 200, 0.0));
    AddGuide(103, 0, 0, 1, 1);
    // The box's left edge is 2 away, the guideline 1: the outline wins.
    CFPoint p = Snap(102, 150);
    EXPECT_NEAR(p.x, 100.0, 1e-9);
    EXPECT_NEAR(p.y, 150.0, 1e-9);
    // Away from the box: the guideline.
    p = Snap(104, 30.3);
    EXPECT_NEAR(p.x, 103.0, 1e-12);
    EXPECT_NEAR(p.y, 30.3, 1e-12);
    // Neither: the grid.
    p = Snap(30.3, 50.2);
    // The same cell serves both axes because the default grid is square. std::round also takes
    // halves away from zero, as the tool does. With 1 mm cells, 30.3 is 10.69 cells and goes to
    // node 11, at about 31.18; 50.2 goes to node 18, at about 51.02.
    const double cell = tool.GetCellWidth();
    EXPECT_NEAR(p.x, std::round(30.3 / cell) * cell, 1e-9);
    EXPECT_NEAR(p.y, std::round(50.2 / cell) * cell, 1e-9);
}

TEST_F(LocateToolTest, HiddenLayersAreNoTargetsLockedOnesAre)
{
    tool.m_bSnapToObjects = TRUE;
    all.AddItem(BoxPath(100, 100, 200, 200, 0.0));
    // A lock stops an item from being hit or selected, but it can still be aligned to.
    layer->SetLocked(1);
    EXPECT_NEAR(Snap(102, 150).x, 100.0, 1e-9);
    layer->SetVisible(0);
    // The layer is still locked here; hiding it is what takes its outline away. The point comes
    // back as it went in.
    EXPECT_EQ(Snap(102, 150, FALSE).x, 102.0);
}

TEST_F(LocateToolTest, GuidelineHitWithinEightPixels)
{
    AddGuide(0, 0, 1, 0);
    GUIDELINE* pSlanted = AddGuide(0, 20, 3, 4);
    POSITION pos = nullptr;
    // The limit is exclusive: a distance of exactly 8 pixels misses, and the position stays null.
    // The slanted line is 56.8 away here and plays no part.
    EXPECT_FALSE(tool.HitTestGuideLine(&view, CFPoint(50, -8.0), &pos));
    EXPECT_EQ(pos, nullptr);
    EXPECT_TRUE(tool.HitTestGuideLine(&view, CFPoint(50, -7.9), &pos));
    EXPECT_EQ(pos, tool.m_GuideLineList.GetHeadPosition());
    // (4, 17) is 5 from the slanted line through (0, 20) along (3, 4) and 17 from y = 0.
    EXPECT_TRUE(tool.HitTestGuideLine(&view, CFPoint(4, 17), &pos));
    EXPECT_EQ(tool.m_GuideLineList.GetAt(pos), pSlanted);
    view.m_Coords.m_Zoom.m_dZoom = 0.5;
    // At zoom 0.5 a distance of 15 points is 7.5 pixels, within the limit again; the slanted line
    // is 61 points, or 30.5 pixels, away.
    EXPECT_TRUE(tool.HitTestGuideLine(&view, CFPoint(50, -15.0), &pos));
    EXPECT_EQ(pos, tool.m_GuideLineList.GetHeadPosition());
}

TEST_F(LocateToolTest, GuidelinesClipToTheVisibleRectangle)
{
    const CFRect visible(0, 0, 100, 50);
    CFPoint p1, p2;
    struct Case {
        CFPoint origin;
        CFVector direction;
        BOOL bVisible;
        CFPoint a, b;
    };
    // The origin may lie anywhere on the line, also outside the rectangle, and the sign of the
    // direction does not matter: the left end comes first, and for a vertical line the end with
    // the smaller y. Through (100, 0) along (-2, 1) the line reaches x = 0 at y = 50, so the
    // result runs from (0, 50) to (100, 0). The line from (0, 80) stays between y = 80 and 90,
    // below the rectangle, and a zero direction describes no line.
    const Case cases[] = {
        {CFPoint(30, 999), CFVector(0, 1), TRUE, CFPoint(30, 0), CFPoint(30, 50)},
        {CFPoint(-5, 20), CFVector(-2, 0), TRUE, CFPoint(0, 20), CFPoint(100, 20)},
        {CFPoint(0, 0), CFVector(1, 1), TRUE, CFPoint(0, 0), CFPoint(50, 50)},
        {CFPoint(100, 0), CFVector(-2, 1), TRUE, CFPoint(0, 50), CFPoint(100, 0)},
        {CFPoint(0, 80), CFVector(1, 0.1), FALSE, CFPoint(), CFPoint()},
        {CFPoint(0, 0), CFVector(0, 0), FALSE, CFPoint(), CFPoint()},
    };
    for (const Case& c : cases) {
        // An ASSERT, since the coordinates mean nothing when the visibility is wrong. For an
        // invisible line the end points are not compared.
        ASSERT_EQ(ClipGuideLine(visible, c.origin, c.direction, &p1, &p2), c.bVisible);
        if (!c.bVisible)
            continue;
        EXPECT_NEAR(p1.x, c.a.x, 1e-9);
        EXPECT_NEAR(p1.y, c.a.y, 1e-9);
        EXPECT_NEAR(p2.x, c.b.x, 1e-9);
        EXPECT_NEAR(p2.y, c.b.y, 1e-9);
    }
}

TEST(GuidelineArchiveTest, StoredFormAndTheLongListEscape)
{
    GUIDELINE guide;
    guide.m_nType = 3;
    guide.m_ptOrigin = CFPoint(1.5, -2.0);
    guide.m_vDirection = CFVector(0.0, 1.0);
    // Stored through a pointer, the object gets its class information in front, which lets the
    // load below create it. The fields follow in a fixed order: origin, direction, and the type
    // last as two bytes. Changing that order or a width makes existing documents unreadable.
    const std::string bytes = Store([&](CArchive& ar) { ar << &guide; });
    EXPECT_EQ(ToHex(bytes), "ffff0100090047554944454c494e45"
                            "000000000000f83f"
                            "00000000000000c0"
                            "0000000000000000"
                            "000000000000f03f"
                            "0300");
    GUIDELINE* pLoaded = nullptr;
    // Loading through a pointer allocates a new object, which the test owns and deletes at the
    // end.
    testsupport::Load(bytes, [&](CArchive& ar) { ar >> pLoaded; });
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->m_nType, 3);
    EXPECT_EQ(pLoaded->m_ptOrigin.x, 1.5);
    EXPECT_EQ(pLoaded->m_ptOrigin.y, -2.0);
    EXPECT_EQ(pLoaded->m_vDirection.y, 1.0);
    delete pLoaded;

    CLocateTool tool;
    // 70000 does not fit the 16-bit count that normally leads a list. The count is then written as
    // ffff followed by 32 bits: 70000 is 0x11170, which gives 70 11 01 00 with the low byte first.
    for (int i = 0; i < 70000; ++i)
        tool.m_GuideLineList.AddTail(new GUIDELINE);
    const std::string list = Store([&](CArchive& ar) { tool.m_GuideLineList.Serialize(ar); });
    EXPECT_EQ(ToHex(list.substr(0, 6)), "ffff70110100");
    CLocateTool loaded;
    testsupport::Load(list, [&](CArchive& ar) { loaded.m_GuideLineList.Serialize(ar); });
    EXPECT_EQ(loaded.m_GuideLineList.GetCount(), 70000);
}

namespace {

// The columns of the view's surface that hold a blue dot, left to right.
std::vector<int> BlueColumns(TestView& view)
{
    const std::vector<COLORREF> pixels = view.SurfacePixels();
    std::vector<int> columns;
    for (int x = 0; x < view.m_nWidth; ++x) {
        for (int y = 0; y < view.m_nHeight; ++y) {
            // The surface is stored row after row, so a pixel's index is y times the width plus x.
            // Only pure blue counts; a blended shade would be passed over.
            if (pixels[size_t(y) * view.m_nWidth + x] == RGB(0, 0, 255)) {
                columns.push_back(x);
                // One blue pixel is enough for a column, so no column is listed twice and the gaps
                // between neighbours are at least 1.
                break;
            }
        }
    }
    return columns;
}

} // namespace

TEST_F(LocateToolTest, GridDotsThinToAboutOnePerQuarterInch)
{
    platform::ui::CTestDriver driver;
    TestView grid(240, 240);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "View", WS_POPUP, 0, 0, 240, 240, nullptr, nullptr));
    grid.m_pWindow = &window;
    tool.m_bShowGrid = TRUE;
    const double cell = tool.GetCellWidth();
    struct Case {
        double zoom;  // pixels per point
        int minStep, maxStep;
    };
    // 240 pixels at 96 per inch are 10 quarter inches: about 100 cells across thin to every
    // tenth node, 4 cells across show every node.
    for (const Case& c : {Case{240.0 / (100 * cell), 9, 11}, Case{240.0 / (4 * cell), 1, 1}}) {
        // Dots left from the case before would be counted as columns of this one.
        grid.ClearSurface();
        grid.m_Coords.m_Zoom.m_dZoom = c.zoom;
        CDC* pDC = grid.GetViewDC();
        tool.DrawGrid(pDC, &grid);
        grid.ReleaseViewDC(pDC);
        const std::vector<int> columns = BlueColumns(grid);
        // Checked before front() is read, which needs a column to be there. Even the coarse case
        // has dots at 0, 60, 120 and 180.
        ASSERT_GE(columns.size(), 3u) << c.zoom;
        // The first column is at the window's left edge (node 0 at the document origin).
        EXPECT_EQ(columns.front(), 0);
        for (size_t i = 1; i < columns.size(); ++i) {
            // The pixel gap turned back into cells. A dot sits on a whole pixel, which at 2.4
            // pixels per cell shifts a gap by up to about 0.42 cells; the margin of 0.5 below
            // covers that.
            const double cells = (columns[i] - columns[i - 1]) / (cell * c.zoom);
            EXPECT_GE(cells, c.minStep - 0.5) << c.zoom;
            EXPECT_LE(cells, c.maxStep + 0.5) << c.zoom;
        }
    }
    // Half a cell per metre means cells 2 m wide. Nothing at all is drawn then, not even node 0,
    // which the cases above showed at the left edge.
    tool.m_dGridX = 0.5;
    grid.ClearSurface();
    CDC* pDC = grid.GetViewDC();
    tool.DrawGrid(pDC, &grid);
    grid.ReleaseViewDC(pDC);
    EXPECT_TRUE(BlueColumns(grid).empty());
    window.DestroyWindow();
}

TEST_F(LocateToolTest, GuidelinesAreDrawnOnlyWhenShown)
{
    platform::ui::CTestDriver driver;
    TestView lines(200, 100);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "View", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    lines.m_pWindow = &window;
    AddGuide(50, 0, 0, 1, 1);
    // The guideline is in the list and crosses the surface, so the blank result comes from the
    // switch alone.
    tool.m_bShowGuideLines = FALSE;
    CDC* pDC = lines.GetViewDC();
    tool.DrawGuideLines(pDC, &lines);
    EXPECT_TRUE(BlueColumns(lines).empty());
    tool.m_bShowGuideLines = TRUE;
    tool.DrawGuideLines(pDC, &lines);
    lines.ReleaseViewDC(pDC);
    // The line at x = 50 and its end markers, 6 pixels across.
    EXPECT_EQ(BlueColumns(lines), (std::vector<int>{47, 48, 49, 50, 51, 52, 53}));
    window.DestroyWindow();
}
