// The fill attributes every item carries: a kind (0 none, 1 even-odd, 2 nonzero winding) and
// a colour.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/types.h"

class CArchive;
class CFile;
class CPSExport;

class CFillStruct {
public:
    CFillStruct() = default;
    // Kind and colour; the colour is taken as it stands rather than made black first.
    CFillStruct(const CFillStruct& other) : m_nKind(other.m_nKind), m_Color(other.m_Color) {}
    // The kind, and the colour only when the new kind fills: a record that is emptied keeps
    // its colour for the next time it is filled.
    CFillStruct& operator=(const CFillStruct& other);

    // Kind and colour, always.
    void Copy(const CFillStruct& other);
    // The kind, then the 44-byte colour description (recomputing the cached screen colour).
    void SetFill(const void* pColorDescription, int nKind);

    // The fill colour for kind 1 and 2, nothing for 0; always 1. The fill operator is the
    // item's.
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) const;

    int m_nKind = 0;
    COLORSTRUCT m_Color;
};

// Stored as the kind (32-bit) and the colour with its cached screen colour.
CArchive& operator<<(CArchive& ar, const CFillStruct& fill);
CArchive& operator>>(CArchive& ar, CFillStruct& fill);
