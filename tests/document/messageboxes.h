// The program's application object shows general's messages, which the document model reports
// through, as message boxes. These tests have no application object, so they set the same
// hook while they run, and the test driver's transcript sees the boxes.
#pragma once

#include "outside/general/messages.h"
#include "platform/ui/msgbox.h"

namespace doctest {

class MessagesAsBoxes {
public:
    MessagesAsBoxes() { SetGeneralMessageHook(&Show); }
    ~MessagesAsBoxes() { SetGeneralMessageHook(nullptr); }
    MessagesAsBoxes(const MessagesAsBoxes&) = delete;
    MessagesAsBoxes& operator=(const MessagesAsBoxes&) = delete;

private:
    static int Show(LPCTSTR lpszText, UINT nType) { return AfxMessageBox(lpszText, nType); }
};

} // namespace doctest
