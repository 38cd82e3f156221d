// The nesting check hosts run before they put a math box into a text.
#pragma once

#include "textengine/include/quillan3api.h"
#include "textengine/include/textcell.h"

// 1 when a box of the cells (count of them) fits under nLevel boxes already around the
// insertion point without passing MATHBOX_MAXLEVEL; otherwise the refusal is shown and the
// result is 0. 0 with no text.
QUILLAN3_API int CheckMathLevelUnderMax(int nLevel, TEXT* pText, int nCount);
