// CBitmap: a device-dependent bitmap that a memory DC draws on. One bit per pixel gives a
// monochrome bitmap (black and white only); any other depth a 32-bit colour bitmap.
#pragma once

#include "platform/gdi/gdiobject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // The format of what the DC draws on: monochrome for a memory DC that holds a
    // monochrome bitmap (its first one-pixel bitmap included), colour otherwise.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const;
};

// Rows of lpBits are padded to 16 bits; one-bit rows hold the leftmost pixel in the high
// bit (set = white), 32-bit rows blue, green, red and an unused byte. Only 1- and 32-bit
// data can be given; a zero width or height gives a one-pixel monochrome bitmap.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);

// Copies cLines rows of hbm, from row uStartScan counted from the bottom when the header's
// height is positive (from the top when negative), into lpvBits as 1-, 24- or 32-bit BI_RGB
// rows of the header's width, each padded to four bytes (1 bit: a set bit is a white pixel).
// The bitmap may stay selected into its memory DC: what has been drawn is read as it stands.
// Without lpvBits only the header's image size is filled in; with a bit count of 0 as well,
// the header describes the bitmap itself (its size and bits per pixel). The result is the number of rows copied; 0 for a handle that is
// not a bitmap or a header this layer does not write.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT uStartScan, UINT cLines, LPVOID lpvBits, BITMAPINFO* lpbmi, UINT uUsage);
