// Window and thread timers. A timer's WM_TIMER goes through the message loop like a posted
// message (the application's PreTranslateMessage sees it); a timer with a procedure calls the
// procedure instead of the window's OnTimer. As on Windows, periods below 10 milliseconds are
// taken as 10, and a timer that falls behind fires once, not once per missed period.
#pragma once

#include "platform/ui/windefs.h"

// For a null window a new id is chosen and returned (nIDEvent is ignored); 0 on failure.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

namespace platform::ui {
// Stops every timer of a window (its destruction).
void KillWindowTimers(HWND hWnd);
} // namespace platform::ui
