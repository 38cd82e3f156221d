// CORRECT_COLOR: the screen colour of CMYK colours for previews and colour buttons. It keeps
// a table, in global memory made on first use, of the screen level of each ink level, so that
// a preview that shows many colours converts each channel by look-up.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/gdi/gdidefs.h"

#include <utility>

class CORRECT_COLOR {
public:
    CORRECT_COLOR() = default;
    CORRECT_COLOR(const CORRECT_COLOR&) = delete;
    CORRECT_COLOR& operator=(const CORRECT_COLOR&) = delete;
    // A move hands the table over; the two swap theirs, so each is freed once.
    CORRECT_COLOR(CORRECT_COLOR&& other) noexcept { Swap(other); }
    CORRECT_COLOR& operator=(CORRECT_COLOR&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    // Frees the table when there is one.
    ~CORRECT_COLOR();

    COLORREF CMYKtoRGB(COLOR_ITEM color);
    // Frees the table; the next conversion makes it again.
    void Release();

    // Non-zero while the table is made.
    int m_bReady = 0;
    HGLOBAL m_hTable = nullptr;

private:
    void MakeTable();
    void Swap(CORRECT_COLOR& other) noexcept
    {
        std::swap(m_bReady, other.m_bReady);
        std::swap(m_hTable, other.m_hTable);
    }
};
