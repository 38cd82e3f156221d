// System metrics and timing settings. Screen size and resolution come from the display
// metrics of the GDI layer (pinned by tests there); the double-click time can be set, and
// tests set it to keep double clicks deterministic.
#pragma once

#include "platform/ui/windefs.h"

int GetSystemMetrics(int nIndex);
UINT GetDoubleClickTime();
// 0 restores the default (500 milliseconds, or the desktop's setting).
BOOL SetDoubleClickTime(UINT uInterval);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT uMSeconds);
// Milliseconds since the program started.
DWORD GetTickCount();
