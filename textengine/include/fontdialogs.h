// The library's font dialogs, entries for hosts that edit text (the drawing program calls
// none of them). Each works on a copy of the caller's FONT and writes it back only when the
// user accepts (result 1); 2 is a cancel or a refusal, -1 a dialog that could not be made.
#pragma once

#include "platform/ui/windefs.h"
#include "textengine/include/quillan3api.h"

class FONT;
class FONTSTYLES;
class GLOBALENV;
struct CUSTOM_COLOR;

// The kinds of font dialog.
constexpr int FONTDLG_FULL = 0;   // fonts, sizes and the variant and attribute buttons
constexpr int FONTDLG_SIZE = 1;   // sizes only
constexpr int FONTDLG_STYLE = 2;  // fonts only

// The font and the character sizes. env may be null (the attribute button is then disabled);
// reserved is handed on to the attribute dialog. Refused (2) while the fancy-border dialog runs
// for the attribute dialog.
QUILLAN3_API int DlgGetFont(HWND hParent, FONT* pFont, FONTSTYLES* pStyles, GLOBALENV* pEnv, CUSTOM_COLOR* pColors,
                            int nType, int nReserved);
// Shows a size in points in a control of a dialog, in a unit (lineunits.h).
QUILLAN3_API void SetFontSize(HWND hDialog, int nControlId, int nUnit, double dPoints);
// Hollow, outline, 3D, slant, rotation and weight. Lengths are shown in a unit of the host's
// registered environment (the default environment when it registered none).
QUILLAN3_API int DlgGetFontVar(HWND hParent, FONT* pFont, CUSTOM_COLOR* pColors);
// The edge distance of a character, its fancy border and its shade, in the units of env (the
// default environment when it is null).
QUILLAN3_API int DlgGetFontAttr(HWND hParent, FONT* pFont, GLOBALENV* pEnv, CUSTOM_COLOR* pColors, int nReserved);
