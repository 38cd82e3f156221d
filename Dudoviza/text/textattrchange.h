// TEXTATTRCHANGE: which character attributes a text command rewrites over a range. The new
// values are not carried here: they are the current text settings at the time of the change.
#pragma once

#include <cstdint>

struct TEXTATTRCHANGE {
    TEXTATTRCHANGE() = default;

    // Non-zero: the attribute is rewritten. The order is the order the cells are written in.
    int32_t m_bLatinFont = 0;
    int32_t m_bChineseFont = 0;
    int32_t m_bXSize = 0;
    int32_t m_bYSize = 0;
    int32_t m_bScript = 0;
    int32_t m_bWeight = 0;
    int32_t m_bSlant = 0;
};
