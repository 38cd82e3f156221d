/*
 * Moves the caret through a text of cells, finds or voids control cells and looks up line starts
 * and x positions. A cell is either a character, with its x in the code field, or a control cell
 * with a code and a value. The walks in both directions rest on FindBoxOpen and FindBoxClose,
 * which match nested openings and closings, so that a box or group can be passed as one unit.
 * Erasing overwrites codes and never moves cells, so indices stay valid. Functions given a handle
 * lock the text themselves, while those given a cell pointer work on cells the caller already
 * holds.
 */
#include "textengine/include/navigation.h"

#include "textengine/format/lockedtext.h"
#include "textengine/include/commands.h"

#include <algorithm>

namespace {

bool IsLineEnd(WORD code) { return code == TC_LINEEND || code == TC_LINEBREAK; }

// Objects whose opening and closing cells carry the same code.
bool IsPairedObject(WORD code)
{
    return code == TC_PAIROBJECT || code == TC_OVERPRINT || code == TC_COMPOSITE || code == TC_SYMBOLOVERPRINT
        || code == TC_SMALLCOMPOSITE;
}

// How far ahead the partner of a short paired object may lie.
int PairReach(WORD code) { return code == TC_PAIROBJECT ? PAIROBJECT_REACH : PAIR_REACH; }

// The last cell of the object that opens at i, searched before nEnd. An object whose partner
// is missing is taken as its opening cell alone, so that nothing beyond it is touched.
int ObjectEnd(const TEXT* pText, int i, int nEnd)
{
    const WORD code = pText[i].code;
    if (code == TC_DATAOBJECT)
        return DataObjectClose(pText, i, nEnd);
    // Composites are searched up to nEnd and not within PairReach, so a long one still finds its
    // partner.
    if (code == TC_COMPOSITE || code == TC_SMALLCOMPOSITE) {
        for (int k = i + 1; k < nEnd; ++k)
            if (pText[k].code == code)
                return k;
        return i;
    }
    const int close = FindPairClose(pText, i, nEnd);
    return close < 0 ? i : close;
}

// The first cell of the object that closes at j (the start is j itself when the object is
// damaged and has no start to find).
int ObjectStart(const TEXT* pText, int j)
{
    const WORD code = pText[j].code;
    int start = j;
    if (code == TC_PAIROBJECT || code == TC_OVERPRINT || code == TC_SYMBOLOVERPRINT) {
        for (int k = j - 1; k >= std::max(0, j - PairReach(code)); --k)
            if (pText[k].code == code) {
                start = k;
                break;
            }
    } else if (code == TC_COMPOSITE || code == TC_SMALLCOMPOSITE) {
        // The closing cell's value counts all the object's cells, both ends included: a close at
        // 20 with value 5 opens at 16. It is believed only if that cell lies in the text and
        // carries the same code.
        const int n = pText[j].value;
        if (n >= 1 && n <= j + 1 && pText[j - n + 1].code == code)
            start = j - n + 1;
    } else {
        // FindBoxOpen answers 0 when it finds nothing, so the cell is checked to be an opening
        // before it is taken as the start.
        const int open = FindBoxOpen(pText, j);
        if (open < j && IsGroupOpen(pText[open].code))
            start = open;
    }
    return start;
}

// Both ends are included. The values stay in the cells; just the codes change.
void VoidCells(TEXT* pText, int nFirst, int nLast)
{
    for (int k = nFirst; k <= nLast; ++k)
        pText[k].code = TC_VOID;
}

} // namespace

// Nesting is not considered: the next cell with the same code is the partner. Gives -1 if none
// lies within the reach or before nEnd.
int FindPairClose(const TEXT* pText, int i, int nEnd)
{
    const int reach = std::min(nEnd, i + 1 + PairReach(pText[i].code));
    for (int k = i + 1; k < reach; ++k)
        if (pText[k].code == pText[i].code)
            return k;
    return -1;
}

// Answers the index of the opening cell that encloses or matches the cell at i, or 0 for none. The
// search stops before cell 0, so the backward walks that jump to a result of 0 simply end.
int FindBoxOpen(const TEXT* pText, int i)
{
    if (pText[i].code == TC_DATAOBJECT_END) {
        const int v = static_cast<SHORT>(pText[i].value);
        // The close of a data object holds the distance to its head, so the head is reached
        // directly without reading the data between as cells.
        return (v >= 1 && v <= i && pText[i - v].code == TC_DATAOBJECT) ? i - v : 0;
    }
    int depth = 0;
    for (int j = i - 1; j > 0; --j) {
        const TEXT& c = pText[j];
        if (!IsCmt(c.code))
            continue;
        if (c.code == TC_LINERECORD_END) {
            // Lands on the record's first cell and lets the loop step past it, so the record's
            // inner cells are never read as codes.
            j -= LINERECORD_CELLS - 1;
        } else if (IsGroupOpen(c.code)) {
            if (depth == 0)
                return j;
            --depth;
        } else if (c.code == TC_DATAOBJECT_END) {
            const int v = static_cast<SHORT>(c.value);
            // The head is passed over as the loop steps on; a close that names no head is an
            // ordinary closing cell.
            if (v >= 1 && v <= j && pText[j - v].code == TC_DATAOBJECT)
                j -= v;
            else
                ++depth;
        } else if (c.code == TC_ATTRBLOCK_END) {
            const int n = HIBYTE(c.value);
            if (n >= 1 && n <= j && pText[j - n].code == TC_ATTRBLOCK)
                j = j - n + 1;
            ++depth;
        } else if (IsGroupClose(c.code)) {
            ++depth;
        }
    }
    return 0;
}

// The forward partner of FindBoxOpen, but it answers nEnd when there is no close. Callers must
// test for that before using the result as an index.
int FindBoxClose(const TEXT* pText, int i, int nEnd)
{
    if (pText[i].code == TC_DATAOBJECT)
        return DataObjectClose(pText, i, nEnd);
    int depth = 0;
    for (int j = i + 1; j < nEnd; ++j) {
        const TEXT& c = pText[j];
        if (!IsCmt(c.code))
            continue;
        if (c.code == TC_LINERECORD) {
            j += LINERECORD_CELLS - 1;
        } else if (IsGroupClose(c.code)) {
            // Depth 0 means that every group opened after i has been closed again, so this close
            // belongs to i.
            if (depth == 0)
                return j;
            --depth;
        } else if (c.code == TC_DATAOBJECT) {
            j = DataObjectClose(pText, j, nEnd);
        } else if (IsGroupOpen(c.code)) {
            ++depth;
        }
    }
    return nEnd;
}

// Moves the index back and returns 1, or returns 0 and leaves it alone. With a box at 10,
// characters at 11 and 12, its close at 13 and a character at 14: from 14 a plain step gives 10,
// passing the box whole, while a run step enters it and gives 12. A run step from 13 leaves the
// box and gives 10.
int BackChar(HGLOBAL hText, int* pIndex, int nLen, int bErase, int bRun)
{
    if (*pIndex > nLen)
        return 0;
    LOCKEDTEXT text(hText, nLen);
    if (!text.IsLocked())
        return 0;
    TEXT* t = text.Cells();
    bool run = bRun != 0;
    bool argsOpen = true;
    int mark = -1;
    int stop = -1;  // where the walk ended found
    // The index names the place before a cell, so the walk begins one cell earlier.
    for (int j = std::min(*pIndex, text.Length()) - 1; j >= HOSTTEXT_FIRSTCELL; --j) {
        TEXT& c = t[j];
        if (!IsCmt(c.code) || IsLineEnd(c.code) || c.code == TC_TAB) {
            if (run) {
                // Just the first cell met is marked. The run goes on to see whether a box opening
                // lies further back, since that would take the mark's place.
                if (mark < 0)
                    mark = j;
                continue;
            }
            // An erased line end becomes TC_ALIGNEND, other cells become TC_VOID.
            if (bErase)
                c.code = IsLineEnd(c.code) ? TC_ALIGNEND : TC_VOID;
            stop = j;
            break;
        }
        if (IsBoxOpen(c.code)) {
            if (run) {
                // A run that reaches the opening of its box leaves the box: the mark inside is
                // dropped and the opening becomes the answer. A plain step stops here without
                // moving.
                mark = -1;
                stop = j;
            }
            break;
        }
        if (c.code == TC_ARGEND && argsOpen) {
            if (run) {
                if (mark < 0)
                    mark = j;
                continue;
            }
            if (bErase) {
                // Deleting backwards into a delimited stack removes its last, empty row.
                const int open = FindBoxOpen(t, j);
                if (open >= HOSTTEXT_FIRSTCELL && t[open].code == TC_STACKBOX) {
                    c.code = TC_VOID;
                    if (!IsCmt(t[j - 1].code) && t[j - 1].value == TEXT_PLACEHOLDER)
                        t[j - 1].code = TC_VOID;
                    // Lowers the row count but never below 1: 3 becomes 2, and 1 stays 1.
                    if (t[open + 1].code == TC_STACKROWS)
                        t[open + 1].value = WORD(std::max<int>(t[open + 1].value, 2) - 1);
                    stop = j;
                }
            }
            break;
        }
        if (c.code == TC_LINERECORD_END) {
            j -= LINERECORD_CELLS - 1;
            continue;
        }
        if (IsBoxClose(c.code) && run && mark < 0 && c.code != TC_SEALEDBOX_END) {
            // The caret enters the box from its end.
            run = false;
            // From here the walk is a plain step, and the argument end just inside the box must be
            // passed instead of stopping it.
            argsOpen = false;
            continue;
        }
        if (IsBoxClose(c.code) && mark >= 0) {
            // Characters were already passed, so the box is skipped whole while the run looks for
            // an enclosing opening.
            j = FindBoxOpen(t, j);
            continue;
        }
        if (c.code == TC_ALIGNPAIR && (c.value & ALIGNPAIR_END)) {
            int k = j - 1;
            while (k >= HOSTTEXT_FIRSTCELL && t[k].code != TC_ALIGNPAIR)
                --k;
            if (k >= HOSTTEXT_FIRSTCELL) {
                j = k;
                // Moving stops at the pair's opening cell. Erasing goes on past it, to act on what
                // stands before the pair.
                if (!bErase) {
                    stop = j;
                    break;
                }
            }
            continue;
        }
        if (c.code == TC_BRACKET_END) {
            // Bracketed cells are drawn parts of a box, such as an integral sign, so the caret
            // never stops among them.
            j = FindBoxOpen(t, j);
            continue;
        }
        if (IsBoxClose(c.code) || c.code == TC_DATAOBJECT_END || IsPairedObject(c.code)) {
            const int start = ObjectStart(t, j);
            // The object is voided from its start to its close in one go, because leaving one end
            // behind would break the pairing the searches rely on.
            if (bErase)
                VoidCells(t, start, j);
            stop = start;
            break;
        }
        if (IsGroupClose(c.code)) {
            j = FindBoxOpen(t, j);
            continue;
        }
    }
    if (stop < 0) {
        // The walk reached the first cells: a run of characters before them is still found,
        // an argument end alone is not.
        if (mark < 0 || t[mark].code == TC_ARGEND)
            return 0;
        *pIndex = mark;
        return 1;
    }
    *pIndex = mark >= 0 ? mark : stop;
    return 1;
}

// Answers the new index, 0 for an index out of range, -1 at the end of the text and nIndex itself
// if the text cannot be locked. With a box at 0, characters at 1 and 2, its close at 3 and a
// character at 4: from 0 a plain step gives 4 and a run step enters the box and gives 1. A run
// step from 1 leaves the box and gives 4.
int NextChar(HGLOBAL hText, int nIndex, int nLen, int bRun, int bErase)
{
    if (nIndex < 0 || nIndex > nLen)
        return 0;
    LOCKEDTEXT text(hText, nLen);
    if (!text.IsLocked())
        return nIndex;
    TEXT* t = text.Cells();
    const int len = text.Length();
    if (nIndex >= len || t[nIndex].code == TC_TEXTEND)
        return -1;
    // Holds the result once a character has fixed it. While it is negative, the place where the
    // walk stops decides.
    int answer = -1;
    bool linePassed = false;
    bool inBox = false;
    bool boxRun = false;
    bool run = bRun != 0;
    int j = nIndex;
    while (j < len && t[j].code != TC_TEXTEND) {
        TEXT& c = t[j];
        if (!IsCmt(c.code) || c.code == TC_TAB) {
            // The first real character puts the caret just behind it. After a line end or a box
            // the caret belongs before the next character instead, so no answer is set and the
            // stopping place counts.
            if (!linePassed && c.value != TEXT_PLACEHOLDER && answer < 0)
                answer = j + 1;
            else if (boxRun && answer < 0)
                answer = j;
            if (!run) {
                if (bErase && c.value != TEXT_PLACEHOLDER)
                    c.code = TC_VOID;
                break;
            }
            ++j;
            continue;
        }
        if (IsLineEnd(c.code)) {
            // One step crosses at most one line end.
            if (linePassed)
                break;
            if (!run && bErase) {
                c.code = TC_ALIGNEND;
                break;
            }
            linePassed = true;
            ++j;
            continue;
        }
        if (c.code == TC_LINERECORD) {
            j += LINERECORD_CELLS;
            continue;
        }
        if (c.code == TC_BRACKET) {
            j = FindBoxClose(t, j, len) + 1;
            continue;
        }
        if (c.code == TC_DATAOBJECT || IsPairedObject(c.code)) {
            if (!linePassed) {
                const int end = ObjectEnd(t, j, len);
                if (!run && bErase)
                    VoidCells(t, j, end);
                j = end + 1;
            }
            break;
        }
        if (IsBoxClose(c.code)) {
            // Leaving a box drops any answer found inside it and ends the run, so the walk stops
            // before the next character behind the close.
            linePassed = true;
            inBox = true;
            run = false;
            answer = -1;
            ++j;
            continue;
        }
        if (IsBoxOpen(c.code)) {
            // A box without its close is taken as its opening cell alone.
            int close = FindBoxClose(t, j, len);
            if (close >= len)
                close = j;
            if (!run || c.code == TC_SEALEDBOX) {
                // A box met after something was already passed is where the caret stops, in front
                // of its opening.
                if (inBox || linePassed)
                    break;
                linePassed = true;
                inBox = true;
                // A run passes a sealed box without entering it. This flag then lets the next
                // character set the answer to its own index.
                boxRun = run;
                if (!run && bErase) {
                    VoidCells(t, j, close);
                    j = close;
                    break;
                }
                j = close + 1;
            } else if (answer < 0) {
                // The run enters the box and goes on as a plain step, which stops before the first
                // character inside.
                run = false;
                linePassed = true;
                ++j;
            } else {
                j = close + 1;
            }
            continue;
        }
        if (IsGroupOpen(c.code)) {
            j = FindBoxClose(t, j, len) + 1;
            continue;
        }
        if (c.code == TC_ARGEND) {
            if (run)
                linePassed = true;
            ++j;
            continue;
        }
        if (c.code == TC_ALIGNPAIR && !(c.value & ALIGNPAIR_END)) {
            int k = j + 1;
            while (k < len && t[k].code != TC_ALIGNPAIR)
                ++k;
            // Continues behind the partner cell, or just behind this cell if there is no partner.
            j = (k < len ? k : j) + 1;
            break;
        }
        ++j;
    }
    if (answer >= 0)
        return answer;
    // A group without a close leaves j at len + 1, hence the limit. A run that found no answer
    // leaves the caret where it was.
    return run ? nIndex : std::min(j, len);
}

// The cell at *pStart is tested too, so a caller looking for the next match must start one further
// on. A match updates *pStart and *pValue, a failure leaves both alone. Asking for a value match
// without a pValue accepts any value.
int FindNextCmt(HGLOBAL hText, int nLen, int* pStart, WORD wCode, WORD* pValue, int bMatchValue)
{
    LOCKEDTEXT text(hText, nLen);
    if (!text.IsLocked())
        return CMTFOUND_NONE;
    const TEXT* t = text.Cells();
    const int len = text.Length();
    for (int j = *pStart; j >= 0 && j < len;) {
        const TEXT& c = t[j];
        if (IsCmt(c.code) && c.code == wCode && (!bMatchValue || !pValue || c.value == *pValue)) {
            *pStart = j;
            if (pValue)
                *pValue = c.value;
            return (c.value & CMTVALUE_HIGHBIT) ? CMTFOUND_HIGHVALUE : CMTFOUND;
        }
        // Tested after the match, so the head of a record or data object can itself be found,
        // while its inner cells are skipped and cannot pass for control cells.
        if (c.code == TC_LINERECORD)
            j += LINERECORD_CELLS;
        else if (c.code == TC_DATAOBJECT)
            j = DataObjectClose(t, j, len) + 1;
        else
            ++j;
    }
    return CMTFOUND_NONE;
}

// The backward search, again starting with the cell at *pStart but without matching a value. Line
// records and data objects are entered from their ends, so here their closing codes can be found,
// where FindNextCmt finds the opening ones.
int FindPreCmt(HGLOBAL hText, int nLen, int* pStart, WORD wCode, WORD* pValue)
{
    LOCKEDTEXT text(hText, nLen);
    if (!text.IsLocked())
        return CMTFOUND_NONE;
    const TEXT* t = text.Cells();
    const int len = text.Length();
    for (int j = *pStart; j >= 0 && j < len; --j) {
        const TEXT& c = t[j];
        if (IsCmt(c.code) && c.code == wCode) {
            *pStart = j;
            if (pValue)
                *pValue = c.value;
            return (c.value & CMTVALUE_HIGHBIT) ? CMTFOUND_HIGHVALUE : CMTFOUND;
        }
        if (c.code == TC_LINERECORD_END) {
            j -= LINERECORD_CELLS - 1;
        } else if (c.code == TC_DATAOBJECT_END) {
            const int v = static_cast<SHORT>(c.value);
            // A distance that would lead before the text is ignored, and the walk just goes back
            // one cell.
            if (v >= 1 && v <= j)
                j -= v;
        }
    }
    return CMTFOUND_NONE;
}

// Voids matching cells from nStart to the end of the text. The number of cells does not change, so
// indices held elsewhere keep their meaning.
void RemoveSpeCmt(HGLOBAL hText, int nLen, WORD wCode, int nStart, WORD wValue, int bMatchValue)
{
    LOCKEDTEXT text(hText, nLen);
    if (!text.IsLocked())
        return;
    TEXT* t = text.Cells();
    const int len = text.Length();
    for (int j = std::max(nStart, 0); j < len;) {
        TEXT& c = t[j];
        if (IsCmt(c.code) && c.code == wCode && (!bMatchValue || c.value == wValue)) {
            c.code = TC_VOID;
            ++j;
        } else if (c.code == TC_LINERECORD) {
            j += LINERECORD_CELLS;
        } else if (c.code == TC_DATAOBJECT) {
            j = DataObjectClose(t, j, len) + 1;
        } else {
            ++j;
        }
    }
}

// Searches back from the cell before nIndex for the line record in front of it and answers its
// start. Answers 0 when there is none.
int FindLineBegin(const TEXT* pText, int nIndex)
{
    for (int j = nIndex - 1; j > 0; --j) {
        const TEXT& c = pText[j];
        if (!IsCmt(c.code))
            continue;
        if (c.code == TC_LINERECORD)
            return j;
        if (c.code == TC_LINERECORD_END)
            return std::max(j - 3, 0);
        // Groups are jumped as a whole, so a line record inside a box is not taken for the start
        // of the outer line.
        if (IsGroupClose(c.code))
            j = FindBoxOpen(pText, j);
    }
    return 0;
}

// Locks the text for FindLineBegin. An index out of range or a text that cannot be locked gives
// nIndex back unchanged.
int FindLineBgn(HGLOBAL hText, int nIndex, int nLen)
{
    if (nIndex < 1 || nIndex > nLen)
        return nIndex;
    LOCKEDTEXT text(hText, nLen);
    if (!text.IsLocked() || nIndex > text.Length())
        return nIndex;
    return FindLineBegin(text.Cells(), nIndex);
}

// The x at which the next thing on the line starts, or -1 if the line ends first. An argument end
// gives 0, so the two cases can be told apart.
int GetNextXPosition(const TEXT* pText, int nIndex, int nEnd, int bStopAtY)
{
    for (int j = std::max(nIndex, 0); j < nEnd;) {
        const TEXT& c = pText[j];
        if (!IsCmt(c.code))
            return static_cast<SHORT>(c.code);
        if (IsLineEnd(c.code) || c.code == TC_LINERECORD || c.code == TC_TAB)
            return -1;
        if (c.code == TC_ARGEND)
            return 0;
        if (bStopAtY && c.code == TC_YPOS)
            return -1;
        if (IsBoxOpen(c.code)) {
            // The box's x start is written four cells before its close.
            const int close = FindBoxClose(pText, j, nEnd);
            if (close >= nEnd || close <= BOXXSTART_BEFORECLOSE)
                return -1;
            return static_cast<SHORT>(pText[close - BOXXSTART_BEFORECLOSE].value);
        }
        if (c.code == TC_DATAOBJECT)
            return j + 1 < nEnd ? static_cast<SHORT>(pText[j + 1].code) : -1;
        // Bracket groups are the exception: the walk goes into them, so the x of a drawn character
        // inside can be the answer.
        if (IsGroupOpen(c.code) && c.code != TC_BRACKET)
            j = FindBoxClose(pText, j, nEnd) + 1;
        else
            ++j;
    }
    return -1;
}

// For a character this is its starting x, not its right edge, while for a box it is the recorded
// end. A line end, a line record or an argument end before any of these gives -1.
int GetPrevXPosition(const TEXT* pText, int nIndex)
{
    for (int j = nIndex - 1; j > 0; --j) {
        const TEXT& c = pText[j];
        if (!IsCmt(c.code))
            return static_cast<SHORT>(c.code);
        if (IsLineEnd(c.code) || c.code == TC_LINERECORD_END || c.code == TC_ARGEND)
            return -1;
        if (IsBoxClose(c.code))
            // The box's x end is written three cells before its close.
            return j >= BOXXEND_BEFORECLOSE ? static_cast<SHORT>(pText[j - BOXXEND_BEFORECLOSE].value) : -1;
        // If no opening is found the index becomes 0, the loop ends and the answer is -1.
        if (IsGroupClose(c.code))
            j = FindBoxOpen(pText, j);
    }
    return -1;
}
