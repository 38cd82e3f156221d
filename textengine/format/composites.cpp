// Composite characters (a row of up to three characters with up to seven smaller ones set
// above or below them by the layout table) and character groups (up to fifteen characters
// stacked across the line inside one em). Both write one run that ends with a closing cell
// holding the run's cell count, which the command cell's value carries too.
#include "textengine/format/rectformat.h"

#include "textengine/format/charwidth.h"
#include "textengine/format/compositelayout.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>

namespace {

constexpr int kCoClass = 3;
constexpr WORD kCoMainMask = 0x0003;
constexpr int kCoAttachedShift = 2;
constexpr WORD kCoAttachedMask = 0x0007;
constexpr int kCoKindShift = 5;
constexpr WORD kCoKindMask = 0x0007;
constexpr WORD kCoAbove = 0x0100;
constexpr WORD kCoKeptBits = 0x01FF;
constexpr WORD kCoCountMask = 0x7F;
constexpr WORD kCoGroupCountMask = 0x0F;
// Library 0 characters are followed by a void cell, so that the display's pairs stay aligned.
constexpr WORD kCoPairedLib = 0;
// The most cells a unit's count field can tell; a stored text without its closing cell is not
// read further than this.
constexpr int kCoReach = 0x7F;

bool CoEndsLine(WORD code) { return code == TC_TEXTEND || code == TC_LINEEND || code == TC_LINEBREAK; }

// A vertical block whose characters are turned, as the characters' offset reads the layout:
// composites and groups stack across the line the other way round in it.
bool CoTurned(DWORD dwLayout)
{
    return (dwLayout & BLKATTR_VERTICAL) && (dwLayout & BLKATTR_REVERSED);
}

} // namespace

void RECTFORMAT::ReadUnitChars(WORD wClose, size_t nMax, std::vector<TEXT>* pChars)
{
    for (int read = 0; read < kCoReach; ++read) {
        ReadCurrent();
        if (m_Cur.code == wClose) {
            ReadCurrent();
            return;
        }
        if (m_bSourceEnded || CoEndsLine(m_Cur.code))
            return;
        if (!IsCmt(m_Cur.code) && pChars->size() < nMax)
            pChars->push_back(TEXT{0, m_Cur.value});
    }
    // Past the reach the closing cell is taken as missing: the current cell is set as text.
}

void RECTFORMAT::WriteUnitChar(WORD wCode, int x, int* pWidth, int* pOffset, bool bMeasureOnly)
{
    TEXT cell{0, wCode};
    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    const int type = GetFontSize().GetType(cell.code, &cell.value, m_pLineEnv, vertical, 0);
    const WORD lib = GetFontLibType(WORD(type));
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    if (!bMeasureOnly && lib != FONTLIB_NONE && int(lib) != sf.GetFontLib()) {
        sf.SetFontLib(lib);
        WriteChar(TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK)));
    }
    WORD width = 0;
    int offset = 0;
    GetFontSize().GetCharW(&width, wCode, type, m_pLineEnv, vertical, &offset, 0);
    *pWidth = width;
    *pOffset = offset;
    if (bMeasureOnly)
        return;
    WriteChar(WORD(x + offset), wCode);
    if (lib == kCoPairedLib)
        WriteChar(TC_VOID, 0);
}

void RECTFORMAT::CloseUnit(int nStart, int nAdvance, int nShift, WORD wMask)
{
    const int x0 = m_x;
    WriteChar(TC_BOXXSTART, WORD(x0));
    m_x += nAdvance;
    WriteChar(TC_BOXXEND, WORD(m_x));
    const WORD code = m_pDest[nStart].code;
    const int total = m_nUsed - nStart + 1;
    WriteChar(code, WORD(total));
    TEXT& head = m_pDest[nStart];
    head.value = WORD((head.value & ~(wMask << nShift)) | ((total & wMask) << nShift));
    m_nTokenX1 = SHORT(m_x);
    m_nTokenXAfter = m_x;
}

int RECTFORMAT::FormComposite()
{
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    if (sf.GetCharAngle() != 0) {
        WriteChar(TC_CHARANGLE, 0);
        sf.SetCharAngle(0);
    }
    const bool small = sf.IsSuperscript() || sf.IsSubscript();
    const int w = int(small ? m_WordAttr.m_nSmallEmWidth : m_WordAttr.m_nEmWidth);
    const int h = int(small ? m_WordAttr.m_nSmallLineHeight : m_WordAttr.m_nLineHeight);
    const WORD v = m_Cur.value;
    EmitVOffset();
    const int start = m_nUsed;
    WriteChar(TC_COMPOSITE, v);
    const size_t mainWanted = v & kCoMainMask;
    const size_t attachedWanted = (v >> kCoAttachedShift) & kCoAttachedMask;
    std::vector<TEXT> chars;
    ReadUnitChars(TC_COMPOSITE, mainWanted + attachedWanted, &chars);
    const size_t nMain = std::min(mainWanted, chars.size());
    const size_t nAttached = chars.size() - nMain;
    COMPOSITELAYOUT layout;
    GetCompositeLayout(int(nMain), int(nAttached), (v >> kCoKindShift) & kCoKindMask, &layout);

    const int x0 = m_x;
    int x = x0;
    int cw = 0;
    int co = 0;
    for (size_t i = 0; i < nMain; ++i) {
        x += layout.main[i] * w / COMPOSITE_TWELFTHS;
        WriteUnitChar(chars[i].value, x, &cw, &co, false);
        x += w;
    }

    const bool vertical = (GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0;
    const bool above = (v & kCoAbove) != 0;
    const int turn = CoTurned(GetBlkAttr().dwFlags) ? 1 : -1;
    const int dy = vertical ? (above ? turn * h : -(turn * h) / 2) : (above ? -h / 2 : h);
    m_nVOffset += dy;
    EmitVOffset();
    const WORD xs = sf.GetXSize();
    const WORD ys = sf.GetYSize();
    auto setSize = [&](int divisor, bool both) {
        if (both || !vertical)
            sf.SetXSize(WORD(xs / divisor));
        if (both || vertical)
            sf.SetYSize(WORD(ys / divisor));
        WriteChar(TC_XSIZE, sf.GetXSize());
        WriteChar(TC_YSIZE, sf.GetYSize());
    };
    setSize(2, true);
    int step = w / 2;
    x = x0;
    size_t entry = 0;
    for (size_t i = nMain; i < chars.size(); ++i) {
        int offset = 0;
        while (entry < size_t(layout.nAttached)) {
            const signed char e = layout.attached[entry++];
            if (e == COMPOSITE_THIRD) {
                setSize(3, false);
                step = w / 3;
            } else if (e == COMPOSITE_HALF) {
                setSize(2, false);
                step = w / 2;
            } else {
                offset = e;
                break;
            }
        }
        x += offset * step / COMPOSITE_TWELFTHS;
        WriteUnitChar(chars[i].value, x, &cw, &co, false);
        x += step;
    }
    m_nVOffset -= dy;
    sf.SetXSize(xs);
    sf.SetYSize(ys);
    WriteChar(TC_XSIZE, xs);
    WriteChar(TC_YSIZE, ys);
    EmitVOffset();
    CloseUnit(start, w * layout.nAdvance / COMPOSITE_TWELFTHS, COMPOSITE_COUNTSHIFT, kCoCountMask);
    SetCharExtent(0);
    return kCoClass;
}

int RECTFORMAT::FormCharGroup()
{
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    if (sf.GetCharAngle() != 0) {
        WriteChar(TC_CHARANGLE, 0);
        sf.SetCharAngle(0);
    }
    const bool small = sf.IsSuperscript() || sf.IsSubscript();
    const int h = int(small ? m_WordAttr.m_nSmallLineHeight : m_WordAttr.m_nLineHeight);
    const int w = int(small ? m_WordAttr.m_nSmallEmWidth : m_WordAttr.m_nEmWidth);
    const WORD v = m_Cur.value;
    EmitVOffset();
    const int yW = BoxWrittenY();
    const int start = m_nUsed;
    WriteChar(TC_SMALLCOMPOSITE, v);
    std::vector<TEXT> chars;
    ReadUnitChars(TC_SMALLCOMPOSITE, v & kCoGroupCountMask, &chars);
    const bool turned = CoTurned(GetBlkAttr().dwFlags);
    const int x0 = m_x;
    int s = 0;
    for (const TEXT& c : chars) {
        int cw = 0;
        int co = 0;
        WriteUnitChar(c.value, x0, &cw, &co, true);
        WriteChar(TC_YPOS, WORD(turned ? yW + s - (h - cw) / 2 : yW - s + (h - cw) / 2));
        WriteUnitChar(c.value, x0, &cw, &co, false);
        s += cw;
    }
    // The stack is centred on the em.
    const int centre = turned ? -(s - h) / 2 : (s - h) / 2;
    ShiftTextY(m_pDest, centre, start + 1, m_nUsed);
    WriteChar(TC_YPOS, WORD(yW));
    m_nWrittenOffset = yW;
    CloseUnit(start, w, SMALLCOMPOSITE_COUNTSHIFT, SMALLCOMPOSITE_COUNTMASK);
    SetCharExtent(0);
    m_nCharTop = SHORT(m_nCharTop - (s - h) / 2);
    m_nCharBottom = SHORT(m_nCharBottom + (s - h) / 2);
    return kCoClass;
}
