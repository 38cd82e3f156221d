// CLockedCells: the cells of a global memory block, locked while the object lives.
#pragma once

#include "platform/core/globalmem.h"
#include "textengine/include/textcell.h"

// Ties GlobalLock and GlobalUnlock to one scope, so the cells can be indexed directly and the lock
// is released on every way out; freeing the block is left to others.
class CLockedCells {
public:
    explicit CLockedCells(HGLOBAL hBlock)
        : m_hBlock(hBlock), m_pCells(hBlock ? static_cast<TEXT*>(GlobalLock(hBlock)) : nullptr) {}
    ~CLockedCells()
    {
        if (m_pCells)
            GlobalUnlock(m_hBlock);
    }
    // A copy would unlock the block a second time.
    CLockedCells(const CLockedCells&) = delete;
    CLockedCells& operator=(const CLockedCells&) = delete;

    TEXT* Get() const { return m_pCells; }
    TEXT& operator[](int i) const { return m_pCells[i]; }
    explicit operator bool() const { return m_pCells != nullptr; }

private:
    HGLOBAL m_hBlock;
    TEXT* m_pCells;
};
