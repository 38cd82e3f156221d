// Length units of the library general.
//
// Unit codes: 1 inch, 2 millimetre, 3 centimetre, 4 metre, 5 point (1/72 inch, the unit of
// document coordinates), 6 pica (12 points), 10 the typesetting unit "级", a quarter point.
// An inch is 25.3995 millimetres here, the figure the program converts with itself, so that
// the dialogs and the drawing agree.
#pragma once

#include "platform/core/cstring.h"

constexpr int UNIT_INCH = 1;
constexpr int UNIT_MM = 2;
constexpr int UNIT_CM = 3;
constexpr int UNIT_M = 4;
constexpr int UNIT_POINT = 5;
constexpr int UNIT_PICA = 6;
constexpr int UNIT_QUARTERPOINT = 10;

// value converted from one unit to another (linear, 0 gives 0; flag is always 0). An unknown
// code is a caller error: it asserts and gives the value unchanged.
double LengthConvert(double value, int nFromUnit, int nToUnit, int nFlag);
// The unit code of an entry of the dialogs' unit lists ("pound", "mm", "cm", "inch",
// "degree", "PICA"): 5, 2, 3, 1, 10, 6; any other index gives points (5).
int GetStandardUnit(int nIndex);
// The name of a unit code in the current language; empty for an unknown code.
CString GetUnitName(int nUnit);
