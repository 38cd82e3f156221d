// An over-full line: its characters are placed already, so the line is ended in place. It
// ends at the pen when its spaces can take the overrun, else at an earlier break candidate
// (after hyphenating the word that crosses the right end, where that is allowed); the part
// that stays is justified by moving cell positions, and the rest becomes the start of the
// next line behind a new line record and the environment cells it needs.
#include "textengine/format/rectformat.h"

#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"

#include <algorithm>
#include <vector>

namespace {

// Start value for the take-back loop in BreakOverfullLine: larger than a right end, so a candidate
// that may not itself end the line gives up at least one character.
constexpr int kOfNoLimit = 0x7FFF;
constexpr WORD kOfStretchPrioBits = STRETCH_PRIO2 | STRETCH_PRIO1 | STRETCH_PRIO3 | STRETCH_SELF;
// The level chosen for a shrink point is kept in bits 3 and 4 of its wFlags, while a stretch point
// keeps its level in the low two bits of wLevel. Both fields hold 0 to 3.
constexpr WORD kOfShrinkLevelShift = 3;
constexpr WORD kOfShrinkLevelMask = 0x0018;
constexpr WORD kOfStretchLevelMask = 0x0003;
constexpr WORD kOfAttrBits = 0x0800;       // with the command bits: an attribute command
constexpr WORD kOfWordDivisionHyphen = 0x2;
constexpr WORD kOfWordDivisionStretch = 0x1;
constexpr int kOfMaxPasses = 3;

// When several priority bits are set the highest one decides, so a point weighs 0 to 3 and not the
// sum of its bits.
int OfShrinkWeight(WORD flags)
{
    if (flags & SHRINK_PRIO3)
        return 3;
    if (flags & SHRINK_PRIO2)
        return 2;
    return (flags & SHRINK_PRIO1) ? 1 : 0;
}

int OfStretchWeight(WORD flags)
{
    if (flags & STRETCH_PRIO3)
        return 3;
    if (flags & STRETCH_PRIO2)
        return 2;
    return (flags & STRETCH_PRIO1) ? 1 : 0;
}

// The number of equal shares a point takes of the remainder in StretchLine: one for each gap
// inside its run plus one for its own gap. A count of 4 with STRETCH_SELF gives 5; a point without
// a run gives 1.
int OfStretchUnits(const STRETCHPOINT& p)
{
    const int count = p.wFlags & STRETCH_COUNTMASK;
    return count ? count + ((p.wFlags & STRETCH_SELF) ? 1 : 0) : 1;
}

bool OfIsAttrCommand(WORD code) { return IsCmt(code) && (code & kOfAttrBits); }

} // namespace

// --- counters and levels ---

void RECTFORMAT::RecountStretch(int nCount, int nShift)
{
    // The totals are built anew from the first nCount points only, and just those points are
    // shifted. BreakOverfullLine uses this with shift 0 to limit the totals to the points that
    // stay on the line.
    nCount = std::clamp(nCount, 0, m_nStretchCount);
    m_nStretchUnits = m_nStretchWeight = 0;
    for (int i = 0; i < nCount; ++i) {
        m_pStretch[i].nIndex += nShift;
        m_nStretchUnits += OfStretchUnits(m_pStretch[i]);
        m_nStretchWeight += OfStretchWeight(m_pStretch[i].wFlags);
    }
}

void RECTFORMAT::RecountShrink(int nCount, int nShift)
{
    nCount = std::clamp(nCount, 0, m_nShrinkCount);
    m_nShrinkWeight = 0;
    for (int i = 0; i < nCount; ++i) {
        m_pShrink[i].wIndex = WORD(m_pShrink[i].wIndex + nShift);
        m_nShrinkWeight += OfShrinkWeight(m_pShrink[i].wFlags);
    }
}

// Gives levels to the weakest weights first and lets stronger ones join only while a quarter of
// nSize per level does not cover nAmount. With size 40, weights 1, 2, 3 and amount 25, pass 1
// offers 10 and pass 2 offers 30, so the weight 3 point keeps level 0 and the result is 3. If no
// pass suffices, the levels of the last one stand. nCount is the index of the last point, not a
// number of points.
int RECTFORMAT::LevelShrink(int nAmount, int nSize, int nCount)
{
    int sum = 0;
    for (int pass = 1; pass <= kOfMaxPasses; ++pass) {
        sum = 0;
        for (int i = 0; i <= nCount && i < m_nShrinkCount; ++i) {
            const int w = OfShrinkWeight(m_pShrink[i].wFlags);
            const int level = w <= pass ? w : 0;
            m_pShrink[i].wFlags = WORD((m_pShrink[i].wFlags & ~kOfShrinkLevelMask) | (level << kOfShrinkLevelShift));
            sum += level;
        }
        if (nSize * sum / 4 >= nAmount)
            break;
    }
    return sum;
}

// Runs the other way from LevelShrink: all weights take part at first, and the strongest are
// dropped until the quarters no longer exceed nAmount. With size 40, weights 1, 2, 3 and amount
// 35, pass 3 asks for 60 and pass 2 for 30, so the sum is 3 and the weight 3 point gets level 0.
int RECTFORMAT::LevelStretch(int nAmount, int nSize, int nCount)
{
    int sum = 0;
    for (int pass = kOfMaxPasses; pass >= 1; --pass) {
        sum = 0;
        for (int i = 0; i <= nCount && i < m_nStretchCount; ++i) {
            const int w = OfStretchWeight(m_pStretch[i].wFlags);
            const int level = w <= pass ? w : 0;
            m_pStretch[i].wLevel = WORD((m_pStretch[i].wLevel & ~kOfStretchLevelMask) | level);
            sum += level;
        }
        if (nSize * sum / 4 <= nAmount)
            break;
    }
    return sum;
}

// --- spreading a width difference ---

void RECTFORMAT::ShrinkLine(int nAmount, int nSize, int nLast)
{
    // Without a point the division by the number of points below would be by zero.
    if (m_nShrinkCount <= 0 || nLast < 0 || nAmount <= 0)
        return;
    nLast = std::min(nLast, m_nShrinkCount - 1);
    const int c = LevelShrink(nAmount, nSize, nLast);
    // Each level gives up at most a quarter of the size; what the levels cannot cover is shared
    // evenly over the points, the first ones taking one unit more. For amount 25, size 40 and
    // weights 1, 2, 3: c is 3, d is 8 and r is 1, so the shifts add up to 9, then 25, then 25.
    const int d = c ? std::min(nAmount / c, nSize / 4) : 0;
    const int points = nLast + 1;
    const int r = nAmount - d * c;
    const int share = r / points;
    const int extra = r % points;
    int sum = 0;
    for (int i = 0; i < nLast; ++i) {
        const int level = (m_pShrink[i].wFlags & kOfShrinkLevelMask) >> kOfShrinkLevelShift;
        sum += d * level + share + (i < extra ? 1 : 0);
        ModifyXY(-sum, 0, m_pShrink[i].wIndex, m_pShrink[i + 1].wIndex);
    }
    // The last stretch of text moves by nAmount itself rather than by the running sum, so the line
    // end lands exactly on the right edge. m_nLineEnd must therefore be set before the call.
    ModifyXY(-nAmount, 0, m_pShrink[nLast].wIndex, m_nLineEnd);
}

namespace {

// The character cell before nIndex (stepping back over commands and over data objects whole),
// or -1 before nFirst.
int OfPrevChar(const TEXT* pCells, int nIndex, int nFirst)
{
    for (int i = nIndex - 1; i >= nFirst;) {
        const TEXT& c = pCells[i];
        if (!IsCmt(c.code))
            return i;
        if (c.code == TC_DATAOBJECT_END) {
            // The end cell's value is the distance back over the object; the minimum of 1 keeps
            // the loop moving when that value is 0.
            i -= std::max<int>(c.value, 1);
            continue;
        }
        int back = i;
        PreCMTp(&c, &back);
        // Forces at least one cell of progress, whatever index the command step yields.
        i = std::min(back, i - 1);
    }
    return -1;
}

} // namespace

// Works from right to left: the text after the last point moves by the full amount, and each point
// passed takes its share off m, so text further left moves less. Positions are changed in place,
// and m_nLineEnd must already be set.
void RECTFORMAT::StretchLine(int nAmount, int nSize, int nLast)
{
    if (nLast < 0 || m_nStretchCount <= 0 || nAmount <= 0)
        return;
    nLast = std::min(nLast, m_nStretchCount - 1);
    const int c = LevelStretch(nAmount, nSize, nLast);
    const int d = c ? std::min(nAmount / c, nSize / 4) : 0;
    // The divisor must count just the points up to nLast, which is why BreakOverfullLine calls
    // RecountStretch after choosing an earlier break.
    const int units = std::max(m_nStretchUnits, 1);
    const int r = nAmount - d * c;
    const int g = r / units;
    int handOut = r % units;
    // Takes one share of the remainder off the shift. The first handOut calls take one more, so r
    // = 5 over 3 units is given out as 2, 2, 1. The floor at 0 keeps text from moving left.
    auto dropUnit = [&](int& m) {
        m -= g;
        if (handOut > 0) {
            --m;
            --handOut;
        }
        m = std::max(m, 0);
    };
    const int first = m_nLineStart + LINERECORD_CELLS;
    ModifyXY(nAmount, 0, m_pStretch[nLast].nIndex, m_nLineEnd);
    int m = nAmount;
    for (int i = nLast; i >= 0; --i) {
        const STRETCHPOINT& p = m_pStretch[i];
        const int level = p.wLevel & kOfStretchLevelMask;
        const int count = p.wFlags & STRETCH_COUNTMASK;
        if (level) {
            m = std::max(m - d * level, 0);
            dropUnit(m);
        } else if ((p.wFlags & STRETCH_SELF) || count == 0) {
            dropUnit(m);
        }
        const int prev = i > 0 ? m_pStretch[i - 1].nIndex : first;
        if (count == 0) {
            ModifyXY(m, 0, prev, p.nIndex);
            continue;
        }
        int at = p.nIndex;
        int reached = p.nIndex;
        // A run of count gaps has count + 1 characters, each moved on its own: the last by the
        // current m, and each one before it by a share less. The search stops at the previous
        // point, so two runs do not move the same character.
        for (int k = 0; k <= count; ++k) {
            const int ch = OfPrevChar(m_pDest, at, std::max(prev, first));
            if (ch < 0)
                break;
            if (k > 0)
                dropUnit(m);
            // A character cell holds its x position in code as a signed 16-bit value, so the cast
            // restores the sign before the shift is added.
            m_pDest[ch].code = WORD(SHORT(m_pDest[ch].code) + m);
            reached = ch;
            at = ch;
        }
        ModifyXY(m, 0, prev, reached);
    }
}

// --- the break ---

int RECTFORMAT::BreakOverfullLine()
{
    // RFSTATE_CONTINUED means the rest was carried to a new line; with OVERFLOW_ATPEN nothing is
    // carried. The early returns below leave m_nLineEnd and the break positions unset by this
    // method.
    int result = RFSTATE_CONTINUED;
    int shrinkWeight = m_nShrinkWeight;
    // A shrink point at the pen has no text behind it, so narrowing it would not pull anything
    // back inside the line.
    if (m_nShrinkCount > 0 && m_pShrink[m_nShrinkCount - 1].wIndex == m_nUsed)
        shrinkWeight -= OfShrinkWeight(m_pShrink[m_nShrinkCount - 1].wFlags);
    // A quarter em for each unit of weight. With an em of 40 and weight 3 the allowance is 30: an
    // overrun of 29 is shrunk away, one of 30 needs an earlier break.
    const int allowance = (EmWidth() / 4) * shrinkWeight;
    int lineEnd = m_nUsed;
    int naturalEnd = m_x;
    int startX = m_x;
    int hyphenCells = 0;
    int used = -1;             // the break candidate taken
    int lastStretch = m_nStretchCount - 1;
    int lastShrink = -1;
    if (m_x - m_nLineRight < allowance) {
        result = OVERFLOW_ATPEN;
        for (int i = 0; i < m_nShrinkCount; ++i)
            if (m_pShrink[i].wIndex < m_nUsed)
                lastShrink = i;
    } else {
        int k = m_nBreakCount - 1;
        // Finds the last candidate whose x3 fits. Its x1 may still lie beyond the right end, and
        // the cases in the loop below settle that.
        while (k >= 0 && m_pBreak[k].x3 > m_nLineRight)
            --k;
        if (k < 0)
            return OVERFLOW_ATPEN;
        const bool forced = (m_pBreak[k].wFlags & BREAK_FORCED) != 0;
        int taken = 0;
        const bool vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
        const bool reversed = (m_BlkAttr.dwFlags & BLKATTR_REVERSED) != 0;
        const bool hyphenate = (vertical || !reversed) && (m_pLineEnv->GetWordDivision() & kOfWordDivisionHyphen);
        // Ends the line at the candidate itself. Clearing the count and BREAK_LINEEND tells
        // CarryRest that the candidate is used up and must not go to the next line.
        auto takeWhole = [&](int j) {
            BREAKPOINT& bp = m_pBreak[j];
            lineEnd = bp.wIndex;
            naturalEnd = bp.x1;
            startX = bp.x2;
            bp.wFlags &= WORD(~(BREAK_LINEEND | BREAK_COUNTMASK));
            used = j;
        };
        for (bool decided = false; !decided;) {
            BREAKPOINT& bp = m_pBreak[k];
            const int count = bp.wFlags & BREAK_COUNTMASK;
            if (count && (bp.x1 > m_nLineRight || !(bp.wFlags & BREAK_LINEEND))) {
                // Characters of a run that may break anywhere are taken back.
                int limit = (bp.wFlags & BREAK_LINEEND) ? bp.x1 : kOfNoLimit;
                int at = bp.wIndex;
                const int first = m_nLineStart + LINERECORD_CELLS;
                // Steps back one character at a time until the left edge of the last one taken
                // fits. With a right end of 500, no offset and characters at 470, 490 and 510, two
                // are taken and the line ends at 490.
                while (taken < count && limit > m_nLineRight) {
                    const int ch = OfPrevChar(m_pDest, at, first);
                    if (ch < 0)
                        break;
                    at = ch;
                    limit = SHORT(m_pDest[ch].code) - int(m_WordAttr.m_nXOffset);
                    ++taken;
                }
                lineEnd = at;
                naturalEnd = startX = limit;
                if (!taken)
                    bp.wFlags &= WORD(~BREAK_LINEEND);
                used = k;
                decided = true;
            } else if (forced) {
                lineEnd = bp.wIndex;
                // The search already made sure that x3 fits, so a forced end does not need
                // shrinking even when x1 overruns.
                naturalEnd = bp.x1 < m_nLineRight ? bp.x1 : bp.x3;
                startX = bp.x2;
                used = k;
                decided = true;
            } else if (!(bp.wFlags & BREAK_HYPHENWORD) || bp.x1 <= m_nLineRight) {
                takeWhole(k);
                decided = true;
            } else {
                hyphenCells = hyphenate ? Hyphenate(k) : 0;
                if (hyphenCells) {
                    takeWhole(k);
                    decided = true;
                } else if (k == 0) {
                    // No earlier candidate is left to try, so the line stays as it is up to the
                    // pen.
                    return OVERFLOW_ATPEN;
                } else if (m_pBreak[--k].wFlags & BREAK_LINEEND) {
                    takeWhole(k);
                    decided = true;
                }
            }
        }
        // Must come before the search for the last stretch point, because it can remove, split or
        // move points and so change both their count and their indexes.
        SettleStretchAtBreak(lineEnd, taken, used);
        lastStretch = m_nStretchCount - 1;
        while (lastStretch >= 0 && m_pStretch[lastStretch].nIndex > lineEnd)
            --lastStretch;
        RecountStretch(lastStretch + 1, 0);
        for (int i = 0; i < m_nShrinkCount; ++i)
            if (m_pShrink[i].wIndex < lineEnd)
                lastShrink = i;
        RecountShrink(lastShrink + 1, 0);
    }
    // Set before the line is justified, since ShrinkLine and StretchLine both move cells up to
    // m_nLineEnd.
    m_nLineEnd = lineEnd;
    m_nBreakEndX = naturalEnd;
    m_nBreakCarryX = startX;

    const int difference = m_nLineRight - naturalEnd;
    const int size = CFONTSIZE::CalcInSize(m_pLineEnv->m_SimpleFont.GetXSize());
    if (difference < 0)
        ShrinkLine(-difference, size, lastShrink);
    else if (difference > 0 && (m_pLineEnv->GetWordDivision() & kOfWordDivisionStretch))
        StretchLine(difference, size, lastStretch);
    // Comes after justification because CarryRest overwrites the stretch and shrink points of the
    // staying line.
    if (result == RFSTATE_CONTINUED)
        CarryRest(lineEnd, startX, hyphenCells, used, lastStretch, lastShrink);
    return result;
}

// Makes the stretch points agree with the chosen break, going back from the last one. A point
// exactly at the break loses its own gap, and a run that straddles the break is cut in two.
void RECTFORMAT::SettleStretchAtBreak(int nLineEnd, int nTaken, int nUsed)
{
    const int t = nTaken;
    for (int i = m_nStretchCount - 1; i >= 0; --i) {
        STRETCHPOINT& p = m_pStretch[i];
        const int count = p.wFlags & STRETCH_COUNTMASK;
        if (p.nIndex == nLineEnd) {
            if (count == 0) {
                std::copy(m_pStretch + i + 1, m_pStretch + m_nStretchCount, m_pStretch + i);
                --m_nStretchCount;
            } else {
                // The gap after the last character of the line must not grow, but the gaps inside
                // the run still may.
                p.wFlags &= WORD(~kOfStretchPrioBits);
            }
            break;
        }
        if (p.nIndex < nLineEnd)
            break;
        // Its characters reach back over the line end: it straddles the break.
        // Where its characters begin; a run reaching back to the line's start begins there.
        const int first = m_nLineStart + LINERECORD_CELLS;
        int start = p.nIndex;
        for (int k = 0; k <= count; ++k) {
            const int ch = OfPrevChar(m_pDest, start, first);
            start = ch < 0 ? first : ch;
            if (ch < 0)
                break;
        }
        if (count == 0 || start >= nLineEnd)
            continue;
        if (t >= count + 1)
            break;
        const bool self = (p.wFlags & STRETCH_SELF) != 0;
        // The carried characters get a point of their own if they have a gap to stretch. For count
        // 5 and 2 characters taken, the kept part has 3 gaps and the copy 1; the gap at the break
        // belongs to neither.
        if (t > 1 || (t == 1 && self)) {
            int n = m_nStretchCount;
            // The buffer may have moved, so m_pStretch is set anew and the reference p is not used
            // after this. The old count is still needed for the shift and is replaced only
            // afterwards.
            if (void* q = m_Stretch.AddBufp(&n)) {
                m_pStretch = static_cast<STRETCHPOINT*>(q);
                std::copy_backward(m_pStretch + i + 1, m_pStretch + m_nStretchCount, m_pStretch + m_nStretchCount + 1);
                m_nStretchCount = n;
                STRETCHPOINT& copy = m_pStretch[i + 1];
                copy = m_pStretch[i];
                copy.wFlags = WORD((copy.wFlags & ~STRETCH_COUNTMASK) | ((t - 1) & STRETCH_COUNTMASK));
            }
        }
        STRETCHPOINT& kept = m_pStretch[i];
        kept.nIndex = nLineEnd;
        kept.wFlags = WORD(((count - t) & STRETCH_COUNTMASK) | (kept.wFlags & ~(STRETCH_COUNTMASK | kOfStretchPrioBits)));
        break;
    }
    // Among t carried characters there are t - 1 places to break, so 3 taken back leave a count of
    // 2 for the next line.
    if (nUsed >= 0 && (t > 1 || (t == 1 && (m_pBreak[nUsed].wFlags & BREAK_LINEEND))))
        m_pBreak[nUsed].wFlags = WORD((m_pBreak[nUsed].wFlags & ~BREAK_COUNTMASK) | ((t - 1) & BREAK_COUNTMASK));
}

// Inserts the start of the next line at nLineEnd, then moves the indexes kept for the carried text
// by the cells inserted and drops the points of the finished line. The order matters: the
// environment is worked out while the cells still have their old indexes.
void RECTFORMAT::CarryRest(int nLineEnd, int nStartX, int nHyphenCells, int nUsed, int nLastStretch, int nLastShrink)
{
    // The staying line's extents.
    int finished = 0;
    while (finished <= m_nExtentIndex && m_pExtent[finished].wEnd <= nLineEnd)
        ++finished;
    m_nFinishedExtents = finished;

    // The environment where the carried text starts.
    bool replay = false;
    // m_pLineEnv describes the state at the pen. If the carried cells change attributes, that is
    // not the state at the break, so it is rebuilt from m_pStartEnv by scanning the staying cells.
    for (int i = nLineEnd; i < m_nUsed && !replay; ++i)
        replay = m_pDest[i].code == TC_YPOS || OfIsAttrCommand(m_pDest[i].code);
    LINEENV env;
    int continuation = 0;
    if (replay) {
        env = *m_pStartEnv;
        continuation = ScanLineEnv(m_pDest, m_nLineStart + LINERECORD_CELLS, nLineEnd, &env, nullptr);
    } else {
        env = *m_pLineEnv;
        if (m_nWrittenOffset == VOFFSET_NONE)
            m_nWrittenOffset = m_nVOffset + m_nCharShift;
        continuation = m_nWrittenOffset;
    }
    m_nLeading = env.m_nLineGap;
    m_dwLineDistance = env.GetLinePitch();

    std::vector<TEXT> cells;
    if (m_nRecordPending)
        cells = {{TC_LINERECORD, 0}, {0, 0}, {WORD(m_Place.left), WORD(m_Place.right)}, {TC_LINERECORD_END, LINERECORD_CELLS}};
    cells.push_back({TC_YPOS, WORD(continuation)});
    // The two extra cells are for the centre and right run commands added below.
    TEXT envCells[GETFONTENV_MAXCELLS + GETLINEENV_MAXCELLS + 2];
    int n = GetFontEnv(envCells, &env, m_pStartEnv, (m_dwFlags & RF_NOALIGNPREV) != 0);
    n += GetLineEnv(envCells + n, &env, m_pStartEnv);
    if (m_CentreRun.wKind)
        envCells[n++] = TEXT{TC_CENTRERUN, 1};
    if (m_RightRun.wKind)
        envCells[n++] = TEXT{TC_RIGHTRUN, 1};
    cells.insert(cells.end(), envCells, envCells + n);
    const int inserted = int(cells.size());
    InsertCells(nLineEnd, cells.data(), inserted, TRUE);

    for (ALIGNRUN* run : {&m_CentreRun, &m_RightRun}) {
        if (!run->wKind)
            continue;
        // Only indexes beyond the break move; a run that began on the finished line keeps its
        // start.
        if (run->wStart > nLineEnd)
            run->wStart = WORD(run->wStart + inserted);
        if (run->wEnd > nLineEnd) {
            run->wEnd = WORD(m_nUsed);
            // The carried text will begin at the left edge, so the pen position is converted to
            // the new line: pen 530, start 490 and left 100 give 140.
            run->wEndX = WORD(m_x - nStartX + m_nLineLeft);
        }
    }
    if (m_nRunStart > nLineEnd)
        m_nRunStart += inserted;
    if (m_nTokenStart > nLineEnd)
        m_nTokenStart = SHORT(m_nTokenStart + inserted);

    // Stretch points: those of the staying line go; the rest move to the front.
    const int keepStretch = std::max(m_nStretchCount - (nLastStretch + 1), 0);
    std::copy(m_pStretch + nLastStretch + 1, m_pStretch + m_nStretchCount, m_pStretch);
    m_nStretchCount = keepStretch;
    for (int i = 0; i < m_nStretchCount; ++i)
        m_pStretch[i].nIndex += inserted + nHyphenCells;
    // The indexes were shifted in the loop above, hence the shift of 0; the shrink points further
    // down are shifted by RecountShrink itself.
    RecountStretch(m_nStretchCount, 0);

    // Break candidates: the one used stays only while it still holds characters to take back.
    int from = nUsed + 1;
    if (nUsed >= 0 && (m_pBreak[nUsed].wFlags & (BREAK_COUNTMASK | BREAK_LINEEND))) {
        // Without this bit the candidate can end a later line only by giving back characters of
        // its run, not at its own position.
        m_pBreak[nUsed].wFlags &= WORD(~BREAK_LINEEND);
        from = nUsed;
    }
    from = std::max(from, 0);
    // The entry at m_nBreakCount, one past the counted candidates, is moved along with them.
    const int total = m_nBreakCount + 1;
    std::copy(m_pBreak + from, m_pBreak + total, m_pBreak);
    m_nBreakCount -= from;
    for (int k = 0; k <= m_nBreakCount; ++k) {
        BREAKPOINT& bp = m_pBreak[k];
        bp.wIndex = WORD(bp.wIndex + inserted);
    }
    // Slots freed by the move lose these flags, so old values do not linger there.
    for (int k = m_nBreakCount + 1; k < total; ++k)
        m_pBreak[k].wFlags &= WORD(~(BREAK_HYPHENWORD | BREAK_SPACE));

    // Shrink points: those up to the line end go.
    int firstCarried = nLastShrink + 1;
    // nLastShrink lies strictly before the break, so this also skips points exactly on it, which
    // serve neither line.
    while (firstCarried < m_nShrinkCount && m_pShrink[firstCarried].wIndex <= nLineEnd)
        ++firstCarried;
    std::copy(m_pShrink + firstCarried, m_pShrink + m_nShrinkCount, m_pShrink);
    m_nShrinkCount -= firstCarried;
    RecountShrink(m_nShrinkCount, inserted + nHyphenCells);

    // The extents after the finished part.
    for (int k = m_nFinishedExtents; k <= m_nExtentIndex; ++k)
        m_pExtent[k].wEnd = WORD(m_pExtent[k].wEnd + inserted);
}
