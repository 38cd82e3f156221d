/*
 * Converts through a single factor per unit, all derived from 742 line units to the inch, so both
 * directions agree.
 */
#include "outside/quillan2/lineunits.h"

#include "outside/quillan2/supporttexts.h"
#include "platform/core/debug.h"

#include <cmath>

double LinesPerUnit(int nUnit)
{
    switch (nUnit) {
    case LINEUNIT_LINE:
        return 1.0;
    case LINEUNIT_POINT:
        return 742.0 / 72.0;
    case LINEUNIT_MM:
        return 742.0 / 25.4;
    case LINEUNIT_INCH:
        return 742.0;
    case LINEUNIT_CM:
        return 742.0 / 2.54;
    case LINEUNIT_Q:
        return 742.0 / 25.4 / 4.0;
    case LINEUNIT_PICA:
        return 742.0 / 6.0;
    default:
        ASSERT(!"unknown unit code");
        return 1.0;
    }
}

LONG StdUnit2Line(double dValue, int nUnit)
{
    // 12 points are 123.67 line units and give 124.
    return LONG(std::lround(dValue * LinesPerUnit(nUnit)));
}

double StdLine2Unit(LONG lLines, int nUnit)
{
    // The result is not rounded: 124 line units come back as about 12.03 points.
    return lLines / LinesPerUnit(nUnit);
}

void GetUnitStr(int nUnit, CString& strName)
{
    // The code is checked first because it is added to the string id.
    strName = IsLineUnit(nUnit) ? LoadSupportText(IDS_SUPPORT_UNITNAME + UINT(nUnit)) : CString();
}
