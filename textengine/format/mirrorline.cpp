// Lines of a block set in the reversed direction: the display lays characters out from the
// right, so each character that is no Latin letter or digit is given the x of its right edge,
// and each run of Latin letters and digits is mirrored within its own extent so that it still
// reads left to right.
#include "textengine/format/rectformat.h"

#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"
#include "textengine/include/extlanguage.h"

#include <algorithm>

namespace {

constexpr int kMlFindClass = -1;
constexpr WORD kMlDataObjectHead = TC_DATAOBJECT;

// Both ends belong to the range, so a single code is written as a range from itself to itself.
struct MLRANGE {
    WORD wFirst;
    WORD wLast;
};
constexpr MLRANGE kMlLatinAlnum[] = {{0x30, 0x39},     {0x41, 0x5A},     {0x61, 0x7A},    {0xA3B0, 0xA3B9},
                                     {0xA3C1, 0xA3DA}, {0xA3E1, 0xA3FA}, {0xAAB1, 0xAAB1}};

// Reflects x within the run from s to e: with 100 and 130, 110 becomes 120. The floor of 0 keeps a
// negative result from wrapping to a large WORD.
WORD MlMirror(int s, int e, int x) { return WORD(std::max(s + e - x, 0)); }

} // namespace

int IsLatinAlnum(WORD wChar)
{
    return std::any_of(std::begin(kMlLatinAlnum), std::end(kMlLatinAlnum),
                       [wChar](const MLRANGE& r) { return wChar >= r.wFirst && wChar <= r.wLast; })
               ? 1
               : 0;
}

// Rewrites just positions, so the cells keep their order. Control objects are stepped over whole,
// except that a data object's x, held in the cell after its head, is mirrored too.
void MirrorRun(int nStart, int nEnd, TEXT* pCells, int nCount)
{
    for (int i = 0; i < nCount;) {
        TEXT& c = pCells[i];
        if (!IsCmt(c.code)) {
            c.code = MlMirror(nStart, nEnd, SHORT(c.code));
            ++i;
            continue;
        }
        if (c.code == kMlDataObjectHead && i + 1 < nCount)
            pCells[i + 1].code = MlMirror(nStart, nEnd, SHORT(pCells[i + 1].code));
        int next = i;
        Addp(&c, &next, nCount);
        // Moves on by at least one cell even if Addp leaves the index where it was.
        i = std::max(next, i + 1);
    }
}

// Walks the cells after the line record, following font, size and language changes in a copy of
// the start environment, because the widths depend on them. The cell count comes from the record's
// last cell and is raised to the record's own length if smaller.
void RECTFORMAT::MirrorLine(TEXT* pRecord)
{
    LINEENV env = *m_pStartEnv;
    const BOOL vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
    const int count = std::max<int>(pRecord[LINERECORD_CELLS - 1].value & LINEFLAG_COUNTMASK, LINERECORD_CELLS);
    bool open = false;
    int runStartX = 0, runEndX = 0, runStart = 0;
    auto width = [&](WORD ch) {
        WORD w = 0;
        int offset = 0;
        GetFontSize().GetCharW(&w, ch, kMlFindClass, &env, vertical, &offset, 0);
        return int(w);
    };
    for (int i = LINERECORD_CELLS; i < count;) {
        TEXT& c = pRecord[i];
        if (IsCmt(c.code)) {
            SIMPLEFONT& sf = env.m_SimpleFont;
            if (c.code == TC_FONT) {
                sf.SetFontLib(c.value >> FONTVALUE_LIBSHIFT);
                sf.SetLibFont(c.value >> FONTVALUE_LIBSHIFT, c.value & FONTVALUE_IDMASK);
            } else if (c.code == TC_XSIZE) {
                sf.SetXSize(c.value);
            } else if (c.code == TC_YSIZE) {
                sf.SetYSize(c.value);
            } else if (c.code == TC_LANGUAGE && (c.value == 0 || GetExtLanguage()->HasLanguage(c.value))) {
                sf.SetLanguage(c.value);
            }
            int next = i;
            Addp(&c, &next, count);
            i = std::max(next, i + 1);
            continue;
        }
        const int x = SHORT(c.code);
        if (IsLatinAlnum(c.value)) {
            if (!open) {
                open = true;
                runStartX = x;
                runStart = i;
            }
            // The end moves with each further character, so the run is mirrored over its full
            // extent. Three characters 10 wide at 100, 110 and 120 end up at 130, 120 and 110.
            // Control cells in between do not close the run.
            runEndX = x + width(c.value);
            ++i;
            continue;
        }
        if (open) {
            MirrorRun(runStartX, runEndX, pRecord + runStart, i - runStart);
            open = false;
            // The index stays put: the character that ended the run has not been handled yet and
            // gets its own right edge on the next round.
            continue;
        }
        c.code = WORD(std::clamp(x + width(c.value), 0, 0x7FFF));
        ++i;
    }
    // A run that reaches the end of the line has no following character to close it.
    if (open)
        MirrorRun(runStartX, runEndX, pRecord + runStart, count - runStart);
}
