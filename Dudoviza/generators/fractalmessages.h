// The refusals of the L-system, dragon-curve and lace generators, from the generators' string
// table in the user's language, their limits filled in.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <cstdint>

// Ids of the generators' own table.
constexpr UINT IDS_LSYSTEM_TOO_LONG = 61540;
constexpr UINT IDS_DRAGON_TOO_MANY_STEPS = 61541;
constexpr UINT IDS_LACE_TOO_LARGE = 61542;

// An L-system figure that would take more than nLimit steps.
CString LSystemTooLongText(std::int64_t nLimit);
// A dragon curve of more than nMaxSteps passes, which would have more than nLimit points.
CString DragonTooManyStepsText(int nMaxSteps, std::int64_t nLimit);
// A lace border that would have more than nLimit points.
CString LaceTooLargeText(std::int64_t nLimit);
