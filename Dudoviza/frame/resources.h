// The program's resources: menus, accelerator tables, tool bars with their images, icons and
// the string table (tips, status texts, the template's string), in English and Chinese.
// Registered once at start-up, before the main frame is made.
#pragma once

#include "platform/core/types.h"

// Registers everything (a second call does nothing) and returns the program's resource
// handle.
HINSTANCE RegisterShellResources();

// The parts, each in its own file.
void RegisterShellMenus(HINSTANCE hModule);
void RegisterShellAccelerators(HINSTANCE hModule);
void RegisterShellToolBars(HINSTANCE hModule);
HINSTANCE RegisterShellStrings();
// The cursors of the tools and the marks of the rotate and skew handles.
void RegisterShellCursors();

// The cursor of the Bar Codes command while it waits for the click that places the barcode.
constexpr UINT kCursorBarcode = 1618;
