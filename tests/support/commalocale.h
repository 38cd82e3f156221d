// Switches one locale category (LC_NUMERIC, or LC_ALL) to a German locale with a decimal
// comma, compiled into a temporary folder from the system's locale sources, so that a test
// shows numbers keep their C form whatever the user's locale is. Back to "C" when it goes.
#pragma once

#include "tests/support/tempdir.h"

namespace testsupport {

class CommaLocale {
public:
    explicit CommaLocale(int nCategory);
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False where the locale could not be built (no locale sources): the test skips.
    bool active() const { return m_active; }

private:
    TempDir m_dir;
    int m_nCategory;
    bool m_active = false;
};

} // namespace testsupport
