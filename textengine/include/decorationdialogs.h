// The library's dialogs for the decorations of characters, for hosts that edit text: the
// fancy border and its gradient, the background box, the added line and the hub that opens
// the last two, the two resets of those decorations, and the registration of the host's
// environment and object-drawing callback. The drawing program calls none of them.
#pragma once

#include "textengine/include/dispinfo.h"
#include "textengine/include/quillan3api.h"

class CWnd;
class FONT;
class GLOBALENV;
class LINESTYLE;
struct COLOR_ITEM;
struct CUSTOM_COLOR;

// The gradient value of DlgGetFancy and DlgGetLineGrad: the low byte is the mode, the start
// percentage (0..100) lies from bit 8 up.
constexpr int LINEGRAD_NONE = 0;
constexpr int LINEGRAD_ONEWAY = 1;
constexpr int LINEGRAD_CYCLIC = 2;
constexpr int LINEGRAD_PERCENTSHIFT = 8;

// The fancy-border dialog on the line style. pColor alone is the border's colour; with
// pColor2 both are a gradient's ends. pGradient, when set, gives and receives the gradient
// value; nEnable enables the width and the character-line font. The style changes only on
// OK. Returns the modal result (IDOK, IDCANCEL).
QUILLAN3_API int DlgGetFancy(LINESTYLE* pStyle, HWND hParent, COLOR_ITEM* pColor, COLOR_ITEM* pColor2,
                             int* pGradient, int nEnable);
// The gradient-colour dialog on the two colours and the gradient value; IDCANCEL at once when
// a pointer is null. The values change only on OK.
QUILLAN3_API int DlgGetLineGrad(HWND hParent, COLOR_ITEM* pStart, COLOR_ITEM* pEnd, int* pGradient);
// The custom colour table every colour choice of the dialogs offers.
QUILLAN3_API void SetpColor(CUSTOM_COLOR* pColors);

// The background-box dialog on the box of the FONT (not null); written back on OK.
QUILLAN3_API void DlgGetAddShade(FONT* pFont, CWnd* pParent);
// The added-line dialog on the added line of the FONT; written back on OK.
QUILLAN3_API void DlgGetAddLine(FONT* pFont, CWnd* pParent);
// The two-button hub of the added line and the background box on a copy of the FONT, copied
// back on OK. Returns the modal result.
QUILLAN3_API int DlgGetFontShadeAndStroke(HWND hParent, FONT* pFont, GLOBALENV* pEnv, CUSTOM_COLOR* pColors,
                                          int nReserved);

// The background box and the added line of a FONT back to their defaults (both off).
QUILLAN3_API void SetAsDefaultBkShade(FONT* pFont);
QUILLAN3_API void SetAsDefaultStroke(FONT* pFont);

// Registers the host's environment (lengths and sizes of the dialogs) and its object-drawing
// callback; each call replaces both. The library does not own what they point to.
QUILLAN3_API void InitTarvoword(GLOBALENV* pEnv, HOSTDRAWPROC pfnDraw);
