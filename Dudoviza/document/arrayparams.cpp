/*
 * Converts dialog lengths to points, reading the unit from the selected entry of the unit list.
 */
#include "Dudoviza/document/arrayparams.h"

#include "outside/general/units.h"

int CArrayUnitParam::UnitCodeFromIndex(int nIndex)
{
    return GetStandardUnit(nIndex);
}

double CArrayUnitParam::ToPoints(double fValue) const
{
    return LengthConvert(fValue, UnitCodeFromIndex(m_nLastUnitIndex), UNIT_POINT, 0);
}
