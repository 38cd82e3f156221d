// The display's process-wide state, kept in the engine state: the printing switch and the
// raster operation it saved, the minimum display size, the path mode of outline collection, the
// glyph bitmap made last, the LOGFONT every display font is made from, the print reference DC
// and the host's object-drawing callback. One drawing at a time: nothing here is locked.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "textengine/include/dispinfo.h"

// The minimum display size a process starts with, device units.
constexpr int MINDISPLAYSIZE_DEFAULT = 10;
// The raster operation of character bitmaps on a one-bit printer.
constexpr DWORD CHARROP_MONOPRINTER = 0x00220326;

struct CDisplayState {
    int bPrinting = 0;
    DWORD dwSavedRop = 0;
    int nMinDisplaySize = MINDISPLAYSIZE_DEFAULT;
    int bPathMode = 0;
    int nCachedWidth = 0;
    int nCachedHeight = 0;
    HBITMAP hCachedBitmap = nullptr;
    LOGFONT logFont;
    HDC hPrintRefDC = nullptr;
    HOSTDRAWPROC pHostDraw = nullptr;
};
