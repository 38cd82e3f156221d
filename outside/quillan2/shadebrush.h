// The brushes of shades. A shade's kind (the low 9 bits of its type word) names a fill: kinds
// 1-32 are 8 x 8 patterns of rising density and direction, kinds from SHADEKIND_FIRSTGRADIENT
// are gradients from the shade's first colour to its second; any other kind fills solid.
// Pattern brushes draw their ink in the DC's text colour and their gaps in its background
// colour (platform/gdi/patternbrush.h).
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/gdi/gdidefs.h"

// The shade kind of a type word.
constexpr WORD SHADEKIND_MASK = 0x01FF;
constexpr int SHADEKIND_NONE = 0;
// Kinds 1 to SHADEKIND_PATTERNS are patterns.
constexpr int SHADEKIND_PATTERNS = 32;
// Gradients: along the fill's x axis, along its y axis, and outwards from its centre.
constexpr int SHADEKIND_FIRSTGRADIENT = 0x100;
constexpr int SHADEKIND_GRADIENTX = SHADEKIND_FIRSTGRADIENT;
constexpr int SHADEKIND_GRADIENTY = SHADEKIND_FIRSTGRADIENT + 1;
constexpr int SHADEKIND_GRADIENTRADIAL = SHADEKIND_FIRSTGRADIENT + 2;

// The kind of a shade.
inline int ShadeKind(const SHADETYPE& shade)
{
    return shade.GetType() & SHADEKIND_MASK;
}
inline bool IsPatternShadeKind(int nKind)
{
    return nKind >= 1 && nKind <= SHADEKIND_PATTERNS;
}
inline bool IsGradientShadeKind(int nKind)
{
    return nKind >= SHADEKIND_GRADIENTX && nKind <= SHADEKIND_GRADIENTRADIAL;
}

// The rows of a pattern kind, as a pattern brush takes them: a set bit is ink (so a brush
// made of them must draw set bits in the ink colour: ShadePatternBrushRows). FALSE and the
// rows untouched for a kind that is not a pattern.
BOOL GetShadePattern(int nKind, BYTE rows[8]);

// Selects into the DC a new brush for the shade: its pattern for a pattern kind (drawn in the
// DC's text and background colours: a clear bit of the brush takes the text colour, and the
// brush is made so that the pattern's ink is its clear bits), else a solid brush of the
// shade's first colour. The pattern is kept in the shade through its cache, so later calls
// for the same shade make their brush from it; the shade frees it when it goes or when its
// cache is released. Returns the brush selected before; the caller selects that one back and
// deletes the brush it gets back. NULL, with nothing selected, without a DC or shade.
HBRUSH SelectShadeBrush(HDC hdc, SHADETYPE* pShade);
