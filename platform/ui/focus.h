// Keyboard focus and window activation. The focus window receives the key messages; it is
// told with WM_SETFOCUS (wParam the window that had it) and the window that loses it with
// WM_KILLFOCUS (wParam the window that gets it). Activation is of top-level windows: WM_ACTIVATE
// with WA_ACTIVE or WA_INACTIVE and the other window in lParam; a window that becomes active
// takes the focus unless one of its children has it (the default handling of WM_ACTIVATE).
#pragma once

#include "platform/ui/windefs.h"

HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hWnd);
