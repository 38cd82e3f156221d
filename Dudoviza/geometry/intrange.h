// Whole numbers for device coordinates and sizes reckoned from a drawing's values: a damaged
// file may hold any value, and a conversion or sum outside int's range is undefined. These
// hold the result at the range's ends instead (NaN at 0), so that whatever the file holds the
// result is defined and the drawing code refuses or clips it as it would any far value. The
// conversions are the platform's, which its drawing side uses too.
#pragma once

#include "platform/core/intclamp.h"

using platform::ClampToInt;
using platform::TruncToInt;

// The middle of two ints, reckoned where their sum cannot overflow.
inline int MidInt(int a, int b)
{
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}
