// Window classes: the class style (CS_DBLCLKS, CS_HREDRAW, CS_VREDRAW), the cursor a window
// shows unless it sets one itself, and the brush its background is erased with.
//
// A window created without a class, or with a name no one registered, gets the default
// class: double clicks, the arrow cursor, no background brush.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/windefs.h"

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCTSTR lpszMenuName = nullptr;
    LPCTSTR lpszClassName = nullptr;
};

// Registers a class by name; a second registration of the same name fails (0).
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL GetClassInfo(HINSTANCE hInstance, LPCTSTR lpClassName, WNDCLASS* lpWndClass);
// A class of these attributes, named after them; the same attributes give the same name.
// The name stays valid for the program's run.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

namespace platform::ui {
// The class of that name, or the default class for null and unknown names.
WNDCLASS FindWndClass(LPCTSTR lpszClassName);
} // namespace platform::ui
