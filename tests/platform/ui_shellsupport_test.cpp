// What the program reads from its command line, and the clipboard round trip of text and of
// a format the program registers.
#include "platform/core/globalmem.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commandlineinfo.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/winapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One row: the arguments after the program name, and what the parse must yield from them.
struct CommandLineCase {
    std::vector<const char*> args;
    int nShellCommand;
    const char* pszFile;
    BOOL bEmbedded;
    BOOL bAutomated;
};

TEST(UiCommandLine, ArgumentsBecomeTheShellCommand)
{
    testsupport::TempDir dir;
    // Made on disk so that the table has an absolute path to a file that exists beside the made-up
    // ones.
    const std::string existing = dir.file("drawing.vlm");
    testsupport::WriteFileBytes(existing, "x");
    const CommandLineCase cases[] = {
        {{}, CCommandLineInfo::FileNew, "", FALSE, FALSE},
        {{"a.vlm"}, CCommandLineInfo::FileOpen, "a.vlm", FALSE, FALSE},
        {{"/Embedding"}, CCommandLineInfo::FileNew, "", TRUE, FALSE},
        {{"-Automation"}, CCommandLineInfo::FileNew, "", FALSE, TRUE},
        {{"/automation", "b.vlm"}, CCommandLineInfo::FileOpen, "b.vlm", FALSE, TRUE},
        {{"/p", "c.vlm"}, CCommandLineInfo::FilePrint, "c.vlm", FALSE, FALSE},
        // An absolute path is a file, not a switch, even when it is one word long.
        {{existing.c_str()}, CCommandLineInfo::FileOpen, existing.c_str(), FALSE, FALSE},
        {{"/tmp/nowhere/d.vlm"}, CCommandLineInfo::FileOpen, "/tmp/nowhere/d.vlm", FALSE, FALSE},
    };
    // One application object serves every row, so each call to SetCommandLineArguments has to
    // replace the arguments of the row before.
    CWinApp app("CommandLineTest");
    for (const CommandLineCase& c : cases) {
        // Element 0 is the program's name, so a row without arguments still passes a count of 1.
        std::vector<char*> argv{const_cast<char*>("vellumet")};
        for (const char* pszArg : c.args)
            argv.push_back(const_cast<char*>(pszArg));
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        app.SetCommandLineArguments(static_cast<int>(argv.size()), argv.data());
        // Fresh for each row; a flag set by "/Embedding" would otherwise carry over into the next.
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
        EXPECT_EQ(info.m_strFileName, c.pszFile);
        EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded);
        EXPECT_EQ(info.m_bRunAutomated, c.bAutomated);
    }
}

// Copies as many bytes as GlobalSize reports instead of stopping at a zero, so binary data comes
// back whole. The block stays with its owner: it is unlocked, not freed.
std::string BlockBytes(HANDLE hMem)
{
    const auto* p = static_cast<const char*>(GlobalLock(hMem));
    std::string bytes(p, GlobalSize(hMem));
    GlobalUnlock(hMem);
    return bytes;
}

// The block is the caller's until SetClipboardData accepts it. The clipboard wants movable memory,
// whose handle is no pointer, hence the lock around the copy.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(hMem), bytes.data(), bytes.size());
    GlobalUnlock(hMem);
    return hMem;
}

TEST(UiClipboard, ARegisteredFormatAndTextMakeTheRoundTrip)
{
    platform::ui::CTestDriver driver;
    const UINT nFormat = RegisterClipboardFormat("Vellumet Drawing Items");
    EXPECT_GE(nFormat, CF_REGISTERED_FIRST);
    // Names match without regard to case, so both spellings share one number.
    EXPECT_EQ(RegisterClipboardFormat("vellumet drawing items"), nFormat);
    EXPECT_NE(RegisterClipboardFormat("Another"), nFormat);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    // Binary data with zero bytes, as an archive holds them.
    const std::string archive("\x01\x00\xff\x00tail", 8);
    HGLOBAL hData = BlockOf(archive);
    // The refused call leaves the block with the test, which is why the same handle can be offered
    // again below. Once accepted it belongs to the clipboard and must not be freed here.
    EXPECT_EQ(SetClipboardData(nFormat, hData), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(nFormat, hData), hData);
    // Seven bytes: two characters of three bytes each in UTF-8, and the closing zero that CF_TEXT
    // needs.
    EXPECT_NE(SetClipboardData(CF_TEXT, BlockOf(std::string("文本\0", 7))), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(nFormat));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Registered above, but nothing was put under it: a known format is not yet an available one.
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Another")));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle remains the clipboard's, so it has to be read before EmptyClipboard gives the
    // block up.
    HANDLE hRead = GetClipboardData(nFormat);
    ASSERT_NE(hRead, nullptr);
    EXPECT_EQ(BlockBytes(hRead), archive);
    HANDLE hText = GetClipboardData(CF_TEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(hText)), "文本");
    GlobalUnlock(hText);

    // Emptying takes every format away.
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(nFormat));
}

} // namespace
