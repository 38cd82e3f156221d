// The keyboard and mouse-button state as the program asks for it.
//
// GetKeyState answers for the input being handled now: the state is updated as each key and
// mouse message is taken from Qt, so a handler sees the keys as they were when its message
// was made. GetAsyncKeyState answers for the moment of the call; here it reads the same
// tracked state, which the input of Qt and of the test driver keeps current. Tests pin keys.
#pragma once

#include "platform/ui/windefs.h"

// Bit 15 (the value is negative) when the key is down; bit 0 toggles with every press.
SHORT GetKeyState(int nVirtKey);
// Bit 15 when the key is down now.
SHORT GetAsyncKeyState(int vKey);

namespace platform::ui {
// Pins a key (VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON or any
// other) down or up until UnpinKeyStates; real input then does not change it.
void PinKeyState(int nVirtKey, bool bDown);
void UnpinKeyStates();
// Records a key or button going down or up (the input translation and the test driver).
void SetTrackedKeyState(int nVirtKey, bool bDown);
// The MK_ flags of the tracked state (buttons, Shift, Ctrl).
UINT CurrentMouseFlags();
} // namespace platform::ui
