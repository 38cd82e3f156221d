/*
 * Checks how program file names resolve between a shipped folder and the user's own folder.
 * Reading takes the user's copy if there is one and otherwise the shipped path, while writing
 * always resolves to the user's folder and seeds the file there first. The fixture points both
 * folders at temporary ones.
 */
#include "platform/core/folders.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_shipped.file("font"));
        platform::SetProgramFolder(CString(m_shipped.path()));
        // This subfolder is deliberately not created, so tests can see which calls make it.
        platform::SetUserDataFolder(CString(m_user.file("Vellumet")));
    }
    void TearDown() override
    {
        // The folder settings are process-wide and would otherwise still name this test's
        // temporary folders in the next test.
        platform::SetProgramFolder(CString());
        platform::SetUserDataFolder(CString());
    }

    TempDir m_shipped;
    TempDir m_user;
};

} // namespace

TEST(FoldersDefaultTest, FollowTheXdgFoldersAndTheExecutable)
{
    // Both XDG variables must be set in the environment, since a std::string cannot be built from
    // a null pointer.
    EXPECT_EQ(platform::GetUserDataFolder(), CString(std::string(std::getenv("XDG_DATA_HOME")) + "/Vellumet"));
    EXPECT_EQ(platform::GetUserConfigFolder(), CString(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Vellumet"));
    // A test executable is not installed: its program folder is its own folder.
    EXPECT_EQ(platform::GetProgramFolder(), CString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string()));
}

TEST_F(FoldersTest, ReadingPrefersTheUsersCopy)
{
    WriteFileBytes(m_shipped.file("ps.pre"), "shipped");
    EXPECT_EQ(platform::GetProgramFilePath("ps.pre", platform::FileUse::Read), CString(m_shipped.file("ps.pre")));
    // Nothing is made by reading.
    EXPECT_FALSE(std::filesystem::exists(m_user.file("Vellumet")));

    std::filesystem::create_directories(m_user.file("Vellumet"));
    WriteFileBytes(m_user.file("Vellumet/ps.pre"), "mine");
    EXPECT_EQ(platform::GetProgramFilePath("ps.pre", platform::FileUse::Read), CString(m_user.file("Vellumet/ps.pre")));
}

TEST_F(FoldersTest, WritingSeedsTheUsersCopyFromTheShippedFile)
{
    WriteFileBytes(m_shipped.file("font/qxfont.ini"), "[Fonts]\n");
    // The shipped file is read-only, so a seeded copy that kept its mode could not be rewritten
    // below by an ordinary user.
    chmod(m_shipped.file("font/qxfont.ini").c_str(), 0444);

    // The backslash counts as a folder separator, and the font subfolder is made along with the
    // copy.
    const CString path = platform::GetProgramFilePath("font\\qxfont.ini", platform::FileUse::Write);
    EXPECT_EQ(path, CString(m_user.file("Vellumet/font/qxfont.ini")));
    EXPECT_EQ(ReadFileBytes(path.str()), "[Fonts]\n");
    // The copy is the user's to write, and later calls leave it as the user changed it.
    WriteFileBytes(path.str(), "changed");
    EXPECT_EQ(platform::GetProgramFilePath("font/qxfont.ini", platform::FileUse::Write), path);
    EXPECT_EQ(ReadFileBytes(path.str()), "changed");
    EXPECT_EQ(platform::GetProgramFilePath("font/qxfont.ini", platform::FileUse::Read), path);
    EXPECT_EQ(ReadFileBytes(m_shipped.file("font/qxfont.ini")), "[Fonts]\n");

    // Without a shipped file only the folder is made.
    const CString fresh = platform::GetProgramFilePath("barcode", platform::FileUse::Write);
    EXPECT_EQ(fresh, CString(m_user.file("Vellumet/barcode")));
    EXPECT_TRUE(std::filesystem::is_directory(m_user.file("Vellumet")));
    EXPECT_FALSE(std::filesystem::exists(fresh.str()));
}

TEST_F(FoldersTest, NamesMustStayInsideTheFolder)
{
    // Empty, absolute and climbing names give an empty path; the last one reduces to ../outside.
    for (const char* name : {"", "/etc/passwd", "..\\outside", "font/../../outside"})
        for (platform::FileUse use : {platform::FileUse::Read, platform::FileUse::Write})
            EXPECT_TRUE(platform::GetProgramFilePath(name, use).IsEmpty()) << name;
    // A name with .. is accepted if it reduces to one inside the folder, and the shipped path is
    // returned even though no such file exists.
    EXPECT_EQ(platform::GetProgramFilePath("font/../Envelop.dat", platform::FileUse::Read), CString(m_shipped.file("Envelop.dat")));
}
