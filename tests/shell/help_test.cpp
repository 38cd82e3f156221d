// Help in the running program: Help Topics, Help (and F1) and Default Help open the user's
// guide shipped in the program folder through the desktop; without the guide, or when the
// desktop cannot open it, a message names the file and nothing opens. Context help and the
// text bar's place-holder buttons have no function and show greyed.
#include "Dudoviza/shell/frame/commandids.h"
#include "Dudoviza/shell/frame/helpguide.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/core/folders.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/testing/bardriver.h"
#include "platform/ui/toolbar.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_openedGuides;
BOOL g_bDesktopOpens = TRUE;

BOOL RecordGuideOpened(const CString& strUrl)
{
    g_openedGuides.emplace_back(strUrl.c_str());
    return g_bDesktopOpens;
}

class HelpProgram : public programtest::ViewProgramTest {
protected:
    void SetUp() override
    {
        ViewProgramTest::SetUp();
        g_openedGuides.clear();
        g_bDesktopOpens = TRUE;
        platform::ui::SetUrlOpener(RecordGuideOpened);
        platform::SetProgramFolder(m_dir.file("program").c_str());
    }
    void TearDown() override
    {
        platform::SetProgramFolder("");
        platform::ui::SetUrlOpener(nullptr);
        ViewProgramTest::TearDown();
    }
    // The guide as an installation ships it; its path.
    std::string InstallGuide()
    {
        fs::create_directories(m_dir.file("program/guide"));
        const std::string strGuide = m_dir.file("program/guide/guide.html");
        testsupport::WriteFileBytes(strGuide, "<html><body><h1>Vellumet</h1></body></html>\n");
        return strGuide;
    }
    std::string LastMessage() const
    {
        const auto& transcript = Driver().Transcript();
        return transcript.empty() ? std::string() : std::string(transcript.back().strText);
    }
};

TEST_F(HelpProgram, EveryHelpCommandAndF1OpenTheGuide)
{
    const std::string strGuide = InstallGuide();
    for (UINT nID : {ID_HELP_FINDER, ID_HELP, ID_DEFAULT_HELP}) {
        SCOPED_TRACE(nID);
        g_openedGuides.clear();
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), nID));
        ASSERT_EQ(g_openedGuides.size(), 1u);
        EXPECT_TRUE(fs::equivalent(g_openedGuides[0], strGuide)) << g_openedGuides[0];
    }
    g_openedGuides.clear();
    Driver().PressKey(m_pView, VK_F1);
    Driver().Pump();
    ASSERT_EQ(g_openedGuides.size(), 1u);
    EXPECT_TRUE(fs::equivalent(g_openedGuides[0], strGuide)) << g_openedGuides[0];
    EXPECT_TRUE(Driver().Transcript().empty());
}

TEST_F(HelpProgram, AGuideThatCannotBeOpenedIsNamedInAMessage)
{
    // Not installed: the message says where the guide was looked for.
    EXPECT_TRUE(FindUserGuide().IsEmpty());
    Driver().AnswerMessageBox(IDOK);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_HELP));
    EXPECT_TRUE(g_openedGuides.empty());
    EXPECT_NE(LastMessage().find("not installed"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("guide/guide.html"), std::string::npos) << LastMessage();

    // Installed, but the desktop has no program for it.
    const std::string strGuide = InstallGuide();
    g_bDesktopOpens = FALSE;
    Driver().AnswerMessageBox(IDOK);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_HELP_FINDER));
    EXPECT_EQ(g_openedGuides.size(), 1u);
    EXPECT_NE(LastMessage().find("could not be opened"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find(strGuide), std::string::npos) << LastMessage();
    EXPECT_EQ(Driver().Unanswered(), 0);
}

TEST_F(HelpProgram, ContextHelpAndTheTextBarPlacesAreGreyed)
{
    platform::ui::CBarDriver bars(Driver());
    CMainFrame* pFrame = Frame();
    // The text bar laid out vertically shows its place-holder buttons.
    pFrame->m_wndTextBar.HideCombos();
    bars.IdleUpdate();
    ASSERT_NE(pFrame->m_wndToolBar.CommandToIndex(ID_CONTEXT_HELP), -1);
    EXPECT_FALSE(bars.IsButtonEnabled(&pFrame->m_wndToolBar, ID_CONTEXT_HELP));
    EXPECT_TRUE(bars.IsButtonEnabled(&pFrame->m_wndToolBar, ID_APP_ABOUT));
    for (UINT nID : {ID_TEXTBAR_FONTPLACE, ID_TEXTBAR_SIZEPLACE, ID_TEXTBAR_FIND}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(Driver().UpdateCommand(pFrame, nID, TRUE).bEnabled);
        if (pFrame->m_wndTextBar.CommandToIndex(nID) != -1) {
            EXPECT_FALSE(bars.IsButtonEnabled(&pFrame->m_wndTextBar, nID));
        }
    }
    EXPECT_FALSE(Driver().UpdateCommand(pFrame, ID_CONTEXT_HELP, TRUE).bEnabled);
    pFrame->m_wndTextBar.ShowCombos();
}

} // namespace
