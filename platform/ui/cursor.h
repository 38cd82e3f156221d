// Cursors: the standard ones (IDC_ARROW, IDC_CROSS, IDC_WAIT, IDC_SIZEALL, ...) and the
// program's own by resource id. A cursor handle stays valid for the whole run, and loading
// the same cursor again gives the same handle.
//
// The program's cursors are registered at start-up, drawn as rows of characters:
// '.' transparent, '#' black, 'o' white.
#pragma once

#include "platform/ui/windefs.h"

// With a null instance, a standard cursor (IDC_*); with any module's instance, the program's
// cursor of that resource id. NULL when there is no such cursor.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
// Returns the cursor shown before. A null cursor hides it while the mouse is over the window.
HCURSOR SetCursor(HCURSOR hCursor);
// The cursor shown now: the wait cursor while a wait is in progress.
HCURSOR GetCursor();
// Adds one to (or takes one from) the display count and returns the new count; the cursor is
// shown while the count is 0 or more.
int ShowCursor(BOOL bShow);
BOOL GetCursorPos(LPPOINT lpPoint);
// Moves the pointer (screen pixels); the offscreen platform only records the position.
BOOL SetCursorPos(int x, int y);

namespace platform::ui {
// Where the input being handled puts the pointer, for GetCursorPos. Only recorded: by the time
// a busy program handles an event the user may have moved the pointer on, and moving it back
// there would send the next click to the old place.
void NotePointerPos(int x, int y);
// Registers (or replaces) the program's cursor nID. FALSE for rows of another size or
// with characters other than the three above, or a hot spot outside the image.
BOOL RegisterCursorResource(UINT nID, int nWidth, int nHeight, const char* const* ppRows, int xHotSpot,
                            int yHotSpot);
// The resource id of a standard cursor handle (32512 for IDC_ARROW, ...) or of a program
// cursor; 0 for another handle.
UINT GetCursorResourceId(HCURSOR hCursor);
// The wait cursor, counted: 1 begins a wait, -1 ends one, 0 shows the wait cursor again
// while a wait is in progress.
void DoWaitCursor(int nCode);
int GetWaitCursorCount();
} // namespace platform::ui
