/*
 * Sends AppWaitCursor 1 on construction, -1 on destruction and 0 to restore.
 */
#include "platform/ui/waitcursor.h"

#include "platform/ui/winapp.h"

CWaitCursor::CWaitCursor()
{
    platform::ui::AppWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    platform::ui::AppWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    platform::ui::AppWaitCursor(0);
}
