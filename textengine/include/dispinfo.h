// The display of formatted text: DispPdl draws the formatter's output on any device context
// (window, memory, printer), in a box that may be scaled, skewed and rotated; the same walk
// gives the text's outlines as a clip path or as PolyDraw arrays. DISPINFO is what a host hands
// in; the display writes the current line's measures back into it as it walks.
#pragma once

#include "outside/quillanrecords/lineenv.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/gdidefs.h"
#include "textengine/include/quillan3api.h"

class RECTTXTBLOCK;
class CFont;
struct HWND__;
using HWND = HWND__*;

// The flag bits of DISPINFO.
constexpr DWORD DISPFLAG_HIGHLIGHT = 0x0001;     // draw the selection highlight instead of text
constexpr DWORD DISPFLAG_PLACEHOLDERS = 0x0002;  // draw the marks of empty math-box slots
constexpr DWORD DISPFLAG_VERTICAL = 0x0004;
constexpr DWORD DISPFLAG_MIRRORED = 0x0008;
constexpr DWORD DISPFLAG_CLEARED = 0x0030;       // cleared by the constructor, no other use

struct QUILLAN3_API DISPINFO {
    DWORD dwFlags = 0;
    int nFirst = 0;        // first output cell drawn; a negative value counts as 0
    int nEnd = 0;          // the walk stops before this cell
    HGLOBAL hCells = nullptr;
    int nTextEnd = 0;      // cells of the whole output
    int nReserved = 0;
    int nLineBaseline = 0; // written at every line record
    int nLineHeight = 0;
    int nLineTop = 0;
    RECT box;              // the text box, logical units of the DC
    int nBaseline = 0;     // baseline of the current characters
    int nRotation = 0;     // degrees
    int nSkew = 0;         // degrees
    int nLineOffset = 0;   // added to the y of every line record
    float fXScale = 1.0f;  // negative mirrors
    float fYScale = 1.0f;

    bool IsVertical() const { return (dwFlags & DISPFLAG_VERTICAL) != 0; }
    bool IsMirrored() const { return (dwFlags & DISPFLAG_MIRRORED) != 0; }
    // No scale, rotation or skew.
    bool IsIdentity() const { return fXScale == 1.0f && fYScale == 1.0f && nRotation == 0 && nSkew == 0; }
};

// The host's object-drawing callback: (dc, a new block holding a copy of the object's cells,
// which the callback takes over, the box, rotation, skew, x scale, y scale).
using HOSTDRAWPROC = void (*)(HDC hdc, HGLOBAL hObject, RECT* pBox, int nRotation, int nSkew, float fXScale,
                              float fYScale);

// Draws the cells first..end of the output. env is the environment at the output's start.
QUILLAN3_API void DispPdl(HDC hdc, DISPINFO* pInfo, LINEENV* pEnv, HWND hOwner, int nReserved, RECTTXTBLOCK* pBlock);
// Adds the outlines of the characters of first..end to the DC's open path.
QUILLAN3_API void DispTextClipPath(HDC hdc, DISPINFO* pInfo, LINEENV* pEnv);
// The outlines as PolyDraw arrays in new global blocks the caller frees; the number of
// points, 0 (and both handles null) when nothing could be collected.
QUILLAN3_API int GetTextPath(HDC hdc, DISPINFO* pInfo, LINEENV* pEnv, void*& pPoints, void*& pTypes);

// Printing: the host sets it around printing text (a printer DC).
QUILLAN3_API void SetPrinting(int bPrinting, HDC hdc);
QUILLAN3_API int GetPrinting();
// Characters whose device cell is smaller than this on both sides are grey bars on screen.
QUILLAN3_API void SetMinDisplaySize(int nSize);
QUILLAN3_API int GetMinDisplaySize();
// The host's object-drawing callback (null: objects are drawn as frames).
QUILLAN3_API void SetHostDrawProc(HOSTDRAWPROC pProc);
// A display font for the FONT: the language modules' first, else the text-support library's.
QUILLAN3_API HFONT MLCreateFontPub(LOGFONTA* pLogFont, FONT* pFont, WORD wWidth, WORD wHeight, int nVariant,
                                   CFont* pOut);

// Integer point geometry of the display, sines and cosines scaled by 10000.
QUILLAN3_API POINT RotatePoint(POINT centre, POINT p, int nAngle);
QUILLAN3_API POINT LorRSkewPoint(int x0, POINT p, int nAngle);
QUILLAN3_API POINT UorDSkewPoint(int y0, POINT p, int nAngle);
// A rule of the kind in the colour, its width snapped to whole device pixels.
QUILLAN3_API void PaintColorLine(HDC hdc, POINT* pPoints, BYTE byWidth, WORD wKind, COLOR_ITEM color);
