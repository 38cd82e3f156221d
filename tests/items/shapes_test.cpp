// The line, circle and ellipse items: their outlines, bounds, distances, snapping, transforms
// and PostScript paths.
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "platform/gdi/pen.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace itemtest;

namespace {

} // namespace

TEST_F(ItemTest, LineGeometry)
{
    CLine line(CFPoint(0, 0), CFPoint(10, 0));
    // Beyond either end the distance to that end; beside the segment the perpendicular one.
    EXPECT_DOUBLE_EQ(line.GetDistance(CFPoint(-3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(line.GetDistance(CFPoint(13, -4)), 5.0);
    EXPECT_DOUBLE_EQ(line.GetDistance(CFPoint(4, -2.5)), 2.5);
    EXPECT_DOUBLE_EQ(CLine(CFPoint(1, 1), CFPoint(1, 1)).GetDistance(CFPoint(4, 5)), 5.0);

    line.Scale(1, 1);
    ExpectPointNear(line.GetStartPoint(), 0, 0);
    line.Scale(2, 2);
    ExpectPointNear(line.GetStartPoint(), -5, 0);
    ExpectPointNear(line.GetEndPoint(), 15, 0);
    ExpectRectNear(line.GetBoundRect(1), -5, 0, 15, 0);
    line.Scale(-1, 1);
    ExpectPointNear(line.GetStartPoint(), 15, 0);

    const CFPoint centre(3, 7);
    line.Rotate(centre, 0.7);
    line.Rotate(centre, -0.7);
    ExpectPointNear(line.GetStartPoint(), 15, 0, 1e-12);
    line.RotateCS(CFPoint(0, 0), CFComplex(0, 1));
    ExpectRectNear(line.GetBoundRect(1), 0, -5, 0, 15);
    line.Transform(CFMatrix(1, 1, 2, 0, 1, 0));
    ExpectRectNear(line.GetBoundRect(1), -3, -5, 17, 15);
    line.AxisScale(CFPoint(0, 0), 0.0, 2.0);
    ExpectRectNear(line.GetBoundRect(1), -3, -10, 17, 30);

    CPath path;
    line.GetPath(path);
    ASSERT_EQ(path.m_FigureArray.GetSize(), 1);
    EXPECT_EQ(path.m_FigureArray[0].m_PointArray[0].type, PL_MOVETO);
    EXPECT_EQ(path.m_FigureArray[0].m_PointArray[1].type, PL_LINETO);
    CClosePathList closed;
    line.GetClosePaths(closed);
    EXPECT_TRUE(closed.IsEmpty());

    // Stroked whatever its width, never filled.
    CLine thin(CFPoint(1, 2), CFPoint(3, 4));
    thin.m_LineCharacter.m_dWidth = 0.0;
    thin.m_FillStruct.m_nKind = 1;
    EXPECT_EQ(PostScriptOf(thin), "\r\ngs\r\nnp\r\n1. 2. m\r\n3. 4. l\r\n0. slw\r\n2 lc\r\n0 lj\r\n0. 0. 0. 1. sc\r\nst\r\ngr");
}

TEST_F(ItemTest, LineDrawsWithItsOwnPen)
{
    TestView view;
    Canvas canvas(view);
    // The DC holds another pen: the line must not be painted with it.
    CPen other(PS_SOLID, 1, RGB(0, 255, 0));
    canvas.dc.SelectObject(&other);
    CLine line(CFPoint(20, 100), CFPoint(200, 100));
    line.m_LineCharacter.m_dWidth = 6.0;
    line.m_LineCharacter.m_nCap = 0;
    SetColorCMYK(&line.m_LineCharacter.m_Color, "Red", 0, 255, 255, 0);
    EXPECT_TRUE(line.Draw(&canvas.dc, &view));
    int red = 0, green = 0;
    for (int y = 130; y < 150; ++y) {
        red += canvas.Pixel(100, y) == RGB(255, 0, 0);
        green += canvas.Pixel(100, y) == RGB(0, 255, 0);
    }
    EXPECT_EQ(red, 6);
    EXPECT_EQ(green, 0);
    // Hit anywhere on the stroke, and within 8 pixels of it.
    EXPECT_EQ(line.GetHitDistance(CFPoint(50, 104), &view), 0.0);
    EXPECT_EQ(line.GetHitDistance(CFPoint(50, 109), &view), 3.0);
    EXPECT_EQ(line.GetHitDistance(CFPoint(50, 115), &view), 32767.0);
}

TEST_F(ItemTest, CircleGeometry)
{
    CCircle circle(CFPoint(100, 100), 5);
    ExpectRectNear(circle.GetBoundRect(1), 95, 95, 105, 105);
    CPath path;
    circle.GetPath(path);
    ASSERT_EQ(path.m_FigureArray.GetSize(), 1);
    const CArray<CPLPoint>& points = path.m_FigureArray[0].m_PointArray;
    ASSERT_EQ(points.GetSize(), 14);
    ExpectPointNear(points[0], 105, 100);
    EXPECT_EQ(points[0].type, PL_MOVETO);
    // Towards larger y first.
    ExpectPointNear(points[1], 105, 100 + 5 * kBezierCircleFactor);
    ExpectPointNear(points[3], 100, 105);
    EXPECT_EQ(points[12].type, PL_BEZIERTO);
    EXPECT_EQ(points[13].type, PL_CLOSEFIGURE);
    CClosePathList closed;
    circle.GetClosePaths(closed);
    ASSERT_EQ(closed.GetCount(), 1);
    EXPECT_EQ(closed.GetHead().GetSize(), 14);

    EXPECT_DOUBLE_EQ(circle.GetDistance(CFPoint(100, 100)), 5.0);
    EXPECT_DOUBLE_EQ(circle.GetDistance(CFPoint(103, 104)), 0.0);
    EXPECT_DOUBLE_EQ(circle.GetDistance(CFPoint(112, 100)), 7.0);

    struct Case {
        double sx, sy, radius;
    } cases[] = {
        {2.0, 3.0, 30.0}, {-1.0, 1.0, 10.0}, {0.5, 0.25, 5.0},
        // One mirror: the larger factor with its sign.
        {-2.0, 1.0, 10.0}, {1.0, -3.0, 10.0}, {0.5, -3.0, 5.0},
        // Two mirrors: by magnitude, never a negative radius that nothing can hit.
        {-2.0, -3.0, 30.0}, {-0.5, -2.0, 20.0},
    };
    for (const Case& c : cases) {
        CCircle scaled(CFPoint(1, 1), 10);
        scaled.Scale(c.sx, c.sy);
        EXPECT_DOUBLE_EQ(scaled.m_dRadius, c.radius) << c.sx << " " << c.sy;
        ExpectPointNear(scaled.m_ptCenter, 1, 1);
        EXPECT_DOUBLE_EQ(scaled.GetDistance(CFPoint(1 + c.radius, 1)), 0.0);
    }
    // A radius left negative in a stored drawing is still the same circle.
    CCircle stored(CFPoint(0, 0), -4);
    EXPECT_DOUBLE_EQ(stored.GetDistance(CFPoint(0, 4)), 0.0);
    ExpectRectNear(stored.GetBoundRect(1), -4, -4, 4, 4);
    // A one-axis stretch keeps the centre and grows the radius by the larger of 1 and f.
    for (double f : {0.5, 2.0}) {
        CCircle stretched(CFPoint(10, 20), 4);
        stretched.AxisScale(CFPoint(0, 0), 0.3, f);
        ExpectPointNear(stretched.m_ptCenter, 10, 20, 1e-9);
        EXPECT_NEAR(stretched.m_dRadius, f > 1 ? 8.0 : 4.0, 1e-12);
    }
    // Rotation moves the centre; a general transform (a skew of a selection holding the
    // circle) leaves it as it is, quietly: that is the circle's answer, not a fault.
    circle.Rotate(CFPoint(0, 100), std::numbers::pi / 2);
    ExpectPointNear(circle.m_ptCenter, 0, 200, 1e-9);
    {
        AssertWatch watch;
        EXPECT_EQ(circle.Transform(CFMatrix(1, 0.5, 0, 0, 1, 0)), &circle);
        ExpectPointNear(circle.m_ptCenter, 0, 200, 1e-9);
        EXPECT_DOUBLE_EQ(circle.m_dRadius, 5.0);
        EXPECT_EQ(watch.Fired(), 0);
    }

    CCircle written(CFPoint(0, 200), 5);
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { written.OutputPSPath(f, 0, &e); }),
              "\r\nnp\r\n0. 200. 5. 5. 0. 360. ellipse\r\ncp");
}

TEST_F(ItemTest, EllipseOutlineBoundsAndDistance)
{
    CEllipse flat(CFPoint(0, 0), CFPoint(10, 0), 3);
    ExpectRectNear(flat.GetBoundRect(1), 0, -3, 10, 3);
    ExpectRectNear(CEllipse(CFPoint(0, 0), CFPoint(0, 10), 3).GetBoundRect(1), -3, 0, 3, 10);
    // Turned by 45 degrees: the exact box of the turned ellipse.
    CEllipse turned(CFPoint(0, 0), CFPoint(10, 10), 2);
    const double a = std::sqrt(200.0) / 2, half = std::sqrt((a * a + 4) / 2);
    ExpectRectNear(turned.GetBoundRect(1), 5 - half, 5 - half, 5 + half, 5 + half);

    CPath path;
    flat.GetPath(path);
    ASSERT_EQ(path.m_FigureArray.GetSize(), 1);
    const CArray<CPLPoint>& points = path.m_FigureArray[0].m_PointArray;
    ASSERT_EQ(points.GetSize(), 14);
    ExpectPointNear(points[0], 0, 0);
    ExpectPointNear(points[6], 10, 0);
    ExpectPointNear(points[12], 0, 0);
    EXPECT_EQ(points[13].type, PL_CLOSEFIGURE);
    // u runs from P2 to P1 and n is u turned anticlockwise: the first quarter passes y = -3.
    ExpectPointNear(points[3], 5, -3);

    EXPECT_NEAR(flat.GetDistance(CFPoint(5, 3)), 0.0, 1e-12);
    EXPECT_NEAR(flat.GetDistance(CFPoint(5 + 5 * std::cos(1.0), 3 * std::sin(1.0))), 0.0, 1e-12);
    EXPECT_NEAR(flat.GetDistance(CFPoint(-4, 0)), 4.0, 1e-12);
    EXPECT_NEAR(flat.GetDistance(CFPoint(5, 0)), 3.0, 1e-12);

    // An ellipse whose axis ends coincide has no outline.
    CEllipse dot(CFPoint(1, 1), CFPoint(1, 1), 2);
    CPath none;
    dot.GetPath(none);
    EXPECT_EQ(none.m_FigureArray.GetSize(), 0);
    ExpectRectNear(dot.GetBoundRect(1), -1, -1, 3, 3);
    TestView view;
    CFPoint out(7, 7);
    EXPECT_EQ(dot.GetNearestPoint(&view, CFPoint(1, 1), &out, 8), 32767.0);
    EXPECT_EQ(out.x, 7.0);
    AssertWatch watch;
    dot.Transform(CFMatrix(2, 0, 0, 0, 2, 0));
    dot.AxisScale(CFPoint(), 0, 2);
    EXPECT_EQ(dot.m_ptAxis1.x, 1.0);
    EXPECT_EQ(dot.m_dMinorAxis, 2.0);
}

TEST_F(ItemTest, EllipseSnapsToCentreAndAxisEnds)
{
    TestView view;
    CEllipse ellipse(CFPoint(0, 0), CFPoint(10, 0), 3);
    CFPoint out;
    EXPECT_EQ(ellipse.GetNearestPoint(&view, CFPoint(10, 0), &out, 8), 0.0);
    ExpectPointNear(out, 10, 0);
    EXPECT_DOUBLE_EQ(ellipse.GetNearestPoint(&view, CFPoint(6, -2), &out, 8), std::sqrt(2.0));
    ExpectPointNear(out, 5, -3);
    // Centre (5, 0) and the end (5, 3) are equally near (5, 1.5): the centre comes first.
    EXPECT_DOUBLE_EQ(ellipse.GetNearestPoint(&view, CFPoint(5, 1.5), &out, 8), 1.5);
    ExpectPointNear(out, 5, 0);
    EXPECT_EQ(ellipse.GetNearestPoint(&view, CFPoint(5, 1.5), &out, 1), 32767.0);
    ExpectPointNear(out, 5, 1.5);
}

TEST_F(ItemTest, EllipseScalingStretchingAndRotation)
{
    CEllipse ellipse(CFPoint(0, 0), CFPoint(10, 0), 3);
    ellipse.Scale(2, 1);
    ExpectPointNear(ellipse.m_ptAxis1, -5, 0);
    ExpectPointNear(ellipse.m_ptAxis2, 15, 0);
    EXPECT_DOUBLE_EQ(ellipse.m_dMinorAxis, 3.0);
    CEllipse taller(CFPoint(0, 0), CFPoint(10, 0), 3);
    taller.Scale(1, 2);
    ExpectPointNear(taller.m_ptAxis1, 0, 0);
    EXPECT_DOUBLE_EQ(taller.m_dMinorAxis, 6.0);

    // A quarter turn about the centre swaps the bounds' sides and keeps m.
    CEllipse turned(CFPoint(0, 0), CFPoint(10, 0), 3);
    turned.Rotate(CFPoint(5, 0), std::numbers::pi / 2);
    ExpectRectNear(turned.GetBoundRect(1), 2, -5, 8, 5, 1e-9);
    EXPECT_EQ(turned.m_dMinorAxis, 3.0);

    // A stretch across the axis direction: along x by 2 about the origin.
    CEllipse stretched(CFPoint(0, 0), CFPoint(10, 0), 3);
    stretched.AxisScaleCS(CFPoint(0, 0), CFComplex(0, 1), 2);
    ExpectPointNear(stretched.m_ptAxis2, 20, 0, 1e-9);
    EXPECT_NEAR(stretched.m_dMinorAxis, 3.0, 1e-9);

    // Transform with a rotation, a move or a uniform scale gives the curve Rotate, Offset or
    // Scale give (the stored axis may come out as the other one).
    struct Case {
        CFMatrix m;
        void (*same)(CEllipse&);
    } cases[] = {
        {CFMatrix(0, -1, 0, 1, 0, 0), [](CEllipse& e) { e.Rotate(CFPoint(0, 0), std::numbers::pi / 2); }},
        {CFMatrix(1, 0, 7, 0, 1, -2), [](CEllipse& e) { e.Offset(7, -2); }},
        {CFMatrix(3, 0, -10, 0, 3, 0), [](CEllipse& e) { e.Scale(3, 3); }},
    };
    for (const Case& c : cases) {
        CEllipse by(CFPoint(0, 0), CFPoint(10, 0), 3), same(CFPoint(0, 0), CFPoint(10, 0), 3);
        by.Transform(c.m);
        c.same(same);
        const CFRect r = same.GetBoundRect(1);
        ExpectRectNear(by.GetBoundRect(1), r.left, r.top, r.right, r.bottom, 1e-9);
        for (double t = 0; t < 2 * std::numbers::pi; t += 0.5)
            EXPECT_NEAR(by.GetDistance(c.m.TransformPoint(CFPoint(5 + 5 * std::cos(t), 3 * std::sin(t)))), 0.0, 1e-9);
    }
}

TEST_F(ItemTest, EllipseUnderASkewIsTheExactImage)
{
    // Points of the ellipse mapped by a skew must lie on the transformed ellipse, and the
    // transformed ellipse's points must map back onto the original.
    const CFMatrix skews[] = {CFMatrix(1, 0.6, 0, 0, 1, 0), CFMatrix(1, 0, 0, -0.8, 1, 5),
                              CFMatrix(1.5, 0.7, -3, 0.2, 0.6, 2)};
    for (const CFMatrix& M : skews) {
        CEllipse original(CFPoint(40, 30), CFPoint(10, 10), 7);
        CEllipse image(original.m_ptAxis1, original.m_ptAxis2, original.m_dMinorAxis);
        ASSERT_EQ(image.Transform(M), &image);
        const CFPoint c = original.GetCenterPoint();
        const double L = PointDistance(original.m_ptAxis1, original.m_ptAxis2);
        const CFPoint u = (1.0 / L) * (original.m_ptAxis1 - original.m_ptAxis2), n(-u.y, u.x);
        for (int i = 0; i < 64; ++i) {
            const double t = 2 * std::numbers::pi * i / 64;
            const CFPoint p = M.TransformPoint(c + (L / 2 * std::cos(t)) * u + (7 * std::sin(t)) * n);
            EXPECT_NEAR(image.GetDistance(p), 0.0, 1e-9) << i;
        }
        CFMatrix inverse;
        M.GetInverse(inverse);
        const double L2 = PointDistance(image.m_ptAxis1, image.m_ptAxis2);
        const CFPoint c2 = image.GetCenterPoint();
        const CFPoint u2 = (1.0 / L2) * (image.m_ptAxis1 - image.m_ptAxis2), n2(-u2.y, u2.x);
        for (int i = 0; i < 64; ++i) {
            const double t = 2 * std::numbers::pi * i / 64;
            const CFPoint q = c2 + (L2 / 2 * std::cos(t)) * u2 + (image.m_dMinorAxis * std::sin(t)) * n2;
            EXPECT_NEAR(original.GetDistance(inverse.TransformPoint(q)), 0.0, 1e-9) << i;
        }
    }
    // A transform that flattens the ellipse leaves it as it was.
    CEllipse ellipse(CFPoint(0, 0), CFPoint(10, 0), 3);
    AssertWatch watch;
    ellipse.Transform(CFMatrix(1, 1, 0, 1, 1, 0));
    EXPECT_EQ(ellipse.m_ptAxis2.x, 10.0);
    EXPECT_GE(watch.Fired(), 1);
}

TEST_F(ItemTest, EllipsePostScriptPath)
{
    CEllipse ellipse(CFPoint(10, 0), CFPoint(0, 10), 2);
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { ellipse.OutputPSPath(f, 0, &e); }),
              "\r\nnp\r\n5. 5. 135. 7.071067812 2. 0. 360. anyellipse\r\ncp");
}
