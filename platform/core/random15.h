// A 15-bit pseudo-random generator: whole numbers from 0 to 32767, the range the stone wall
// and the random dragon divide by and compare against. glibc's rand() has a 31-bit range, so
// the program keeps a generator of its own with the classic linear congruential recurrence
// (multiplier 214013, increment 2531011, bits 16 to 30 of the state). Each user owns one;
// tests give a fixed seed, the program seeds from the clock.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kRandom15Max = 32767;

class CRandom15 {
public:
    explicit CRandom15(std::uint32_t nSeed = 1) : m_nState(nSeed) {}

    // A generator seeded with the current time in seconds, as a fresh figure's randomness.
    static CRandom15 FromClock();

    void Seed(std::uint32_t nSeed) { m_nState = nSeed; }
    // The next value, 0 .. kRandom15Max.
    int Next();

private:
    std::uint32_t m_nState;
};

} // namespace platform
