/*
 * Exercises the global memory calls through a block's life: contents survive growth, new bytes are
 * zero, and a freed handle is refused by lock, size and free even after further allocations.
 */
#include "platform/core/globalmem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(GlobalMemoryTest, LockReallocAndFree)
{
    const long before = platform::GlobalBlockCount();
    HGLOBAL h = GlobalAlloc(GHND, 8);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(p[7], 0);
    std::memcpy(p, "abcdefgh", 8);
    // FALSE here means the lock count fell to zero, since only one lock was taken.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalReAlloc(h, 16, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 16u);
    // Growing may move the block though its handle stays the same, so the pointer is fetched
    // again.
    p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "abcdefgh", 8), 0);
    EXPECT_EQ(p[15], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
    // A freed handle is refused, not dereferenced.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(platform::GlobalBlockCount(), before);
}

TEST(GlobalMemoryTest, AFreedHandleStaysRefusedWhenItsRoomIsGivenOutAgain)
{
    HGLOBAL first = GlobalAlloc(GHND, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GlobalFree(first), nullptr);
    // The next blocks may take the freed one's room; the old handle names none of them.
    HGLOBAL blocks[4];
    for (HGLOBAL& h : blocks) {
        h = GlobalAlloc(GHND, 4);
        ASSERT_NE(h, nullptr);
        EXPECT_NE(h, first);
    }
    EXPECT_EQ(GlobalLock(first), nullptr);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(GlobalFree(first), first);
    // Freed only now, so all four blocks were live while the old handle was tried.
    for (HGLOBAL h : blocks) {
        EXPECT_EQ(GlobalSize(h), 4u);
        EXPECT_EQ(GlobalFree(h), nullptr);
    }
    // Values no allocation gave are refused too.
    int local = 0;
    // The shift by 40 needs a 64-bit uintptr_t.
    for (HGLOBAL foreign : {static_cast<HGLOBAL>(&local), reinterpret_cast<HGLOBAL>(uintptr_t(1) << 40)})
        EXPECT_EQ(GlobalLock(foreign), nullptr);
}
