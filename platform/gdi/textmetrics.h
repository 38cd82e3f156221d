// Text metrics of the font selected into a device context, an information DC for the display,
// bitmap bits set in one call, and glyph runs: the services the text library draws and
// measures characters with.
#pragma once

#include "platform/gdi/gdidefs.h"

// The measures of a font in the DC's logical units.
struct TEXTMETRIC {
    LONG tmHeight = 0;           // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;  // the cell above the character height
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;     // the width of 'x' as the font's average
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    BYTE tmFirstChar = 0x20;
    BYTE tmLastChar = 0xFF;
    BYTE tmDefaultChar = 0x1F;
    BYTE tmBreakChar = 0x20;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

// FALSE without a DC or without the window system's application object (fonts need it).
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* ptm);

// An information DC: it draws nothing, but keeps a mapping and selected objects, and measures
// and outlines text as a display DC does. Only the driver "DISPLAY" (any case) is known; any other gives
// null. Deleted with DeleteDC.
HDC CreateIC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const void* lpInitData);

// Sets the pixels of a bitmap from cb bytes laid out as CreateBitmap takes them (rows padded
// to 16 bits; one-bit rows leftmost pixel in the high bit, set = white). Returns the bytes
// used, 0 for a handle that is no bitmap.
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits);

// Characters drawn at their baseline points (logical units) in the DC's font and text colour,
// with a transparent background, in one run: each point is the character's own origin, so no
// advance is taken between them. Inside a path bracket their outlines join the path. FALSE
// without a DC or a window system.
BOOL DrawCharacterRun(HDC hdc, const POINT* pPoints, const char32_t* pChars, int nCount);
