// System metrics and timing settings. Screen size and resolution come from the display
// metrics of the GDI layer (pinned by tests there); the double-click time can be set, and
// tests set it to keep double clicks deterministic.
#pragma once

#include "platform/ui/windefs.h"

// The width and height of a three-dimensional window edge (besides the GetSystemMetrics
// indexes of windefs.h).
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;

int GetSystemMetrics(int nIndex);
UINT GetDoubleClickTime();
// 0 restores the default (500 milliseconds, or the desktop's setting).
BOOL SetDoubleClickTime(UINT uInterval);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT uMSeconds);
// Milliseconds since the program started.
DWORD GetTickCount();
