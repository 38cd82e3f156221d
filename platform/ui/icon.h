// Icons: the standard ones (IDI_*) and the program's own by resource id, registered at
// start-up (from character rows like cursors, or from an image through the bridge). An icon
// handle stays valid for the whole run; loading the same icon again gives the same handle.
#pragma once

#include "platform/ui/windefs.h"

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// With a null instance a standard icon, with any module's instance the program's icon of
// that resource id; NULL when there is none.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);

namespace platform::ui {
// Registers (or replaces) the program's icon nID from rows of '.' (transparent), '#' (black)
// and 'o' (white), the way cursors are registered; FALSE for malformed rows.
BOOL RegisterIconResource(UINT nID, int nWidth, int nHeight, const char* const* ppRows);
// The resource id of an icon handle; 0 for another handle.
UINT GetIconResourceId(HICON hIcon);
} // namespace platform::ui
