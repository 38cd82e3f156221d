// The group: bounds of two kinds, every operation passed on to the members, the stored form
// without the item part, members that fail to load, cutting, simplifying and PostScript.
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/progress.h"
#include "outside/general/messages.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using itemtest::AssertWatch;
using testsupport::Load;
using testsupport::Store;

namespace {

using itemtest::BoxPath;
using itemtest::ExpectPoint;
using itemtest::ExpectRect;

// An item whose stored data is judged bad on loading, as a member of a damaged file is.
class CBrokenItem : public CGItem {
    DECLARE_SERIAL(CBrokenItem)
public:
    // The base reads its part first, so the item's bytes are consumed and the next member in the
    // archive starts at the right place; the flag is set only then. Storing leaves the item valid,
    // so the damage shows on loading alone.
    void Serialize(CArchive& ar) override
    {
        CGItem::Serialize(ar);
        if (ar.IsLoading())
            m_bValid = 0;
    }
};
IMPLEMENT_SERIAL(CBrokenItem, CGItem, 1)

// Keeps the texts of the messages shown while it lives, answering OK.
class MessageRecorder {
public:
    // The texts are shared by all recorders, so they are cleared here; the second block of a test
    // then counts only its own messages.
    MessageRecorder()
    {
        Texts().clear();
        SetGeneralMessageHook(&Record);
    }
    // Takes the hook out again. Recorders must not overlap, since the inner one would end the
    // outer one's recording.
    ~MessageRecorder() { SetGeneralMessageHook(nullptr); }
    // Refers to the static list, which outlives the recorder, so reading it needs no copy and
    // shows messages as they arrive.
    const std::vector<std::string>& m_Texts = Texts();

private:
    // The hook is a plain function without an object, so what it records has to be reachable
    // statically.
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static int Record(LPCTSTR lpszText, UINT)
    {
        Texts().push_back(lpszText);
        return 1;
    }
};

// A member whose PostScript fails, counting its calls.
class CFailingItem : public CPolyLine {
public:
    // Writes nothing and always fails, so the count alone tells whether the group asked this
    // member.
    BOOL OutputPS(CFile*, int, CPSExport*) override
    {
        ++m_nCalls;
        return FALSE;
    }
    int m_nCalls = 0;
};

} // namespace

TEST(GroupItemTest, BoundsOfGeometryAndOuterUnionsAndCentres)
{
    CGroupItem group;
    group.AddItem(CGExtItem(BoxPath(0, 0, 10, 10, 2.0)));
    group.AddItem(CGExtItem(BoxPath(20, 0, 30, 10, 0.0)));
    ExpectRect(group.GetBoundRect(1), 0, 0, 30, 10);
    // The stroke of width 2 adds 1 on each side of the first box, giving -1 to 11; the second has
    // no width and ends at 30, so the union runs from -1 to 30 across and from -1 to 11 upwards.
    ExpectRect(group.GetBoundRect(0), -1, -1, 30, 11);
    // GetCenter takes its argument the other way round from GetBoundRect: 1 gives the middle of
    // the outer bounds, (-1 + 30) / 2 = 14.5, and 0 that of the geometry, (0 + 30) / 2 = 15.
    ExpectPoint(group.GetCenter(1), 14.5, 5);
    ExpectPoint(group.GetCenter(0), 15, 5);
    // The line character follows the first member.
    EXPECT_EQ(group.m_LineCharacter.m_dWidth, 2.0);

    // Both kinds of bounds were read before the move, so a rectangle cached earlier and not
    // renewed would show up here.
    group.Offset(5, 1);
    ExpectRect(group.GetBoundRect(1), 5, 1, 35, 11);
    ExpectRect(group.GetBoundRect(0), 4, 0, 35, 12);

    CGroupItem empty;
    ExpectRect(empty.GetBoundRect(0), 0, 0, 0, 0);
    EXPECT_TRUE(empty.IsPathItem());
}

TEST(GroupItemTest, CopiesCloneMembersWithoutIds)
{
    CGroupItem group;
    CPolyLine* pBox = BoxPath(0, 0, 4, 4);
    pBox->m_nID = 7;
    group.AddItem(CGExtItem(pBox));
    // A fresh group has mode 1, as the CopyGroup check below shows, so only a mode really carried
    // over gives 0 in the clone.
    group.m_nGroupMode = 0;
    std::unique_ptr<CGItem> pCopy(group.Clone(1));
    CGroupItem& copy = static_cast<CGroupItem&>(*pCopy);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetHead().m_pItem, pBox);
    EXPECT_EQ(copy.GetHead().m_pItem->m_nID, -1);
    EXPECT_EQ(copy.GetGroupMode(), 0);

    CGroupItem other;
    other.AddItem(CGExtItem(BoxPath(1, 1, 2, 2)));
    other.AddItem(CGExtItem(BoxPath(3, 3, 4, 4)));
    // The copy already holds one member and has mode 0. CopyGroup replaces both: the count becomes
    // 2 and not 3, and the mode becomes 1.
    copy.CopyGroup(other);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetGroupMode(), 1);
    // Indexes start at 0, so with two members 2 is just past the end. Outside the range the
    // position is null and must not be passed to GetItemAt.
    EXPECT_EQ(copy.FindChildIndex(2), nullptr);
    EXPECT_EQ(copy.FindChildIndex(-1), nullptr);
    ExpectRect(copy.GetItemAt(copy.FindChildIndex(1)).m_pItem->GetBoundRect(1), 3, 3, 4, 4);
}

TEST(GroupItemTest, StoresModeAndMembersOnly)
{
    // No item part: the mode, then the list's count.
    CGroupItem empty;
    // Six bytes in all: a 32-bit mode of 1 and a 16-bit count of 0.
    EXPECT_EQ(Store([&](CArchive& ar) { empty.Serialize(ar); }), testsupport::Bytes().i32(1).w(0).s);

    CGroupItem group;
    group.m_nGroupMode = 0;
    // Set only to be lost: the rotation offset belongs to the item part, which a group does not
    // store, so the loaded group shows (0, 0).
    group.m_ptRotateOffset = CFPoint(3, 4);
    group.AddItem(CGExtItem(BoxPath(0, 0, 10, 10, 1.5)));
    group.AddItem(CGExtItem(new CCircle(CFPoint(5, 5), 2)));
    const std::string bytes = Store([&](CArchive& ar) { group.Serialize(ar); });

    CGroupItem loaded;
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetGroupMode(), 0);
    ASSERT_EQ(loaded.GetCount(), 2);
    POSITION pos = loaded.GetHeadPosition();
    EXPECT_EQ(loaded.GetNext(pos).m_pItem->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(loaded.GetNext(pos).m_pItem->GetItemType(), ITEM_CIRCLE);
    ExpectPoint(loaded.m_ptRotateOffset, 0, 0);
    // The circle spans 3 to 7 both ways and lies inside the box, so the union is the box itself.
    ExpectRect(loaded.GetBoundRect(1), 0, 0, 10, 10);
    // The line character is not in the stored form either; the width 1.5 can only come from the
    // first member after loading.
    EXPECT_EQ(loaded.m_LineCharacter.m_dWidth, 1.5);
}

TEST(GroupItemTest, MembersThatFailToLoadAreDroppedWithOneMessageEach)
{
    // Stores a group of the given members and loads the bytes into a new group. Messages come up
    // during the load, so a recorder has to exist before the call.
    const auto loadWith = [](std::vector<CGItem*> members) {
        CGroupItem group;
        for (CGItem* p : members)
            group.AddItem(CGExtItem(p));
        const std::string bytes = Store([&](CArchive& ar) { group.Serialize(ar); });
        auto pLoaded = std::make_unique<CGroupItem>();
        Load(bytes, [&](CArchive& ar) { pLoaded->Serialize(ar); });
        return pLoaded;
    };
    {
        MessageRecorder messages;
        // The bad member stands in the middle, so the bounds reaching 3 prove that the member
        // after it was still read.
        auto pLoaded = loadWith({BoxPath(0, 0, 1, 1), new CBrokenItem, BoxPath(2, 2, 3, 3)});
        EXPECT_EQ(pLoaded->GetCount(), 2);
        ASSERT_EQ(messages.m_Texts.size(), 1u);
        EXPECT_EQ(messages.m_Texts[0], "成组对象存取失败");
        ExpectRect(pLoaded->GetBoundRect(1), 0, 0, 3, 3);
    }
    {
        MessageRecorder messages;
        // With every member bad the group itself survives, empty, and there is a message for each
        // member rather than one for the group.
        auto pLoaded = loadWith({new CBrokenItem, new CBrokenItem});
        EXPECT_EQ(pLoaded->GetCount(), 0);
        EXPECT_EQ(messages.m_Texts.size(), 2u);
    }
}

TEST(GroupItemTest, DistanceIgnoresMembersMerelyTouchingThePoint)
{
    CGroupItem group;
    group.AddItem(CGExtItem(BoxPath(0, 0, 10, 10)));
    // The left edge at x = 0 is nearest, 2 away. A point on that edge has distance 0 and is passed
    // over, which leaves 32767, the result when no member counts.
    EXPECT_DOUBLE_EQ(group.GetDistance(CFPoint(2, 5)), 2.0);
    EXPECT_EQ(group.GetDistance(CFPoint(0, 5)), 32767.0);
    EXPECT_EQ(group.GetDistance(CFPoint(20, 5)), 32767.0);
}

TEST(GroupItemTest, CuttingCollectsTheMembersPieces)
{
    // A vertical cutter through x = 5, well beyond the members.
    CFigure cutter;
    cutter.m_PointArray.Add(CPLPoint(CFPoint(5, -100), PL_MOVETO));
    cutter.m_PointArray.Add(CPLPoint(CFPoint(5, 100), PL_LINETO));

    CGroupItem one;
    one.AddItem(CGExtItem(BoxPath(0, 0, 10, 10)));
    // A single piece item comes back as it is, not wrapped in a group of one. The caller owns the
    // result, and the source group keeps its member.
    std::unique_ptr<CGItem> pPieces(one.CutBy(&cutter, 0, 0));
    ASSERT_NE(pPieces, nullptr);
    EXPECT_EQ(pPieces->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(one.GetCount(), 1);

    CGroupItem two;
    two.AddItem(CGExtItem(BoxPath(0, 0, 10, 10)));
    two.AddItem(CGExtItem(BoxPath(0, 20, 10, 30)));
    std::unique_ptr<CGItem> pBoth(two.CutBy(&cutter, 0, 0));
    ASSERT_NE(pBoth, nullptr);
    ASSERT_EQ(pBoth->GetItemType(), ITEM_GROUP);
    // Two entries for two members, not four for the four halves: the pieces of one box stay
    // together in one item.
    EXPECT_EQ(static_cast<CGroupItem&>(*pBoth).GetCount(), 2);

    CGroupItem none;
    EXPECT_EQ(none.CutBy(&cutter, 0, 0), nullptr);
}

TEST(GroupItemTest, SimplifyGivesWayBelowTwoMembers)
{
    // A pointer that is not null and never followed, so the null found afterwards must have been
    // written by Simplify.
    CGItem* pOut = reinterpret_cast<CGItem*>(1);
    EXPECT_FALSE((new CGroupItem)->Simplify(&pOut, 0));
    EXPECT_EQ(pOut, nullptr);

    // A group that gives way is made with new and not touched after the call; the one on the stack
    // below has two members and is returned itself.
    CGroupItem* pOne = new CGroupItem;
    pOne->AddItem(CGExtItem(BoxPath(0, 0, 3, 3)));
    EXPECT_TRUE(pOne->Simplify(&pOut, 0));
    std::unique_ptr<CGItem> pClone(pOut);
    EXPECT_EQ(pClone->GetItemType(), ITEM_POLYLINE);
    ExpectRect(pClone->GetBoundRect(1), 0, 0, 3, 3);

    CGroupItem two;
    two.AddItem(CGExtItem(BoxPath(0, 0, 3, 3)));
    two.AddItem(CGExtItem(BoxPath(0, 0, 3, 3)));
    EXPECT_TRUE(two.Simplify(&pOut, 0));
    // Two members are enough to keep the group, even when they are equal. The result is the group
    // itself and no new item, so it must not go into a unique_ptr here.
    EXPECT_EQ(pOut, &two);
}

TEST(GroupItemTest, ItemsByTypeSearchesNestedGroups)
{
    CGroupItem group;
    group.AddItem(CGExtItem(BoxPath(0, 0, 1, 1)));
    CGroupItem* pInner = new CGroupItem;
    pInner->AddItem(CGExtItem(BoxPath(0, 0, 1, 1)));
    pInner->AddItem(CGExtItem(new CCircle(CFPoint(0, 0), 1)));
    pInner->AddItem(CGExtItem(BoxPath(0, 0, 1, 1)));
    group.AddItem(CGExtItem(pInner));
    CPtrList paths, groups;
    group.GetItemsByType(ITEM_POLYLINE, paths);
    // One path outside and two in the inner group make 3; the circle is left out. The search for
    // groups lists the inner one but not the group asked.
    EXPECT_EQ(paths.GetCount(), 3);
    group.GetItemsByType(ITEM_GROUP, groups);
    EXPECT_EQ(groups.GetCount(), 1);
    EXPECT_EQ(groups.GetHead(), pInner);
}

TEST(GroupItemTest, PostScriptStopsAtTheFirstFailureAndSharesTheProgress)
{
    CGroupItem group;
    group.AddItem(CGExtItem(BoxPath(0, 0, 10, 10)));
    CFailingItem* pFailing = new CFailingItem;
    group.AddItem(CGExtItem(pFailing));
    CFailingItem* pAfter = new CFailingItem;
    group.AddItem(CGExtItem(pAfter));
    // The progress ratio is global and outlasts the call, so the group has to put it back even
    // when it stops halfway.
    const float fBefore = ProgressSubRatio();
    // Starts as TRUE, so FALSE can only come from the call inside the lambda.
    BOOL bResult = TRUE;
    const std::string ps = outputtest::WriterText([&](CPSExport& e, CFile* f) { bResult = group.OutputPS(f, 0, &e); });
    EXPECT_FALSE(bResult);
    EXPECT_EQ(pFailing->m_nCalls, 1);
    EXPECT_EQ(pAfter->m_nCalls, 0);
    EXPECT_NE(ps.find("10"), std::string::npos);
    EXPECT_EQ(ProgressSubRatio(), fBefore);
}

class GroupDrawTest : public itemtest::ItemTest {};

TEST_F(GroupDrawTest, ModeZeroFillsTheOutlinesWhiteBeforeTheMembers)
{
    itemtest::TestView view;
    // A filled black square under a group holding an unfilled outline over it.
    CPolyLine under;
    under.m_PointList.AddTail(CPLPoint(CFPoint(10, 10), PL_MOVETO));
    under.m_PointList.AddTail(CPLPoint(CFPoint(100, 10), PL_LINETO));
    under.m_PointList.AddTail(CPLPoint(CFPoint(100, 100), PL_LINETO));
    under.m_PointList.AddTail(CPLPoint(CFPoint(10, 100), PL_LINETO));
    under.m_PointList.AddTail(CPLPoint(CFPoint(10, 10), PL_CLOSEFIGURE));
    under.m_FillStruct.m_nKind = FILL_WINDING;
    for (int nMode : {1, 0}) {
        // A new canvas for each mode, so nothing drawn in the first round can decide the second.
        itemtest::Canvas canvas(view);
        under.Draw(&canvas.dc, &view);
        CGroupItem group;
        group.m_nGroupMode = nMode;
        group.AddItem(CGExtItem(BoxPath(30, 30, 80, 80, 1.0)));
        EXPECT_TRUE(group.Draw(&canvas.dc, &view));
        // The middle of the member's square, in client pixels.
        const COLORREF mid = canvas.Pixel(55, 240 - 55);
        // (55, 55) lies inside both squares and far from the member's thin stroke at 30 and 80.
        // Mode 1 lets the black square show through the unfilled outline; mode 0 has painted it
        // white first.
        if (nMode == 0)
            EXPECT_EQ(mid, RGB(255, 255, 255));
        else
            EXPECT_NE(mid, RGB(255, 255, 255));
    }
}

TEST_F(GroupDrawTest, FilledMembersAreHitByTheirAreaOnly)
{
    itemtest::TestView view;
    CGroupItem group;
    // The stroke of width 4 reaches 2 beyond the edge, to x = 12, so x = 11 is on the stroke but
    // not in the area.
    CPolyLine* pFilled = BoxPath(0, 0, 10, 10, 4.0);
    pFilled->m_FillStruct.m_nKind = FILL_WINDING;
    group.AddItem(CGExtItem(pFilled));
    EXPECT_EQ(group.GetHitDistance(CFPoint(5, 5), &view), 0.0);
    // Within the stroke but outside the area: not a hit through that member.
    EXPECT_EQ(group.GetHitDistance(CFPoint(11, 5), &view), 32767.0);
    group.AddItem(CGExtItem(BoxPath(20, 0, 30, 10)));
    EXPECT_DOUBLE_EQ(group.GetHitDistance(CFPoint(31, 5), &view), 1.0);
}

TEST(GroupItemTest, RectangleMembersBecomePathsUnderStretchAndTransform)
{
    CGroupItem group;
    CRectangle* pRect = new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0);
    pRect->m_FillStruct.m_nKind = FILL_EVENODD;
    pRect->m_LineCharacter.m_dWidth = 2.5;
    // The box goes in first so that the rectangle sits at index 1; finding the path there shows
    // that it took the rectangle's place in the order.
    group.AddItem(CGExtItem(BoxPath(20, 0, 30, 10)));
    group.AddItem(CGExtItem(pRect));
    EXPECT_EQ(group.AxisScale(CFPoint(0, 0), 0.0, 2.0), &group);
    ASSERT_EQ(group.GetCount(), 2);
    // Fetched anew from the list, since the rectangle's place now holds an object of another class
    // and pRect must not be used any more.
    CGItem* pPath = group.GetItemAt(group.FindChildIndex(1)).m_pItem;
    EXPECT_EQ(pPath->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(pPath->m_FillStruct.m_nKind, FILL_EVENODD);
    EXPECT_EQ(pPath->m_LineCharacter.m_dWidth, 2.5);
    // The same stretch as the rectangle itself takes.
    CRectangle alone(CFPoint(0, 0), CFPoint(10, 10), 0);
    // Its width was not set to 2.5 like the member's, which does not matter because geometry
    // bounds leave out the stroke.
    alone.AxisScale(CFPoint(0, 0), 0.0, 2.0);
    const CFRect expected = alone.GetBoundRect(1);
    ExpectRect(pPath->GetBoundRect(1), expected.left, expected.top, expected.right, expected.bottom);
}
