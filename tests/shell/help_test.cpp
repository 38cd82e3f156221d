// Help in the running program: Help Topics, Help (and F1) and Default Help open the user's
// guide shipped in the program folder through the desktop; without the guide, or when the
// desktop cannot open it, a message names the file and nothing opens. Context help (Shift+F1
// or the Standard bar's button) opens the guide at the section of the menu item, button,
// window or dialog clicked next, and F1 in a dialog at the dialog's; every section named is
// one the built guide has. The text bar's place-holder buttons have no function and show
// greyed.
#include "Dudoviza/dialogs/sinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/guideanchors.h"
#include "Dudoviza/frame/helpguide.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/core/folders.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/testing/dialogdriver.h"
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

TEST_F(HelpProgram, ContextHelpOpensTheGuideAtTheSectionOfWhatIsClicked)
{
    const std::string strGuide = InstallGuide();
    platform::ui::CBarDriver bars(Driver());
    CMainFrame* pFrame = Frame();
    auto expectOpenedAt = [&](const char* pszAnchor) {
        ASSERT_EQ(g_openedGuides.size(), 1u);
        EXPECT_EQ(g_openedGuides[0], std::string(platform::ui::LocalFileUrl(strGuide.c_str(), pszAnchor)));
        EXPECT_NE(g_openedGuides[0].find(std::string("#") + pszAnchor), std::string::npos) << g_openedGuides[0];
        g_openedGuides.clear();
    };

    // The Standard bar's button: a menu item then gives its help, not its command.
    bars.IdleUpdate();
    ASSERT_TRUE(bars.IsButtonEnabled(&pFrame->m_wndToolBar, ID_CONTEXT_HELP));
    bars.ClickButton(&pFrame->m_wndToolBar, ID_CONTEXT_HELP);
    EXPECT_TRUE(pFrame->m_bHelpMode);
    ASSERT_TRUE(Driver().ChooseMenuCommand(pFrame, ID_FILE_SAVE_AS));
    EXPECT_FALSE(pFrame->m_bHelpMode);
    expectOpenedAt(kGuideFiles);
    EXPECT_TRUE(Driver().Transcript().empty()) << "no Save As dialog";

    // Shift+F1, then a palette button: the tool stays as it was.
    Driver().PressKey(m_pView, VK_F1, MK_SHIFT);
    Driver().Pump();
    ASSERT_TRUE(pFrame->m_bHelpMode);
    const BOOL bRectangleChecked = bars.IsButtonChecked(&pFrame->m_wndPaletteBar, ID_TOOL_RECTANGLE);
    bars.ClickButton(&pFrame->m_wndPaletteBar, ID_TOOL_RECTANGLE);
    expectOpenedAt(kGuideShapes);
    bars.IdleUpdate();
    EXPECT_EQ(bars.IsButtonChecked(&pFrame->m_wndPaletteBar, ID_TOOL_RECTANGLE), bRectangleChecked);

    // A click on the drawing: the drawing window's section.
    Driver().PressKey(m_pView, VK_F1, MK_SHIFT);
    Driver().Click(m_pView, CPoint(40, 40));
    Driver().Pump();
    expectOpenedAt(kGuideShapes);

    // Escape leaves help mode without help, and commands act again.
    Driver().PressKey(m_pView, VK_F1, MK_SHIFT);
    Driver().PressKey(m_pView, VK_ESCAPE);
    Driver().Pump();
    EXPECT_FALSE(pFrame->m_bHelpMode);
    EXPECT_TRUE(g_openedGuides.empty());

    // F1 in a dialog opens the dialog's section.
    Driver().AnswerDialog([&](CWnd* pDialog) {
        Driver().PressKey(nullptr, VK_F1);
        Driver().Pump();
        pDialog->SendMessage(WM_COMMAND, IDCANCEL);
    });
    Driver().SendCommand(pFrame, ID_TOOL_SINECURVE);
    Driver().Pump();
    expectOpenedAt(kGuideRosette);
}

// F1 in each dialog the guide shows opens the guide at that dialog's section (these opened it
// at its start).
TEST_F(HelpProgram, F1InTheGuidesDialogsOpensTheirSections)
{
    const std::string strGuide = InstallGuide();
    // Export asks only when there is something to export.
    auto* pLine = new CPolyLine;
    pLine->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    pLine->m_PointList.AddTail(CPLPoint(CFPoint(100, 50), PL_LINETO));
    Drawing()->AddItem(pLine);
    struct Case {
        const char* name;
        UINT nCommand;
        const char* pszAnchor;
    } cases[] = {
        {"Array around a Circle", ID_ARRAY_CIRCLE, kGuideRosette}, {"Array around an Ellipse", ID_ARRAY_ELLIPSE, kGuideRosette},
        {"Array", ID_ARRAY, kGuideRosette},        {"Lace", ID_LACE, kGuideLace},
        {"Export", ID_FILE_EXPORT, kGuideFiles},   {"Page Setup", ID_PAGE_SETUP, kGuideFiles},
        {"Print", ID_FILE_PRINT, kGuideFiles},     {"Bar Codes", ID_BARCODES, kGuideBarcodes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_openedGuides.clear();
        bool bAnswered = false;
        Driver().AnswerDialog([&](CWnd* pDialog) {
            bAnswered = true;
            Driver().PressKey(nullptr, VK_F1);
            Driver().Pump();
            pDialog->SendMessage(WM_COMMAND, IDCANCEL);
        });
        Driver().SendCommand(m_pView, c.nCommand);
        Driver().Pump();
        ASSERT_TRUE(bAnswered);
        ASSERT_EQ(g_openedGuides.size(), 1u);
        EXPECT_EQ(g_openedGuides[0], std::string(platform::ui::LocalFileUrl(strGuide.c_str(), c.pszAnchor)));
    }
}

TEST_F(HelpProgram, EverySectionHelpNamesIsInTheBuiltGuide)
{
    const std::string strPage = testsupport::ReadFileBytes(VELLUMET_GUIDE_PAGE);
    ASSERT_FALSE(strPage.empty());
    for (const CString& strAnchor : GuideAnchors()) {
        EXPECT_NE(strPage.find("id=\"" + std::string(strAnchor.c_str()) + "\""), std::string::npos) << strAnchor.c_str();
    }
    // The dialog's and a command's section; a context the guide does not treat has none.
    EXPECT_EQ(GuideAnchorOf(HID_BASE_RESOURCE + IDD_SINE_DIALOG), kGuideRosette);
    EXPECT_EQ(GuideAnchorOf(HID_BASE_COMMAND + ID_LACE), kGuideLace);
    EXPECT_TRUE(GuideAnchorOf(HID_BASE_COMMAND + ID_GUIDELINE_DRAG).IsEmpty());
    EXPECT_TRUE(GuideAnchorOf(0).IsEmpty());
}

TEST_F(HelpProgram, TheTextBarPlacesAreGreyed)
{
    platform::ui::CBarDriver bars(Driver());
    CMainFrame* pFrame = Frame();
    // The text bar laid out vertically shows its place-holder buttons.
    pFrame->m_wndTextBar.HideCombos();
    bars.IdleUpdate();
    EXPECT_TRUE(bars.IsButtonEnabled(&pFrame->m_wndToolBar, ID_APP_ABOUT));
    for (UINT nID : {ID_TEXTBAR_FONTPLACE, ID_TEXTBAR_SIZEPLACE, ID_TEXTBAR_FIND}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(Driver().UpdateCommand(pFrame, nID, TRUE).bEnabled);
        if (pFrame->m_wndTextBar.CommandToIndex(nID) != -1) {
            EXPECT_FALSE(bars.IsButtonEnabled(&pFrame->m_wndTextBar, nID));
        }
    }
    pFrame->m_wndTextBar.ShowCombos();
}

} // namespace
