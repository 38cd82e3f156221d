// The program started in the test process: its application object over a profile and data
// folder of the test's own, InitInstance with the given arguments, and its main frame.
#pragma once

#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/shell/frame/mainframe.h"
#include "Dudoviza/shell/frame/orvantaapp.h"
#include "Dudoviza/shell/frame/orvantaview.h"

#include "platform/core/folders.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/screen.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace programtest {

constexpr platform::ScreenMetrics kScreen{1280, 1024, 96, 96, 32};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&kScreen);
        platform::SetAppProfilePath(ProfilePath().c_str());
        platform::SetUserDataFolder(m_dir.file("data").c_str());
    }
    void TearDown() override
    {
        Stop();
        platform::SetUserDataFolder("");
        platform::SetAppProfilePath("");
        platform::PinScreenMetrics(nullptr);
    }

    // Makes the application object and runs its start-up with the arguments.
    BOOL Start(const std::vector<std::string>& arguments = {})
    {
        Stop();
        m_pApp = std::make_unique<COrvantaApp>();
        m_pDriver = std::make_unique<platform::ui::CTestDriver>();
        std::vector<char*> argv = {const_cast<char*>("vellumet")};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        m_pApp->SetCommandLineArguments(static_cast<int>(argv.size()), argv.data());
        const BOOL bStarted = m_pApp->InitInstance();
        m_pDriver->Pump();
        return bStarted;
    }
    // Closes the main frame as the user does, then the exit step of the loop.
    void Stop()
    {
        if (!m_pApp)
            return;
        // A changed drawing asks whether to save it: No, so that the frame and the tools it
        // registered go whatever the test did.
        if (CMainFrame* pFrame = Frame(); pFrame != nullptr) {
            m_pDriver->AnswerMessageBox(IDNO);
            pFrame->SendMessage(WM_CLOSE);
        }
        m_pDriver->Pump();
        m_pApp->ExitInstance();
        m_pDriver.reset();
        m_pApp.reset();
    }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_pApp ? m_pApp->m_pMainWnd : nullptr); }
    platform::ui::CTestDriver& Driver() { return *m_pDriver; }
    COrvantaApp& App() { return *m_pApp; }
    std::string ProfilePath() const { return m_dir.file("Vellumet.ini"); }
    std::string ProfileText() const { return testsupport::ReadFileBytes(ProfilePath()); }

    testsupport::TempDir m_dir;
    std::unique_ptr<COrvantaApp> m_pApp;
    std::unique_ptr<platform::ui::CTestDriver> m_pDriver;
};

// The program started in English with its first drawing's view at hand; the drawing is marked
// unchanged at the end so that closing the frame asks nothing whatever the test did.
class ViewProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        platform::SetLanguage(platform::Language::English);
        ASSERT_TRUE(Start());
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        ASSERT_NE(pChild, nullptr);
        m_pView = dynamic_cast<COrvantaView*>(pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        if (Frame() != nullptr && m_pView != nullptr)
            m_pView->GetDocument()->SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
        platform::UseLocaleLanguage();
    }

    CAllLayer* Drawing() { return m_pView->GetDocument()->GetCurAllLayer(); }
    CUndoManager& Undo() { return m_pView->GetDocument()->GetUndoManager(); }

    COrvantaView* m_pView = nullptr;
};

} // namespace programtest
