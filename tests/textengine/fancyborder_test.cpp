/*
 * Checks the border patterns twice: as stored bits and as drawn pixels. The first test compares
 * the pattern file's size with its entry count and fetches pieces through GetFancyPiece, which
 * gives null outside patterns 2 to 101 and pieces 0 to 7. The second draws sample patterns into a
 * memory bitmap and sorts the black pixels by position.
 */
#include "outside/quillan2/fancyborder.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FancyBorderTest, EveryPatternHasEightDrawnPieces)
{
    EXPECT_EQ(std::filesystem::file_size((GetCurrentPath() + FANCY_FILENAME).c_str()), 102u * FANCY_ENTRYBYTES);
    EXPECT_EQ(GetFancyPiece(0, FANCY_TOP), nullptr);
    EXPECT_EQ(GetFancyPiece(1, FANCY_TOP), nullptr);
    EXPECT_EQ(GetFancyPiece(102, FANCY_TOP), nullptr);
    EXPECT_EQ(GetFancyPiece(2, 8), nullptr);
    for (int pattern = 2; pattern <= 101; ++pattern)
        for (int piece = FANCY_TOP; piece <= FANCY_TOPLEFT; ++piece) {
            const BYTE* p = GetFancyPiece(pattern, piece);
            ASSERT_NE(p, nullptr);
            int bits = 0;
            for (int i = 0; i < FANCY_PIECEBYTES; ++i)
                bits += __builtin_popcount(p[i]);
            EXPECT_GT(bits, 0) << pattern << " " << piece;
        }
}

TEST(FancyBorderTest, BorderRunsRoundItsBoxInsideTheBand)
{
    constexpr int kSize = 200, kSide = 16;
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    bitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    CBrush white(RGB(255, 255, 255));
    const CRect all(0, 0, kSize, kSize);
    for (int pattern : {2, 17, 55, 101}) {
        // The refill clears the previous pattern, whose pixels would otherwise be counted again.
        // The text colour set next is the one the scan looks for.
        dc.FillRect(&all, &white);
        dc.SetTextColor(RGB(0, 0, 0));
        const CRect box(20, 30, 180, 150);
        ASSERT_TRUE(DrawFancyBorder(dc, box, pattern, kSide));
        int top = 0, bottom = 0, left = 0, right = 0, stray = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (dc.GetPixel(x, y) != RGB(0, 0, 0))
                    continue;
                const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                // For this box the empty middle is x from 36 to 163 and y from 46 to 133.
                const bool inInner = x >= box.left + kSide && x < box.right - kSide && y >= box.top + kSide
                    && y < box.bottom - kSide;
                stray += !inBox || inInner;
                // A corner pixel counts for two sides. Pixels outside the box would count here
                // too, but the stray check rejects them.
                top += y < box.top + kSide;
                bottom += y >= box.bottom - kSide;
                left += x < box.left + kSide;
                right += x >= box.right - kSide;
            }
        EXPECT_EQ(stray, 0) << pattern;
        EXPECT_GT(top, 0) << pattern;
        EXPECT_GT(bottom, 0) << pattern;
        EXPECT_GT(left, 0) << pattern;
        EXPECT_GT(right, 0) << pattern;
    }
    EXPECT_FALSE(DrawFancyBorder(dc, CRect(0, 0, 50, 50), 1, kSide));
}
