// Where a tab of formatted output starts: measured back from the tab to the item before it, and
// moved on over the tabs between, as the formatter placed them (to the block's tab stops, else
// to multiples of the interval).
#pragma once

#include "textengine/include/quillan3api.h"
#include "textengine/include/textcell.h"

class FONT;
class RECTTXTBLOCK;

// The x at which the tab cell at nIndex starts, in engine units. nStartX is the left x of the
// current line, used when nothing is found before the tab; pFont measures the character before
// it; nInterval (above 0) the default tab interval. pBlock may be null: the interval is then the
// only rule.
QUILLAN3_API int GetTabXPosition1(const TEXT* pCells, int nIndex, int bVertical, int nStartX, const FONT* pFont,
                                  int nInterval, const RECTTXTBLOCK* pBlock);
