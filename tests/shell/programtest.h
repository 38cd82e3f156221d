// The program started in the test process: its application object over a profile and data
// folder of the test's own, InitInstance with the given arguments, and its main frame.
#pragma once

#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"

#include "platform/core/folders.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/screen.h"
#include "platform/ui/combobox.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/programrun.h"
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
    BOOL Start(const std::vector<std::string>& arguments = {}) { return m_program.Start(arguments); }
    // Closes the main frame as the user does, then the exit step of the loop.
    void Stop() { m_program.Stop(); }

    CMainFrame* Frame() const { return m_program.Frame(); }
    platform::ui::CTestDriver& Driver() { return m_program.Driver(); }
    const platform::ui::CTestDriver& Driver() const { return m_program.Driver(); }
    COrvantaApp& App() { return m_program.App(); }
    // Prints the view's drawing as a user does without a printer: the Print dialog's last
    // printer, the PDF file, then the file's name in the file dialog.
    void PrintIntoPdf(CView* pView, const std::string& pdf)
    {
        Driver().AnswerDialog([&](CWnd* p) {
            auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
            ASSERT_NE(pList, nullptr);
            platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
            Driver().ClickButton(p, IDOK);
        });
        Driver().AnswerFileDialog(pdf.c_str());
        Driver().SendCommand(pView, ID_FILE_PRINT);
        Driver().Pump();
        EXPECT_EQ(Driver().PendingAnswers(), 0u);
    }
    std::string ProfilePath() const { return m_dir.file("Vellumet.ini"); }
    std::string ProfileText() const { return testsupport::ReadFileBytes(ProfilePath()); }

    testsupport::TempDir m_dir;
    CProgramRun m_program;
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
