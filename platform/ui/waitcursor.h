// CWaitCursor: shows the wait cursor for its lifetime (counted, so waits nest).
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again (after a message box, say, showed another one).
    void Restore();
};
