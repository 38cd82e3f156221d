// The class table of single-byte and GBK codes, as the line layout reads it.
#include "outside/quillan1/charclass.h"
#include "outside/quillanrecords/lineenv.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/fontlibtype.h"

#include <gtest/gtest.h>

#include <set>

TEST(CharClassTest, SingleByteCodes)
{
    struct Case {
        WORD ch, cls;
    } cases[] = {
        {'a', 26}, {'Z', 26}, {0xE9, 26}, {0x8A, 26}, {0xD7, 15},  // letters of the Latin code page; × is a sign
        {'0', 11}, {'9', 11}, {'.', 13}, {',', 13},               // numbers hold together
        {' ', 14}, {'(', 8}, {'[', 8}, {')', 10}, {'}', 10},
        {'-', 9}, {'/', 19}, {'!', 16}, {'?', 16}, {';', 16}, {':', 16},
        {'"', 15}, {'\'', 15}, {'%', 15}, {0x00, 15}, {0x7F, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCharClass(c.ch), 0x4000 | c.cls) << std::hex << c.ch;
}

TEST(CharClassTest, Gb2312Rows)
{
    struct Case {
        WORD ch, cls;
    } cases[] = {
        // row 1: punctuation and signs
        {0xA1A1, 14}, {0xA1A2, 7}, {0xA1A3, 7}, {0xA1A4, 6}, {0xA1AA, 33}, {0xA1AD, 33},
        {0xA1B6, 5}, {0xA1B7, 7}, {0xA1BE, 5}, {0xA1BF, 7}, {0xA1C3, 6}, {0xA1C0, 33}, {0xA1FE, 33},
        // row 2: numerals
        {0xA2A1, 33}, {0xA2B1, 33}, {0xA2F1, 33},
        // row 3: full-width ASCII
        {0xA3A1, 7}, {0xA3A8, 5}, {0xA3A9, 7}, {0xA3AC, 7}, {0xA3B0, 11}, {0xA3B9, 11},
        {0xA3C1, 1}, {0xA3DA, 1}, {0xA3E1, 1}, {0xA3FA, 1}, {0xA3DB, 5}, {0xA3DD, 7}, {0xA3A4, 33}, {0xA3AD, 33},
        // rows 4 and 5: kana
        {0xA4A1, 31}, {0xA4F3, 31}, {0xA4F4, 33}, {0xA5A1, 32}, {0xA5F6, 32},
        // row 6: Greek, and the vertical forms that GBK adds
        {0xA6A1, 25}, {0xA6B8, 25}, {0xA6C1, 25}, {0xA6D8, 25}, {0xA6B9, 33}, {0xA6E0, 33},
        // row 7: Cyrillic
        {0xA7A1, 1}, {0xA7C1, 1}, {0xA7D1, 1}, {0xA7F1, 1}, {0xA7C2, 33},
        // row 8: pinyin and zhuyin
        {0xA8A1, 25}, {0xA8BA, 25}, {0xA8C5, 33}, {0xA8E9, 33},
        // row 9: box drawing
        {0xA9A4, 33},
        // hanzi, first and last of GB2312
        {0xB0A1, 0}, {0xD6D0, 0}, {0xF7FE, 0},
        // the engine's own full-width brackets and marks
        {0xA39F, 5}, {0xA3A0, 7}, {0xA49F, 5}, {0xA4A0, 7}, {0xA1A0, 7}, {0xA974, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCharClass(c.ch), c.cls) << std::hex << c.ch;
}

TEST(CharClassTest, GbkExtensions)
{
    struct Case {
        WORD ch, cls;
    } cases[] = {
        {0x8140, 0}, {0xA0FE, 0},              // GBK/3
        {0xAA40, 0}, {0xFEA0, 0},              // GBK/4
        {0xA840, 33}, {0xA9A0, 33},            // GBK/5 signs
        {0xAAA1, 33}, {0xF8A1, 33}, {0xA140, 33},  // user-defined areas
        {0x817F, 33}, {0x8130, 33}, {0x80A1, 33}, {0xFFA1, 33},  // not GBK codes
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCharClass(c.ch), c.cls) << std::hex << c.ch;
}

TEST(CharClassTest, EveryCodeHasAClassOfTheLayout)
{
    // The classes the pair table maps, and the font library bits: library 0 for single bytes,
    // library 1 for double bytes.
    const std::set<int> classes = {0, 1, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 19, 25, 26, 31, 32, 33};
    for (int c = 0; c <= 0xFFFF; ++c) {
        const WORD word = GetCharClass(WORD(c));
        ASSERT_TRUE(classes.count(word & 0xFF)) << std::hex << c;
        ASSERT_EQ(word & 0xFF00, c & 0x8000 ? 0 : 0x4000) << std::hex << c;
        ASSERT_EQ(GetFontLibType(word), c & 0x8000 ? 1 : 0) << std::hex << c;
    }
}

TEST(CharClassTest, TheLanguageTravelsInTheClassWord)
{
    LINEENV env;
    env.m_SimpleFont.SetLanguage(0x0300);
    const WORD hanzi = 0xD6D0, letter = 'a';
    // No module of language 3 is loaded: the table answers, marked with the language.
    EXPECT_EQ(GetFontSize().CharType(&hanzi, &env, 0, 0), 0x0300);
    EXPECT_EQ(GetFontSize().CharType(&letter, &env, 0, 0), 0x431A);
    EXPECT_EQ(GetFontLibType(0x431A), 0) << "no module: the library bits decide";
    env.m_SimpleFont.SetLanguage(0x1300);
    EXPECT_EQ(GetFontSize().CharType(&hanzi, &env, 0, 0), 0x0300) << "bits 8-11 only";
}
