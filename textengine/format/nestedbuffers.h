// The working buffers of the nested formatters that set math-box arguments, kept for the length
// of one outer run. Every argument is a formatter of its own; allocating its line arrays, its
// output buffer and its environments anew for each of the dozens of arguments a formula holds
// made formulas many times slower than plain text. One set per nesting level is enough: at
// most one formatter per level is alive at a time, since a level's arguments are set one after
// the other and each nests only one level deeper.
#pragma once

#include "textengine/format/rectformat.h"

// One level's set. A buffer lent out is empty here until its formatter gives it back.
struct RFBUFFERS {
    RFBUFFERS() = default;
    ~RFBUFFERS();
    RFBUFFERS(const RFBUFFERS&) = delete;
    RFBUFFERS& operator=(const RFBUFFERS&) = delete;

    ALLOCSTRUCT Stretch;
    ALLOCSTRUCT Shrink;
    ALLOCSTRUCT Extent;
    ALLOCSTRUCT Break;
    ALLOCSTRUCT Refresh;
    HGLOBAL hDest = nullptr;          // unlocked while kept here
    int nDestCapacity = 0;
    int nDestDirty = 0;               // cells from the start that may be other than zero
    LINEENV StartEnv;                 // the borrowing formatter points at these two
    FONTSAVE FontSave;
    bool bLent = false;
};

class NESTEDBUFFERS {
public:
    // The set of a nesting level (1 to MATHBOX_MAXLEVEL), marked lent; null when the level is
    // out of that range or its set is lent already (the caller then lends a spare set).
    RFBUFFERS* Lend(int nLevel);

private:
    RFBUFFERS m_Levels[MATHBOX_MAXLEVEL];
};
