/*
 * Holds the style records in one process-wide table and finds them by bounds-checked index or by
 * linear scan. The pointers handed out point into the vector, so another Init, which clears and
 * refills it, leaves earlier ones dangling.
 */
#include "outside/quillan2/styletable.h"

#include "outside/quillan2/tarvopath.h"

BOOL STYLETABLE::Init()
{
    return ReadStyleFile(GetStyleFolder(GetTarvoPath()) + "/" + TARVOSTYLE_FILENAME, m_Entries, m_nFirstGroup);
}

const STYLEENTRY* STYLETABLE::GetEntry(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_Entries[size_t(nIndex)] : nullptr;
}

const STYLEENTRY* STYLETABLE::FindStyle(WORD wStyleId) const
{
    for (const STYLEENTRY& entry : m_Entries)
        if (entry.wStyleId == wStyleId)
            return &entry;
    return nullptr;
}

const STYLEENTRY* STYLETABLE::FindStyleName(LPCTSTR lpszStyleName) const
{
    for (const STYLEENTRY& entry : m_Entries)
        if (entry.strStyleName == lpszStyleName)
            return &entry;
    return nullptr;
}

STYLETABLE* GetpStlTable()
{
    static STYLETABLE table;
    return &table;
}
