// FOR TESTS ONLY (it hands out Qt images; program code never includes it).
//
// The headless test driver: windows under Qt's offscreen platform, user input sent through
// the same path as real input, scripted answers for everything modal, and the windows'
// images.
//
//     platform::ui::CTestDriver driver;            // one at a time
//     CMyView view;
//     driver.CreateTopLevel(&view, CRect(0, 0, 200, 150));
//     driver.LButtonDown(&view, CPoint(10, 10), MK_SHIFT);
//     driver.AnswerMessageBox(IDYES);
//     ... code that asks with a message box ...
//     EXPECT_EQ(driver.Transcript()[0].strText, "Retry?");
//
// Input goes to the window's widget as Qt events, so capture, handlers, the application's
// PreTranslateMessage and native controls behave as for a user. Input for a nested loop
// (a pick loop, a modal dialog) that starts after the call is queued with Later().
//
// Modal answers are consumed in order as the prompts appear; every prompt is written to the
// transcript, answered or not. A prompt without a fitting answer is answered with its
// default (the default button, Cancel for file dialogs, -1 for modal loops) and counted in
// Unanswered(), so no test ever waits for a user.
//
// Controls are driven through their messages (WM_SETTEXT, WM_GETTEXT, BM_CLICK,
// BM_GETCHECK, BM_SETCHECK), which the dialog layer's controls answer; further ways of
// driving controls (typing into an edit, choosing a combo-box item) belong beside them.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/modalscript.h"
#include "platform/ui/windefs.h"

#include <QImage>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CCmdTarget;
class CWinApp;
class CWnd;

namespace platform::ui {

// One prompt as it was shown.
struct ShownPrompt {
    enum Kind { MessageBox, FileOpen, FileSave, Dialog };
    Kind kind = MessageBox;
    CString strTitle;
    // Message text; for file dialogs the filter in "Name|patterns|...||" form.
    CString strText;
    // The buttons in order, separated by '|' ("Yes|No|Cancel"); empty for dialogs.
    CString strButtons;
    UINT nType = 0;       // message-box style bits
    int nAnswer = 0;      // what the prompt returned
    CString strPath;      // a file dialog's answer
    bool bAnswered = false;
    CString strProblem;   // why the script's answer did not fit, when it did not
};

// The state an update handler left on a command's item.
struct CommandState {
    BOOL bEnabled = TRUE;
    int nCheck = 0;
    CString strText;
    bool bTextSet = false;
    // An update handler ran.
    bool bHandled = false;
};

class CTestDriver : public CModalScript {
public:
    // Makes the Qt application when needed, and an application object (named "Vellumet")
    // when the program has none; sets itself as the modal script.
    CTestDriver();
    // Takes the script away again, releases the capture, unpins keys and destroys the
    // windows made with CreateTopLevel that still exist.
    ~CTestDriver() override;
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;

    // ---- Windows
    // Creates pWnd as a shown top-level window with the client rectangle rect (screen
    // coordinates) and paints it.
    BOOL CreateTopLevel(CWnd* pWnd, const CRect& rect, DWORD dwStyle = WS_POPUP, LPCTSTR lpszTitle = "test",
                        LPCTSTR lpszClassName = nullptr);

    // ---- Frames
    // Loads pFrame (made with new) from nIDResource, makes it the application's main window
    // and shows it; the driver destroys it at the end when it still exists. FALSE when the
    // frame could not be made (it has deleted itself then).
    BOOL LoadMainFrame(CFrameWnd* pFrame, UINT nIDResource, DWORD dwStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                       const CRect& rect = CRect(0, 0, 640, 480));
    // The driver destroys pWnd at the end when it still exists.
    void DestroyAtEnd(CWnd* pWnd);
    // Drops the files on the window as the desktop does (a drag entering, then the drop);
    // TRUE when the window took them.
    BOOL DropFiles(CWnd* pWnd, const std::vector<CString>& files);
    // Chooses a menu command: its update handlers run first and a disabled command is not
    // sent, as a disabled menu item cannot be chosen. TRUE when the command was sent.
    BOOL ChooseMenuCommand(CWnd* pFrame, UINT nID);
    // Sends the process a signal (SIGTERM, SIGINT) and lets the loop take it.
    void RaiseSignal(int nSignal);
    // Runs the application's loop (CWinApp::Run) until it ends and returns its exit code;
    // fn runs once the loop waits (to close the window, raise a signal, ...).
    int RunApplication(CWinApp* pApp, std::function<void()> fn);

    // ---- Input, through Qt's events. nFlags are MK_ flags: MK_SHIFT and MK_CONTROL hold
    // the modifier, MK_LBUTTON, MK_RBUTTON and MK_MBUTTON buttons held besides the one
    // pressed or released.
    void MouseMove(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    void LButtonDown(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    void LButtonUp(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    // The second press of a double click (after a press and a release).
    void LButtonDblClk(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    void RButtonDown(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    void RButtonUp(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    void Click(CWnd* pWnd, CPoint point, UINT nFlags = 0);
    // The wheel turned by nDelta (WHEEL_DELTA a notch; positive away from the user) with the
    // mouse at a client point.
    void MouseWheel(CWnd* pWnd, CPoint point, int nDelta, UINT nFlags = 0);
    // To pWnd's widget, or to the focus window when pWnd is null. nRepeat > 1 is an
    // auto-repeated key (its repeat count); MK_SHIFT and MK_CONTROL in nFlags hold modifiers.
    void KeyDown(CWnd* pWnd, UINT nVirtKey, UINT nRepeat = 1, UINT nFlags = 0);
    void KeyUp(CWnd* pWnd, UINT nVirtKey, UINT nFlags = 0);
    void PressKey(CWnd* pWnd, UINT nVirtKey, UINT nFlags = 0);
    // Types UTF-8 text, a key event per character (Chinese characters too).
    void TypeText(CWnd* pWnd, LPCTSTR lpszText);
    // Commits UTF-8 text as an input method does (inputmethoddriver.cpp), in one event.
    void CommitInputMethod(CWnd* pWnd, LPCTSTR lpszText);
    // The cursor rectangle the input method asks pWnd's widget for (the focus window's when
    // pWnd is null), client coordinates: where its candidate list opens. Empty when none.
    CRect QueryInputCursor(CWnd* pWnd);
    // Runs fn from the event loop once the current code waits there (a pick loop, a modal
    // loop, PumpPending).
    void Later(std::function<void()> fn);

    // ---- Running the loop
    void Pump();
    void PumpFor(int nMilliseconds);

    // ---- Scripted answers
    void AnswerMessageBox(int nAnswer);
    void AnswerFileDialog(LPCTSTR lpszPath);
    void CancelFileDialog();
    // fn acts on the dialog (sets controls, clicks buttons) and should end it.
    void AnswerDialog(std::function<void(CWnd*)> fn);
    // Ends the dialog's modal loop with nResult.
    void AnswerDialog(int nResult);
    const std::vector<ShownPrompt>& Transcript() const { return m_transcript; }
    void ClearTranscript() { m_transcript.clear(); }
    // Prompts that found no fitting answer.
    int Unanswered() const;
    // Answers not used yet.
    size_t PendingAnswers() const { return m_answers.size(); }

    // ---- Commands
    // Runs the update handlers of nID along pTarget's route and returns the item's state.
    CommandState UpdateCommand(CCmdTarget* pTarget, UINT nID, BOOL bDisableIfNoHndler = FALSE);
    // WM_COMMAND to the window, as a menu item sends it.
    void SendCommand(CWnd* pWnd, UINT nID);

    // ---- Controls by id (see above)
    void SetItemText(CWnd* pParent, UINT nID, LPCTSTR lpszText);
    CString GetItemText(CWnd* pParent, UINT nID);
    void ClickButton(CWnd* pParent, UINT nID);
    int GetCheck(CWnd* pParent, UINT nID);
    void SetCheck(CWnd* pParent, UINT nID, int nCheck);

    // ---- Images
    // The window's surface as drawn (after pending painting), pixel for pixel.
    QImage SurfaceImage(CWnd* pWnd);
    // How many pixel buffers the window's surface has made so far (0 while nothing needed its
    // pixels), without making one.
    int SurfaceAllocations(CWnd* pWnd) const;
    // The window as shown, children and native controls included.
    QImage GrabImage(CWnd* pWnd);
    BOOL SavePng(CWnd* pWnd, LPCTSTR lpszPath);
    // The text of the tool tip on the screen (any tip control's), empty when none shows.
    CString ShownToolTip() const;

    // ---- CModalScript
    int OnMessageBox(HWND hWndOwner, const CString& strText, const CString& strCaption, UINT nType) override;
    BOOL OnFileDialog(BOOL bOpen, const CString& strTitle, const CString& strFilter, const CString& strInitialPath,
                      CString& strPath) override;
    void OnModalLoop(CWnd* pWnd) override;
    void OnBeep() override { ++m_nBeeps; }
    // The beeps heard so far.
    int Beeps() const { return m_nBeeps; }

private:
    struct Answer {
        ShownPrompt::Kind kind = ShownPrompt::MessageBox;
        int nResult = 0;
        CString strPath;
        bool bCancel = false;
        std::function<void(CWnd*)> fn;
    };
    // Takes the next answer when it is for this kind of prompt.
    bool TakeAnswer(bool (*fits)(ShownPrompt::Kind), Answer& answer, ShownPrompt& prompt);

    void SendMouse(CWnd* pWnd, int nType, int nButton, CPoint point, UINT nFlags);
    void SendKey(CWnd* pWnd, bool bPress, UINT nVirtKey, UINT nRepeat, UINT nFlags);

    std::deque<Answer> m_answers;
    std::vector<ShownPrompt> m_transcript;
    std::vector<HWND> m_created;
    std::unique_ptr<CWinApp> m_pApp;
    CModalScript* m_pPreviousScript = nullptr;
    int m_nBeeps = 0;
};

} // namespace platform::ui
