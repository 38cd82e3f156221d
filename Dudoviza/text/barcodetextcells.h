// The cells of a barcode's text items. Each text gets a fresh block of a known number of cells,
// filled from the start: characters, horizontal moves between them and the paragraph end; the
// item's cell count follows what was written. The title line's cells tell the magnification and
// the bar width reduction.
#pragma once

#include "platform/core/types.h"
#include "textengine/include/textcell.h"

#include <string>

class CTextItem;

namespace barcode {

// Cells of the title line's block.
constexpr int TITLE_CELL_COUNT = 20;

class CBarcodeTextCells {
public:
    // Gives the item a new zero-filled moveable block of nCapacity cells and no text yet. The
    // block stays locked while the cells are written (a lock a cell cost more than the cell),
    // until this object ends.
    CBarcodeTextCells(CTextItem& item, int nCapacity);
    ~CBarcodeTextCells();
    CBarcodeTextCells(const CBarcodeTextCells&) = delete;
    CBarcodeTextCells& operator=(const CBarcodeTextCells&) = delete;

    // A character cell (a single byte, or a double-byte code with its lead byte high).
    void AddChar(WORD wChar);
    // A move of nDistance engine units along the line before the next character, kept as a
    // 16-bit value.
    void AddMove(int nDistance);
    // The characters of a text in the Chinese code page's bytes: one cell a character, a
    // double-byte character as its code.
    void AddBytes(const std::string& bytes);
    // The paragraph end that closes every text.
    void AddEnd();
    // Cells of text written to the block so far; a cell past its capacity is left out.
    int GetCount() const;

private:
    void Add(WORD wCode, WORD wValue);

    CTextItem& m_item;
    int m_nCapacity;
    TEXT* m_pCells = nullptr;
};

// The title cells: "M", a space, the magnification in per cent, two spaces, "B", a space, the
// reduction in micrometres (each rounded), then the paragraph end, in a block of
// TITLE_CELL_COUNT cells.
void SetTitleCells(CTextItem& item, double dScale, double dWidthReduce);

} // namespace barcode
