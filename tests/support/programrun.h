// The program started in this process under the test driver, for the tests, the program
// benchmark and the screenshots tool: its application object, InitInstance with the given
// arguments, and closing it as the user does. The caller sets the profile, data folder and
// screen it runs over.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "platform/ui/testing/testdriver.h"

#include <memory>
#include <string>
#include <vector>

class CProgramRun {
public:
    CProgramRun() = default;
    ~CProgramRun() { Stop(); }
    CProgramRun(const CProgramRun&) = delete;
    CProgramRun& operator=(const CProgramRun&) = delete;

    // Makes the application object and runs its start-up with the arguments; what start-up
    // returned.
    BOOL Start(const std::vector<std::string>& arguments = {})
    {
        Stop();
        m_savedDefaults = DocumentDefaults();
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
    // Closes the main frame as the user does, then the exit step of the loop. A changed
    // drawing asks whether to save it: No, so that the frame and the tools it registered go
    // whatever was done to it.
    void Stop()
    {
        if (!m_pApp)
            return;
        if (CMainFrame* pFrame = Frame(); pFrame != nullptr) {
            m_pDriver->AnswerMessageBox(IDNO);
            pFrame->SendMessage(WM_CLOSE);
        }
        m_pDriver->Pump();
        m_pApp->ExitInstance();
        m_pDriver.reset();
        m_pApp.reset();
        // The program hands its settings to every document of the process; the next test's
        // documents start from what they were before this run.
        DocumentDefaults() = m_savedDefaults;
    }

    BOOL IsRunning() const { return m_pApp != nullptr; }
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_pApp ? m_pApp->m_pMainWnd : nullptr); }
    COrvantaApp& App() { return *m_pApp; }
    platform::ui::CTestDriver& Driver() { return *m_pDriver; }
    const platform::ui::CTestDriver& Driver() const { return *m_pDriver; }

private:
    std::unique_ptr<COrvantaApp> m_pApp;
    std::unique_ptr<platform::ui::CTestDriver> m_pDriver;
    CDocumentDefaults m_savedDefaults;
};
