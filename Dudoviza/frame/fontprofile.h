// The font profile "qxfont.ini" that the text engine reads at start-up: where the font
// folder and its width files are, how many fonts there are, and the default faces. It is
// written anew at every start into the font folder of the user's data folder (never below the
// folder the program was started from, where it would overwrite whatever "font" folder
// happens to be there).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The font profile's name relative to the program folder.
constexpr const char* kFontProfileName = "font\\qxfont.ini";

// Writes the ten lines of the font profile at strPath (line ends "\r\n", the Chinese face in
// the Chinese code page), truncating an older file; strFontFolder is the folder it names.
// nFontCount is kept as a 16-bit unsigned value. FALSE, with nothing written, when the file
// cannot be created.
BOOL WriteFontProfile(const CString& strPath, const CString& strFontFolder, UINT nFontCount);
