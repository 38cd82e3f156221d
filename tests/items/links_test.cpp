// Child links and the selection lists: links never own their items, the selected flag
// follows membership, and a list of links stores and loads its items by their classes.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::Load;
using testsupport::Store;

TEST(ItemLinkTest, LinksNeverOwnTheirItems)
{
    CLine a, b;
    {
        CList<CGExtItem, CGExtItem> list;
        list.AddTail(CGExtItem(&a));
        list.AddTail(CGExtItem(&a));
        list.AddTail(CGExtItem(&b));
        EXPECT_TRUE(CGExtItem(&a) == list.GetHead());
        EXPECT_FALSE(CGExtItem(&a) == list.GetTail());
        EXPECT_TRUE(CGExtItem() == CGExtItem(nullptr));
        EXPECT_EQ(list.Find(CGExtItem(&b)), list.GetTailPosition());
    }
    // Both items outlived the list (the sanitizer would report a second delete).
    EXPECT_EQ(a.GetItemType(), ITEM_LINE);

    CGExtItem owner(new CCircle(CFPoint(1, 1), 2));
    owner.DeleteItem();
    EXPECT_EQ(owner.m_pItem, nullptr);
    owner.DeleteItem();
}

TEST(ItemLinkTest, SelectionKeepsFlagAndMembershipTogether)
{
    CLine a, b, c;
    a.m_nID = 4;
    b.m_nID = 9;
    CSELECTEDITEMLIST selection;
    selection.AddSelectedItem(CGExtItem(&a));
    selection.AddSelectedItem(CGExtItem(&a));
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(a.m_bSelected, 1);

    CList<CGExtItem, CGExtItem> more;
    more.AddTail(CGExtItem(&b));
    more.AddTail(CGExtItem(&c));
    selection.AddList(more);
    EXPECT_EQ(c.m_bSelected, 1);
    EXPECT_EQ(selection.FindItem(&b), selection.FindIndex(2));
    EXPECT_EQ(selection.FindByID(9), selection.FindIndex(2));
    EXPECT_EQ(selection.FindByID(5), nullptr);

    selection.RemoveItemAt(selection.FindItem(&b));
    EXPECT_EQ(b.m_bSelected, 0);
    EXPECT_EQ(selection.FindItem(&b), nullptr);
    b.m_bSelected = 0;
    selection.MarkAllSelected();
    EXPECT_EQ(b.m_bSelected, 0);
    selection.RemoveAllSelected();
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(a.m_bSelected + b.m_bSelected + c.m_bSelected, 0);
}

TEST(ItemLinkTest, StoredListsRecreateItemsOfTheirClasses)
{
    CLine line(CFPoint(1, 2), CFPoint(3, 4));
    CCircle circle(CFPoint(5, 6), 7);
    CEllipse ellipse(CFPoint(0, 0), CFPoint(10, 0), 3);
    CList<CGExtItem, CGExtItem> list;
    for (CGItem* p : std::initializer_list<CGItem*>{&line, &circle, &ellipse, &line})
        list.AddTail(CGExtItem(p));
    const std::string stored = Store([&](CArchive& ar) { list.Serialize(ar); });

    CList<CGExtItem, CGExtItem> loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), 4);
    POSITION pos = loaded.GetHeadPosition();
    CGItem* items[4];
    for (CGItem*& p : items)
        p = loaded.GetNext(pos).m_pItem;
    EXPECT_TRUE(items[0]->IsKindOf(RUNTIME_CLASS(CLine)));
    EXPECT_TRUE(items[1]->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(items[2]->IsKindOf(RUNTIME_CLASS(CEllipse)));
    // An item stored twice is one object, read back as one.
    EXPECT_EQ(items[3], items[0]);
    EXPECT_EQ(static_cast<CCircle*>(items[1])->m_dRadius, 7.0);
    EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), stored);
    for (int i = 0; i < 3; ++i)
        delete items[i];

    // An object of another class where an item belongs is refused.
    CPath path;
    const std::string notAnItem = Store([&](CArchive& ar) {
        ar.WriteCount(1);
        ar << static_cast<CObject*>(&path);
    });
    CList<CGExtItem, CGExtItem> refused;
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(notAnItem, [&](CArchive& ar) { refused.Serialize(ar); }); }, CArchiveException::badClass));
    EXPECT_TRUE(refused.IsEmpty());
}
