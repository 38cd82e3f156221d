// The zoom arithmetic: the in and out limits with their integer quotients, Shift reversing a
// step, the framing zoom of thin rectangles, the centring origin and the page placing.
#include "Dudoviza/view/viewcoords.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/screen.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* name;
    double dZoom;
    bool bZoomIn;
    bool bShift;
    ZoomCanvas canvas;
    ZoomStepResult result;
    double dZoomAfter;
};

// An A4 canvas (24 by 20 inches). On 1920 x 1080 the least zoom that zooms out is above
// 270 / (24 * 72); on 1366 x 768 the quotient 1728 * 1366 / 768 = 3073.5 is taken as 3073,
// which sets the largest zoom that still doubles at 2147483647 / 6146 = 349412.2.
constexpr ZoomCanvas kWide{1920, 1080, 24, 20};
constexpr ZoomCanvas kLaptop{1366, 768, 24, 20};

const StepCase kStepCases[] = {
    {"in doubles", 4.0, true, false, kWide, ZoomStepResult::kZoomedIn, 8.0},
    {"out halves", 4.0, false, false, kWide, ZoomStepResult::kZoomedOut, 2.0},
    {"Shift reverses in", 4.0, true, true, kWide, ZoomStepResult::kZoomedOut, 2.0},
    {"Shift reverses out", 4.0, false, true, kWide, ZoomStepResult::kZoomedIn, 8.0},
    {"out at the least", 0.15625, false, false, kWide, ZoomStepResult::kAtMinimum, 0.15625},
    {"out just above it", 0.16, false, false, kWide, ZoomStepResult::kZoomedOut, 0.08},
    {"in below the integer limit", 349400.0, true, false, kLaptop, ZoomStepResult::kZoomedIn, 698800.0},
    {"in above the integer limit", 349413.0, true, false, kLaptop, ZoomStepResult::kAtMaximum, 349413.0},
    {"in with Shift at the least", 0.15625, true, true, kWide, ZoomStepResult::kAtMinimum, 0.15625},
};

TEST(ZoomSteps, LimitsAndShift)
{
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        double zoom = c.dZoom;
        EXPECT_EQ(StepZoom(&zoom, c.bZoomIn, c.bShift, c.canvas), c.result);
        EXPECT_DOUBLE_EQ(zoom, c.dZoomAfter);
    }
}

TEST(ZoomSteps, FramingThinAndWholeRectangles)
{
    struct Case {
        const char* name;
        CFRect rect;
        double expected;
    } cases[] = {
        {"a vertical line", CFRect(10, 0, 10, 100), 1000.0},
        {"width exactly the tolerance", CFRect(0, 0, 1e-6, 100), 1000.0},
        {"a horizontal line", CFRect(0, 50, 200, 50), 800.0 / 200.0},
        {"an A4 page", CFRect(0, 0, 8.27 * 72, 11.69 * 72), std::min(800.0 / 595.44, 600.0 / 841.68)},
        {"a wide strip", CFRect(0, 0, 1000, 10), 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(FramingZoom(800, 600, c.rect), c.expected);
    }
}

// Every zoom command ends by putting its chosen point at the client centre.
TEST(ZoomSteps, CentringOriginPutsThePointAtTheClientCentre)
{
    CViewCoords coords;
    coords.m_ptViewportOrg = CPoint(37, 512);
    for (double zoom : {0.01, 1.0, 3.7, 1234.5}) {
        const CFPoint centre(-123.25, 4567.5);
        coords.m_Zoom.m_dZoom = zoom;
        coords.m_Zoom.m_ptDocOrigin = OriginForCentre(centre, 801, 600, coords.m_ptViewportOrg, zoom);
        const CFPoint back = coords.ClientToDoc(CPoint(400, 300));
        EXPECT_NEAR(back.x, centre.x, 1e-9) << zoom;
        EXPECT_NEAR(back.y, centre.y, 1e-9) << zoom;
    }
}

// The page with a one-inch margin fits the area: its corners lie inside, one inch (the page
// scale in pixels) from the nearer edges, and the zoom is positive.
TEST(ZoomSteps, PagePlacingFitsThePageWithItsMargin)
{
    struct Case {
        int w, h;
        double W, H;
    } cases[] = {{1920, 1080, 8.27, 11.69}, {800, 2000, 11.69, 8.27}, {640, 480, 8.27, 11.69}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const PagePlacement p = PlacePage(c.w, c.h, c.W, c.H);
        EXPECT_DOUBLE_EQ(p.dPageScale, std::min(c.w / (c.W + 2), c.h / (c.H + 2)));
        EXPECT_DOUBLE_EQ(p.dZoom, p.dPageScale / 72.0);
        CViewCoords coords;
        coords.m_ptViewportOrg = p.ptViewportOrg;
        coords.m_Zoom.m_dZoom = p.dZoom;
        const CPoint lowLeft = coords.DocToClient(0, 0);
        const CPoint upRight = coords.DocToClient(c.W * 72, c.H * 72);
        EXPECT_GE(lowLeft.x, static_cast<int>(p.dPageScale) - 1);
        EXPECT_LE(lowLeft.y, c.h - static_cast<int>(p.dPageScale) + 1);
        EXPECT_LE(upRight.x, c.w - static_cast<int>(p.dPageScale) + 1);
        EXPECT_GE(upRight.y, static_cast<int>(p.dPageScale) - 1);
    }
}

} // namespace
