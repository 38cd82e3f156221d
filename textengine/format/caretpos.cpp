/*
 * Finds where the caret stands for a text position in cells that are already formatted. GetCoorPos
 * goes back to the line record that begins the position's line, rebuilds the environment up to
 * there, and walks the cells with a pen x, reading the coordinates stored in them and measuring
 * characters through the shared size calculator. When the position holds a command, the walk
 * usually goes on to the next character and takes its place. The result is in line coordinates
 * until GetCoor turns or mirrors it for vertical and reversed blocks and the frame's corner is
 * added.
 */
#include "textengine/include/caretpos.h"

#include "textengine/format/charwidth.h"
#include "textengine/format/lockedtext.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/navigation.h"

#include <algorithm>

namespace {

// Floor division, so that the tab grid also holds left of 0.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The pen position after a tab at pen x.
int NextTabPosition(const RECTTXTBLOCK* pBlock, int penX, int em)
{
    int count = 0;
    // The block's own stops come first. The search takes the first entry greater than the pen, so
    // the table has to be in ascending order, and a pen exactly on a stop moves on to the next
    // one.
    if (HGLOBAL hStops = pBlock->GetTabStops(&count); hStops && count > 0) {
        if (const auto* pStops = static_cast<const SHORT*>(GlobalLock(hStops))) {
            // The count is held to what the memory block can contain, so a count that is too large
            // does not read past its end.
            const int n = int(std::min<size_t>(size_t(count), GlobalSize(hStops) / sizeof(SHORT)));
            const SHORT* pNext = std::find_if(pStops, pStops + n, [penX](SHORT x) { return x > penX; });
            const bool found = pNext != pStops + n;
            const int x = found ? *pNext : 0;
            GlobalUnlock(hStops);
            if (found)
                return x;
        }
    }
    const int step = 2 * em;
    if (step <= 0)
        return penX;
    // With an em of 50 the grid step is 100: pen 250 goes to 300, pen 200 also to 300, and pen -30
    // to 0. Truncating division would send -30 to 100.
    return (FloorDiv(penX, step) + 1) * step;
}

} // namespace

// Turns or mirrors a point relative to rc, of which only the width counts. The first pair of flags
// goes from line to frame coordinates, the second pair undoes the same flags. With a width of
// 1000, bTurn takes (100, 30) to (970, 100), and bTurn2 takes that back to (100, 30).
POINT GetCoor(RECT rc, int x, int y, int bTurn, int bReverse, int bTurn2, int bReverse2)
{
    const int w = rc.right - rc.left;
    if (bTurn) {
        const int ox = x;
        x = bReverse ? y : w - y;
        y = ox;
    } else if (bReverse) {
        x = w - x;
    }
    if (bTurn2)
        return bReverse2 ? POINT{y, x} : POINT{y, w - x};
    if (bReverse2)
        return POINT{w - x, y};
    return POINT{x, y};
}

POINT GetPtCoor(RECT rc, int x, int y, int bTurn, int bReverse)
{
    POINT pt = GetCoor(rc, x, y, bTurn, bReverse, 0, 0);
    // GetCoor works relative to the frame, so the corner is added only after the turn.
    pt.x += rc.left;
    pt.y += rc.top;
    return pt;
}

void RECTTXTBLOCK::GetPtCoor(POINT* pPoint, RECT rc, int x, int y) const
{
    *pPoint = ::GetPtCoor(rc, x, y, m_bVertical, m_bReverse);
}

void OP_POS::GetCoorPos()
{
    RECTTXTBLOCK* pBlock = m_pBlock;
    // A position equal to the text length is valid and means the end of the text. On each early
    // return the coordinates keep their former values.
    if (!pBlock || m_nTextPos < 0 || m_nTextPos > pBlock->m_nTextLen || pBlock->m_nTextLen < 1)
        return;
    LOCKEDTEXT text(pBlock->m_hText, pBlock->m_nTextLen);
    const int len = text.Length();
    // The locked length bounds the walk below, so the position is checked against it again.
    if (!text.IsLocked() || len < 1 || m_nTextPos > len)
        return;
    const TEXT* t = text.Cells();
    const int pos = m_nTextPos;

    const int line = pos >= 1 ? FindLineBegin(t, pos) : 0;
    if (line + 3 >= len || t[line].code != TC_LINERECORD)
        return;

    const bool vertical = (m_dwFlags & OPPOS_VERTICAL) != 0;
    const bool reversed = (m_dwFlags & OPPOS_REVERSED) != 0;
    m_LineEnv = pBlock->m_LineEnv;
    m_nYOffset = 0;
    ScanLineEnv(t, 0, line, &m_LineEnv, &m_nYOffset);
    // The line record: baseline; top and bottom offsets; left and right x; flags.
    const int base = pBlock->m_nOrgY + t[line].value;
    const int top = static_cast<SHORT>(t[line + 1].code);
    const int bottom = static_cast<SHORT>(t[line + 1].value);
    int penX = static_cast<SHORT>(t[line + 2].code);
    m_x = penX;
    m_y = base + ((!vertical || reversed) ? top : bottom);
    m_nBoxDepth = 0;
    m_dwFlags &= ~OPPOS_INBOX;
    bool ySet = false;
    bool searching = false;
    LINEENV searchEnv;     // the environment at the position while the next character is sought
    FONT bracketFont;      // saved by a TC_BRACKET with BRACKET_SAVEFONT
    int bracketY = m_y;

    // At the end of the text there is no cell at the position, so the walk stops at the cell
    // before it.
    const int last = pos == len ? pos - 1 : pos;
    for (int i = line + 1; i < len && (searching || i <= last); ++i) {
        const TEXT& c = t[i];
        const int em = CFONTSIZE::CalcInSize(m_LineEnv.m_SimpleFont.m_wXSize);

        if (!IsCmt(c.code) || c.code == TC_PAIROBJECT || c.code == TC_OVERPRINT || c.code == TC_SYMBOLOVERPRINT) {
            // A character, or an object measured as its first character.
            int ci = i;
            bool symbol = false;
            if (IsCmt(c.code)) {
                const int close = FindPairClose(t, i, len);
                if (close < 0)
                    continue;
                symbol = c.code == TC_SYMBOLOVERPRINT;
                ci = -1;
                for (int k = i + 1; k < close && ci < 0; ++k) {
                    if (!IsCmt(t[k].code))
                        ci = k;
                    else if (c.code == TC_PAIROBJECT && t[k].code == TC_SYMBOLOVERPRINT)
                        symbol = !symbol;
                }
                // The walk goes on after the object, so a position inside it gets the x of its
                // first character.
                i = close;
                if (ci < 0)
                    continue;
            }
            const WORD ch = t[ci].value;
            m_x = static_cast<SHORT>(t[ci].code);
            WORD advance = 0;
            int offset = 0;
            if (ch != TEXT_PLACEHOLDER)
                GetFontSize().GetCharW(&advance, ch, CHARTYPE_FIND, &m_LineEnv, vertical, &offset, symbol);
            const int width = ch == TEXT_PLACEHOLDER ? em : advance;
            // Here the stored x is the far edge: with x 500 and width 40 the caret stands at 460
            // and the pen returns to 500.
            if (reversed && !vertical && ch != TEXT_PLACEHOLDER)
                m_x -= width;
            penX = m_x + width;
            if (searching)
                break;
            continue;
        }

        if (c.code == TC_TAB) {
            if (i < pos) {
                penX = NextTabPosition(pBlock, penX, em);
                m_x = penX;
                continue;
            }
            // A caret on the tab itself stands before the gap, at the pen the earlier cells left.
            m_x = penX;
            if (searching)
                break;
            continue;
        }

        if (i == pos && !searching) {
            m_x = penX;
            if (IsGroupOpen(c.code)) {
                const int close = FindBoxClose(t, i, len);
                if (IsBoxOpen(c.code) && close < len && close - BOXXSTART_BEFORECLOSE > i)
                    m_x = static_cast<SHORT>(t[close - BOXXSTART_BEFORECLOSE].value);
                break;
            }
            if (c.code == TC_LINERECORD)
                break;
            // Any other command: the caret stands where the next character does.
            searchEnv = m_LineEnv;
            // From here the commands still change the working environment, because the search may
            // have to measure a character, while searchEnv keeps the state to be reported.
            searching = true;
            if (c.code == TC_YPOS) {
                m_y = base + static_cast<SHORT>(c.value);
                ySet = true;
                continue;
            }
        } else if (searching) {
            if (IsBoxOpen(c.code)) {
                const int close = FindBoxClose(t, i, len);
                if (close < len && close - BOXXSTART_BEFORECLOSE > i)
                    m_x = static_cast<SHORT>(t[close - BOXXSTART_BEFORECLOSE].value);
                break;
            }
            // The line ended without another character, so the caret stays at the pen.
            if (c.code == TC_LINERECORD) {
                m_LineEnv = searchEnv;
                searching = false;
                m_x = penX;
                break;
            }
        } else if (i < pos && IsBoxCode(c.code)) {
            // The depth counts boxes opened before the position and not yet closed. An open also
            // clears ySet, since the box content may bring its own y.
            if (!(c.code & TC_BOXCLOSE_FLAG)) {
                ++m_nBoxDepth;
                ySet = false;
            } else {
                --m_nBoxDepth;
                // Only a close with room for an open and the four extents before it has an x end.
                if (i >= BOXXSTART_BEFORECLOSE + 1)
                    penX = static_cast<SHORT>(t[i - BOXXEND_BEFORECLOSE].value);
            }
            continue;
        }

        switch (c.code) {
        case TC_YPOS:
            // During the search the first y that applies is kept; a later TC_YPOS counts only
            // after TC_ARGEND has cleared ySet.
            if (!(searching && ySet)) {
                m_y = base + static_cast<SHORT>(c.value);
                ySet = true;
            }
            continue;
        case TC_ARGEND:
            ySet = false;
            continue;
        case TC_LINERECORD:
            m_LineEnv = pBlock->m_LineEnv;
            i += LINERECORD_CELLS - 1;
            continue;
        case TC_LINEEND:
            m_LineEnv = pBlock->m_LineEnv;
            continue;
        case TC_BRACKET:
            // Display-only cells, such as the reduced sizes written around a superscript, are
            // skipped so that the environment keeps the nominal size.
            if (c.value & BRACKET_DISPLAYONLY) {
                i = FindBoxClose(t, i, len);
            } else if (c.value & BRACKET_SAVEFONT) {
                bracketFont = m_LineEnv;
                bracketY = m_y;
            }
            continue;
        case TC_BRACKET_END:
            if (c.value & BRACKET_SAVEFONT) {
                // Only the FONT part is restored; the line settings of the environment stay as the
                // cells inside the bracket left them.
                static_cast<FONT&>(m_LineEnv) = bracketFont;
                m_y = bracketY;
            }
            continue;
        case TC_DATAOBJECT:
            if (searching)
                break;
            // The formatter wrote the object's x into its first data cell and its width into
            // the second.
            if (i + 2 < len)
                m_x = penX = static_cast<SHORT>(t[i + 1].code) + static_cast<SHORT>(t[i + 2].code);
            i = DataObjectClose(t, i, len);
            continue;
        case TC_COMPOSITE:
        case TC_SMALLCOMPOSITE: {
            // While searching, the object is not jumped over, because the character sought may lie
            // inside it.
            if (searching)
                break;
            const int n = c.code == TC_COMPOSITE
                ? (c.value >> COMPOSITE_COUNTSHIFT)
                : ((c.value >> SMALLCOMPOSITE_COUNTSHIFT) & SMALLCOMPOSITE_COUNTMASK);
            // The count includes the opening and closing cells: an opening at 20 with a count of 5
            // closes at 24, and the TC_BOXXEND at 23 holds the end x. Cells without this shape are
            // walked one by one.
            const int close = i + n - 1;
            if (n >= 3 && close < len && t[close].code == c.code && t[close - 1].code == TC_BOXXEND) {
                m_x = penX = static_cast<SHORT>(t[close - 1].value);
                i = close;
            }
            continue;
        }
        case TC_YOFFSET:
            m_nYOffset = static_cast<SHORT>(c.value);
            continue;
        default:
            break;
        }
        CheckLineEnv(t, &i, &m_LineEnv, len);
    }

    if (searching)
        m_LineEnv = searchEnv;
    if (m_nBoxDepth > 0)
        m_dwFlags |= OPPOS_INBOX;
    // The end of the text takes the right x of the line record, whatever the walk found. Testing
    // pos against len first keeps t[pos] within the text.
    if (pos == len || t[pos].code == TC_TEXTEND)
        m_x = static_cast<SHORT>(t[line + 2].value);

    RECT rc = pBlock->GetOrgFrame();
    if (pBlock->m_nMargin > 0)
        InflateRect(&rc, -pBlock->m_nMargin, -pBlock->m_nMargin);
    const POINT pt = GetPtCoor(rc, m_x, m_y, pBlock->m_bVertical, pBlock->m_bReverse);
    m_x = pt.x;
    m_y = pt.y;
}
