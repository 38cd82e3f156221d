// A window whose timer acts once: tests that wait in a modal loop (a pick, a dialog) let it
// click or type after the wait has gone on a while.
#pragma once

#include "platform/ui/wnd.h"

#include <functional>

namespace testsupport {

class CActOnTimerWnd : public CWnd {
public:
    std::function<void()> onTimer;
    void OnTimer(UINT_PTR nIDEvent) override
    {
        KillTimer(nIDEvent);
        if (onTimer)
            onTimer();
    }
};

} // namespace testsupport
