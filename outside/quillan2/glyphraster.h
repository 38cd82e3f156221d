// One glyph of the DC's font as a one-bit bitmap in device pixels, for the character bitmap
// effects: the font file's outline (FreeType, unhinted, as glyphpath.h reads it) filled by the
// pixel-centre rule with the winding rule.
#pragma once

#include "outside/quillan2/glyphpath.h"

struct LocalInfo;

// The one format there is: a one-bit bitmap.
constexpr UINT GGO_BITMAP = 1;

// The bitmap of the character code (a cell value) in the font selected into the DC, sized in
// the DC's device pixels. *pMetrics gets the black box (the bitmap's width and height), the
// origin of its top-left corner relative to the pen (x right, y up) and the advance, all in
// device pixels. The bits are byte rows (ceil(width / 8) bytes a row, top row first, the
// leftmost pixel in the high bit, a set bit is ink).
//
// Without a buffer (or with cbBuffer 0) the result is the number of bytes the bitmap needs;
// with one, the bitmap is written and its byte count returned, unless the buffer is smaller
// than that: then nothing is written and the result is GDI_ERROR, as it is for a format other
// than GGO_BITMAP or a font that cannot be read. A glyph without ink gives an empty box and 0.
// pInfo is the caller's display state; the DC's font alone decides the glyph.
DWORD TarvoGetGlyphOutline(HDC hdc, WORD wCode, UINT uFormat, GLYPHMETRICS* pMetrics, LocalInfo* pInfo,
                           DWORD cbBuffer, void* pBuffer);
