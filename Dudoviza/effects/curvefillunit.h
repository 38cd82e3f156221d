// The stripe a fill with curves bends around its ring: the picked unit repeated side by side
// as many times as the density asks, each open stroke that runs through the whole unit joined
// with its copies into one continuous stroke. A group unit keeps its parts apart, each with
// its own line and fill, so that a multi-coloured unit gives a multi-coloured fill.
#pragma once

#include "platform/core/array.h"
#include "platform/core/types.h"

class CFillStruct;
class CGItem;
class CGroupItem;
class CLineCharacter;

// The copies a stripe may hold.
constexpr unsigned kMinStripeDensity = 1;
constexpr unsigned kMaxStripeDensity = 1000;

// One entry per leaf part of the group, depth first (nested groups are walked in place): a copy
// of its line attributes, a new copy of its fill or null when it is unfilled (the caller
// deletes them), and the number of figures of its outline.
void CollectGroupParts(CGroupItem& group, CArray<CLineCharacter>& lines, CTypedPtrArray<CPtrArray, CFillStruct*>& fills,
                       CArray<unsigned>& counts);

// A new item the caller owns, never put in a drawing; null without a unit. With one copy it is
// a clone of the unit. Otherwise every figure running right to left is turned round and the
// copies are laid along the chord of the longest open figure (the bounds' horizontal mid-line
// when there is none): a plain unit gives one path with the unit's line and no fill; a group
// gives one path per part for the first copies and, after each part whose figures were not
// joined, one path with its further copies.
CGItem* MakeStripeUnit(CGItem* pUnit, unsigned nDensity);
