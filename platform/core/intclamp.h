// Whole numbers from values that may hold anything (a damaged file's coordinates, a size
// reckoned from them): a conversion or sum outside int's range is undefined, so these hold
// the result at the range's ends instead (NaN at 0). Inside the range they are the plain
// conversion.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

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

} // namespace platform
