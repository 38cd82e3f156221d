// dspfancy <DSPFANCY>: writes the fancy-border pattern file of the text engine: 102 entries of
// 256 bytes, entry p for the pattern word p (entries 0 and 1 are never drawn, so the hundred
// patterns are entries 2-101). An entry is eight 16 x 16 one-bit pieces of 32 bytes (rows top
// to bottom, two bytes a row, leftmost pixel in the high bit): the top, right, bottom and left
// edges, then the top-right, bottom-right, bottom-left and top-left corners.
//
// The patterns are our own: ten motifs (bands, double lines, dots, zigzags, waves, checks,
// diamonds, dashes, ropes, teeth), each in ten weights. The right, bottom and left edges are
// the top edge turned, so a border runs round its box; a corner joins its two edges.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kSide = 16;
constexpr int kEntries = 102;
constexpr int kFirstPattern = 2;

using Piece = std::array<std::array<bool, kSide>, kSide>;  // [row][column]

// The top edge of a motif in a weight: the border's outer side is row 0.
Piece TopEdge(int motif, int weight)
{
    Piece p{};
    const int thick = 1 + weight % 4;
    const int phase = weight / 4;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool on = false;
            switch (motif) {
            case 0: on = y >= 8 - thick && y < 8 + thick; break;
            case 1: on = (y >= 3 && y < 3 + thick) || (y >= 12 - thick && y < 12); break;
            case 2: on = std::hypot(x % 8 - 3.5, y - 7.5) <= 1.5 + thick * 0.5; break;
            case 3: on = std::abs(y - (4 + std::abs((x + phase * 2) % 16 - 8))) < thick; break;
            case 4: on = std::abs(y - (7.5 + 4 * std::sin((x + phase) * M_PI / 8))) < thick * 0.75 + 0.5; break;
            case 5: on = y >= 4 && y < 12 && ((x / (2 + thick % 3) + y / 4) % 2 == 0); break;
            case 6: on = std::abs(x % 8 - 3.5) + std::abs(y - 7.5) <= 3.0 + thick * 0.5; break;
            case 7: on = y >= 8 - thick && y < 8 + thick && (x + phase) % 8 < 5; break;
            case 8: on = y >= 3 && y < 13 && ((x + y + phase) % 6) < 1 + thick; break;
            default: on = y >= 2 && y < 14 && y - 2 >= std::abs(x % 8 - 4) * 3 - (thick - 1); break;
            }
            p[y][x] = on;
        }
    return p;
}

// The piece turned a quarter clockwise.
Piece Turn(const Piece& p)
{
    Piece t{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            t[y][x] = p[kSide - 1 - x][y];
    return t;
}

Piece Join(const Piece& a, const Piece& b)
{
    Piece j{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            j[y][x] = a[y][x] || b[y][x];
    return j;
}

void Put(const Piece& p, std::uint8_t* out)
{
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (p[y][x])
                out[y * 2 + x / 8] |= std::uint8_t(0x80 >> (x % 8));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dspfancy <DSPFANCY>\n");
        return 2;
    }
    std::array<std::uint8_t, kEntries * 256> file{};
    for (int entry = kFirstPattern; entry < kEntries; ++entry) {
        const int q = entry - kFirstPattern;
        const Piece top = TopEdge(q % 10, q / 10);
        const Piece right = Turn(top), bottom = Turn(right), left = Turn(bottom);
        const Piece pieces[8] = {top, right, bottom, left, Join(top, right), Join(bottom, right),
                                 Join(bottom, left), Join(top, left)};
        for (int i = 0; i < 8; ++i)
            Put(pieces[i], &file[size_t(entry) * 256 + size_t(i) * 32]);
    }
    const std::string temp = std::string(argv[1]) + ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (!out) {
            std::fprintf(stderr, "dspfancy: cannot write %s\n", temp.c_str());
            std::filesystem::remove(temp);
            return 1;
        }
    }
    std::filesystem::rename(temp, argv[1]);
    return 0;
}
