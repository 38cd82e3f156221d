// CFractal: the Lindenmayer-system figure. An axiom is rewritten a number of times by one rule
// (every F or f becomes the rule; + - [ ] stay; anything else vanishes), then a turtle walks
// the result from the origin: F and f draw a step of 100/72 points, + and - turn by the
// angle, [ and ] save and restore the position and heading. Each unbranched run of the walk
// is one polyline of the resulting group.
//
// The string grows exponentially with the iteration count, so an expansion longer than
// kMaxFractalLength characters is refused rather than exhausting memory.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/list.h"
#include "platform/core/types.h"

#include <cstdint>

class CGroupItem;

// The most characters an expanded string, and so the most steps a walk, may have.
constexpr std::int64_t kMaxFractalLength = 10000000;
// One turtle step: 100/72 points.
constexpr double kFractalStepLength = 1.3888888888888888;

class CFractal {
public:
    CFractal();
    virtual ~CFractal();

    // Rewrites the axiom n times by the rule and returns the result. An expansion that would
    // exceed kMaxFractalLength leaves the list empty (ask ExpandedLength first).
    CList<char>& Expand(UINT n, CString axiom, CString rule);
    // The length Expand would reach, saturated just above kMaxFractalLength.
    static std::int64_t ExpandedLength(UINT n, const CString& axiom, const CString& rule);

    // Runs the dialog, expands and walks; null when the dialog is cancelled or the figure
    // would be too long (the user is told the limit).
    CGroupItem* BuildLSystemFractal();

    CList<char> m_List;
    CList<char> m_NextList;
};

// The turtle walk of an expanded string with a turn angle in whole degrees: a new group of
// polylines, starting at the origin heading along +x.
CGroupItem* WalkLSystem(const CList<char>& commands, int nAngle);
