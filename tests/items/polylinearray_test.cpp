// Path arrays and the conversion of items to path items: outlines with their attributes,
// open bounds, the selection's leaves and the unwrapping of converted groups.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "tests/support/assertwatch.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::AssertWatch;

namespace {

// The path has a moveto and a lineto but no closing point, which is what makes it open for
// GetOpenBoundRect. It comes from new and goes into an array, whose FreeAll deletes it.
CPolyLine* OpenPath(double x0, double y0, double x1, double y1)
{
    CPolyLine* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x1, y1), PL_LINETO));
    return p;
}

} // namespace

TEST(PolyLineArrayTest, FromAnItemKeepsTheLineButNotTheFill)
{
    CEllipse ellipse(CFPoint(0, 0), CFPoint(40, 0), 10);
    ellipse.m_LineCharacter.m_dWidth = 3.5;
    ellipse.m_FillStruct.m_nKind = FILL_WINDING;
    CPolyLineArray array;
    array.SetFromItem(&ellipse);
    ASSERT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.GetAt(0)->m_LineCharacter.m_dWidth, 3.5);
    EXPECT_EQ(array.GetAt(0)->m_FillStruct.m_nKind, FILL_NONE);
    CFRect r;
    array.GetBoundRect(r);
    // The ellipse's axis runs from x = 0 to x = 40, so the outline ends at 40.
    EXPECT_NEAR(r.right, 40, 1e-9);
    // A null item empties the array, so the ellipse's outline does not linger.
    array.SetFromItem(nullptr);
    EXPECT_EQ(array.GetSize(), 0);

    CPath path;
    CCircle(CFPoint(0, 0), 1).GetPath(path);
    // GetPath adds its figure to those already in the path. Two calls leave two figures, and
    // SetFromPath makes one path item of each.
    CCircle(CFPoint(5, 0), 1).GetPath(path);
    EXPECT_EQ(array.SetFromPath(path), 2);
    EXPECT_EQ(array.GetSize(), 2);
    array.FreeAll();
}

TEST(PolyLineArrayTest, OpenBoundsAndIndexes)
{
    CPolyLineArray array;
    CPath path;
    CCircle(CFPoint(0, 0), 1).GetPath(path);
    array.SetFromPath(path);
    CFRect r(7, 7, 8, 8);
    // The circle is closed, so there is nothing to measure: the result is FALSE and the caller's
    // rectangle keeps its values.
    EXPECT_FALSE(array.GetOpenBoundRect(r));
    EXPECT_EQ(r.left, 7);
    array.Add(OpenPath(10, 10, 20, 30));
    array.Add(OpenPath(-5, 0, 0, 1));
    EXPECT_TRUE(array.GetOpenBoundRect(r));
    // The open paths span x = 10 to 20 and -5 to 0, which joined give -5 to 20.
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.right, 20);
    {
        AssertWatch watch;
        EXPECT_EQ(array.Add(nullptr), -1);
        // Three paths hold the indices 0 to 2, so 3 is just past the end. This call and the null
        // Add are each reported once and change nothing.
        EXPECT_EQ(array.RemoveAt(3), 0);
        EXPECT_EQ(watch.Fired(), 2);
    }
    EXPECT_EQ(array.RemoveAt(0), 1);
    EXPECT_EQ(array.GetSize(), 2);

    // A copy shares the objects: only one of the two arrays frees them.
    CPolyLineArray shared;
    shared.Copy(array);
    EXPECT_EQ(shared.GetAt(1), array.GetAt(1));
    shared.FreeAll();
    // The objects are already deleted through the other array, so the pointers are dropped here
    // without being freed again.
    array.m_Array.RemoveAll();
}

TEST(PolyLineArrayTest, SelectionOfAGroupGivesItsLeavesAsPaths)
{
    CGroupItem group;
    CRectangle* pA = new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0);
    CRectangle* pB = new CRectangle(CFPoint(20, 0), CFPoint(30, 10), 0);
    pB->m_LineCharacter.m_dWidth = 2.0;
    group.AddItem(CGExtItem(pA));
    group.AddItem(CGExtItem(pB));
    CSELECTEDITEMLIST selection;
    selection.AddSelectedItem(CGExtItem(&group));

    CPolyLineArray array;
    // The result is 1 although two paths come out, so it is not the number of leaves.
    EXPECT_EQ(SelectionToPolyLines(selection, array), 1);
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetAt(1)->m_LineCharacter.m_dWidth, 2.0);
    // Both leaves end up marked as selected, though only their group was added to the selection.
    EXPECT_EQ(pA->m_bSelected, 1);
    EXPECT_EQ(pB->m_bSelected, 1);
    array.FreeAll();

    int nCount = 0;
    // The caller owns the returned group. Freeing the earlier paths did not touch the rectangles,
    // so the same selection converts again.
    std::unique_ptr<CGItem> pCurves(SelectionToCurveGroup(selection, nCount));
    ASSERT_NE(pCurves, nullptr);
    EXPECT_EQ(static_cast<CGroupItem&>(*pCurves).GetCount(), 2);
    EXPECT_EQ(nCount, 2);

    CSELECTEDITEMLIST none;
    EXPECT_EQ(SelectionToPolyLines(none, array), 0);
    EXPECT_EQ(SelectionToCurveGroup(none, nCount), nullptr);
}

TEST(PolyLineArrayTest, ConvertedGroupsAreUnwrapped)
{
    CGroupItem group;
    group.AddItem(CGExtItem(new CCircle(CFPoint(0, 0), 5)));
    CRectangle* pRect = new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0);
    pRect->m_FillStruct.m_nKind = FILL_EVENODD;
    group.AddItem(CGExtItem(pRect));
    int nCount = 0;
    AssertWatch watch;
    // Only the rectangle is converted, and a group left with a single path is returned as that
    // path, not as a group of one.
    std::unique_ptr<CGItem> pResult(GroupToPolyLines(&group, nCount));
    EXPECT_EQ(watch.Fired(), 1); // the circle is not converted
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetItemType(), ITEM_POLYLINE);
    // The fill survives this conversion, whereas SetFromItem drops it.
    EXPECT_EQ(pResult->m_FillStruct.m_nKind, FILL_EVENODD);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(GroupToPolyLines(nullptr, nCount), nullptr);

    CGroupItem empty;
    // A group without items gives null, not an empty group.
    EXPECT_EQ(GroupToPolyLines(&empty, nCount), nullptr);
}
