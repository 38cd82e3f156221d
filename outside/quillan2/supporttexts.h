// The texts of the text-support library: unit names, font library captions and the input
// error message, registered on first use.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The name of unit code n is IDS_SUPPORT_UNITNAME + n.
constexpr UINT IDS_SUPPORT_UNITNAME = 100;
// The caption of font library n is IDS_SUPPORT_FONTLIB + n (libraries 0-31).
constexpr UINT IDS_SUPPORT_FONTLIB = 200;
// A library without a caption of its own: "%d" takes its number.
constexpr UINT IDS_SUPPORT_FONTLIB_OTHER = 240;
// The message of a bad entry in a dialog field, and its box caption.
constexpr UINT IDS_SUPPORT_BADENTRY = 300;
constexpr UINT IDS_SUPPORT_BADENTRY_CAPTION = 301;

// The text of an id of this library in the current language; empty when there is none.
CString LoadSupportText(UINT nID);
