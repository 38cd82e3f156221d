// The layout table of composite characters: for m main and a attached characters of a layout
// kind, the advance and the offsets of every character, in twelfths of the step width.
#pragma once

#include "textengine/include/quillan3api.h"

constexpr int COMPOSITE_MAXMAIN = 3;
constexpr int COMPOSITE_MAXATTACHED = 8;   // entries, markers included
// Attached entries that are no offset: the following attached characters at a third of the
// size, or back at a half.
constexpr signed char COMPOSITE_THIRD = 0x7E;
constexpr signed char COMPOSITE_HALF = 0x7F;
constexpr int COMPOSITE_TWELFTHS = 12;

struct COMPOSITELAYOUT {
    int nAdvance = 0;                                 // the pen advance, in twelfths
    signed char main[COMPOSITE_MAXMAIN]{};
    signed char attached[COMPOSITE_MAXATTACHED]{};
    int nAttached = 0;                                // entries used
};

// Fills the layout for the counts and kind; a combination the table lacks gets the default
// layout (all offsets 0, no markers). Returns 1 when the table had the combination.
QUILLAN3_API int GetCompositeLayout(int nMain, int nAttached, int nKind, COMPOSITELAYOUT* pLayout);
