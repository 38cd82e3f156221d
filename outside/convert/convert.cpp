/*
 * Converts rows of 8-bit samples between RGB and CMYK by arithmetic alone. Both converters check
 * the row pointers and sizes before the first write, then step one byte offset through source and
 * destination together. They keep no state and need no table opened first; the two openers share
 * one test of the kind.
 */
#include "outside/convert/convert.h"

#include <algorithm>

namespace {

BOOL OpenTable(WORD wKind, WORD* pwStatus)
{
    const WORD status = wKind == 1 ? CONVERT_STATUS_OK : CONVERT_STATUS_BADKIND;
    if (pwStatus)
        *pwStatus = status;
    return status == CONVERT_STATUS_OK;
}

// Whether rows of nRowBytes hold nWidth pixels nStep bytes apart.
bool RowsHold(int nRowBytes, int nSourceWidth, int nDestWidth, int nStep)
{
    if (nSourceWidth != nDestWidth || nSourceWidth < 0 || nStep < 1 || nRowBytes < 0)
        return false;
    if (nSourceWidth == 0)
        return true;
    // The last pixel needs only its first byte, so 3 pixels at step 4 fit in 9 bytes, not 12.
    return static_cast<long long>(nSourceWidth - 1) * nStep + 1 <= nRowBytes;
}

template <int N>
bool AllRows(const BYTE* const* rows)
{
    return rows && std::all_of(rows, rows + N, [](const BYTE* r) { return r != nullptr; });
}

} // namespace

BOOL OpenConvertTable1(WORD wKind, CONVERTPARAM* /*pParam*/, WORD* pwStatus)
{
    return OpenTable(wKind, pwStatus);
}

BOOL OpenConvertTable2(WORD wKind, CONVERTPARAM* /*pParam*/, WORD* pwStatus)
{
    return OpenTable(wKind, pwStatus);
}

BOOL SetConvertTablePath(LPCSTR lpszPath)
{
    return lpszPath != nullptr;
}

BOOL ConvertRowsRGBToCMYK(const BYTE* const pSource[3], BYTE* const pDest[4], int nRowBytes, int nSourceWidth,
                          int nDestWidth, int nStep)
{
    if (!AllRows<3>(pSource) || !AllRows<4>(const_cast<const BYTE* const*>(pDest)) ||
        !RowsHold(nRowBytes, nSourceWidth, nDestWidth, nStep))
        return FALSE;
    for (int i = 0, at = 0; i < nSourceWidth; ++i, at += nStep) {
        // All three samples are read before the first write, so a destination row may also be a
        // source row.
        const int r = pSource[0][at], g = pSource[1][at], b = pSource[2][at];
        // Black is what the brightest channel lacks: 200, 100, 50 gives 55, which leaves 0, 100,
        // 150 for the colours, never below 0.
        const int k = 255 - std::max({r, g, b});
        pDest[0][at] = static_cast<BYTE>(255 - r - k);
        pDest[1][at] = static_cast<BYTE>(255 - g - k);
        pDest[2][at] = static_cast<BYTE>(255 - b - k);
        pDest[3][at] = static_cast<BYTE>(k);
    }
    return TRUE;
}

BOOL ConvertRowsCMYKToRGB(const BYTE* const pSource[4], BYTE* const pDest[3], int nRowBytes, int nSourceWidth,
                          int nDestWidth, int nStep, int /*nReserved*/)
{
    if (!AllRows<4>(pSource) || !AllRows<3>(const_cast<const BYTE* const*>(pDest)) ||
        !RowsHold(nRowBytes, nSourceWidth, nDestWidth, nStep))
        return FALSE;
    for (int i = 0, at = 0; i < nSourceWidth; ++i, at += nStep) {
        const int k = pSource[3][at];
        // The cap prevents wrapping: 200 with black 100 gives 0, where the uncapped sum would
        // store 211.
        for (int ch = 0; ch < 3; ++ch)
            pDest[ch][at] = static_cast<BYTE>(255 - std::min(255, pSource[ch][at] + k));
    }
    return TRUE;
}
