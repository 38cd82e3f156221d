// The characters of the engine's symbol font GBK_S: each engine code and the character of the
// source font whose outline it takes, widened by a factor for the graded accents or fitted to
// a width for the integrals, and for a shape the source lacks, a second character overlaid,
// scaled and centred on the first one's ink.
// A code c sits at U+F0000 + c in the font, so no other font ever stands in for it.
#pragma once

#include <cstdint>
#include <vector>

struct GbksGlyph {
    std::uint16_t code;       // the engine's code
    char32_t source;          // the source font's character
    double widen = 1.0;       // horizontal factor (graded accents)
    char32_t overlay = 0;     // a character drawn over the first one, none when 0
    double overlayScale = 1.0;
    // When above 0, the ink's width in 96ths of the em, the ink starting at the origin: the
    // integral box centres its glyphs by such widths and sizes itself to them.
    int inkWidth96 = 0;
};

// Every code of the font, in code order.
std::vector<GbksGlyph> GbksGlyphs();
