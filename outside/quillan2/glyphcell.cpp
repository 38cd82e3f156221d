// TarvoExtTextOut: one glyph through the 16 x 16 one-bit work bitmap, stretched to its square.
#include "outside/quillan2/tarvooutput.h"

#include "outside/quillan2/glyphbits.h"
#include "outside/quillan2/glyphraster.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/textmetrics.h"

#include <array>
#include <vector>

namespace {

using GlyphCellBits = std::array<bool, TARVO_GLYPHBITS * TARVO_GLYPHBITS>;

// The glyph of the code in the font, laid into the work bitmap with its top row at the
// font's ascent; the advance in work pixels. FALSE when the font cannot be read.
bool LayGlyphCell(WORD wCode, HFONT hFont, GlyphCellBits& cell, int& nAdvance)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    CFont* pFont = CFont::FromHandle(hFont);
    if (pFont == nullptr)
        return false;
    CFont* pOld = dc.SelectObject(pFont);
    TEXTMETRIC tm;
    ::GetTextMetrics(dc.GetSafeHdc(), &tm);
    GLYPHMETRICS gm;
    const DWORD nNeed = TarvoGetGlyphOutline(dc.GetSafeHdc(), wCode, GGO_BITMAP, &gm, nullptr, 0, nullptr);
    bool bRead = nNeed != GDI_ERROR;
    std::vector<BYTE> bits(bRead ? nNeed : 0);
    if (bRead && nNeed > 0)
        bRead = TarvoGetGlyphOutline(dc.GetSafeHdc(), wCode, GGO_BITMAP, &gm, nullptr, nNeed, bits.data()) == nNeed;
    dc.SelectObject(pOld);
    if (!bRead)
        return false;
    nAdvance = gm.gmCellIncX;
    if (nNeed == 0)
        return true;
    const int nRowBytes = GlyphRowBytes(int(gm.gmBlackBoxX));
    const int x0 = gm.gmptGlyphOrigin.x, y0 = tm.tmAscent - gm.gmptGlyphOrigin.y;
    for (int j = 0; j < int(gm.gmBlackBoxY); ++j) {
        for (int i = 0; i < int(gm.gmBlackBoxX); ++i) {
            const int x = x0 + i, y = y0 + j;
            if (x < 0 || y < 0 || x >= TARVO_GLYPHBITS || y >= TARVO_GLYPHBITS)
                continue;
            if (bits[size_t(j * nRowBytes + i / 8)] & (0x80 >> (i % 8)))
                cell[size_t(y * TARVO_GLYPHBITS + x)] = true;
        }
    }
    return true;
}

} // namespace

int TarvoExtTextOut(HDC hdc, int x, int y, int nSize, WORD wCode, HFONT hFont)
{
    CDC* pDC = CDC::FromHandle(hdc);
    GlyphCellBits cell{};
    int nAdvance = 0;
    if (pDC == nullptr || nSize <= 0 || !LayGlyphCell(wCode, hFont, cell, nAdvance))
        return 0;
    CBrush ink(pDC->GetTextColor());
    // Work pixel i covers the square's pixels from i * nSize / 16 up to (i + 1) * nSize / 16.
    auto edge = [nSize](int i) { return i * nSize / TARVO_GLYPHBITS; };
    for (int j = 0; j < TARVO_GLYPHBITS; ++j) {
        for (int i = 0; i < TARVO_GLYPHBITS; ++i) {
            if (!cell[size_t(j * TARVO_GLYPHBITS + i)])
                continue;
            const CRect rc(x + edge(i), y + edge(j), x + edge(i + 1), y + edge(j + 1));
            if (!rc.IsRectEmpty())
                pDC->FillRect(&rc, &ink);
        }
    }
    return nAdvance * nSize / TARVO_GLYPHBITS;
}
