// The hyphenation's process-wide working store: the framed word, its gap values, the start
// position of the pattern walk, and the two pattern tables, found once and kept. One
// hyphenation runs at a time (the library is single-threaded); the engine state holds it.
#pragma once

#include "platform/core/types.h"

#include <cstddef>

// Letters a word may have to be hyphenated: its buffer holds them and a terminating 0.
constexpr int HYPHEN_WORDBYTES = 32;
constexpr int HYPHEN_MAXLETTERS = HYPHEN_WORDBYTES - 1;
// The framed word: the boundary marker, the letters, the marker again.
constexpr int HYPHEN_FRAMEDBYTES = HYPHEN_MAXLETTERS + 2;
// A pattern matched at the last start position may carry ten values.
constexpr int HYPHEN_PATTERNVALUES = 10;
constexpr int HYPHEN_GAPBYTES = HYPHEN_FRAMEDBYTES + HYPHEN_PATTERNVALUES;

// One of the pattern tables as the library stores it.
struct HYPHENTABLE {
    const BYTE* pData = nullptr;
    size_t nBytes = 0;
};

struct HYPHENBUFFERS {
    BYTE Framed[HYPHEN_FRAMEDBYTES]{};
    BYTE Gaps[HYPHEN_GAPBYTES]{};
    int nStart = 0;
    HYPHENTABLE Trie;     // 4-byte records: tag, letter, 16-bit link or value index
    HYPHENTABLE Values;   // 16-bit value words
    bool bLoaded = false;
};

// The two tables built from the pattern file at build time (textengine/data).
HYPHENTABLE HyphenTrieTable();
HYPHENTABLE HyphenValueTable();
