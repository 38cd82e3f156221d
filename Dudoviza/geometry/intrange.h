// Whole numbers for device coordinates and sizes reckoned from a drawing's values: a damaged
// file may hold any value, and a conversion or sum outside int's range is undefined. These
// hold the result at the range's ends instead (NaN at 0), so that whatever the file holds the
// result is defined and the drawing code refuses or clips it as it would any far value.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

inline int ClampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Truncated toward zero.
inline int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// The middle of two ints, reckoned where their sum cannot overflow.
inline int MidInt(int a, int b)
{
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}
