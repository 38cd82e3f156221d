// The clipboard over the desktop's: the Win32 calls between OpenClipboard and
// CloseClipboard. A registered format travels as a MIME type of its own
// ("application/x-vellumet-<name>"), CF_TEXT as UTF-8 text; data are global memory blocks
// (platform/core/globalmem.h), which SetClipboardData takes over.
#pragma once

#include "platform/core/types.h"
#include "platform/ui/windefs.h"

// Standard formats.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;
// RegisterClipboardFormat hands out ids from here.
constexpr UINT CF_REGISTERED_FIRST = 0xC000;

// Opens the clipboard for hWndNewOwner; FALSE when it is open already.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Empties it (the clipboard must be open).
BOOL EmptyClipboard();
// Puts hMem (a global block, owned by the clipboard from then on) on the clipboard in the
// format; returns hMem, or null when the clipboard is not open.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// A global block with the clipboard's data in the format (owned by the clipboard: valid
// until it is closed), or null.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
// The same id for the same name (case-insensitive) for the whole process; 0 for an empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
int GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount);
