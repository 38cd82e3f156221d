// The view's coordinate side at a fixed screen, client size and zoom, and figures drawn
// through it into a device context.
#include "Dudoviza/view/viewcoords.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/screen.h"

#include <gtest/gtest.h>

#include <string>

using namespace geomtest;

namespace {

class ViewCoordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScreenMetrics screen;
        screen.nWidth = 1024;
        screen.nHeight = 768;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
};

// A memory DC on a white bitmap, unsmoothed so that pixels are exact, in the view's mapping
// with logical (0, 0) at the bottom left pixel corner.
class Canvas {
public:
    Canvas(CViewCoords& view, int w, int h) : m_w(w), m_h(h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.SetAntialias(FALSE);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, w, h);
        dc.FillRect(&all, &white);
        view.m_ptViewportOrg = CPoint(0, h);
        view.PrepareDC(&dc);
    }
    // '#' dark, '.' white, per device row, top row first.
    std::string Rows()
    {
        dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        std::string s;
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x)
                s += dc.GetPixel(x, y) == RGB(255, 255, 255) ? '.' : '#';
            s += '\n';
        }
        dc.RestoreDC(-1);
        return s;
    }

    CDC dc;
    CBitmap bitmap;

private:
    int m_w, m_h;
};

} // namespace

TEST_F(ViewCoordsTest, ConversionsBetweenDocumentLogicalAndClient)
{
    CViewCoords view;
    EXPECT_EQ(view.m_Zoom.m_dZoom, 20.0);
    view.m_Zoom.m_dZoom = 1.0;
    view.m_ptViewportOrg = CPoint(100, 400);
    EXPECT_EQ(view.DocToClient(10, 20), CPoint(110, 380));
    EXPECT_POINT_NEAR(view.ClientToDoc(CPoint(110, 380)), 10, 20, 0);

    // Zoom and origin, and the round trip of a client pixel.
    view.m_Zoom.m_dZoom = 2.5;
    view.m_Zoom.m_ptDocOrigin = CFPoint(-4, 8);
    EXPECT_EQ(view.DocToLogical(0, 10), CPoint(10, 5));
    EXPECT_EQ(view.DocToClient(CFPoint(0, 10)), CPoint(110, 395));
    EXPECT_POINT_NEAR(view.ClientToDoc(CPoint(110, 395)), 0, 10, 1e-12);
    EXPECT_POINT_NEAR(view.DocToLogicalF(1, 1), 12.5, -17.5, 0);
    // Adding 0.5 before truncating toward zero moves whole negative values up by one.
    EXPECT_EQ(view.DocToLogical(0, 0), CPoint(10, -19));

    // Rounding adds 0.5 and truncates toward zero.
    view.m_Zoom.m_dZoom = 1.0;
    view.m_Zoom.m_ptDocOrigin = CFPoint();
    EXPECT_EQ(view.DocToLogical(-1.7, 2.5), CPoint(-1, 3));
    EXPECT_EQ(view.DocToLogical(-0.4, -2.5), CPoint(0, -2));

    // Clamped to the device's range: 16 bits, and the full 32 bits without overflow.
    CViewCoords small(32767);
    small.m_Zoom.m_dZoom = 1.0;
    EXPECT_EQ(small.DocToLogical(40000, -40000), CPoint(32766, -32765));
    view.m_Zoom.m_dZoom = 1e6;
    EXPECT_EQ(view.DocToLogical(1e9, -1e9), CPoint(2147483646, -2147483645));
    EXPECT_EQ(view.DocToClient(1e9, 1e9), CPoint(2147483647, -2147483646 + 400));
    EXPECT_EQ(view.DocToClient(-1e9, -1e9), CPoint(-2147483645 + 100, 2147483647));

    // Sizes and rectangles: document y up, client y down.
    view.m_Zoom.m_dZoom = 2.0;
    EXPECT_EQ(view.DocToClientSize(3.9, 5.2), CSize(7, -10));
    EXPECT_POINT_NEAR(view.ClientToDocSize(CSize(8, 10)), 4, -5, 0);
    EXPECT_EQ(view.DocToClientRect(CFRect(0, 0, 10, 5)), CRect(100, 390, 120, 400));
    const CFRect r = view.ClientToDocRect(120, 390, 100, 400);
    EXPECT_EQ(r.left, 0.0);
    EXPECT_EQ(r.top, 0.0);
    EXPECT_EQ(r.right, 10.0);
    EXPECT_EQ(r.bottom, 5.0);
    EXPECT_DOUBLE_EQ(view.GetZoomScaleX(), 2.0 * 72.0 / 96.0);

    // The same arithmetic as the DC's own mapping.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    view.m_ptViewportOrg = CPoint(37, 512);
    view.PrepareDC(&dc);
    for (const CFPoint& p : {CFPoint(0, 0), CFPoint(13.3, -7.9), CFPoint(-250, 180)}) {
        POINT device = view.DocToLogical(p);
        dc.LPtoDP(&device);
        EXPECT_EQ(CPoint(device), view.DocToClient(p));
        POINT logical = view.DocToClient(p);
        dc.DPtoLP(&logical);
        EXPECT_EQ(CPoint(logical), view.DocToLogical(p));
    }
}

TEST_F(ViewCoordsTest, PlacingThePageInTheClientArea)
{
    // An A4 page (8.27 x 11.69 inches) in 800 x 600 pixels: the height decides.
    CViewCoords view;
    view.PlaceViewportOrigin(800, 600, 8.27, 11.69);
    const double f = 600.0 / 13.69;
    EXPECT_EQ(view.m_ptViewportOrg, CPoint(int((800 - f * 8.27) / 2), int(600 - f)));
    // A wide client: the width decides.
    view.PlaceViewportOrigin(300, 2000, 8.27, 11.69);
    const double g = 300.0 / 10.27;
    EXPECT_EQ(view.m_ptViewportOrg, CPoint(int(g), int(2000 - (2000 - g * 11.69) / 2)));
    // The screen (1024 x 768) in logical units, with a margin of 5.
    EXPECT_EQ(view.m_rcScreenLogical, CRect(-29 - 5, view.m_ptViewportOrg.y - 768 - 5, 1024 - 29 + 5, view.m_ptViewportOrg.y + 5));
}

TEST_F(ViewCoordsTest, ClippedLinesKeepTheVisiblePart)
{
    CViewCoords view;
    view.m_Zoom.m_dZoom = 1.0;
    Canvas canvas(view, 24, 16);
    // Clip to a small screen window: logical 0..20 x 0..12 after the margin of 5.
    view.m_rcScreenLogical = CRect(5, 5, 15, 7);
    view.m_rcScreenLogical.InflateRect(5, 5);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    canvas.dc.SelectObject(&pen);
    // From far off to the left into the window, and wholly above it.
    view.DrawClippedLine(&canvas.dc, CFPoint(-1e7, 3), CFPoint(6, 3));
    view.DrawClippedLine(&canvas.dc, CFPoint(-100, 40), CFPoint(100, 50));
    // Diagonally past a corner without entering: nothing.
    view.DrawClippedLine(&canvas.dc, CFPoint(-30, 6), CFPoint(-6, 30));
    const std::string rows = canvas.Rows();
    // Logical y 3 is device row 16 - 3 = 13; the line runs from the left edge (x 0) to x 6,
    // its last pixel left out.
    EXPECT_EQ(rows.substr(13 * 25, 25), "######..................\n");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '#'), 6);
}

TEST_F(ViewCoordsTest, FiguresDrawThroughTheView)
{
    CViewCoords view;
    view.m_Zoom.m_dZoom = 2.0;
    view.m_Zoom.m_ptDocOrigin = CFPoint(-1, -1);
    Canvas canvas(view, 24, 16);
    CBrush black(RGB(0, 0, 0));
    canvas.dc.SelectObject(&black);
    canvas.dc.SelectStockObject(NULL_PEN);
    // A rectangle of lines closed by a line, and a hump closed by a Bezier, as one path.
    CPath path = PathOf({Fig({M(0, 0), L(4, 0), L(4, 3), L(0, 3), Z(0, 0)}),
                         Fig({M(6, 0), L(10, 0), C(10, 4), C(6, 4), Z(77, 77)})});
    ASSERT_TRUE(canvas.dc.BeginPath());
    EXPECT_TRUE(path.Draw(&canvas.dc, &view));
    ASSERT_TRUE(canvas.dc.EndPath());
    ASSERT_TRUE(canvas.dc.FillPath());
    const std::string rows = canvas.Rows();
    // The rectangle: logical x 2..10, y 2..8; device rows 8..13 (y up), columns 2..9.
    EXPECT_EQ(rows.substr(12 * 25, 25), "..########....########..\n");
    EXPECT_EQ(rows.substr(7 * 25, 25), "........................\n");
    // The hump reaches logical y 2 + 3 * 2 = 8 at its middle only.
    EXPECT_EQ(rows.substr(9 * 25, 25), "..########.....######...\n");
}
