// The texts and messages of the library general.
//
// general has a string table of its own (its resources): file and memory error texts, colour
// mode names and unit names. Callers load them with GLoadResourceFromGeneral, or make them
// current with SetGeneralResourceHandle and use CString::LoadString, then put the previous
// resource handle back. Messages go through platform::ReportMessage (platform/core/
// messagehook.h), which the window layer hooks to its message box; without a hook they are
// written to the error output.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/messagehook.h"
#include "platform/core/types.h"

// Ids of general's texts.
constexpr UINT IDS_GENERAL_COLORMODE = 2001;  // + colour mode (0 to 7): the mode's name
constexpr UINT IDS_GENERAL_UNITNAME = 2100;   // + unit code of LengthConvert: the unit's name
constexpr UINT IDS_GENERAL_FILEERROR = 2475;  // a file cannot be opened or read
constexpr UINT IDS_GENERAL_NOMEMORY = 2832;   // not enough memory
constexpr UINT IDS_GENERAL_BADCOLORMODE = 2833; // a picture's colour mode is not supported

// Shows general's text nMsgID (nType: message box style bits, 0 for an OK box) and returns
// the answer, 1 (OK) when no hook is set.
int GReportGenaralErrMSG(UINT nMsgID, UINT nType = 0);
// Shows a text of the caller's the same way: libraries below the window layer (the drawing
// objects) report through this rather than through the window layer's message box.
int GShowMessage(LPCTSTR lpszText, UINT nType = 0);
// general's text nID in the current language; empty when it has none.
CString GLoadResourceFromGeneral(UINT nID);
// Makes general's texts the current resources; returns the handle that was current.
HINSTANCE SetGeneralResourceHandle();
// general's resource handle (its string table, registered on first use).
HINSTANCE GetGeneralResourceHandle();

// Sets the hook of platform::ReportMessage, which shows general's messages; null restores
// the default.
using GeneralMessageHook = platform::MessageHook;
void SetGeneralMessageHook(GeneralMessageHook pHook);
