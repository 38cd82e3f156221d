/*
 * Draws small one-bit pictures as strings of '0' and '1', packs them into a global memory block,
 * runs one bitmap operation on it and compares the unpacked rows with the picture expected. The
 * packing and unpacking helpers share one layout: GlyphRowBytes(w) bytes a row, the leftmost pixel
 * in the top bit. Small cases carry hand-drawn results, while the run-end tests use a plain string
 * reference and the thicken and thin tests use a scipy script, with which they trade text files.
 * Most operations change the block in place; padding and enlarging return a handle that takes the
 * place of the one passed in.
 */
#include "textengine/display/glyphbitmap.h"

#include "outside/quillan2/glyphbits.h"
#include "platform/core/globalmem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Drops everything but the pixels, so pictures can be written in groups of four. Widths must be
// taken from the stripped text, not from the literal.
std::string Strip(const std::string& s)
{
    std::string out;
    for (char ch : s)
        if (ch == '0' || ch == '1')
            out += ch;
    return out;
}

// A block of exactly the bitmap's bytes (or more), holding rows of '0'/'1' (spaces ignored).
HGLOBAL MakeBits(const Rows& rows, size_t extra = 0)
{
    // The first row sets the width for all, so there must be at least one row and no later row may
    // have fewer pixels.
    const int w = int(Strip(rows[0]).size()), h = int(rows.size()), rb = GlyphRowBytes(w);
    // GHND zeroes the block, so only set pixels need writing and the unused bits at each row's end
    // start clear. The caller frees the block.
    HGLOBAL hBits = GlobalAlloc(GHND, GlyphBitmapBytes(w, h) + extra);
    auto* p = static_cast<BYTE*>(GlobalLock(hBits));
    for (int y = 0; y < h; ++y) {
        const std::string row = Strip(rows[y]);
        // Pixel 10, for example, goes to byte 1 of its row under the mask 0x80 >> 2, which is
        // 0x20.
        for (int x = 0; x < w; ++x)
            if (row[x] == '1')
                p[y * rb + x / 8] |= BYTE(0x80 >> (x % 8));
    }
    GlobalUnlock(hBits);
    return hBits;
}

// Reads exactly w pixels a row. Bits beyond w in the last byte are not looked at, so a match says
// nothing about them.
Rows ReadBits(HGLOBAL hBits, int w, int h)
{
    const int rb = GlyphRowBytes(w);
    auto* p = static_cast<BYTE*>(GlobalLock(hBits));
    Rows rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += (p[y * rb + x / 8] & (0x80 >> (x % 8))) ? '1' : '0';
        rows.push_back(row);
    }
    GlobalUnlock(hBits);
    return rows;
}

struct RowCase {
    const char* name;
    // Called as handle, width, height, amount; the shifts and KeepRunEndsH share this signature,
    // so one table can hold them.
    void (*op)(HGLOBAL, int, int, int);
    int n;
    const char* before;
    const char* after;
};

TEST(GlyphBitmap, RowOperationsMoveAndTrimPixels)
{
    // Shifting "1011" right by 11 takes pixels 0, 2 and 3 to 11, 13 and 14, over a byte boundary.
    // For run ends with n = 2, the run from pixel 1 to 18 keeps 1, 2, 17 and 18; a run of two with
    // n = 1 is all ends and stays whole.
    const RowCase cases[] = {
        {"right 3", ShiftBitsRight, 3, "1111 0000 0000 0000", "0001 1110 0000 0000"},
        {"left 3", ShiftBitsLeft, 3, "0000 0000 0000 1111", "0000 0000 0111 1000"},
        {"right across bytes", ShiftBitsRight, 11, "1011 0000 0000 0000", "0000 0000 0001 0110"},
        {"right off the row", ShiftBitsRight, 14, "0000 0000 0000 0111", "0000 0000 0000 0000"},
        {"left whole row", ShiftBitsLeft, 16, "1111 1111 1111 1111", "0000 0000 0000 0000"},
        {"right 0", ShiftBitsRight, 0, "1010 0000", "1010 0000"},
        {"ends 1", KeepRunEndsH, 1, "0111 1110", "0100 0010"},
        {"ends 1 short run", KeepRunEndsH, 1, "0110 0000", "0110 0000"},
        {"ends 2 across bytes", KeepRunEndsH, 2, "0111 1111 1111 1111 1110", "0110 0000 0000 0000 0110"},
    };
    for (const auto& c : cases) {
        const Rows before{c.before};
        const int w = int(Strip(c.before).size());
        HGLOBAL h = MakeBits(before);
        c.op(h, w, 1, c.n);
        EXPECT_EQ(ReadBits(h, w, 1)[0], Strip(c.after)) << c.name;
        GlobalFree(h);
    }
}

// The steps build on one another, each starting from the bitmap the last one left.
TEST(GlyphBitmap, VerticalShiftsClearTheRowsUncovered)
{
    const Rows image{"1000", "0100", "0010"};
    HGLOBAL h = MakeBits(image);
    ShiftBitsUp(h, 4, 3, 1);
    EXPECT_EQ(ReadBits(h, 4, 3), (Rows{"0100", "0010", "0000"}));
    // Row 0, "0100", lands on row 2; the two rows uncovered above it are cleared.
    ShiftBitsDown(h, 4, 3, 2);
    EXPECT_EQ(ReadBits(h, 4, 3), (Rows{"0000", "0000", "0100"}));
    // Negative amounts do nothing; they do not shift the other way.
    ShiftBitsDown(h, 4, 3, -1);
    ShiftBitsUp(h, 4, 3, -5);
    EXPECT_EQ(ReadBits(h, 4, 3), (Rows{"0000", "0000", "0100"}));
    // An amount beyond the height, 7 against 3 rows, clears the bitmap.
    ShiftBitsUp(h, 4, 3, 7);
    EXPECT_EQ(ReadBits(h, 4, 3), (Rows{"0000", "0000", "0000"}));
    GlobalFree(h);
}

TEST(GlyphBitmap, PadPutsTheImageInsideClearMargins)
{
    HGLOBAL h = MakeBits({"11111", "10001", "11011"});
    int nw = 0, nh = 0;
    // The margin counts on both sides: 5 + 2 * 2 = 9 wide and 3 + 2 * 1 = 5 high. The returned
    // handle replaces the one passed in.
    h = PadBits(h, 5, 3, 2, 1, &nw, &nh);
    ASSERT_EQ(nw, 9);
    ASSERT_EQ(nh, 5);
    // The block must also have room for the size GlyphWordRowBytes gives, not just for the
    // byte-wide rows ReadBits walks.
    EXPECT_GE(GlobalSize(h), GlyphWordRowBytes(9, 5));
    EXPECT_EQ(ReadBits(h, 9, 5), (Rows{"000000000", "001111100", "001000100", "001101100", "000000000"}));
    GlobalFree(h);
}

TEST(GlyphBitmap, EnlargeWidensRowsAndKeepsTheImageTopLeft)
{
    // Nine pixels take two bytes a row; twenty take three.
    HGLOBAL h = MakeBits({"110000001", "011000011"});
    // Counted with the first block already allocated, so the number stays the same only if the new
    // block is matched by freeing the old.
    const long blocks = platform::GlobalBlockCount();
    h = EnlargeBits(h, 9, 2, 20, 3);
    EXPECT_EQ(platform::GlobalBlockCount(), blocks) << "the old block is freed";
    EXPECT_EQ(ReadBits(h, 20, 3), (Rows{"11000000100000000000", "01100001100000000000", "00000000000000000000"}));
    // The same handle comes back, so there is still just one block to free.
    HGLOBAL same = EnlargeBits(h, 20, 3, 10, 3);
    EXPECT_EQ(same, h) << "a smaller size leaves the bitmap alone";
    GlobalFree(h);
}

TEST(GlyphBitmap, RelaxSpreadsRowsInPlace)
{
    // Three rows of two bytes become rows of three within the same nine bytes. Moving the front
    // rows first would lose data: row 1 going to bytes 3 and 4 would overwrite 0xE5, the start of
    // row 2. The old values at bytes 2, 5 and 8 show that each added byte is cleared.
    BYTE bits[9] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0xFF, 0xFF, 0xFF};
    RelaxBits(2, 1, 3, bits);
    const BYTE expected[9] = {0xA1, 0xB2, 0, 0xC3, 0xD4, 0, 0xE5, 0xF6, 0};
    EXPECT_EQ(std::vector<BYTE>(bits, bits + 9), std::vector<BYTE>(expected, expected + 9));
}

TEST(GlyphBitmap, StarFootprintOfOnePixel)
{
    const Rows dot{"0000000", "0000000", "0000000", "0001000", "0000000", "0000000", "0000000"};
    HGLOBAL h = MakeBits(dot);
    // Size 2 reaches one pixel to each side, giving a solid 3 by 3 block.
    ThickenBits(h, 7, 7, 2, 2);
    EXPECT_EQ(ReadBits(h, 7, 7), (Rows{"0000000", "0000000", "0011100", "0011100", "0011100", "0000000", "0000000"}));
    GlobalFree(h);
    h = MakeBits(dot);
    // Size 6 reaches three pixels, but the footprint is only the nine points at offsets -3, 0 and
    // 3, not a filled square.
    ThickenBits(h, 7, 7, 6, 6);
    EXPECT_EQ(ReadBits(h, 7, 7), (Rows{"1001001", "0000000", "0000000", "1001001", "0000000", "0000000", "1001001"}));
    GlobalFree(h);
}

TEST(GlyphBitmap, EdgeKeepsTheInnerRim)
{
    HGLOBAL h = MakeBits({"111111", "111111", "111111", "111111"});
    // The ink fills the bitmap to its borders, so what lies outside must count as clear for the
    // outer rows and columns to be kept as rim.
    EdgeBits(h, 6, 4, 1, 1);
    EXPECT_EQ(ReadBits(h, 6, 4), (Rows{"111111", "100001", "100001", "111111"}));
    GlobalFree(h);
}

TEST(GlyphBitmap, ShadeClearsUnderThePattern)
{
    HGLOBAL h = MakeBits({"1111111111", "1111111111", "1111111111"});
    // A set pattern bit clears the pixel: 0xAA leaves "01010101" in row 0. The pattern repeats
    // every eight pixels, so pixel 8 is cleared like pixel 0.
    const BYTE checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // Takes the locked pointer, not the handle, so the lock is held over the call.
    ShadeBits(static_cast<BYTE*>(GlobalLock(h)), 10, 3, checker);
    GlobalUnlock(h);
    EXPECT_EQ(ReadBits(h, 10, 3), (Rows{"0101010101", "1010101010", "0101010101"}));
    GlobalFree(h);
}

// Keeps the first n and last n pixels of every run, one run at a time.
Rows RunEndsReference(const Rows& rows, int n)
{
    Rows out = rows;
    for (auto& row : out) {
        size_t x = 0;
        while (x < row.size()) {
            if (row[x] != '1') {
                ++x;
                continue;
            }
            size_t end = x;
            while (end < row.size() && row[end] == '1')
                ++end;
            // A pixel goes only if it is outside both the first n and the last n. With n = 2, a
            // run of five loses its middle pixel, while a run of four stays whole.
            for (size_t k = x; k < end; ++k)
                if (k - x >= size_t(n) && end - k > size_t(n))
                    row[k] = '0';
            x = end;
        }
    }
    return out;
}

// Turns columns into rows, so that the row reference can check the vertical operation too. Needs
// at least one row, and all rows of equal length.
Rows Transposed(const Rows& rows)
{
    Rows out(rows[0].size(), std::string(rows.size(), '0'));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            out[x][y] = rows[y][x];
    return out;
}

// Random ink inside clear margins of the given width; runs long enough to span whole bytes.
Rows RandomBitmap(std::mt19937& rng, int w, int h, int margin, int density)
{
    Rows rows(h, std::string(w, '0'));
    std::uniform_int_distribution<int> pct(0, 99);
    for (int y = margin; y < h - margin; ++y) {
        bool ink = false;
        for (int x = margin; x < w - margin; ++x) {
            // The density is the percent chance of switching between ink and clear at each pixel,
            // not the share of ink. At 25 a run averages four pixels; lower values give longer
            // runs.
            if (pct(rng) < density)
                ink = !ink;
            rows[y][x] = ink ? '1' : '0';
        }
    }
    return rows;
}

TEST(GlyphBitmap, RunEndsMatchARunLengthReference)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 40; ++trial) {
        // Widths go from 9 to 126, heights from 5 to 15 and n from 1 to 5.
        const int w = 9 + trial * 3, h = 5 + trial % 11, n = 1 + trial % 5;
        // With no margin, runs can touch the bitmap's borders, so run ends there are tested as
        // well.
        const Rows image = RandomBitmap(rng, w, h, 0, 10 + trial % 30);
        HGLOBAL hb = MakeBits(image);
        KeepRunEndsH(hb, w, h, n);
        EXPECT_EQ(ReadBits(hb, w, h), RunEndsReference(image, n)) << "rows, trial " << trial;
        GlobalFree(hb);
        hb = MakeBits(image);
        KeepRunEndsV(hb, w, h, n);
        EXPECT_EQ(Transposed(ReadBits(hb, w, h)), RunEndsReference(Transposed(image), n)) << "columns, trial " << trial;
        GlobalFree(hb);
    }
}

std::string MorphOracleSourceDir()
{
    const char* dir = std::getenv("VELLUMET_SOURCE_DIR");
    return dir ? dir : ".";
}

struct MorphCase {
    bool thicken;
    int w, h, b, c;
    Rows image;
};

TEST(GlyphBitmap, ThickenAndThinAgreeWithScipy)
{
    std::mt19937 rng(42);
    std::vector<MorphCase> cases;
    // Mixes odd, even and zero sizes, also with the two directions unequal. The sixteen cases go
    // through the list twice, first thickening, then thinning.
    const int sizes[][2] = {{1, 1}, {2, 2}, {3, 1}, {1, 4}, {5, 3}, {6, 6}, {0, 3}, {4, 0}};
    for (int k = 0; k < 16; ++k) {
        const int b = sizes[k % 8][0], c = sizes[k % 8][1];
        // Keeps ink off the borders by more than the three pixels that the largest size, 6,
        // reaches.
        const int margin = 4;
        const int w = 13 + 5 * k, h = 11 + k;
        cases.push_back({k < 8, w, h, b, c, RandomBitmap(rng, w, h, margin, 25)});
    }
    // The process id keeps test runs that share a temporary folder from overwriting each other's
    // files.
    const std::string stem = ::testing::TempDir() + std::to_string(getpid()) + "_morph";
    {
        // The stream lives in a block of its own, so it is flushed and closed before the script
        // reads the file.
        std::ofstream in(stem + ".in");
        for (const auto& m : cases) {
            in << (m.thicken ? "thicken " : "thin ") << m.w << ' ' << m.h << ' ' << m.b << ' ' << m.c << '\n';
            for (const auto& r : m.image)
                in << r << '\n';
        }
    }
    const std::string cmd = "/usr/bin/python3 " + MorphOracleSourceDir() + "/tests/textengine/support/morphoracle.py " + stem +
                            ".in " + stem + ".out";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "the scipy oracle did not run";
    std::ifstream out(stem + ".out");
    for (size_t k = 0; k < cases.size(); ++k) {
        const auto& m = cases[k];
        // The output has no headers: its rows are told apart only by reading m.h lines for each
        // case, in the order the cases were written.
        Rows expected(m.h);
        for (auto& r : expected)
            std::getline(out, r);
        HGLOBAL hb = MakeBits(m.image);
        (m.thicken ? ThickenBits : ThinBits)(hb, m.w, m.h, m.b, m.c);
        EXPECT_EQ(ReadBits(hb, m.w, m.h), expected) << (m.thicken ? "thicken" : "thin") << " case " << k;
        GlobalFree(hb);
    }
    std::remove((stem + ".in").c_str());
    std::remove((stem + ".out").c_str());
}

TEST(GlyphBitmap, OperationsLeakNoBlocks)
{
    HGLOBAL h = MakeBits({"0000000000", "0011111000", "0000000000"});
    // The test's own block is included in both counts, so only temporary blocks left behind by the
    // operations would show.
    const long blocks = platform::GlobalBlockCount();
    ThickenBits(h, 10, 3, 2, 2);
    ThinBits(h, 10, 3, 2, 2);
    EdgeBits(h, 10, 3, 1, 1);
    KeepRunEndsV(h, 10, 3, 1);
    EXPECT_EQ(platform::GlobalBlockCount(), blocks);
    GlobalFree(h);
}

} // namespace
