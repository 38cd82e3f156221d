// The library's size calculator: the one CFONTSIZE object that every width and class query of
// the library passes (outside/quillanrecords/fontsize.h). It is made when first asked for, which
// the library's start-up does when the library is loaded.
#pragma once

#include "outside/quillanrecords/fontsize.h"

CFONTSIZE& GetFontSize();
