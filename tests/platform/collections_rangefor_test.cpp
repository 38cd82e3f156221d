// Range-for over the collections walks exactly what the POSITION and index walks walk, in
// the same order, and hands out the stored elements themselves.
#include "platform/core/array.h"
#include "platform/core/list.h"
#include "platform/core/map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// An object whose CObject part is not at its own address, so that a typed collection that
// handed out the stored CObject* unconverted would be caught.
struct Padding {
    // The virtual destructor and the int give this base a size, which pushes the CObject base
    // behind it in CMarked. Padding must therefore stay first in the base list.
    virtual ~Padding() = default;
    int pad = 7;
};
class CMarked : public Padding, public CObject {
public:
    explicit CMarked(int n) : mark(n) {}
    int mark;
};

// Covers no element, a single one, and several with a repeated value.
const std::vector<std::vector<int>> kSequences = {{}, {5}, {3, 1, 4, 1, 5, 9, 2, 6}};

// GetNext returns the element at pos and moves pos on, to null after the tail, so an empty list
// gives an empty vector.
template <class LIST>
std::vector<int> WalkByPosition(const LIST& list)
{
    std::vector<int> v;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(list.GetNext(pos));
    return v;
}

} // namespace

TEST(CollectionsRangeForTest, ArraysWalkInIndexOrderAndWriteThrough)
{
    for (const std::vector<int>& seq : kSequences) {
        CArray<int> array;
        for (int n : seq)
            array.Add(n);
        std::vector<int> seen;
        // as_const selects the const iteration; the loop further down uses the writable one.
        for (const int& n : std::as_const(array))
            seen.push_back(n);
        EXPECT_EQ(seen, seq);
        for (int& n : array)
            n *= 10;
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            EXPECT_EQ(array[i], seq[static_cast<size_t>(i)] * 10);
    }
    CStringArray names;
    names.Add("a");
    names.Add("层");
    std::string joined;
    for (const CString& s : names)
        joined += static_cast<LPCTSTR>(s);
    EXPECT_EQ(joined, "a层");
}

TEST(CollectionsRangeForTest, ListsWalkHeadToTailAndWriteThrough)
{
    for (const std::vector<int>& seq : kSequences) {
        CList<int> list;
        for (int n : seq)
            list.AddTail(n);
        // The extra head means the list is never empty here, even for the empty sequence. It
        // becomes 99 once 100 is added, which is why expected starts with that.
        list.AddHead(-1);
        std::vector<int> seen;
        for (const int& n : std::as_const(list))
            seen.push_back(n);
        EXPECT_EQ(seen, WalkByPosition(list));
        for (int& n : list)
            n += 100;
        std::vector<int> expected{99};
        for (int n : seq)
            expected.push_back(n + 100);
        EXPECT_EQ(WalkByPosition(list), expected);
    }
}

TEST(CollectionsRangeForTest, TypedPointerCollectionsHandOutTheTypedPointer)
{
    CMarked first(1), second(2);
    // Without this offset the test would prove nothing. The addresses are compared as void
    // pointers because comparing the typed ones would convert first and find them equal.
    ASSERT_NE(static_cast<void*>(static_cast<CObject*>(&first)), static_cast<void*>(&first));

    CTypedPtrArray<CObArray, CMarked*> obArray;
    CTypedPtrList<CObList, CMarked*> obList;
    CTypedPtrList<CPtrList, CMarked*> ptrList;
    for (CMarked* p : {&first, &second}) {
        obArray.Add(p);
        obList.AddTail(p);
        ptrList.AddTail(p);
    }
    // Reading mark through a pointer that was not adjusted would look at the wrong address, so
    // correct marks show that the conversion took place.
    auto marks = [](const auto& collection) {
        std::vector<int> v;
        for (CMarked* p : collection)
            v.push_back(p->mark);
        return v;
    };
    EXPECT_EQ(marks(obArray), (std::vector<int>{1, 2}));
    EXPECT_EQ(marks(obList), (std::vector<int>{1, 2}));
    EXPECT_EQ(marks(ptrList), (std::vector<int>{1, 2}));
}

TEST(CollectionsRangeForTest, MapsWalkInGetNextAssocOrder)
{
    struct Case {
        UINT nHashSize;
        int nKeys;
        int nStride; // keys a multiple of the hash size apart share a bucket
    };
    // Besides the empty map and a single key, the larger cases force shared buckets: 200 keys in
    // 31 buckets put at least seven into one.
    const Case cases[] = {{17, 0, 1}, {17, 1, 1}, {17, 40, 1}, {5, 12, 5}, {31, 200, 3}};
    for (const Case& c : cases) {
        CMap<int, int, int, int> map;
        // The table size has to be set while the map is still empty.
        map.InitHashTable(c.nHashSize);
        for (int i = 0; i < c.nKeys; ++i)
            map[i * c.nStride] = i;
        std::vector<std::pair<int, int>> byPosition;
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            int key, value;
            map.GetNextAssoc(pos, key, value);
            byPosition.emplace_back(key, value);
        }
        std::vector<std::pair<int, int>> byRange;
        for (const auto& [key, value] : std::as_const(map))
            byRange.emplace_back(key, value);
        EXPECT_EQ(byRange, byPosition) << "hash size " << c.nHashSize << ", keys " << c.nKeys;

        // Only values are changed; the keys decide the bucket, so writing during the walk does not
        // disturb it.
        for (auto& [key, value] : map)
            value = -key;
        for (int i = 0; i < c.nKeys; ++i) {
            int value = 0;
            EXPECT_TRUE(map.Lookup(i * c.nStride, value));
            // With stride 5, i = 3 was stored as key 15 with value 3, and the loop above turned
            // that value into -15.
            EXPECT_EQ(value, -i * c.nStride);
        }
    }
}
