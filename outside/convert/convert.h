// Our own form of the colour-conversion library CONVERT, which the program reaches by
// ordinal. The original converts through colour tables read from the program folder; this
// one converts by rule (black taken out of the three colours in full, so that a row converted
// to CMYK and back gives the same RGB) and needs no tables, so opening them always succeeds.
#pragma once

#include "platform/core/types.h"

// The start-up parameter record: the caller zeroes the fields and points lpszPath at the
// program folder.
struct CONVERTPARAM {
    DWORD dwFields[9];
    LPCSTR lpszPath;
};

// Status words of the table openers.
constexpr WORD CONVERT_STATUS_OK = 0;
constexpr WORD CONVERT_STATUS_BADKIND = 1;

// Ordinal 2 and ordinal 3: open the first and the second colour table. Kind 1 is the only
// kind; another gives FALSE with status CONVERT_STATUS_BADKIND. *pwStatus may be null.
BOOL OpenConvertTable1(WORD wKind, CONVERTPARAM* pParam, WORD* pwStatus);
BOOL OpenConvertTable2(WORD wKind, CONVERTPARAM* pParam, WORD* pwStatus);
// Ordinal 17: the folder of the tables (nothing to read here).
BOOL SetConvertTablePath(LPCSTR lpszPath);

// Ordinal 13: one row of pixels from three channel rows (red, green, blue) into four
// (cyan, magenta, yellow, black). Ordinal 12: four rows back into three; nReserved is 0.
// nRowBytes is the size of every row buffer, nSourceWidth and nDestWidth the pixels read and
// written (the same count), nStep the bytes from one pixel to the next within a row (1 for
// channel planes). Rows too short for the pixels, null rows or unequal widths give FALSE
// and nothing is written.
BOOL ConvertRowsRGBToCMYK(const BYTE* const pSource[3], BYTE* const pDest[4], int nRowBytes, int nSourceWidth,
                          int nDestWidth, int nStep);
BOOL ConvertRowsCMYKToRGB(const BYTE* const pSource[4], BYTE* const pDest[3], int nRowBytes, int nSourceWidth,
                          int nDestWidth, int nStep, int nReserved);
