// Message boxes and the beep.
//
// AfxMessageBox and CWnd::MessageBox take the class library's arguments; all end in
// ::MessageBox, which shows a modal box with the buttons of nType (MB_OK, MB_OKCANCEL,
// MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL, MB_ABORTRETRYIGNORE), its icon and default
// button, and returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO, IDRETRY, ...). Escape
// or closing the box gives IDCANCEL where the box has a Cancel button (IDOK for a lone OK).
// Under a modal script (modalscript.h) the script answers instead.
#pragma once

#include "platform/ui/windefs.h"

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
// Through the application's DoMessageBox (caption: the application's name).
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of string nIDPrompt; an id without a text shows an empty message.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
BOOL MessageBeep(UINT uType);

namespace platform::ui {
// The buttons of a message-box type, in the order shown, as their results.
int MessageBoxButtons(UINT nType, int* pResults);
// The default button's result.
int MessageBoxDefault(UINT nType);
} // namespace platform::ui
