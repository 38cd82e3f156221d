// Counts the assertions fired while it lives and keeps their reports off the test output.
#pragma once

#include "platform/core/debug.h"

namespace testsupport {

class AssertWatch {
public:
    AssertWatch() : m_nStart(platform::AssertCount()) { platform::SetAssertQuiet(true); }
    ~AssertWatch() { platform::SetAssertQuiet(false); }
    AssertWatch(const AssertWatch&) = delete;
    AssertWatch& operator=(const AssertWatch&) = delete;
    long Fired() const { return platform::AssertCount() - m_nStart; }

private:
    long m_nStart;
};

} // namespace testsupport
