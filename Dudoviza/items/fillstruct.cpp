/*
 * Copies, stores and exports an item's fill. Assignment may keep the old colour while Copy always
 * replaces it, and the two stream operators must keep the same order, kind before colour.
 */
#include "Dudoviza/items/fillstruct.h"

#include "Dudoviza/items/linecharacter.h"
#include "platform/core/archive.h"

CFillStruct& CFillStruct::operator=(const CFillStruct& other)
{
    m_nKind = other.m_nKind;
    // The kind just assigned decides here, so assigning a kind 0 fill over a red one leaves the
    // red in place.
    if (m_nKind != 0)
        CopyColor(&m_Color, &other.m_Color);
    return *this;
}

void CFillStruct::Copy(const CFillStruct& other)
{
    m_nKind = other.m_nKind;
    CopyColor(&m_Color, &other.m_Color);
}

void CFillStruct::SetFill(const void* pColorDescription, int nKind)
{
    m_nKind = nKind;
    m_Color.SetColorData(pColorDescription);
}

BOOL CFillStruct::OutputPS(CFile* pFile, int /*nUnused*/, CPSExport* pExport) const
{
    if (m_nKind != 0)
        WritePSColor(pFile, pExport, m_Color);
    return TRUE;
}

CArchive& operator<<(CArchive& ar, const CFillStruct& fill)
{
    ar << fill.m_nKind;
    return WriteColorStructRGB(ar, fill.m_Color);
}

CArchive& operator>>(CArchive& ar, CFillStruct& fill)
{
    ar >> fill.m_nKind;
    return ReadColorStructRGB(ar, fill.m_Color);
}
