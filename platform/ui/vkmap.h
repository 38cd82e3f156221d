// BRIDGE FOR THE WINDOW LAYER ONLY: Qt's keys as virtual keys and back (a US keyboard
// layout for the punctuation keys).
#pragma once

#include "platform/ui/windefs.h"

#include <QString>

namespace platform::ui {

// 0 for keys Windows has no virtual key for.
UINT VkFromQtKey(int nQtKey, bool bKeypad);
// The Qt key of a virtual key (Qt::Key_unknown when there is none).
int QtKeyFromVk(UINT nVirtKey);
// The text a key types on its own (with Shift when bShift), as Qt reports it with the key.
QString TextOfVk(UINT nVirtKey, bool bShift);
// Keys of the extended block (arrows, Insert, Delete, Home, End, Page Up and Down, right
// Ctrl and Alt): bit 24 of the key messages' lParam.
bool IsExtendedVk(UINT nVirtKey);

} // namespace platform::ui
