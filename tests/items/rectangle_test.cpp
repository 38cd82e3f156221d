// The rectangle item: outlines for convex and concave corners, scaling and stretching, the
// radius handles and their drag, conversion into a path item, and the PostScript path.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "platform/core/profile.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace itemtest;

namespace {

std::vector<int> Types(const CFigure& figure)
{
    std::vector<int> types;
    for (INT_PTR i = 0; i < figure.m_PointArray.GetSize(); ++i)
        types.push_back(figure.m_PointArray[i].type);
    return types;
}

// The item must give exactly one figure. A gtest ASSERT cannot be used in a function that returns
// a value, so the count is checked with EXPECT, and an empty figure is returned rather than
// indexing an empty array.
CFigure OutlineOf(CGItem& item)
{
    CPath path;
    item.GetPath(path);
    EXPECT_EQ(path.m_FigureArray.GetSize(), 1);
    return path.m_FigureArray.GetSize() > 0 ? path.m_FigureArray[0] : CFigure();
}

// The Bernstein form of a cubic. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
CFPoint CubicAt(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double t)
{
    const double u = 1.0 - t;
    return CFPoint(u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                   u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y);
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The constructor takes the corner style from the profile, so it is set afterwards to keep the
// tests independent of the stored setting.
CRectangle MakeRect(CFPoint c1, CFPoint c2, double r, int style)
{
    CRectangle rect(c1, c2, r);
    rect.m_nCornerStyle = style;
    return rect;
}

} // namespace

TEST_F(ItemTest, RectangleConstructionSortsCornersAndReadsTheCornerStyle)
{
    // The style must be in the profile before the rectangle is built, since the constructor reads
    // it. It goes back to 0 straight afterwards because later tests build rectangles from the same
    // profile.
    platform::AppProfile().WriteProfileInt(kRectProfileSection, kRectCornerStyleKey, 1);
    CRectangle rect(CFPoint(110, 80), CFPoint(10, 20), 5);
    platform::AppProfile().WriteProfileInt(kRectProfileSection, kRectCornerStyleKey, 0);
    EXPECT_EQ(rect.GetItemType(), ITEM_RECTANGLE);
    EXPECT_EQ(rect.m_nCornerStyle, 1);
    EXPECT_EQ(rect.GetCorner1().x, 10);
    EXPECT_EQ(rect.GetCorner1().y, 20);
    EXPECT_EQ(rect.GetCorner2().x, 110);
    // The bounds are the corners whatever the radius.
    const CFRect b = rect.GetBoundRect(1);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.bottom, 80);
    // The profile says 0 again by now, so a style of 1 can only have come from the source
    // rectangle.
    CRectangle copy(rect);
    EXPECT_EQ(copy.m_nCornerStyle, 1);
    EXPECT_EQ(copy.GetRadius(), 5);
}

TEST_F(ItemTest, RectangleOutlinesLeaveOutStraightPartsOfNoLength)
{
    // In these lists 0 is a moveto, 1 a lineto, 3 a Bezier point and 4 the closing point.
    const std::vector<int> plain = {0, 1, 1, 1, 4};
    // Four sides and four corners: the last corner has only two Bezier points because the closing
    // point serves as its end.
    const std::vector<int> rounded = {0, 1, 3, 3, 3, 1, 3, 3, 3, 1, 3, 3, 3, 1, 3, 3, 4};
    // Width exactly twice the radius: no straight top and bottom.
    const std::vector<int> noHorizontal = {0, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 1, 3, 3, 4};
    const std::vector<int> circle = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4};
    // A radius of 1e-7 counts as none and gives the same five points as a radius of 0.
    struct Case {
        double right, bottom, radius;
        std::vector<int> types;
    } cases[] = {
        {100, 60, 0, plain}, {100, 60, 1e-7, plain}, {100, 60, 10, rounded}, {14, 60, 7, noHorizontal}, {14, 14, 7, circle},
    };
    for (int style = 0; style <= 1; ++style) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << style << " radius " << c.radius << " width " << c.right);
            CRectangle rect = MakeRect(CFPoint(0, 0), CFPoint(c.right, c.bottom), c.radius, style);
            const CFigure figure = OutlineOf(rect);
            EXPECT_EQ(Types(figure), c.types);
            if (c.radius < 1e-6)
                continue;
            // Every corner Bezier is a quarter circle: about the corner's inner point for convex
            // corners, about the corner itself for concave ones.
            const CArray<CPLPoint>& pts = figure.m_PointArray;
            for (INT_PTR i = 1; i + 2 < pts.GetSize(); ++i) {
                if (pts[i].type != PL_BEZIERTO || (pts[i - 1].type == PL_BEZIERTO && (i - 1) % 3 != 0 && pts[i - 2].type == PL_BEZIERTO))
                    continue;
                if (pts[i + 1].type != PL_BEZIERTO)
                    continue;
                // Here i is the first control point, so the curve runs from the point before it to
                // pts[i + 2]. For the last corner that end is the closing point.
                const CFPoint mid = CubicAt(pts[i - 1], pts[i], pts[i + 1], pts[i + 2], 0.5);
                const CFPoint end = pts[i + 2];
                // With width 14 and radius 7 a curve can end right on the middle line x = 7. It
                // then belongs to a left corner only if it also starts left of that line, so both
                // ends are looked at.
                const double cx = (end.x < c.right / 2 || (pts[i - 1].x < c.right / 2 && end.x <= c.right / 2)) ? 0 : c.right;
                const double cy = (mid.y < c.bottom / 2) ? 0 : c.bottom;
                CFPoint centre(cx, cy);
                // A convex arc's centre is the corner moved inwards by the radius on both axes:
                // corner (100, 60) with radius 10 gives (90, 50).
                if (style == 0)
                    centre = CFPoint(cx == 0 ? c.radius : cx - c.radius, cy == 0 ? c.radius : cy - c.radius);
                // A cubic only approximates a quarter circle, with a radial error of up to about
                // 0.00027 of the radius, so the tolerance grows with the radius: 0.003 for a
                // radius of 10.
                EXPECT_NEAR(std::hypot(mid.x - centre.x, mid.y - centre.y), c.radius, c.radius * 3e-4)
                    << "corner Bezier at point " << i;
                // Together with the loop's own step this moves i by three, past the end of the
                // curve just checked.
                i += 2;
            }
        }
    }
}

TEST_F(ItemTest, RectangleScalingAdaptsTheRadius)
{
    // Scaling keeps the centre (60, 50) in place: a factor of 2 in x turns the half width 50 into
    // 100, giving -40 and 160.
    struct Case {
        double sx, sy, radius;
        double l, t, r, b;
    } cases[] = {
        {2, 1, 20, -40, 20, 160, 80},       // the radius doubles with the only factor that is not 1
        {2, 3, 62.5, -40, -40, 160, 140},   // both change: their mean, 2.5
        {0.5, 0.5, 12.5, 35, 35, 85, 65},   // uniform
        {0.1, 3, 5, 55, -40, 65, 140},      // no more than half the new width
        {-1, 1, 25, 10, 20, 110, 80},       // a mirror sorts the corners and keeps the radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy);
        // The first case starts from 10 because 25 doubled would be 50, more than half the
        // unchanged height of 60, and the limit would hide the doubling.
        CRectangle rect(CFPoint(10, 20), CFPoint(110, 80), c.sx == 2 && c.sy == 1 ? 10 : 25);
        rect.Scale(c.sx, c.sy);
        // For 0.1 x 3 the mean factor 1.55 would give 38.75, but the new width is 10 and so the
        // radius ends at 5.
        EXPECT_NEAR(rect.GetRadius(), c.radius, 1e-9);
        EXPECT_NEAR(rect.GetCorner1().x, c.l, 1e-9);
        EXPECT_NEAR(rect.GetCorner1().y, c.t, 1e-9);
        EXPECT_NEAR(rect.GetCorner2().x, c.r, 1e-9);
        EXPECT_NEAR(rect.GetCorner2().y, c.b, 1e-9);
        // The corners have moved, so bounds cached earlier must not be used again.
        EXPECT_EQ(rect.m_bBoundsValid, 0);
    }
}

TEST_F(ItemTest, RectangleStretchedAlongASideStaysARectangleWithSortedCorners)
{
    // A negative factor along either axis swaps the sides; the corners come back sorted.
    for (double angle : {0.0, std::numbers::pi / 2, std::numbers::pi}) {
        SCOPED_TRACE(angle);
        // The item is made with new because a stretch can replace it by another object, as the
        // next test shows.
        CRectangle* pRect = new CRectangle(CFPoint(10, 20), CFPoint(110, 80), 5);
        CGItem* pResult = pRect->AxisScale(CFPoint(0, 0), angle, -2);
        // While the sides stay parallel to the axes the same object comes back, so the pointer is
        // still valid and is deleted below.
        ASSERT_EQ(pResult, pRect);
        EXPECT_LE(pRect->GetCorner1().x, pRect->GetCorner2().x);
        EXPECT_LE(pRect->GetCorner1().y, pRect->GetCorner2().y);
        const CFRect b = pRect->GetBoundRect(1);
        // The angle gives the axis that keeps its scale, and the factor acts across it. At 0 the
        // height goes from 60 to 120, at a right angle the width goes from 100 to 200.
        EXPECT_NEAR(b.right - b.left, angle == std::numbers::pi / 2 ? 200 : 100, 1e-9);
        EXPECT_NEAR(b.bottom - b.top, angle == std::numbers::pi / 2 ? 60 : 120, 1e-9);
        // Unlike Scale, a stretch along a side leaves the radius alone.
        EXPECT_EQ(pRect->GetRadius(), 5);
        delete pRect;
    }
}

TEST_F(ItemTest, RectangleTiltedByAStretchOrRotationBecomesAPath)
{
    const CFPoint centre(0, 0);
    // Each case pairs the operation on the item with the same mapping of a single point, so the
    // expected outline is worked out without the item's own code.
    struct Case {
        const char* name;
        std::function<CGItem*(CGItem*)> op;
        std::function<CFPoint(CFPoint)> map;
    } cases[] = {
        {"oblique stretch", [&](CGItem* p) { return p->AxisScale(centre, std::numbers::pi / 4, 2); },
         [&](CFPoint p) { return p.AxisScale(centre, std::numbers::pi / 4, 2); }},
        {"rotation", [&](CGItem* p) { return p->Rotate(CFPoint(60, 50), 0.3); },
         [&](CFPoint p) { return p.Rotate(CFPoint(60, 50), 0.3); }},
        {"transform", [&](CGItem* p) { return p->Transform(CFMatrix(1, 0.5, 3, 0, 2, -4)); },
         [&](CFPoint p) { return CFMatrix(1, 0.5, 3, 0, 2, -4).TransformPoint(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outside every drawing the rectangle is simply replaced: only the result lives on.
        CRectangle* pRect = new CRectangle(CFPoint(10, 20), CFPoint(110, 80), 10);
        pRect->m_nCornerStyle = 1;
        pRect->m_LineCharacter.m_dWidth = 3;
        pRect->m_FillStruct.m_nKind = FILL_WINDING;
        // The outline is taken before the operation, since the rectangle must not be touched once
        // it has been replaced.
        const CFigure before = OutlineOf(*pRect);
        CGItem* pResult = c.op(pRect);
        ASSERT_NE(pResult, nullptr);
        ASSERT_EQ(pResult->GetItemType(), ITEM_POLYLINE);
        EXPECT_EQ(pResult->m_LineCharacter.m_dWidth, 3);
        EXPECT_EQ(pResult->m_FillStruct.m_nKind, FILL_WINDING);
        const CFigure after = OutlineOf(*pResult);
        // These mappings are affine and carry Bezier control points to control points, so the path
        // must match point by point, with no points added or lost.
        ASSERT_EQ(after.m_PointArray.GetSize(), before.m_PointArray.GetSize());
        for (INT_PTR i = 0; i < before.m_PointArray.GetSize(); ++i) {
            const CFPoint expected = c.map(before.m_PointArray[i]);
            EXPECT_NEAR(after.m_PointArray[i].x, expected.x, 1e-9);
            EXPECT_NEAR(after.m_PointArray[i].y, expected.y, 1e-9);
            EXPECT_EQ(after.m_PointArray[i].type, before.m_PointArray[i].type);
        }
        delete pResult;
    }
}

TEST_F(ItemTest, RectangleDistanceIsToItsOutline)
{
    CRectangle convex = MakeRect(CFPoint(0, 0), CFPoint(100, 60), 10, 0);
    CRectangle concave = MakeRect(CFPoint(0, 0), CFPoint(100, 60), 10, 1);
    EXPECT_NEAR(convex.GetDistance(CFPoint(50, 0)), 0, 1e-9);
    // A point inside is measured to the nearest side and does not count as distance zero.
    EXPECT_NEAR(convex.GetDistance(CFPoint(50, 5)), 5, 1e-9);
    // The middles of the corner arcs lie on the outline; the corner point itself is off it.
    const double h = 10 / std::sqrt(2.0);
    // The convex arc is centred on (90, 50) and its middle is near (97.07, 57.07). The concave one
    // is centred on the corner (100, 60) and its middle is near (92.93, 52.93).
    EXPECT_NEAR(convex.GetDistance(CFPoint(90 + h, 50 + h)), 0, 0.01);
    EXPECT_NEAR(concave.GetDistance(CFPoint(100 - h, 60 - h)), 0, 0.01);
    // The corner is 14.14 from the convex arc's centre, so 4.14 from the outline. From the concave
    // arc it is a full radius of 10 away.
    EXPECT_GT(convex.GetDistance(CFPoint(100, 60)), 4);
    EXPECT_GT(concave.GetDistance(CFPoint(100, 60)), 4);
}

TEST_F(ItemTest, RectanglePostScriptPaths)
{
    // The style is concave, but with radius 0 the path is the plain four-sided one.
    CRectangle plain = MakeRect(CFPoint(10, 20), CFPoint(110, 80), 0, 1);
    const std::string rect = outputtest::WriterText([&](CPSExport& e, CFile* f) { plain.OutputPSPath(f, 0, &e); });
    EXPECT_EQ(rect, "\r\nnp\r\n10. 20. m\r\n110. 20. l\r\n110. 80. l\r\n10. 80. l\r\ncp");

    CRectangle convex = MakeRect(CFPoint(10, 20), CFPoint(110, 80), 5, 0);
    const std::string round = outputtest::WriterText([&](CPSExport& e, CFile* f) { convex.OutputPSPath(f, 0, &e); });
    EXPECT_EQ(Count(round, " arct"), 4);

    // Concave corners: four arcs about the corners, and the straight sides even when they
    // have no length.
    CRectangle concave = MakeRect(CFPoint(0, 0), CFPoint(14, 60), 7, 1);
    // The first arc already ends at (7, 60), so the side that follows is a line to the current
    // point. GetPath leaves such a side out; the PostScript keeps it.
    const std::string cut = outputtest::WriterText([&](CPSExport& e, CFile* f) { concave.OutputPSPath(f, 0, &e); });
    EXPECT_EQ(cut, "\r\nnp\r\n0. 7. m\r\n0. 53. l\r\n0. 60. 7. 270. 360. arc\r\n7. 60. l\r\n14. 60. 7. 180. 270. arc"
                   "\r\n14. 7. l\r\n14. 0. 7. 90. 180. arc\r\n7. 0. l\r\n0. 0. 7. 0. 90. arc\r\ncp");
}

TEST_F(ItemTest, RectangleRadiusHandlesAndTheirHitTest)
{
    TestView view;
    // Each corner has two handles, one on each side and a radius away from it: for the corner (10,
    // 80) they are (20, 80) and (10, 70).
    CRectangle rect(CFPoint(10, 20), CFPoint(110, 80), 10);
    // Handle points against their indices.
    const struct {
        CFPoint p;
        int index;
    } handles[] = {{{10, 70}, 5}, {{20, 80}, 1}, {{100, 80}, 3}, {{110, 70}, 6},
                   {{110, 30}, 8}, {{100, 20}, 4}, {{20, 20}, 2}, {{10, 30}, 7}};
    for (const auto& h : handles) {
        SCOPED_TRACE(h.index);
        const CPoint q = view.DocToClient(h.p);
        BYTE index = 0;
        rect.HitTestRadiusHandle(&view, CPoint(q.x, q.y + 7), index);
        EXPECT_EQ(index, h.index);
        // A miss leaves the index as it was, so the caller must set it beforehand; 99 cannot be
        // mistaken for a handle.
        index = 99;
        rect.HitTestRadiusHandle(&view, CPoint(q.x, q.y + 8), index);
        EXPECT_EQ(index, 99) << "eight pixels away is no hit";
    }
    // Drawn in an inverting mode, a second drawing removes them.
    const std::vector<COLORREF> clean = view.SurfacePixels();
    const auto drawOnce = [&] {
        CDC* pDC = view.GetViewDC();
        rect.DrawRadiusHandles(pDC, &view);
        view.ReleaseViewDC(pDC);
    };
    drawOnce();
    const std::vector<COLORREF> marked = view.SurfacePixels();
    int nMarked = 0;
    for (size_t i = 0; i < clean.size(); ++i)
        nMarked += marked[i] != clean[i];
    // A hollow square of 6 x 6 has 4 * 6 - 4 = 20 border pixels. The total holds only if no two
    // handles overlap.
    EXPECT_EQ(nMarked, 8 * 20) << "eight hollow 6 x 6 squares of twenty pixels";
    drawOnce();
    EXPECT_EQ(view.SurfacePixels(), clean);
}

TEST_F(ItemTest, RectangleRadiusDrag)
{
    TestView view;
    CRectangle rect(CFPoint(10, 20), CFPoint(110, 80), 10);
    const CPoint handle1 = view.DocToClient(CFPoint(20, 80));
    // A press off every handle takes nothing.
    rect.OnEditLButtonDown(&view, 0, view.DocToClient(CFPoint(60, 50)));
    EXPECT_EQ(view.DragState().m_nRadiusHandle, 0);
    // No handle was taken, so moving with the button held changes nothing.
    rect.OnEditMouseMove(&view, 1, view.DocToClient(CFPoint(30, 80)));
    EXPECT_EQ(rect.GetRadius(), 10);

    rect.OnEditLButtonDown(&view, 0, handle1);
    // The press records the handle, the anchor in both client and document coordinates, and the
    // radius at that moment, from which the moves are reckoned.
    EXPECT_EQ(view.DragState().m_nRadiusHandle, 1);
    EXPECT_EQ(view.DragState().s_ptAnchorClient, handle1);
    EXPECT_EQ(view.DragState().s_fptAnchor.x, 20);
    EXPECT_EQ(rect.m_dRadiusAtPress, 10);
    // Handle 1 slides along the bottom side, so only x counts: from 20 to 30 adds 10 to the
    // starting 10. The change in y is ignored.
    rect.OnEditMouseMove(&view, 1, view.DocToClient(CFPoint(30, 75)));
    EXPECT_DOUBLE_EQ(rect.GetRadius(), 20);
    // Beyond the centre the radius stops at half the height.
    rect.OnEditMouseMove(&view, 1, view.DocToClient(CFPoint(100, 75)));
    // The move would give 10 + 80 = 90, and half the height of 60 is the limit.
    EXPECT_DOUBLE_EQ(rect.GetRadius(), 30);
    // Without the left button the radius stays.
    rect.OnEditMouseMove(&view, 0, view.DocToClient(CFPoint(40, 75)));
    EXPECT_DOUBLE_EQ(rect.GetRadius(), 30);
    // The handles' marks are drawn and removed on the window, which is given back.
    EXPECT_EQ(view.m_nDCs, 0);
    rect.OnEditLButtonUp(&view, 0, view.DocToClient(CFPoint(40, 75)));
    EXPECT_EQ(view.DragState().m_nRadiusHandle, 0);
    EXPECT_FALSE(view.m_Invalid.empty());
    // The radius has no part in the bounds, so if they are cached at this point the right side
    // must still be 110.
    EXPECT_EQ(rect.m_bBoundsValid == 1 ? rect.m_rcBounds.right : 110, 110);

    // Other handles move along their own side; the top right one (8) changes the radius by
    // its distance from the top side.
    rect.SetRadius(10);
    // The handles move with the radius, so it is set back first: at 10 handle 8 lies at (110, 30),
    // at 30 it would be at (110, 50).
    rect.OnEditLButtonDown(&view, 0, view.DocToClient(CFPoint(110, 30)));
    EXPECT_EQ(view.DragState().m_nRadiusHandle, 8);
    rect.OnEditMouseMove(&view, 1, view.DocToClient(CFPoint(130, 45)));
    // The top side is at y = 20, so y = 45 gives 25. The move in x from 110 to 130 does not count.
    EXPECT_DOUBLE_EQ(rect.GetRadius(), 25);
    rect.OnEditLButtonUp(&view, 0, CPoint());
}
