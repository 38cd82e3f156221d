// Plain text between the clipboard (UTF-8) and texts (GBK).
#include "Dudoviza/text/clipboardtext.h"

#include "platform/core/textcodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ClipboardText, GbkFromTheClipboardKeepsWhatGbkHoldsAndStandsInForTheRest)
{
    // The four UTF-8 bytes outside GBK must become one "?", with the "b" behind them kept. That
    // "b" is a literal of its own because it would otherwise be read as another hex digit of \x80.
    struct Case {
        const char* what;
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"Latin with a line break", "Ab\r\nc", "Ab\r\nc"},
        {"Chinese", "中文", "\xD6\xD0\xCE\xC4"},
        {"outside GBK, between others", "a\xF0\x9F\x98\x80" "b", "a?b"},
        {"a four-byte form of the BMP", "\xC2\x80", "?"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GbkFromClipboardText(c.utf8), c.gbk) << c.what;
}

TEST(ClipboardText, LongTextIsCutAtACharactersEnd)
{
    // One Latin letter, then two-byte characters: the limit falls inside the last that fits.
    std::string utf8 = "a";
    // Makes twice the limit plus one byte in GBK, well past the cut.
    for (size_t k = 0; k < kClipboardTextLimit; ++k)
        utf8 += "中";
    // With a limit of 10, "a" and four characters take 9 bytes; a fifth would need 11, so the
    // result ends one byte short.
    const std::string gbk = GbkFromClipboardText(utf8);
    EXPECT_EQ(gbk.size(), kClipboardTextLimit - 1);
    EXPECT_EQ(gbk.substr(gbk.size() - 2), "\xD6\xD0");

    // Single-byte text has no character to split, so it fills the limit exactly.
    const std::string latin(kClipboardTextLimit + 5, 'x');
    EXPECT_EQ(GbkFromClipboardText(latin).size(), kClipboardTextLimit);
}

TEST(ClipboardText, GbkBackToTheClipboardRoundTrips)
{
    // Mixes one-byte and two-byte characters with a line break, all of which GBK holds, so nothing
    // may be replaced on the way.
    const std::string utf8 = "Vellumet 中文\r\n";
    EXPECT_EQ(ClipboardTextFromGbk(GbkFromClipboardText(utf8)), utf8);
}

} // namespace
