// Opening a file or an address with the desktop's program for it (the web browser, the mail
// program), as the shell's "open" verb does. While a modal script answers for the user
// (tests), nothing is started: the address goes to the opener the script's owner set, or
// the call fails.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/windefs.h"

// The result of a call that opened nothing (the shell's "file not found").
constexpr INT_PTR kShellOpenFailed = 2;
// Results above this mean the file or address was opened.
constexpr INT_PTR kShellOpenLastError = 32;

// Only the "open" operation (or none) is known; lpParameters and lpDirectory are not used.
HINSTANCE ShellExecute(HWND hWnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                       int nShowCmd);

namespace platform::ui {

// The file address of a local file, at the place lpszFragment names in it (none when null or
// empty): "file:///...#fragment", with the characters an address cannot hold escaped.
CString LocalFileUrl(LPCTSTR lpszPath, LPCTSTR lpszFragment);

// TRUE when the address was opened.
using UrlOpener = BOOL (*)(const CString& strUrl);
// Replaces the desktop for the addresses opened from now on; null gives it back.
void SetUrlOpener(UrlOpener pfnOpen);

} // namespace platform::ui
