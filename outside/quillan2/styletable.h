// The style table: the records of the style file of the font folder, by which the engine finds
// the face of a Chinese style and lists the styles. One table per process (GetpStlTable); a
// host loads it with STYLETABLE::Init after it has named the engine profile.
#pragma once

#include "outside/quillan2/stylefile.h"

class STYLETABLE {
public:
    // Loads the style file of the engine profile's font folder (GetStyleFolder); the table is
    // empty when the file is missing or damaged (FALSE).
    BOOL Init();

    int GetCount() const { return int(m_Entries.size()); }
    int GetFirstGroupCount() const { return m_nFirstGroup; }
    // The record at an index; null outside the table.
    const STYLEENTRY* GetEntry(int nIndex) const;
    // The first record with the style id, or the style name; null when there is none.
    const STYLEENTRY* FindStyle(WORD wStyleId) const;
    const STYLEENTRY* FindStyleName(LPCTSTR lpszStyleName) const;

private:
    std::vector<STYLEENTRY> m_Entries;
    int m_nFirstGroup = 0;
};

STYLETABLE* GetpStlTable();
