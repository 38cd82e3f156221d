// Drawing device-independent bitmaps onto a DC: StretchDIBits and SetDIBitsToDevice, and the
// stretch mode. Only uncompressed 24-bit and 32-bit data (BI_RGB; the fourth byte of a 32-bit
// pixel is not read) is drawn, and for StretchDIBits also one-bit data through its two-colour
// table; rows are padded to four
// bytes and run bottom row first for a positive height, top row first for a negative one.
// The destination is given in logical units; as GDI does, a destination whose device width
// or height runs against the source's mirrors the picture. Stretching always takes the
// nearest pixel (COLORONCOLOR), whatever the mode says; the mode is kept for the caller.
#pragma once

#include "platform/gdi/gdidefs.h"

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// The previous mode; 0 for a handle that names no DC or a mode GDI does not know.
int SetStretchBltMode(HDC hdc, int nMode);
int GetStretchBltMode(HDC hdc);

// Draws source rectangle (xSrc, ySrc, nSrcWidth, nSrcHeight) of the picture, its origin the
// picture's bottom-left pixel, onto the destination with SRCCOPY, SRCAND or SRCPAINT (each
// exact, bit by bit, as a block transfer is). The number of rows drawn,
// 0 on failure.
int StretchDIBits(HDC hdc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD dwRop);
// Copies cScanLines rows of the picture from row uStartScan (counted from the bottom) 1:1 in
// device pixels; the destination's top-left is the logical point (xDest, yDest). The number
// of rows drawn, 0 on failure.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc,
                      UINT uStartScan, UINT cScanLines, const void* lpBits, const BITMAPINFO* lpbmi, UINT uUsage);
