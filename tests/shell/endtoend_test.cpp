// The program from its start to its end, in the test process: a drawing written by the sample
// drawing tool is opened from the command line, zoomed, scrolled, saved under another name and
// the program closed; the saved file must be the bytes that were opened, and the profile must
// keep the window, the recent files and the settings. Also: a start without a file makes a new
// drawing, and the embedding and automation switches end the start-up without a window.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/recentfilelist.h"
#include "Dudoviza/frame/windowplacement.h"
#include "tests/shell/programtest.h"
#include "tests/support/runcommand.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using programtest::ProgramTest;

class EndToEndTest : public ProgramTest {
protected:
    // A drawing of every kind of content, written through the document model by the tool.
    std::string WriteSample(const std::string& name, const std::string& count = "")
    {
        const std::string path = m_dir.file(name);
        int nExit = -1;
        testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " '" + path + "' " + count, &nExit);
        EXPECT_EQ(nExit, 0);
        return path;
    }
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
};

} // namespace

TEST_F(EndToEndTest, OpenZoomScrollSaveAndExitKeepTheFileAndTheProfile)
{
    const std::string sample = WriteSample("sample.vlm");
    const std::string original = testsupport::ReadFileBytes(sample);
    ASSERT_TRUE(Start({sample}));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_TRUE(Frame()->IsZoomed());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    COrvantaDoc* pDoc = pView->GetDocument();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pDoc->GetCurAllLayer(), nullptr);
    EXPECT_EQ(pDoc->GetCurAllLayer()->m_LayerList.GetCount(), 2);
    EXPECT_EQ(pDoc->m_LocateTool.m_GuideLineList.GetCount(), 2);

    // Zoom in twice through the zoom bar's command, then scroll a line and a page.
    const double dPageZoom = pView->GetZoomScaleX();
    Driver().SendCommand(Frame(), ID_VIEW_ZOOMIN);
    Driver().SendCommand(Frame(), ID_VIEW_ZOOMIN);
    Driver().Pump();
    EXPECT_GT(pView->GetZoomScaleX(), dPageZoom);
    const int nBefore = pView->GetScrollPos(SB_VERT);
    pView->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    pView->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    pView->SendMessage(WM_HSCROLL, SB_LINERIGHT);
    Driver().Pump();
    EXPECT_NE(pView->GetScrollPos(SB_VERT), nBefore);
    EXPECT_FALSE(pDoc->IsModified());

    const std::string saved = m_dir.file("saved.vlm");
    Driver().AnswerFileDialog(saved.c_str());
    Driver().SendCommand(Frame(), ID_FILE_SAVE_AS);
    Driver().Pump();
    EXPECT_EQ(testsupport::ReadFileBytes(saved), original);

    Driver().SendCommand(Frame(), ID_APP_EXIT);
    Driver().Pump();
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(Driver().Unanswered(), 0);
    Stop();

    const CString strPlacement = platform::AppProfile().GetProfileString("Settings", "WindowPos");
    WINDOWPLACEMENT wp;
    EXPECT_TRUE(ParseWindowPlacement(strPlacement, wp)) << strPlacement;
    EXPECT_STREQ(platform::AppProfile().GetProfileString("Recent File List", "File1"), saved.c_str());
    EXPECT_STREQ(platform::AppProfile().GetProfileString("Recent File List", "File2"), sample.c_str());
    EXPECT_STREQ(platform::AppProfile().GetProfileString("Setting", "Nudge"), "7.2");
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("data/font/qxfont.ini")));
}

TEST_F(EndToEndTest, StartWithoutAFileMakesANewDrawing)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CAllLayer* pAll = pView->GetDocument()->GetCurAllLayer();
    ASSERT_NE(pAll, nullptr);
    ASSERT_EQ(pAll->m_LayerList.GetCount(), 1);
    EXPECT_STREQ(pAll->m_LayerList.GetHead()->GetName(), "BackGround");
}

TEST_F(EndToEndTest, EmbeddingAndAutomationEndWithoutAWindow)
{
    for (const char* pszSwitch : {"/Embedding", "-Automation"}) {
        SCOPED_TRACE(pszSwitch);
        ASSERT_TRUE(Start({pszSwitch}));
        EXPECT_EQ(Frame(), nullptr);
        Stop();
    }
}

namespace {

// The process catches the signal (its handler is installed once the message loop runs).
bool CatchesSignal(pid_t pid, int nSignal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (nSignal - 1)) & 1;
    }
    return false;
}

// Waits for the child to end; false when it is still running after the time given.
bool WaitForExit(pid_t pid, int& rStatus, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &rStatus, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

// The real executable, as the desktop starts it: SIGTERM closes it as the user would, with
// status 0, after it wrote its profile and font profile.
TEST_F(EndToEndTest, TheProgramEndsOnSigtermAfterWritingItsProfile)
{
    const std::string sample = WriteSample("signal.vlm");
    const std::string config = m_dir.file("home/config");
    const std::string data = m_dir.file("home/data");
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(data);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(VELLUMET_PROGRAM, "vellumet", sample.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!CatchesSignal(pid, SIGTERM) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(CatchesSignal(pid, SIGTERM)) << "the program did not reach its message loop";
    kill(pid, SIGTERM);
    int nStatus = 0;
    if (!WaitForExit(pid, nStatus, std::chrono::seconds(60))) {
        kill(pid, SIGKILL);
        waitpid(pid, &nStatus, 0);
        FAIL() << "the program did not end on SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);

    CProfile profile((config + "/Vellumet/Vellumet.ini").c_str());
    WINDOWPLACEMENT wp;
    const CString strPlacement = profile.GetProfileString("Settings", "WindowPos");
    EXPECT_TRUE(ParseWindowPlacement(strPlacement, wp)) << strPlacement;
    EXPECT_STREQ(profile.GetProfileString("Recent File List", "File1"), sample.c_str());
    EXPECT_STREQ(profile.GetProfileString("Setting", "Undo Steps"), "10");
    EXPECT_TRUE(std::filesystem::exists(data + "/Vellumet/font/qxfont.ini"));
}
