// The English pattern tables: the build makes them from textengine/data/hyphen.tex
// (tools/hyphtrie) in the form of the library's two pattern resources.
#include "textengine/format/hyphenbuffers.h"

extern const unsigned char HyphenPatternTrie[];
extern const std::size_t HyphenPatternTrieSize;
extern const unsigned char HyphenPatternValues[];
extern const std::size_t HyphenPatternValuesSize;

HYPHENTABLE HyphenTrieTable() { return HYPHENTABLE{HyphenPatternTrie, HyphenPatternTrieSize}; }

HYPHENTABLE HyphenValueTable() { return HYPHENTABLE{HyphenPatternValues, HyphenPatternValuesSize}; }
