// Where the numeral codes of GBK_S lie: every character of a numeral code is one code of the
// symbol font, in the shape its number type gives it and the piece of the whole it is (alone,
// the first, a middle or the last of several). The font's maker (tools/gbksfont) draws one
// glyph for each of these codes, GetPWNumberCode (pwnumber.h) hands them out.
//
// Only standard types here: the font's maker includes this at build time.
#pragma once

#include <cstdint>

// The nine number types, in the order of their names (strings 711-719).
constexpr int PWTYPE_CIRCLE = 0;        // 阳圈码: in a ring
constexpr int PWTYPE_NEGCIRCLE = 1;     // 阴圈码: white on a black disc
constexpr int PWTYPE_BOX = 2;           // 阳框码: in a frame
constexpr int PWTYPE_NEGBOX = 3;        // 阴框码: white on a black box
constexpr int PWTYPE_SHADOWBOX = 4;     // 立体方框码: in a frame with its shadow
constexpr int PWTYPE_DOT = 5;           // 点码: followed by a full stop
constexpr int PWTYPE_PAREN = 6;         // 横括号码: in parentheses
constexpr int PWTYPE_VPAREN = 7;        // 竖括号码: in parentheses above and below (vertical text)
constexpr int PWTYPE_DIGITS = 8;        // 多位数字: narrow figures, several to a cell
constexpr int PWTYPE_COUNT = 9;
// The undecorated full-width characters that the middle of a number in parentheses and all but
// the last character of a dotted number take.
constexpr int PWTYPE_PLAIN = -1;

// The piece of the number one code draws.
constexpr int PWPIECE_SINGLE = 0;
constexpr int PWPIECE_FIRST = 1;
constexpr int PWPIECE_MIDDLE = 2;
constexpr int PWPIECE_LAST = 3;

// The characters: the figures 0-9, then 〇 一 二 三 四 五 六 七 八 九 十 百 廿 卅.
constexpr int PWCHAR_FIGURES = 0;
constexpr int PWCHAR_CHINESE = 10;  // 〇; a Chinese digit d is PWCHAR_CHINESE + d
constexpr int PWCHAR_TEN = 20;
constexpr int PWCHAR_HUNDRED = 21;
constexpr int PWCHAR_TWENTY = 22;
constexpr int PWCHAR_THIRTY = 23;
constexpr int PWCHAR_COUNT = 24;

// One shape of glyphs: a number type and a piece (PWTYPE_PLAIN for the plain characters).
struct PWGlyphGroup {
    int nType;
    int nPiece;
};
// Every group of glyphs in code order: five enclosures in four pieces each, the dotted last
// character, parentheses and vertical parentheses alone, first and last, the plain characters,
// the narrow figures.
constexpr PWGlyphGroup kPWGlyphGroups[] = {
    {PWTYPE_CIRCLE, PWPIECE_SINGLE},    {PWTYPE_CIRCLE, PWPIECE_FIRST},    {PWTYPE_CIRCLE, PWPIECE_MIDDLE},
    {PWTYPE_CIRCLE, PWPIECE_LAST},      {PWTYPE_NEGCIRCLE, PWPIECE_SINGLE}, {PWTYPE_NEGCIRCLE, PWPIECE_FIRST},
    {PWTYPE_NEGCIRCLE, PWPIECE_MIDDLE}, {PWTYPE_NEGCIRCLE, PWPIECE_LAST},  {PWTYPE_BOX, PWPIECE_SINGLE},
    {PWTYPE_BOX, PWPIECE_FIRST},        {PWTYPE_BOX, PWPIECE_MIDDLE},      {PWTYPE_BOX, PWPIECE_LAST},
    {PWTYPE_NEGBOX, PWPIECE_SINGLE},    {PWTYPE_NEGBOX, PWPIECE_FIRST},    {PWTYPE_NEGBOX, PWPIECE_MIDDLE},
    {PWTYPE_NEGBOX, PWPIECE_LAST},      {PWTYPE_SHADOWBOX, PWPIECE_SINGLE}, {PWTYPE_SHADOWBOX, PWPIECE_FIRST},
    {PWTYPE_SHADOWBOX, PWPIECE_MIDDLE}, {PWTYPE_SHADOWBOX, PWPIECE_LAST},  {PWTYPE_DOT, PWPIECE_LAST},
    {PWTYPE_PAREN, PWPIECE_SINGLE},     {PWTYPE_PAREN, PWPIECE_FIRST},     {PWTYPE_PAREN, PWPIECE_LAST},
    {PWTYPE_VPAREN, PWPIECE_SINGLE},    {PWTYPE_VPAREN, PWPIECE_FIRST},    {PWTYPE_VPAREN, PWPIECE_LAST},
    {PWTYPE_PLAIN, PWPIECE_MIDDLE},     {PWTYPE_DIGITS, PWPIECE_SINGLE},
};
constexpr int PWGLYPH_GROUPS = int(sizeof(kPWGlyphGroups) / sizeof(kPWGlyphGroups[0]));

// The codes run from 0xB2A1 through the trail bytes 0xA1-0xFE of each lead byte, clear of
// the fraction codes (trail bytes below 0xA1); the bold forms lie 0x1000 above.
constexpr std::uint16_t PWCODE_FIRSTLEAD = 0xB2;
constexpr std::uint16_t PWCODE_FIRSTTRAIL = 0xA1;
constexpr int PWCODE_TRAILS = 94;
constexpr std::uint16_t PWCODE_BOLDSTEP = 0x1000;

// The group a piece of a number of a type is drawn with.
constexpr int PWGlyphGroupOf(int nType, int nPiece)
{
    const bool bAlone = nPiece == PWPIECE_SINGLE;
    for (int g = 0; g < PWGLYPH_GROUPS; ++g) {
        const PWGlyphGroup& group = kPWGlyphGroups[g];
        if (group.nType != nType)
            continue;
        if (nType == PWTYPE_DIGITS || group.nPiece == nPiece || (nType == PWTYPE_DOT && bAlone))
            return g;
    }
    // The undecorated pieces: the middle of parentheses, all but the last of a dotted number.
    for (int g = 0; g < PWGLYPH_GROUPS; ++g)
        if (kPWGlyphGroups[g].nType == PWTYPE_PLAIN)
            return g;
    return 0;
}

// The code of a character in a group.
constexpr std::uint16_t PWGlyphCode(int nGroup, int nChar)
{
    const int nIndex = nGroup * PWCHAR_COUNT + nChar;
    return std::uint16_t(((PWCODE_FIRSTLEAD + nIndex / PWCODE_TRAILS) << 8) | (PWCODE_FIRSTTRAIL + nIndex % PWCODE_TRAILS));
}
