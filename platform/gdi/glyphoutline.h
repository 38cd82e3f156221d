// Glyph outlines and outline text metrics of the font selected into a DC, in the forms GDI
// gives them: GetOutlineTextMetrics and GetGlyphOutline. They are read from the font file
// through FreeType without hinting, so an outline taken at an em of the font's design units
// is the font's own outline, point for point. Each thread keeps the faces it opened and, with
// each face, the glyphs decoded from it in design units: a glyph met again is scaled from what
// was kept, not decoded again, with the same points. They go when the thread ends.
//
// GGO_NATIVE gives the outline as the font holds it: a TrueType face as lines and quadratic
// spline records (consecutive off-curve points with their on-curve midpoints left out), a
// CFF face as lines and cubic records (three points per curve). Each contour is one
// TTPOLYGONHEADER followed by its TTPOLYCURVE records; the contour closes back to its start
// point, which a record repeats only where the font does.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/gdi/textmetrics.h"

// A 16.16 fixed-point number.
struct FIXED {
    WORD fract = 0;
    SHORT value = 0;
};

// A 2 x 2 transformation applied to the outline (font units, y up).
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

// The measures of one glyph, device units, y up from the baseline.
struct GLYPHMETRICS {
    UINT gmBlackBoxX = 0;
    UINT gmBlackBoxY = 0;
    POINT gmptGlyphOrigin;  // the ink box's top left corner
    SHORT gmCellIncX = 0;   // the advance
    SHORT gmCellIncY = 0;
};

struct POINTFX {
    FIXED x;
    FIXED y;
};

// A contour: cb bytes including its records; dwType TT_POLYGON_TYPE.
struct TTPOLYGONHEADER {
    DWORD cb = 0;
    DWORD dwType = 0;
    POINTFX pfxStart;
};

// One record of a contour: wType TT_PRIM_*, cpfx points (the record is 4 + 8 * cpfx bytes).
struct TTPOLYCURVE {
    WORD wType = 0;
    WORD cpfx = 0;
    POINTFX apfx[1];
};
static_assert(sizeof(POINTFX) == 8 && sizeof(TTPOLYGONHEADER) == 16, "GDI's record layouts");

constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;

// The part of GDI's outline text metrics a caller here reads; sizes in device units of the
// selected font, otmEMSquare in design units.
struct OUTLINETEXTMETRIC {
    UINT otmSize = 0;
    TEXTMETRIC otmTextMetrics;
    UINT otmfsSelection = 0;
    UINT otmfsType = 0;
    int otmsCharSlopeRise = 1;
    int otmsCharSlopeRun = 0;
    int otmItalicAngle = 0;  // tenths of a degree
    UINT otmEMSquare = 0;
    int otmAscent = 0;
    int otmDescent = 0;
    UINT otmLineGap = 0;
    UINT otmsCapEmHeight = 0;
    UINT otmsXHeight = 0;
    RECT otmrcFontBox;
    int otmMacAscent = 0;
    int otmMacDescent = 0;
    UINT otmMacLineGap = 0;
    UINT otmusMinimumPPEM = 0;
    int otmsUnderscoreSize = 0;
    int otmsUnderscorePosition = 0;
    int otmsStrikeoutSize = 0;
    int otmsStrikeoutPosition = 0;
};

// What a walk over a glyph's native outline hands on, in the outline's units with y up.
class CGlyphOutlineSink {
public:
    virtual void BeginFigure(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void EndFigure() = 0;

protected:
    ~CGlyphOutlineSink() = default;
};

// One record of a contour handed on from the current point (cx, cy), which moves to the
// record's end: a line record as lines; a quadratic record of n points as n - 1 cubic curves,
// each point but the last a control point whose curve ends at the midpoint to the next (the
// last at the last point), raised exactly to cubic form; a cubic record's curves as they are;
// other kinds nothing. pPoints holds the record's n POINTFX as the records lie, not
// necessarily aligned.
void WalkNativeRecord(WORD wType, const BYTE* pPoints, int n, double& cx, double& cy, CGlyphOutlineSink& sink);

// Fills the metrics of the DC's font (when potm is given and cbData holds them) and returns
// their size; 0 when the DC has no font or the font has no outlines.
UINT GetOutlineTextMetrics(HDC hdc, UINT cbData, OUTLINETEXTMETRIC* potm);

// The glyph of uChar in the DC's font: a byte in the font's code page (1252, or the symbol
// area for a symbol font), or a double-byte GBK code lead << 8 | trail. GGO_METRICS fills
// the metrics only; GGO_NATIVE without a buffer (or with cbBuffer 0) returns the bytes the
// outline needs, with one the bytes written. A glyph without outline (a space) gives 0;
// GDI_ERROR for a DC without font, a code the font does not hold, another format, or a
// buffer too small. pMatrix (null: identity) transforms the outline in font space.
DWORD GetGlyphOutline(HDC hdc, UINT uChar, UINT uFormat, GLYPHMETRICS* pMetrics, DWORD cbBuffer, void* pvBuffer,
                      const MAT2* pMatrix);

// The GGO_NATIVE outline of uChar walked straight into the sink, record by record as
// GetGlyphOutline would write it and with the same points (each rounded to 1/65536), without
// writing the records: GDI_ERROR (nothing walked) where GetGlyphOutline fails, 0 for a glyph
// without outline, 1 when walked.
DWORD WalkGlyphOutline(HDC hdc, UINT uChar, const MAT2* pMatrix, CGlyphOutlineSink& sink);
