// The codes of the engine's built-in characters: Chinese numerals, the emphasis point set
// under characters and the null placeholder. A loaded language module is asked first.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "textengine/include/quillan3api.h"

// The library of the built-in emphasis point and placeholder.
constexpr WORD BUILTINCODE_LIBRARY = 3;
constexpr WORD BUILTINCODE_UNDERPOINT = 0xA1A4;
constexpr WORD BUILTINCODE_NULL = 0xABF9;

// The numeral's code for the number; *pLibrary (when given) receives its font library.
QUILLAN3_API WORD GetChineseCode(int nNumber, WORD* pLibrary);
QUILLAN3_API WORD GetUnderPtCode(FONT* pFont, WORD* pLibrary);
QUILLAN3_API WORD GetNullCode(FONT* pFont, WORD* pLibrary);
// Where a mark of a marked character goes from the main character's x and its line: the
// value's side (high byte), position (bits 4-7) and distance (bits 0-3) in eighths of the
// em nEmW across and nEmH along.
QUILLAN3_API void GetMarkPosition(WORD wValue, int nEmW, int nEmH, int* pDx, int* pDy);
