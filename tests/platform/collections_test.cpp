#include "platform/core/archive.h"
#include "platform/core/array.h"
#include "platform/core/debug.h"
#include "platform/core/file.h"
#include "platform/core/list.h"
#include "platform/core/map.h"

#include "tests/platform/exceptioncheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using testsupport::ThrowsCException;

namespace {

// A path point whose stored form leaves out its mark and has no padding: x, y, type.
struct HookPoint {
    double x = 0, y = 0;
    int type = 0;
    int mark = 0;
};

// Counts how the collections build and destroy their elements.
struct Counted {
    int value;
};
int g_nConstructed = 0;
int g_nDestructed = 0;

// Equal when the ids are; the weight does not count. Hashes by id.
struct Tag {
    int id = 0;
    int weight = 0;
};

} // namespace

template <>
void SerializeElements<HookPoint>(CArchive& ar, HookPoint* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements) {
        if (ar.IsStoring())
            ar << pElements->x << pElements->y << pElements->type;
        else
            ar >> pElements->x >> pElements->y >> pElements->type;
    }
}

template <>
void ConstructElements<Counted>(Counted* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements) {
        ::new (static_cast<void*>(pElements)) Counted{42};
        ++g_nConstructed;
    }
}

template <>
void DestructElements<Counted>(Counted*, INT_PTR nCount)
{
    g_nDestructed += static_cast<int>(nCount);
}

template <>
BOOL CompareElements<Tag, Tag>(const Tag* p1, const Tag* p2)
{
    return p1->id == p2->id;
}

template <>
UINT HashKey<const Tag&>(const Tag& key)
{
    return static_cast<UINT>(key.id);
}

namespace {

std::string StoreBytes(CObject& collection)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    collection.Serialize(ar);
    ar.Close();
    std::string s(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(s.data(), static_cast<UINT>(s.size()));
    return s;
}

void LoadBytes(const std::string& bytes, CObject& collection)
{
    std::vector<BYTE> block(bytes.begin(), bytes.end());
    CMemFile file(block.data(), static_cast<UINT>(block.size()));
    CArchive ar(&file, CArchive::load);
    collection.Serialize(ar);
    ar.Close();
}

template <class LIST>
std::vector<int> Items(LIST& list)
{
    std::vector<int> v;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(list.GetNext(pos));
    return v;
}

} // namespace

TEST(CollectionsTest, ArrayEditing)
{
    CArray<int, int> a;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Add(i), i);
    a.InsertAt(2, -1, 2);
    a.RemoveAt(0, 1);
    EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()),
              (std::vector<int>{1, -1, -1, 2, 3, 4, 5, 6, 7, 8, 9}));
    a.SetAtGrow(14, 7); // the elements between are zero
    EXPECT_EQ(a.GetSize(), 15);
    EXPECT_EQ(a[12], 0);
    EXPECT_EQ(a.GetUpperBound(), 14);
    EXPECT_EQ(a.Append(a), 15); // appending an array to itself doubles it
    EXPECT_EQ(a.GetSize(), 30);
    EXPECT_EQ(a[15], 1);
    a.InsertAt(1, &a);
    EXPECT_EQ(a.GetSize(), 60);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a[2], -1);
    CArray<int, int> b;
    b.Copy(a);
    b.SetSize(3);
    b.FreeExtra();
    EXPECT_EQ(std::vector<int>(b.GetData(), b.GetData() + 3), (std::vector<int>{1, 1, -1}));

    // Arrays whose argument type is a plain reference, as the drawing code declares some.
    CArray<HookPoint, HookPoint&> refs, more;
    HookPoint point{1, 2, 3, 4};
    refs.Add(point);
    more.Add(point);
    more.Add(point);
    refs.InsertAt(1, &more);
    EXPECT_EQ(refs.GetSize(), 3);
    EXPECT_EQ(refs[2].y, 2.0);

    // Adding an element of the array itself while the block moves (the address checker
    // watches the copy).
    CStringArray strings;
    strings.Add("first element, long enough to live outside the string object");
    for (int i = 0; i < 100; ++i)
        strings.Add(strings[0]);
    EXPECT_EQ(strings.GetSize(), 101);
    EXPECT_EQ(strings[100], strings[0]);
    strings.InsertAt(0, strings[50], 3);
    EXPECT_EQ(strings[2], strings[3]);
}

TEST(CollectionsTest, IndexesOutsideAreRefusedNotTouched)
{
    platform::SetAssertQuiet(true);
    CArray<int, int> a;
    a.SetSize(3);
    const std::function<void()> misuses[] = {
        [&] { a[3] = 1; },
        [&] { (void)a.GetAt(-1); },
        [&] { a.SetAt(5, 1); },
        [&] { a.RemoveAt(2, 2); },
        [&] { a.SetSize(-1); },
        [&] { a.InsertAt(-1, 0); },
    };
    for (const auto& misuse : misuses)
        EXPECT_TRUE(ThrowsCException<CInvalidArgException>(misuse));
    CList<int, int> list;
    EXPECT_TRUE(ThrowsCException<CInvalidArgException>([&] { list.RemoveHead(); }));
    EXPECT_TRUE(ThrowsCException<CInvalidArgException>([&] { (void)list.GetTail(); }));
    POSITION none = nullptr;
    EXPECT_TRUE(ThrowsCException<CInvalidArgException>([&] { list.GetNext(none); }));
    platform::SetAssertQuiet(false);
    EXPECT_EQ(a.GetSize(), 3);
}

TEST(CollectionsTest, ListPositionsSurviveEditsElsewhere)
{
    CList<int, int> list(10);
    std::vector<POSITION> pos;
    for (int i = 1; i <= 5; ++i)
        pos.push_back(list.AddTail(i));

    list.RemoveAt(pos[1]);
    list.RemoveAt(pos[3]);
    list.InsertBefore(pos[2], 30);
    list.InsertAfter(pos[2], 31);
    list.AddHead(0);
    list.RemoveTail();
    list.InsertAfter(nullptr, 99); // after NULL is the tail
    list.InsertBefore(nullptr, -1); // before NULL is the head
    EXPECT_EQ(Items(list), (std::vector<int>{-1, 0, 1, 30, 3, 31, 99}));
    EXPECT_EQ(list.GetAt(pos[2]), 3);
    EXPECT_EQ(list.GetAt(pos[0]), 1);
    list.SetAt(pos[2], 33);

    POSITION p = pos[2];
    EXPECT_EQ(list.GetPrev(p), 33);
    EXPECT_EQ(list.GetPrev(p), 30);
    EXPECT_EQ(list.Find(33), pos[2]);
    EXPECT_EQ(list.Find(1, pos[0]), nullptr);
    EXPECT_EQ(list.FindIndex(4), pos[2]);
    EXPECT_EQ(list.FindIndex(7), nullptr);

    // Adding a list to itself adds what it held, once.
    list.AddTail(&list);
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 28);
    EXPECT_EQ(list.GetHead(), -1);
    EXPECT_EQ(list.GetTail(), 99);
    EXPECT_EQ(list.RemoveHead(), -1);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

// Nodes come from blocks the list keeps: a list that grows over many blocks, loses elements
// here and there, empties and fills again holds what a plain list would, and destroys each
// element once (the sanitizer build sees a leak or a double destruction).
TEST(CollectionsTest, ListNodesAreReusedAcrossBlocksAndAnEmptiedList)
{
    for (INT_PTR nBlockSize : {1, 3, 10, 64}) {
        SCOPED_TRACE(nBlockSize);
        CList<std::string, const std::string&> list(nBlockSize);
        std::vector<std::string> model;
        auto text = [](int i) { return "element number " + std::to_string(i) + " of a long enough text"; };
        std::vector<POSITION> pos;
        for (int i = 0; i < 300; ++i)
            pos.push_back(list.AddTail(text(i)));
        for (int i = 0; i < 300; ++i)
            if (i % 3 != 0)
                list.RemoveAt(pos[size_t(i)]);
        for (int i = 0; i < 300; i += 3)
            list.InsertAfter(pos[size_t(i)], text(1000 + i));
        for (int i = 0; i < 300; i += 3) {
            model.push_back(text(i));
            model.push_back(text(1000 + i));
        }
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), model);
        while (!list.IsEmpty())
            list.RemoveHead();
        list.AddHead(text(7));
        list.AddHead(text(6));
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{text(6), text(7)}));
    }
}

// Room taken ahead for many elements: the list holds what it would have held without it,
// whatever was there before and however the elements leave again; room taken and never used
// goes with the list (the sanitizer build sees a leak or a double destruction).
TEST(CollectionsTest, ReservedNodesHoldWhatThePlainListWould)
{
    auto text = [](int i) { return "reserved element " + std::to_string(i) + " of a long enough text"; };
    for (INT_PTR nReserve : {-1, 0, 1, 7, 300}) {
        SCOPED_TRACE(nReserve);
        CList<std::string, const std::string&> list(10);
        std::vector<std::string> model;
        for (int i = 0; i < 5; ++i) {
            list.AddTail(text(i));
            model.push_back(text(i));
        }
        list.ReserveNodes(nReserve);
        for (int i = 5; i < 305; ++i) {
            if (i % 2 == 0) {
                list.AddTail(text(i));
                model.push_back(text(i));
            } else {
                list.AddHead(text(i));
                model.insert(model.begin(), text(i));
            }
        }
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), model);
        for (int i = 0; i < 100; ++i) {
            list.RemoveHead();
            model.erase(model.begin());
        }
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), model);
        list.RemoveAll();
        list.ReserveNodes(nReserve);
        list.AddTail(text(1));
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetHead(), text(1));
        CList<std::string, const std::string&> unused;
        unused.ReserveNodes(nReserve);
        EXPECT_TRUE(unused.IsEmpty());
    }
}

TEST(CollectionsTest, CountFormAroundTheWordLimit)
{
    struct Case {
        INT_PTR count;
        std::string prefix;
    };
    const Case cases[] = {
        {0xFFFE, std::string("\xFE\xFF", 2)},
        {0xFFFF, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6)},
        {0x10000, std::string("\xFF\xFF\x00\x00\x01\x00", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CWordArray words;
        words.SetSize(c.count);
        words[c.count - 1] = 0xBEEF;
        const std::string bytes = StoreBytes(words);
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * static_cast<size_t>(c.count));
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix);

        CWordArray back;
        LoadBytes(bytes, back);
        EXPECT_EQ(back.GetSize(), c.count);
        EXPECT_EQ(back[c.count - 1], 0xBEEF);

        CStringList strings;
        for (INT_PTR i = 0; i < c.count; ++i)
            strings.AddTail(CString());
        strings.GetTail() = "last";
        const std::string stored = StoreBytes(strings);
        EXPECT_EQ(stored.substr(0, c.prefix.size()), c.prefix);
        // Longer than the room a loaded list takes at once: the rest grows on.
        CStringList loaded;
        LoadBytes(stored, loaded);
        EXPECT_EQ(loaded.GetCount(), c.count);
        EXPECT_EQ(loaded.GetTail(), "last");
        EXPECT_EQ(StoreBytes(loaded), stored);
    }
    // A count far beyond the data runs into its end without claiming the memory first, in an
    // array and in a list (which takes room for the nodes its count asks for up to a limit).
    CByteArray bytes;
    const std::string damaged = std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6) + "abc";
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { LoadBytes(damaged, bytes); }, CArchiveException::endOfFile));
    CList<HookPoint, const HookPoint&> points;
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { LoadBytes(damaged, points); }, CArchiveException::endOfFile));
    EXPECT_TRUE(points.IsEmpty());
}

TEST(CollectionsTest, ListCutInsideAnElementKeepsTheWholeOnes)
{
    // Loading appends; an element the data ends inside is not added, and the list stays whole:
    // it can be walked, grown, stored and emptied after the failure.
    CList<HookPoint, const HookPoint&> points;
    points.AddTail({9.0, 9.0, 1, 0});
    CList<HookPoint, const HookPoint&> source;
    for (int i = 0; i < 3; ++i)
        source.AddTail({double(i), double(10 + i), i, 0});
    const std::string stored = StoreBytes(source);
    const std::string cut = stored.substr(0, stored.size() - 6);
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { LoadBytes(cut, points); }, CArchiveException::endOfFile));
    std::vector<double> ys;
    for (const HookPoint& p : points)
        ys.push_back(p.y);
    EXPECT_EQ(ys, (std::vector<double>{9.0, 10.0, 11.0}));
    points.AddTail({3.0, 13.0, 1, 0});
    EXPECT_EQ(points.GetCount(), 4);
    EXPECT_EQ(StoreBytes(points).size(), 2 + 4 * 20u);
    points.RemoveAll();

    // An empty list that loads nothing whole stays empty; elements that own memory are
    // destroyed with the failure (the sanitizer build sees a leak otherwise).
    CList<HookPoint, const HookPoint&> empty;
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { LoadBytes(stored.substr(0, 12), empty); },
                                                    CArchiveException::endOfFile));
    EXPECT_TRUE(empty.IsEmpty());
    CStringList names;
    names.AddTail(CString(std::string(300, 'a')));
    names.AddTail(CString(std::string(400, 'b')));
    const std::string storedNames = StoreBytes(names);
    CStringList back;
    EXPECT_TRUE(ThrowsCException<CArchiveException>(
        [&] { LoadBytes(storedNames.substr(0, storedNames.size() - 1), back); }, CArchiveException::endOfFile));
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetHead().GetLength(), 300);
}

TEST(CollectionsTest, ElementHooksFixTheStoredForm)
{
    // The array and the list both store through the type's own hook: 20 bytes, no mark.
    CArray<HookPoint, const HookPoint&> points;
    points.Add({1.0, 2.0, 3, 99});
    CList<HookPoint, const HookPoint&> pointList;
    pointList.AddTail({1.0, 2.0, 3, 99});
    std::string expected("\x01\x00", 2);
    for (double v : {1.0, 2.0}) {
        char raw[8];
        std::memcpy(raw, &v, 8);
        expected.append(raw, 8);
    }
    expected.append("\x03\x00\x00\x00", 4);
    EXPECT_EQ(StoreBytes(points), expected);
    EXPECT_EQ(StoreBytes(pointList), expected);
    CList<HookPoint, const HookPoint&> loaded;
    LoadBytes(expected, loaded);
    EXPECT_EQ(loaded.GetHead().y, 2.0);
    EXPECT_EQ(loaded.GetHead().mark, 0);

    // Plain types are their raw bytes.
    CDWordArray dwords;
    dwords.Add(0x01020304);
    EXPECT_EQ(StoreBytes(dwords), std::string("\x01\x00\x04\x03\x02\x01", 6));

    // Construction and destruction go through the hooks.
    g_nConstructed = g_nDestructed = 0;
    {
        CArray<Counted, const Counted&> counted;
        counted.SetSize(5);
        EXPECT_EQ(counted[4].value, 42);
        counted.SetSize(2);
        CList<Counted, const Counted&> countedList;
        countedList.AddTail(Counted{1});
        EXPECT_EQ(g_nConstructed, 6);
        EXPECT_EQ(g_nDestructed, 3);
    }
    EXPECT_EQ(g_nDestructed, 6);

    // Comparison goes through the hook too: Find and the map match by id alone.
    CList<Tag, const Tag&> tags;
    tags.AddTail({1, 10});
    const POSITION second = tags.AddTail({2, 20});
    EXPECT_EQ(tags.Find({2, 0}), second);
    CMap<Tag, const Tag&, int, int> byTag;
    byTag[{7, 1}] = 70;
    int value = 0;
    EXPECT_TRUE(byTag.Lookup({7, 2}, value));
    EXPECT_EQ(value, 70);

    // A type without a stored form, and bare pointers, are refused instead of written raw.
    platform::SetAssertQuiet(true);
    CArray<std::string, const std::string&> noForm;
    noForm.Add("x");
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { StoreBytes(noForm); }, CArchiveException::generic));
    CPtrList pointers;
    pointers.AddTail(&value);
    EXPECT_TRUE(ThrowsCException<CArchiveException>([&] { StoreBytes(pointers); }, CArchiveException::generic));
    platform::SetAssertQuiet(false);
}

TEST(CollectionsTest, MapsLookUpRemoveAndIterateInBucketOrder)
{
    CMapWordToPtr map;
    int a = 0, b = 0, c = 0;
    // Keys hash to key >> 4: buckets 1, 2 and 17 % 17 = 0.
    map.SetAt(0x10, &a);
    map.SetAt(0x20, &b);
    map.SetAt(0x110, &c);
    map[0x10] = &c;
    EXPECT_EQ(map.GetCount(), 3);
    std::vector<WORD> order;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        WORD key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<WORD>{0x110, 0x10, 0x20}));
    EXPECT_TRUE(map.RemoveKey(0x20));
    EXPECT_FALSE(map.RemoveKey(0x20));
    void* found = nullptr;
    EXPECT_TRUE(map.Lookup(0x10, found));
    EXPECT_EQ(found, &c);
    EXPECT_EQ(map.PLookup(0x20), nullptr);

    CMapStringToString names;
    names.InitHashTable(31);
    for (int i = 0; i < 200; ++i)
        names.SetAt(CString(std::to_string(i)), CString("层" + std::to_string(i)));
    EXPECT_EQ(names.GetHashTableSize(), 31u);
    CMapStringToString back;
    LoadBytes(StoreBytes(names), back);
    EXPECT_EQ(back.GetCount(), 200);
    CString value;
    EXPECT_TRUE(back.Lookup("150", value));
    EXPECT_EQ(value, "层150");

    CMapStringToPtr empty;
    EXPECT_EQ(empty.GetStartPosition(), nullptr);
    EXPECT_FALSE(empty.Lookup("x", found));
}
