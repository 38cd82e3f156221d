// The pattern of Fill with Lines: closed outlines filled with two families of straight lines,
// horizontal and vertical, that interlace. One family fills the region between the outer
// figure and the other outlines, the other family fills those outlines themselves; each
// family lies in a clip container whose clip path is the region's outlines (even-odd rule).
//
// Result tree, one group:
//   background path (only with a background): the outer figure, even-odd fill
//   outer clip container: all outlines, clipping the vertical lines (horizontal: exchanged)
//   inner clip container: the outlines but the outer figure, clipping the other family
//
// Lines run from 10 points before the union of the outlines' bounds while their coordinate is
// below 10 points past it; from one line to the next is the gap plus the line's own width.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/linecharacter.h"
#include "outside/general/colorstruct.h"

class CGroupItem;
class CPath;

// An inch is 25.3995 mm here, a point 1/72 inch.
constexpr double kLineFillPointsPerMM = 2.8347014705014;
// How far the lines reach past the union of the outlines, in points.
constexpr double kLineFillMargin = 10.0;
// More lines than this in one family are refused: a tiny gap would make millions of objects.
constexpr long kLineFillMaxLines = 100000;

struct LineFillStyle {
    CLineCharacter inner;
    CLineCharacter outer;
    CLineCharacter vertical;
    CLineCharacter horizontal;
    COLORSTRUCT background;
    bool bBackground = false;
    // Clear gaps between neighbouring lines, in millimetres.
    double dHSpaceMM = 1.0;
    double dVSpaceMM = 1.0;
    // The horizontal lines fill the outer region, the vertical ones the inner.
    bool bExchange = false;
};

// Which figure bounds the outer region. A later figure replaces the choice only when its
// bounds are strictly wider and strictly taller; when the union of all bounds is still
// strictly wider and taller than the choice, no figure spans it and its rectangle is added.
struct LineFillFrame {
    int nOuter = 0;
    CFRect rcUnion;
    bool bAddRectangle = false;
};
LineFillFrame ChooseLineFillFrame(const CPath& path);

// The coordinate of the next line after one at dPosition (the build and the count share it).
double NextLineFillPosition(double dPosition, double dGapMM, double dLineWidth);
double LineFillPitch(double dGapMM, double dLineWidth);
// The lines one family draws from dStart while below dEnd, stepping as the build steps;
// counting stops past nLimit (nLimit + 1 then means "more").
long CountLineFillLines(double dStart, double dEnd, double dGapMM, double dLineWidth, long nLimit);

// Why a pattern cannot be built.
enum LineFillRefusal {
    kLineFillAccepted = 0,
    kLineFillPitchNotPositive = 1,
    kLineFillTooManyLines = 2,
};
// The pitches alone: each family's gap plus line width must be positive.
int CheckLineFillPitches(const LineFillStyle& style);
// The pitches, then the number of lines of each family over the union.
int CheckLineFill(const CFRect& rcUnion, const LineFillStyle& style);

// The result group for a path of at least two figures (null for fewer). The path loses the
// outer figure (and gains the added rectangle on the way); the caller checked the style.
CGroupItem* BuildLineFill(CPath& path, const LineFillStyle& style);
