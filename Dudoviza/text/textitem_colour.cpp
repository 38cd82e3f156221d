// Text colour: a CMYK colour over a range of characters, and the fill command that colours a
// whole text. The colour travels as two commands, C << 8 | M and Y << 8 | K.
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"

#include "outside/general/colorstruct.h"
#include "platform/core/debug.h"
#include "textengine/include/envcommands.h"

namespace {

constexpr int kColourRangeCells = 3;
constexpr int kColourHeadCells = 2;

WORD ColourCM(const CMYKCOLOR& c) { return WORD(c.c << 8 | c.m); }
WORD ColourYK(const CMYKCOLOR& c) { return WORD(c.y << 8 | c.k); }

// Drops the colour commands of [a, b); the next typesetting removes them.
void RemoveColourCommands(TEXT* pCells, int a, int b)
{
    for (int k = a; k < b; ++k)
        if (pCells[k].code == TC_TEXTCOLOR_CM || pCells[k].code == TC_TEXTCOLOR_YK)
            pCells[k].code = TC_VOID;
}

} // namespace

void CTextItem::SetTextColor(int nStart, int nEnd, const COLORSTRUCT& colour)
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return;
    CMYKCOLOR cmyk;
    GetColorCMYK(&colour, &cmyk);
    int start = 0, end = 0;
    LINEENV env = m_LineEnv;
    {
        CLockedCells cells(m_hText);
        if (!SelectedCellRange(cells.Get(), nStart, nEnd, start, end))
            return;
        ScanLineEnv(cells.Get(), 0, end, &env, nullptr);
        RemoveColourCommands(cells.Get(), start, end);
    }
    if (!InsertCells(start, kColourRangeCells))
        return;
    end += kColourRangeCells;
    if (!InsertCells(end, kColourRangeCells))
        return;
    CLockedCells cells(m_hText);
    cells[start] = TEXT{TC_POSMARK, POSMARK_START};
    cells[start + 1] = TEXT{TC_TEXTCOLOR_CM, ColourCM(cmyk)};
    cells[start + 2] = TEXT{TC_TEXTCOLOR_YK, ColourYK(cmyk)};
    // The colour in force after the range comes back, so that only the range changes.
    cells[end] = TEXT{TC_POSMARK, POSMARK_END};
    cells[end + 1] = TEXT{TC_TEXTCOLOR_CM, env.m_TextColor.GetCM()};
    cells[end + 2] = TEXT{TC_TEXTCOLOR_YK, env.m_TextColor.GetYK()};
}

void CTextItem::SetFillStruct(const CFillStruct& fill)
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return;
    CGItem::SetFillStruct(fill);
    // The text takes the colour handed in, whatever the kind: the item's own record keeps its
    // old colour for an empty fill, and an Unfill would otherwise leave the text coloured.
    CMYKCOLOR cmyk;
    GetColorCMYK(&fill.m_Color, &cmyk);
    {
        CLockedCells cells(m_hText);
        RemoveColourCommands(cells.Get(), 0, m_nTextLen);
    }
    if (!InsertCells(0, kColourHeadCells))
        return;
    {
        CLockedCells cells(m_hText);
        cells[0] = TEXT{TC_TEXTCOLOR_CM, ColourCM(cmyk)};
        cells[1] = TEXT{TC_TEXTCOLOR_YK, ColourYK(cmyk)};
    }
    Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
}
