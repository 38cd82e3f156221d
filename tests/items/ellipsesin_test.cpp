// The sine-modulated ellipse: bounds through its placement, its distance, copies, and its
// stored form as a plain item.
#include "Dudoviza/items/ellipsesin.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace itemtest;

TEST(EllipseSinTest, BoundsFollowThePlacement)
{
    // With amplitude 0 the curve is a plain ellipse, so its frame is exactly the radii 10 and 5
    // about the origin.
    CEllipseSin item(10, 5, 0, 3, 0.0);
    CFRect r = item.GetBoundRect(1);
    EXPECT_DOUBLE_EQ(r.left, -10);
    EXPECT_DOUBLE_EQ(r.top, -5);
    EXPECT_DOUBLE_EQ(r.right, 10);
    EXPECT_DOUBLE_EQ(r.bottom, 5);
    item.Offset(100, 50);
    r = item.GetBoundRect(1);
    EXPECT_DOUBLE_EQ(r.left, 90);
    EXPECT_DOUBLE_EQ(r.bottom, 55);

    CEllipseSin turned(10, 5, 0, 3, 0.0);
    // A quarter turn swaps the half sizes. The cosine of pi / 2 is not exactly zero in floating
    // point, hence the tolerance.
    turned.Rotate(CFPoint(0, 0), std::numbers::pi / 2);
    r = turned.GetBoundRect(1);
    EXPECT_NEAR(r.left, -5, 1e-12);
    EXPECT_NEAR(r.top, -10, 1e-12);
    EXPECT_NEAR(r.right, 5, 1e-12);
    EXPECT_NEAR(r.bottom, 10, 1e-12);

    // Stretching by 2 along the x axis, and the amplitude widening the frame.
    CEllipseSin stretched(10, 5, 1, 3, 0.0);
    // Amplitude 1 adds to both radii, giving half sizes 11 and 6. The factor 2 then shows in the
    // height, 6 * 2 = 12, while the right edge stays at 11.
    stretched.AxisScale(CFPoint(0, 0), 0.0, 2.0);
    r = stretched.GetBoundRect(1);
    EXPECT_NEAR(r.right, 11, 1e-12);
    EXPECT_NEAR(r.bottom, 12, 1e-12);
}

TEST(EllipseSinTest, DistanceAndCopies)
{
    CEllipseSin item(10, 5, 0.5, 4, 0.25);
    // From the centre the distance is the smaller radius, 5, with the amplitude of 0.5 left out of
    // it.
    EXPECT_DOUBLE_EQ(item.GetDistance(CFPoint(0, 0)), 5.0);
    const CFPoint onCurve = item.PointAt(0.3);
    EXPECT_NEAR(item.GetDistance(onCurve), 0.0, 1e-9);
    item.Offset(7, -2);
    // onCurve was taken before the move, so it has to be shifted by the same offset; the centre is
    // now at (7, -2).
    EXPECT_NEAR(item.GetDistance(onCurve + CFPoint(7, -2)), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(item.GetDistance(CFPoint(7, -2)), 5.0);

    item.m_LineCharacter.m_dWidth = 3.0;
    std::unique_ptr<CGItem> copy(item.Clone(1));
    // The cast proves that Clone keeps the real class, which GetRuntimeClass would not show, since
    // it names CGItem for this type.
    auto* pCopy = dynamic_cast<CEllipseSin*>(copy.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_dRadiusX, 10);
    EXPECT_EQ(pCopy->m_dAmplitude, 0.5);
    EXPECT_EQ(pCopy->m_nWaves, 4);
    EXPECT_EQ(pCopy->m_dPhase, 0.25);
    EXPECT_EQ(pCopy->m_Matrix.tx, 7);
    EXPECT_EQ(pCopy->m_LineCharacter.m_dWidth, 3.0);
}

TEST_F(ItemTest, EllipseSinDrawsNothingAndIsStoredAsAPlainItem)
{
    CEllipseSin item(40, 30, 0.2, 5, 0.0);
    item.Offset(160, 120);
    TestView view;
    Canvas canvas(view);
    // Drawing reports success although it leaves no dark pixel, so callers do not see a failure.
    EXPECT_TRUE(item.DrawPath(&canvas.dc, &view));
    EXPECT_EQ(canvas.CountDark(), 0);

    EXPECT_STREQ(item.GetRuntimeClass()->m_lpszClassName, "CGItem");
    EXPECT_EQ(item.GetItemType(), 0);
    item.GetBoundRect(1);
    const std::string stored = testsupport::Store([&](CArchive& ar) { ar << &item; });
    CObject* pLoaded = nullptr;
    testsupport::Load(stored, [&](CArchive& ar) { ar >> pLoaded; });
    std::unique_ptr<CObject> owner(pLoaded);
    // The archive records the class that GetRuntimeClass names, so reading creates a plain CGItem
    // and the radii, waves and phase are not restored. The loaded object belongs to the caller,
    // here through owner.
    EXPECT_EQ(pLoaded->GetRuntimeClass(), RUNTIME_CLASS(CGItem));
}
