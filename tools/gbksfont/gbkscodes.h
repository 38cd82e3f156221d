// The characters of the engine's symbol font GBK_S: each engine code and the character of the
// source font whose outline it takes, widened by a factor for the graded accents. A code c sits
// at U+F0000 + c in the font, so no other font ever stands in for it.
#pragma once

#include <cstdint>
#include <vector>

struct GbksGlyph {
    std::uint16_t code;     // the engine's code
    char32_t source;        // the source font's character
    double widen = 1.0;     // horizontal factor (graded accents)
};

// Every code of the font, in code order.
std::vector<GbksGlyph> GbksGlyphs();
