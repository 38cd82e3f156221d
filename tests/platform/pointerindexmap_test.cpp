// The archive's map of written objects: every address finds its own index and nothing else,
// whatever the spacing of the addresses (the table places a memory page's addresses close
// together, so spacings that hit one window or one slot again and again are the risk).
#include "platform/core/pointerindexmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

const void* Address(std::uintptr_t a)
{
    return reinterpret_cast<const void*>(a);
}

struct Spacing {
    const char* name;
    std::uintptr_t first;
    std::uintptr_t step; // 0: random addresses
    int count;
    bool reserve;
};

} // namespace

TEST(PointerIndexMapTest, EveryAddressFindsItsOwnIndex)
{
    const Spacing spacings[] = {
        {"heap objects side by side", 0x5555'0000'0010, 16, 200000, false},
        {"objects of a few hundred bytes", 0x7F00'1234'5670, 304, 100000, true},
        {"one object per page", 0x1000'0000'0000, 4096, 50000, false},
        {"one object per window", 0x2000'0000'0000, 1 << 16, 50000, false},
        {"the table's size apart", 0x3000'0000'0000, 1 << 22, 20000, true},
        {"random addresses", 0, 0, 100000, false},
    };
    for (const Spacing& spacing : spacings) {
        SCOPED_TRACE(spacing.name);
        std::mt19937_64 random(7);
        std::vector<std::uintptr_t> added;
        for (int i = 0; i < spacing.count; ++i)
            added.push_back(spacing.step != 0 ? spacing.first + spacing.step * static_cast<std::uintptr_t>(i)
                                              : (random() & 0x7FFF'FFFF'FFF0u) | 0x10u);
        CPointerIndexMap map;
        EXPECT_EQ(map.Find(Address(added[0])), nullptr);
        if (spacing.reserve)
            map.Reserve(added.size());
        for (size_t i = 0; i < added.size(); ++i)
            map.Add(Address(added[i]), static_cast<DWORD>(i + 1));
        EXPECT_EQ(map.GetCount(), added.size());
        int nWrong = 0;
        for (size_t i = 0; i < added.size(); ++i) {
            const DWORD* pIndex = map.Find(Address(added[i]));
            nWrong += pIndex == nullptr || *pIndex != i + 1;
            // An address inside an object that was added is not that object.
            nWrong += map.Find(Address(added[i] + 8)) != nullptr;
        }
        EXPECT_EQ(nWrong, 0);
    }
}
