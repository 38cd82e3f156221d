// Messages for the user from code below the window layer.
//
// The libraries under the window layer (general, the drawing objects) report a message
// through ReportMessage; the window layer sets the hook to its message box when the
// application starts. Without a hook the text is written to the error output and answered
// with kMessageAnswerOk, so that a library never waits for a user that is not there.
#pragma once

#include "platform/core/types.h"

namespace platform {

// The answer of a message with no one to show it: the OK button's (IDOK of the window layer).
constexpr int kMessageAnswerOk = 1;

// Shows lpszText (nType: message box style bits, 0 for an OK box) and returns the answer.
using MessageHook = int (*)(LPCTSTR lpszText, UINT nType);

// Sets the hook; null restores writing to the error output.
void SetMessageHook(MessageHook pHook);
// Shows the text through the hook, or writes it to the error output when none is set.
int ReportMessage(LPCTSTR lpszText, UINT nType);

} // namespace platform
