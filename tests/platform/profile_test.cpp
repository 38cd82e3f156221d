/*
 * Checks how INI-style settings are read and written, both through the application's profile
 * object and through the Windows-style functions that take a file name. The fixture points the
 * profile at a file in a temporary folder before each of its tests and clears the path afterwards.
 * Several tests put raw bytes in the file before reading, or compare its bytes after a write, so
 * the layout on disk is pinned as well as the values. The tests of the Windows-style functions
 * pass their own file paths and need no fixture.
 */
#include "platform/core/profile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>

#include <cstdlib>
#include <string>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Each test gets its own application profile in a temporary folder.
class ProfileTest : public ::testing::Test {
protected:
    // The path is only named here, not created, so a test starts without a profile until it writes
    // one.
    void SetUp() override { platform::SetAppProfilePath(CString(m_dir.file("app.ini"))); }
    // The profile is reached through a global function, so a path left set would carry over into
    // later tests.
    void TearDown() override { platform::SetAppProfilePath(CString()); }

    std::string Path() const { return m_dir.file("app.ini"); }
    CProfile& Profile() { return platform::AppProfile(); }

    TempDir m_dir;
};

// A list holds a NUL after each name and one more at its end, so the length must be given: a plain
// C string would stop at the first name. Callers pass the returned count plus one to show the
// closing NUL as well.
std::string ListToString(const char* buffer, DWORD length)
{
    std::string s(buffer, length);
    for (char& c : s)
        if (c == '\0')
            c = '|';
    return s;
}

} // namespace

TEST_F(ProfileTest, DefaultLocationIsTheUsersConfigurationFolder)
{
    // Tests run with their own XDG_CONFIG_HOME.
    EXPECT_EQ(platform::DefaultAppProfilePath(), CString(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Vellumet/Vellumet.ini"));
    // The default is worked out apart from the path in use, so the fixture's own path does not
    // change it.
    EXPECT_EQ(Profile().GetPath(), CString(Path()));
}

TEST_F(ProfileTest, ChineseNamesCommasAndDefaultsRoundTrip)
{
    // No file exists yet, so these reads give back the caller's default, or an empty string where
    // none is passed.
    EXPECT_EQ(Profile().GetProfileInt("线条属性", "CapJoin", 255), 255u);
    EXPECT_EQ(Profile().GetProfileString("线条属性", "LineW", "0.028347014705014"), "0.028347014705014");
    EXPECT_EQ(Profile().GetProfileString("线条属性", "Color"), "");

    EXPECT_TRUE(Profile().WriteProfileString("线条属性", "Color", "2,0,0,0,255,"));
    EXPECT_TRUE(Profile().WriteProfileInt("线条属性", "CapJoin", 6));
    // A negative number is stored as signed text. Reading returns an unsigned value, so the check
    // below casts it back to int to see -1.
    EXPECT_TRUE(Profile().WriteProfileInt("矩形参数", "园角", -1));
    EXPECT_TRUE(Profile().WriteProfileString("Setting", "Nudge", "7.2"));

    EXPECT_EQ(Profile().GetProfileString("线条属性", "Color"), "2,0,0,0,255,");
    EXPECT_EQ(Profile().GetProfileInt("线条属性", "CapJoin", 255), 6u);
    EXPECT_EQ(static_cast<int>(Profile().GetProfileInt("矩形参数", "园角", 0)), -1);
    // Section and key names match without regard to ASCII case.
    EXPECT_EQ(Profile().GetProfileString("SETTING", "nudge"), "7.2");

    // Sections stand in the order they were first written, and a new key joins its existing
    // section: CapJoin follows Color although both were written by separate calls.
    EXPECT_EQ(ReadFileBytes(Path()), "[线条属性]\nColor=2,0,0,0,255,\nCapJoin=6\n[矩形参数]\n园角=-1\n[Setting]\nNudge=7.2\n");
}

TEST_F(ProfileTest, IntegerReadingFollowsWindows)
{
    // A key without a value counts as missing and gives the default 9, while text without leading
    // digits gives 0. Reading stops at the first character that is not a digit, so 12abc gives 12.
    WriteFileBytes(Path(), "[S]\nempty=\nword=abc\nlead=12abc\nblank=  42  \nplus=+7\n");
    EXPECT_EQ(Profile().GetProfileInt("S", "empty", 9), 9u);
    EXPECT_EQ(Profile().GetProfileInt("S", "missing", 9), 9u);
    EXPECT_EQ(Profile().GetProfileInt("S", "word", 9), 0u);
    EXPECT_EQ(Profile().GetProfileInt("S", "lead", 9), 12u);
    EXPECT_EQ(Profile().GetProfileInt("S", "blank", 9), 42u);
    EXPECT_EQ(Profile().GetProfileInt("S", "plus", 9), 7u);
}

TEST_F(ProfileTest, RewritingKeepsUnrelatedLinesAndRemovesKeysAndSections)
{
    // The sample starts with a UTF-8 byte order mark, ends its lines with CR LF and holds a line
    // that is no key, all of which a rewrite has to cope with.
    WriteFileBytes(Path(), "\xEF\xBB\xBF; written by hand\r\n[A]\r\nx = 1\r\nnot a key\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(Profile().GetProfileString("A", "x"), "1");
    EXPECT_TRUE(Profile().WriteProfileString("A", "z", "3"));
    // The new key goes after the last filled line of its section, before the blank line that parts
    // it from [B]. Line ends become LF, but the mark, the comment and the blanks in "x = 1" stay.
    EXPECT_EQ(ReadFileBytes(Path()), "\xEF\xBB\xBF; written by hand\n[A]\nx = 1\nnot a key\nz=3\n\n[B]\ny=2\n");

    // A null value removes one key; a null key removes the whole section with its header.
    EXPECT_TRUE(Profile().WriteProfileString("A", "x", nullptr));
    EXPECT_TRUE(Profile().WriteProfileString("B", nullptr, nullptr));
    EXPECT_EQ(ReadFileBytes(Path()), "\xEF\xBB\xBF; written by hand\n[A]\nnot a key\nz=3\n\n");
}

TEST_F(ProfileTest, RefusesTextThatWouldBreakTheFile)
{
    EXPECT_TRUE(Profile().WriteProfileString("S", "k", "v"));
    const std::string before = ReadFileBytes(Path());
    // Written out, each of these would read back as something else: a line break starts a new
    // line, an equals sign ends the key early, "[x]" looks like a header and "]" closes the
    // section name too soon.
    EXPECT_FALSE(Profile().WriteProfileString("S", "k", "two\nlines"));
    EXPECT_FALSE(Profile().WriteProfileString("S", "a=b", "v"));
    EXPECT_FALSE(Profile().WriteProfileString("S", "[x]", "v"));
    EXPECT_FALSE(Profile().WriteProfileString("S]", "k", "v"));
    EXPECT_FALSE(Profile().WriteProfileString(nullptr, "k", "v"));
    EXPECT_EQ(ReadFileBytes(Path()), before);
}

TEST_F(ProfileTest, AFailedWriteKeepsThePreviousProfile)
{
    EXPECT_TRUE(Profile().WriteProfileString("S", "k", "old"));
    const std::string before = ReadFileBytes(Path());

    // The new file cannot be written out in full (a file size limit stands in for a full disk).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
    // test process.
    rlimit oldLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    // The old file is 10 bytes ("[S]", "k=old" and two line ends) and the new one would need 33,
    // so it cannot fit. Only the soft limit is lowered, which lets the test raise it again.
    small.rlim_cur = before.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL written = Profile().WriteProfileString("S", "k", "a longer value than before");
    // The limit and handler are put back before the result is checked, since the limit would also
    // apply to files the test program itself writes.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(Path()), before);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), std::filesystem::directory_iterator()), 1);

    // A profile that exists but cannot be read is not replaced by one holding only the new key
    // (only checkable without root's rights).
    if (getuid() != 0) {
        // The folder stays writable, so it is the unreadable old content that has to stop the
        // write. The mode is restored afterwards for the last read.
        ASSERT_EQ(chmod(Path().c_str(), 0), 0);
        EXPECT_FALSE(Profile().WriteProfileString("S", "other", "x"));
        chmod(Path().c_str(), 0600);
    }
    EXPECT_EQ(Profile().GetProfileString("S", "k"), "old");
}

TEST_F(ProfileTest, WritingMakesTheProfileFolder)
{
    // Two folder levels are missing here, and one write has to make both.
    const std::string nested = m_dir.file("deeper/Vellumet/Vellumet.ini");
    platform::SetAppProfilePath(CString(nested));
    EXPECT_TRUE(Profile().WriteProfileInt("Setting", "Unit", 5));
    EXPECT_EQ(ReadFileBytes(nested), "[Setting]\nUnit=5\n");
}

TEST(PrivateProfileTest, ValuesDefaultsAndCutting)
{
    TempDir dir;
    const std::string file = dir.file("TARVO.INI");
    char buffer[16];

    // Missing file: the default, with its trailing blanks dropped.
    EXPECT_EQ(GetPrivateProfileString("Kestravon", "FNTNUM", "none  ", buffer, sizeof buffer, file.c_str()), 4u);
    EXPECT_STREQ(buffer, "none");
    EXPECT_EQ(GetPrivateProfileInt("Kestravon", "FNTNUM", 3, file.c_str()), 3u);

    EXPECT_TRUE(WritePrivateProfileString("Kestravon", "FNTNUM", "12", file.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("kestravon", "fntnum", 3, file.c_str()), 12u);

    EXPECT_TRUE(WritePrivateProfileString("CHFONTS", "宋体", "SimSun, x, y, 7", file.c_str()));
    // A value longer than the buffer is cut to nSize - 1 bytes, never inside a character.
    EXPECT_EQ(GetPrivateProfileString("CHFONTS", "宋体", "", buffer, 5, file.c_str()), 4u);
    EXPECT_STREQ(buffer, "SimS");
    // Each of these characters takes three bytes in UTF-8. A buffer of 8 leaves 7 for text, so two
    // characters (6 bytes) fit and the third is dropped whole.
    EXPECT_TRUE(WritePrivateProfileString("CHFONTS", "k", "一二三", file.c_str()));
    EXPECT_EQ(GetPrivateProfileString("CHFONTS", "k", "", buffer, 8, file.c_str()), 6u);
    EXPECT_STREQ(buffer, "一二");
    // Backslashes in the file name are separators.
    const std::string windowsName = dir.path() + "\\TARVO.INI";
    EXPECT_EQ(GetPrivateProfileInt("Kestravon", "FNTNUM", 0, windowsName.c_str()), 12u);
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.file("none/x.ini").c_str()));
}

TEST(PrivateProfileTest, KeyAndSectionLists)
{
    TempDir dir;
    const std::string file = dir.file("FONTLIST.INI");
    // Symbol has no value but is still listed as a key below.
    WriteFileBytes(file, "[ANSI FONT]\nArial=qxans000\nTimes=qxans001\nSymbol=\n[SYSCHINESE FONT]\n黑体=\n");
    char buffer[64];
    // A null key asks for the section's key names. The count includes the NUL after each name but
    // not the closing one: 6 + 6 + 7 = 19.
    DWORD n = GetPrivateProfileString("ANSI FONT", nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(ListToString(buffer, n + 1), "Arial|Times|Symbol||");
    n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(ListToString(buffer, n + 1), "ANSI FONT|SYSCHINESE FONT||");
    // Too small: cut, closed with two NULs, nSize - 2 returned.
    n = GetPrivateProfileString("ANSI FONT", nullptr, "", buffer, 10, file.c_str());
    EXPECT_EQ(n, 8u);
    // Eight bytes of the list remain, "Arial", its NUL and "Ti", followed by the two closing NULs.
    EXPECT_EQ(ListToString(buffer, 10), "Arial|Ti||");
    // A missing section gives an empty list.
    n = GetPrivateProfileString("NONE", nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buffer[0], '\0');

    // Deleting a section and writing it again, as the font installation does.
    EXPECT_TRUE(WritePrivateProfileString("ANSI FONT", nullptr, nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("ANSI FONT", "Courier", "qxans000", file.c_str()));
    // The section comes back at the end of the file, with none of its former keys.
    EXPECT_EQ(ReadFileBytes(file), "[SYSCHINESE FONT]\n黑体=\n[ANSI FONT]\nCourier=qxans000\n");
}
