// Lengths between measuring units and engine line units (1/742 inch), as the font and line
// dialogs convert them. Unit codes: 1 engine line units themselves, 2 point, 3 millimetre,
// 4 inch, 6 centimetre, 7 Q (a quarter millimetre), 8 pica (12 points); an inch is 25.4
// millimetres and 72 points. Code 5 is no unit: the dialogs' lists leave it out.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

constexpr int LINEUNIT_LINE = 1;
constexpr int LINEUNIT_POINT = 2;
constexpr int LINEUNIT_MM = 3;
constexpr int LINEUNIT_INCH = 4;
constexpr int LINEUNIT_UNUSED = 5;  // no unit
constexpr int LINEUNIT_CM = 6;
constexpr int LINEUNIT_Q = 7;
constexpr int LINEUNIT_PICA = 8;

// Whether a code is one of the units above.
constexpr bool IsLineUnit(int nUnit)
{
    return nUnit >= LINEUNIT_LINE && nUnit <= LINEUNIT_PICA && nUnit != LINEUNIT_UNUSED;
}

// Line units in one of a unit; an unknown unit code asserts and gives 1.
double LinesPerUnit(int nUnit);
// A value in a unit as line units, rounded half away from zero. An unknown unit code is a
// caller error: it asserts and the value is taken as line units.
LONG StdUnit2Line(double dValue, int nUnit);
// Line units as a value in the unit.
double StdLine2Unit(LONG lLines, int nUnit);

// The name of a unit code in the current language ("毫米", "mm"); empty for a code that is no
// unit.
void GetUnitStr(int nUnit, CString& strName);
