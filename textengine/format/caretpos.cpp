#include "textengine/include/caretpos.h"

#include "textengine/format/charwidth.h"
#include "textengine/format/lockedtext.h"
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
    if (HGLOBAL hStops = pBlock->GetTabStops(&count); hStops && count > 0) {
        if (const auto* pStops = static_cast<const SHORT*>(GlobalLock(hStops))) {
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
    return (FloorDiv(penX, step) + 1) * step;
}

} // namespace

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
    if (!pBlock || m_nTextPos < 0 || m_nTextPos > pBlock->m_nTextLen || pBlock->m_nTextLen < 1)
        return;
    LOCKEDTEXT text(pBlock->m_hText, pBlock->m_nTextLen);
    const int len = text.Length();
    if (!text.IsLocked() || len < 1 || m_nTextPos > len)
        return;
    const TEXT* t = text.Cells();
    const int pos = m_nTextPos;

    const int line = pos >= 1 ? FindLineBegin(t, pos) : 0;
    if (line + 3 >= len || t[line].code != 0x8003)
        return;

    const bool vertical = (m_dwFlags & 0x04) != 0;
    const bool reversed = (m_dwFlags & 0x40) != 0;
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
    m_dwFlags &= ~DWORD(0x80);
    bool ySet = false;
    bool searching = false;
    LINEENV searchEnv;     // the environment at the position while the next character is sought
    FONT bracketFont;      // saved by a 0x8081 with value bit 0
    int bracketY = m_y;

    const int last = pos == len ? pos - 1 : pos;
    for (int i = line + 1; i < len && (searching || i <= last); ++i) {
        const TEXT& c = t[i];
        const int em = CFONTSIZE::CalcInSize(m_LineEnv.m_SimpleFont.m_wXSize);

        if (!IsCmt(c.code) || c.code == 0x8202 || c.code == 0x8204 || c.code == 0x8207) {
            // A character, or an object measured as its first character.
            int ci = i;
            bool symbol = false;
            if (IsCmt(c.code)) {
                const int close = FindPairClose(t, i, len);
                if (close < 0)
                    continue;
                symbol = c.code == 0x8207;
                ci = -1;
                for (int k = i + 1; k < close && ci < 0; ++k) {
                    if (!IsCmt(t[k].code))
                        ci = k;
                    else if (c.code == 0x8202 && t[k].code == 0x8207)
                        symbol = !symbol;
                }
                i = close;
                if (ci < 0)
                    continue;
            }
            const WORD ch = t[ci].value;
            m_x = static_cast<SHORT>(t[ci].code);
            WORD advance = 0;
            int offset = 0;
            if (ch != TEXT_PLACEHOLDER)
                GetFontSize().GetCharW(&advance, ch, -1, &m_LineEnv, vertical, &offset, symbol);
            const int width = ch == TEXT_PLACEHOLDER ? em : advance;
            if (reversed && !vertical && ch != TEXT_PLACEHOLDER)
                m_x -= width;
            penX = m_x + width;
            if (searching)
                break;
            continue;
        }

        if (c.code == 0x8A16) {
            if (i < pos) {
                penX = NextTabPosition(pBlock, penX, em);
                m_x = penX;
                continue;
            }
            m_x = penX;
            if (searching)
                break;
            continue;
        }

        if (i == pos && !searching) {
            m_x = penX;
            if (IsGroupOpen(c.code)) {
                const int close = FindBoxClose(t, i, len);
                if (IsBoxOpen(c.code) && close < len && close - 4 > i)
                    m_x = static_cast<SHORT>(t[close - 4].value);
                break;
            }
            if (c.code == 0x8003)
                break;
            // Any other command: the caret stands where the next character does.
            searchEnv = m_LineEnv;
            searching = true;
            if (c.code == 0x8001) {
                m_y = base + static_cast<SHORT>(c.value);
                ySet = true;
                continue;
            }
        } else if (searching) {
            if (IsBoxOpen(c.code)) {
                const int close = FindBoxClose(t, i, len);
                if (close < len && close - 4 > i)
                    m_x = static_cast<SHORT>(t[close - 4].value);
                break;
            }
            if (c.code == 0x8003) {
                m_LineEnv = searchEnv;
                searching = false;
                m_x = penX;
                break;
            }
        } else if (i < pos && (HIBYTE(c.code) & 0xE3) == 0x83) {
            if (!(c.code & 0x1000)) {
                ++m_nBoxDepth;
                ySet = false;
            } else {
                --m_nBoxDepth;
                if (i >= 5)
                    penX = static_cast<SHORT>(t[i - 3].value);
            }
            continue;
        }

        switch (c.code) {
        case 0x8001:
            if (!(searching && ySet)) {
                m_y = base + static_cast<SHORT>(c.value);
                ySet = true;
            }
            continue;
        case 0x923F:
            ySet = false;
            continue;
        case 0x8003:
            m_LineEnv = pBlock->m_LineEnv;
            i += 3;
            continue;
        case 0x9201:
            m_LineEnv = pBlock->m_LineEnv;
            continue;
        case 0x8081:
            if (c.value & 0x2) {
                i = FindBoxClose(t, i, len);
            } else if (c.value & 0x1) {
                bracketFont = m_LineEnv;
                bracketY = m_y;
            }
            continue;
        case 0x8041:
            if (c.value & 0x1) {
                static_cast<FONT&>(m_LineEnv) = bracketFont;
                m_y = bracketY;
            }
            continue;
        case 0x8281:
            if (searching)
                break;
            // The formatter wrote the object's x into its first data cell and its width into
            // the second.
            if (i + 2 < len)
                m_x = penX = static_cast<SHORT>(t[i + 1].code) + static_cast<SHORT>(t[i + 2].code);
            i = DataObjectClose(t, i, len);
            continue;
        case 0x8206:
        case 0x8208: {
            if (searching)
                break;
            const int n = c.code == 0x8206 ? (c.value >> 9) : ((c.value >> 4) & 0x3F);
            const int close = i + n - 1;
            if (n >= 3 && close < len && t[close].code == c.code && t[close - 1].code == 0x8015) {
                m_x = penX = static_cast<SHORT>(t[close - 1].value);
                i = close;
            }
            continue;
        }
        case 0x8A0D:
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
        m_dwFlags |= 0x80;
    if (pos == len || t[pos].code == 0x9202)
        m_x = static_cast<SHORT>(t[line + 2].value);

    RECT rc = pBlock->GetOrgFrame();
    if (pBlock->m_nMargin > 0)
        InflateRect(&rc, -pBlock->m_nMargin, -pBlock->m_nMargin);
    const POINT pt = GetPtCoor(rc, m_x, m_y, pBlock->m_bVertical, pBlock->m_bReverse);
    m_x = pt.x;
    m_y = pt.y;
}
