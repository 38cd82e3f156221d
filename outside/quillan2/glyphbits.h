// Turning and reshaping one-bit glyph bitmaps: the character bitmap effects mirror, slant and
// rotate a glyph before they thicken or outline it, and widen its rows to the word rows that a
// device-independent bitmap needs.
//
// A bitmap here is w x h pixels in byte rows: each row starts on a byte boundary and takes
// ceil(w / 8) bytes, the most significant bit is the leftmost pixel and a set bit is ink.
// Destinations are zero-filled by the caller and have room for the size the matching
// ...wh function reports.
#pragma once

#include "platform/core/types.h"

// Bytes in one byte row of a bitmap w pixels wide.
inline int GlyphRowBytes(int w)
{
    return w > 0 ? (w + 7) / 8 : 0;
}

// In place: h rows of nRowBytes bytes become h rows of nRowBytes + nExtra bytes, each row's
// bytes kept at its start and the added bytes cleared. The buffer holds h * (nRowBytes + nExtra)
// bytes.
void RelaxBits(int nRowBytes, int nExtra, int h, BYTE* pBits);

// The bitmap flipped left to right (bHorizontal) or top to bottom, into dst of the same size.
void mirror(const BYTE* pSrc, int w, int h, BYTE* pDst, BOOL bHorizontal);

// Slanting by a signed angle in whole degrees (positive leans the top to the right); the
// height stays, the width grows by the offset of the far row. Angles at or beyond a right
// angle leave the bitmap as it is.
void slantwh(int w, int h, int* pNewW, int nDegrees);
void slant(const BYTE* pSrc, int w, int h, BYTE* pDst, int* pW, int nDegrees);

// Rotating by an angle in whole degrees, counter-clockwise on the screen, into the bounding
// box of the turned bitmap. Quarter turns are exact.
void rotwh(int w, int h, int* pNewW, int* pNewH, int nDegrees);
void rotate(const BYTE* pSrc, int w, int h, BYTE* pDst, int* pW, int* pH, int nDegrees);
