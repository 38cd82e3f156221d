// The toolbox of the character bitmap effects: one glyph's one-bit bitmap in a movable global
// block, copied, combined, shifted, padded, thickened or thinned, reduced to its rim and
// stamped with an 8 x 8 shade pattern.
//
// Byte rows as in outside/quillan2/glyphbits.h. The block may be larger than the bitmap; an
// operation that needs more room returns a new handle (the old block freed), and the caller
// always goes on with the handle returned. When memory runs out an operation leaves the bitmap
// and its size as they were; nothing is reported.
#pragma once

#include "platform/core/types.h"

// Bytes of a w x h bitmap in byte rows, and of the block its word rows (16-bit aligned) need.
size_t GlyphBitmapBytes(int w, int h);
size_t GlyphWordRowBytes(int w, int h);

// A zero-filled block of the same size holding a copy of the whole block; null when no memory.
HGLOBAL CopyBits(HGLOBAL hBits);

void OrBits(BYTE* pDst, const BYTE* pSrc, size_t n);
void AndBits(BYTE* pDst, const BYTE* pSrc, size_t n);
void XorBits(BYTE* pDst, const BYTE* pSrc, size_t n);

// Every row moves n pixels; pixels pushed past the row's last byte are lost and the pixels
// uncovered become clear.
void ShiftBitsRight(HGLOBAL hBits, int w, int h, int n);
void ShiftBitsLeft(HGLOBAL hBits, int w, int h, int n);
// Rows move n rows toward row 0 (up) or away from it (down); a negative n changes nothing.
void ShiftBitsUp(HGLOBAL hBits, int w, int h, int n);
void ShiftBitsDown(HGLOBAL hBits, int w, int h, int n);

// A bitmap of nw x nh with the old image at its top-left; the same handle when it does not
// grow or when memory runs out.
HGLOBAL EnlargeBits(HGLOBAL hBits, int w, int h, int nw, int nh);
// Clear margins of mx pixels left and right and my rows above and below. *pNewW and *pNewH
// keep the old size when the bitmap could not grow.
HGLOBAL PadBits(HGLOBAL hBits, int w, int h, int mx, int my, int* pNewW, int* pNewH);

// Dilation (thicken) and erosion (thin) by the corners and edge midpoints of a box b + 1 wide
// and c + 1 high around each pixel. Ink pushed past an edge is lost, so callers pad first.
void ThickenBits(HGLOBAL hBits, int w, int h, int b, int c);
void ThinBits(HGLOBAL hBits, int w, int h, int b, int c);

// Only the first n and the last n pixels of every horizontal (vertical) run of ink stay.
void KeepRunEndsH(HGLOBAL hBits, int w, int h, int n);
void KeepRunEndsV(HGLOBAL hBits, int w, int h, int n);
// The inner rim of the ink: nh pixels at the ends of the row runs, nv at those of the columns.
void EdgeBits(HGLOBAL hBits, int w, int h, int nh, int nv);

// Clears the ink under the set bits of an 8-byte pattern anchored at the top-left corner.
void ShadeBits(BYTE* pBits, int w, int h, const BYTE pattern[8]);
