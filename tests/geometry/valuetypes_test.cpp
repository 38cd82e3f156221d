/*
 * Checks the small geometry value types against hand-worked numbers or a second way of computing
 * the same result. Much of it concerns conventions that callers depend on: which operand of a
 * product acts first, which operations change the object and which return a new one, and where
 * tolerances begin. Degenerate input is covered too, with an AssertWatch created before the call
 * where the number of reported assertions matters. The tests are independent of one another.
 */
#include "Dudoviza/geometry/bilinearmap.h"
#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/segments.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using geomtest::AssertWatch;

TEST(PointTest, SamePointIsStrictManhattanBelow0002)
{
    // The second row also tells the sum of offsets from the straight distance: 0.001 and 0.001 add
    // up to 0.002 and are refused, though the straight distance is only about 0.0014. The mixed
    // signs of the last row need absolute values: 0.0015 + 0.0004 = 0.0019.
    struct Case {
        double dx, dy;
        bool same;
    } cases[] = {
        {0.001, 0.0009, true},
        {0.001, 0.001, false}, // exactly 0.002 is not the same point
        {-0.0019, 0.0, true},
        {0.0, -0.002, false},
        {0.0015, -0.0004, true},
    };
    for (const Case& c : cases) {
        const CFPoint a(100.0, 200.0), b(100.0 + c.dx, 200.0 + c.dy);
        // Built from exact offsets at the origin too, so that rounding of 100 + dx cannot
        // decide the boundary case.
        EXPECT_EQ(bool(IsSamePoint(CFPoint(0, 0), CFPoint(c.dx, c.dy))), c.same) << c.dx << "," << c.dy;
        if (c.dx != 0.001 || c.dy != 0.001) {
            EXPECT_EQ(bool(IsSamePoint(a, b)), c.same) << c.dx << "," << c.dy;
        }
    }
}

TEST(PointTest, RotationsAndStretchesAgainstTrigonometry)
{
    const CFPoint centre(3.0, -2.0);
    for (double angle : {0.0, 0.3, std::numbers::pi / 2, 2.5, -1.2}) {
        CFPoint p(7.0, 5.0);
        // The offset of (7, 5) from the centre is (4, 7). Its polar form in long double gives a
        // reference that does not share the rotation formula under test.
        const long double r = std::hypot(4.0L, 7.0L), a0 = std::atan2(7.0L, 4.0L);
        p.Rotate(centre, angle);
        EXPECT_NEAR(p.x, double(3.0L + r * std::cos(a0 + angle)), 1e-12);
        EXPECT_NEAR(p.y, double(-2.0L + r * std::sin(a0 + angle)), 1e-12);
        // RotatePointCS returns the turned point, whereas Rotate above changes p itself; the
        // cosine and sine travel as the real and imaginary parts.
        const CFPoint q = RotatePointCS(CFPoint(7.0, 5.0), centre, CFComplex(std::cos(angle), std::sin(angle)));
        EXPECT_NEAR(q.x, p.x, 1e-12);
        EXPECT_NEAR(q.y, p.y, 1e-12);
    }
    CFPoint quarter(1.0, 0.0);
    EXPECT_POINT_NEAR(quarter.Rotate(CFPoint(0, 0), std::numbers::pi / 2), 0.0, 1.0, 1e-15);

    CFPoint still(4.0, 9.0);
    // A zero complex number carries no direction, so the point must stay. Multiplying the offset
    // by it would drop the point onto the centre (1, 1).
    still.RotateCS(CFPoint(1, 1), CFComplex(0.0, 0.0));
    EXPECT_EQ(still.x, 4.0);
    EXPECT_EQ(still.y, 9.0);

    // A stretch across the 45-degree axis through the centre: the offset along the axis
    // stays, the offset across it is multiplied.
    const double k = 3.0, angle = std::numbers::pi / 4;
    const CFPoint centre2(1.0, 1.0);
    const CFPoint along = AxisScalePoint(CFPoint(3.0, 3.0), centre2, angle, k);
    EXPECT_POINT_NEAR(along, 3.0, 3.0, 1e-12);
    // The offset (-1, 1) is square to the axis, so it becomes (-3, 3) and the point lands on (-2,
    // 4).
    const CFPoint across = AxisScalePoint(CFPoint(0.0, 2.0), centre2, angle, k);
    EXPECT_POINT_NEAR(across, 1.0 - 3.0, 1.0 + 3.0, 1e-12);
    const CFPoint viaCS = AxisScalePointCS(CFPoint(0.0, 2.0), centre2, CFComplex(std::cos(angle), std::sin(angle)), k);
    EXPECT_POINT_NEAR(viaCS, across.x, across.y, 1e-12);

    // ScaleRotate stretches the x offset by |v|, then turns by v's direction.
    CFPoint sr(2.0, 1.0);
    // The offset from the centre is (1, 0). The length 2 of the vector makes it (2, 0), and the
    // vector's upward direction turns that to (0, 2), giving (1, 3).
    sr.ScaleRotate(CFPoint(1.0, 1.0), CFVector(0.0, 2.0));
    EXPECT_POINT_NEAR(sr, 1.0, 3.0, 1e-12);

    CFPoint s(2.0, 3.0);
    EXPECT_POINT_NEAR(s.Scaled(2.0, -1.0), 4.0, -3.0, 0.0);
    // Scaled returned a new point, so s must still hold its first value before ScaleAbout: 1 + 2 *
    // (2 - 1) = 3 and 1 + 2 * (3 - 1) = 5.
    EXPECT_POINT_NEAR(s, 2.0, 3.0, 0.0);
    EXPECT_POINT_NEAR(s.ScaleAbout(CFPoint(1.0, 1.0), 2.0), 3.0, 5.0, 0.0);
}

TEST(PointTest, SortCornersAndPathPointDefaults)
{
    CFPoint p1(10.0, 1.0), p2(2.0, 8.0);
    // The coordinates are ordered separately: here the x values change places and the y values
    // stay, so the results need not be either of the points passed in.
    SortCorners(p1, p2);
    EXPECT_POINT_NEAR(p1, 2.0, 1.0, 0.0);
    EXPECT_POINT_NEAR(p2, 10.0, 8.0, 0.0);

    const CPLPoint fresh;
    EXPECT_EQ(fresh.x, 0.0);
    EXPECT_EQ(fresh.y, 0.0);
    EXPECT_EQ(fresh.mark, 0);
    CPLPoint marked(CFPoint(1.0, 2.0), 3);
    marked.mark = 1;
    const CPLPoint copy = marked; // the mark travels by assignment
    EXPECT_EQ(copy.type, PL_BEZIERTO);
    EXPECT_EQ(copy.mark, 1);
}

TEST(RectTest, NormalizedByConstructionAndAssignmentButNotByCopy)
{
    // The arguments are left, top, right, bottom, and each axis is sorted by itself, with top the
    // smaller y.
    const CFRect r(10, 20, 0, 5);
    EXPECT_EQ(r.left, 0.0);
    EXPECT_EQ(r.top, 5.0);
    EXPECT_EQ(r.right, 10.0);
    EXPECT_EQ(r.bottom, 20.0);

    // An unnormalized rectangle (built field by field, as handle rectangles are) survives
    // copying, and is normalized by assignment.
    CFRect inverted;
    inverted.left = 5;
    inverted.top = 9;
    inverted.right = 1;
    inverted.bottom = 2;
    const CFRect copied(inverted);
    EXPECT_EQ(copied.left, 5.0);
    EXPECT_EQ(copied.bottom, 2.0);
    const auto passThrough = [](CFRect byValue) { return byValue; };
    EXPECT_EQ(passThrough(inverted).right, 1.0);
    CFRect assigned;
    // Must stay a statement of its own. Written as an initializer it would call the copy
    // constructor, which keeps the inverted fields.
    assigned = inverted;
    EXPECT_EQ(assigned.left, 1.0);
    EXPECT_EQ(assigned.top, 2.0);
    EXPECT_EQ(assigned.right, 5.0);
    EXPECT_EQ(assigned.bottom, 9.0);
}

TEST(RectTest, IncludeInflateOffsetAndTests)
{
    CFRect r(0, 0, 0, 0);
    // A rectangle of zeros counts as holding the origin, not as empty, so top and right stay 0
    // while left and bottom move out to the point.
    r.IncludePoint(-1, 3);
    EXPECT_EQ(r.left, -1.0);
    EXPECT_EQ(r.top, 0.0);
    EXPECT_EQ(r.right, 0.0);
    EXPECT_EQ(r.bottom, 3.0);
    // The argument is normalized on construction to 1, -4, 2, -1, so right grows to 2 and top to
    // -4.
    r.IncludeRect(CFRect(2, -4, 1, -1));
    EXPECT_EQ(r.right, 2.0);
    EXPECT_EQ(r.top, -4.0);

    CFRect g(0, 0, 10, 10);
    // The amounts are added on both sides, so the width grows by 4 and the height by 6; negative
    // amounts below take them off again.
    g.InflateRect(2, 3);
    EXPECT_EQ(g.left, -2.0);
    EXPECT_EQ(g.top, -3.0);
    EXPECT_EQ(g.right, 12.0);
    EXPECT_EQ(g.bottom, 13.0);
    g.InflateRect(-2, -3);
    EXPECT_EQ(g.Width(), 10.0);
    // OffsetRect moves g itself and also returns it. The next line relies on the move: g now spans
    // 1 to 11 by 2 to 12, with its centre at (6, 7).
    EXPECT_EQ(g.OffsetRect(1, 2).CenterPoint().x, 6.0);
    EXPECT_EQ(g.CenterPoint().y, 7.0);

    const CFRect box(0, 0, 10, 10);
    // The right and bottom edges belong to the rectangle, unlike in the Win32 PtInRect, which
    // leaves them out. There is no slack, as the point just past the edge shows.
    for (const CFPoint& p : {CFPoint(0, 0), CFPoint(10, 5), CFPoint(3, 10), CFPoint(10, 10)})
        EXPECT_TRUE(box.PtInRect(p));
    EXPECT_FALSE(box.PtInRect(CFPoint(10.000001, 5)));

    EXPECT_TRUE(RectsOverlap(box, CFRect(10, 0, 20, 10)));         // touching
    EXPECT_TRUE(RectsOverlap(box, CFRect(10.0000009, 0, 20, 10))); // within 1e-6
    EXPECT_FALSE(RectsOverlap(box, CFRect(10.00001, 0, 20, 10)));
    EXPECT_TRUE(box.Intersects(CFRect(8, 8, 12, 12)));
    EXPECT_TRUE(CFRect(2, 2, 3, 3).Intersects(box)); // inside: corners of one in the other
    EXPECT_FALSE(box.Intersects(CFRect(11, 11, 12, 12)));
}

TEST(MatrixTest, ProductAppliesRightOperandFirst)
{
    // The six values are a, b, tx, c, d, ty, so x becomes a * x + b * y + tx. Both matrices shear
    // and shift, which makes A * B differ from B * A and a swapped order show up.
    const CFMatrix A(0.5, -2.0, 3.0, 1.5, 0.25, -1.0);
    const CFMatrix B(2.0, 1.0, -4.0, -0.5, 3.0, 2.0);
    const CFPoint p(1.25, -3.5);
    const CFPoint direct = (A * B).TransformPoint(p);
    const CFPoint stepwise = A.TransformPoint(B.TransformPoint(p));
    EXPECT_POINT_NEAR(direct, stepwise.x, stepwise.y, 1e-12);

    // Translate, Rotate and Scale act after the current transform.
    for (double angle : {0.7, -2.0}) {
        CFMatrix m = B;
        m.Rotate(angle);
        CFPoint expected = B.TransformPoint(p);
        expected.Rotate(CFPoint(0, 0), angle);
        EXPECT_POINT_NEAR(m.TransformPoint(p), expected.x, expected.y, 1e-12);
    }
    CFMatrix at = B;
    at.RotateAt(CFPoint(5, 6), CFComplex(0.0, 1.0));
    CFPoint expected = B.TransformPoint(p);
    expected.RotateCS(CFPoint(5, 6), CFComplex(0.0, 1.0));
    EXPECT_POINT_NEAR(at.TransformPoint(p), expected.x, expected.y, 1e-12);
    CFMatrix sc = B;
    sc.Scale(2.0, -3.0);
    // The order of these two calls matters: the shift follows the scaling, so it is not
    // multiplied. Translating first would give 2 * q.x + 2 instead of 2 * q.x + 1.
    sc.Translate(1.0, 1.0);
    const CFPoint q = B.TransformPoint(p);
    EXPECT_POINT_NEAR(sc.TransformPoint(p), 2.0 * q.x + 1.0, -3.0 * q.y + 1.0, 1e-12);
    CFMatrix mirror = B;
    mirror.MirrorY();
    EXPECT_POINT_NEAR(mirror.TransformPoint(p), q.x, -q.y, 1e-12);

    // Filled with 9 so that an element SetIdentity failed to write would move the point.
    CFMatrix id(9, 9, 9, 9, 9, 9);
    id.SetIdentity();
    EXPECT_POINT_NEAR(id.TransformPoint(p), p.x, p.y, 0.0);
    EXPECT_POINT_NEAR(CFMatrix().TransformPoint(p), p.x, p.y, 0.0);
}

TEST(MatrixTest, InverseAndItsDeterminantGuard)
{
    CFMatrix inv;
    // Here x' = 2x + 4, so the inverse is x = 0.5x' - 2, and likewise -3 for y. Halves are exact
    // in binary, which allows equality checks.
    CFMatrix(2, 0, 4, 0, 2, 6).GetInverse(inv);
    EXPECT_EQ(inv.a, 0.5);
    EXPECT_EQ(inv.b, 0.0);
    EXPECT_EQ(inv.tx, -2.0);
    EXPECT_EQ(inv.c, 0.0);
    EXPECT_EQ(inv.d, 0.5);
    EXPECT_EQ(inv.ty, -3.0);

    const CFMatrix m(0.5, -2.0, 3.0, 1.5, 0.25, -1.0);
    m.GetInverse(inv);
    const CFPoint p(7.0, -11.0);
    EXPECT_POINT_NEAR(inv.TransformPoint(m.TransformPoint(p)), p.x, p.y, 1e-12);
    CFMatrix self = m; // inverting into itself
    // Source and output are the same object, so the old elements have to be read before the new
    // ones overwrite them.
    self.GetInverse(self);
    EXPECT_POINT_NEAR(self.TransformPoint(m.TransformPoint(p)), p.x, p.y, 1e-12);

    // Determinant 1e-10: the output keeps what it held; no assertion (it is not zero).
    CFMatrix keep(1, 2, 3, 4, 5, 6);
    {
        AssertWatch watch;
        CFMatrix(1e-5, 0, 0, 0, 1e-5, 0).GetInverse(keep);
        EXPECT_EQ(watch.Fired(), 0);
    }
    EXPECT_EQ(keep.a, 1.0);
    EXPECT_EQ(keep.ty, 6.0);
    // IsInvertible says yes to this matrix although GetInverse wrote nothing, so its answer does
    // not tell a caller that an inverse was stored.
    EXPECT_TRUE(CFMatrix(1e-5, 0, 0, 0, 1e-5, 0).IsInvertible());
    {
        AssertWatch watch;
        // The determinant is 1 * 4 - 2 * 2 = 0. This is reported once, and the output again keeps
        // its contents, so b is still 2.
        CFMatrix(1, 2, 0, 2, 4, 0).GetInverse(keep);
        EXPECT_EQ(watch.Fired(), 1);
    }
    EXPECT_EQ(keep.b, 2.0);
    EXPECT_FALSE(CFMatrix(1, 2, 0, 2, 4, 0).IsInvertible());
}

TEST(MatrixTest, TransformRectBoundsAllFourCorners)
{
    CFMatrix rot;
    rot.Rotate(std::numbers::pi / 4);
    // The corners go to (0, 0), (h, h), (0, 2h) and (-h, h). Mapping only the top left and bottom
    // right corners would give a box of no width.
    const CFRect r = CFMatrix::TransformRect(rot, CFRect(0, 0, 2, 2));
    const double h = std::sqrt(2.0);
    EXPECT_NEAR(r.left, -h, 1e-12);
    EXPECT_NEAR(r.right, h, 1e-12);
    EXPECT_NEAR(r.top, 0.0, 1e-12);
    EXPECT_NEAR(r.bottom, 2.0 * h, 1e-12);
}

TEST(VectorTest, ProductsAndLengths)
{
    const CFVector a(3.0, 4.0), b(-2.0, 1.0), c(0.5, 2.0);
    EXPECT_EQ(a.GetLength(), 5.0);
    EXPECT_EQ(DotProduct(a, b), -2.0);
    // 3 * 1 - 4 * (-2) = 11, all of it in z because both vectors lie in the plane.
    EXPECT_EQ(CrossProduct(a, b).z, 11.0);
    EXPECT_EQ(CrossProduct(a, b).GetLength(), 11.0);
    const CFVector perp = Perpendicular(a);
    EXPECT_EQ(perp.x, -4.0);
    EXPECT_EQ(perp.y, 3.0);
    // a.c = 1.5 + 8 = 9.5 and b.c = -1 + 2 = 1, so the result is (-19 - 3, 9.5 - 4) = (-22, 5.5).
    const CFVector t = TripleProduct(a, b, c); // (a.c) b - (b.c) a = 9.5 b - 1 a
    EXPECT_EQ(t.x, -22.0);
    EXPECT_EQ(t.y, 5.5);
    EXPECT_EQ(VectorLength3(2, 3, 6), 7.0);
    CFVector n(0.0, -7.0);
    n.Normalize();
    EXPECT_EQ(n.y, -1.0);
    CFVector zero;
    zero.Normalize(); // no direction: stays zero instead of turning into NaN
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(UnitVector(CFVector()).y, 0.0);
}

TEST(ComplexTest, RotationArithmetic)
{
    const CFComplex z(3.0, 4.0), w(1.0, -2.0);
    const CFComplex q = (z * w) / w;
    EXPECT_NEAR(q.re, 3.0, 1e-15);
    EXPECT_NEAR(q.im, 4.0, 1e-15);
    EXPECT_TRUE(CFComplex(2.0, 0.0) == 2.0);
    // Equality with a real number demands an imaginary part of exactly zero; there is no
    // tolerance.
    EXPECT_FALSE(CFComplex(2.0, 1e-300) == 2.0);
    EXPECT_EQ(Conjugate(z).im, -4.0);
    CFComplex u = z;
    u.Unitize();
    EXPECT_EQ(u.re, 0.6);
    EXPECT_EQ(u.im, 0.8);
    CFComplex zero;
    zero.Unitize();
    EXPECT_EQ(zero.re, 0.0);

    // The first argument is the target and the second the start: turning (1, 0) onto (0, 1) takes
    // a quarter turn, which is i. Swapped arguments would give -i.
    const CFComplex rot = RotationBetween(CFComplex(0, 1), CFComplex(1, 0));
    EXPECT_NEAR(rot.re, 0.0, 1e-16);
    EXPECT_NEAR(rot.im, 1.0, 1e-16);
    const CFComplex none = RotationBetween(CFComplex(0, 0), CFComplex(0, 0));
    EXPECT_EQ(none.re, 1.0);
    EXPECT_EQ(none.im, 0.0);
    // A zero start counts as pointing along the positive x axis, so the result is the target's own
    // direction, cut to length 1. With both zero, as above, it is 1, meaning no turn.
    const CFComplex fromZero = RotationBetween(CFComplex(0, -5), CFComplex(0, 0));
    EXPECT_EQ(fromZero.im, -1.0);
    // The rotation turns b's direction onto a's, whatever their lengths.
    const CFComplex a(-1.0, 1.0), b(2.0, 6.0);
    CFComplex turned = b * RotationBetween(a, b);
    turned.Unitize();
    EXPECT_NEAR(turned.re, -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(turned.im, std::sqrt(0.5), 1e-15);

    AssertWatch watch;
    const CFComplex byZero = z / CFComplex(0, 0);
    EXPECT_EQ(watch.Fired(), 1);
    EXPECT_EQ(byZero.re, 3.0); // reported, and no infinities handed on
}

TEST(BilinearMapTest, QuadMapCarriesCornersAndExtrapolates)
{
    // The four points belong to the corners in the order (left, top), (right, top), (right,
    // bottom), (left, bottom). Giving them in rows instead would cross the quadrilateral.
    const CQuadMap map(CFRect(10, 20, 30, 60), CFPoint(0, 0), CFPoint(4, 0), CFPoint(6, 3), CFPoint(-1, 2));
    EXPECT_POINT_NEAR(map.MapPoint(10, 20), 0.0, 0.0, 0.0);
    EXPECT_POINT_NEAR(map.MapPoint(30, 20), 4.0, 0.0, 0.0);
    EXPECT_POINT_NEAR(map.MapPoint(30, 60), 6.0, 3.0, 0.0);
    EXPECT_POINT_NEAR(map.MapPoint(10, 60), -1.0, 2.0, 0.0);
    // At the middle of the rectangle the weights are equal, so the result is the mean of the
    // corners: (0 + 4 + 6 - 1) / 4 = 2.25 and (0 + 0 + 3 + 2) / 4 = 1.25.
    EXPECT_POINT_NEAR(map.MapPoint(20, 40), 2.25, 1.25, 1e-15);
    EXPECT_POINT_NEAR(map.MapPoint(50, 20), 8.0, 0.0, 1e-15); // u = 2, not clamped

    AssertWatch watch;
    // A rectangle without width has no horizontal scale. The constructor reports it once, and
    // mapping must still give finite numbers.
    CQuadMap flat(CFRect(0, 0, 0, 5), CFPoint(0, 0), CFPoint(1, 0), CFPoint(1, 1), CFPoint(0, 1));
    EXPECT_EQ(watch.Fired(), 1);
    const CFPoint p = flat.MapPoint(3, 5);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(BilinearMapTest, RuledPatchNormalizesItsRays)
{
    const CRuledPatch unit;
    EXPECT_POINT_NEAR(unit.MapPoint(0.25, 0.5), 0.25, 0.5, 0.0);
    const CRuledPatch patch(CFPoint(0, 0), CFVector(0, 10), CFPoint(4, 0), CFVector(3, 4));
    // The second ray (3, 4) has length 5 and becomes (0.6, 0.8), so one unit along it from (4, 0)
    // ends at (4.6, 0.8). The second parameter is therefore a distance along the rays, not a
    // fraction of the vectors passed in.
    EXPECT_POINT_NEAR(patch.MapPoint(1, 1), 4.6, 0.8, 1e-15);
    EXPECT_POINT_NEAR(patch.MapPoint(0, 1), 0.0, 1.0, 1e-15);
}

TEST(SegmentRecordTest, FreshRecordsHoldOriginPoints)
{
    const CCurveSeg seg;
    EXPECT_EQ(seg.ctrl2.x, 0.0);
    const CPathEdge edge;
    EXPECT_EQ(edge.p3.y, 0.0);
    CPathEdge set;
    // After the kind come the points p0 to p3 in order, so p2 is the third point, (5, 6).
    set.SetEdge(5, CFPoint(1, 2), CFPoint(3, 4), CFPoint(5, 6), CFPoint(7, 8));
    const CPathEdge copy(set);
    EXPECT_EQ(copy.kind, 5);
    EXPECT_EQ(copy.p2.x, 5.0);
    CBezierCtrlPts b;
    // SetPoints both fills b and hands back the points; the checks read one from each.
    const CBezierCtrlPts returned = b.SetPoints(CFPoint(1, 1), CFPoint(2, 2), CFPoint(3, 3), CFPoint(4, 4));
    EXPECT_EQ(returned.p3.x, 4.0);
    EXPECT_EQ(b.p1.y, 2.0);
}
