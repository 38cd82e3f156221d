// The preview picture: closing points drawn back to the start, the fit into the area, and
// points on one pixel drawn once.
#include "Dudoviza/generators/fractalpicture.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FractalPicture, ClosingPointsReturnToTheFigureStart)
{
    CPLPointList points;
    points.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    points.AddTail(CPLPoint(CFPoint(10, 0), PL_LINETO));
    points.AddTail(CPLPoint(CFPoint(5, 8), PL_LINETO));
    // A closing point whose own coordinates are stale.
    points.AddTail(CPLPoint(CFPoint(99, 99), PL_CLOSEFIGURE));
    const FractalPictureRef picture = MakeFractalPicture(points);
    ASSERT_EQ(picture->size(), 4u);
    EXPECT_EQ(picture->back().x, 0.0);
    EXPECT_EQ(picture->back().y, 0.0);
}

TEST(FractalPicture, FitsTheBoundsIntoTheAreaWithYUpward)
{
    struct Case {
        const char* pszName;
        FractalPicture picture;
        int cx, cy;
        std::vector<CPoint> expected;
    };
    const Case cases[] = {
        // Wider than high: the width sets the scale, centred vertically.
        {"wide", {{0, 0}, {200, 50}}, 100, 100, {CPoint(0, 63), CPoint(100, 38)}},
        // No height: the width alone sets it; the line lies on the middle row.
        {"flat", {{10, 5}, {30, 5}}, 80, 60, {CPoint(0, 30), CPoint(80, 30)}},
        // No extent at all: scale 1 about the area's centre.
        {"point", {{7, 7}, {7, 7}}, 40, 20, {CPoint(20, 10)}},
        // Points on one pixel are drawn once.
        {"dense", {{0, 0}, {0.001, 0}, {100, 0}}, 10, 10, {CPoint(0, 5), CPoint(10, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(FitFractalPicture(c.picture, c.cx, c.cy), c.expected);
    }
}

TEST(FractalPicture, TheStoreHandsOutWhatWasPublishedLast)
{
    CFractalPictureStore store;
    EXPECT_EQ(store.Take(), nullptr);
    auto first = std::make_shared<FractalPicture>(FractalPicture{{1, 2}});
    store.Publish(first);
    const FractalPictureRef held = store.Take();
    store.Publish(nullptr);
    EXPECT_EQ(store.Take(), nullptr);
    // A picture taken for painting outlives its replacement.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->front().x, 1.0);
    EXPECT_EQ(held->front().y, 2.0);
}
