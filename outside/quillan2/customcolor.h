// The host's table of custom colours, which every colour choice of the text dialogs offers
// beside free CMYK values. The host owns it; the text library keeps a pointer (SetpColor).
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/core/types.h"

constexpr int CUSTOMCOLOR_MAX = 64;

struct CUSTOM_COLOR {
    int nCount = 0;
    COLOR_ITEM colors[CUSTOMCOLOR_MAX];
    // The palette a palette device realises for the table; true-colour surfaces need none.
    HANDLE hPalette = nullptr;
};
