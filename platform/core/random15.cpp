/*
 * Steps a 32-bit unsigned state that wraps modulo 2^32, so equal seeds repeat the same sequence.
 */
#include "platform/core/random15.h"

#include <ctime>

namespace platform {

namespace {
constexpr std::uint32_t kRandom15Multiplier = 214013u;
constexpr std::uint32_t kRandom15Increment = 2531011u;
constexpr int kRandom15Shift = 16;
} // namespace

CRandom15 CRandom15::FromClock()
{
    return CRandom15(static_cast<std::uint32_t>(std::time(nullptr)));
}

int CRandom15::Next()
{
    // From state 1 this gives 2745024, and the shift then yields 41.
    m_nState = m_nState * kRandom15Multiplier + kRandom15Increment;
    return static_cast<int>((m_nState >> kRandom15Shift) & kRandom15Max);
}

} // namespace platform
