// The arithmetic of the view's scroll bars, apart from any window: their ranges and positions
// for a zoom and origin, the position a scroll request leads to, and the strip of the client
// area that a scroll brings into view.
//
// A scroll unit is a tenth of the client area; the ranges cover the canvas (E1 by E2 inches)
// on both sides of the document origin.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/pointrect.h"

struct ScrollBarState {
    int nMin = 0;
    int nMax = 0;
    int nPos = 0;
};

struct ScrollBars {
    ScrollBarState horz;
    ScrollBarState vert;
};

// A tenth of a client side in whole pixels, at least one so that a tiny window still divides.
int ScrollUnit(int nClientSide);

ScrollBars ComputeScrollBars(int nClientWidth, int nClientHeight, int nVertExtent, int nHorzExtent, double dZoom,
                             const CFPoint& ptDocOrigin);

// What a scroll bar asked for; thumb tracking and the end of a scroll ask for nothing.
enum class ScrollMove {
    kNone,
    kLineBack,
    kLineForward,
    kPageBack,
    kPageForward,
    kToPosition,
    kToStart,
    kToEnd,
};
constexpr int kScrollPageUnits = 5;

// The new position, clamped to the range; FALSE when the request moves nothing.
BOOL NextScrollPos(ScrollMove move, const ScrollBarState& bar, int nThumbPos, int* pNewPos);

// The part of the client area that a scroll from position p to q leaves to repaint, with 8
// pixels more toward the part kept.
constexpr int kScrollStripOverlap = 8;
CRect ExposedHorzStrip(const CRect& rcClient, int p, int q, int nUnit);
CRect ExposedVertStrip(const CRect& rcClient, int p, int q, int nUnit);
