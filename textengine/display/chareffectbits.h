// One decorated character drawn from its one-bit glyph bitmap instead of its outline: weight,
// mirroring, slant, rotation, single or double outline, 3D extrusion or drop shadow, and hollow
// bodies shaded with the 8 x 8 patterns of the file DSPSHADE. Each blit lays the ink down in
// two passes (the ink area made white, then given the DC's background colour), so the pixels
// around the ink stay as they were.
//
// The working bitmap is a glyph bitmap of glyphbitmap.h in a movable block; each step takes the
// block with the bitmap's width, height and device position (its top-left corner) and returns
// the block to go on with. A step that cannot get the memory it needs leaves the bitmap as it
// was and the drawing goes on.
#pragma once

#include "outside/quillanrecords/localinfo.h"
#include "textengine/include/dispinfo.h"

// The pattern file of hollow characters, in the engine's current path; record 14 serves glyphs
// too narrow for the chosen pattern.
constexpr const char* SHADE_FILENAME = "DSPSHADE";
constexpr int SHADE_RECORDBYTES = 8;
constexpr int SHADE_NARROWRECORD = 14;
// Glyphs at most this wide (pixels) take the narrow record unless they carry a contour.
constexpr int SHADE_NARROWWIDTH = 24;

// Where a glyph's box lies in its character cell, device pixels: p0 and p1 its top-left
// corner from the cell's, p2 and p3 its centre from the cell's centre. Slant and rotation turn
// the glyph about the points these give.
struct GLYPHPLACE {
    int p0 = 0;
    int p1 = 0;
    int p2 = 0;
    int p3 = 0;
};

// The character whose cell has its top-left at (x, y), device pixels, with the effects of the
// FONT in pInfo, under the display's rotation, skew and mirroring.
void DrawEffectChar(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp);
// A glyph bitmap of |w| x |h| whose box has its top-left at (x, y): a negative w mirrors it
// left to right, a negative h top to bottom. nSkew and nRotation (whole degrees) add to the
// FONT's slant and rotation. pPlace may be null (all four zero).
void DrawEffectBits(HDC hdc, int x, int y, int w, int h, const BYTE* pBits, const FONT* pFont, int nSkew,
                    int nRotation, const GLYPHPLACE* pPlace);
// The bytes the working block needs for the bitmap's growth through every step.
size_t EstimateEffectBytes(HDC hdc, const FONT* pFont, int w, int h, int nSkew, int nRotation);

// The steps. Positions are device pixels; *pW and *pH are the bitmap's current size.
HGLOBAL MirrorStep(HGLOBAL hBits, int* pW, int* pH, BOOL bLeftToRight);
HGLOBAL WeightStep(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, WORD wWeight);
HGLOBAL SlantStep(HGLOBAL hBits, int* pW, int h, POINT* pPos, int nDegrees);
HGLOBAL RotateStep(HGLOBAL hBits, int* pW, int* pH, int nDegrees, BOOL* pbTurned);
HGLOBAL OutlineStep(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, const FONT* pFont, HDC hdc);
HGLOBAL Dim3Step(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, const FONT* pFont, HDC hdc);
HGLOBAL HollowStep(HGLOBAL hBits, int* pW, int* pH, POINT* pPos, BOOL bContour, int nPattern);

// Draws the ink of a bitmap at (x, y) in the DC's background colour, device pixels (the caller
// has mapped the DC with ChangeDCMap). With bRestride, byte rows of odd length are first
// widened in place to word rows, so pBits must have room for them. On a screen the second pass
// uses dwRop; while printing the bitmap goes out as a one-bit picture in two passes instead.
void BlitBits(HDC hdc, int x, int y, int w, int h, DWORD dwRop, BYTE* pBits, BOOL bRestride);
