/*
 * Converts lengths by way of the point: a table gives the points in one unit, and both the
 * conversion and the name lookup treat its 0 as the mark of an unknown code.
 */
#include "outside/general/units.h"

#include "outside/general/messages.h"
#include "platform/core/debug.h"

namespace {

constexpr double kMillimetresPerInch = 25.3995;

// Points in one unit of the code; 0 for an unknown code.
double PointsPerUnit(int nUnit)
{
    switch (nUnit) {
    case UNIT_INCH: return 72.0;
    case UNIT_MM: return 72.0 / kMillimetresPerInch;
    case UNIT_CM: return 720.0 / kMillimetresPerInch;
    case UNIT_M: return 72000.0 / kMillimetresPerInch;
    case UNIT_POINT: return 1.0;
    case UNIT_PICA: return 12.0;
    case UNIT_QUARTERPOINT: return 0.25;
    default: return 0.0;
    }
}

} // namespace

double LengthConvert(double value, int nFromUnit, int nToUnit, int /*nFlag*/)
{
    const double from = PointsPerUnit(nFromUnit);
    const double to = PointsPerUnit(nToUnit);
    ASSERT(from != 0.0 && to != 0.0);
    if (from == 0.0 || to == 0.0 || nFromUnit == nToUnit)
        return value;
    // Through points: 2 inches to millimetres is 2 * 72 / (72 / 25.3995) = 50.799. The test above
    // keeps a zero divisor out where ASSERT does nothing.
    return value * from / to;
}

int GetStandardUnit(int nIndex)
{
    static const int kUnits[] = {UNIT_POINT, UNIT_MM, UNIT_CM, UNIT_INCH, UNIT_QUARTERPOINT, UNIT_PICA};
    if (nIndex < 0 || nIndex >= static_cast<int>(_countof(kUnits)))
        return UNIT_POINT;
    return kUnits[nIndex];
}

CString GetUnitName(int nUnit)
{
    if (PointsPerUnit(nUnit) == 0.0)
        return CString();
    return GLoadResourceFromGeneral(IDS_GENERAL_UNITNAME + static_cast<UINT>(nUnit));
}
