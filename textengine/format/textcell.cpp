#include "textengine/include/textcell.h"

#include "platform/core/debug.h"
#include "textengine/include/commands.h"

#include <algorithm>

namespace {

// Cells taken by the command that begins at pCell, as the stored counts say (at least 1).
int CmtCells(const TEXT* pCell)
{
    switch (pCell->code) {
    case TC_LINERECORD:
        return LINERECORD_CELLS;
    case TC_DRAWELEMENT:
    case TC_DISPELEMENT4:
        return ELEMENT4_CELLS;
    case TC_DRAWELEMENT5:
        return ELEMENT5_CELLS;
    case TC_DISPELEMENT3:
        return ELEMENT3_CELLS;
    case TC_DATAOBJECT:
        return (pCell->value >> DATAOBJECT_COUNTSHIFT) + 1;
    case TC_ATTRBLOCK:
        return HIBYTE(pCell->value) + 1;
    default:
        return 1;
    }
}

} // namespace

int DataObjectClose(const TEXT* pText, int i, int nEnd)
{
    const int close = i + (pText[i].value >> DATAOBJECT_COUNTSHIFT);
    return std::max(i, std::min(close, nEnd - 1));
}

int Addp(const TEXT* pCell, int* pIndex)
{
    *pIndex += CmtCells(pCell);
    return *pIndex;
}

int Addp(const TEXT* pCell, int* pIndex, int nEnd)
{
    *pIndex = std::min(*pIndex + CmtCells(pCell), std::max(nEnd, *pIndex + 1));
    return *pIndex;
}

int Addp1(const TEXT* pCell, int* pIndex, int nEnd)
{
    if (!IsBoxOpen(pCell->code))
        return Addp(pCell, pIndex, nEnd);
    const WORD close = BoxCloseCode(pCell->code);
    const TEXT* pText = pCell - *pIndex;
    int j = *pIndex + 1;
    while (j < nEnd && pText[j].code != close) {
        // A nested box is passed whole, past its own close, so that a close of the same code
        // inside it is not taken for ours.
        if (IsBoxOpen(pText[j].code)) {
            Addp1(pText + j, &j, nEnd);
            ++j;
        } else {
            Addp(pText + j, &j, nEnd);
        }
    }
    *pIndex = std::min(j, std::max(nEnd, *pIndex + 1));
    return *pIndex;
}

int PreCMTp(const TEXT* pCell, int* pIndex)
{
    int back = 1;
    switch (pCell->code) {
    case TC_LINERECORD_END:
        back = LINERECORD_CELLS;
        break;
    case TC_DATAOBJECT_END:
        back = std::max(1, static_cast<int>(static_cast<SHORT>(pCell->value)));
        break;
    case TC_ATTRBLOCK_END:
        back = HIBYTE(pCell->value) + 1;
        break;
    default:
        break;
    }
    *pIndex -= back;
    return *pIndex;
}

int InCmt(const TEXT* pCell, const WORD* pCodes, int nCount, const WORD* pValues)
{
    for (int i = 0; i < nCount; ++i) {
        if (pCodes[i] != pCell->code)
            continue;
        if (!pValues)
            return 1;
        if (pValues[i] == LOBYTE(pCell->value) || pValues[i] == CMTVALUE_ANY)
            return 1;
        // An attribute block whose whole value is a bare kind still answers to the 3D and outline
        // kinds.
        if ((pCell->code == TC_ATTRBLOCK || pCell->code == TC_ATTRBLOCK_END)
            && (pValues[i] == ATTRKIND_3D || pValues[i] == ATTRKIND_OUTLINE) && pCell->value < 0x100)
            return 1;
    }
    return 0;
}

void RemoveSpeCmt(TEXT* pText, int nFirst, int nEnd, const WORD* pCodes, int nCount, const WORD* pValues,
                  int nTextLen)
{
    nEnd = std::min(nEnd, nTextLen);
    int i = nFirst;
    while (i < nEnd) {
        const int start = i;
        // A matching command that runs past the range is voided whole: a head without its
        // data and close would leave the data to be read as characters.
        Addp(pText + i, &i, nTextLen);
        if (InCmt(pText + start, pCodes, nCount, pValues))
            for (int k = start; k < i; ++k)
                pText[k].code = TC_VOID;
    }
}

void RemoveSpeCmt(TEXT* pText, int nFirst, int nEnd, const WORD* pCodes, int nCount, const WORD* pValues)
{
    RemoveSpeCmt(pText, nFirst, nEnd, pCodes, nCount, pValues, nEnd);
}

void ChangeSpeCmtValue(TEXT* pText, int nFirst, int nEnd, const DWORD* pCodes, int nCount,
                       const DWORD* pOldValues, const DWORD* pNewValues)
{
    int i = nFirst;
    while (i < nEnd) {
        for (int j = 0; j < nCount; ++j)
            if (pText[i].code == pCodes[j] && pText[i].value == pOldValues[j])
                pText[i].value = LOWORD(pNewValues[j]);
        do
            Addp(pText + i, &i, nEnd);
        while (i < nEnd && !IsCmt(pText[i].code));
    }
}

void MakePolyAround(const POINT* pPoints, int nCount, RECT* pRect)
{
    ASSERT(nCount >= 1);
    if (nCount < 1) {
        *pRect = RECT{};
        return;
    }
    pRect->left = pRect->right = pPoints[0].x;
    pRect->top = pRect->bottom = pPoints[0].y;
    for (int i = 1; i < nCount; ++i) {
        if (pPoints[i].x < pRect->left)
            pRect->left = pPoints[i].x;
        if (pPoints[i].x > pRect->right)
            pRect->right = pPoints[i].x;
        if (pPoints[i].y < pRect->top)
            pRect->top = pPoints[i].y;
        if (pPoints[i].y > pRect->bottom)
            pRect->bottom = pPoints[i].y;
    }
}
