/*
 * Counts failed assertions and prints them, and developer trace text, to stderr. Null-pointer
 * checks end in AssertFailed too, so one atomic counter covers both kinds, and the quiet flag
 * hides the message without stopping the count.
 */
#include "platform/core/debug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
std::atomic<long> g_assertCount{0};
std::atomic<bool> g_assertQuiet{false};
} // namespace

void AssertFailed(const char* file, int line, const char* expr)
{
    ++g_assertCount;
    if (!g_assertQuiet)
        std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
}

void AssertValidPointer(const void* p, const char* file, int line, const char* expr)
{
    if (p == nullptr)
        AssertFailed(file, line, expr);
}

long AssertCount() { return g_assertCount; }
void ResetAssertCount() { g_assertCount = 0; }
void SetAssertQuiet(bool quiet) { g_assertQuiet = quiet; }

void Trace(const char* format, ...)
{
    // Trace output is for developers; it stays silent unless asked for.
    static const bool enabled = std::getenv("VELLUMET_TRACE") != nullptr;
    // The environment is read once, on the first call; setting the variable later changes nothing.
    if (!enabled)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace platform
