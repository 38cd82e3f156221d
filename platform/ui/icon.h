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

// Icon drawing: DrawIcon at the icon's own size (32 × 32 unless registered smaller),
// DrawIconEx at cx × cy (0: the icon's size). Transparent pixels leave the DC as it was.
constexpr UINT DI_NORMAL = 0x0003;
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags);

struct RESIMAGEDEF;

namespace platform::ui {
// Registers (or replaces) the program's icon nID from an image definition (palette rows, PNG
// bytes or a paint function, bitmapresource.h); FALSE when the definition is unusable.
BOOL RegisterIconImageResource(UINT nID, const RESIMAGEDEF& image);
// Registers (or replaces) the program's icon nID from rows of '.' (transparent), '#' (black)
// and 'o' (white), the way cursors are registered; FALSE for malformed rows.
BOOL RegisterIconResource(UINT nID, int nWidth, int nHeight, const char* const* ppRows);
// The resource id of an icon handle; 0 for another handle.
UINT GetIconResourceId(HICON hIcon);
} // namespace platform::ui
