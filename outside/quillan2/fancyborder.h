// The fancy-border patterns of the file DSPFANCY in the engine's current path: entry p for
// the pattern word p, eight 16 x 16 one-bit pieces each (top, right, bottom and left edges,
// then the top-right, bottom-right, bottom-left and top-left corners).
#pragma once

#include "platform/gdi/gdidefs.h"

constexpr const char* FANCY_FILENAME = "DSPFANCY";
constexpr int FANCY_PIECESIDE = 16;
constexpr int FANCY_PIECEBYTES = 32;
constexpr int FANCY_ENTRYBYTES = 256;
// The pieces of an entry.
enum FancyPiece { FANCY_TOP, FANCY_RIGHT, FANCY_BOTTOM, FANCY_LEFT, FANCY_TOPRIGHT, FANCY_BOTTOMRIGHT,
                  FANCY_BOTTOMLEFT, FANCY_TOPLEFT };

// The 32 bytes of a piece; null when the file is missing or shorter than the entry, and for the
// entries 0 and 1, which are never drawn.
const BYTE* GetFancyPiece(int nPattern, int nPiece);

// Draws the border of the pattern round the rectangle in the DC's text colour, each piece
// nSide logical units square; FALSE (nothing drawn) without the pattern.
BOOL DrawFancyBorder(HDC hdc, const RECT& rc, int nPattern, int nSide);
