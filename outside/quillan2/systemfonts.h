// The machine's fonts as the text libraries see them: the font catalog of the device contexts
// (platform/gdi/fontcatalog.h), so that the program's font enumeration and the libraries'
// font installation classify every font the same way.
#pragma once

#include "platform/gdi/fontcatalog.h"
