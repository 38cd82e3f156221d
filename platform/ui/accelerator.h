// Accelerator tables as data, registered per module like menus, and the Win32 functions that
// load them and turn a key press into a command.
//
//     const ACCEL kKeys[] = {{FCONTROL | FVIRTKEY, 'N', 57600}, {FVIRTKEY, VK_DELETE, 57632}};
//     const ACCELTABLEDEF kTables[] = {{.nID = 109, .pEntries = kKeys, .nEntries = 2}};
//     platform::ui::RegisterAcceleratorTables(kTables, hModule);
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

#include <cstddef>

class CWnd;

struct HACCEL__;
using HACCEL = HACCEL__*;

// ACCEL::fVirt bits.
constexpr BYTE FVIRTKEY = 0x01; // key is a virtual key; otherwise a character code
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};
using LPACCEL = ACCEL*;

struct ACCELTABLEDEF {
    UINT nID = 0;
    const ACCEL* pEntries = nullptr;
    size_t nEntries = 0;
    const char* pszName = nullptr;
};

namespace platform::ui {
// The definitions must live as long as the program. An id the module registered already keeps
// its first table (and asserts).
void RegisterAcceleratorTables(const ACCELTABLEDEF* pTables, size_t nCount, HINSTANCE hModule = nullptr);
template <size_t N>
void RegisterAcceleratorTables(const ACCELTABLEDEF (&tables)[N], HINSTANCE hModule = nullptr)
{
    RegisterAcceleratorTables(tables, N, hModule);
}
// The command of a key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR) in a table with the
// modifier keys held now; 0 when none fits.
WORD FindAcceleratorCommand(HACCEL hAccel, const MSG& msg);
// The table a frame was loaded with (LoadFrame loads the accelerators of its resource id with
// its menu); null when it has none.
HACCEL GetFrameAccelerators(CWnd* pFrame);
void SetFrameAccelerators(CWnd* pFrame, HACCEL hAccel);
// What a frame's PreTranslateMessage does with key messages: TranslateAccelerator with the
// frame's table (TRUE: the key became a command and is not dispatched). A key that an edit
// field under it uses (characters, Backspace, Delete, the caret keys, Ctrl+A, C, V, X, Y, Z)
// is left to the field.
BOOL TranslateFrameAccelerator(CWnd* pFrame, LPMSG lpMsg);
// The text a menu shows for an entry ("Ctrl+Shift+N", "Del", "F5").
CString AcceleratorText(const ACCEL& accel);
} // namespace platform::ui

// A registered table by id (MAKEINTRESOURCE) or name; a null instance searches every module,
// the current resource module first. The handle stays valid for the whole run.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);
HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Copies up to cAccelEntries entries; without a buffer, the number of entries.
int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
// When lpMsg is a key press that the table knows, sends WM_COMMAND (HIWORD of wParam 1) with
// its command to hWnd and returns TRUE; the message is then not dispatched. A command whose
// item the window's menu shows disabled is not sent (but the key is still taken).
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
