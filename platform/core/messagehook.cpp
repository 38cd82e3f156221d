#include "platform/core/messagehook.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

// The hook in force; set once by the window layer, read by every report.
std::atomic<MessageHook>& CurrentHook()
{
    static std::atomic<MessageHook> hook{nullptr};
    return hook;
}

} // namespace

void SetMessageHook(MessageHook pHook)
{
    CurrentHook() = pHook;
}

int ReportMessage(LPCTSTR lpszText, UINT nType)
{
    if (const MessageHook hook = CurrentHook().load())
        return hook(lpszText, nType);
    std::fprintf(stderr, "%s\n", lpszText);
    return kMessageAnswerOk;
}

} // namespace platform
