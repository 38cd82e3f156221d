#include "platform/core/globalmem.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemoryTest, LockReallocAndFree)
{
    const long before = platform::GlobalBlockCount();
    HGLOBAL h = GlobalAlloc(GHND, 8);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(p[7], 0);
    std::memcpy(p, "abcdefgh", 8);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalReAlloc(h, 16, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 16u);
    p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "abcdefgh", 8), 0);
    EXPECT_EQ(p[15], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
    // A freed handle is refused, not dereferenced.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(platform::GlobalBlockCount(), before);
}
