// The guilloche container: members in a local frame under one placement, circles turned into
// ellipses, groups and containers dissolved, bounds, the stored form and the PostScript form.
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/guilloche.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::Load;
using testsupport::Store;

namespace {

// Builds a closed triangle with a stroke of width 2 and leaves it to the caller. Its sides are
// about 60, 64 and 54 long, so a turned or mirrored copy cannot match by chance.
CPolyLine* Triangle(double x, double y)
{
    CPolyLine* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 60, y), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 20, y + 50), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
    p->m_LineCharacter.m_dWidth = 2.0;
    return p;
}

using itemtest::ExpectRectNear;

} // namespace

TEST(GuillocheTest, MembersMoveIntoTheLocalFrameAndThePlacementPutsThemBack)
{
    CGuilloche g;
    CPolyLine* pPath = Triangle(100, 50);
    // Taken before the path is handed over, because adding it shifts its points.
    const CFRect before = pPath->GetBoundRect(0);
    EXPECT_TRUE(g.AddItemAt(pPath, CFPoint(100, 50)));
    // The container keeps this very object and subtracts the origin from its points: (100, 50)
    // becomes (0, 0), and the placement takes over the 100 and 50.
    EXPECT_EQ(pPath->m_PointList.GetHead().x, 0.0);
    EXPECT_EQ(g.m_Matrix.tx, 100.0);
    EXPECT_EQ(g.m_Matrix.ty, 50.0);
    // The container's bounds of kind 1 include the members' strokes: they are compared with the
    // path's outer bounds, kind 0.
    ExpectRectNear(g.GetBoundRect(1), before.left, before.top, before.right, before.bottom);

    g.Offset(5, 0);
    // Moving the container changes its placement only; the member's points stay as they were.
    EXPECT_EQ(pPath->m_PointList.GetHead().x, 0.0);
    EXPECT_DOUBLE_EQ(g.GetBoundRect(1).left, before.left + 5);

    // Scaling keeps the origin: local (10, 0) goes from (110, 50) to (120, 50).
    CGuilloche s;
    s.AddItemAt(Triangle(0, 0), CFPoint(100, 50));
    s.Scale(2, 2);
    // 10 * 2 + 100 = 120, and y stays 50. Scaling about the document's origin would give (220,
    // 100) instead.
    const CFPoint p = s.m_Matrix.TransformPoint(CFPoint(10, 0));
    EXPECT_DOUBLE_EQ(p.x, 120);
    EXPECT_DOUBLE_EQ(p.y, 50);

    // A transform comes after the placement.
    CGuilloche t;
    t.AddItemAt(Triangle(0, 0), CFPoint(10, 0));
    // Doubles x in document coordinates, so the origin goes from 10 to 20. Applied before the
    // placement, it would leave the origin at 10.
    t.Transform(CFMatrix(2, 0, 0, 0, 1, 0));
    EXPECT_DOUBLE_EQ(t.GetOrigin().x, 20);

    CGuilloche empty;
    ExpectRectNear(empty.GetBoundRect(1), 0, 0, 0, 0);
}

TEST(GuillocheTest, CirclesBecomeEllipsesOfTheSameAttributes)
{
    CGuilloche g;
    CCircle* pCircle = new CCircle(CFPoint(10, 10), 5);
    pCircle->m_FillStruct.m_nKind = FILL_EVENODD;
    pCircle->m_LineCharacter.m_dWidth = 4.0;
    EXPECT_TRUE(g.AddItemAt(pCircle, CFPoint(0, 0)));
    ASSERT_EQ(g.m_Members.GetSize(), 1);
    ASSERT_EQ(g.m_Members[0]->GetItemType(), ITEM_ELLIPSE);
    // The member is a new object, so the test reads it from the container and no longer through
    // pCircle. Centre 10 and radius 5 put the axis ends at x = 15 and x = 5.
    const CEllipse& e = static_cast<const CEllipse&>(*g.m_Members[0]);
    EXPECT_EQ(e.m_ptAxis1.x, 15);
    EXPECT_EQ(e.m_ptAxis2.x, 5);
    EXPECT_EQ(e.GetMinorAxis(), 5);
    EXPECT_EQ(e.m_FillStruct.m_nKind, FILL_EVENODD);
    EXPECT_EQ(e.m_LineCharacter.m_dWidth, 4.0);
}

TEST(GuillocheTest, GroupsAreDissolvedAndWhatCannotBeHeldStaysWithTheCaller)
{
    CGuilloche g;
    auto* pGroup = new CGroupItem;
    pGroup->AddItem(CGExtItem(Triangle(0, 0)));
    pGroup->AddItem(CGExtItem(Triangle(10, 0)));
    EXPECT_TRUE(g.AddItemAt(pGroup, CFPoint(0, 0)));
    EXPECT_EQ(g.m_Members.GetSize(), 2);

    // A line cannot be held: it stays in its group, which the caller keeps.
    CGroupItem mixed;
    CLine* pLine = new CLine(CFPoint(0, 0), CFPoint(5, 5));
    mixed.AddItem(CGExtItem(Triangle(0, 0)));
    mixed.AddItem(CGExtItem(pLine));
    // FALSE does not mean that nothing happened: the triangle has moved into the container, making
    // 3 members, and only the line is left behind.
    EXPECT_FALSE(g.AddMember(&mixed, CFPoint(0, 0)));
    ASSERT_EQ(mixed.GetCount(), 1);
    EXPECT_EQ(mixed.GetHead().m_pItem, pLine);
    EXPECT_EQ(g.m_Members.GetSize(), 3);

    CLine alone(CFPoint(0, 0), CFPoint(1, 1));
    // This line lives on the stack, so the container must leave it alone when it refuses it.
    EXPECT_FALSE(g.AddMember(&alone, CFPoint(0, 0)));

    // Another container's members come in document coordinates.
    auto* pOther = new CGuilloche;
    pOther->AddItemAt(Triangle(50, 0), CFPoint(50, 0));
    CGuilloche h;
    EXPECT_TRUE(h.AddItemAt(pOther, CFPoint(40, 0)));
    ASSERT_EQ(h.m_Members.GetSize(), 1);
    // The triangle's left edge is at 50 in the document, and 50 - 40 = 10. Ignoring the other
    // container's placement would give 0 - 40 = -40.
    EXPECT_DOUBLE_EQ(h.m_Members[0]->GetBoundRect(1).left, 10);
}

TEST(GuillocheTest, StoresMembersAndPlacement)
{
    CGuilloche g;
    g.AddItemAt(Triangle(100, 50), CFPoint(100, 50));
    g.AddMember(new CCircle(CFPoint(120, 60), 5), CFPoint(100, 50));
    // A quarter turn about the document's origin, so the stored placement holds a rotation as well
    // as an offset.
    g.RotateCS(CFPoint(0, 0), CFComplex(0, 1));
    const CFRect stored = g.GetBoundRect(1);
    const std::string bytes = Store([&](CArchive& ar) { g.Serialize(ar); });
    CGuilloche loaded;
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.m_Members.GetSize(), 2);
    EXPECT_EQ(loaded.m_Members[1]->GetItemType(), ITEM_ELLIPSE);
    ExpectRectNear(loaded.GetBoundRect(1), stored.left, stored.top, stored.right, stored.bottom);
    std::unique_ptr<CGItem> pCopy(loaded.Clone(1));
    EXPECT_EQ(static_cast<CGuilloche&>(*pCopy).m_Members.GetSize(), 2);
}

TEST(GuillocheTest, PostScriptPlacesTheMembersAsTheDrawingDoes)
{
    // Ghostscript renders the container like the same filled path placed in the drawing.
    itemtest::TestView view;
    testsupport::TempDir dir;
    std::unique_ptr<CPolyLine> pPlaced(Triangle(100, 50));
    pPlaced->m_FillStruct.m_nKind = FILL_WINDING;
    // 0.8 and 0.6 give a length of 1, so this turns without scaling. The container below gets the
    // same calls in the same order.
    pPlaced->RotateCS(CFPoint(100, 50), CFComplex(0.8, 0.6));
    pPlaced->Offset(-60, -20);

    CGuilloche g;
    CPolyLine* pMember = Triangle(100, 50);
    pMember->m_FillStruct.m_nKind = FILL_WINDING;
    g.AddItemAt(pMember, CFPoint(100, 50));
    g.RotateCS(CFPoint(100, 50), CFComplex(0.8, 0.6));
    g.Offset(-60, -20);
    // The same operations on the path itself and on the container's placement.
    const CFPoint start = g.m_Matrix.TransformPoint(CFPoint(0, 0));
    EXPECT_NEAR(start.x, pPlaced->m_PointList.GetHead().x, 1e-9);
    EXPECT_NEAR(start.y, pPlaced->m_PointList.GetHead().y, 1e-9);

    const std::vector<bool> expected = itemtest::GhostscriptMask(dir, *pPlaced, view.m_nWidth, view.m_nHeight);
    const std::vector<bool> actual = itemtest::GhostscriptMask(dir, g, view.m_nWidth, view.m_nHeight);
    // Stops the test on unequal sizes, because the loop indexes both masks by the first one's
    // size.
    ASSERT_EQ(expected.size(), actual.size());
    int dark = 0, differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        dark += expected[i];
        differing += expected[i] != actual[i];
    }
    // Two blank pages would agree as well, so a real area must be dark; the triangle covers 60 *
    // 50 / 2 = 1500 square units.
    EXPECT_GT(dark, 1000);
    // Edge pixels may round differently, so up to a twentieth of the dark area is allowed: with
    // 1500 dark pixels, fewer than 75 may differ.
    EXPECT_LT(differing, dark / 20);
}
