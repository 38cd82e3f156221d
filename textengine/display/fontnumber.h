// The font-number field of the font dialog: a typed font setting "X:sizes font", where the
// prefix letter chooses the library and character set (F library 1 traditional, H library 1
// simplified, W library 3, any other letter library 2), the sizes are size-table codes ("5" or
// "5\"", two of them "vertical,horizontal"), and the font is a PostScript name.
#pragma once

#include "platform/core/types.h"
#include "textengine/include/quillan3api.h"

class FONTSTYLES;

// The longest size code copied.
constexpr int SIZESTR_MAX = 30;

// Copies the leading decimal digits and double quotes of pszSource into pszTarget (at most 30,
// then a terminating 0; pszTarget holds 31 bytes) and returns how many were copied.
extern "C" QUILLAN3_API int GetSizeStr(char* pszSource, char* pszTarget);

// Parses the text into the library, the two sizes (quarter points) and the font ids (the
// record's 32 ids), starting from their values; bTraditional is the character set of a text
// without prefix. 1 on success; 0 when a size code or the font name is unknown, with the
// values then partly written (the caller parses into copies).
int ParseFontNumber(int& nLib, WORD& wXSize, WORD& wYSize, WORD* pFontIds, LPCTSTR lpszText, BOOL bTraditional,
                    const FONTSTYLES& styles);
