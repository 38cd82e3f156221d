// Full-width and half-width forms and the PostScript name found in hand-made 'name' tables.
#include "Dudoviza/text/fullwidthchar.h"
#include "Dudoviza/text/getpsname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FullWidthChar, RoundTripOfPrintableAsciiAndKeptPunctuation)
{
    // The loop includes characters such as 0x21 and 0x3F, whose codes in row 0xA3 are kept below,
    // so their full-width forms must lie elsewhere or they would not come back.
    for (WORD c = 0x21; c <= 0x7E; ++c)
        EXPECT_EQ(ToHalfWidthChar(ToFullWidthChar(c)), c) << std::hex << c;
    // 0x41 takes the regular form, 0xA380 added; 0x3F is an exception, since the regular 0xA3BF
    // would not convert back.
    EXPECT_EQ(ToFullWidthChar(0x41), 0xA3C1);
    EXPECT_EQ(ToFullWidthChar(0x3F), 0xA974);
    // The neighbours just outside the loop's range pass through unchanged.
    EXPECT_EQ(ToFullWidthChar(0x20), 0x20);
    EXPECT_EQ(ToFullWidthChar(0x7F), 0x7F);
    for (WORD kept : {0xA3A1, 0xA3A8, 0xA3A9, 0xA3AC, 0xA3BA, 0xA3BB, 0xA3BF, 0xA3DB, 0xA3DD, 0xA3FB, 0xA3FD, 0xA3FE})
        EXPECT_EQ(ToHalfWidthChar(kept), kept) << std::hex << kept;
    EXPECT_EQ(ToHalfWidthChar(0xA3A2), 0x22);
    // A second code for 0x3F, which itself widens to 0xA974: narrowing is many-to-one.
    EXPECT_EQ(ToHalfWidthChar(0xA19F), 0x3F);
    EXPECT_EQ(ToHalfWidthChar(0xA8BB), 0x61);
    EXPECT_EQ(ToHalfWidthChar(0xA3A0), 0x29) << "not above 0xA0: the library's own code";
}

// A 'name' table: (platform, name id, string bytes) records, strings stored in order.
struct NameRecord {
    int platform;
    int nameId;
    std::string bytes;
};

std::string NameTable(const std::vector<NameRecord>& records, int format = 0)
{
    std::string t;
    // Appends the low 16 bits of v, high byte first.
    auto w = [&t](int v) {
        t.push_back(char((v >> 8) & 0xFF));
        t.push_back(char(v & 0xFF));
    };
    w(format);
    w(int(records.size()));
    // Strings start after the 6-byte header and 12 bytes for each record: at 18 for one record.
    w(6 + 12 * int(records.size()));
    // Counted from the start of the strings, not of the table.
    int offset = 0;
    for (const NameRecord& r : records) {
        w(r.platform);
        // Encoding and language are zero in every record, so no case depends on them.
        w(0);
        w(0);
        w(r.nameId);
        w(int(r.bytes.size()));
        w(offset);
        offset += int(r.bytes.size());
    }
    for (const NameRecord& r : records)
        t += r.bytes;
    return t;
}

// Big-endian, and right for ASCII only, as the high byte is a constant zero.
std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

TEST(ExtractPSName, FirstPostScriptRecordDecides)
{
    const std::string name31(31, 'N');
    struct Case {
        const char* what;
        std::string table;
        BOOL bFound;
        // What the buffer holds afterwards; "old" means a failed call left it untouched.
        std::string name;
    };
    std::string cutRecords = NameTable({{3, 6, Utf16("Cut")}});
    // Keeps the header, which still promises one record, and only 4 of that record's 12 bytes.
    cutRecords.resize(10);
    std::string outside = NameTable({{3, 6, Utf16("Outside")}});
    // The record still gives a length of 14 bytes, but 12 are left.
    outside.resize(outside.size() - 2);
    const Case cases[] = {
        {"Macintosh, 12 bytes", NameTable({{1, 1, "Family"}, {1, 6, "Mac-PSName12"}}), TRUE, "Mac-PSName12"},
        {"Windows, 15 characters", NameTable({{3, 6, Utf16("Windows-PSName1")}}), TRUE, "Windows-PSName1"},
        {"Windows, 17 characters", NameTable({{3, 6, Utf16("Windows-PSName-17")}}), TRUE, "Windows-PSName-17"},
        {"31 characters fit", NameTable({{3, 6, Utf16(name31)}}), TRUE, name31},
        {"32 characters do not", NameTable({{3, 6, Utf16(name31 + "X")}}), FALSE, "old"},
        {"the first decides", NameTable({{3, 6, std::string(40, 'L')}, {1, 6, "Short"}}), FALSE, "old"},
        {"no record 6", NameTable({{3, 1, Utf16("Family")}}), FALSE, "old"},
        {"format 1", NameTable({{1, 6, "Name"}}, 1), FALSE, "old"},
        {"records cut off", cutRecords, FALSE, "old"},
        {"string outside the table", outside, FALSE, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char buffer[PSNAME_BUFSIZE] = "old";
        EXPECT_EQ(ExtractPSName(reinterpret_cast<const BYTE*>(c.table.data()), DWORD(c.table.size()), buffer), c.bFound);
        EXPECT_EQ(std::string(buffer), c.name);
    }
}

TEST(ExtractPSName, TagsAndWords)
{
    // The first letter goes into the lowest byte, 'n' being 0x6E.
    EXPECT_EQ(MakeTableTag('n', 'a', 'm', 'e'), 0x656D616Eu);
    const BYTE be[] = {0x12, 0x34};
    EXPECT_EQ(ReadBigEndian16(be), 0x1234);
    char buffer[8] = {'a', 0, 'b', 0, 0, 'c', 'x', 'y'};
    // The count of 6 stops after 'c'; reading on would give "abcxy".
    RemoveZeroBytes(buffer, 6);
    EXPECT_STREQ(buffer, "abc");
}

} // namespace
