// The mouse capture: one window that receives every mouse message, wherever the mouse is,
// until it releases the capture or another window takes it. The window that loses the
// capture gets WM_CAPTURECHANGED with the new owner (or null) in lParam; so does a window
// that is destroyed while it holds it.
#pragma once

#include "platform/ui/windefs.h"

// Returns the window that held the capture before.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
