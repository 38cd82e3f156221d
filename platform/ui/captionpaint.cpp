/*
 * Draws captions, their buttons and window frames straight onto the given device context from the
 * current system colours. Each function fills its background first and lays text, glyph or edges
 * over it, so the order of the calls inside matters. Nothing is kept between calls: the caller
 * passes the active or pressed state each time.
 */
#include "platform/ui/captionpaint.h"

#include "platform/gdi/dc.h"
#include "platform/ui/barpaint.h"
#include "platform/ui/syscolor.h"

namespace {

// The glyph of a caption button, inset from its face.
constexpr int kGlyphInset = 4;
// How far the title starts from the caption's left end.
constexpr int kTitleIndent = 4;

} // namespace

namespace platform::ui {

void DrawCaptionStrip(CDC* pDC, const CRect& rect, const CString& strTitle, BOOL bActive, int nTextRight)
{
    FillSolid(pDC, rect, GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (strTitle.IsEmpty())
        return;
    // Clip, font, background mode and text colour all change below; RestoreDC puts them back
    // together, so the caller's context is unchanged. An empty title has already returned with the
    // strip filled.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect.left, rect.top, nTextRight, rect.bottom);
    pDC->SelectStockObject(DEFAULT_GUI_FONT);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const CSize sizeText = pDC->GetTextExtent(strTitle);
    // Centres the text by its measured height: a strip 18 high with text 13 high starts it (18 -
    // 13) / 2 = 2 pixels down.
    pDC->TextOut(rect.left + kTitleIndent, rect.top + (rect.Height() - sizeText.cy) / 2, strTitle);
    pDC->RestoreDC(nSaved);
}

void DrawCaptionButton(CDC* pDC, const CRect& rect, CaptionButton button, BOOL bPressed)
{
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF crDark = GetSysColor(COLOR_BTNSHADOW);
    FillSolid(pDC, rect, GetSysColor(COLOR_BTNFACE));
    // Swapping the light and dark edges makes the raised face look sunken; the glyph also moves
    // one pixel right and down below.
    Draw3dFrame(pDC, rect, bPressed ? crDark : crLight, bPressed ? crLight : crDark);
    CRect glyph = rect;
    glyph.DeflateRect(kGlyphInset, kGlyphInset);
    if (bPressed)
        glyph.OffsetRect(1, 1);
    const COLORREF crGlyph = GetSysColor(COLOR_BTNTEXT);
    switch (button) {
    case CaptionButton::Close:
        // Two passes, one pixel apart horizontally, make each diagonal of the cross two pixels
        // thick.
        for (int d = 0; d < 2; ++d) {
            DrawLine(pDC, CPoint(glyph.left + d, glyph.top), CPoint(glyph.right + d, glyph.bottom), crGlyph);
            DrawLine(pDC, CPoint(glyph.right - 1 + d, glyph.top), CPoint(glyph.left - 1 + d, glyph.bottom), crGlyph);
        }
        break;
    case CaptionButton::Minimize:
        FillSolid(pDC, CRect(glyph.left, glyph.bottom - 2, glyph.right, glyph.bottom), crGlyph);
        break;
    case CaptionButton::Maximize:
        Draw3dFrame(pDC, glyph, crGlyph, crGlyph);
        // A second line under the top edge thickens it, so the box reads as a window with a title
        // bar.
        FillSolid(pDC, CRect(glyph.left, glyph.top + 1, glyph.right, glyph.top + 2), crGlyph);
        break;
    case CaptionButton::Restore: {
        // Two overlapping boxes offset by a third of the glyph: 9 pixels wide gives a step of 3,
        // the back box spanning 3 to 9 and the front one 0 to 6.
        const int nStep = glyph.Width() / 3;
        CRect back(glyph.left + nStep, glyph.top, glyph.right, glyph.bottom - nStep);
        CRect front(glyph.left, glyph.top + nStep, glyph.right - nStep, glyph.bottom);
        Draw3dFrame(pDC, back, crGlyph, crGlyph);
        // Covers the part of the back box that lies behind the front one; it must come between the
        // two frames.
        FillSolid(pDC, front, GetSysColor(COLOR_BTNFACE));
        Draw3dFrame(pDC, front, crGlyph, crGlyph);
        break;
    }
    }
}

void DrawWindowFrame(CDC* pDC, const CRect& rect, int nWidth, BOOL bActive)
{
    // Four strips make the border and leave the interior untouched. The two edge rings go over the
    // strips afterwards, the second one pixel further in, so nWidth should be at least 2 for both
    // to lie on the border.
    CRect ring = rect;
    FillSolid(pDC, CRect(ring.left, ring.top, ring.right, ring.top + nWidth),
              GetSysColor(bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    FillSolid(pDC, CRect(ring.left, ring.bottom - nWidth, ring.right, ring.bottom),
              GetSysColor(bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    FillSolid(pDC, CRect(ring.left, ring.top, ring.left + nWidth, ring.bottom),
              GetSysColor(bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    FillSolid(pDC, CRect(ring.right - nWidth, ring.top, ring.right, ring.bottom),
              GetSysColor(bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    Draw3dFrame(pDC, ring, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    ring.DeflateRect(1, 1);
    Draw3dFrame(pDC, ring, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

} // namespace platform::ui
