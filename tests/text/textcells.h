// Cells of text objects in tests: building an item's cells, reading them back, and the text as
// the user sees it.
#pragma once

#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"
#include "outside/general/colorstruct.h"
#include "textengine/include/envcommands.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using Cells = std::vector<TEXT>;

inline bool operator==(const TEXT& a, const TEXT& b)
{
    return a.code == b.code && a.value == b.value;
}

inline void SetCells(CTextItem& item, const Cells& cells)
{
    if (item.m_hText)
        GlobalFree(item.m_hText);
    item.m_hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    CLockedCells block(item.m_hText);
    std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * cells.size());
    item.m_nTextLen = int(cells.size());
}

inline Cells GetCells(const CTextItem& item)
{
    CLockedCells block(item.m_hText);
    return block ? Cells(block.Get(), block.Get() + item.m_nTextLen) : Cells();
}

// The characters and paragraph ends ('~') in order, '|' where the caret stands and the
// selection's other end as '^' when there is one. Double-byte characters as "<hex>".
inline std::string VisibleText(const CTextItem& item)
{
    std::string out;
    CLockedCells cells(item.m_hText);
    for (int i = 0; cells && i < item.m_nTextLen; ++i) {
        if (i == item.m_nCaret)
            out += '|';
        else if (i == item.m_nSelStart && item.m_nSelStart != item.m_nSelEnd)
            out += '^';
        if (item.IsParagraphEnd(cells.Get(), i))
            out += '~';
        else if (item.IsCharCell(cells.Get(), i)) {
            const WORD v = cells[i].value;
            if (v < 0x80) {
                out += char(v);
            } else {
                char hex[8];
                std::snprintf(hex, sizeof(hex), "<%04X>", v);
                out += hex;
            }
        }
    }
    return out;
}

// The index of the first character cell holding ch, or -1.
inline int IndexOfChar(const CTextItem& item, WORD ch)
{
    CLockedCells cells(item.m_hText);
    for (int i = 0; cells && i < item.m_nTextLen; ++i)
        if (item.IsCharCell(cells.Get(), i) && cells[i].value == ch)
            return i;
    return -1;
}

// The colour (C << 8 | M, Y << 8 | K) in force at every character of the typeset text.
inline std::vector<std::pair<WORD, WORD>> CharacterColours(const CTextItem& item)
{
    std::vector<std::pair<WORD, WORD>> out;
    CLockedCells cells(item.m_hText);
    for (int i = 0; cells && i < item.m_nTextLen; ++i) {
        if (!item.IsCharCell(cells.Get(), i))
            continue;
        LINEENV env = item.m_LineEnv;
        ScanLineEnv(cells.Get(), 0, i, &env, nullptr);
        out.emplace_back(env.m_TextColor.GetCM(), env.m_TextColor.GetYK());
    }
    return out;
}
