// The fonts shipped with the engine in its current path (the program folder): GBK_S, the
// symbol font of the bracket pieces, stretched characters and private codes. They are made
// known to fontconfig and to the window system's font database on first use, so that the
// display's fonts and the outline reader find them by face name like any installed font.
#pragma once

#include "platform/core/cstring.h"

// Registers the shipped fonts once (again with the window system once it exists).
void RegisterEngineFonts();
// The file of a shipped font's face; empty when the face is none of them or the file is
// missing. The machine's font list leaves such symbol-only fonts out, so their outlines are
// read from here.
CString EngineFontFile(LPCTSTR lpszFaceName);
