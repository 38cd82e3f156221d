// Font installation and the loading of the width and style tables.
//
// The width files (one per Latin or symbol font, outside/quillan1/widthfile.h) and the style
// file (outside/quillan2/stylefile.h) live in the font folder that the engine profile names
// (outside/quillan2/tarvopath.h): the drawing program writes them at every start, then calls
// InitWideTable. InstallNewFont is for setup programs: it brings the same files up to date with
// the fonts installed on the machine.
#pragma once

#include "textengine/include/quillan3api.h"

// Gives every installed Latin or symbol font a width file, renumbers and deletes width files
// as fonts come and go, lists the fonts in FONTLIST.INI and TARVO.INI of the font folder, and
// rebuilds the style file from the Chinese fonts installed (with SETFONT.INI of the engine's
// current path naming the maker's Chinese styles).
QUILLAN3_API void InstallNewFont();
// Loads the width tables from the width folder of the engine profile, then tells every
// language module.
QUILLAN3_API void InitWideTable();
// Loads the style table from the font folder of the engine profile, then hands it to every
// language module.
QUILLAN3_API void InitStyleTable();
