#include "Dudoviza/text/lineenvfields.h"

#include <cstring>
#include <new>

namespace lineenvfields {

const std::vector<std::pair<size_t, size_t>>& FieldRuns()
{
    // Found once: a record made in memory of zeros and one made in memory of ones differ only
    // in the gaps its fields leave.
    static const std::vector<std::pair<size_t, size_t>> runs = [] {
        alignas(LINEENV) unsigned char zeros[sizeof(LINEENV)];
        alignas(LINEENV) unsigned char ones[sizeof(LINEENV)];
        std::memset(zeros, 0, sizeof zeros);
        std::memset(ones, 0xFF, sizeof ones);
        // Made in place, not value-initialized, so that the gaps keep what was there.
        LINEENV* pZeros = new (zeros) LINEENV;
        LINEENV* pOnes = new (ones) LINEENV;
        std::vector<std::pair<size_t, size_t>> found;
        for (size_t i = 0; i < sizeof(LINEENV);) {
            if (zeros[i] != ones[i]) {
                ++i;
                continue;
            }
            const size_t nStart = i;
            while (i < sizeof(LINEENV) && zeros[i] == ones[i])
                ++i;
            found.emplace_back(nStart, i - nStart);
        }
        pZeros->~LINEENV();
        pOnes->~LINEENV();
        return found;
    }();
    return runs;
}

namespace {

// The gaps between the runs: a few bytes, set to 0 after the record is copied whole.
const std::vector<std::pair<size_t, size_t>>& GapRuns()
{
    static const std::vector<std::pair<size_t, size_t>> gaps = [] {
        std::vector<std::pair<size_t, size_t>> found;
        size_t nAt = 0;
        for (const auto& [nStart, nLength] : FieldRuns()) {
            if (nStart > nAt)
                found.emplace_back(nAt, nStart - nAt);
            nAt = nStart + nLength;
        }
        if (nAt < sizeof(LINEENV))
            found.emplace_back(nAt, sizeof(LINEENV) - nAt);
        return found;
    }();
    return gaps;
}

void ClearGaps(unsigned char* bytes)
{
    for (const auto& [nStart, nLength] : GapRuns())
        std::memset(bytes + nStart, 0, nLength);
}

} // namespace

void CopyFieldBytes(const LINEENV& env, unsigned char* bytes)
{
    std::memcpy(bytes, static_cast<const void*>(&env), sizeof(LINEENV));
    ClearGaps(bytes);
}

void AppendFieldBytes(std::string& out, const LINEENV& env)
{
    const size_t nAt = out.size();
    out.append(reinterpret_cast<const char*>(&env), sizeof(LINEENV));
    ClearGaps(reinterpret_cast<unsigned char*>(out.data() + nAt));
}

} // namespace lineenvfields
