// The scroll arithmetic: ranges from the canvas, positions of every request, thumb tracking
// doing nothing, and the exposed strips with their 8 pixels of overlap.
#include "Dudoviza/view/scrollsteps.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollSteps, RangesAndPositionsFollowZoomAndOrigin)
{
    // Client 800 x 600: units of 80 and 60 pixels. A 24 by 20 inch canvas at 0.5 pixels per
    // point: 24 * 72 * 0.5 / 60 = 14.4 and 20 * 72 * 0.5 / 80 = 9.
    const ScrollBars bars = ComputeScrollBars(800, 600, 24, 20, 0.5, CFPoint(400.0, -300.0));
    EXPECT_EQ(bars.vert.nMin, -14);
    EXPECT_EQ(bars.vert.nMax, 14);
    EXPECT_EQ(bars.vert.nPos, 2); // truncate(300 * 0.5 / 60)
    EXPECT_EQ(bars.horz.nMin, -9);
    EXPECT_EQ(bars.horz.nMax, 9);
    EXPECT_EQ(bars.horz.nPos, 2); // truncate(400 * 0.5 / 80)
    // A window narrower than ten pixels still has a unit.
    EXPECT_EQ(ScrollUnit(7), 1);
    const ScrollBars tiny = ComputeScrollBars(7, 3, 24, 20, 0.5, CFPoint());
    EXPECT_EQ(tiny.horz.nMax, 720);
}

TEST(ScrollSteps, EveryRequestAndItsClamp)
{
    const ScrollBarState bar{-100, 100, 0};
    struct Case {
        const char* name;
        ScrollMove move;
        int nThumb;
        BOOL bMoves;
        int nNew;
    } cases[] = {
        {"line back", ScrollMove::kLineBack, 0, TRUE, -1},
        {"line forward", ScrollMove::kLineForward, 0, TRUE, 1},
        {"page back", ScrollMove::kPageBack, 0, TRUE, -5},
        {"page forward", ScrollMove::kPageForward, 0, TRUE, 5},
        {"thumb released", ScrollMove::kToPosition, 42, TRUE, 42},
        {"thumb beyond the range", ScrollMove::kToPosition, 500, TRUE, 100},
        {"top", ScrollMove::kToStart, 0, TRUE, -100},
        {"bottom", ScrollMove::kToEnd, 0, TRUE, 100},
        {"thumb tracking", ScrollMove::kNone, 42, FALSE, 0},
        {"thumb released where it was", ScrollMove::kToPosition, 0, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int q = 12345;
        EXPECT_EQ(NextScrollPos(c.move, bar, c.nThumb, &q), c.bMoves);
        if (c.bMoves) {
            EXPECT_EQ(q, c.nNew);
        }
    }
    int q = 0;
    EXPECT_FALSE(NextScrollPos(ScrollMove::kPageForward, ScrollBarState{-100, 100, 100}, 0, &q));
}

TEST(ScrollSteps, ExposedStripsReachEightPixelsIntoTheKeptPart)
{
    const CRect client(0, 0, 800, 600);
    EXPECT_EQ(ExposedVertStrip(client, 0, 5, 60), CRect(0, 600 - 300 - 8, 800, 600));
    EXPECT_EQ(ExposedVertStrip(client, 5, 4, 60), CRect(0, 0, 800, 68));
    EXPECT_EQ(ExposedHorzStrip(client, 0, 1, 80), CRect(800 - 88, 0, 800, 600));
    EXPECT_EQ(ExposedHorzStrip(client, 3, 0, 80), CRect(0, 0, 248, 600));
    // A jump over many screens repaints the whole client area, no more.
    EXPECT_EQ(ExposedHorzStrip(client, -2000000000, 2000000000, 80), client);
}

} // namespace
