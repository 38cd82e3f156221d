// The message queue: posted messages, registered message numbers, the quit request, and
// the loops that run on Qt's event loop (the application's loop, nested modal loops, and the
// input wait of the drawing tools' pick loops).
//
// Posted messages are delivered in the order they were posted, after the code that posted
// them returns to the event loop; sent messages (SendMessage) are handled at once, before
// SendMessage returns. Timers, posted messages and input all pass the application's
// PreTranslateMessage before they are dispatched; painting is generated when windows have
// invalid parts and nothing else is pending.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

#include <functional>

class CWnd;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// FALSE for a window that does not exist. A null window posts to the thread: the message
// reaches only the application's PreTranslateMessage.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The same name gives the same number (names compare without regard to ASCII case), from
// 0xC000 up; 0 when the name is empty or the numbers are used up.
UINT RegisterWindowMessage(LPCTSTR lpString);
// Ends the application's loop, and every nested loop on the way out, with nExitCode.
void PostQuitMessage(int nExitCode);
// Looks at the posted messages that wait for hWnd (any window when null) in the range
// (all when both are 0), and takes the first one out with PM_REMOVE. Only posted messages
// are seen: input reaches windows through Qt and never waits in this queue.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Sends a queued message to its window (a WM_TIMER with a procedure calls the procedure).
LRESULT DispatchMessage(const MSG* lpMsg);
// Posts the WM_CHAR of a WM_KEYDOWN whose key types a character (letters as lower case,
// digits, space, Return, Tab, Backspace, Escape) to the same window; TRUE for any key-down.
BOOL TranslateMessage(const MSG* lpMsg);
// Time (milliseconds since the program started) and screen position of the mouse at the
// last message taken from the queue.
LONG GetMessageTime();
DWORD GetMessagePos();

namespace platform::ui {

// Makes sure the Qt application object exists (the window layer needs one before the first
// window); creates it when the program has not.
void EnsureApplication();

// Processes everything that is pending now (events, posted messages, due painting) without
// waiting for more.
void PumpPending();
// Runs the event loop for the given time, so timers fire and posted messages arrive.
void PumpFor(int nMilliseconds);
// Runs one round of the event loop, waiting until something happens. FALSE once the quit
// message was posted.
BOOL PumpOneMessage();

BOOL IsQuitPosted();
int GetQuitCode();
// Forgets an earlier quit request (the test driver, between tests).
void ResetQuit();

// The input wait of pick loops: runs the event loop, dispatching painting, timers and posted
// messages as usual, until user input (a mouse button, a mouse move, a key or a character,
// for any window) arrives or the mouse capture changes hands. The input message is returned
// in *pMsg without being dispatched: it is consumed. A change of the capture returns
// WM_CAPTURECHANGED with hwnd the window that lost it and lParam the new owner. FALSE when
// the quit message was posted.
BOOL WaitForInputMessage(MSG* pMsg);

// The pick loop of the drawing tools: captures the mouse for pWnd, shows hCursor (when not
// null) and waits for input: a left button press ends it with TRUE and the press's client
// point in *pPoint; Escape, the right button and the loss of the capture end it with FALSE.
// Other keys are ignored; each mouse move calls onMove (when given) with its client point.
// Afterwards the capture is released and the cursor shown before is shown again.
BOOL RunPickLoop(CWnd* pWnd, HCURSOR hCursor, CPoint* pPoint,
                 const std::function<void(CPoint)>& onMove = nullptr);

} // namespace platform::ui
