// The kept blocks of rectangles: a block handed back is given out again only for an object of
// its own size, a thread keeps a bounded number, rectangles made from kept blocks are whole
// (the free list never writes into a live one), and a thread that ends takes its blocks along.
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/keptblocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using itemblocks::BlockKind;

namespace {

constexpr BlockKind kKind = BlockKind::Rectangle;

// Hands back every block the thread keeps of the kind, so that each test starts from none.
void DrainKept(std::size_t nSize)
{
    std::vector<void*> blocks;
    while (itemblocks::KeptBlockCount(kKind) > 0)
        blocks.push_back(itemblocks::TakeBlock(kKind, nSize));
    for (void* p : blocks)
        ::operator delete(p, nSize);
}

} // namespace

TEST(KeptBlocks, ABlockIsGivenOutOnlyForItsOwnSize)
{
    constexpr std::size_t kSmall = sizeof(CRectangle);
    constexpr std::size_t kLarge = 2 * sizeof(CRectangle);
    DrainKept(kSmall);
    void* pSmall = itemblocks::TakeBlock(kKind, kSmall);
    itemblocks::GiveBlock(kKind, pSmall, kSmall);
    // An object of a class derived from the kind is larger: the kept block would not hold it.
    void* pLarge = itemblocks::TakeBlock(kKind, kLarge);
    EXPECT_NE(pLarge, pSmall);
    std::memset(pLarge, 0xA5, kLarge);
    // A larger block handed back while a smaller one is kept goes to the heap, not to the store.
    const std::size_t nKept = itemblocks::KeptBlockCount(kKind);
    itemblocks::GiveBlock(kKind, pLarge, kLarge);
    EXPECT_EQ(itemblocks::KeptBlockCount(kKind), nKept);
    DrainKept(kSmall);
}

TEST(KeptBlocks, AThreadKeepsABoundedNumber)
{
    constexpr std::size_t kSize = sizeof(CRectangle);
    DrainKept(kSize);
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < itemblocks::MAX_KEPT_BLOCKS + 50; ++i)
        blocks.push_back(itemblocks::TakeBlock(kKind, kSize));
    for (void* p : blocks)
        itemblocks::GiveBlock(kKind, p, kSize);
    EXPECT_LE(itemblocks::KeptBlockCount(kKind), itemblocks::MAX_KEPT_BLOCKS);
    DrainKept(kSize);
    EXPECT_EQ(itemblocks::KeptBlockCount(kKind), 0u);
}

TEST(KeptBlocks, RectanglesFromKeptBlocksAreWhole)
{
    // Rounds of making and deleting, every other one deleted first: live rectangles stand
    // between kept blocks, and each must keep its own corners, radius and fill.
    std::vector<std::unique_ptr<CRectangle>> live;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            const double x = round * 1000 + i;
            auto pRect = std::make_unique<CRectangle>(CFPoint(x, -x), CFPoint(x + 5, 7 - x), 0.5);
            live.push_back(std::move(pRect));
        }
        for (std::size_t i = 0; i < live.size(); i += 2)
            live[i].reset();
        for (const auto& pRect : live) {
            if (pRect == nullptr)
                continue;
            const double x = pRect->GetCorner1().x;
            EXPECT_EQ(pRect->GetCorner1().y, std::min(-x, 7 - x));
            EXPECT_EQ(pRect->GetCorner2().x, x + 5);
            EXPECT_EQ(pRect->GetRadius(), 0.5);
        }
        std::erase(live, nullptr);
    }
}

TEST(KeptBlocks, RectanglesDeletedOnAnotherThreadGoWithIt)
{
    const std::size_t nHere = itemblocks::KeptBlockCount(kKind);
    std::size_t nThere = 0;
    std::thread worker([&nThere] {
        std::vector<std::unique_ptr<CRectangle>> rects;
        for (int i = 0; i < 100; ++i)
            rects.push_back(std::make_unique<CRectangle>(CFPoint(0, 0), CFPoint(i, i), 0.0));
        rects.clear();
        nThere = itemblocks::KeptBlockCount(kKind);
    });
    worker.join();
    // The worker's blocks were its own: this thread's store did not change.
    EXPECT_EQ(itemblocks::KeptBlockCount(kKind), nHere);
    EXPECT_LE(nThere, 100u);
}
