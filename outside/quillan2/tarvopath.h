// The text engine's two folders and its profile.
//
// The engine profile is the file a host names with SetProfileName before it loads the width
// and style tables (the drawing program names its font profile "font\qxfont.ini" of the
// user's data folder); the font folder's files and the language settings are read through it.
// Until a host names one, the profile is that same file.
//
// The engine's current path is the folder of the files shipped with the engine (the pattern
// files, SETFONT.INI): the program folder, read-only once installed.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Names the engine profile; backslashes are taken as separators. An empty name goes back to
// the default.
void SetProfileName(LPCTSTR lpszPath);
// The engine profile's path.
CString GetTarvoPath();
// The engine's current path, ending in a separator.
CString GetCurrentPath();

// The font folder of a profile: its "STYLENAME" of section [Kestravon] when set, else the
// folder that holds the profile. No separator at the end.
CString GetStyleFolder(LPCTSTR lpszProfile);
// The width-file folder of a profile: its "FONT" of section [Kestravon] when set, else "Wide"
// in the font folder. No separator at the end.
CString GetWideFolder(LPCTSTR lpszProfile);
