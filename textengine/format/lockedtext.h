// A text handle locked for the length of one call. The cells it gives are bounded by both the
// length the caller names and the size of the block itself, so that a wrong length can never
// make a walk read past the block.
#pragma once

#include "platform/core/globalmem.h"
#include "textengine/include/textcell.h"

#include <algorithm>

class LOCKEDTEXT {
public:
    LOCKEDTEXT(HGLOBAL hText, int nLen) : m_hText(hText)
    {
        m_pCells = hText ? static_cast<TEXT*>(GlobalLock(hText)) : nullptr;
        if (m_pCells)
            m_nLength = int(std::min<size_t>(size_t(std::max(nLen, 0)), GlobalSize(hText) / sizeof(TEXT)));
    }
    ~LOCKEDTEXT()
    {
        if (m_pCells)
            GlobalUnlock(m_hText);
    }
    LOCKEDTEXT(const LOCKEDTEXT&) = delete;
    LOCKEDTEXT& operator=(const LOCKEDTEXT&) = delete;

    bool IsLocked() const { return m_pCells != nullptr; }
    TEXT* Cells() const { return m_pCells; }
    int Length() const { return m_nLength; }

private:
    HGLOBAL m_hText;
    TEXT* m_pCells = nullptr;
    int m_nLength = 0;
};
