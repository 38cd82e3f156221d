// The one-character Chinese numerals, as the engine's numbering and the language modules'
// fallback use them.
#pragma once

#include "platform/core/types.h"

// The code of the numeral that writes the number in one character (0 to 10, 20 and 30);
// 0 for a number that has none.
WORD GetChineseNumCode(int nNumber);
