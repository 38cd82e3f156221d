// The rubber-band figures drawn into a memory DC, and the box, spiral and polygon arithmetic
// they share with the tools.
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/freehandtool.h"
#include "Dudoviza/tools/polygontool.h"
#include "Dudoviza/tools/shapebox.h"
#include "Dudoviza/tools/spiraltool.h"
#include "Dudoviza/tools/tempshapes.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Both the side of the square surface and the length of a row in the pixel vector: pixel (x, y) is
// at y * kSide + x.
constexpr int kSide = 160;

// A striped surface, so that an inverting figure changes every pixel it touches.
class Surface {
public:
    // The raster operation gives NOT (surface XOR pen), which undoes itself: a surface byte 0xFF
    // under a pen byte 0x00 becomes 0x00, and drawn again 0xFF. It is set after the stripes are
    // filled, so that it applies to the figures alone. Antialiasing is off because blended edge
    // pixels would not come back exactly on the second draw.
    Surface()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kSide, kSide, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.SetAntialias(FALSE);
        CBrush white(RGB(255, 255, 255));
        CBrush tint(RGB(40, 160, 90));
        for (int y = 0; y < kSide; y += 8) {
            const CRect band(0, y, kSide, y + 4);
            const CRect rest(0, y + 4, kSide, y + 8);
            dc.FillRect(&band, &white);
            dc.FillRect(&rest, &tint);
        }
        dc.SetROP2(R2_NOTXORPEN);
    }
    std::vector<std::uint32_t> Pixels()
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kSide;
        // A negative height asks for the rows from the top down. With a positive one the first row
        // would be the bottom one, and the extents measured from the vector would be upside down.
        info.bmiHeader.biHeight = -kSide;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        std::vector<std::uint32_t> pixels(size_t(kSide) * kSide);
        GetDIBits(dc.GetSafeHdc(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, kSide, pixels.data(), &info,
                  DIB_RGB_COLORS);
        return pixels;
    }

    CDC dc;
    CBitmap bitmap;
};

// Takes the place of the keyboard. Figures receive it by pointer, so it must outlive them; the
// tests declare it before the figure.
class Keys : public CModifierKeys {
public:
    BOOL IsShiftHeld() const override { return m_bShift; }
    BOOL IsCtrlHeld() const override { return m_bCtrl; }
    BOOL m_bShift = FALSE;
    BOOL m_bCtrl = FALSE;
};

// The figure comes from a function instead of being stored, so each run starts with a fresh one
// bound to the keys of that run.
struct FigureCase {
    const char* name;
    std::function<std::unique_ptr<CMouseMoveItem>(const Keys*)> make;
    // Something shows without the keys.
    bool bShows = true;
};

// The hidden flag is not touched here, unlike in the line and rectangle cases: a polygon given its
// two points is ready to draw. The points are opposite corners of the box, so a second point at y
// = 20 gives a box without height.
std::unique_ptr<CMouseMoveItem> Polygon(const Keys* pKeys, int nSides, int nMode, CPoint second)
{
    auto p = std::make_unique<CTempPolygon>(pKeys, nSides, nMode, 50);
    p->SetFirstPoint(CPoint(30, 20));
    p->SetSecondPoint(second);
    return p;
}

std::unique_ptr<CMouseMoveItem> Spiral(const Keys* pKeys, int nRings, BOOL bClockwise)
{
    auto p = std::make_unique<CTempSpiral>(pKeys, nRings, bClockwise);
    p->SetFirstPoint(CPoint(20, 20));
    p->SetSecondPoint(CPoint(140, 120));
    return p;
}

std::vector<FigureCase> Figures()
{
    return {
        {"line", [](const Keys* k) {
             auto p = std::make_unique<CTempLine>(k);
             p->m_bHidden = 0;
             p->m_ptStart = CPoint(10, 10);
             p->m_ptEnd = CPoint(150, 90);
             return std::unique_ptr<CMouseMoveItem>(std::move(p));
         }},
        {"rectangle", [](const Keys* k) {
             auto p = std::make_unique<CTempRectangle>(k);
             // The flag has to be cleared before this call, since a hidden rectangle ignores
             // SetRect and would stay empty.
             p->m_bHidden = 0;
             p->SetRect(CRect(40, 50, 100, 130));
             return std::unique_ptr<CMouseMoveItem>(std::move(p));
         }},
        {"circle", [](const Keys* k) {
             auto p = std::make_unique<CTempCircle>(k);
             p->m_bHidden = 0;
             p->m_ptCentre = CPoint(80, 80);
             p->m_ptRim = CPoint(120, 110);
             return std::unique_ptr<CMouseMoveItem>(std::move(p));
         }},
        {"ellipse", [](const Keys* k) {
             auto p = std::make_unique<CTempEllipse>(k);
             p->m_bHidden = 0;
             p->m_ptCentre = CPoint(80, 80);
             p->m_ptAxisEnd = CPoint(140, 100);
             p->m_ptCurrent = CPoint(70, 40);
             return std::unique_ptr<CMouseMoveItem>(std::move(p));
         }},
        {"bezier handle", [](const Keys* k) {
             auto p = std::make_unique<CTempBezier>(k);
             p->m_bHidden = 0;
             p->m_pt[0] = CPoint(60, 60);
             p->m_pt[1] = CPoint(90, 40);
             return std::unique_ptr<CMouseMoveItem>(std::move(p));
         }},
        {"bezier segment", [](const Keys* k) {
             auto p = std::make_unique<CTempBezier>(k);
             p->m_bHidden = 0;
             // The count is raised for the whole segment, which uses four points. The handle case
             // above leaves it at its initial value and fills in just two.
             p->m_nCount = CTempBezier::kWholeSegment;
             p->m_pt[0] = CPoint(20, 120);
             p->m_pt[1] = CPoint(40, 20);
             p->m_pt[2] = CPoint(120, 20);
             p->m_pt[3] = CPoint(140, 130);
             return std::unique_ptr<CMouseMoveItem>(std::move(p));
         }},
        {"polygon", [](const Keys* k) { return Polygon(k, 7, kPolygonPlain, CPoint(130, 140)); }},
        {"star of even count", [](const Keys* k) { return Polygon(k, 8, kPolygonStar, CPoint(130, 140)); }},
        {"star of odd count", [](const Keys* k) { return Polygon(k, 5, kPolygonStar, CPoint(130, 140)); }},
        {"star-like polygon", [](const Keys* k) { return Polygon(k, 6, kPolygonStarLike, CPoint(130, 140)); }},
        {"polygon of zero height", [](const Keys* k) { return Polygon(k, 5, kPolygonPlain, CPoint(130, 20)); }, false},
        {"spiral", [](const Keys* k) { return Spiral(k, 3, FALSE); }},
        {"clockwise spiral", [](const Keys* k) { return Spiral(k, 2, TRUE); }},
    };
}

} // namespace

// Figures are erased on screen by drawing them a second time, so the test demands that the first
// draw changes the surface and the second restores every pixel. Each figure runs with no keys and
// with both; the single keys are tested on the rectangle below.
TEST(RubberBandTest, EveryFigureDrawnTwiceLeavesTheSurfaceAsItWas)
{
    for (const bool bKeys : {false, true}) {
        for (const FigureCase& c : Figures()) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(bKeys ? "Shift and Ctrl held" : "no keys");
            Keys keys;
            keys.m_bShift = keys.m_bCtrl = bKeys;
            Surface s;
            const std::vector<std::uint32_t> before = s.Pixels();
            std::unique_ptr<CMouseMoveItem> figure = c.make(&keys);
            figure->Draw(&s.dc);
            // Shift squares a flat box, so with the keys every figure shows.
            EXPECT_EQ(s.Pixels() != before, c.bShows || bKeys);
            // Nothing about the figure or the keys may change between the two draws: a different
            // outline would leave the first one behind and add its own.
            figure->Draw(&s.dc);
            // The comparison is made inside EXPECT_TRUE so that a failure does not print the
            // contents of the pixel vectors.
            EXPECT_TRUE(s.Pixels() == before);
        }
    }
}

// New figures start hidden, so neither clears the flag. The rectangle drops the box it is given,
// while the line's end point is written straight into its field, so there the check rests on Draw
// alone.
TEST(RubberBandTest, AHiddenFigureDrawsNothingAndIgnoresRectangles)
{
    Keys keys;
    Surface s;
    const std::vector<std::uint32_t> before = s.Pixels();
    CTempRectangle rect(&keys);
    rect.SetRect(CRect(10, 10, 100, 100));
    rect.Draw(&s.dc);
    CTempLine line(&keys);
    line.m_ptEnd = CPoint(100, 100);
    line.Draw(&s.dc);
    EXPECT_TRUE(s.Pixels() == before);
    EXPECT_TRUE(rect.m_rect.IsRectEmpty());
}

TEST(RubberBandTest, TheRectangleFollowsShiftAndCtrlOfItsOwner)
{
    // The outline's extent on the surface: Shift squares it, Ctrl centres it on the first
    // corner, so it reaches as far the other way.
    struct Case {
        BOOL bShift, bCtrl;
        CRect expected;
    } cases[] = {
        {FALSE, FALSE, CRect(60, 60, 100, 80)},
        {TRUE, FALSE, CRect(60, 60, 100, 100)},
        {FALSE, TRUE, CRect(20, 40, 100, 80)},
        {TRUE, TRUE, CRect(20, 20, 100, 100)},
    };
    // The dragged box is 40 wide and 20 high. Shift raises the height to 40, so the bottom moves
    // from 80 to 100. Ctrl reaches as far back from the corner (60, 60): left 60 - 40 = 20, top 60
    // - 20 = 40. With both, the squared size is mirrored, so the top is 60 - 40 = 20.
    for (const Case& c : cases) {
        Keys keys;
        keys.m_bShift = c.bShift;
        keys.m_bCtrl = c.bCtrl;
        Surface s;
        const std::vector<std::uint32_t> before = s.Pixels();
        CTempRectangle rect(&keys);
        rect.m_bHidden = 0;
        rect.SetRect(CRect(60, 60, 100, 80));
        rect.Draw(&s.dc);
        const std::vector<std::uint32_t> after = s.Pixels();
        // Starts inside out, so the first changed pixel sets all four sides; if nothing was drawn
        // it stays that way and the checks fail. Right and bottom hold the last changed column and
        // row themselves, not one past them as is usual for a CRect.
        CRect drawn(kSide, kSide, -1, -1);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (after[size_t(y) * kSide + x] != before[size_t(y) * kSide + x]) {
                    drawn.left = std::min<int>(drawn.left, x);
                    drawn.top = std::min<int>(drawn.top, y);
                    drawn.right = std::max<int>(drawn.right, x);
                    drawn.bottom = std::max<int>(drawn.bottom, y);
                }
        EXPECT_EQ(drawn.left, c.expected.left);
        EXPECT_EQ(drawn.top, c.expected.top);
        EXPECT_EQ(drawn.right, c.expected.right);
        EXPECT_EQ(drawn.bottom, c.expected.bottom);
    }
}

TEST(RubberBandTest, TheEllipseIsTheFourArcEllipseOfItsAxes)
{
    // The control distance, about 0.5523 of the radius, with which a cubic Bezier curve comes
    // closest to a quarter circle.
    const double k = 4.0 * (std::numbers::sqrt2 - 1.0) / 3.0;
    struct Case {
        CPoint centre, axisEnd, current;
    } cases[] = {
        {CPoint(100, 100), CPoint(160, 100), CPoint(100, 70)},  // axis along x, 30 across
        {CPoint(100, 100), CPoint(130, 140), CPoint(140, 100)}, // a tilted axis of length 50
    };
    for (const Case& c : cases) {
        CTempEllipse e(nullptr);
        e.m_ptCentre = c.centre;
        e.m_ptAxisEnd = c.axisEnd;
        e.m_ptCurrent = c.current;
        const std::vector<CPoint> points = e.EllipsePoints();
        // One starting point, then two controls and an end for each of the four quarters.
        ASSERT_EQ(points.size(), 13u);
        // The standard ellipse of four Bezier quarters: ends on the axes, controls k along the
        // tangents.
        const double ax = c.axisEnd.x - c.centre.x, ay = c.axisEnd.y - c.centre.y;
        const double len = std::hypot(ax, ay);
        // The second half axis is as long as the distance of the current point from the centre,
        // whatever its direction: 30 in the first case and 40 in the second. Both are whole
        // already, so rounding down changes nothing here.
        const double minor = std::floor(std::hypot(c.current.x - c.centre.x, c.current.y - c.centre.y));
        // The axis turned by a right angle and scaled to the minor length. For the tilted case,
        // axis (30, 40) of length 50 and minor 40 give (-32, 24).
        const double bx = -ay / len * minor, by = ax / len * minor;
        const double quarter[4][2][2] = {{{ax, ay}, {bx, by}}, {{bx, by}, {-ax, -ay}}, {{-ax, -ay}, {-bx, -by}},
                                         {{-bx, -by}, {ax, ay}}};
        for (int q = 0; q < 4; ++q) {
            const double* from = quarter[q][0];
            const double* to = quarter[q][1];
            // The tangent at one end of a quarter runs parallel to the half axis of the other end,
            // so each control is its own end plus k times the other. The first quarter of the
            // first case gives about (60, 16.6), (33.1, 30) and (0, 30), relative to the centre.
            const double expected[3][2] = {{from[0] + k * to[0], from[1] + k * to[1]},
                                           {to[0] + k * from[0], to[1] + k * from[1]},
                                           {to[0], to[1]}};
            for (int i = 0; i < 3; ++i) {
                // Point 0 is left out by this index. It is covered afterwards by its equality with
                // the last point, which is checked here as the end of the fourth quarter.
                const CPoint& p = points[size_t(3 * q + 1 + i)];
                // The figure's points have whole coordinates, so they may differ from the exact
                // values by up to a pixel.
                EXPECT_NEAR(p.x - c.centre.x, expected[i][0], 1.0) << "quarter " << q << " point " << i;
                EXPECT_NEAR(p.y - c.centre.y, expected[i][1], 1.0) << "quarter " << q << " point " << i;
            }
        }
        EXPECT_EQ(points.front(), points.back());
    }
    CTempEllipse flat(nullptr);
    // With the axis end on the centre the axis has no direction, and no ellipse can be built even
    // though the current point is some way off.
    flat.m_ptCentre = flat.m_ptAxisEnd = CPoint(50, 50);
    flat.m_ptCurrent = CPoint(80, 80);
    EXPECT_TRUE(flat.EllipsePoints().empty());
}

TEST(RubberBandTest, PolygonOutlinesPerModeLieOnTheEllipseOfTheBox)
{
    struct Case {
        int nSides, nMode;
        std::vector<size_t> runs;
    } cases[] = {
        {5, kPolygonPlain, {6}},
        {6, kPolygonStar, {4, 4}},
        {7, kPolygonStar, {8}},
        {4, kPolygonStarLike, {9}},
    };
    // Runs are closed by repeating their first point, so five sides give 6 points. A star of six
    // falls apart into two triangles of 4 points, while one of seven is a single run of 8. The
    // star-like figure puts an inner vertex after each outer one: 2 * 4 + 1 = 9.
    for (const Case& c : cases) {
        CTempPolygon polygon(nullptr, c.nSides, c.nMode, 50);
        polygon.SetFirstPoint(CPoint(0, 0));
        polygon.SetSecondPoint(CPoint(200, 100));
        const auto runs = polygon.Outline();
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t r = 0; r < runs.size(); ++r) {
            ASSERT_EQ(runs[r].size(), c.runs[r]);
            EXPECT_EQ(runs[r].front(), runs[r].back());
        }
        // The first vertex is the top middle of the box; every vertex is on its ellipse.
        EXPECT_EQ(runs[0][0], CPoint(100, 0));
        // The star-like figure is stepped by two because its odd points are the inner vertices,
        // which do not lie on the ellipse.
        for (size_t i = 0; i < runs[0].size(); i += c.nMode == kPolygonStarLike ? 2 : 1) {
            // Dividing by the half width 100 and half height 50 turns the ellipse into a unit
            // circle. One pixel of rounding shifts u by 0.01 and v by 0.02, which can move the sum
            // of squares by about 0.045, hence the tolerance of 0.05.
            const double u = (runs[0][i].x - 100) / 100.0, v = (runs[0][i].y - 50) / 50.0;
            EXPECT_NEAR(u * u + v * v, 1.0, 0.05);
        }
    }
}

TEST(ShapeBoxTest, ShiftSquaresAndCtrlCentresTheDraggedBox)
{
    struct Case {
        BOOL bShift, bCtrl, bMirror;
        CFPoint point;
        CShapeBox expected;
    } cases[] = {
        {FALSE, FALSE, FALSE, {30, -10}, {10, 10, 30, -10}},
        {TRUE, FALSE, FALSE, {30, 15}, {10, 10, 30, 30}},    // wider than high: the height grows
        {TRUE, FALSE, FALSE, {0, -30}, {10, 10, -30, -30}},  // higher than wide, leftwards
        {FALSE, TRUE, FALSE, {30, 15}, {-10, 5, 30, 15}},    // the anchor becomes the centre
        {TRUE, TRUE, FALSE, {30, 15}, {-10, -10, 30, 30}},
        {FALSE, FALSE, TRUE, {30, -10}, {30, 10, 10, -10}},  // left and right exchanged
    };
    // The box keeps the direction of the drag, so left may exceed right. In the third case the
    // drag is -10 across and -40 along y; Shift widens it to -40 and the right side becomes 10 -
    // 40 = -30. In the fifth, 20 by 5 is squared to 20 by 20 and then mirrored about the anchor,
    // giving -10 to 30 both ways.
    for (const Case& c : cases) {
        const CShapeBox box = BuildShapeRect(c.bShift, c.bCtrl, CFPoint(10, 10), c.point, c.bMirror);
        EXPECT_DOUBLE_EQ(box.left, c.expected.left);
        EXPECT_DOUBLE_EQ(box.top, c.expected.top);
        EXPECT_DOUBLE_EQ(box.right, c.expected.right);
        EXPECT_DOUBLE_EQ(box.bottom, c.expected.bottom);
    }
}

TEST(ShapeBoxTest, TheSpiralFillsItsBoxAndItsArcsStayOnTheirCircles)
{
    for (const int nRings : {1, 2, 5}) {
        // The second box runs from right to left and from high to low values, so the bounds below
        // are compared with the smaller and larger side, not with left and right as named.
        for (const CShapeBox& box : {CShapeBox{0, 0, 400, 300}, CShapeBox{50, 80, -150, -20}}) {
            const std::vector<CFPoint> points = BuildSpiralPoints(box, nRings);
            // A ring has two semicircles of two quarter arcs, each adding two controls and an end:
            // 12 points a ring after the starting point.
            ASSERT_EQ(points.size(), size_t(12 * nRings + 1));
            // Every quarter arc is monotone in x and y, so the nodes span the path's bounds.
            double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
            for (size_t i = 0; i < points.size(); i += 3) {
                minX = std::min(minX, points[i].x);
                maxX = std::max(maxX, points[i].x);
                minY = std::min(minY, points[i].y);
                maxY = std::max(maxY, points[i].y);
            }
            EXPECT_NEAR(minX, std::min(box.left, box.right), 1e-9);
            EXPECT_NEAR(maxX, std::max(box.left, box.right), 1e-9);
            EXPECT_NEAR(minY, std::min(box.top, box.bottom), 1e-9);
            EXPECT_NEAR(maxY, std::max(box.top, box.bottom), 1e-9);
        }
    }
    // Unscaled (height = width · (1 - 1/4n)) each quarter is a circle's: its points stay
    // within 0.03 % of the radius from the centre of its semicircle.
    const int n = 3;
    // With three rings the width falls into twelve steps of 20, and the height is 240 * 11 / 12 =
    // 220. The centres then lie at y = 110 - 10 = 100, and the two outermost semicircles, of
    // radius 100 and 120, reach from 0 to 220.
    const double w = 240.0;
    const CShapeBox box{0, 0, w, w * (1.0 - 1.0 / (4.0 * n))};
    const std::vector<CFPoint> p = BuildSpiralPoints(box, n);
    const double step = w / (4.0 * n);
    const double y0 = box.Centre().y - step / 2.0;
    for (int i = 0; i < 2 * n; ++i) {
        // The semicircles alternate between two centres one step apart while the radius grows by
        // one step, which makes their ends meet. Here the centres are at x = 100 and 120: the
        // first arc spans 80 to 120 and the second 80 to 160.
        const CFPoint centre(i % 2 == 0 ? box.Centre().x - step : box.Centre().x, y0);
        const double r = (i + 1) * step;
        for (int q = 0; q < 2; ++q) {
            // Six points go to a semicircle and three to a quarter, and neighbouring arcs share an
            // end point. The last arc starts at 6 * 5 + 3 = 33 and ends at 36, the last of the 37
            // points.
            const size_t s = size_t(6 * i + 3 * q);
            for (double t = 0.0; t <= 1.0; t += 0.01) {
                const double u = 1.0 - t;
                const double x = u * u * u * p[s].x + 3 * u * u * t * p[s + 1].x + 3 * u * t * t * p[s + 2].x +
                                 t * t * t * p[s + 3].x;
                const double y = u * u * u * p[s].y + 3 * u * u * t * p[s + 1].y + 3 * u * t * t * p[s + 2].y +
                                 t * t * t * p[s + 3].y;
                // Dividing by the radius lets one tolerance serve arcs from radius 20 to 120.
                EXPECT_NEAR(std::hypot(x - centre.x, y - centre.y) / r, 1.0, 0.0003) << "arc " << i << "." << q;
            }
        }
    }
}

// A box without height or without width, or a ring count below one, gives an empty list, so
// callers must be ready for no points at all.
TEST(ShapeBoxTest, FlatBoxesAndBadRingCountsGiveNoSpiral)
{
    EXPECT_TRUE(BuildSpiralPoints(CShapeBox{0, 0, 100, 0}, 5).empty());
    EXPECT_TRUE(BuildSpiralPoints(CShapeBox{0, 0, 0, 100}, 5).empty());
    EXPECT_TRUE(BuildSpiralPoints(CShapeBox{0, 0, 100, 100}, 0).empty());
    EXPECT_TRUE(BuildSpiralPoints(CShapeBox{0, 0, 100, 100}, -4).empty());
}

TEST(ShapeBoxTest, StoredRingCountsAreClampedAndNonsenseGivesTheDefault)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"", kSpiralRingsDefault},
        {"rings", kSpiralRingsDefault},
        {"7", 7},
        {"0", kSpiralRingsMin},
        {"-3", kSpiralRingsMin},
        {"100000", kSpiralRingsMax},
        {"99999999999999999999", kSpiralRingsMax},
    };
    // Text without a number gives the default, while a number out of range goes to the nearer
    // limit. The last case is too large even for 64 bits and must still end at the maximum instead
    // of wrapping round.
    for (const Case& c : cases)
        EXPECT_EQ(ParseSpiralRings(c.text), c.expected) << c.text;
    // A figure made with a bad count draws a valid spiral all the same.
    CTempSpiral spiral(nullptr, 0, FALSE);
    spiral.SetSecondPoint(CPoint(100, 80));
    // Thirteen points are one ring, so the figure has raised its count of 0 to 1.
    // BuildSpiralPoints itself would have returned nothing for 0.
    EXPECT_EQ(spiral.Points().size(), 13u);
}

TEST(PolygonModelTest, PolygonsAndStarsOfTheUnitModel)
{
    CPLPointList points;
    BuildPolygonModel(4, FALSE, 100, points);
    std::vector<CPLPoint> p(points.begin(), points.end());
    // Four corners, four points between them and one closing point. Even indices are corners,
    // starting at the top and going towards negative x; odd ones are the points between.
    ASSERT_EQ(p.size(), 9u);
    const CFPoint corners[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[size_t(2 * i)].x, corners[i].x, 1e-12);
        EXPECT_NEAR(p[size_t(2 * i)].y, corners[i].y, 1e-12);
    }
    // At 100 the point between two corners is the middle of the straight edge: halfway from (0, 1)
    // to (-1, 0) is (-0.5, 0.5). At 50, below, it is pulled halfway towards the centre, to (-0.25,
    // 0.25).
    EXPECT_NEAR(p[1].x, -0.5, 1e-12);
    EXPECT_NEAR(p[1].y, 0.5, 1e-12);
    EXPECT_EQ(p[0].type, PL_MOVETO);
    EXPECT_EQ(p[8].type, PL_CLOSEFIGURE);

    // The same list is passed again: the call replaces what it held, as the exact count of 14 for
    // the star below confirms.
    BuildPolygonModel(4, FALSE, 50, points);
    p.assign(points.begin(), points.end());
    EXPECT_NEAR(p[1].x, -0.25, 1e-12);
    EXPECT_NEAR(p[1].y, 0.25, 1e-12);

    BuildPolygonModel(6, TRUE, 50, points);
    p.assign(points.begin(), points.end());
    // Two triangles, each with three corners, three points between and a closing point, so the
    // second begins at index 7 with its own move.
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[7].type, PL_MOVETO);
    EXPECT_NEAR(p[7].x, -std::sin(std::numbers::pi / 3), 1e-12); // the second triangle starts at 60°

    BuildPolygonModel(3, TRUE, 50, points);
    // The three sides asked for are raised to five, which gives 2 * 5 + 1 = 11 points.
    EXPECT_EQ(points.GetCount(), 11); // a star has at least five points
}

TEST(FreeHandPathTest, NodesPerPointWithoutToleranceAndFittedWithIt)
{
    std::vector<CFPoint> stroke;
    for (int i = 0; i < 40; ++i)
        stroke.emplace_back(i * 2.0, 20.0 * std::sin(i / 6.0));
    // Two points are too few for a path and give null. Otherwise the caller owns the returned
    // object, which the unique pointers below take over.
    EXPECT_EQ(MakeFreeHandPath(stroke.data(), 2, 0.0), nullptr);

    std::unique_ptr<CPolyLine> plain(MakeFreeHandPath(stroke.data(), 40, 0.0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_PointList.GetCount(), 40);

    std::unique_ptr<CPolyLine> fitted(MakeFreeHandPath(stroke.data(), 40, 0.5));
    ASSERT_NE(fitted, nullptr);
    // The stroke is about one sine wave, smooth enough for a tolerance of 0.5 to need fewer nodes
    // than points. The fit may drop inner points, but the path must still start and end where the
    // stroke does.
    EXPECT_LT(fitted->m_PointList.GetCount(), 40);
    EXPECT_EQ(fitted->m_PointList.GetHead().type, PL_MOVETO);
    EXPECT_TRUE(IsSamePoint(fitted->m_PointList.GetHead(), stroke.front()));
    EXPECT_TRUE(IsSamePoint(fitted->m_PointList.GetTail(), stroke.back()));
}
