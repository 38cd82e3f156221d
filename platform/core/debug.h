// Debug assertions and trace output.
//
// The drawing code asserts its preconditions and then goes on (skipping the offending element
// or leaving its output unchanged), so ASSERT reports and returns instead of stopping the
// program. Tests read the count of assertions that fired to check that a precondition was
// caught.
#pragma once

#include "platform/core/types.h"

namespace platform {

// Reports a failed assertion on stderr (unless silenced) and counts it.
void AssertFailed(const char* file, int line, const char* expr);
// ASSERT_VALID: an out-of-line test, so that checking `this` draws no compiler warning.
void AssertValidPointer(const void* p, const char* file, int line, const char* expr);
// Number of assertions that fired since the last ResetAssertCount.
long AssertCount();
void ResetAssertCount();
// Tests that provoke assertions on purpose can silence the report.
void SetAssertQuiet(bool quiet);

void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform

#define ASSERT(f) ((f) ? (void)0 : ::platform::AssertFailed(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ::platform::AssertValidPointer((p), __FILE__, __LINE__, #p)
#define TRACE(...) ::platform::Trace(__VA_ARGS__)
#define TRACE0(s) ::platform::Trace("%s", s)
