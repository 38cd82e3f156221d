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

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::Load;
using testsupport::Store;

// Ownership shows up here as deletion: a link that deleted its item when destroyed would delete
// stack objects, and one of them twice.
TEST(ItemLinkTest, LinksNeverOwnTheirItems)
{
    CLine a, b;
    {
        // The inner block ends the list's life while a and b still exist, so the type check after
        // it reads an item whose links are gone.
        CList<CGExtItem, CGExtItem> list;
        list.AddTail(CGExtItem(&a));
        list.AddTail(CGExtItem(&a));
        list.AddTail(CGExtItem(&b));
        // Two links made separately are equal when they name the same item, and Find depends on
        // this to locate b behind the two links to a.
        EXPECT_TRUE(CGExtItem(&a) == list.GetHead());
        EXPECT_FALSE(CGExtItem(&a) == list.GetTail());
        EXPECT_TRUE(CGExtItem() == CGExtItem(nullptr));
        EXPECT_EQ(list.Find(CGExtItem(&b)), list.GetTailPosition());
    }
    // Both items outlived the list (the sanitizer would report a second delete).
    EXPECT_EQ(a.GetItemType(), ITEM_LINE);

    // A heap item needs an explicit DeleteItem, since dropping the link would leak it. The call
    // also nulls the pointer, which makes the second call harmless.
    CGExtItem owner(new CCircle(CFPoint(1, 1), 2));
    owner.DeleteItem();
    EXPECT_EQ(owner.m_pItem, nullptr);
    owner.DeleteItem();
}

TEST(ItemLinkTest, SelectionKeepsFlagAndMembershipTogether)
{
    // The items are declared before the selection and so outlive it; its links are bare pointers
    // to them.
    CLine a, b, c;
    a.m_nID = 4;
    b.m_nID = 9;
    CSELECTEDITEMLIST selection;
    selection.AddSelectedItem(CGExtItem(&a));
    selection.AddSelectedItem(CGExtItem(&a));
    EXPECT_EQ(selection.GetCount(), 2);
    // The flag is not a counter: two links to a still give 1.
    EXPECT_EQ(a.m_bSelected, 1);

    CList<CGExtItem, CGExtItem> more;
    more.AddTail(CGExtItem(&b));
    more.AddTail(CGExtItem(&c));
    selection.AddList(more);
    EXPECT_EQ(c.m_bSelected, 1);
    // The list is now a, a, b, c, so b is at index 2 whether it is sought by address or by its ID
    // 9.
    EXPECT_EQ(selection.FindItem(&b), selection.FindIndex(2));
    EXPECT_EQ(selection.FindByID(9), selection.FindIndex(2));
    EXPECT_EQ(selection.FindByID(5), nullptr);

    selection.RemoveItemAt(selection.FindItem(&b));
    EXPECT_EQ(b.m_bSelected, 0);
    EXPECT_EQ(selection.FindItem(&b), nullptr);
    b.m_bSelected = 0;
    // The list is now a, a, c. Marking walks the members only, so b must keep its cleared flag.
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
    // The element type is spelled out because the pointers have three different types, from which
    // no common one would be deduced. The line goes in again at the end to test object identity.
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
    // Equal bytes show that the classes, the data and the sharing of the repeated line all
    // survived the round trip.
    EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), stored);
    // Loading created these objects on the heap and the links do not free them. Four links name
    // three objects, so deleting items[3] too would delete the line twice.
    for (int i = 0; i < 3; ++i)
        delete items[i];

    // An object of another class where an item belongs is refused.
    CPath path;
    // This imitates a stored list of one element by hand: the count, then an object that is no
    // CGItem.
    const std::string notAnItem = Store([&](CArchive& ar) {
        ar.WriteCount(1);
        ar << static_cast<CObject*>(&path);
    });
    CList<CGExtItem, CGExtItem> refused;
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(notAnItem, [&](CArchive& ar) { refused.Serialize(ar); }); }, CArchiveException::badClass));
    // The class check comes before the link is appended, so a refused object leaves nothing
    // behind.
    EXPECT_TRUE(refused.IsEmpty());
}

// The selection's counts by item type follow every list operation that puts a link in, takes
// one out or replaces one, and a load; null links are not counted.
TEST(ItemLinkTest, SelectionCountsItsLinksByTypeThroughEveryListOperation)
{
    CLine line(CFPoint(1, 2), CFPoint(3, 4));
    CCircle circle(CFPoint(5, 6), 7);
    CEllipse ellipse(CFPoint(0, 0), CFPoint(10, 0), 3);
    CSELECTEDITEMLIST selection;
    auto counts = [&]() {
        return std::vector<INT_PTR> {selection.CountOfType(ITEM_LINE), selection.CountOfType(ITEM_CIRCLE),
                                     selection.CountOfType(ITEM_ELLIPSE)};
    };
    using Counts = std::vector<INT_PTR>;
    struct Step {
        const char* pszName;
        std::function<void()> run;
        Counts expected;
    };
    // The steps share one selection and run in order, so each expected count builds on the steps
    // before it. Counts read line, circle, ellipse.
    const Step steps[] = {
        {"added at the tail, twice", [&] { selection.AddSelectedItem(&line); selection.AddSelectedItem(&line); }, {2, 0, 0}},
        {"a null link", [&] { selection.AddTail(CGExtItem()); }, {2, 0, 0}},
        {"at the head", [&] { selection.AddHead(&circle); }, {2, 1, 0}},
        {"before and after", [&] {
             // From circle, line, line, null, these two inserts make circle, ellipse, line, line,
             // ellipse, null: counts 2, 1, 2.
             selection.InsertBefore(selection.GetTailPosition(), &ellipse);
             selection.InsertAfter(selection.GetHeadPosition(), &ellipse);
         }, {2, 1, 2}},
        {"a line replaced by a circle", [&] { selection.SetAt(selection.FindItem(&line), &circle); }, {1, 2, 2}},
        {"the null link replaced by a line", [&] { selection.SetAt(selection.GetTailPosition(), &line); }, {2, 2, 2}},
        {"head and tail removed", [&] { selection.RemoveHead(); selection.RemoveTail(); }, {1, 1, 2}},
        {"one removed at its place", [&] { selection.RemoveAt(selection.FindItem(&ellipse)); }, {1, 1, 1}},
        {"one deselected", [&] { selection.RemoveItemAt(selection.FindItem(&circle)); }, {1, 0, 1}},
        {"selected before another", [&] { selection.InsertSelectedItemBefore(selection.GetHeadPosition(), &circle); }, {1, 1, 1}},
        {"a list added", [&] {
             CList<CGExtItem, CGExtItem> more;
             more.AddTail(&line);
             more.AddTail(&ellipse);
             // The selection held circle, line, ellipse and now has five links. The next step adds
             // it to itself and must stop after those five, although the list grows as it is
             // walked.
             selection.AddList(more);
         }, {2, 1, 2}},
        {"the list added to itself", [&] { selection.AddList(selection); }, {4, 2, 4}},
        {"all removed", [&] { selection.RemoveAll(); }, {0, 0, 0}},
        {"added again and deselected", [&] {
             selection.AddSelectedItem(&circle);
             selection.RemoveAllSelected();
         }, {0, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszName);
        step.run();
        EXPECT_EQ(counts(), step.expected);
    }

    // A loaded selection counts what it read, after what it held (loading appends).
    CList<CGExtItem, CGExtItem> stored;
    for (CGItem* p : std::initializer_list<CGItem*>{&line, &circle, &circle})
        stored.AddTail(CGExtItem(p));
    const std::string bytes = Store([&](CArchive& ar) { stored.Serialize(ar); });
    selection.AddSelectedItem(&ellipse);
    Load(bytes, [&](CArchive& ar) { selection.Serialize(ar); });
    // The parentheses keep the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(counts(), (Counts {1, 2, 1}));
    ASSERT_EQ(selection.GetCount(), 4);
    // The head is the ellipse on the stack, which must not be deleted, so it is stepped over. Only
    // the loaded line and the one shared circle are freed.
    POSITION pos = selection.GetHeadPosition();
    selection.GetNext(pos);
    // The circle stored twice is read back as one object.
    delete selection.GetNext(pos).m_pItem;
    delete selection.GetNext(pos).m_pItem;
}
