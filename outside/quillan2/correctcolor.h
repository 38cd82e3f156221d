// CORRECT_COLOR: the screen colour of CMYK colours for previews and colour buttons. It keeps
// a table, in global memory made on first use, of the screen level of each ink level, so that
// a preview that shows many colours converts each channel by look-up.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/gdi/gdidefs.h"

class CORRECT_COLOR {
public:
    CORRECT_COLOR() = default;
    CORRECT_COLOR(const CORRECT_COLOR&) = delete;
    CORRECT_COLOR& operator=(const CORRECT_COLOR&) = delete;
    // Frees the table when there is one.
    ~CORRECT_COLOR();

    COLORREF CMYKtoRGB(COLOR_ITEM color);

    // Non-zero while the table is made.
    int m_bReady = 0;
    HGLOBAL m_hTable = nullptr;

private:
    void MakeTable();
};
