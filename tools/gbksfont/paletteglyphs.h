// The palette's glyphs of GBK_S: numbered and staff notation, chess and card symbols, the
// others, fractions and the numeral codes (outside/quillan1/pwnumbercodes.h), each code in its
// plain and (fractions, numeral codes) its bold form. Every code draws a glyph of its own.
#pragma once

#include "tools/gbksfont/glyphcanvas.h"

#include <cstdint>
#include <functional>
#include <vector>

struct PaletteGlyph {
    std::uint16_t code;
    double advance;  // in ems
    std::function<void(CGlyphCanvas&)> draw;
};

// Every palette code, in code order.
std::vector<PaletteGlyph> PaletteGlyphs();
