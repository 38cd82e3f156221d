/*
 * Checks flips, quarter turns and slants of packed one-bit glyphs against pictures written as
 * strings. Each test packs a source, sizes a separate destination buffer, runs the operation and
 * compares the unpacked rows. For turns and slants a sizing call comes first, because the result
 * can have another width or height.
 */
#include "outside/quillan2/glyphbits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TurnRows = std::vector<std::string>;

std::vector<BYTE> Pack(const TurnRows& rows)
{
    // Width comes from the first row, and the vector starts zeroed, so only set pixels are
    // written.
    const int w = int(rows[0].size()), rb = GlyphRowBytes(w);
    std::vector<BYTE> bits(size_t(rb) * rows.size());
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < w; ++x)
            if (rows[y][x] == '1')
                bits[y * rb + x / 8] |= BYTE(0x80 >> (x % 8));
    return bits;
}

TurnRows Unpack(const std::vector<BYTE>& bits, int w, int h)
{
    const int rb = GlyphRowBytes(w);
    TurnRows rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += (bits[size_t(y) * rb + x / 8] & (0x80 >> (x % 8))) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// An L with a dot, wider than a byte, so that no flip or turn maps it onto itself.
const TurnRows kGlyph{"1000000001", "1000000000", "1111100000"};

TEST(GlyphBits, MirrorFlipsEitherWay)
{
    const auto src = Pack(kGlyph);
    std::vector<BYTE> dst(src.size());
    // A last argument of 1 flips left to right, 0 top to bottom.
    mirror(src.data(), 10, 3, dst.data(), 1);
    EXPECT_EQ(Unpack(dst, 10, 3), (TurnRows{"1000000001", "0000000001", "0000011111"}));
    // Cleared so that nothing of the first result can show up in the second.
    std::fill(dst.begin(), dst.end(), 0);
    mirror(src.data(), 10, 3, dst.data(), 0);
    EXPECT_EQ(Unpack(dst, 10, 3), (TurnRows{"1111100000", "1000000000", "1000000001"}));
}

TEST(GlyphBits, QuarterTurnsAreExact)
{
    int w = 0, h = 0;
    rotwh(10, 3, &w, &h, 90);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 10);
    auto src = Pack(kGlyph);
    std::vector<BYTE> dst(size_t(GlyphRowBytes(3)) * 10);
    // Pixel (x, y) goes to (y, 9 - x): the dot at (9, 0) lands at (0, 0), and the corner (0, 0) at
    // (0, 9).
    rotate(src.data(), 10, 3, dst.data(), &w, &h, 90);
    // Counter-clockwise: the right end of the top row comes to the top.
    EXPECT_EQ(Unpack(dst, w, h),
              (TurnRows{"100", "000", "000", "000", "000", "001", "001", "001", "001", "111"}));
    // Four quarter turns (also as -90 and 270) give the glyph back.
    for (int step : {90, -90, 270, 180}) {
        auto bits = src;
        int cw = 10, ch = 3;
        for (int i = 0; i < 4; ++i) {
            int nw = 0, nh = 0;
            rotwh(cw, ch, &nw, &nh, step);
            std::vector<BYTE> out(size_t(GlyphRowBytes(nw)) * nh);
            // The new size is written over cw and ch, ready for the next turn, so a wrong size at
            // one step would spoil those after it.
            rotate(bits.data(), cw, ch, out.data(), &cw, &ch, step);
            bits = out;
        }
        EXPECT_EQ(Unpack(bits, cw, ch), kGlyph) << step;
    }
}

TEST(GlyphBits, SlantLeansTheTopAndWidens)
{
    int w = 0;
    // At 45 degrees each row moves one pixel further than the row below, so three rows add two
    // pixels: 4 + 2 = 6.
    slantwh(4, 3, &w, 45);
    ASSERT_EQ(w, 6);
    const auto src = Pack({"1000", "1000", "1000"});
    std::vector<BYTE> dst(3);
    slant(src.data(), 4, 3, dst.data(), &w, 45);
    EXPECT_EQ(Unpack(dst, w, 3), (TurnRows{"001000", "010000", "100000"}));
    std::fill(dst.begin(), dst.end(), 0);
    // Leaning the other way, the top row stays and the bottom row moves by two; the width is the
    // same.
    slant(src.data(), 4, 3, dst.data(), &w, -45);
    EXPECT_EQ(Unpack(dst, w, 3), (TurnRows{"100000", "010000", "001000"}));
    slantwh(4, 3, &w, 90);
    EXPECT_EQ(w, 4) << "a right angle does not slant";
}

} // namespace
