// Characters outside the normal flow of a line: two characters on one spot, characters
// overprinted on one em, a main character with small marks around it, and an inline data
// object whose rectangle takes room in the line. The stacked forms end within a few cells of
// their command; a stored text that lacks the closing cell ends the stack at its reach, at a
// line end or at the end of the text, and what follows is set as text.
#include "textengine/format/rectformat.h"

#include "outside/quillan1/chinesenum.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"
#include "textengine/include/extlanguage.h"
#include "textengine/include/fontlibtype.h"
#include "textengine/include/builtincodes.h"

#include <algorithm>

namespace {

constexpr int kScTwoChars = 2;
constexpr int kScClass = 3;
constexpr WORD kScOverprintBit = 0x0200;
// The pen moves only when the new position stays below this, because CloseStack stores it in the
// signed 16-bit m_nTokenX1; a stack that would pass it leaves the pen at its start.
constexpr int kScPenLimit = 0x8000;
// The second character on one spot stands this part of the height higher.
constexpr int kScRaiseDivisor = 6;
constexpr int kScEighths = 8;
// The side is the high byte of a mark command's value; whatever is none of these three falls
// through to the right side.
constexpr WORD kScSideAbove = 0;
constexpr WORD kScSideBelow = 1;
constexpr WORD kScSideLeft = 2;
constexpr int kScDataHeaderCells = 2;
constexpr int kScDataLeadCells = 3;    // the open and the two header cells
constexpr int kScDataCountShift = 1;

bool ScEndsLine(WORD code) { return code == TC_TEXTEND || code == TC_LINEEND || code == TC_LINEBREAK; }

} // namespace

// The language extension is asked first, and its library counts only when the lookup succeeds;
// otherwise the built-in number table answers with library 0. pLibrary may be null here, unlike in
// the two functions below.
WORD GetChineseCode(int nNumber, WORD* pLibrary)
{
    EXTLANGUAGE* ext = GetExtLanguage();
    WORD library = 0;
    WORD code = 0;
    if (ext && ext->GetCount() > 0 && ext->ExtGetChineseCode(nNumber, &library, &code)) {
        if (pLibrary)
            *pLibrary = library;
        return code;
    }
    if (pLibrary)
        *pLibrary = 0;
    return GetChineseNumCode(nNumber);
}

// The lookup writes to locals, so a failed one leaves nothing half set in *pLibrary. A null font
// or language 0 goes straight to the built-in code.
WORD GetUnderPtCode(FONT* pFont, WORD* pLibrary)
{
    WORD library = BUILTINCODE_LIBRARY;
    WORD code = 0;
    if (pFont && pFont->m_SimpleFont.GetLanguage() != 0 && GetExtLanguage()->ExtGetUnderPtCode(pFont, &library, &code)) {
        *pLibrary = library;
        return code;
    }
    *pLibrary = BUILTINCODE_LIBRARY;
    return BUILTINCODE_UNDERPOINT;
}

WORD GetNullCode(FONT* pFont, WORD* pLibrary)
{
    WORD library = BUILTINCODE_LIBRARY;
    WORD code = 0;
    if (pFont && pFont->m_SimpleFont.GetLanguage() != 0 && GetExtLanguage()->ExtGetNullCode(pFont, &library, &code)) {
        *pLibrary = library;
        return code;
    }
    *pLibrary = BUILTINCODE_LIBRARY;
    return BUILTINCODE_NULL;
}

// Gives the distance from the centre of the main character to the centre of the mark. The low byte
// holds the position along the side in its high nibble and the distance from it in the low one,
// both in eighths of the em. With both ems 80, 0x0053 is above with p = 4 and d = 2: dx = 4*80/8 -
// 40 = 0, dy = -(40 + 20) = -60.
void GetMarkPosition(WORD wValue, int nEmW, int nEmH, int* pDx, int* pDy)
{
    const WORD side = wValue >> 8;
    // Positions and distances count from 1; a 0 in a stored value is taken as 1.
    const int p = std::max(int((wValue >> 4) & 0x0F), 1) - 1;
    const int d = std::max(int(wValue & 0x0F), 1) - 1;
    int dx = 0;
    int dy = 0;
    if (side == kScSideAbove || side == kScSideBelow) {
        dx = p * nEmW / kScEighths - nEmW / 2;
        dy = side == kScSideAbove ? -(nEmH / 2 + d * nEmH / kScEighths) : d * nEmH / kScEighths + nEmH / 2;
    } else {
        dy = p * nEmH / kScEighths - nEmH / 2;
        dx = side == kScSideLeft ? -(nEmW / 2 + d * nEmW / kScEighths) : d * nEmW / kScEighths + nEmW / 2;
    }
    *pDx = dx;
    *pDy = dy;
}

// Moves m_Cur to the next cell a stack can use. True does not promise a character: the cell may be
// another command, so callers test IsCmt. On false at a line end or the end of the text, that cell
// stays in m_Cur for the caller.
bool RECTFORMAT::ReadStackCell(int* pReach, bool bToggles, bool bDropY, BOOL* pPlaced)
{
    for (;;) {
        if (*pReach <= 0) {
            // The reach is spent and the closing cell missing: the cell in hand was used, and
            // what follows it is text.
            ReadCurrent();
            return false;
        }
        // Skipped font, y and toggle cells use up the reach too, so a long run of them cannot
        // stretch the stack.
        --*pReach;
        ReadCurrent();
        if (m_bSourceEnded || ScEndsLine(m_Cur.code))
            return false;
        if (m_Cur.code == TC_FONT || (bDropY && m_Cur.code == TC_YPOS))
            continue;
        // The toggle is copied to the output as well as tracked, since the characters after it are
        // measured according to *pPlaced.
        if (bToggles && m_Cur.code == TC_PLACEDCHAR) {
            WriteChar(TC_PLACEDCHAR, m_Cur.value);
            *pPlaced = !*pPlaced;
            continue;
        }
        return true;
    }
}

// Writes one character at x and returns its width without moving the pen; the callers decide how
// far m_x goes. The measured offset shifts the character only when bAddOffset is set.
int RECTFORMAT::WriteStackChar(WORD wCode, int x, BOOL bPlaced, bool bSwitch, bool bAddOffset)
{
    TEXT cell{0, wCode};
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    const int type = GetFontSize().GetType(cell.code, &cell.value, m_pLineEnv, vertical, bPlaced);
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const WORD lib = GetFontLibType(WORD(type));
    // The font cell has to precede the character it applies to. The line's font is updated along
    // with it, so a following character from the same library writes no second switch.
    if (bSwitch && lib != FONTLIB_NONE && int(lib) != sf.GetFontLib()) {
        sf.SetFontLib(lib);
        WriteChar(TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK)));
    }
    WORD width = 0;
    int offset = 0;
    GetFontSize().GetCharW(&width, wCode, type, m_pLineEnv, vertical, &offset, bPlaced);
    WriteChar(WORD(bAddOffset ? x + offset : x), wCode);
    return width;
}

// Must run while m_Cur still holds the opening command, which is copied out last. The language is
// set to 0 inside a bracket pair, and the value handed back has to reach CloseStack to undo that.
void RECTFORMAT::OpenStack(WORD* pLanguage)
{
    EmitVOffset();
    WriteChar(TC_BRACKET, 0);
    *pLanguage = SwitchLanguage(m_pLineEnv, 0);
    WriteChar(TC_BRACKET_END, 0);
    WriteChar(m_Cur.code, m_Cur.value);
}

void RECTFORMAT::CloseStack(WORD wCode, WORD wLanguage, int nReach)
{
    // The closing cell, when the cells read so far did not reach it.
    while (m_Cur.code != wCode && nReach-- > 0 && !m_bSourceEnded && !ScEndsLine(m_Cur.code))
        ReadCurrent();
    // Without a closing cell in hand nothing is consumed, so a line end or following text is left
    // for the caller. The closing code is written either way, which keeps the output balanced.
    if (m_Cur.code == wCode)
        ReadCurrent();
    WriteChar(wCode, 0);
    WriteChar(TC_BRACKET, 0);
    SwitchLanguage(m_pLineEnv, wLanguage);
    WriteChar(TC_BRACKET_END, 0);
    // A raised character or the marks moved the written y: the line's own comes back.
    EmitVOffset();
    // The token's box is the plain line box, whatever was raised or marked inside it.
    // Horizontally, base shift 100, height 40 and top offset 4 give 64 to 104; vertically the box
    // is centred on the base shift, 80 to 120.
    const int H = int(m_WordAttr.m_nLineHeight);
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    const int top = vertical ? m_nBaseShift - H / 2 : m_nBaseShift - H + int(m_WordAttr.m_nTopOffset);
    m_nCharTop = SHORT(top);
    m_nCharBottom = SHORT(top + H);
    m_nTokenX1 = SHORT(m_x);
    m_nTokenXAfter = m_x;
}

// Sets both characters from the same x0, the second raised, and advances by the width of the first
// alone. A command cell where a character is due ends the stack early, and CloseStack then looks
// for the closing cell with the reach that is left.
int RECTFORMAT::FormStackChars()
{
    if (m_Cur.value & kScOverprintBit) {
        FormOverprint();
        return kScClass;
    }
    const WORD code = m_Cur.code;
    WORD language = 0;
    OpenStack(&language);
    const int x0 = m_x;
    int reach = PAIROBJECT_REACH;
    BOOL placed = FALSE;
    int w = 0;
    if (ReadStackCell(&reach, true, false, &placed) && !IsCmt(m_Cur.code)) {
        w = WriteStackChar(m_Cur.value, x0, placed, true, true);
        if (ReadStackCell(&reach, true, true, &placed) && !IsCmt(m_Cur.code)) {
            // Smaller y is higher: a line height of 60 lifts the second character by 10.
            // m_nWrittenOffset has to follow the y written here by hand, so that EmitVOffset in
            // CloseStack compares against the true state.
            const int yW = BoxWrittenY() - int(m_WordAttr.m_nLineHeight) / kScRaiseDivisor;
            WriteChar(TC_YPOS, WORD(yW));
            m_nWrittenOffset = yW;
            WriteStackChar(m_Cur.value, x0, placed, true, true);
            ReadStackCell(&reach, true, true, &placed);
        }
    }
    if (x0 + w < kScPenLimit)
        m_x = x0 + w;
    CloseStack(code, language, reach);
    return kScTwoChars;
}

// Every character starts at the same x, and the pen then moves one em however wide they are. Only
// the pair form honours placement toggles and switches font libraries. The result is the type of
// the last character, or kScClass when there was none.
int RECTFORMAT::FormOverprint()
{
    const WORD code = m_Cur.code;
    const bool pair = code == TC_PAIROBJECT;
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const int em = int(sf.IsSuperscript() || sf.IsSubscript() ? m_WordAttr.m_nSmallEmWidth : m_WordAttr.m_nEmWidth);
    WORD language = 0;
    OpenStack(&language);
    const int x0 = m_x;
    int reach = pair ? PAIROBJECT_REACH : PAIR_REACH;
    BOOL placed = FALSE;
    int cls = kScClass;
    while (ReadStackCell(&reach, pair, false, &placed) && !IsCmt(m_Cur.code)) {
        TEXT cell{0, m_Cur.value};
        cls = GetFontSize().GetType(cell.code, &cell.value, m_pLineEnv, (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0, 0);
        WriteStackChar(m_Cur.value, x0 + int(m_WordAttr.m_nXOffset), placed, pair);
    }
    if (x0 + em < kScPenLimit)
        m_x = x0 + em;
    CloseStack(code, language, reach);
    return cls;
}

// The main character is set first because its width decides where the marks are centred. The
// command's value is saved before reading on, and its one position serves all marks in the stack.
int RECTFORMAT::FormMarkedChar()
{
    const WORD code = m_Cur.code;
    const WORD v = m_Cur.value;
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const int em = int(sf.IsSuperscript() || sf.IsSubscript() ? m_WordAttr.m_nSmallEmWidth : m_WordAttr.m_nEmWidth);
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    WORD language = 0;
    OpenStack(&language);
    const int x0 = m_x;
    int reach = PAIR_REACH;
    BOOL placed = FALSE;
    // One em stands in for the width in vertical text and when the main character is missing.
    int wm = em;
    if (ReadStackCell(&reach, false, false, &placed) && !IsCmt(m_Cur.code)) {
        const int w = WriteStackChar(m_Cur.value, x0, FALSE, true);
        if (!vertical)
            wm = w;
    }
    int dx = 0;
    int dy = 0;
    GetMarkPosition(v, EmWidth(), int(m_WordAttr.m_nLineHeight), &dx, &dy);
    // The shift is lent to m_nVOffset while the marks are written and taken back before
    // CloseStack, whose EmitVOffset must give the line's own y.
    m_nVOffset += dy;
    // The closing cell has the same code as the opening one. If it came in place of the main
    // character, reading on would run past it into the text.
    const bool mainWasMark = m_Cur.code == code;
    while (!mainWasMark && ReadStackCell(&reach, false, true, &placed) && m_Cur.code != code) {
        if (IsCmt(m_Cur.code))
            continue;
        if (dy != 0)
            EmitVOffset();
        TEXT cell{0, m_Cur.value};
        WORD w = 0;
        int offset = 0;
        const int type = GetFontSize().GetType(cell.code, &cell.value, m_pLineEnv, vertical, 0);
        GetFontSize().GetCharW(&w, m_Cur.value, type, m_pLineEnv, vertical, &offset, 0);
        // Centres the mark over the main character: with dx 0, a main width of 40 and a mark width
        // of 10, it starts 15 right of x0.
        WriteStackChar(m_Cur.value, x0 + dx + (wm - int(w)) / 2, FALSE, true);
    }
    m_nVOffset -= dy;
    m_x = x0 + wm;
    CloseStack(code, language, reach);
    return kScClass;
}

// Copies an object as an opener, a place cell, a size cell, n - 3 opaque cells and a closer. The
// blocks are read straight from the host, beginning right after the opener in m_Cur, so
// ReadCurrent must wait until both are in.
int RECTFORMAT::FormDataObject()
{
    const WORD v = m_Cur.value;
    int n = v >> kScDataCountShift;
    // The object's count comes from a stored text: it is held to the cells the host still has,
    // and an object too short for its header is no object.
    const int remaining = m_pRemaining ? m_pRemaining(REMAINING_COUNT) : 0;
    // The opener is already in m_Cur and no longer among the host's remaining cells, hence the +
    // 1: a claimed 10 with 5 remaining becomes 6.
    n = std::min(n, remaining + 1);
    if (n < kScDataLeadCells || !m_pReadBlock) {
        WriteChar(TC_VOID, 0);
        ReadCurrent();
        return kScClass;
    }
    EmitVOffset();
    AddDbufp(kScDataLeadCells);
    const int head = m_nUsed;
    WriteChar(TC_DATAOBJECT, WORD(n << kScDataCountShift));
    // n covers the rest of the object: for n = 10, two header cells, seven opaque ones and the
    // closer.
    AddDbufp(n);
    int bytes = int(sizeof(TEXT)) * kScDataHeaderCells;
    m_pReadBlock(m_pDest + m_nUsed, &bytes, TRUE);
    const int headerCells = bytes / int(sizeof(TEXT));
    // After a short read the missing header cells become zero, so the object takes no room instead
    // of a size left over in the buffer.
    std::fill(m_pDest + m_nUsed + headerCells, m_pDest + m_nUsed + kScDataHeaderCells, TEXT{0, 0});
    m_nUsed += kScDataHeaderCells;
    TEXT& place = m_pDest[head + 1];
    const int width = m_pDest[head + 2].code;
    const int height = m_pDest[head + 2].value;
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    const bool rotated = m_pLineEnv->m_SimpleFont.GetCharAngle() != 0;
    int x = m_x;
    int y = 0;
    if (!vertical) {
        // Centres the object on the middle of the em. Base shift 100, em height 40 and top offset
        // 4 give 76, so a height of 30 runs from 61 to 91. The token's box only grows to take it
        // in.
        const int yc = m_nBaseShift - int(m_WordAttr.m_nEmHeight) / 2 - int(m_WordAttr.m_nTopOffset);
        y = yc - height / 2;
        m_nCharTop = SHORT(std::min<int>(m_nCharTop, y));
        m_nCharBottom = SHORT(std::max<int>(m_nCharBottom, y + height));
        m_x += width;
        if (rotated)
            x += width;
    } else {
        // In vertical text the width lies across the line, centred on the base shift, and the
        // height moves the pen. Base shift 100 and width 30 give y = 115 and a top of 85.
        y = m_nBaseShift + width / 2;
        m_nCharTop = SHORT(std::min<int>(m_nCharTop, y - width));
        m_nCharBottom = SHORT(std::max<int>(m_nCharBottom, y));
        m_x += height;
        if (rotated)
            y -= width;
    }
    // Overwrites the first header cell with the computed place; the size cell stays as read.
    place = TEXT{WORD(x), WORD(y)};
    m_nTokenX1 = SHORT(m_x);
    m_nTokenXAfter = m_x;
    const int opaque = n - kScDataLeadCells;
    int rest = opaque * int(sizeof(TEXT));
    if (opaque > 0)
        m_pReadBlock(m_pDest + m_nUsed, &rest, TRUE);
    // A partly delivered cell is dropped and a negative count is taken as 0; the rest is
    // zero-filled so that the object keeps its n cells.
    const int got = std::max(rest, 0) / int(sizeof(TEXT));
    std::fill(m_pDest + m_nUsed + got, m_pDest + m_nUsed + std::max(opaque, 0), TEXT{0, 0});
    m_nUsed += std::max(opaque, 0);
    // No written y is assumed to hold after an object, so the next one has to be written afresh.
    m_nWrittenOffset = VOFFSET_NONE;
    ReadCurrent();
    if (m_Cur.code == TC_DATAOBJECT_END)
        ReadCurrent();
    // Written whether or not the source had a closer. It carries the plain n, while the opener
    // carries n shifted left by one.
    WriteChar(TC_DATAOBJECT_END, WORD(n));
    return kScClass;
}
