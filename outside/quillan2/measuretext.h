// Lengths typed and shown as text in the dialogs of the text library. A measure is a decimal
// number (C locale; sign allowed, at least one digit) in the dialog's unit, or a number of
// characters "2字" or of lines "1.5行" of the host's default text; spaces around it are allowed.
//
// The conversion context comes from the host's environment: the two measure integers are the
// scale the host shows lengths at (shown : real = first : second; 1:1 when either is 0 or
// less), the layout integer the most decimal places shown (0: as many as the unit needs to
// give every line unit back), the line gap of the host's default line, and the size of its
// default character (quarter points).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Whether the text is a well-formed measure.
BOOL CheckItemString(LPCTSTR lpszText);

// A measure in a unit as line units, rounded half away from zero. FALSE (and 0) when the text
// is no measure, the unit no unit, or the value does not fit a LONG.
BOOL UnittoLine(LPCTSTR lpszText, LONG* pResult, int nUnit, int nMeasure1, int nMeasure2, int nLayout,
                LONG lLineGap, int nCharSize);
// Line units as text in a unit: as many places as the unit needs (at most nLayout when it is
// above 0), without trailing zeros. The line gap is taken for the hosts that pass it; the text
// is always in the unit. An unknown unit shows the line units.
void LinetoUnit(LONG lLines, CString& strText, int nUnit, int nMeasure1, int nMeasure2, int nLayout,
                LONG lLineGap);

// Moves the decimal point of the number at the start of the text (after spaces and a sign)
// nPlaces places to the right, adding zeros where the fraction is too short ("1.5", 3 gives
// "1500"; "0.0625", 3 gives "0062.5"). Text after the number stays.
void DotMoveRight(CString& strNumber, int nPlaces);
