// The size table of the font dialogs (CFONTSIZE::GetSizeIdString, CFONTSIZE::IndexToDegree):
// the Chinese named sizes. Each entry also has a short code for typed font settings: the
// number of the size, and a double quote after it for the "small" size of that number ("5"
// 五号, "5\"" 小五); the sizes above 初号 take more zeros ("00" 特号).
#pragma once

#include "platform/core/types.h"

// The table index of a size code; -1 when the text names no size.
int StrToSizeIndex(LPCTSTR lpszCode);
