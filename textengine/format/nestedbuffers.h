// The working buffers of the nested formatters that set math-box arguments, kept for the length
// of one outer run. Every argument is a formatter of its own; allocating its line arrays, its
// output buffer and its environments anew for each of the dozens of arguments a formula holds
// made formulas many times slower than plain text. One set per nesting level is enough: at
// most one formatter per level is alive at a time, since a level's arguments are set one after
// the other and each nests only one level deeper.
#pragma once

#include "textengine/format/rectformat.h"

#include <memory>
#include <optional>
#include <vector>

// One level's set. A buffer lent out is empty here until its formatter gives it back.
struct RFBUFFERS {
    RFBUFFERS() = default;
    ~RFBUFFERS();
    RFBUFFERS(const RFBUFFERS&) = delete;
    RFBUFFERS& operator=(const RFBUFFERS&) = delete;
    // Unlocks and frees the kept output buffer.
    void FreeDest();

    ALLOCSTRUCT Stretch;
    ALLOCSTRUCT Shrink;
    ALLOCSTRUCT Extent;
    ALLOCSTRUCT Break;
    ALLOCSTRUCT Refresh;
    HGLOBAL hDest = nullptr;
    TEXT* pDest = nullptr;            // its lock, held while kept here (null when unlocked)
    int nDestCapacity = 0;
    int nDestDirty = 0;               // cells from the start that may be other than zero
    LINEENV StartEnv;                 // the borrowing formatter points at these two
    FONTSAVE FontSave;
    bool bLent = false;
    PLAINCHARS PlainChars;            // lent with the set, kept from run to run
    // The level's formatter, made in place for each argument and ended after it: the memory
    // stays, so that an argument costs no allocation.
    std::optional<RECTFORMAT> Formatter;
    // A host run's block state, made in place beside its formatter for the same reason.
    std::optional<OP_BLOCKBASE> BlockState;
};

// Ends a nested formatter: in its level's slot, or one of its own.
struct NESTEDFORMATTERDELETER {
    RFBUFFERS* pSlot = nullptr;
    void operator()(RECTFORMAT* pFormat) const
    {
        if (pSlot)
            pSlot->Formatter.reset();
        else
            delete pFormat;
    }
};
using NESTEDFORMATTER = std::unique_ptr<RECTFORMAT, NESTEDFORMATTERDELETER>;

class NESTEDBUFFERS {
public:
    // Made field by field: zeroing the whole (the formatters' room included) first is wasted.
    NESTEDBUFFERS() {}

    // The set of a nesting level (1 to MATHBOX_MAXLEVEL), marked lent; null when the level is
    // out of that range or its set is lent already (the caller then lends a spare set).
    RFBUFFERS* Lend(int nLevel);

    // The cells PlaceArgsInOneWalk may have to put back, kept with the run's other buffers: one
    // placement runs at a time.
    std::vector<TEXT> PlaceCopy;

private:
    RFBUFFERS m_Levels[MATHBOX_MAXLEVEL];
};
