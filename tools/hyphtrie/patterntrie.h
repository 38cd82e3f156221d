// The English pattern trie as libquillan3 reads it: 4-byte records (tag, letter, 16-bit link or
// value index) in nodes of 27 slots (the word-boundary marker and 'a'-'z') that may overlap, and
// a table of 16-bit value words holding five 3-bit values each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hyphtrie {

// One pattern: its letters (the boundary marker as '`') and a value before each letter and
// after the last one.
struct Pattern {
    std::string letters;
    std::vector<int> values;
};

// The patterns of a TeX \patterns{...} block; '.' becomes the marker. Throws std::runtime_error
// on a character it cannot take.
std::vector<Pattern> ParsePatterns(const std::string& texText);

struct Tables {
    std::vector<uint8_t> trie;     // the records, little-endian
    std::vector<uint16_t> values;  // the value words
    int patternEnds = 0;           // records that end a pattern
};

// Builds and packs the trie. A pattern that ends where longer ones go on and carries a value
// past its fifth has that value handed down to every slot below it (a framed word always has
// one more character there), so no value is lost. Throws std::runtime_error when a table
// outgrows its 16-bit links.
Tables BuildTables(const std::vector<Pattern>& patterns);

} // namespace hyphtrie
