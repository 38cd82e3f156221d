// Everything modal answered by the test driver's script, with the transcript read back.
#include "platform/core/messagehook.h"
#include "platform/core/stringtable.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::ShownPrompt;

TEST(UiModal, MessageBoxesAreAnsweredFromTheScriptAndWrittenDown)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDNO);
    driver.AnswerMessageBox(IDRETRY);
    EXPECT_EQ(AfxMessageBox("没有选中对象,您想重试吗?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(::MessageBox(nullptr, "Disk full", "Export", MB_RETRYCANCEL | MB_ICONWARNING), IDRETRY);

    const auto& shown = driver.Transcript();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ShownPrompt::MessageBox);
    EXPECT_EQ(shown[0].strTitle, AfxGetAppName());
    EXPECT_EQ(shown[0].strText, "没有选中对象,您想重试吗?");
    EXPECT_EQ(shown[0].strButtons, "Yes|No");
    EXPECT_EQ(shown[0].nType & MB_ICONMASK, MB_ICONQUESTION);
    EXPECT_EQ(shown[1].strTitle, "Export");
    EXPECT_EQ(shown[1].strButtons, "Retry|Cancel");
    EXPECT_EQ(driver.Unanswered(), 0);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST(UiModal, LibraryMessagesAreTheApplicationsMessageBoxesWhileItLives)
{
    {
        CWinApp app("MessageTest"); // before the driver, which then uses it
        platform::ui::CTestDriver driver;
        driver.AnswerMessageBox(IDCANCEL);
        EXPECT_EQ(platform::ReportMessage("Not enough memory.", MB_OKCANCEL), IDCANCEL);
        ASSERT_EQ(driver.Transcript().size(), 1u);
        EXPECT_EQ(driver.Transcript()[0].strText, "Not enough memory.");
        EXPECT_EQ(driver.Transcript()[0].strTitle, "MessageTest");
    }
    // Without the application the message goes to the error output and counts as OK.
    EXPECT_EQ(platform::ReportMessage("Not enough memory.", MB_OKCANCEL), platform::kMessageAnswerOk);
}

TEST(UiModal, AnUnscriptedOrMisfittingPromptGetsItsDefaultAndIsCounted)
{
    platform::ui::CTestDriver driver;
    // Nothing scripted: the default button, without waiting.
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    // An answer the box does not offer.
    driver.AnswerMessageBox(IDYES);
    EXPECT_EQ(AfxMessageBox("No printer is found"), IDOK);
    // An answer for another kind of prompt stays for that prompt.
    driver.AnswerFileDialog("/tmp/x.vlm");
    EXPECT_EQ(AfxMessageBox("Again?", MB_OKCANCEL), IDOK);
    EXPECT_EQ(driver.Unanswered(), 3);
    EXPECT_EQ(driver.PendingAnswers(), 1u);
    EXPECT_FALSE(driver.Transcript()[1].strProblem.IsEmpty());
}

TEST(UiModal, AStringIdShowsItsTextInTheCurrentLanguage)
{
    static const platform::StringTableEntry texts[] = {{61458, "Layer \"%1\" is locked or hidden!", "当前图层\"%1\"被锁住或不可见!"}};
    platform::RegisterStringTable("uimodaltest", texts);
    platform::SetLanguage(platform::Language::Chinese);
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    AfxMessageBox(61458);
    EXPECT_EQ(driver.Transcript().at(0).strText, "当前图层\"%1\"被锁住或不可见!");
    platform::UseLocaleLanguage();
}

TEST(UiModal, FileDialogsShowTheirFilterAndReturnTheScriptedPath)
{
    platform::ui::CTestDriver driver;
    driver.AnswerFileDialog("/work/out/drawing");
    CFileDialog save(FALSE, "vlm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Vellumet Files (*.vlm)|*.vlm|All Files (*.*)|*.*||");
    save.m_ofn.lpstrTitle = "Save Drawing";
    ASSERT_EQ(save.DoModal(), IDOK);
    // Save As adds the default extension to a name without one.
    EXPECT_EQ(save.GetPathName(), "/work/out/drawing.vlm");
    EXPECT_EQ(save.GetFileName(), "drawing.vlm");
    EXPECT_EQ(save.GetFileTitle(), "drawing");
    EXPECT_EQ(save.GetFileExt(), "vlm");

    driver.CancelFileDialog();
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Bitmap (*.bmp;*.dib)|*.bmp;*.dib|");
    EXPECT_EQ(open.DoModal(), IDCANCEL);

    const auto& shown = driver.Transcript();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ShownPrompt::FileSave);
    EXPECT_EQ(shown[0].strTitle, "Save Drawing");
    EXPECT_EQ(shown[0].strText, "Vellumet Files (*.vlm)|*.vlm|All Files (*.*)|*.*||");
    EXPECT_EQ(shown[1].kind, ShownPrompt::FileOpen);
    EXPECT_EQ(shown[1].strTitle, "Open");
    // A filter without its closing "||" is read all the same.
    EXPECT_EQ(shown[1].strText, "Bitmap (*.bmp;*.dib)|*.bmp;*.dib||");
}

TEST(UiModal, ModalLoopsAreAnsweredByActingOnTheWindow)
{
    platform::ui::CTestDriver driver;
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Array Circularly", WS_POPUP | WS_CAPTION, 100, 100, 200, 120, nullptr, nullptr));
    bool bSawItShown = false;
    driver.AnswerDialog([&](CWnd* pWnd) {
        bSawItShown = pWnd->IsWindowVisible() != FALSE;
        // A prompt from inside the dialog is answered in turn.
        AfxMessageBox("out of range");
        pWnd->EndModalLoop(IDOK);
    });
    driver.AnswerMessageBox(IDOK);
    EXPECT_EQ(dialog.RunModalLoop(MLF_SHOWONIDLE), IDOK);
    EXPECT_TRUE(bSawItShown);

    // A dialog the script leaves open is ended with -1 instead of waiting.
    driver.AnswerDialog([](CWnd*) {});
    EXPECT_EQ(dialog.RunModalLoop(), -1);

    const auto& shown = driver.Transcript();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, ShownPrompt::Dialog);
    EXPECT_EQ(shown[0].strTitle, "Array Circularly");
    EXPECT_EQ(shown[0].nAnswer, IDOK);
    EXPECT_EQ(shown[1].strText, "out of range");
    EXPECT_FALSE(shown[2].bAnswered);
}

} // namespace
