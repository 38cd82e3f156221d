// The arithmetic of the rulers, apart from any window: the major tick step in the ruler's
// unit, which multiples of it fall on a stretch of the ruler, where the minor ticks between
// two major ones go, and the labels with their vertical layout.
#pragma once

#include "platform/core/cstring.h"

#include <vector>

class CDC;

// The label increment for a major interval that must be at least u units long: the smallest
// 1, 2 or 5 times a power of ten (with 1 taken as 10 of the power below, so exactly 1, 2, 5 or
// 10 units is the step itself). A length that is not a positive finite number gives 1.
double RulerStepUnits(double dUnits);

// The multiples i of step from the largest one not above x0 to the smallest one above x1 (one
// exactly at x1 counts as above it, so the next is taken). A step that is not positive gives
// an empty range (nLast < nFirst).
struct RulerTickRange {
    long long nFirst = 0;
    long long nLast = -1;
};
RulerTickRange RulerTickIndices(double x0, double x1, double dStep);

// A tick's place along a ruler (in the ruler's pixels, reckoned in 64 bits), held within
// kRulerFarthestPixel of the ruler's start: a view placed at the end of int's range (a
// damaged drawing) puts its ticks far off the ruler, and the label and the minor ticks drawn
// from a tick's place must stay inside int's range. Ten times a ruler's length still lies
// within it, so a minor tick between a tick on the ruler and one held there stays off it.
constexpr int kRulerFarthestPixel = 1 << 24;
int RulerPixel(long long nPixel);

// The k-th of the nine minor ticks (1..9) between two major ticks, in whole pixels; the fifth
// is the half tick.
constexpr int kRulerMinorTicks = 10;
constexpr int kRulerHalfTick = 5;
int RulerMinorTick(int nFrom, int nTo, int k);

// A label: the value with 8 significant digits as the C run time writes them, without a
// trailing point ("10", "-2.5", "0.3").
CString RulerLabel(double dValue);

// The vertical ruler writes its labels one character a line downward from nTop: a point sits
// 5 pixels higher than its line and the characters after it keep that shift; a trailing point
// is not drawn.
struct RulerGlyph {
    char ch;
    int y;
};
constexpr int kRulerPointRaise = 5;
std::vector<RulerGlyph> VerticalRulerLabel(const CString& label, int nTop, int nLineHeight);

// The marker: every second pixel (0, 2, 4, ...) of a column x (of a ruler nLength high) or of
// a row y (of a ruler nLength wide) inverted, so that drawing it twice leaves no trace.
void InvertRulerMarkerColumn(CDC* pDC, int x, int nLength);
void InvertRulerMarkerRow(CDC* pDC, int y, int nLength);
