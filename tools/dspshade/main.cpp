// dspshade <DSPSHADE>: writes the hollow-character pattern file of the text engine: 32 records
// of 8 bytes, no header; record n starts at byte 8 * n. Byte i of a record is the pattern of
// glyph rows i, i + 8, i + 16, ...; its most significant bit stands for the leftmost pixel of
// each byte of the row, and a set bit clears the ink under it.
//
// The patterns are our own. Records 0-7 are line work (rules, checks, diagonals, hatches,
// bricks), 8-13 and 15-31 ordered dithers that clear ever more of the ink, and record 14, the
// pattern of glyphs too narrow to carry a coarse one, clears one pixel in four so that thin
// strokes stay readable.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kRecords = 32;
constexpr int kNarrowRecord = 14;
constexpr int kFirstDither = 8;

using Record = std::array<std::uint8_t, 8>;

// The 8 x 8 Bayer thresholds 0..63: clearing those below t clears t of 64 pixels evenly.
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

template <class Clear> Record Make(Clear clear)
{
    Record r{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (clear(x, y))
                r[size_t(y)] |= std::uint8_t(0x80 >> x);
    return r;
}

Record LineWork(int n)
{
    switch (n) {
    case 0: return Make([](int, int y) { return y % 2 == 1; });               // horizontal rules
    case 1: return Make([](int x, int) { return x % 2 == 1; });               // vertical rules
    case 2: return Make([](int x, int y) { return (x + y) % 2 == 1; });       // checks
    case 3: return Make([](int x, int y) { return (x + y) % 4 != 0; });       // rising diagonals
    case 4: return Make([](int x, int y) { return (x - y + 8) % 4 != 0; });   // falling diagonals
    case 5: return Make([](int x, int y) { return x % 4 != 0 && y % 4 != 0; });  // square hatch
    case 6: return Make([](int x, int y) { return (x + y) % 4 != 0 && (x - y + 8) % 4 != 0; });  // diagonal hatch
    default:                                                                  // bricks
        return Make([](int x, int y) { return y % 4 != 3 && (y < 4 ? x != 0 : x != 4); });
    }
}

Record Dither(int n)
{
    // Records 8.. clear 8, 10, 12, ... of the 64 pixels.
    const int cleared = 8 + 2 * (n - kFirstDither);
    return Make([cleared](int x, int y) { return kBayer[y][x] < cleared; });
}

Record Narrow()
{
    return Make([](int x, int y) { return x % 2 == 1 && y % 2 == 1; });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dspshade <output>\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (int n = 0; n < kRecords; ++n) {
        const Record r = n == kNarrowRecord ? Narrow() : n < kFirstDither ? LineWork(n) : Dither(n);
        out.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "dspshade: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
