// Lengths between measuring units and engine line units (1/742 inch), as the font and line
// dialogs convert them. Unit codes: 2 point, 3 millimetre, 4 inch, 6 centimetre, 7 Q (a
// quarter millimetre), 8 pica (12 points); an inch is 25.4 millimetres and 72 points.
#pragma once

#include "platform/core/types.h"

constexpr int LINEUNIT_POINT = 2;
constexpr int LINEUNIT_MM = 3;
constexpr int LINEUNIT_INCH = 4;
constexpr int LINEUNIT_CM = 6;
constexpr int LINEUNIT_Q = 7;
constexpr int LINEUNIT_PICA = 8;

// A value in a unit as line units, rounded half away from zero. An unknown unit code is a
// caller error: it asserts and the value is taken as line units.
LONG StdUnit2Line(double dValue, int nUnit);
// Line units as a value in the unit.
double StdLine2Unit(LONG lLines, int nUnit);
