// The About box: Help's About opens it; its label waits, flashes its background in random
// colours and blinks its text, switching every few shared ticks, and a click stops it; its
// links underline under the pointer and open their addresses (the support link as mail).
#include "Dudoviza/frame/aboutdlg.h"
#include "Dudoviza/frame/hyperlink.h"
#include "Dudoviza/frame/label.h"
#include "Dudoviza/frame/splashwnd.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/winapp.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using programtest::ProgramTest;

// Holds the addresses the links asked to open, in click order. It is global because the opener
// installed in SetUp is a plain function with no object to write to.
std::vector<std::string> g_opened;

// Stands in for the real opener and reports success, so a click on a link leaves an entry in
// g_opened.
BOOL RecordOpened(const CString& strUrl)
{
    g_opened.emplace_back(strUrl.c_str());
    return TRUE;
}

class AboutBox : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        g_opened.clear();
        platform::ui::SetUrlOpener(RecordOpened);
    }
    void TearDown() override
    {
        // Takes the recorder out again, because the opener is set for the whole process and a
        // later test must not write into g_opened.
        platform::ui::SetUrlOpener(nullptr);
        ProgramTest::TearDown();
    }
};

class LabelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests can
        // use m_label without checking that it was created.
        ASSERT_TRUE(m_driver.CreateTopLevel(&m_parent, CRect(0, 0, 300, 100)));
        ASSERT_TRUE(m_label.Create("Vellumet v0.90", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 40), &m_parent, 1380));
    }
    // Sends the timer message directly, so one call is one tick and no test waits for real time.
    void Tick() { m_label.SendMessage(WM_TIMER, kLabelTimerId); }
    CString Text()
    {
        CString str;
        m_label.GetWindowText(str);
        return str;
    }

    // Declared first and so destroyed last, after the label and its parent window.
    platform::ui::CTestDriver m_driver;
    CWnd m_parent;
    CLabel m_label;
};

TEST_F(LabelWindow, ClicksAndTicksDriveTheFlashing)
{
    m_label.ChangeTextColour(RGB(255, 255, 0)).ChangeFlashMode(kFlashWaiting).KeepText(CString());
    EXPECT_EQ(m_label.m_strText, "Vellumet v0.90");
    EXPECT_TRUE(m_label.m_bTimer);
    // Without SS_NOTIFY a static control lets the mouse through to its parent, and the click that
    // starts the flashing would not reach the label.
    EXPECT_NE(m_label.GetStyle() & SS_NOTIFY, 0u);
    Tick();
    EXPECT_EQ(m_label.m_nFlashMode, kFlashWaiting) << "waiting: ticks change nothing";

    m_driver.Click(&m_label, CPoint(5, 5));
    EXPECT_EQ(m_label.m_nFlashMode, kFlashBack);
    // Background ticks until the shared counter switches to text blinking.
    int nTicks = 0;
    // The counter is shared by the labels, so its value here depends on what ran earlier. The
    // limit of two full rounds ends the loop even if the mode never changes, and the ASSERT below
    // then reports it.
    while (m_label.m_nFlashMode == kFlashBack && nTicks < 2 * (kLabelSwitchTick + 1)) {
        Tick();
        ++nTicks;
        EXPECT_EQ(Text(), "Vellumet v0.90");
        EXPECT_NE(m_label.m_hBackBrush, nullptr);
    }
    EXPECT_EQ(CLabel::GetTickCounter(), kLabelSwitchTick);
    ASSERT_EQ(m_label.m_nFlashMode, kFlashText);
    // The background phase must leave the text colour as it was set at the start.
    EXPECT_EQ(m_label.m_crText, RGB(255, 255, 0));
    // Text ticks: blank and shown in turn, back to the background after a full round.
    std::vector<bool> shown;
    // The counter stands at kLabelSwitchTick here, so kLabelSwitchTick + 1 ticks take it through
    // one round to the next switch. The checks below read three entries, so kLabelSwitchTick must
    // be at least 2.
    for (int i = 0; i < kLabelSwitchTick + 1; ++i) {
        Tick();
        shown.push_back(!Text().IsEmpty());
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_EQ(m_label.m_nFlashMode, kFlashBack);

    // A click while flashing stops it and shows the text.
    m_driver.Click(&m_label, CPoint(5, 5));
    EXPECT_EQ(m_label.m_nFlashMode, kFlashWaiting);
    EXPECT_EQ(Text(), "Vellumet v0.90");
}

TEST_F(LabelWindow, LookChangesKeepTheirValues)
{
    m_label.ChangeHeight(20).ChangeWeight(TRUE).ChangeItalic(TRUE).ChangeUnderline(TRUE).ChangeFace("Sans");
    // A negative lfHeight asks GDI for a character height, a positive one for the height of the
    // whole cell.
    EXPECT_EQ(m_label.m_lf.lfHeight, -20);
    EXPECT_EQ(m_label.m_lf.lfWeight, 700);
    EXPECT_EQ(m_label.m_lf.lfItalic, 1);
    EXPECT_EQ(m_label.m_lf.lfUnderline, 1);
    EXPECT_STREQ(m_label.m_lf.lfFaceName, "Sans");
    m_label.ChangeWeight(FALSE).ChangeSunken(TRUE).ChangeBorder(TRUE);
    EXPECT_EQ(m_label.m_lf.lfWeight, 400);
    EXPECT_NE(m_label.GetExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_NE(m_label.GetStyle() & WS_BORDER, 0u);
    m_label.ChangeSunken(FALSE);
    EXPECT_EQ(m_label.GetExStyle() & WS_EX_STATICEDGE, 0u);
    m_label.StartTextFlash(TRUE);
    EXPECT_EQ(m_label.m_nFlashMode, kFlashText);
    m_label.StartTextFlash(FALSE);
    EXPECT_FALSE(m_label.m_bTimer);
}

TEST_F(AboutBox, HelpAboutShowsTheBoxWithItsLinks)
{
    ASSERT_TRUE(Start());
    // An ASSERT inside the lambda leaves the lambda but not the test, so this flag shows that the
    // checks ran to their end.
    bool bChecked = false;
    Driver().AnswerDialog([&](CWnd* pDlg) {
        auto* pAbout = dynamic_cast<CAboutDlg*>(pDlg);
        ASSERT_NE(pAbout, nullptr);
        EXPECT_EQ(pAbout->m_label.m_nFlashMode, kFlashWaiting);
        EXPECT_EQ(pAbout->m_label.m_strText, "Vellumet v0.90");
        EXPECT_EQ(pAbout->m_label.m_lf.lfHeight, -20);
        auto* pSupport = dynamic_cast<CHyperlinkStatic*>(pDlg->GetDlgItem(IDC_ABOUT_SUPPORT));
        auto* pWeb = dynamic_cast<CHyperlinkStatic*>(pDlg->GetDlgItem(IDC_ABOUT_WEB));
        ASSERT_NE(pSupport, nullptr);
        ASSERT_NE(pWeb, nullptr);
        // The underline follows the pointer: on over the link, off when it leaves.
        Driver().MouseMove(pSupport, CPoint(3, 3));
        EXPECT_TRUE(pSupport->IsUnderlined());
        EXPECT_EQ(CWnd::GetCapture(), pSupport);
        // The point lies left of the link. The link hears of this move because it holds the
        // capture, and it must give the capture up then.
        Driver().MouseMove(pSupport, CPoint(-20, 40));
        EXPECT_FALSE(pSupport->IsUnderlined());
        EXPECT_NE(CWnd::GetCapture(), pSupport);
        Driver().Click(pSupport, CPoint(3, 3));
        Driver().Click(pWeb, CPoint(3, 3));
        bChecked = true;
        Driver().ClickButton(pDlg, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_APP_ABOUT));
    Driver().Pump();
    EXPECT_TRUE(bChecked);
    ASSERT_EQ(g_opened.size(), 2u);
    // rfind with position 0 can match just at the start, so this is a test for the prefix.
    EXPECT_EQ(g_opened[0].rfind("mailto:", 0), 0u) << g_opened[0];
    EXPECT_NE(g_opened[0].find('@'), std::string::npos);
    EXPECT_EQ(g_opened[1].rfind("https://", 0), 0u) << g_opened[1];
    EXPECT_FALSE(CSplashWnd::IsEnabled());
    EXPECT_EQ(CSplashWnd::GetShown(), nullptr) << "start-up never shows a splash window";
}

} // namespace
