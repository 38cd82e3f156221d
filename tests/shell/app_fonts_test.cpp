/*
 * Checks the profile that tells the font engine where its fonts are: its exact bytes, the refusal
 * when the target folder is missing, and the place start-up chooses for it. The tests write into a
 * temporary folder, read the bytes back and split them with CrlfLines, so line ends are checked
 * along with the text. The start-up test changes the user data folder, the current directory and
 * the profile name, which belong to the whole process, and sets them again before it ends.
 */
#include "Dudoviza/frame/fontprofile.h"
#include "Dudoviza/frame/orvantaapp.h"

#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "platform/core/textcodec.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Returns the lines without their ends and fails the test if text follows the last one. For
// "a\r\nb" it returns "a" and reports a failure, as start is 3 and the size is 4.
std::vector<std::string> CrlfLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

} // namespace

TEST(FontProfileTest, TenLinesReplaceAnOlderLongerFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("qxfont.ini");
    // The old file is longer than the new one, so a write that did not cut it off would leave
    // extra text behind.
    testsupport::WriteFileBytes(path, std::string(5000, 'x') + "\r\n[Old]\r\nKEY = 1\r\n");

    ASSERT_TRUE(WriteFontProfile(path.c_str(), "/data/font", 70000));

    const std::vector<std::string> lines = CrlfLines(testsupport::ReadFileBytes(path));
    const std::vector<std::string> want = {
        "[Kestravon]",
        "STYLENAME = /data/font",
        "FONT = /data/font/Wide",
        "FNTNUM = 4464", // the count as a 16-bit value
        "ENUMBER = 73",
        "FNUMBER = 9",
        "FontDefaultUnit = 3",
        "[FONT NAME]",
        "English = \"Arial\"",
        platform::Gb18030FromUtf8("Chinese = \"书宋(简)\""),
    };
    EXPECT_EQ(lines, want);
    // The expected line above goes through the codec, so the bytes are also spelled out here to
    // catch an error in the codec itself.
    EXPECT_EQ(lines.back(), "Chinese = \"\xCA\xE9\xCB\xCE(\xBC\xF2)\"");
}

TEST(FontProfileTest, UnwritablePlaceWritesNothing)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(WriteFontProfile(dir.file("missing/qxfont.ini").c_str(), "/f", 1));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// The font folder goes to the user's data folder, never next to the folder the program was
// started from, and the engine reads the profile written there.
TEST(FontProfileTest, StartUpWritesIntoTheUserDataFolder)
{
    testsupport::TempDir dir;
    const std::string start = dir.file("start");
    const std::string data = dir.file("data");
    std::filesystem::create_directories(start);
    platform::SetUserDataFolder(data.c_str());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(start);
    {
        // The block ends the application object while the data folder and the current directory
        // are still those of the test.
        COrvantaApp app;
        app.InitFontConfiguration();
    }
    std::filesystem::current_path(previous);
    const std::string profile = data + "/font/qxfont.ini";
    // This is the folder beside start, where a path relative to the parent of the current
    // directory would lead.
    EXPECT_FALSE(std::filesystem::exists(dir.file("font")));
    EXPECT_FALSE(std::filesystem::exists(start + "/font"));
    ASSERT_TRUE(std::filesystem::exists(profile));
    EXPECT_EQ(std::string(GetTarvoPath()), profile);
    EXPECT_EQ(CrlfLines(testsupport::ReadFileBytes(profile))[1], "STYLENAME = " + data + "/font");
    EXPECT_EQ(std::string(GetWideFolder(profile.c_str())), data + "/font/Wide");
    platform::SetUserDataFolder("");
    SetProfileName("");
}
