// Composing glyphs of GBK_S from pieces: characters of the source fonts placed in a box,
// straight strokes, rectangles, rings and discs (whole or an arc), and the stroke figures of the
// Chinese numerals. Coordinates are in ems, x to the right from the origin, y up from the
// baseline; the glyphs of the palette sit in the square from kCanvasBottom to kCanvasTop.
//
// Contours of ink run clockwise; a piece asked for "cut" runs the other way, so laid over ink
// it leaves white (the negative numeral types).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

// The points of one or more outlines, in font units.
struct GbksOutline {
    std::vector<int> xs, ys;
    std::vector<bool> on;
    std::vector<int> ends;  // the last point of each contour
};

constexpr double kCanvasBottom = -0.07;
constexpr double kCanvasTop = 0.93;
constexpr double kCanvasMiddle = (kCanvasBottom + kCanvasTop) / 2;

class CGlyphCanvas {
public:
    // The regular and bold source faces; both stay the caller's.
    CGlyphCanvas(FT_Face regular, FT_Face bold);

    void Clear() { m_outline = GbksOutline(); m_bFailed = false; }
    const GbksOutline& Outline() const { return m_outline; }
    // A piece asked for was missing from its source.
    bool Failed() const { return m_bFailed; }
    int UnitsPerEm() const { return m_nUpem; }

    // A character's ink fitted into a box centred at (cx, cy): h high, and no wider than maxW
    // when that is above 0 (only x is squeezed then).
    void Char(char32_t ch, bool bBold, double cx, double cy, double h, double maxW = 0, bool bCut = false);
    // One of the Chinese numeral figures (pwnumbercodes.h's characters 10-23) in a box w wide and
    // h high centred at (cx, cy).
    void Chinese(int nChar, bool bBold, double cx, double cy, double w, double h, bool bCut = false);
    void Rect(double x0, double y0, double x1, double y1, bool bCut = false);
    // A straight stroke of width w.
    void Line(double x0, double y0, double x1, double y1, double w);
    // A ring of thickness t, or an arc of it from degree a0 to a1 (counter-clockwise from the
    // right); a disc or a sector of one.
    void Ring(double cx, double cy, double rx, double ry, double t, double a0 = 0, double a1 = 360);
    void Disc(double cx, double cy, double rx, double ry, double a0 = 0, double a1 = 360, bool bCut = false);

private:
    // A closed polygon in ems, turned to run clockwise (or the other way when cut).
    void Polygon(std::vector<double> xs, std::vector<double> ys, bool bCut);

    FT_Face m_faces[2];
    int m_nUpem;
    GbksOutline m_outline;
    bool m_bFailed = false;
};
