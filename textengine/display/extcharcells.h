// The codes of the palette's grid cells, as data: the palette sends them (extcharcodes.h) and
// the font's maker (tools/gbksfont) draws a glyph for each.
//
// Only standard types here: the font's maker includes this at build time.
#pragma once

#include <cstdint>
#include <iterator>

// Numbered musical notation (32 cells), staff notation (39) and the first 30 cells of the
// others, in cell order.
constexpr std::uint16_t kExtNumberedCodes[] = {0x91BB, 0x91C4, 0x91DB, 0x91DE, 0x91E0, 0x91E1, 0x91E2, 0x91E3,
                                               0x91E4, 0x91E5, 0x91E6, 0x91E7, 0x91E8, 0x91ED, 0x91EF, 0x91F3,
                                               0x91F5, 0x92AD, 0x9380, 0x9397, 0x9398, 0x9399, 0x939A, 0x939B,
                                               0x939C, 0x939D, 0x939F, 0x93A2, 0x93A3, 0x93A6, 0x93AA, 0x93AB};
constexpr std::uint16_t kExtStaffCodes[] = {
    0x9380, 0x9381, 0x9382, 0x9383, 0x9384, 0x9386, 0x9387, 0x9388, 0x938B, 0x938C, 0x9391, 0x9392, 0x9393,
    0x9394, 0x9395, 0x9397, 0x9398, 0x9399, 0x939A, 0x939B, 0x939C, 0x939D, 0x939F, 0x93A2, 0x93A3, 0x93A6,
    0x93A7, 0x93AA, 0x93AB, 0x93AC, 0x93B2, 0x93B3, 0x93B4, 0x948B, 0x948D, 0x948E, 0x9495, 0x9496, 0x9497};
constexpr std::uint16_t kExtOthersCodes[] = {0xA2F1, 0xA2F2, 0xA2F3, 0xA2F4, 0xA2F5, 0xA2F6, 0xA2F7, 0xA2F8,
                                             0xA2F9, 0xA2FA, 0xA2FB, 0xA2FC, 0xA2FD, 0xA2FE, 0xA2EF, 0xA2E5,
                                             0xA2E6, 0xA2E7, 0xA2E8, 0xA2E9, 0xA2EA, 0xA2EB, 0xA2EC, 0xA2ED,
                                             0xA2EE, 0xAAD9, 0xAAF7, 0xA7FD, 0xA7FE, 0xB7A0};
// The numbered notation's own codes come first; the rest are staff codes.
constexpr int kExtNumberedOwnCodes = 18;

constexpr int kExtChessCells = 66;
constexpr int kExtOthersCells = 94;
constexpr int kExtFractionCells = 620;

// Chess and cards: cells 0-24 from 0x94C0, 25-60 two further on, cell 61 alone, 62-65 from
// 0x95AE.
constexpr std::uint16_t ExtChessCode(int a)
{
    if (a <= 24)
        return std::uint16_t(0x94C0 + a);
    if (a <= 60)
        return std::uint16_t(0x94C2 + a);
    if (a == 61)
        return 0x94DA;
    return std::uint16_t(0x95AE + a);
}

// Others: the table, then 0xA292 + a for cells 30-68, 0xB53B + a for 69-93.
constexpr std::uint16_t ExtOthersCode(int a)
{
    if (a < int(std::size(kExtOthersCodes)))
        return kExtOthersCodes[a];
    if (a <= 68)
        return std::uint16_t(0xA292 + a);
    return std::uint16_t(0xB53B + a);
}

// Fractions, four blocks: a numerator code (upper half) and a denominator code (lower half).
// Cells 0-99 take the figures 0-9 over 0-9, cells 100-309 the numerators 1-21 over 11-20; the
// two blocks after them are the same in bold, 0x1000 above.
constexpr std::uint16_t kExtFracNumerators = 0xB157;
constexpr std::uint16_t kExtFracDenominators = 0xB14D;
constexpr std::uint16_t kExtFracWideNumerators = 0xB68A;
constexpr std::uint16_t kExtFracWideDenominators = 0xB680;
constexpr int kExtFracWideNumeratorCount = 21;
constexpr int kExtFracBlock = 310;
constexpr std::uint16_t kExtFracBoldStep = 0x1000;

constexpr void ExtFractionCodes(int a, std::uint16_t& first, std::uint16_t& second)
{
    const std::uint16_t step = a >= kExtFracBlock ? kExtFracBoldStep : 0;
    const int b = a >= kExtFracBlock ? a - kExtFracBlock : a;
    if (b < 100) {
        first = std::uint16_t(kExtFracNumerators + step + b / 10);
        second = std::uint16_t(kExtFracDenominators + step + b % 10);
    } else {
        first = std::uint16_t(kExtFracWideNumerators + step + (b - 100) % kExtFracWideNumeratorCount);
        second = std::uint16_t(kExtFracWideDenominators + step + (b - 100) / kExtFracWideNumeratorCount);
    }
}
