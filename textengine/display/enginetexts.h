// The library's string table: its texts by id, registered when the library starts.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The nine number types of the numeral codes, and the four positions of an added mark.
constexpr UINT IDS_NUMBERTYPE_FIRST = 711;
constexpr UINT IDS_MARKPOSITION_FIRST = 720;
constexpr UINT IDS_MARKPOSITION_LAST = 723;
// The warning of a block whose formatted output would pass the output buffer's limit.
constexpr UINT IDS_TEXTTOOLONG = 220;
// The refusal of a math box nested deeper than the formatter sets.
constexpr UINT IDS_MATHTOODEEP = 34;

// The captions of the font dialog's units, by string id: point, millimetre, inch,
// centimetre, Q, pica.
constexpr UINT IDS_UNIT_INCH = 142;
constexpr UINT IDS_UNIT_CM = 143;
constexpr UINT IDS_UNIT_MM = 144;
constexpr UINT IDS_UNIT_POINT = 145;
constexpr UINT IDS_UNIT_Q = 146;
constexpr UINT IDS_UNIT_PICA = 147;
// The captions of the variant dialog's colour buttons.
constexpr UINT IDS_COLOR_BORDER = 200;
constexpr UINT IDS_COLOR_START = 201;
constexpr UINT IDS_COLOR_END = 202;
constexpr UINT IDS_COLOR_OUTLINE = 203;
constexpr UINT IDS_COLOR_SECONDSHADOW = 204;
constexpr UINT IDS_COLOR_SHADOW = 205;
// The sample lines of the font dialog's sample frame: Latin (library 0), library 6, others.
constexpr UINT IDS_SAMPLE_LATIN1 = 724;
constexpr UINT IDS_SAMPLE_LATIN2 = 725;
constexpr UINT IDS_SAMPLE_LIB6_1 = 726;
constexpr UINT IDS_SAMPLE_LIB6_2 = 727;
constexpr UINT IDS_SAMPLE_CHINESE1 = 728;
constexpr UINT IDS_SAMPLE_CHINESE2 = 729;

// Registers the texts under the module name and returns the module's resource handle.
HINSTANCE RegisterEngineTexts(LPCTSTR lpszModuleName);
// The library's text of an id, in the language in force.
CString EngineText(UINT nID);
