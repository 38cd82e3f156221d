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

namespace platform::ui {

// How many times a window losing the activation kept it, or gave it elsewhere, in its own
// handlers (a field's check that failed took the focus back): a press that asked for the
// activation and saw this count change was refused by that check.
unsigned ActivationsKept();

// Held while a dialog of Qt's own (a file chooser, a message box) runs modally. Such a
// dialog is no window of this layer, so its end moves no activation here; without a window
// manager the X server then leaves the keyboard on the screen's root and no key reaches the
// program. When the dialog has gone, the window that was active before it takes the keyboard
// back, with the focus it had.
class CActivationReturn {
public:
    CActivationReturn();
    ~CActivationReturn();
    CActivationReturn(const CActivationReturn&) = delete;
    CActivationReturn& operator=(const CActivationReturn&) = delete;

private:
    HWND m_hActive;
    HWND m_hFocus;
};

} // namespace platform::ui
