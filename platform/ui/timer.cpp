/*
 * Runs Win32-style timers on QTimer. One map, keyed by window and id, owns them: SetTimer adds or
 * restarts an entry, and a timeout looks its entry up again and dispatches a WM_TIMER built from
 * it. Removing an entry leaves its QTimer for Qt to delete later.
 */
#include "platform/ui/timer.h"

#include "platform/ui/message.h"
#include "platform/ui/qtbridge.h"

#include <QTimer>

#include <map>
#include <memory>
#include <utility>

namespace {

struct TimerEntry {
    std::unique_ptr<QTimer> pTimer;
    TIMERPROC pfn = nullptr;
};

using TimerKey = std::pair<HWND, UINT_PTR>;

std::map<TimerKey, TimerEntry>& Timers()
{
    static std::map<TimerKey, TimerEntry> timers;
    return timers;
}

// Thread timers (no window) get ids of their own, as Windows hands them out.
UINT_PTR g_nNextThreadTimer = 0x7FFF0000;

// Windows' shortest period.
constexpr UINT kMinimumElapse = 10;

void Fire(HWND hWnd, UINT_PTR nIDEvent)
{
    // A killed timer awaiting deletion can still time out; with its entry gone, nothing is sent.
    auto it = Timers().find(TimerKey(hWnd, nIDEvent));
    if (it == Timers().end())
        return;
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = WM_TIMER;
    msg.wParam = nIDEvent;
    msg.lParam = reinterpret_cast<LPARAM>(it->second.pfn);
    msg.time = platform::ui::MessageTimeNow();
    DWORD dwPos = GetMessagePos();
    // The signed cast keeps negative screen coordinates: a low word of 0xFFFF becomes -1, not
    // 65535.
    msg.pt.x = static_cast<SHORT>(LOWORD(dwPos));
    msg.pt.y = static_cast<SHORT>(HIWORD(dwPos));
    // The handler may kill this timer, so the iterator must not be used after this call.
    platform::ui::DispatchQueuedMessage(msg);
}

} // namespace

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (hWnd != nullptr && !IsWindow(hWnd))
        return 0;
    if (hWnd == nullptr) {
        if (lpTimerFunc == nullptr)
            return 0; // nothing could receive it
        nIDEvent = g_nNextThreadTimer++;
    }
    platform::ui::EnsureApplication();
    TimerEntry& entry = Timers()[TimerKey(hWnd, nIDEvent)];
    // A repeated key keeps its QTimer and its one connection; a second would fire twice per
    // period.
    if (entry.pTimer == nullptr) {
        entry.pTimer = std::make_unique<QTimer>();
        QObject::connect(entry.pTimer.get(), &QTimer::timeout, [hWnd, nIDEvent]() { Fire(hWnd, nIDEvent); });
    }
    entry.pfn = lpTimerFunc;
    entry.pTimer->start(static_cast<int>(std::max(uElapse, kMinimumElapse)));
    // Zero means failure, so a window timer with id 0 returns 1, though its key stays 0.
    return hWnd != nullptr ? (nIDEvent != 0 ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto it = Timers().find(TimerKey(hWnd, uIDEvent));
    if (it == Timers().end())
        return FALSE;
    // The timer may be firing now (a handler that kills its own timer): let Qt finish with it.
    it->second.pTimer.release()->deleteLater();
    Timers().erase(it);
    return TRUE;
}

namespace platform::ui {

void KillWindowTimers(HWND hWnd)
{
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->first.first == hWnd) {
            it->second.pTimer.release()->deleteLater();
            // Erasing invalidates the iterator, so the loop goes on from the one returned.
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::ui
