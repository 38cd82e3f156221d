/*
 * Plays the user for windows under test and answers their modal prompts. Input methods build Qt
 * events and send them synchronously, so the handlers have run when a call returns; input for a
 * loop that has yet to start goes through Later. Scripted answers wait in a queue, and the
 * message-box, file-dialog and modal-loop callbacks take them from its front and record each
 * prompt in the transcript. The constructor installs the driver as modal script and the destructor
 * restores the previous one, so the driver must outlive the code it answers for.
 */
#include "platform/ui/testing/testdriver.h"

#include "platform/ui/cmdui.h"
#include "platform/ui/keystate.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/tooltipctrl.h"
#include "platform/ui/vkmap.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>

namespace platform::ui {

namespace {

// Virtual key codes run from 0 to 255.
constexpr int kVirtualKeyCount = 256;

// The dialog layer's button messages.
constexpr UINT kButtonGetCheck = 0x00F0;
constexpr UINT kButtonSetCheck = 0x00F1;
constexpr UINT kButtonClick = 0x00F5;

// Supplies the names used in strButtons and in problem texts; a result outside the listed ones,
// such as 99, comes out as "?".
const char* ResultName(int nResult)
{
    switch (nResult) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "?";
    }
}

// Picks out the modifier bits only. The same nFlags also goes to ButtonsOf, which reads the button
// bits, so callers can combine both kinds in one value.
Qt::KeyboardModifiers ModifiersOf(UINT nFlags)
{
    Qt::KeyboardModifiers modifiers;
    if (nFlags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (nFlags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

Qt::MouseButtons ButtonsOf(UINT nFlags)
{
    Qt::MouseButtons buttons;
    if (nFlags & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (nFlags & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (nFlags & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

// Identifies a message box by its text and other prompts by their title. It goes to stderr at
// once, so the reason is on record even if the test fails later for another cause.
void Report(const ShownPrompt& prompt)
{
    std::fprintf(stderr, "test driver: %s \"%s\": %s\n",
                 prompt.kind == ShownPrompt::Dialog ? "dialog" : (prompt.kind == ShownPrompt::MessageBox ? "message box" : "file dialog"),
                 prompt.kind == ShownPrompt::MessageBox ? prompt.strText.c_str() : prompt.strTitle.c_str(),
                 prompt.strProblem.c_str());
}

// Stands in for a menu item while update handlers run: what they set lands in the CommandState of
// UpdateCommand instead of in a menu. It holds a reference, so the state must outlive it.
class CStateCmdUI : public CCmdUI {
public:
    explicit CStateCmdUI(CommandState& state) : m_state(state) {}
    void Enable(BOOL bOn) override
    {
        m_state.bEnabled = bOn;
        // This override does not call the base method, so it has to record itself that a handler
        // decided the enabled state.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_state.nCheck = nCheck; }
    // Radio and check marks share nCheck, so a test reads 1 for either.
    void SetRadio(BOOL bOn) override { m_state.nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR lpszText) override
    {
        m_state.strText = lpszText != nullptr ? lpszText : "";
        // Tells a text set to empty apart from one that was never set, since strText is empty in
        // both cases.
        m_state.bTextSet = true;
    }

private:
    CommandState& m_state;
};

} // namespace

CTestDriver::CTestDriver()
{
    // Comes first because the timers and events used later need a Qt application.
    EnsureApplication();
    // The driver owns an application object only when it had to make one; otherwise m_pApp stays
    // null and the reset in the destructor leaves the program's own object alone.
    if (AfxGetApp() == nullptr)
        m_pApp = std::make_unique<CWinApp>("Vellumet");
    m_pPreviousScript = GetModalScript();
    SetModalScript(this);
    // A quit request left by earlier code would end the first loop a test starts.
    ResetQuit();
}

CTestDriver::~CTestDriver()
{
    // Runs while the driver is still the modal script, so a prompt raised by a closing window is
    // still answered and recorded. Windows that the test has already destroyed are skipped.
    for (HWND hWnd : m_created) {
        if (IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    ::ReleaseCapture();
    UnpinKeyStates();
    // A key a test pressed without releasing (an Escape that ends a pick loop) would reach the
    // next test as a repeat.
    for (int nVirtKey = 0; nVirtKey < kVirtualKeyCount; ++nVirtKey)
        SetTrackedKeyState(nVirtKey, false);
    SetModalScript(m_pPreviousScript);
    // Handles what the destruction left in the queue now, before the application object goes, so
    // that it does not run in the next test.
    PumpPending();
    // Follows the pumping, because closing windows and the messages just handled may have asked to
    // quit.
    ResetQuit();
    m_pApp.reset();
}

BOOL CTestDriver::CreateTopLevel(CWnd* pWnd, const CRect& rect, DWORD dwStyle, LPCTSTR lpszTitle,
                                 LPCTSTR lpszClassName)
{
    // WS_CHILD is masked out because the window is made without a parent, which a child style
    // would not allow.
    if (pWnd == nullptr || !pWnd->CreateEx(0, lpszClassName, lpszTitle, dwStyle & ~WS_CHILD, rect, nullptr, 0))
        return FALSE;
    // Registered before the window is shown, so it is already on the clean-up list when its
    // handlers first run.
    m_created.push_back(pWnd->m_hWnd);
    pWnd->ShowWindow(SW_SHOW);
    Pump();
    // Showing and painting run the window's handlers, which may have destroyed it, so success is
    // judged only now.
    return IsWindow(pWnd->m_hWnd);
}

// Shared by the move and button methods. nFlags gives the buttons held besides the one that
// changes, and point is in client coordinates.
void CTestDriver::SendMouse(CWnd* pWnd, int nType, int nButton, CPoint point, UINT nFlags)
{
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr)
        return;
    const QPointF local(point.x, point.y);
    const QPointF global = w->mapToGlobal(local);
    Qt::MouseButtons buttons = ButtonsOf(nFlags);
    const auto button = static_cast<Qt::MouseButton>(nButton);
    // Qt expects the button state after the event: a press includes its own button, a release
    // leaves it out. For example, a left release with MK_LBUTTON and MK_RBUTTON in nFlags reports
    // only the right button as held. A move changes nothing here.
    if (nType == QEvent::MouseButtonPress || nType == QEvent::MouseButtonDblClick)
        buttons |= button;
    else if (nType == QEvent::MouseButtonRelease)
        buttons &= ~button;
    QMouseEvent event(static_cast<QEvent::Type>(nType), local, local, global, button, buttons, ModifiersOf(nFlags));
    QCoreApplication::sendEvent(w, &event);
}

void CTestDriver::MouseWheel(CWnd* pWnd, CPoint point, int nDelta, UINT nFlags)
{
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr)
        return;
    const QPointF local(point.x, point.y);
    // The pixel delta stays empty and the turn goes in the vertical angle delta, where one notch
    // is 120.
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, nDelta), ButtonsOf(nFlags),
                      ModifiersOf(nFlags), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

void CTestDriver::MouseMove(CWnd* pWnd, CPoint point, UINT nFlags)
{
    SendMouse(pWnd, QEvent::MouseMove, Qt::NoButton, point, nFlags);
}

void CTestDriver::LButtonDown(CWnd* pWnd, CPoint point, UINT nFlags)
{
    SendMouse(pWnd, QEvent::MouseButtonPress, Qt::LeftButton, point, nFlags);
}

void CTestDriver::LButtonUp(CWnd* pWnd, CPoint point, UINT nFlags)
{
    SendMouse(pWnd, QEvent::MouseButtonRelease, Qt::LeftButton, point, nFlags);
}

void CTestDriver::LButtonDblClk(CWnd* pWnd, CPoint point, UINT nFlags)
{
    SendMouse(pWnd, QEvent::MouseButtonDblClick, Qt::LeftButton, point, nFlags);
}

void CTestDriver::RButtonDown(CWnd* pWnd, CPoint point, UINT nFlags)
{
    SendMouse(pWnd, QEvent::MouseButtonPress, Qt::RightButton, point, nFlags);
}

void CTestDriver::RButtonUp(CWnd* pWnd, CPoint point, UINT nFlags)
{
    SendMouse(pWnd, QEvent::MouseButtonRelease, Qt::RightButton, point, nFlags);
}

void CTestDriver::Click(CWnd* pWnd, CPoint point, UINT nFlags)
{
    // Copied before the press, since afterwards pWnd may no longer be there to ask, while the
    // handle can still be tested.
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    LButtonDown(pWnd, point, nFlags);
    // The press may have destroyed the window.
    if (IsWindow(hWnd))
        LButtonUp(pWnd, point, nFlags);
}

// Builds one key event for KeyDown and KeyUp. Without a window it goes to whichever has the focus
// at this moment, so the two halves of PressKey can reach different windows when the press moves
// the focus.
void CTestDriver::SendKey(CWnd* pWnd, bool bPress, UINT nVirtKey, UINT nRepeat, UINT nFlags)
{
    if (pWnd == nullptr)
        pWnd = CWnd::GetFocus();
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr)
        return;
    Qt::KeyboardModifiers modifiers = ModifiersOf(nFlags);
    // The range covers the keypad's operators as well as its digits; Qt tells them from the main
    // keys only by this modifier.
    if (nVirtKey >= VK_NUMPAD0 && nVirtKey <= VK_DIVIDE)
        modifiers |= Qt::KeypadModifier;
    // A release carries no text. For a press with Ctrl and a letter this text is replaced below:
    // Ctrl+C gives 'C' - 'A' + 1 = 3.
    QString text = bPress ? TextOfVk(nVirtKey, (nFlags & MK_SHIFT) != 0) : QString();
    // Ctrl with a letter types its control character, as the keyboard does.
    if (bPress && (nFlags & MK_CONTROL) && nVirtKey >= 'A' && nVirtKey <= 'Z')
        text = QString(QChar(static_cast<int>(nVirtKey - 'A' + 1)));
    // A count of 0 is taken as 1. A count of 5 sends a single event marked as auto-repeat with
    // count 5, not five events.
    const int nCount = static_cast<int>(std::max<UINT>(nRepeat, 1));
    QKeyEvent event(bPress ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyFromVk(nVirtKey), modifiers,
                    text, nCount > 1, static_cast<quint16>(nCount));
    QCoreApplication::sendEvent(w, &event);
}

void CTestDriver::KeyDown(CWnd* pWnd, UINT nVirtKey, UINT nRepeat, UINT nFlags)
{
    SendKey(pWnd, true, nVirtKey, nRepeat, nFlags);
}

void CTestDriver::KeyUp(CWnd* pWnd, UINT nVirtKey, UINT nFlags)
{
    SendKey(pWnd, false, nVirtKey, 1, nFlags);
}

void CTestDriver::PressKey(CWnd* pWnd, UINT nVirtKey, UINT nFlags)
{
    KeyDown(pWnd, nVirtKey, 1, nFlags);
    KeyUp(pWnd, nVirtKey, nFlags);
}

// Sends a press and a release for each character. The target is fixed at the start, so typing does
// not follow a focus that moves on the way, and the CWnd object must outlive the call because it
// is looked up again for each character.
void CTestDriver::TypeText(CWnd* pWnd, LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        return;
    if (pWnd == nullptr)
        pWnd = CWnd::GetFocus();
    // Working in whole code points keeps a character outside the basic plane, which takes two
    // UTF-16 units, together in one key event.
    const QList<uint> codes = QString::fromUtf8(lpszText).toUcs4();
    for (uint code : codes) {
        // Looked up anew each time, because handling the previous character may have removed the
        // widget.
        QWidget* w = WidgetOf(pWnd);
        if (w == nullptr)
            return;
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        int nKey = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        // Qt names letter keys by their capitals: 'a' becomes key 'A' without Shift, and 'A' the
        // same key with Shift. Characters outside letters, digits and space keep Key_unknown and
        // are carried by the text alone.
        if (code >= 'a' && code <= 'z') {
            nKey = static_cast<int>(code - 'a' + 'A');
        } else if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == ' ') {
            nKey = static_cast<int>(code);
            if (code >= 'A' && code <= 'Z')
                modifiers = Qt::ShiftModifier;
        }
        QKeyEvent press(QEvent::KeyPress, nKey, modifiers, text);
        QCoreApplication::sendEvent(w, &press);
        // When the press took the widget away, its release and the remaining text are dropped.
        if (WidgetOf(pWnd) == nullptr)
            return;
        QKeyEvent release(QEvent::KeyRelease, nKey, modifiers, QString());
        QCoreApplication::sendEvent(WidgetOf(pWnd), &release);
    }
}

void CTestDriver::Later(std::function<void()> fn)
{
    // A zero timer does not fire until an event loop runs, so fn never runs inside this call. With
    // the application as context, it is dropped if the application goes first.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

void CTestDriver::Pump()
{
    PumpPending();
}

void CTestDriver::PumpFor(int nMilliseconds)
{
    // The qualified name is needed: a plain PumpFor would find this method and recurse without
    // end.
    platform::ui::PumpFor(nMilliseconds);
}

// ---------------------------------------------------------------------------- Answers

void CTestDriver::AnswerMessageBox(int nAnswer)
{
    Answer a;
    a.kind = ShownPrompt::MessageBox;
    a.nResult = nAnswer;
    m_answers.push_back(a);
}

void CTestDriver::AnswerFileDialog(LPCTSTR lpszPath)
{
    Answer a;
    a.kind = ShownPrompt::FileOpen; // stands for both file dialogs
    a.strPath = lpszPath != nullptr ? lpszPath : "";
    m_answers.push_back(a);
}

void CTestDriver::CancelFileDialog()
{
    Answer a;
    a.kind = ShownPrompt::FileOpen;
    // A scripted cancel counts as an answer, unlike the Cancel a file dialog gets when no answer
    // fits.
    a.bCancel = true;
    m_answers.push_back(a);
}

// fn runs later, from OnModalLoop, so whatever it captures by reference must still exist then. It
// is called without a test and must not be empty.
void CTestDriver::AnswerDialog(std::function<void(CWnd*)> fn)
{
    Answer a;
    a.kind = ShownPrompt::Dialog;
    a.fn = std::move(fn);
    m_answers.push_back(a);
}

void CTestDriver::AnswerDialog(int nResult)
{
    AnswerDialog([nResult](CWnd* pWnd) { pWnd->EndModalLoop(nResult); });
}

int CTestDriver::Unanswered() const
{
    // Counted from the transcript, so ClearTranscript sets this back to 0 too.
    int n = 0;
    for (const ShownPrompt& p : m_transcript)
        n += p.bAnswered ? 0 : 1;
    return n;
}

// Only the front answer is looked at; the queue is not searched. With a file answer queued before
// a message-box answer, a message box that appears first gets neither, and both stay queued. On
// failure answer is left as it was and strProblem gives the reason.
bool CTestDriver::TakeAnswer(bool (*fits)(ShownPrompt::Kind), Answer& answer, ShownPrompt& prompt)
{
    if (m_answers.empty()) {
        prompt.strProblem = "no answer was scripted";
        return false;
    }
    if (!fits(m_answers.front().kind)) {
        // The script is out of step; the answer waits for a prompt of its kind.
        prompt.strProblem = "the next scripted answer is for another kind of prompt";
        return false;
    }
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

// Records the box and returns its result at once, without showing anything. An answer naming a
// button the box lacks, such as IDYES for an OK box, is used up all the same, and the prompt
// counts as unanswered.
int CTestDriver::OnMessageBox(HWND, const CString& strText, const CString& strCaption, UINT nType)
{
    ShownPrompt prompt;
    prompt.kind = ShownPrompt::MessageBox;
    prompt.strTitle = strCaption;
    prompt.strText = strText;
    prompt.nType = nType;
    // Room for three buttons, so MessageBoxButtons must not fill in more.
    int results[3];
    const int nButtons = MessageBoxButtons(nType, results);
    for (int i = 0; i < nButtons; ++i) {
        if (i > 0)
            prompt.strButtons += "|";
        prompt.strButtons += ResultName(results[i]);
    }
    // The default button is set first and stays the result unless a fitting answer replaces it.
    prompt.nAnswer = MessageBoxDefault(nType);
    Answer answer;
    if (TakeAnswer([](ShownPrompt::Kind k) { return k == ShownPrompt::MessageBox; }, answer, prompt)) {
        bool bOffered = false;
        for (int i = 0; i < nButtons; ++i)
            bOffered = bOffered || results[i] == answer.nResult;
        if (bOffered) {
            prompt.nAnswer = answer.nResult;
            prompt.bAnswered = true;
        } else {
            prompt.strProblem.Format("the box has no %s button", ResultName(answer.nResult));
        }
    }
    if (!prompt.bAnswered)
        Report(prompt);
    m_transcript.push_back(prompt);
    return prompt.nAnswer;
}

// The test for FileOpen below fits open and save dialogs alike, since both kinds of scripted file
// answer are queued under it. strPath is written only when a path was chosen; after a cancel the
// caller's value is unchanged.
BOOL CTestDriver::OnFileDialog(BOOL bOpen, const CString& strTitle, const CString& strFilter, const CString&,
                               CString& strPath)
{
    ShownPrompt prompt;
    prompt.kind = bOpen ? ShownPrompt::FileOpen : ShownPrompt::FileSave;
    prompt.strTitle = strTitle;
    prompt.strText = strFilter;
    prompt.strButtons = bOpen ? "Open|Cancel" : "Save|Cancel";
    prompt.nAnswer = IDCANCEL;
    Answer answer;
    if (TakeAnswer([](ShownPrompt::Kind k) { return k == ShownPrompt::FileOpen; }, answer, prompt)) {
        prompt.bAnswered = true;
        if (!answer.bCancel) {
            prompt.nAnswer = IDOK;
            prompt.strPath = answer.strPath;
            strPath = answer.strPath;
        }
    } else {
        Report(prompt);
    }
    m_transcript.push_back(prompt);
    return prompt.nAnswer == IDOK;
}

// Called for a modal loop; the script acts on the real dialog from in here. A prompt without an
// answer is reported and the dialog is left untouched.
void CTestDriver::OnModalLoop(CWnd* pWnd)
{
    ShownPrompt prompt;
    prompt.kind = ShownPrompt::Dialog;
    pWnd->GetWindowText(prompt.strTitle);
    prompt.nAnswer = -1;
    // An index, not a reference: prompts that the script raises are appended to the same vector,
    // which may move its elements.
    const size_t nIndex = m_transcript.size();
    Answer answer;
    const bool bTaken = TakeAnswer([](ShownPrompt::Kind k) { return k == ShownPrompt::Dialog; }, answer, prompt);
    // Recorded before the script runs, so the dialog stands ahead of prompts raised from inside
    // it.
    m_transcript.push_back(prompt);
    if (!bTaken) {
        Report(prompt);
        return;
    }
    const HWND hWnd = pWnd->m_hWnd;
    answer.fn(pWnd);
    // The dialog may have gone (and its object with it) while the script acted.
    ShownPrompt& shown = m_transcript[nIndex];
    // The handle is tested first, so that pWnd is used only while its window exists.
    if (IsWindow(hWnd) && pWnd->ContinueModal()) {
        shown.strProblem = "the script left the dialog open";
        Report(shown);
        return;
    }
    shown.bAnswered = true;
    // Without the window the modal result can no longer be read, so -1 stands for it although the
    // prompt counts as answered.
    shown.nAnswer = IsWindow(hWnd) ? pWnd->m_nModalResult : -1;
}

// ---------------------------------------------------------------------------- Commands

CommandState CTestDriver::UpdateCommand(CCmdTarget* pTarget, UINT nID, BOOL bDisableIfNoHndler)
{
    CommandState state;
    CStateCmdUI cmdUI(state);
    cmdUI.m_nID = nID;
    state.bHandled = cmdUI.DoUpdate(pTarget, bDisableIfNoHndler) != FALSE;
    return state;
}

void CTestDriver::SendCommand(CWnd* pWnd, UINT nID)
{
    if (pWnd != nullptr)
        pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}

// ---------------------------------------------------------------------------- Controls

void CTestDriver::SetItemText(CWnd* pParent, UINT nID, LPCTSTR lpszText)
{
    if (pParent != nullptr)
        pParent->SetDlgItemText(static_cast<int>(nID), lpszText);
}

CString CTestDriver::GetItemText(CWnd* pParent, UINT nID)
{
    CString str;
    if (pParent != nullptr)
        pParent->GetDlgItemText(static_cast<int>(nID), str);
    return str;
}

// Sends the click message straight to the control, with no mouse events, and ignores a missing id
// without asserting; ClickButtonWithMouse does both.
void CTestDriver::ClickButton(CWnd* pParent, UINT nID)
{
    if (CWnd* p = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr; p != nullptr)
        p->SendMessage(kButtonClick);
}

int CTestDriver::GetCheck(CWnd* pParent, UINT nID)
{
    CWnd* p = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    // A missing control also gives 0, the same as an unchecked one.
    return p != nullptr ? static_cast<int>(p->SendMessage(kButtonGetCheck)) : 0;
}

void CTestDriver::SetCheck(CWnd* pParent, UINT nID, int nCheck)
{
    if (CWnd* p = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr; p != nullptr)
        p->SendMessage(kButtonSetCheck, static_cast<WPARAM>(nCheck));
}

// ---------------------------------------------------------------------------- Images

QImage CTestDriver::SurfaceImage(CWnd* pWnd)
{
    // Pending paints come first, and the surface is fetched after them, since painting may change
    // it.
    Pump();
    QImage* pSurface = SurfaceOf(pWnd);
    // A deep copy, so a test can compare it with the window after further drawing.
    return pSurface != nullptr ? pSurface->copy() : QImage();
}

int CTestDriver::SurfaceAllocations(CWnd* pWnd) const
{
    const WndState* s = StateOf(pWnd);
    return s != nullptr ? s->surface.Allocations() : 0;
}

QImage CTestDriver::GrabImage(CWnd* pWnd)
{
    Pump();
    QWidget* w = WidgetOf(pWnd);
    // Renders the widget through Qt with its children, where SurfaceImage reads only the window's
    // own pixels.
    return w != nullptr ? w->grab().toImage() : QImage();
}

BOOL CTestDriver::SavePng(CWnd* pWnd, LPCTSTR lpszPath)
{
    const QImage image = GrabImage(pWnd);
    // The format is PNG whatever the file's extension. A null image or path gives FALSE without
    // writing.
    return !image.isNull() && lpszPath != nullptr && image.save(QString::fromUtf8(lpszPath), "PNG");
}

CString CTestDriver::ShownToolTip() const
{
    // Goes through all windows, because tips are not registered with the driver; if several are
    // visible, the first in handle order wins.
    for (HWND hWnd : AllWindowHandles()) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)) && pWnd->IsWindowVisible()) {
            CString str;
            pWnd->GetWindowText(str);
            return str;
        }
    }
    return CString();
}

} // namespace platform::ui
