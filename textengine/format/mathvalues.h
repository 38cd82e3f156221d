// The arithmetic of math boxes that does not need a formatter: the reduced size of scripts,
// the quantised length of stretched characters and the grade of width-graded accents.
#pragma once

#include "platform/core/types.h"

// The size of a script under a size s (quarter points): 2/3 up to 48, 4/7 above, at least 21.
int MathReducedSize(int nSize);
// A stretched character's drawn length for a requested one: short ones take the least glyph,
// middle ones step by 50 from 8, long ones are drawn as asked.
int MathStretchedLength(int nLength);
// The accent code for an argument of width nArgWidth under the em nEm.
WORD MathGradedAccent(WORD wCode, int nArgWidth, int nEm);
