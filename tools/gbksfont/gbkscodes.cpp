#include "tools/gbksfont/gbkscodes.h"

#include <algorithm>
#include <iterator>

namespace {

// The pieces of the stretchable brackets: top (or first), middle, bottom (or last); the
// brace's filler sits apart at 0x98E8.
struct PieceRun {
    std::uint16_t first;
    char32_t pieces[3];
};
constexpr PieceRun kPieces[] = {
    {0x98BC, {U'\u239B', U'\u239C', U'\u239D'}},  // left parenthesis
    {0x98BF, {U'\u239E', U'\u239F', U'\u23A0'}},  // right parenthesis
    {0x98C2, {U'\u23A1', U'\u23A2', U'\u23A3'}},  // left bracket
    {0x98C5, {U'\u23A4', U'\u23A5', U'\u23A6'}},  // right bracket
    {0x98C8, {U'\u23A7', U'\u23A8', U'\u23A9'}},  // left brace
    {0x98CB, {U'\u23AB', U'\u23AC', U'\u23AD'}},  // right brace
    {0x98CE, {U'\u2320', U'\u23AE', U'\u2321'}},  // integral
    {0x98D1, {U'\u2577', U'\u2502', U'\u2575'}},  // vertical bar
};

// The single stretched characters 0x9880-0x98AD, three codes to a shape.
constexpr char32_t kStretched[16] = {U'(',      U'\u2040', U')', U'\u203F', U'[', U'\u2293', U']', U'\u2294',
                                     U'\u222B', U'\u2223', U'|', U'\u203E', U'{', U'\u25E0', U'}', U'\u25E1'};

// The accents of the graded codes 0xBB80-0xBB98: five shapes, each in five widths.
constexpr char32_t kAccents[5] = {U'^', U'~', U'\u00AF', U'\u2192', U'\u02D8'};

// The large operators of the private row 0xACE9-0xACFE.
constexpr char32_t kOperators[] = {U'\u2211', U'\u220F', U'\u2210', U'\u222B', U'\u222C', U'\u222D',
                                   U'\u222E', U'\u222F', U'\u2230', U'\u22C0', U'\u22C1', U'\u22C2',
                                   U'\u22C3', U'\u2A00', U'\u2A01', U'\u2A02', U'\u2229', U'\u222A',
                                   U'\u2231', U'\u2232', U'\u2233', U'\u2A0C'};

} // namespace

std::vector<GbksGlyph> GbksGlyphs()
{
    std::vector<GbksGlyph> glyphs;
    for (int i = 0; i < 16 * 3; ++i)
        glyphs.push_back({std::uint16_t(0x9880 + i), kStretched[i / 3]});
    for (const PieceRun& run : kPieces)
        for (int i = 0; i < 3; ++i)
            glyphs.push_back({std::uint16_t(run.first + i), run.pieces[i]});
    glyphs.push_back({0x98E7, U'\u2500'});  // a stretched horizontal rule
    glyphs.push_back({0x98E8, U'\u23AA'});  // the brace's filler
    glyphs.push_back({0xA1CC, U'\u221A'});  // the radical
    glyphs.push_back({0xAAB1, U'\u2032'});
    glyphs.push_back({0xAAB2, U'\u2033'});
    glyphs.push_back({0xABF9, U'\u25A1'});  // the mark of an empty slot
    for (int i = 0; i < int(std::size(kOperators)); ++i)
        glyphs.push_back({std::uint16_t(0xACE9 + i), kOperators[i]});
    for (int shape = 0; shape < 5; ++shape)
        for (int grade = 0; grade < 5; ++grade)
            glyphs.push_back({std::uint16_t(0xBB80 + shape + 5 * grade), kAccents[shape], 1.0 + 0.5 * grade});
    std::sort(glyphs.begin(), glyphs.end(), [](const GbksGlyph& a, const GbksGlyph& b) { return a.code < b.code; });
    return glyphs;
}
