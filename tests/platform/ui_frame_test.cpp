// Frames, views and documents made through a document template inside an MDI frame: New,
// Open, Save, Save As and Close with the save-changes prompt, the command route, dropped
// files, the recent files and the end of the program on SIGTERM.
#include "platform/core/archive.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/commandlineinfo.h"
#include "platform/ui/docmanager.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/framewidget.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "tests/support/tempdir.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_TESTMAIN = 7100;
constexpr UINT IDR_TESTDOC = 7101;
constexpr UINT ID_ROUTED = 41001; // every target sees it and passes it on

// Shared by the document, view, frames and application below, so the order of entries across these
// objects can be checked. It outlives a single test and is cleared in SetUp.
std::vector<std::string> g_events;

// The document template makes documents, views and child frames from their runtime classes, which
// is why these three types carry the DYNCREATE macros and the main frame does not.
class CFrameTestDoc : public CDocument {
    DECLARE_DYNCREATE(CFrameTestDoc)
public:
    CString m_strText;
    // The same function writes and reads the single string. A read that fails leaves by exception,
    // and the damaged file test depends on that.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strText;
        else
            ar >> m_strText;
    }
    void DeleteContents() override { m_strText.Empty(); }
    // FALSE tells the command route that the command was not finished here, so the next target
    // gets it too. The view and both frames do the same.
    BOOL OnRouted(UINT)
    {
        g_events.push_back("doc");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFrameTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CFrameTestDoc, CDocument)
    ON_COMMAND_EX(ID_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CFrameTestView : public CView {
    DECLARE_DYNCREATE(CFrameTestView)
public:
    // The cast holds because the template in the fixture pairs this view with CFrameTestDoc.
    CFrameTestDoc* GetDoc() const { return static_cast<CFrameTestDoc*>(GetDocument()); }
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        // Logged before the base class runs, so that events set off by the base call would come
        // after this entry. OnActivateView keeps to the same order.
        g_events.push_back("initial update " + std::string(GetDoc()->GetTitle()));
        CView::OnInitialUpdate();
    }
    void OnActivateView(BOOL bActivate, CView* pActivate, CView* pDeactive) override
    {
        g_events.push_back((bActivate ? "activate " : "deactivate ") + std::string(GetDoc()->GetTitle()));
        CView::OnActivateView(bActivate, pActivate, pDeactive);
    }
    BOOL OnRouted(UINT)
    {
        g_events.push_back("view");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFrameTestView, CView)
BEGIN_MESSAGE_MAP(CFrameTestView, CView)
    ON_COMMAND_EX(ID_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CFrameTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CFrameTestChild)
public:
    BOOL OnRouted(UINT)
    {
        g_events.push_back("child");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFrameTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CFrameTestChild, CMDIChildWnd)
    ON_COMMAND_EX(ID_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CFrameTestMain : public CMDIFrameWnd {
public:
    BOOL OnRouted(UINT)
    {
        g_events.push_back("main");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrameTestMain, CMDIFrameWnd)
    ON_COMMAND_EX(ID_ROUTED, OnRouted)
END_MESSAGE_MAP()

class CFrameTestApp : public CWinApp {
public:
    CFrameTestApp() : CWinApp("FrameTest") {}
    // Mapped with ON_COMMAND and returning nothing, this handler takes the command and so ends the
    // route.
    void OnRouted() { g_events.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrameTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_ROUTED, OnRouted)
END_MESSAGE_MAP()

const platform::StringTableEntry kFrameTestTexts[] = {
    {IDR_TESTMAIN, "Frame Test", nullptr},
    {IDR_TESTDOC, "\nTestDoc\nTestDoc\nTest Files (*.tst)\n.tst\nTest.Document\nTest Document", nullptr},
};

// Sets up an application with one document template and a main frame, ready for menu commands.
// Profile and test files lie in a temporary directory, so no test reads another's recent files.
class UiFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        // The profile path has to be set before LoadStdProfileSettings, which reads the recent
        // files from there.
        platform::SetAppProfilePath(CString(m_dir.file("app.ini")));
        platform::RegisterStringTable("frame_test", kFrameTestTexts);
        app.AddDocTemplate(new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CFrameTestDoc),
                                                 RUNTIME_CLASS(CFrameTestChild), RUNTIME_CLASS(CFrameTestView)));
        // The recent file list holds four entries; a fifth file pushes out the oldest.
        app.LoadStdProfileSettings(4);
        pMain = new CFrameTestMain;
        ASSERT_TRUE(driver.LoadMainFrame(pMain, IDR_TESTMAIN));
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        // The path is a setting of the whole process, so it is reset before the directory it
        // points into goes away with the fixture.
        platform::SetAppProfilePath(CString());
    }

    // Gives null when no document window is open, so a test must be sure of one before it uses the
    // result.
    CFrameTestDoc* ActiveDoc() { return static_cast<CFrameTestDoc*>(pMain->GetActiveDocument()); }
    CString MainTitle()
    {
        CString strTitle;
        pMain->GetWindowText(strTitle);
        return strTitle;
    }
    // A document saved under name, then closed, so the file exists.
    std::string SavedFile(const char* pszName, const char* pszText)
    {
        // Goes through the real New, save and Close. The text is set without the modified flag, so
        // Close asks nothing, and no answer needs to be queued. The saved path also enters the
        // recent files, which some tests count on.
        const std::string path = m_dir.file(pszName);
        driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
        ActiveDoc()->m_strText = pszText;
        ActiveDoc()->DoSave(path.c_str());
        driver.ChooseMenuCommand(pMain, ID_FILE_CLOSE);
        return path;
    }

    // Members are destroyed in reverse order, so the directory outlives the application and the
    // driver that use files in it.
    testsupport::TempDir m_dir;
    CFrameTestApp app; // before the driver, which then uses it
    platform::ui::CTestDriver driver;
    CFrameTestMain* pMain = nullptr;
};

TEST_F(UiFrame, NewMakesAFrameAndViewPerDocumentAndActivatesTheLatest)
{
    ASSERT_TRUE(driver.ChooseMenuCommand(pMain, ID_FILE_NEW));
    ASSERT_TRUE(driver.ChooseMenuCommand(pMain, ID_FILE_NEW));
    ASSERT_EQ(pMain->GetMDIChildCount(), 2);
    CMDIChildWnd* pSecond = pMain->MDIGetActive();
    ASSERT_EQ(pSecond, pMain->GetMDIChild(1));
    EXPECT_EQ(ActiveDoc()->GetTitle(), "TestDoc2");
    EXPECT_EQ(MainTitle(), "Frame Test - TestDoc2");
    auto* pView = dynamic_cast<CFrameTestView*>(pSecond->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetParentFrame(), pSecond);
    EXPECT_EQ(pView->GetDocument(), ActiveDoc());
    // The view fills its frame's client area inside the caption and borders.
    CRect rcView;
    pView->GetClientRect(&rcView);
    EXPECT_EQ(rcView.Size(), pSecond->GetLayoutArea().Size());
    // The second view gets its initial update before the first is deactivated, and the first is
    // deactivated before the second becomes active.
    const std::vector<std::string> expected{"initial update TestDoc1", "activate TestDoc1", "initial update TestDoc2",
                                            "deactivate TestDoc1", "activate TestDoc2"};
    EXPECT_EQ(g_events, expected);

    // A click in the first document's view brings its window forward.
    CView* pFirstView = pMain->GetMDIChild(0)->GetActiveView();
    // New windows may lie on top of each other. Restoring and tiling them side by side leaves the
    // point clicked in the first view uncovered.
    pSecond->MDIRestore();
    pMain->MDITile(MDITILE_VERTICAL);
    driver.Pump();
    driver.LButtonDown(pFirstView, CPoint(5, 5));
    driver.LButtonUp(pFirstView, CPoint(5, 5));
    EXPECT_EQ(pMain->MDIGetActive(), pMain->GetMDIChild(0));
    EXPECT_EQ(MainTitle(), "Frame Test - TestDoc1");
    // The second window is made active again, so that closing it really has an activation to hand
    // over.
    pMain->MDIActivate(pSecond);

    // Closing the active window hands the activation to the one left.
    pSecond->SendMessage(WM_CLOSE);
    driver.Pump();
    ASSERT_EQ(pMain->GetMDIChildCount(), 1);
    EXPECT_EQ(pMain->MDIGetActive(), pMain->GetMDIChild(0));
    EXPECT_EQ(MainTitle(), "Frame Test - TestDoc1");
}

TEST_F(UiFrame, TheMainFrameHandsItsFocusToTheActiveDocumentsView)
{
    // A frame that takes the focus (its first activation, made visible after its document
    // window) passes it to the active document window's view, where the keys are wanted.
    ASSERT_TRUE(driver.ChooseMenuCommand(pMain, ID_FILE_NEW));
    CView* pView = pMain->MDIGetActive()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    ::SetFocus(nullptr);
    ::SetFocus(pMain->m_hWnd);
    // The focus was taken away first, so the view cannot simply have kept it from its creation. It
    // must have come through the main frame.
    EXPECT_EQ(::GetFocus(), pView->m_hWnd);
}

TEST_F(UiFrame, MaximisedWindowsStayMaximisedAcrossActivation)
{
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    CMDIChildWnd* pFirst = pMain->MDIGetActive();
    pFirst->MDIMaximize();
    // The new window takes over the maximised state from the active one, which loses it: one
    // window at a time is maximised.
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    CMDIChildWnd* pSecond = pMain->MDIGetActive();
    BOOL bMaximized = FALSE;
    EXPECT_EQ(pMain->MDIGetActive(&bMaximized), pSecond);
    EXPECT_TRUE(bMaximized);
    EXPECT_FALSE(pFirst->IsMDIMaximized());
    CRect rcChild, rcClient;
    pSecond->GetWindowRect(&rcChild);
    pMain->GetMDIClient()->GetWindowRect(&rcClient);
    // Both rectangles are in screen coordinates, so equality means the same place as well as the
    // same size.
    EXPECT_EQ(rcChild, rcClient);

    // It keeps filling the client when the frame's size changes.
    pMain->MoveWindow(0, 0, 500, 300);
    driver.Pump();
    pSecond->GetWindowRect(&rcChild);
    pMain->GetMDIClient()->GetWindowRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(500, 300));
    EXPECT_EQ(rcChild, rcClient);
}

TEST_F(UiFrame, ARestoredWindowMovesByItsCaptionAndSizesByItsBorders)
{
    // Two windows are made so that the close button at the end still leaves one to count.
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_FALSE(pChild->IsMDIMaximized());
    CWnd* pClient = pMain->GetMDIClient();
    // Rectangles are taken relative to the MDI client, the area in which the child windows are
    // moved and sized.
    auto rectOf = [pClient](CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        pClient->ScreenToClient(&rect);
        return rect;
    };
    // A press at a client point, moves by (dx, dy) on the screen in steps, a release (each
    // point where the window is then, as the mouse's are).
    auto drag = [this](CWnd* pWnd, CPoint pt, int dx, int dy) {
        driver.LButtonDown(pWnd, pt);
        // The start is kept in screen coordinates because the window moves under the mouse. Each
        // step is turned into a client point only when it is sent; a client point worked out in
        // advance would be off by the distance already moved.
        CPoint ptStart = pt;
        pWnd->ClientToScreen(&ptStart);
        auto at = [&](int i) {
            // With dx = 30 the three steps lie 10, 20 and 30 to the right of the start. The last
            // is the full distance, so the division loses nothing at the end.
            CPoint ptNow(ptStart.x + dx * i / 3, ptStart.y + dy * i / 3);
            pWnd->ScreenToClient(&ptNow);
            return ptNow;
        };
        for (int i = 1; i <= 3; ++i)
            driver.MouseMove(pWnd, at(i), MK_LBUTTON);
        driver.LButtonUp(pWnd, at(3));
        driver.Pump();
    };
    const CRect before = rectOf(pChild);
    const CRect caption = pChild->GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    // Twenty pixels in from the left and halfway down keeps the press on the caption and off the
    // sizing borders, which the hit test confirms.
    const CPoint ptCaption(caption.left + 20, caption.CenterPoint().y);
    ASSERT_EQ(pChild->HitTestFrame(ptCaption), HTCAPTION);
    drag(pChild, ptCaption, 30, 25);
    CRect moved = before;
    moved.OffsetRect(30, 25);
    EXPECT_EQ(rectOf(pChild), moved);

    // The bottom-right corner grows it by the drag; the view grows with it.
    CView* pView = pChild->GetActiveView();
    CRect rcViewBefore;
    pView->GetClientRect(&rcViewBefore);
    CRect inside;
    pChild->GetClientRect(&inside);
    // Two pixels inside the corner is still on the border, where a drag moves the right and bottom
    // edges together.
    const CPoint ptCorner(inside.right - 2, inside.bottom - 2);
    ASSERT_EQ(pChild->HitTestFrame(ptCorner), HTBOTTOMRIGHT);
    drag(pChild, ptCorner, 40, 30);
    CRect grown = moved;
    grown.right += 40;
    grown.bottom += 30;
    EXPECT_EQ(rectOf(pChild), grown);
    CRect rcView;
    pView->GetClientRect(&rcView);
    // The caption and borders keep their size, so the whole growth of 40 by 30 goes to the view.
    EXPECT_EQ(rcView.Size(), CSize(rcViewBefore.Width() + 40, rcViewBefore.Height() + 30));
    // The left border moves the left edge alone.
    drag(pChild, CPoint(1, inside.CenterPoint().y), -20, 0);
    // Moving the left edge 20 to the left widens the window by 20, while the other three edges
    // stay as they were.
    grown.left -= 20;
    EXPECT_EQ(rectOf(pChild), grown);

    // The caption's buttons: minimise to a caption along the client's bottom, restore.
    auto click = [this, pChild](UINT nButton) {
        // The button's rectangle is asked for at each click, because it changes place when the
        // window is minimised or restored.
        driver.Click(pChild, pChild->GetCaptionButtonRect(nButton).CenterPoint());
        driver.Pump();
    };
    click(HTMINBUTTON);
    EXPECT_TRUE(pChild->IsMDIMinimized());
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    EXPECT_EQ(rectOf(pChild).Size(), CMDIChildWnd::GetIconicSize());
    EXPECT_EQ(rectOf(pChild).bottom, rcClient.bottom);
    // On a minimised window the same button restores it, and the rectangle from before must come
    // back exactly.
    click(HTMINBUTTON);
    EXPECT_FALSE(pChild->IsMDIMinimized());
    EXPECT_EQ(rectOf(pChild), grown);
    // Maximise fills the client without a caption; cascade restores every window.
    click(HTMAXBUTTON);
    EXPECT_TRUE(pChild->IsMDIMaximized());
    EXPECT_EQ(rectOf(pChild), rcClient);
    EXPECT_TRUE(pChild->GetCaptionRect().IsRectEmpty());
    ASSERT_TRUE(driver.ChooseMenuCommand(pMain, ID_WINDOW_CASCADE));
    EXPECT_FALSE(pChild->IsMDIMaximized());
    EXPECT_FALSE(pChild->GetCaptionRect().IsRectEmpty());
    // A double click on the caption maximises; the close button closes the window.
    driver.LButtonDblClk(pChild, CPoint(pChild->GetCaptionRect().left + 20, pChild->GetCaptionRect().CenterPoint().y));
    EXPECT_TRUE(pChild->IsMDIMaximized());
    // A maximised window has no caption, so it has to be restored before its close button can be
    // clicked.
    pChild->MDIRestore();
    click(HTCLOSE);
    EXPECT_EQ(pMain->GetMDIChildCount(), 1);
}

TEST_F(UiFrame, AMenuBarTakesAStripAboveTheClientPane)
{
    auto* pMenuBar = new QWidget;
    pMenuBar->setFixedHeight(22);
    // The strip takes its height from the widget: with 22 pixels the client pane starts at y = 22
    // and keeps the full width.
    platform::AttachMenuBarWidget(pMain, pMenuBar);
    EXPECT_EQ(platform::MenuBarHeight(pMain), 22);
    CRect rcFrame, rcPane;
    pMain->GetClientRect(&rcFrame);
    EXPECT_EQ(pMain->GetLayoutArea(), CRect(0, 22, rcFrame.right, rcFrame.bottom));
    pMain->GetMDIClient()->GetWindowRect(&rcPane);
    pMain->ScreenToClient(&rcPane);
    EXPECT_EQ(rcPane, pMain->GetLayoutArea());

    // Passing null removes the strip, and the pane gets back the frame's whole client area. The
    // frame itself was not resized, so the rectangle read earlier still applies.
    platform::AttachMenuBarWidget(pMain, nullptr);
    pMain->GetMDIClient()->GetWindowRect(&rcPane);
    pMain->ScreenToClient(&rcPane);
    EXPECT_EQ(rcPane, rcFrame);
}

TEST_F(UiFrame, TheShellCommandOpensTheNamedFileOrANewDocument)
{
    const std::string path = SavedFile("shell.tst", "from the shell");
    // One command line and its outcome. Without arguments a new, empty document is expected; a
    // file that does not exist gives FALSE and no window.
    struct ShellCase {
        std::vector<std::string> args;
        BOOL bResult;
        const char* pszText; // of the document opened, null for none
    };
    const ShellCase cases[] = {
        {{path}, TRUE, "from the shell"},
        {{}, TRUE, ""},
        {{m_dir.file("missing.tst")}, FALSE, nullptr},
    };
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        // The first argument is the program's name, as in a real command line, so the case's own
        // arguments start at index 1. The pointers refer to strings in the case, which outlive the
        // loop body.
        std::vector<char*> argv{const_cast<char*>("program")};
        for (const std::string& arg : c.args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        app.SetCommandLineArguments(static_cast<int>(argv.size()), argv.data());
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        if (!c.bResult)
            driver.AnswerMessageBox(IDOK); // the file cannot be found
        EXPECT_EQ(app.ProcessShellCommand(info), c.bResult);
        // Shows that the message box queued for the missing file was really shown and used up.
        EXPECT_EQ(driver.PendingAnswers(), 0u);
        EXPECT_EQ(pMain->GetMDIChildCount(), c.pszText != nullptr ? 1 : 0);
        if (c.pszText != nullptr) {
            EXPECT_EQ(ActiveDoc()->m_strText, c.pszText);
        }
        // Each case counts windows from none, so the document of this round must be gone before
        // the next.
        app.CloseAllDocuments(FALSE);
        driver.ClearTranscript();
    }
}

TEST_F(UiFrame, ASecondWindowOnADocumentClosesWithoutClosingIt)
{
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    CFrameTestDoc* pDoc = ActiveDoc();
    // The flag makes the prompt a test of its own: if closing one of two windows were treated as
    // closing the document, a question would appear.
    pDoc->SetModifiedFlag();
    ASSERT_TRUE(driver.ChooseMenuCommand(pMain, ID_WINDOW_NEW));
    ASSERT_EQ(pMain->GetMDIChildCount(), 2);
    EXPECT_EQ(ActiveDoc(), pDoc);
    // The two windows are told apart by their number; the one left is the document's alone.
    const auto titleOf = [](CWnd* pWnd) {
        CString strTitle;
        pWnd->GetWindowText(strTitle);
        return std::string(strTitle.c_str());
    };
    const std::string strDoc = pDoc->GetTitle().c_str();
    EXPECT_EQ(titleOf(pMain->GetMDIChild(0)), strDoc + ":1");
    EXPECT_EQ(titleOf(pMain->GetMDIChild(1)), strDoc + ":2");
    // The other window still shows the document: no question, the document stays.
    pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(driver.Transcript().empty());
    ASSERT_EQ(pMain->GetMDIChildCount(), 1);
    EXPECT_EQ(ActiveDoc(), pDoc);
    EXPECT_EQ(titleOf(pMain->MDIGetActive()), strDoc);
    // Its last window asks.
    driver.AnswerMessageBox(IDNO);
    pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(driver.Transcript().size(), 1u);
    // The answer No closes the document without saving, so no document is left open.
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
}

TEST_F(UiFrame, CommandsRouteViewDocumentChildMainApplication)
{
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    // Drops the entries left by New, so that the list holds only the route.
    g_events.clear();
    // The command visits the active view, its document, the child frame, the main frame and the
    // application. It gets that far because the first four return FALSE.
    driver.SendCommand(pMain, ID_ROUTED);
    EXPECT_EQ(g_events, (std::vector<std::string>{"view", "doc", "child", "main", "app"}));

    // Without a document window the frame and the application still answer; a command no
    // one handles is disabled in the menu.
    driver.ChooseMenuCommand(pMain, ID_FILE_CLOSE);
    g_events.clear();
    driver.SendCommand(pMain, ID_ROUTED);
    EXPECT_EQ(g_events, (std::vector<std::string>{"main", "app"}));
    // Save is not handled by any target once the document is gone, so the menu item is disabled
    // and the driver reports that it could not be chosen.
    EXPECT_FALSE(driver.ChooseMenuCommand(pMain, ID_FILE_SAVE));
}

TEST_F(UiFrame, SaveAsOpenAndReopenKeepTheDocumentAndTheRecentFiles)
{
    const std::string path = m_dir.file("one.tst");
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    ActiveDoc()->m_strText = "first words";
    ActiveDoc()->SetModifiedFlag();
    // The file dialog is modal, so its answer has to wait in the queue before the command is sent.
    driver.AnswerFileDialog(path.c_str());
    driver.ChooseMenuCommand(pMain, ID_FILE_SAVE_AS);
    EXPECT_EQ(ActiveDoc()->GetPathName(), CString(path.c_str()));
    EXPECT_EQ(ActiveDoc()->GetTitle(), "one.tst");
    // A successful save clears the modified flag, which is also why the Close further down needs
    // no answer.
    EXPECT_FALSE(ActiveDoc()->IsModified());
    EXPECT_EQ((*app.m_pRecentFileList)[0], CString(path.c_str()));
    EXPECT_EQ(driver.Transcript().at(0).kind, platform::ui::ShownPrompt::FileSave);

    driver.ChooseMenuCommand(pMain, ID_FILE_CLOSE);
    EXPECT_EQ(pMain->GetMDIChildCount(), 0);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);

    driver.AnswerFileDialog(path.c_str());
    driver.ChooseMenuCommand(pMain, ID_FILE_OPEN);
    ASSERT_NE(ActiveDoc(), nullptr);
    EXPECT_EQ(ActiveDoc()->m_strText, "first words");
    // Opening the same file again brings its window forward instead of a second copy.
    EXPECT_EQ(app.OpenDocumentFile(path.c_str()), ActiveDoc());
    EXPECT_EQ(pMain->GetMDIChildCount(), 1);
    // No prompt came up without a queued answer during the whole run.
    EXPECT_EQ(driver.Unanswered(), 0);
}

TEST_F(UiFrame, OpeningADamagedFileReportsItAndLeavesNoWindow)
{
    const std::string path = m_dir.file("bad.tst");
    // One byte is not a complete stored string, so Serialize fails while reading. By then a
    // document is being opened, and the checks below make sure that neither it nor a window stays
    // behind.
    testsupport::WriteFileBytes(path, "\x05");
    EXPECT_EQ(app.OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(pMain->GetMDIChildCount(), 0);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    ASSERT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(driver.Transcript()[0].kind, platform::ui::ShownPrompt::MessageBox);
}

// The three answers to the save prompt differ in two outcomes: whether the window closes, and
// which text the file holds afterwards.
struct SavePromptCase {
    const char* pszName;
    int nAnswer;
    bool bClosed;
    const char* pszFileAfter;
};

TEST_F(UiFrame, ClosingAModifiedDocumentAsksToSaveIt)
{
    const SavePromptCase cases[] = {
        {"cancel", IDCANCEL, false, "old"},
        {"no", IDNO, true, "old"},
        {"yes", IDYES, true, "new"},
    };
    for (const SavePromptCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The same file is written again with "old" in each round, so the "new" saved by one case
        // cannot pass for the result of another.
        const std::string path = SavedFile("prompt.tst", "old");
        ASSERT_NE(app.OpenDocumentFile(path.c_str()), nullptr);
        ActiveDoc()->m_strText = "new";
        ActiveDoc()->SetModifiedFlag();
        driver.ClearTranscript();
        driver.AnswerMessageBox(c.nAnswer);
        driver.ChooseMenuCommand(pMain, ID_FILE_CLOSE);
        ASSERT_EQ(driver.Transcript().size(), 1u);
        EXPECT_EQ(driver.Transcript()[0].strText, "Save changes to prompt.tst?");
        EXPECT_EQ(driver.Transcript()[0].strButtons, "Yes|No|Cancel");
        EXPECT_EQ(pMain->GetMDIChildCount(), c.bClosed ? 0 : 1);
        // After Cancel the document is still open and modified. It is closed here without a
        // prompt, so that the next round starts without windows.
        if (!c.bClosed)
            app.CloseAllDocuments(FALSE);
        // A separate document reads the file back, which checks what is on disk and not the text
        // still held in memory.
        CFrameTestDoc reader;
        ASSERT_TRUE(reader.OnOpenDocument(path.c_str()));
        EXPECT_EQ(reader.m_strText, c.pszFileAfter);
    }
}

TEST_F(UiFrame, ANewDocumentWhoseSaveAsIsCancelledStaysOpen)
{
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    ActiveDoc()->SetModifiedFlag();
    // Two answers are needed: Yes to saving, then a cancelled file dialog, since a new document
    // has no path yet. The cancelled save must also stop the close, or the text would be lost.
    driver.AnswerMessageBox(IDYES);
    driver.CancelFileDialog();
    pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(pMain->GetMDIChildCount(), 1);
    EXPECT_TRUE(ActiveDoc()->IsModified());

    // The main frame asks too, and Cancel keeps the program running.
    driver.AnswerMessageBox(IDCANCEL);
    pMain->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(pMain->m_hWnd));
    EXPECT_EQ(pMain->GetMDIChildCount(), 1);
    EXPECT_EQ(driver.Unanswered(), 0);
}

TEST_F(UiFrame, DroppedFilesAreOpened)
{
    const std::string one = SavedFile("drop1.tst", "one");
    const std::string two = SavedFile("drop2.tst", "two");
    // The frame takes no files until DragAcceptFiles has been called, so the first drop is
    // refused.
    EXPECT_FALSE(driver.DropFiles(pMain, {one.c_str()}));
    pMain->DragAcceptFiles();
    ASSERT_TRUE(driver.DropFiles(pMain, {one.c_str(), two.c_str()}));
    ASSERT_EQ(pMain->GetMDIChildCount(), 2);
    // Files are opened in the order dropped, which leaves the last one active.
    EXPECT_EQ(ActiveDoc()->m_strText, "two");
}

TEST_F(UiFrame, RecentFilesAreKeptInTheProfileNewestFirst)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(SavedFile(("recent" + std::to_string(i) + ".tst").c_str(), "text"));
    // Opening an older one again moves it to the top instead of doubling it.
    app.OpenDocumentFile(paths[2].c_str());
    app.SaveStdProfileSettings();
    // After five saves the four places hold files 4, 3, 2 and 1, file 0 having dropped out.
    // Opening file 2 again moves it to the front: 2, 4, 3, 1.
    const std::vector<std::string> expected{paths[2], paths[4], paths[3], paths[1]};
    for (int i = 0; i < 4; ++i) {
        CString strEntry;
        strEntry.Format("File%d", i + 1);
        EXPECT_EQ(app.GetProfileString("Recent File List", strEntry), CString(expected[size_t(i)].c_str()));
    }
    EXPECT_EQ(app.GetProfileString("Recent File List", "File5", "none"), "none");

    // A recent file that went away is dropped when chosen.
    app.CloseAllDocuments(FALSE);
    // File 4 is second in the list. It is deleted on disk while its entry stays, so choosing that
    // entry finds nothing.
    std::remove(paths[4].c_str());
    driver.AnswerMessageBox(IDOK);
    // The menu ids follow the list from 0, so + 1 is the second entry. Its failed opening shows
    // the queued message box and removes it, and file 3 moves up to index 1.
    driver.SendCommand(pMain, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(pMain->GetMDIChildCount(), 0);
    EXPECT_EQ((*app.m_pRecentFileList)[1], CString(paths[3].c_str()));
    driver.SendCommand(pMain, ID_FILE_MRU_FILE1);
    EXPECT_EQ(pMain->GetMDIChildCount(), 1);

    CFrameTestApp* pApp = &app;
    platform::ui::CommandState state = driver.UpdateCommand(pApp, ID_FILE_MRU_FILE1);
    EXPECT_TRUE(state.bEnabled);
    EXPECT_EQ(state.strText, "&1 recent2.tst");
}

TEST_F(UiFrame, SigtermClosesTheMainFrameAndEndsWithStatusZero)
{
    const std::string path = SavedFile("term.tst", "text");
    // The signal is raised from inside the running application, so the exit takes the normal path:
    // the main frame closes, Run ends and the status is 0.
    const int nExit = driver.RunApplication(&app, [this]() { driver.RaiseSignal(SIGTERM); });
    EXPECT_EQ(nExit, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The exit step wrote the recent files.
    EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), CString(path.c_str()));
}

} // namespace
