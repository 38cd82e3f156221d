// The palette's painting: the grid's visible cells, or the preview of a numeral or added-mark
// set. Cell glyphs come from GBK_S through the 16 x 16 glyph output.
#include "textengine/display/extcharwnd.h"

#include "outside/quillan1/pwnumber.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"
#include "textengine/display/extcharcodes.h"
#include "textengine/display/textenginestate.h"

#include <cstring>
#include <string>

namespace {

constexpr int kExtGridRows = 6;
// The glyphs are made 16 pixels high and stretched to their square.
constexpr WORD kExtGlyphPixels = 16;
constexpr BYTE kExtGlyphCharset = 134;
constexpr COLORREF kExtGridLine = RGB(192, 192, 192);
// The numeral preview: its glyphs' square and where the row starts.
constexpr int kNumPreviewSize = 22;
constexpr int kNumPreviewLeft = 54;
constexpr int kNumPreviewTop = 102;
// The added-mark preview's characters are drawn this many pixels high.
constexpr int kMarkPreviewPixels = 16;
constexpr int kMarkPreviewSpread = 8;

// Sets the process-wide glyph LOGFONT to the face GBK_S at a height.
LOGFONT& GlyphLogFont(int nHeight)
{
    LOGFONT& lf = GetTextEngineState().ExtCharLogFont();
    lf = LOGFONT();
    lf.lfHeight = -nHeight;
    lf.lfCharSet = kExtGlyphCharset;
    std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
    return lf;
}


} // namespace

void EXTCHARWND::OnPaint()
{
    CPaintDC dc(this);
    // The whole client area is drawn again: the window keeps what the last set drew.
    CRect rc;
    GetClientRect(&rc);
    CBrush background(GetSysColor(IsExtGridSet(m_nCurrentSet) ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.FillRect(&rc, &background);
    if (IsExtGridSet(m_nCurrentSet))
        PaintGrid(&dc);
    else if (m_nCurrentSet == EXTSET_COMPOSE)
        PaintMarkPreview(&dc);
    else
        PaintNumeralPreview(&dc);
}

void EXTCHARWND::DrawGlyphCodes(CDC* pDC, int x, int y, int nSize, const WORD* pCodes, int nCount)
{
    CFont font;
    if (TarvoExtCreateFont(&GlyphLogFont(nSize), nullptr, kExtGlyphPixels, kExtGlyphPixels, &font) == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        if (pCodes[i] != EXTCODE_FRAME)
            x += TarvoExtTextOut(pDC->GetSafeHdc(), x, y, nSize, pCodes[i], HFONT(font.GetSafeHandle()));
}

void EXTCHARWND::PaintGrid(CDC* pDC)
{
    CPen pen(PS_SOLID, 1, kExtGridLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int r = 0; r <= kExtGridRows; ++r) {
        pDC->MoveTo(0, r * m_cyCell);
        pDC->LineTo(EXTGRID_COLUMNS * m_cxCell, r * m_cyCell);
    }
    for (int c = 0; c <= EXTGRID_COLUMNS; ++c) {
        pDC->MoveTo(c * m_cxCell, 0);
        pDC->LineTo(c * m_cxCell, kExtGridRows * m_cyCell);
    }
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    for (int r = 0; r < kExtGridRows; ++r) {
        for (int c = 0; c < EXTGRID_COLUMNS; ++c) {
            WORD codes[EXTCELL_MAXCODES];
            const int nCount = GetExtCellCodes(m_nCurrentSet, (m_nFirstRow + r) * EXTGRID_COLUMNS + c, codes);
            // An empty cell (first code 0) is not drawn.
            if (nCount == 0 || codes[1] == 0)
                continue;
            DrawGlyphCodes(pDC, c * m_cxCell + 1, r * m_cyCell + 1, m_cyCell - 2, codes, nCount);
        }
    }
}

void EXTCHARWND::PaintNumeralPreview(CDC* pDC)
{
    WORD codes[PWNUMBER_MAXCODES];
    const int nCount = CurrentNumeralCodes(codes);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    DrawGlyphCodes(pDC, kNumPreviewLeft, kNumPreviewTop, kNumPreviewSize, codes, nCount);
}

void EXTCHARWND::PaintMarkPreview(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const int x = rc.Width() / 8 - 8;
    const int y = rc.Height() * 3 / 4;
    const int nOffset = MarkOffset(m_wPlacement) - kMarkPreviewSpread;
    const int nDistance = MarkDistance(m_wPlacement) + kMarkPreviewSpread;
    int dx = nOffset, dy = 0;
    switch (MarkPosition(m_wPlacement)) {
    case EXTMARK_ABOVE: dy = -nDistance; break;
    case EXTMARK_BELOW: dy = nDistance; break;
    case EXTMARK_LEFT: dx = -nDistance; dy = nOffset; break;
    default: dx = nDistance; dy = nOffset; break;
    }
    LOGFONT lf;
    lf.lfHeight = -kMarkPreviewPixels;
    lf.lfCharSet = kExtGlyphCharset;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->TextOut(x, y, ExtCodeText(m_wMainChar));
    pDC->TextOut(x + dx, y + dy, ExtCodeText(m_wAddedChar));
    pDC->SelectObject(pOld);
}
