// A minimal cell source for the formatter tests: the drawing program's four procedures over
// one vector of cells (process-wide, as the program's source is), dropping the layout cells
// of an earlier formatting as the program does.
#pragma once

#include "tests/textengine/textcells.h"
#include "textengine/include/publicrectformat.h"

#include <algorithm>
#include <cstring>

// Serves a vector of cells to a formatter through four static procedures that take no object and
// so find their source through s_pCurrent. The constructor sets that pointer and the destructor
// clears it, so an instance must live as long as the procedures are called, one at a time. They
// share the read position m_pos: GetChar filters cells, ReadBlock copies them unfiltered, and
// UngetChars steps back or rebuilds the front.
class MinimalSource {
public:
    explicit MinimalSource(const Cells& cells) : m_cells(cells) { s_pCurrent = this; }
    ~MinimalSource() { s_pCurrent = nullptr; }
    MinimalSource(const MinimalSource&) = delete;
    MinimalSource& operator=(const MinimalSource&) = delete;

    static PROCS Procs() { return PROCS{&UngetChars, &GetChar, &ReadBlock, &Remaining}; }
    // The cells not read yet.
    Cells Rest() const { return Cells(m_cells.begin() + m_pos, m_cells.end()); }
    int Position() const { return int(m_pos); }
    int Ungets() const { return m_nUngets; }

private:
    static bool Dropped(WORD code)
    {
        return code == 0x8000 || code == 0x8001 || code == 0x8010 || code == 0x8801 || code == 0x8A3E;
    }
    static int UngetChars(TEXT* pCells, int nCount)
    {
        MinimalSource& s = *s_pCurrent;
        ++s.m_nUngets;
        if (nCount <= 0)
            return 1;
        // With m_pos at 5 and two cells handed back, cells 3 and 4 are compared; when they match,
        // stepping back to 3 is enough.
        if (s.m_pos >= size_t(nCount) && std::equal(pCells, pCells + nCount, s.m_cells.begin() + long(s.m_pos - nCount))) {
            s.m_pos -= size_t(nCount);
            return 1;
        }
        // Cells that differ replace the whole part already read, so reading resumes with them at
        // index 0.
        s.m_cells.erase(s.m_cells.begin(), s.m_cells.begin() + long(s.m_pos));
        s.m_cells.insert(s.m_cells.begin(), pCells, pCells + nCount);
        s.m_pos = 0;
        return 1;
    }
    static int GetChar(TEXT* pCell)
    {
        MinimalSource& s = *s_pCurrent;
        while (s.m_pos < s.m_cells.size()) {
            const TEXT cell = s.m_cells[s.m_pos++];
            if (Dropped(cell.code))
                continue;
            if (cell.code == 0x8081) {
                // Skips everything through the first 0x8041; without one, the source is used up.
                while (s.m_pos < s.m_cells.size() && s.m_cells[s.m_pos++].code != 0x8041) {
                }
                continue;
            }
            *pCell = cell;
            return 1;
        }
        pCell->code = 0x9202;
        return 0;
    }
    static int ReadBlock(void* pDest, int* pBytes, int bAdvance)
    {
        MinimalSource& s = *s_pCurrent;
        // A negative size counts as zero, a partial cell is left out, and the unread rest caps the
        // block.
        const size_t cells = std::min(size_t(std::max(*pBytes, 0)) / sizeof(TEXT), s.m_cells.size() - s.m_pos);
        if (cells)
            std::memcpy(pDest, s.m_cells.data() + s.m_pos, cells * sizeof(TEXT));
        *pBytes = int(cells * sizeof(TEXT));
        if (bAdvance)
            s.m_pos += cells;
        return 1;
    }
    static int Remaining(int) { return int(s_pCurrent->m_cells.size() - s_pCurrent->m_pos); }

    Cells m_cells;
    size_t m_pos = 0;
    int m_nUngets = 0;
    static inline MinimalSource* s_pCurrent = nullptr;
};
