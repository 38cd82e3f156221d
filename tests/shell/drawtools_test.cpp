// The polygon, spiral, free-hand, zoom and block tools driven through the view with the
// mouse and keys, the block file commands, and picking a point.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/blockfile.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/generalcurve.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/zoomequaltool.h"
#include "Dudoviza/frame/zoomtool.h"
#include "Dudoviza/tools/freehandtool.h"
#include "Dudoviza/tools/loadblocktool.h"
#include "Dudoviza/tools/polygontool.h"
#include "Dudoviza/tools/spiraltool.h"
#include "Dudoviza/tools/tempshapes.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/screen.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/shell/programtest.h"
#include "platform/ui/windefs.h"
#include "tests/support/tempdir.h"
#include "tests/support/timerwnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

// The view of the drawing-view fixture with one object of each of these tools registered.
class ToolDrags : public drawingviewtest::DrawingView {
protected:
    CGItem* LastItem() const { return ItemCount() > 0 ? Item(ItemCount() - 1) : nullptr; }

    // Press, moves along the way and release, as a user drags.
    void DragSteps(CPoint from, CPoint to, UINT nFlags = 0, int nSteps = 4)
    {
        // The last step lands exactly on the release point, since the integer division is by
        // nSteps itself: from 100 to 300 in 4 steps the moves reach 150, 200, 250 and 300. The
        // release therefore adds no new position.
        m_driver.LButtonDown(m_pView, from, nFlags);
        for (int i = 1; i <= nSteps; ++i)
            m_driver.MouseMove(m_pView,
                               CPoint(from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps),
                               nFlags | MK_LBUTTON);
        m_driver.LButtonUp(m_pView, to, nFlags);
        m_driver.Pump();
    }
    // The bounds of a path's nodes: of a moveto followed by Bezier triples, every third
    // point; of a path of lines, every point.
    static CFRect NodeBounds(const CPolyLine& path)
    {
        // The path must hold at least one point, because the rectangle starts from p[0]. In a
        // Bezier path index 0 is the moveto, 1 and 2 are control points and 3 is the next node, so
        // multiples of 3 are nodes. Control points are skipped because they may lie outside the
        // curve's box.
        std::vector<CPLPoint> p(path.m_PointList.begin(), path.m_PointList.end());
        CFRect r(p[0].x, p[0].y, p[0].x, p[0].y);
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i].type != PL_BEZIERTO || i % 3 == 0)
                r.IncludePoint(p[i].x, p[i].y);
        return r;
    }
    static void ExpectRect(const CFRect& r, const CFRect& expected, double tolerance = 1e-6)
    {
        EXPECT_NEAR(r.left, expected.left, tolerance);
        EXPECT_NEAR(r.top, expected.top, tolerance);
        EXPECT_NEAR(r.right, expected.right, tolerance);
        EXPECT_NEAR(r.bottom, expected.bottom, tolerance);
    }

    // Constructing a tool registers it, so choosing a shape is enough for the view to find its
    // tool. Being members of the derived class, the tools are destroyed before the base class's
    // driver and document.
    CLoadBlockTool m_blockTool;
    CPolygonTool m_polygonTool;
    CZoomTool m_zoomTool;
    CZoomEqualTool m_zoomEqualTool;
    CFreeHandTool m_freeHandTool;
    CSpiralTool m_spiralTool;
    testsupport::TempDir m_dir;
};

} // namespace

namespace {

using CTimerWnd = testsupport::CActOnTimerWnd;

} // namespace

TEST_F(ToolDrags, PickPointGivesTheSnappedClickAndGivesUpOnEscapeOrTheRightButton)
{
    m_doc.m_LocateTool.m_bSnapToGrid = 1;
    const CPoint click(301, 207);
    CFPoint expected;
    m_pView->SnapPoint(Doc(click), &expected);
    // Without this check a click that happened to lie on the grid would let the test pass even if
    // PickPoint did not snap.
    ASSERT_FALSE(IsSamePoint(expected, Doc(click))); // the grid moves it

    // PickPoint does not return until the pick ends, so its input has to be queued beforehand. The
    // letter key and the mouse move come first to show that neither ends the pick.
    m_driver.Later([&] {
        m_driver.KeyDown(m_pView, 'A');
        m_driver.MouseMove(m_pView, CPoint(250, 250));
        m_driver.LButtonDown(m_pView, click);
    });
    CFPoint picked;
    EXPECT_TRUE(m_pView->PickPoint(&picked));
    EXPECT_TRUE(IsSamePoint(picked, expected));

    // A value no click here would give, so that a write to the result by either abandoned pick is
    // noticed.
    const CFPoint untouched(-1, -1);
    picked = untouched;
    m_driver.Later([&] { m_driver.KeyDown(m_pView, VK_ESCAPE); });
    EXPECT_FALSE(m_pView->PickPoint(&picked));
    m_driver.Later([&] { m_driver.RButtonDown(m_pView, click); });
    EXPECT_FALSE(m_pView->PickPoint(&picked));
    EXPECT_TRUE(IsSamePoint(picked, untouched));
    // A capture left behind would keep sending the mouse to this view after the pick was over.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToolDrags, TheViewRepaintsWhileAPickWaits)
{
    CTimerWnd timer;
    ASSERT_TRUE(m_driver.CreateTopLevel(&timer, CRect(900, 0, 950, 50)));
    m_driver.Pump();
    m_pView->Invalidate(TRUE);
    // The click that ends the pick comes from another window's timer, 80 ms later. Until then the
    // wait has the invalidated view to paint; a loop that handled only mouse and key input would
    // leave the update region standing.
    timer.onTimer = [&] { m_driver.LButtonDown(m_pView, CPoint(100, 100)); };
    timer.SetTimer(1, 80);
    CFPoint picked;
    EXPECT_TRUE(m_pView->PickPoint(&picked));
    // Nothing ran since the pick returned: the paint came while it waited.
    CRect rcUpdate;
    EXPECT_FALSE(m_pView->GetUpdateRect(&rcUpdate));
}

TEST_F(ToolDrags, AQuitRequestEndsAPickAndStaysPosted)
{
    m_driver.Later([] { PostQuitMessage(3); });
    CFPoint picked;
    EXPECT_FALSE(m_pView->PickPoint(&picked));
    // The pick may not swallow the quit request: the loops outside it still have to see it in
    // order to end.
    EXPECT_TRUE(platform::ui::IsQuitPosted());
    // The request would otherwise stay posted and end the message loops of later tests.
    platform::ui::ResetQuit();
}

TEST_F(ToolDrags, APolygonDragFillsItsBoxAndUndoesInOneStep)
{
    // Four vertices at the box's side middles and corners: the nodes span the box exactly.
    struct Case {
        const char* name;
        int nMode;
        UINT nKey; // held through the drag
        int nPoints;
        CPoint expectedFrom, expectedTo; // the box in client pixels
    } cases[] = {
        {"polygon", kPolygonPlain, 0, 9, {100, 100}, {300, 220}},
        {"star-like", kPolygonStarLike, 0, 9, {100, 100}, {300, 220}},
        {"square with Shift", kPolygonPlain, VK_SHIFT, 9, {100, 100}, {300, 300}},
        {"centred with Ctrl", kPolygonPlain, VK_CONTROL, 9, {-100, -20}, {300, 220}},
    };
    // The drag is 200 by 120 pixels. Shift makes it a square on the longer side, so the box ends
    // at (300, 300). Ctrl takes the press as the centre, so the opposite corner is (100 - 200, 100
    // - 120) = (-100, -20), outside the window. The nine points are four vertices, four side nodes
    // and the start repeated to close the path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPolygonTool::s_nPolygonSides = 4;
        CPolygonTool::s_nPolygonMode = c.nMode;
        m_pView->OnToolPolygon();
        const int nItems = ItemCount();
        const int nUndo = UndoCount();
        m_driver.LButtonDown(m_pView, CPoint(100, 100));
        m_driver.MouseMove(m_pView, CPoint(200, 160), MK_LBUTTON);
        // The key goes down between two moves and comes up only after the button, so the tool has
        // to take up a key pressed in the middle of a drag and still apply it at the release.
        if (c.nKey != 0)
            m_driver.KeyDown(m_pView, c.nKey);
        m_driver.MouseMove(m_pView, CPoint(300, 220), MK_LBUTTON);
        m_driver.LButtonUp(m_pView, CPoint(300, 220));
        if (c.nKey != 0)
            m_driver.KeyUp(m_pView, c.nKey);
        m_driver.Pump();
        ASSERT_EQ(ItemCount(), nItems + 1);
        EXPECT_EQ(UndoCount(), nUndo + 1);
        auto* pPolygon = dynamic_cast<CPolygon*>(LastItem());
        ASSERT_NE(pPolygon, nullptr);
        const CPolyLine* pPath = &pPolygon->m_Outline;
        EXPECT_EQ(pPath->m_PointList.GetCount(), c.nPoints);
        CFRect expected;
        expected.SetRectPoints(Doc(c.expectedFrom), Doc(c.expectedTo));
        ExpectRect(NodeBounds(*pPath), expected);
        // A finished drag must leave neither the view's rubber band nor the tool's temporary
        // shape, since either would still point at the old drag when the next one starts.
        EXPECT_EQ(m_pView->m_pRubberBand, nullptr);
        EXPECT_EQ(m_polygonTool.m_pTemp, nullptr);
    }
    // Four polygons were drawn and one undo takes back just the last, which leaves three.
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 3);
    // Mode 0 ignores the "Convex" percentage: the side nodes sit on the edges.
    CPolygonTool::s_nPolygonMode = kPolygonPlain;
    CPolygonTool::s_nPolygonRatio = 10;
    // No tool is chosen again here: the polygon tool stays current after a drawing, and its four
    // sides still apply.
    DragSteps(CPoint(100, 100), CPoint(300, 300));
    auto* pPolygon = dynamic_cast<CPolygon*>(LastItem());
    ASSERT_NE(pPolygon, nullptr);
    const CPolyLine* pPath = &pPolygon->m_Outline;
    std::vector<CPLPoint> p(pPath->m_PointList.begin(), pPath->m_PointList.end());
    // With plain mode p[1] lies midway between the vertices p[0] and p[2]. If the ratio of 10 were
    // applied, it would move off that line's middle.
    EXPECT_NEAR(p[1].x, (p[0].x + p[2].x) / 2, 1e-9);
    EXPECT_NEAR(p[1].y, (p[0].y + p[2].y) / 2, 1e-9);
}

TEST_F(ToolDrags, AClickWithoutDragMakesNoPolygonOrSpiral)
{
    for (const int nShape : {kShapePolygon, kShapeSpiral}) {
        m_driver.SendCommand(m_pView, nShape == kShapePolygon ? ID_TOOL_POLYGON : ID_TOOL_SPIRAL);
        EXPECT_EQ(CDrawTool::s_nCurrentShape, nShape);
        // Press and release at one point give a box without size. Neither an item nor an empty
        // undo step may come of it.
        Click(CPoint(150, 150));
        m_driver.Pump();
        EXPECT_EQ(ItemCount(), 0);
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(ToolDrags, ASpiralFillsTheDraggedBoxAndAFlatDragMakesNone)
{
    m_pView->OnToolSpiral();
    m_spiralTool.SetRings(3);
    DragSteps(CPoint(120, 110), CPoint(360, 290));
    ASSERT_EQ(ItemCount(), 1);
    EXPECT_EQ(UndoCount(), 1);
    auto* pPath = dynamic_cast<CPolyLine*>(LastItem());
    ASSERT_NE(pPath, nullptr);
    // Twelve points for each of the three rings and one starting point make 37.
    EXPECT_EQ(pPath->m_PointList.GetCount(), 12 * 3 + 1);
    CFRect expected;
    expected.SetRectPoints(Doc(CPoint(120, 110)), Doc(CPoint(360, 290)));
    ExpectRect(NodeBounds(*pPath), expected, 1e-6);

    // This drag is 240 pixels wide but has no height, and one missing dimension is enough for the
    // spiral to be refused. The count stays at the one made above.
    DragSteps(CPoint(120, 110), CPoint(360, 110));
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(ToolDrags, TheRightButtonTakesTheRubberBandOffAndChoosesTheSelectTool)
{
    m_pView->OnToolPolygon();
    // Taken before the press, so that the comparison at the end covers every pixel the rubber band
    // touched.
    const QImage before = Surface();
    m_driver.LButtonDown(m_pView, CPoint(100, 100));
    m_driver.MouseMove(m_pView, CPoint(200, 180), MK_LBUTTON);
    // A second move makes the band replace itself once, so a trace of its first position would
    // show in the final picture too.
    m_driver.MouseMove(m_pView, CPoint(260, 200), MK_LBUTTON);
    EXPECT_TRUE(Surface() != before);
    // The left button is still down, so this abandons a drag in progress instead of following a
    // finished one.
    m_driver.RButtonDown(m_pView, CPoint(260, 200), MK_LBUTTON);
    m_driver.Pump();
    EXPECT_TRUE(Surface() == before);
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ToolDrags, AFreeHandStrokeBecomesOnePath)
{
    m_pView->OnToolFreeHand();
    const std::vector<CPoint> stroke = {{100, 100}, {120, 104}, {140, 112}, {160, 130}, {170, 150}, {172, 180}};
    // The press, five moves along the stroke and the move to the end are seven positions, and the
    // release repeats the last. Ending at (102, 98), near the start at (100, 100), adds the start
    // again as an eighth point.
    struct Case {
        const char* name;
        int nTolerance;
        CPoint end;
        int nPoints; // 0: nothing made
    } cases[] = {
        {"one node per position", 0, {180, 200}, 7},
        {"ended near its start closes on it", 0, {102, 98}, 8},
        {"fitted", 1, {180, 200}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFreeHandTool::s_nFreeHandTolerance = c.nTolerance;
        const int nItems = ItemCount();
        m_driver.LButtonDown(m_pView, stroke[0]);
        for (size_t i = 1; i < stroke.size(); ++i)
            m_driver.MouseMove(m_pView, stroke[i], MK_LBUTTON);
        m_driver.MouseMove(m_pView, c.end, MK_LBUTTON);
        m_driver.LButtonUp(m_pView, c.end);
        m_driver.Pump();
        ASSERT_EQ(ItemCount(), nItems + 1);
        auto* pPath = dynamic_cast<CPolyLine*>(LastItem());
        ASSERT_NE(pPath, nullptr);
        // How many points a fitted path needs is left open; only its two ends are held to the
        // stroke.
        if (c.nPoints > 0) {
            EXPECT_EQ(pPath->m_PointList.GetCount(), c.nPoints);
        }
        EXPECT_TRUE(IsSamePoint(pPath->m_PointList.GetHead(), Doc(stroke[0])));
        // The closed stroke ends on its starting point and not where the button was released.
        const CPoint end = c.end == CPoint(102, 98) ? stroke[0] : c.end;
        EXPECT_TRUE(IsSamePoint(pPath->m_PointList.GetTail(), Doc(end)));
    }
    EXPECT_EQ(UndoCount(), 3);

    // Two positions are no stroke; a locked layer takes none.
    const int nItems = ItemCount();
    // Drag makes a single move, so the tool sees only the press and one further position.
    Drag(CPoint(300, 300), CPoint(310, 305));
    m_driver.Pump();
    EXPECT_EQ(ItemCount(), nItems);
    Layer()->m_bLocked = 1;
    // This stroke has five positions, enough for a path, so only the lock can be what refuses it.
    DragSteps(CPoint(300, 300), CPoint(400, 380));
    EXPECT_EQ(ItemCount(), nItems);
}

TEST_F(ToolDrags, TheZoomToolStepsAroundTheClickAndFitsACtrlRectangle)
{
    m_pView->OnToolZoom();
    const double zoom = m_pView->m_Coords.m_Zoom.m_dZoom;
    CRect rc;
    m_pView->GetClientRect(&rc);
    // The document point has to be read before the click, because the zoom changes what the same
    // client pixel maps to.
    const CFPoint p = Doc(CPoint(200, 150));
    Click(CPoint(200, 150));
    m_driver.Pump();
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, 2 * zoom);
    // The clicked point must arrive within two screen pixels of the window's centre. Dividing by
    // the new zoom turns those pixels into document units.
    EXPECT_LT(ManhattanDistance(Doc(rc.CenterPoint()), p), 2.0 / m_pView->m_Coords.m_Zoom.m_dZoom);
    // Shift halves the zoom, which undoes the doubling exactly.
    Click(CPoint(200, 150), MK_SHIFT);
    m_driver.Pump();
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, zoom);

    // Ctrl: the rectangle's smaller scale, and a rectangle without area changes nothing.
    const CFRect box = m_pView->ClientToDocRect(100, 100, 300, 150);
    // Both scales are reckoned before the drag, while the old zoom still holds. In a client area
    // of 800 by 600, the 200 by 50 pixel rectangle would fit 4 times across and 12 times down, so
    // the smaller factor keeps all of it visible.
    const double expected = std::min(rc.Width() / box.Width(), rc.Height() / box.Height());
    m_driver.KeyDown(m_pView, VK_CONTROL);
    DragSteps(CPoint(100, 100), CPoint(300, 150), MK_CONTROL);
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, expected);
    const double fitted = m_pView->m_Coords.m_Zoom.m_dZoom;
    // With Ctrl a plain click is a rectangle without area, and must not fall back to the ordinary
    // doubling.
    Click(CPoint(100, 100), MK_CONTROL);
    m_driver.Pump();
    m_driver.KeyUp(m_pView, VK_CONTROL);
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, fitted);
}

TEST_F(ToolDrags, RectangleZoomIsBoundedAndALineZoomsByItsLength)
{
    double zoom = 5.0;
    // With no extent in either direction there is nothing to fit: the call fails and the caller's
    // 5.0 stays.
    EXPECT_FALSE(ZoomForRectangle(800, 600, CFRect(10, 10, 10, 10), &zoom));
    EXPECT_DOUBLE_EQ(zoom, 5.0);
    // A side of zero length is left out instead of being divided by, so the line zooms to 800 /
    // 200 = 4.
    EXPECT_TRUE(ZoomForRectangle(800, 600, CFRect(0, 0, 200, 0), &zoom));
    EXPECT_DOUBLE_EQ(zoom, 4.0);
    // Unbounded, this would be the smaller of 800 / 0.01 and 600 / 0.01, which is 60000; the limit
    // takes its place.
    EXPECT_TRUE(ZoomForRectangle(800, 600, CFRect(0, 0, 0.01, 0.01), &zoom));
    EXPECT_DOUBLE_EQ(zoom, kMaxRectangleZoom);
}

TEST_F(ToolDrags, TheOneToOneToolCentresTheClickAtActualSize)
{
    m_pView->OnToolZoomEqual();
    const CFPoint p = Doc(CPoint(150, 400));
    m_driver.LButtonDown(m_pView, CPoint(150, 400));
    m_driver.LButtonUp(m_pView, CPoint(150, 400));
    m_driver.Pump();
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, 1.0);
    CRect rc;
    m_pView->GetClientRect(&rc);
    // At a zoom of 1 two document units are two pixels, the same tolerance the zoom tool is held
    // to.
    EXPECT_LT(ManhattanDistance(Doc(rc.CenterPoint()), p), 2.0);
}

namespace {

// A selection of the given items written as a block file.
void WriteBlock(CAllLayer& drawing, const std::string& path)
{
    // The selection is what gets written, so callers select their items first. A failed ASSERT
    // returns from this helper only; the calling test goes on.
    ASSERT_TRUE(SaveBlockFile(drawing, path.c_str(), nullptr));
}

std::string ReadBytes(const std::string& path)
{
    // Zero bytes are kept as part of the string. A file that cannot be opened reads as empty, not
    // as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // An existing file is replaced, and the stream closes on return, so the bytes are there for
    // the next reader.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace

TEST_F(ToolDrags, ABlockIsSavedLoadedAndPlacedCentredOnTheSnappedClick)
{
    // Two rectangles saved together arrive as one group; one rectangle as itself.
    for (const int nObjects : {2, 1}) {
        SCOPED_TRACE(nObjects);
        CAllLayer& drawing = *Drawing();
        // The block placed in the first pass is still in the drawing and selected. Without this it
        // would be saved together with the second pass's single rectangle.
        drawing.ClearSelection();
        for (int i = 0; i < nObjects; ++i) {
            auto* pRect = new CRectangle(CFPoint(10 + 40 * i, 10), CFPoint(30 + 40 * i, 50), 0);
            drawing.AddItem(pRect);
            drawing.m_SelectedList.AddSelectedItem(drawing.GetLastItem());
        }
        const CFRect saved = drawing.GetSelectionRect();
        const std::string path = m_dir.file("shapes.blk");
        WriteBlock(drawing, path);

        m_doc.m_LocateTool.m_bSnapToGrid = 1;
        // The answer has to be waiting before OnLoadBlock opens the dialog, because the call
        // returns only after the dialog has closed.
        m_driver.AnswerFileDialog(m_dir.file("shapes").c_str()); // the extension is added
        m_pView->OnLoadBlock();
        EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeLoadBlock);
        // The block's size is known as soon as the file is chosen, before anything is placed.
        ExpectRect(CLoadBlockTool::s_rcBlock, saved);

        const int nItems = ItemCount();
        const int nUndo = UndoCount();
        const CPoint click(411, 263);
        CFPoint snapped;
        m_pView->SnapPoint(Doc(click), &snapped);
        m_driver.MouseMove(m_pView, CPoint(300, 300));
        m_driver.MouseMove(m_pView, click);
        Click(click);
        m_driver.Pump();
        // One item is added in both passes: two saved rectangles are wrapped in a group, while a
        // single one keeps its own type.
        ASSERT_EQ(ItemCount(), nItems + 1);
        EXPECT_EQ(UndoCount(), nUndo + 1);
        CGItem* pPlaced = LastItem();
        EXPECT_EQ(pPlaced->GetItemType(), nObjects == 2 ? ITEM_GROUP : ITEM_RECTANGLE);
        EXPECT_TRUE(pPlaced->GetSelectFlag());
        const CFRect bounds = pPlaced->GetBoundRect(FALSE);
        // The centre is compared with the snapped point and not with the raw click, so placing has
        // to go through the same snapping as the view.
        EXPECT_NEAR(bounds.CenterPoint().x, snapped.x, 1e-6);
        EXPECT_NEAR(bounds.CenterPoint().y, snapped.y, 1e-6);
        EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
        m_doc.m_UndoManager.Undo();
        EXPECT_EQ(ItemCount(), nItems);
        // The placed block goes back into the drawing and stays there for the next pass, which is
        // why the counts are taken afresh each time.
        m_doc.m_UndoManager.Redo();
        m_doc.m_LocateTool.m_bSnapToGrid = 0;
    }
}

TEST_F(ToolDrags, OnlyBlockHeadersAreAccepted)
{
    CAllLayer& drawing = *Drawing();
    drawing.AddItem(new CRectangle(CFPoint(0, 0), CFPoint(20, 20), 0));
    drawing.m_SelectedList.AddSelectedItem(drawing.GetLastItem());
    const std::string path = m_dir.file("good.blk");
    WriteBlock(drawing, path);
    const std::string good = ReadBytes(path);
    ASSERT_EQ(good.compare(0, 25, "Dudoviza Print Block File"), 0);

    // Only the 25 letters of the title are changed; the rest of the file stays a valid block, so a
    // refusal could come only from comparing case.
    std::string capitals = good;
    for (size_t i = 0; i < 25; ++i)
        capitals[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitals[i])));
    std::string noZero = good;
    // Everything in the header after the title is overwritten, so the title no longer has an end
    // inside it.
    for (size_t i = 25; i < kBlockHeaderSize; ++i)
        noZero[i] = 'x';
    std::string drawingFile;
    {
        // A real drawing saved by the program itself, to show that a well-formed file of the wrong
        // kind is refused as well.
        COrvantaDoc other;
        other.OnNewDocument();
        const std::string vlm = m_dir.file("drawing.vlm");
        ASSERT_TRUE(other.OnSaveDocument(vlm.c_str()));
        drawingFile = ReadBytes(vlm);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool bAccepted;
    } cases[] = {
        {"the header in capitals", capitals, true},
        {"a header without its zero byte", noZero, false},
        {"a drawing file", drawingFile, false},
        {"a file shorter than the header", good.substr(0, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = m_dir.file("test.blk");
        WriteBytes(file, c.bytes);
        // An accepted file leaves the block tool chosen, which would hide a wrong result in the
        // next case.
        CDrawTool::s_nCurrentShape = kShapeSelect;
        m_driver.ClearTranscript();
        m_driver.AnswerFileDialog(file.c_str());
        if (!c.bAccepted)
            m_driver.AnswerMessageBox(IDOK);
        m_pView->OnLoadBlock();
        EXPECT_EQ(CDrawTool::s_nCurrentShape, c.bAccepted ? kShapeLoadBlock : kShapeSelect);
        const auto& shown = m_driver.Transcript();
        ASSERT_FALSE(shown.empty());
        if (!c.bAccepted) {
            // The file dialog is in the transcript too, so the message is looked for at its end.
            EXPECT_STREQ(shown.back().strText, kNotBlockFile);
        }
        ReleaseCapture();
    }
}

// The extension is searched for anywhere in the path and with its case: A.BLK gets a second
// extension, while x.blk.old is left alone.
TEST_F(ToolDrags, BlockPathsGetTheExtensionUnlessTheyHoldIt)
{
    struct Case {
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/tmp/a", "/tmp/a.blk"},
        {"/tmp/a.blk", "/tmp/a.blk"},
        {"/tmp/A.BLK", "/tmp/A.BLK.blk"},
        {"/tmp/x.blk.old", "/tmp/x.blk.old"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(BlockFilePath(c.chosen), c.expected);
    // No length limit: a path far longer than 255 characters keeps every character.
    const CString longName = CString("/tmp/") + CString(std::string(400, 'n').c_str());
    // The four added characters are the extension: 405 become 409.
    EXPECT_EQ(BlockFilePath(longName).GetLength(), longName.GetLength() + 4);
}

TEST_F(ToolDrags, AFailedBlockSaveIsReportedAndLeavesNoFileBehind)
{
    CAllLayer& drawing = *Drawing();
    drawing.AddItem(new CRectangle(CFPoint(0, 0), CFPoint(20, 20), 0));
    drawing.m_SelectedList.AddSelectedItem(drawing.GetLastItem());
    const std::string folder = m_dir.file("blocks");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The name is taken by a folder with something in it: the block is written whole beside
    // it, and the rename that would replace it fails.
    const std::string path = folder + "/kept.blk";
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    WriteBytes(path + "/inside", "previous");
    m_driver.AnswerMessageBox(IDOK);
    // The document is passed so that the failure is shown to the user; the answer queued above
    // closes that box.
    EXPECT_FALSE(SaveBlockFile(drawing, path.c_str(), &m_doc));
    EXPECT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(ReadBytes(path + "/inside"), "previous");
    int nEntries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++nEntries;
    }
    // The one entry is the folder kept.blk itself.
    EXPECT_EQ(nEntries, 1); // no temporary file left

    // A folder that does not exist: the file cannot be made.
    m_driver.ClearTranscript();
    m_driver.AnswerMessageBox(IDOK);
    EXPECT_FALSE(SaveBlockFile(drawing, (folder + "/none/a.blk").c_str(), &m_doc));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_STREQ(m_driver.Transcript()[0].strText, kCannotOpenFile);
    // Both prepared answers were used, so each failed save showed its message box.
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(ToolDrags, SaveAsABlockNeedsASelection)
{
    // With nothing selected there would be nothing to write, so the command is greyed until an
    // item is in the selected list.
    EXPECT_FALSE(m_driver.UpdateCommand(m_pView, ID_SAVE_BLOCK).bEnabled);
    Drawing()->AddItem(new CRectangle(CFPoint(0, 0), CFPoint(20, 20), 0));
    Drawing()->m_SelectedList.AddSelectedItem(Drawing()->GetLastItem());
    EXPECT_TRUE(m_driver.UpdateCommand(m_pView, ID_SAVE_BLOCK).bEnabled);
}

namespace {

class ProgramTools : public programtest::ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        // Gives null when there is no frame, no child window or a child with another kind of view.
        // Items() uses the result unchecked, so a test has to assert the view before calling it.
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CGraphes& Items() { return ActiveView()->GetCurrentDrawing()->m_pCurLayer->m_Graphes; }
};

} // namespace

TEST_F(ProgramTools, ThePaletteToolsDrawInTheProgram)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    const UINT tools[] = {ID_TOOL_POLYGON, ID_TOOL_SPIRAL, ID_TOOL_FREEHAND};
    for (const UINT nID : tools) {
        SCOPED_TRACE(nID);
        const INT_PTR nBefore = Items().m_ItemList.GetCount();
        Driver().SendCommand(Frame(), nID);
        Driver().LButtonDown(pView, CPoint(200, 200));
        // The moves zigzag through (230, 217), (260, 268), (290, 251), (320, 336) and (350, 285),
        // which gives the free-hand tool enough separate positions and the other two a box with
        // area.
        for (int i = 1; i <= 5; ++i)
            Driver().MouseMove(pView, CPoint(200 + 30 * i, 200 + 17 * i * (i % 2 ? 1 : 2)), MK_LBUTTON);
        Driver().LButtonUp(pView, CPoint(350, 300));
        Driver().Pump();
        EXPECT_EQ(Items().m_ItemList.GetCount(), nBefore + 1);
    }
    // The right button goes back to the select tool.
    Driver().RButtonDown(pView, CPoint(100, 100));
    Driver().Pump();
    EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
}

TEST_F(ProgramTools, TwoCurveCommandsShareOneFormulaAndRecordNothing)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    // Each command adds a curve at once, without a drag in the view.
    Driver().SendCommand(pView, ID_TOOL_CURVE);
    Driver().SendCommand(pView, ID_TOOL_CURVE);
    ASSERT_EQ(Items().m_ItemList.GetCount(), 2);
    auto* p1 = dynamic_cast<CGeneralCurve*>(Items().m_ItemList.GetHead().m_pItem);
    auto* p2 = dynamic_cast<CGeneralCurve*>(Items().m_ItemList.GetTail().m_pItem);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    // Both curves point at the program's own formula object and hold no copies, so a change to
    // that object reaches them both.
    EXPECT_EQ(p1->m_pFunc, p2->m_pFunc);
    EXPECT_EQ(p1->m_pFunc, App().m_pCurveFunc);
    EXPECT_FALSE(pView->GetDocument()->m_UndoManager.CanUndo());
    // The ring of waves about (200, 150): 100 + 30 sin 0 to the right of its centre.
    const CFPoint right = p1->CurvePoint(0.0);
    EXPECT_NEAR(right.x, 300.0, 1e-9);
    EXPECT_NEAR(right.y, 150.0, 1e-9);
}
