// FORMAT: the rectangle formatter with the table item members. A host that sets a table
// formats every item as a small text of its own: InitTableItemGroup (a RECTFORMAT member)
// prepares the item, the formatter sets it, and TableGroupEnd ends its output with the item's
// end cell, whose value names the item.
#pragma once

#include "textengine/format/rectformat.h"
#include "textengine/include/quillan3api.h"

// The line-record flag of a line the display skips: a hidden table item.
constexpr WORD LINEFLAG_HIDDEN = LINEFLAG_RAWREST;

// The value of an item's end cell: the row's low byte, then the column.
inline WORD TableItemEndValue(int nRow, int nColumn) { return WORD(((nRow & 0xFF) << 8) | nColumn); }

class QUILLAN3_API FORMAT : public RECTFORMAT {
public:
    // Ends the item's output with its end cell (a placeholder in front when the output does not
    // end with one); 1 when the output already ended with an end cell, whose value is rewritten.
    int TableGroupEnd(int nRow, int nColumn);
};
