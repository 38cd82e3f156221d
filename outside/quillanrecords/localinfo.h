// LocalInfo: the state of one display or outline call of the text library, which it also hands
// to the character output of the text-support library (TarvoTextOut, TarvoCreateFont), so both
// libraries read the one declaration here. One record lives on the stack of each call.
//
// Units: logical units of the device context unless a field says device units.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "outside/quillanrecords/fontsize.h"
#include "platform/core/localmem.h"
#include "platform/gdi/gdidefs.h"

// The font class kept in LocalInfo: what kind of face the current font library draws with.
constexpr int FONTCLASS_SIMPLIFIED = 1;  // library 1, a face of simplified characters
constexpr int FONTCLASS_CHINESE = 3;     // library 1, any other face
constexpr int FONTCLASS_OTHER = 6;       // every other library

// The starting cell size and glyph buffer of a call.
constexpr int LOCALINFO_STARTCELL = 24;
constexpr int LOCALINFO_STARTBUFFER = 96;

struct LocalInfo {
    HDC hMemDC = nullptr;            // holds the glyph bitmap
    HBITMAP hGlyphBitmap = nullptr;  // one-bit bitmap of the character cell
    WORDATTR wordAttr{};             // measures of the current FONT
    int nRunFlag = 0;                // a run mark is on
    int nFaceVariant = 0;            // the face variant of vertical layout
    FONT font;                       // the current character attributes
    int nFontClass = FONTCLASS_OTHER;
    HFONT hCurrentFont = nullptr;    // the font selected for output
    int bFontChanged = 0;            // the font must be made again before the next character
    int nCellWidth = LOCALINFO_STARTCELL;    // character cell, device units
    int nCellHeight = LOCALINFO_STARTCELL;
    int nBufferBasisWidth = LOCALINFO_STARTCELL;  // the cell size at the glyph buffer's last growth
    int nBufferBasisHeight = LOCALINFO_STARTCELL;
    int nCentreX = 0;                // centre of the display box
    int nCentreY = 0;
    int nReserved = 0;
    HLOCAL hGlyphBuffer = nullptr;   // work buffer of the glyph bitmap
    BYTE* pGlyphBuffer = nullptr;
    int nBufferCapacity = LOCALINFO_STARTBUFFER;
    int nBufferNeeded = LOCALINFO_STARTBUFFER;
    int bTooSmall = 0;               // characters are drawn as grey bars
    int bPlainBlack = 0;             // the text colour is pure black
    int bSimple = 0;                 // characters may go straight to TarvoTextOut
    int nBitmapBytes = 0;            // size of the glyph bitmap
    int bRowRepack = 0;              // its byte-aligned rows differ from its word-aligned rows
    POINT ptCurrent;                 // the current character's point, device units
    int nDoubleWidth = 0;            // twice the X size in engine units
    int nLineLeft = 0;               // x extent of the current line record
    int nLineRight = 0;
    int bBackgroundDone = 1;         // the two decoration passes
    int bAddedLinesDone = 1;
    POINT ptAddLine1;                // the added-line run measured and not drawn yet
    POINT ptAddLine2;
    SHORT nAddLineWidth = 0;
    SHORT nAddLinePosition = 0;
    SHORT nAddLineKind = 0;
    int nAddLineOffset = 0;
    int nAddLineGap = 0;
    int bLineMet = 0;                // a visible line record was met
    int bSizeChanged = 0;
    int bBoxStartClosed = 1;         // the background box run
    int bBoxEndClosed = 1;
    int bBoxAttrChanged = 0;
    COLOR_ITEM addLineColor;
    int nBoxNesting = 0;             // math boxes the walk is inside
};
