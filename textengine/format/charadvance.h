// What the caret functions need to know of character widths. The width tables and the size
// calculator belong to Quillan1 and Quillan2; until those have their own forms this small
// interface stands in for them with em-based widths, and it is the one place the caret code
// asks, so the real tables can take over here without touching the callers.
#pragma once

#include "platform/core/types.h"

class LINEENV;

// A character size in quarter points as engine units (1/742 inch), truncating.
inline int EngineSize(int nQuarterPoints) { return nQuarterPoints * 742 / 288; }

// Advance width of one character (the value word of a cell) under the environment, in
// engine units.
int GetCharAdvance(WORD wChar, const LINEENV* pEnv, int bVertical, int bSymbolFont);
