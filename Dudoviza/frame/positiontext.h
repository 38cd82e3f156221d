// The mouse position as the status bar shows it: "Position(x,y)" and the unit's name, the
// numbers in the length unit of the settings.
#pragma once

#include "platform/core/cstring.h"

// x and y in points; nUnitIndex is the settings' unit index (an entry of the unit lists).
CString FormatPositionText(double x, double y, int nUnitIndex);
