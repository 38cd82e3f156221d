/*
 * Checks the frame arithmetic, where a frame is an origin and two axis vectors. The early tests
 * cover rounding to whole points, bounding rectangles and the order of composition on small values
 * worked out by hand. Transformations built from offset, scale, skew and rotation are then
 * compared with the same transformation made by Qt, and finally split back into those parameters.
 * Every test builds its own data, so they can run in any order.
 */
#include "textengine/display/floatframe.h"

#include <QPointF>
#include <QTransform>

#include <gtest/gtest.h>

#include <climits>

namespace {

RECT Box(LONG l, LONG t, LONG r, LONG b)
{
    RECT rc;
    rc.left = l;
    rc.top = t;
    rc.right = r;
    rc.bottom = b;
    return rc;
}

// The same transformation built by Qt: translate, then scale, skew and rotate about the moved
// centre. Qt's rotation turns y down towards x, the frame's the other way.
QTransform QtFrame(const RECT& box, const FRAMEPARAM& p)
{
    const double cx = (box.left + box.right) * 0.5 + p.offset.x, cy = (box.top + box.bottom) * 0.5 + p.offset.y;
    QTransform about;
    about.translate(cx, cy);
    QTransform m;
    // Each QTransform call acts before those made earlier, so a point is scaled first, then
    // sheared, then rotated. Reordering the calls gives another matrix once there is skew or
    // uneven scale.
    m.rotate(-p.nRotation);
    m.shear(std::tan(p.nSkew * DEGREE_TO_RADIAN), 0);
    m.scale(p.scale.x, p.scale.y);
    // In a Qt product the left factor acts first. The box has already moved by the offset when its
    // centre is brought to zero, which is why cx and cy include that offset.
    return QTransform::fromTranslate(p.offset.x, p.offset.y) * QTransform::fromTranslate(-cx, -cy) * m
        * QTransform::fromTranslate(cx, cy);
}

} // namespace

TEST(FloatFrameTest, ToPointRoundsHalvesAwayAndSaturates)
{
    // A plain cast of 3.0e9 to a 32-bit integer would be undefined, so the conversion has to stop
    // at the limits.
    struct Case {
        float x, y;
        LONG px, py;
    } cases[] = {
        {2.5f, -2.5f, 3, -3},
        {3.0e9f, -3.0e9f, INT_MAX, INT_MIN},
        {-0.0f, 0.49f, 0, 0},
        {-0.5f, 1.5f, -1, 2},
    };
    for (const Case& c : cases) {
        const POINT pt = FPOINT(c.x, c.y).ToPoint();
        EXPECT_EQ(pt.x, c.px) << c.x;
        EXPECT_EQ(pt.y, c.py) << c.y;
    }
}

TEST(FloatFrameTest, BoundRectCoversEverySignOfTheAxes)
{
    // The corners are the origin, the origin plus either axis, and the origin plus both. The first
    // row has (10,10), (5,13), (14,4) and (9,7), hence left 5, top 4, right 14, bottom 13.
    struct Case {
        IFRAME f;
        RECT r;
    } cases[] = {
        {IFRAME(10, 10, -5, 3, 4, -6), Box(5, 4, 14, 13)},
        {IFRAME(0, 0, 5, 6, 7, 8), Box(0, 0, 12, 14)},
        {IFRAME(1, 1, -5, -6, -7, -8), Box(-11, -13, 1, 1)},
        {IFRAME(0, 0, 5, -2, -3, 0), Box(-3, -2, 5, 0)},
    };
    for (const Case& c : cases) {
        const RECT r = c.f.GetBoundRect();
        EXPECT_EQ(r.left, c.r.left);
        EXPECT_EQ(r.top, c.r.top);
        EXPECT_EQ(r.right, c.r.right);
        EXPECT_EQ(r.bottom, c.r.bottom);
    }
}

TEST(FloatFrameTest, CompositionAppliesTheFirstFrameFirst)
{
    const FFRAME a(FPOINT(3, 4), FPOINT(2, 1), FPOINT(-1, 3));
    const FFRAME b = RotateFrame(0.5f);
    for (const FFRAME& f : {ComposeFrame(a, FFRAME(1.0f)), ComposeFrame(FFRAME(1.0f), a)}) {
        EXPECT_FLOAT_EQ(f.origin.x, 3);
        EXPECT_FLOAT_EQ(f.xAxis.y, 1);
        EXPECT_FLOAT_EQ(f.yAxis.x, -1);
    }
    const FPOINT p(7, -2);
    const FPOINT ab = ComposeFrame(a, b).MapPoint(p), expected = b.MapPoint(a.MapPoint(p));
    EXPECT_NEAR(ab.x, expected.x, 1e-4);
    EXPECT_NEAR(ab.y, expected.y, 1e-4);
    // Turning a's origin (3,4) moves it, while b keeps its own origin at zero, which a then takes
    // to (3,4); so the two orders differ.
    EXPECT_NE(ComposeFrame(a, b).origin, ComposeFrame(b, a).origin);
    // A frame acting about a point leaves that point where it is.
    const FPOINT c(40, -15);
    for (const FFRAME& m : {ScaleFrame(FPOINT(3, -2)), RotateFrame(1.1f), SkewFrame(0.4f)}) {
        const FPOINT q = FrameAbout(c, m).MapPoint(c);
        EXPECT_NEAR(q.x, c.x, 1e-4);
        EXPECT_NEAR(q.y, c.y, 1e-4);
    }
    EXPECT_DOUBLE_EQ(ScaleFrame(FPOINT(-2, 3)).Determinant(), -6.0);
}

TEST(FloatFrameTest, TransformFrameAgreesWithQTransform)
{
    const RECT box = Box(0, 0, 100, 50);
    FRAMEPARAM turn;
    turn.offset = FPOINT(10, 0);
    turn.nRotation = 90;
    const FFRAME f = BuildTransformFrame(box, &turn);
    const FPOINT centre = f.MapPoint(FPOINT(50, 25));
    EXPECT_NEAR(centre.x, 60, 1e-4);
    EXPECT_NEAR(centre.y, 25, 1e-4);
    // With y pointing down, a turn of 90 degrees takes the x axis from (1,0) to (0,-1), that is
    // upwards.
    EXPECT_NEAR(f.xAxis.x, 0, 1e-6);
    EXPECT_NEAR(f.xAxis.y, -1, 1e-6);

    const FRAMEPARAM params[] = {
        {FPOINT(0, 0), FPOINT(1, 1), 0, 0},
        {FPOINT(-7, 12), FPOINT(2, 0.5f), 20, 35},
        {FPOINT(3, 3), FPOINT(-1, 1.5f), -40, 300},
    };
    for (const FRAMEPARAM& p : params) {
        const FFRAME frame = BuildTransformFrame(Box(20, 30, 220, 130), &p);
        const QTransform qt = QtFrame(Box(20, 30, 220, 130), p);
        for (const FPOINT q : {FPOINT(20, 30), FPOINT(220, 130), FPOINT(-50, 77)}) {
            const FPOINT mine = frame.MapPoint(q);
            const QPointF theirs = qt.map(QPointF(q.x, q.y));
            EXPECT_NEAR(mine.x, theirs.x(), 1e-3) << p.nSkew << " " << p.nRotation;
            EXPECT_NEAR(mine.y, theirs.y(), 1e-3) << p.nSkew << " " << p.nRotation;
        }
    }
}

TEST(FloatFrameTest, SplitGivesBackTheParameters)
{
    const RECT box = Box(10, 20, 210, 120);
    // The angles can come back in another form: a turn of -30 as 330, and a skew of 120 as -60,
    // because both skews have the same tangent.
    struct Case {
        FRAMEPARAM in;
        int skew, rotation;
    } cases[] = {
        {{FPOINT(0, 0), FPOINT(1, 1), 0, 0}, 0, 0},
        {{FPOINT(15, -4), FPOINT(2, 0.5f), 25, 40}, 25, 40},
        {{FPOINT(0, 0), FPOINT(1.5f, 1.5f), 0, -30}, 0, 330},
        {{FPOINT(-3, 8), FPOINT(1, 1), 120, 0}, -60, 0},
        {{FPOINT(0, 0), FPOINT(0.75f, 3), -10, 200}, -10, 200},
    };
    for (const Case& c : cases) {
        const FFRAME f = ComposeFrame(FFRAME::FromRect(box), BuildTransformFrame(box, &c.in));
        const FRAMEPARAM out = SplitTransformFrame(box, f);
        EXPECT_EQ(out.nSkew, c.skew);
        EXPECT_EQ(out.nRotation, c.rotation);
        EXPECT_NEAR(out.scale.x, c.in.scale.x, 1e-4);
        EXPECT_NEAR(out.scale.y, c.in.scale.y, 1e-4);
        EXPECT_NEAR(out.offset.x, c.in.offset.x, 2e-3);
        EXPECT_NEAR(out.offset.y, c.in.offset.y, 2e-3);
    }
}

TEST(FloatFrameTest, SplitOfDegenerateFrames)
{
    // Axes of zero length give no direction or size to measure, so the split returns the neutral
    // parameters.
    const FRAMEPARAM none = SplitTransformFrame(Box(0, 0, 10, 10), FFRAME(0.0f));
    EXPECT_EQ(none.scale, FPOINT(1, 1));
    EXPECT_EQ(none.offset, FPOINT(0, 0));
    EXPECT_EQ(none.nSkew, 0);
    EXPECT_EQ(none.nRotation, 0);
}
