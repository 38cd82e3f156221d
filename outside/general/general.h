// The library general as the program includes it: units, colour records, the progress
// display, work buffers and messages.
#pragma once

#include "outside/general/colorstruct.h"
#include "outside/general/memblock.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "outside/general/units.h"
