// The vein item: its path as outline, closed paths, transforms and a stored form that loads
// and stores back to the same bytes.
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/items/vein.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace itemtest;

namespace {

// One closed square (with a Bezier side) and one open zigzag.
CPath VeinPath()
{
    CPath path;
    CFigure closed;
    // The second number is the point type: 0 starts the figure, 1 draws a line, three 3s in a row
    // are two Bezier controls and the end point, and 4 closes by repeating the start.
    const CPLPoint square[] = {{CFPoint(10, 10), 0}, {CFPoint(50, 10), 1}, {CFPoint(60, 20), 3}, {CFPoint(60, 40), 3},
                               {CFPoint(50, 50), 3}, {CFPoint(10, 50), 1}, {CFPoint(10, 10), 4}};
    for (const CPLPoint& p : square)
        closed.m_PointArray.Add(p);
    CFigure open;
    const CPLPoint zigzag[] = {{CFPoint(70, 10), 0}, {CFPoint(80, 50), 1}, {CFPoint(90, 10), 1}};
    for (const CPLPoint& p : zigzag)
        open.m_PointArray.Add(p);
    path.m_FigureArray.Add(closed);
    path.m_FigureArray.Add(open);
    return path;
}

} // namespace

TEST(VeinTest, OutlineClosedPathsAndDistance)
{
    CVein vein(VeinPath());
    EXPECT_EQ(vein.GetItemType(), ITEM_VEIN);
    CClosePathList closed;
    vein.GetClosePaths(closed);
    EXPECT_EQ(closed.GetCount(), 1);
    CPath path;
    vein.GetPath(path);
    EXPECT_EQ(path.m_FigureArray.GetSize(), 2);
    // The nearest point is the zigzag's peak at (80, 50), 10 below; the closed figure is over 30
    // away.
    EXPECT_NEAR(vein.GetDistance(CFPoint(80, 60)), 10.0, 1e-9);
    // Bounds reach the Bezier's extreme (x = 57.5), not its controls.
    EXPECT_NEAR(vein.GetBoundRect(1).right, 90.0, 1e-9);
    EXPECT_NEAR(vein.GetBoundRect(1).left, 10.0, 1e-9);

    CVein empty;
    // Without any points there is nothing to measure, and the result is exactly 32767.
    EXPECT_EQ(empty.GetDistance(CFPoint(0, 0)), 32767.0);
}

TEST(VeinTest, ScaleKeepsTheCentreAndCloneCopiesThePath)
{
    CVein vein(VeinPath());
    const CFRect before = vein.GetBoundRect(1);
    vein.Scale(2, 1);
    const CFRect after = vein.GetBoundRect(1);
    EXPECT_NEAR(after.Width(), 2 * before.Width(), 1e-9);
    // Equal sums of left and right mean an unmoved centre: 10 to 90 becomes -30 to 130, and both
    // add up to 100.
    EXPECT_NEAR(after.left + after.right, before.left + before.right, 1e-9);
    EXPECT_NEAR(after.Height(), before.Height(), 1e-9);

    std::unique_ptr<CGItem> copy(vein.Clone(1));
    // Only the original moves after the cloning, so a copy sharing its points would show a left
    // bound of 70 instead of -30.
    vein.Offset(100, 0);
    EXPECT_NEAR(copy->GetBoundRect(1).left, after.left, 1e-9);
    EXPECT_EQ(copy->GetItemType(), ITEM_VEIN);
}

TEST(VeinTest, StoredVeinStoresBackToTheSameBytes)
{
    CVein vein(VeinPath());
    vein.m_LineCharacter.m_dWidth = 0.75;
    vein.m_FillStruct.m_nKind = 1;
    vein.GetBoundRect(1);
    const std::string stored = testsupport::Store([&](CArchive& ar) { ar << &vein; });
    CObject* pLoaded = nullptr;
    testsupport::Load(stored, [&](CArchive& ar) { ar >> pLoaded; });
    // Ownership is taken before the cast, so the loaded object is freed even when the type check
    // below ends the test.
    std::unique_ptr<CObject> owner(pLoaded);
    auto* pVein = dynamic_cast<CVein*>(pLoaded);
    ASSERT_NE(pVein, nullptr);
    // Comparing bytes covers every stored field at once, but a field that is never stored would go
    // unnoticed.
    EXPECT_EQ(testsupport::Store([&](CArchive& ar) { ar << pVein; }), stored);
}

TEST_F(ItemTest, VeinDrawsItsFiguresAsTheScreenAndGhostscriptSee)
{
    CVein vein(VeinPath());
    vein.Transform(CFMatrix(3, 0, 0, 0, 3, 0));
    // Set after the transform, so the width is 3 whatever the transform does to line widths.
    vein.m_LineCharacter.m_dWidth = 3.0;
    TestView view;
    Canvas canvas(view);
    ASSERT_TRUE(vein.Draw(&canvas.dc, &view));
    testsupport::TempDir dir;
    const std::vector<bool> gs = GhostscriptMask(dir, vein, view.m_nWidth, view.m_nHeight);
    ASSERT_EQ(gs.size(), size_t(view.m_nWidth) * view.m_nHeight);
    const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gs, canvas.DarkMask(), view.m_nWidth, view.m_nHeight);
    // Two blank pictures would also agree, so a minimum of dark pixels is required first.
    EXPECT_GT(cmp.dark, 1000);
    EXPECT_EQ(cmp.offOutline, 0);
}
