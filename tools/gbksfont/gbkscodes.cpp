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

// The integral glyphs of the integral box's kinds 2-7, in pairs of plain and closed, each pair
// wider than the one before, as the box centres them: double, triple and quadruple integrals.
// The closed quadruple integral has no character of its own and is the quadruple one with a ring.
constexpr char32_t kIntegrals[6] = {U'\u222C', U'\u222F', U'\u222D', U'\u2230', U'\u2A0C', U'\u2A0C'};
constexpr char32_t kQuadrupleRing = U'\u25CB';
constexpr double kQuadrupleRingScale = 0.4;
// The ink widths the integral box gives its glyphs, in 96ths of the em: the single integrals
// (plain and closed), then the pairs above.
constexpr int kSingleIntegralWidth = 27;
constexpr int kIntegralWidths[6] = {34, 34, 37, 37, 48, 48};

// The rest of the private row 0xACEF-0xACFE: large operators, with the tone marks of the
// phonetic guide at 0xACF4-0xACF7 (first to fourth tone) and 0xACFE (the neutral tone's dot),
// which the phonetic guide sets in this font as in any other.
constexpr char32_t kPrivateRow[16] = {U'\u2210', U'\u2A00', U'\u2A01', U'\u2A02', U'\u2231', U'\u02C9',
                                      U'\u02CA', U'\u02C7', U'\u02CB', U'\u2232', U'\u2233', U'\u2A0D',
                                      U'\u2A0E', U'\u2A0F', U'\u2A11', U'\u02D9'};

// The GBK characters that the math boxes place in this font: the large operators a box may
// name (sum and product among them), the radical, and the integrals of the integral box.
struct Placed {
    std::uint16_t code;
    char32_t source;
    int inkWidth96 = 0;
};
constexpr Placed kPlaced[] = {
    {0xA1C4, U'\u22C0'},  // n-ary logical and
    {0xA1C5, U'\u22C1'},  // n-ary logical or
    {0xA1C6, U'\u2211'},  // sum
    {0xA1C7, U'\u220F'},  // product
    {0xA1C8, U'\u22C3'},  // n-ary union
    {0xA1C9, U'\u22C2'},  // n-ary intersection
    {0xA1CC, U'\u221A'},  // the radical
    {0xA1D1, U'\u2A00'},  // n-ary circled dot
    {0xA1D2, U'\u222B', kSingleIntegralWidth},  // integral
    {0xA1D3, U'\u222E', kSingleIntegralWidth},  // contour integral
    {0xA2A0, U'\u22EF'},  // the dots between the two integrals of a many-fold integral
};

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
    for (const Placed& p : kPlaced)
        glyphs.push_back({p.code, p.source, 1.0, 0, 1.0, p.inkWidth96});
    glyphs.push_back({0xAAB1, U'\u2032'});
    glyphs.push_back({0xAAB2, U'\u2033'});
    glyphs.push_back({0xABF9, U'\u25A1'});  // the mark of an empty slot
    for (int i = 0; i < int(std::size(kIntegrals)); ++i)
        glyphs.push_back({std::uint16_t(0xACE9 + i), kIntegrals[i], 1.0, 0, 1.0, kIntegralWidths[i]});
    glyphs.back().overlay = kQuadrupleRing;
    glyphs.back().overlayScale = kQuadrupleRingScale;
    for (int i = 0; i < int(std::size(kPrivateRow)); ++i)
        glyphs.push_back({std::uint16_t(0xACEF + i), kPrivateRow[i]});
    for (int shape = 0; shape < 5; ++shape)
        for (int grade = 0; grade < 5; ++grade)
            glyphs.push_back({std::uint16_t(0xBB80 + shape + 5 * grade), kAccents[shape], 1.0 + 0.5 * grade});
    std::sort(glyphs.begin(), glyphs.end(), [](const GbksGlyph& a, const GbksGlyph& b) { return a.code < b.code; });
    return glyphs;
}
