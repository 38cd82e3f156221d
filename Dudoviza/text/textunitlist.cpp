/*
 * Maps a unit list position to its UNIT_* code through a table whose order must match the order of
 * the lists.
 */
#include "Dudoviza/text/textunitlist.h"

#include "outside/general/units.h"
#include "platform/core/debug.h"

#include <iterator>

int TextUnitFromIndex(int nIndex)
{
    static constexpr int kUnits[] = {UNIT_POINT, UNIT_MM, UNIT_CM, UNIT_INCH, UNIT_QUARTERPOINT, UNIT_PICA};
    ASSERT(nIndex >= 0 && nIndex < int(std::size(kUnits)));
    if (nIndex < 0 || nIndex >= int(std::size(kUnits)))
        return UNIT_POINT;
    return kUnits[nIndex];
}
