// The library's string table: its texts by id, registered when the library starts.
#pragma once

#include "platform/core/types.h"

// The nine number types of the numeral codes, and the four positions of an added mark.
constexpr UINT IDS_NUMBERTYPE_FIRST = 711;
constexpr UINT IDS_MARKPOSITION_FIRST = 720;
constexpr UINT IDS_MARKPOSITION_LAST = 723;
// The warning of a block whose formatted output would pass the output buffer's limit.
constexpr UINT IDS_TEXTTOOLONG = 220;
// The refusal of a math box nested deeper than the formatter sets.
constexpr UINT IDS_MATHTOODEEP = 34;

// Registers the texts under the module name and returns the module's resource handle.
HINSTANCE RegisterEngineTexts(LPCTSTR lpszModuleName);
