// The length units the text attribute pages offer in their unit lists, in list order.
#pragma once

// The unit code (UNIT_*) of list entry nIndex; points for an index off the list.
int TextUnitFromIndex(int nIndex);
