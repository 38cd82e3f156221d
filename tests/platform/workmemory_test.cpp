#include "platform/core/array.h"
#include "platform/core/workmemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

using platform::kLargePageBytes;

bool IsLargePageAligned(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % kLargePageBytes == 0;
}

// Whether every page of the range is mapped in the process (mincore fails on a hole).
bool IsMapped(void* p, size_t nBytes)
{
    std::vector<unsigned char> pages((nBytes + 4095) / 4096);
    return mincore(p, nBytes, pages.data()) == 0;
}

// Large pages refused to this process while it lives (the kernel's per-process switch).
class CLargePagesRefused {
public:
    CLargePagesRefused() { prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0); }
    ~CLargePagesRefused() { prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0); }
};

TEST(WorkMemory, LargeBlocksAreMappedOnLargePagesAndGivenBack)
{
    if (!platform::AreLargePagesGranted())
        GTEST_SKIP() << "the kernel grants no transparent large pages here";
    // Not a whole number of large pages: the mapping takes three, and all of it is the block's.
    // A block this large is given back when freed, not kept for the next computation.
    const size_t nBytes = 2 * kLargePageBytes + 12345;
    void* p = platform::AllocateWorkBlock(nBytes, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsLargePageAligned(p));
    std::memset(p, 0xA5, nBytes);
    EXPECT_EQ(static_cast<unsigned char*>(p)[nBytes - 1], 0xA5);
    EXPECT_TRUE(IsMapped(p, 3 * kLargePageBytes));
    platform::FreeWorkBlock(p, nBytes, 64);
    errno = 0;
    EXPECT_FALSE(IsMapped(p, 3 * kLargePageBytes));
    EXPECT_EQ(errno, ENOMEM);
}

TEST(WorkMemory, SmallMappedBlocksAreKeptForTheNextComputation)
{
    if (!platform::AreLargePagesGranted())
        GTEST_SKIP() << "the kernel grants no transparent large pages here";
    // A computation repeated gets its block of one large page back without a new mapping, and
    // one of another length a mapping of its own.
    const size_t nBytes = kLargePageBytes / 2;
    void* p = platform::AllocateWorkBlock(nBytes, 64);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x5A, nBytes);
    platform::FreeWorkBlock(p, nBytes, 64);
    EXPECT_TRUE(IsMapped(p, kLargePageBytes));
    void* pAgain = platform::AllocateWorkBlock(nBytes + 1, 64);
    EXPECT_EQ(pAgain, p);
    void* pLonger = platform::AllocateWorkBlock(kLargePageBytes + 1, 64);
    EXPECT_NE(pLonger, p);
    EXPECT_TRUE(IsLargePageAligned(pLonger));
    platform::FreeWorkBlock(pLonger, kLargePageBytes + 1, 64);
    platform::FreeWorkBlock(pAgain, nBytes + 1, 64);
}

TEST(WorkMemory, SmallBlocksAndRefusedLargePagesUseTheHeap)
{
    // Under the sanitizers a block freed the other way than it was made is a reported fault
    // (heap memory unmapped leaks, mapped memory deleted is a bad free).
    EXPECT_FALSE(platform::IsMappedWorkBlock(4096));
    EXPECT_TRUE(platform::IsMappedWorkBlock(kLargePageBytes));
    void* p = platform::AllocateWorkBlock(1000, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    std::memset(p, 1, 1000);
    platform::FreeWorkBlock(p, 1000, 64);
    platform::FreeWorkBlock(nullptr, 1000, 64);
    platform::FreeWorkBlock(nullptr, kLargePageBytes, 64);

    // A block made while large pages are granted and one made while they are refused are each
    // given back the way they were made, whatever the kernel grants by then.
    const size_t nBytes = 3 * kLargePageBytes;
    void* pBefore = platform::AllocateWorkBlock(nBytes, 16);
    void* pRefused = nullptr;
    {
        CLargePagesRefused refused;
        EXPECT_FALSE(platform::AreLargePagesGranted());
        pRefused = platform::AllocateWorkBlock(nBytes, 16);
        EXPECT_FALSE(IsLargePageAligned(pRefused));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pRefused) % 16, 0u);
        std::memset(pRefused, 2, nBytes);
        platform::FreeWorkBlock(pBefore, nBytes, 16);
    }
    platform::FreeWorkBlock(pRefused, nBytes, 16);
}

TEST(WorkMemory, ArraysAndVectorsKeepTheirElementsAcrossBothKinds)
{
    // An array asks for the working memory with elements in a heap block; it grows into a
    // large block and shrinks back into the heap.
    CArray<int> a;
    for (int i = 0; i < 10; ++i)
        a.Add(i);
    a.UseWorkMemory();
    ASSERT_EQ(a.GetSize(), 10);
    EXPECT_EQ(a[9], 9);
    const INT_PTR nLarge = static_cast<INT_PTR>(kLargePageBytes / sizeof(int)) + 1;
    a.SetSize(nLarge, 0);
    EXPECT_EQ(IsLargePageAligned(a.GetData()), platform::AreLargePagesGranted());
    a[nLarge - 1] = 7;
    EXPECT_EQ(a[5], 5);
    a.SetSize(20);
    a.FreeExtra();
    EXPECT_EQ(a[5], 5);
    a.SetSize(nLarge);
    a.RemoveAll();
    EXPECT_EQ(a.GetData(), nullptr);

    platform::WorkVector<double> v;
    for (int i = 0; i < 300000; ++i)
        v.push_back(i);
    EXPECT_EQ(IsLargePageAligned(v.data()), platform::AreLargePagesGranted());
    EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0.0), 299999.0 * 300000.0 / 2);
    v.resize(10);
    v.shrink_to_fit();
    EXPECT_EQ(v[9], 9.0);
}

} // namespace
