// The size functions of large boxes and the attribute record of a drop capital.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "textengine/include/quillan3api.h"

// A drop capital's attributes: its font (started from the working font), whether its size
// follows the lines it spans, how many lines, its character spacing and the gap after it.
struct CAPATTR {
    FONT Font;
    LONG bAutoSize = 0;
    LONG nLines = 0;
    LONG nCharSpace = 0;
    LONG nGap = 0;
};

// The smallest size (quarter points, 1-1000) whose height in engine units reaches the height
// shared by the lines; 1 when either is not positive.
QUILLAN3_API int CalcFontSize(int nHeight, int nLines);
// The size of a capital that fills the height, less the room its own frame takes.
QUILLAN3_API int GetAutoCapitalFontSize(FONT* pFont, int nHeight);
