// The font library that sets a character, read off its class word (see
// outside/quillanrecords/fontsize.h for the class word's fields).
#pragma once

#include "platform/core/types.h"
#include "textengine/include/quillan3api.h"

// The font library that sets a character of a class (bits 12-15 of the class word), unless a
// language module names one: 0 gives 1, 1 gives 3, 2 gives 2, 4 gives 0, anything else
// FONTLIB_NONE.
QUILLAN3_API WORD GetFontLibType(WORD wCode);
// GetFontLibType's answer for a class of no font library.
constexpr WORD FONTLIB_NONE = 0x1F;
