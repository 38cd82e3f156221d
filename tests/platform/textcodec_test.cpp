/*
 * Checks the conversions between GB18030 and UTF-8, and from little-endian UTF-16 to UTF-8, on a
 * whole code range, known pairs and damaged input. Decoding marks bad input with U+FFFD, while
 * encoding to GB18030 writes one question mark per bad byte, so the two directions have separate
 * expectation tables.
 */
#include "platform/core/textcodec.h"

#include <gtest/gtest.h>

#include <string>

using platform::Gb18030FromUtf8;
using platform::Utf8FromGb18030;
using platform::Utf8FromUtf16Le;

TEST(TextCodecTest, EveryTwoByteCodeSurvivesTheRoundTrip)
{
    // All of GBK's two-byte space, including the user-defined areas the text engine's private
    // characters live in.
    int failures = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F is not a trail byte in GBK. That leaves 126 lead bytes times 190 trail bytes,
            // or 23,940 codes.
            if (trail == 0x7F)
                continue;
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = Utf8FromGb18030(code);
            if (utf8.find("\xEF\xBF\xBD") != std::string::npos || Gb18030FromUtf8(utf8) != code)
                ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(TextCodecTest, KnownCodes)
{
    struct Case {
        std::string gb;
        std::string utf8;
    };
    // For 94 39 FC 36, ((4 * 10 + 9) * 126 + 123) * 10 + 6 = 0xF600, and adding 0x10000 gives
    // U+1F600.
    const Case cases[] = {
        {"plain ASCII 123", "plain ASCII 123"},
        {"\xCF\xDF\xCC\xF5", "线条"},
        {"\xAA\xA1", "\xEE\x80\x80"},                   // user-defined area: U+E000
        {"\xA2\xE3", "€"},
        {"\x81\x30\x81\x30", "\xC2\x80"},               // four-byte form: U+0080
        {"\x94\x39\xFC\x36", "\xF0\x9F\x98\x80"},       // outside the BMP: U+1F600
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8FromGb18030(c.gb), c.utf8);
        EXPECT_EQ(Gb18030FromUtf8(c.utf8), c.gb);
    }
}

TEST(TextCodecTest, DamagedInputIsReplacedByteByByte)
{
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // After a bad lead byte, decoding resumes at the very next byte: in 81 30 81 the 30 comes out
    // as "0" between two replacements.
    const Case decode[] = {
        {"lone 0x80 (the Windows euro)", "a\x80z", "a€z"},
        {"0xFF", "\xFF", r},
        {"lead byte at the end", "\xCF\xDF\xCC", "线" + r},
        {"lead byte before ASCII", "\x81 x", r + " x"},
        {"four-byte form cut short", "\x81\x30\x81", r + "0" + r},
    };
    for (const Case& c : decode)
        EXPECT_EQ(Utf8FromGb18030(c.in), c.out) << c.name;

    const Case encode[] = {
        {"stray continuation byte", "a\x80z", "a?z"},
        {"cut sequence at the end", "线\xE6\x9D", "\xCF\xDF??"},
        {"encoded surrogate", "\xED\xA0\x80!", "???" "!"},
        {"over-long form", "\xC0\xAF", "??"},
    };
    for (const Case& c : encode)
        EXPECT_EQ(Gb18030FromUtf8(c.in), c.out) << c.name;
}

TEST(TextCodecTest, Utf16)
{
    EXPECT_EQ(Utf8FromUtf16Le(std::string("\xBF\x7E\x61\x67", 4)), "线条");
    EXPECT_EQ(Utf8FromUtf16Le(std::string("\x3D\xD8\x00\xDE", 4)), "\xF0\x9F\x98\x80");
    // An unpaired high surrogate costs one replacement, and the unit after it is still decoded.
    // The literal is split because the hex escape would otherwise swallow the A.
    EXPECT_EQ(Utf8FromUtf16Le(std::string("\x3D\xD8" "A\x00", 4)), "\xEF\xBF\xBD" "A");
    EXPECT_EQ(Utf8FromUtf16Le(std::string("\x00\xDE", 2)), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8FromUtf16Le(std::string("A\x00" "B", 3)), "A\xEF\xBF\xBD");
}
