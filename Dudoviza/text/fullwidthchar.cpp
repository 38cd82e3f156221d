#include "Dudoviza/text/fullwidthchar.h"

namespace {

constexpr WORD kFirstPrintable = 0x21;
constexpr WORD kLastPrintable = 0x7E;
constexpr WORD kRow3Offset = 0xA380;
constexpr WORD kRow3Lead = 0xA3;
constexpr BYTE kRow3FirstTrail = 0xA0;

struct WidthPair {
    WORD wChar;
    WORD wCode;
};

// The characters whose full-width forms are codes of the library's own set.
constexpr WidthPair kOwnCodes[] = {
    {0x21, 0xA1A0}, {0x22, 0xA1E5}, {0x24, 0xA1E7}, {0x28, 0xA39F}, {0x29, 0xA3A0},
    {0x2A, 0xA29D}, {0x2C, 0xA29F}, {0x3A, 0xA69F}, {0x3B, 0xA6A0}, {0x3F, 0xA974},
    {0x5B, 0xA49F}, {0x5D, 0xA4A0}, {0x7B, 0xA59F}, {0x7D, 0xA5A0}, {0x7E, 0xA29C},
};
// Row 3 codes left full width by the half-width conversion.
constexpr WORD kKeptRow3Codes[] = {0xA3A1, 0xA3A8, 0xA3A9, 0xA3AC, 0xA3BA, 0xA3BB,
                                   0xA3BF, 0xA3DB, 0xA3DD, 0xA3FB, 0xA3FD, 0xA3FE};
// Further codes the half-width conversion takes back: a second question mark and the a of
// the phonetic row.
constexpr WidthPair kExtraHalfCodes[] = {{0x3F, 0xA19F}, {0x61, 0xA8BB}};

} // namespace

WORD ToFullWidthChar(WORD wChar)
{
    if (wChar < kFirstPrintable || wChar > kLastPrintable)
        return wChar;
    for (const WidthPair& pair : kOwnCodes)
        if (pair.wChar == wChar)
            return pair.wCode;
    return WORD(wChar + kRow3Offset);
}

WORD ToHalfWidthChar(WORD wCode)
{
    if (HIBYTE(wCode) == kRow3Lead && LOBYTE(wCode) > kRow3FirstTrail) {
        for (WORD kept : kKeptRow3Codes)
            if (kept == wCode)
                return wCode;
        return WORD(wCode - kRow3Offset);
    }
    for (const WidthPair& pair : kOwnCodes)
        if (pair.wCode == wCode)
            return pair.wChar;
    for (const WidthPair& pair : kExtraHalfCodes)
        if (pair.wCode == wCode)
            return pair.wChar;
    return wCode;
}
