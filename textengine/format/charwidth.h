// The library's size calculator: the one CFONTSIZE object that every width and class query of
// the library passes (outside/quillanrecords/fontsize.h), kept in the library's state
// (textengine/display/textenginestate.h).
#pragma once

#include "outside/quillanrecords/fontsize.h"

CFONTSIZE& GetFontSize();
