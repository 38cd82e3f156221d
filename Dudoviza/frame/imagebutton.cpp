/*
 * Draws an owner-drawn push button with an image, a text or both. The load methods render the
 * image ahead of time and keep its handles and size, and DrawItem paints in a fixed order: default
 * ring, frame, corner mark, image, text, focus rectangle. The places of image and text come from
 * LayoutImageButton, which works on plain rectangles and sizes and needs no window. The object
 * owns its bitmaps and releases them through FreeImages, before a new load and at its end.
 */
#include "Dudoviza/frame/imagebutton.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/syscolor.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImageButton, CButton)

namespace {

constexpr int kDefaultMargin = 4;
constexpr int kFocusInset = 3;
// Buttons smaller than this inset their focus rectangle by a quarter of the smaller side.
constexpr int kSmallButtonSide = 16;
constexpr int kCornerMarkLines = 8;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A size larger than the space gives a start before nFrom: 30 in a space of 20 starts at nFrom -
// 5, so both sides share the overhang.
int CentredStart(int nFrom, int nSpace, int nSize)
{
    return nFrom + (nSpace - nSize) / 2;
}

// An explicit coordinate, or the centred one for -1.
int PlacedAt(int nGiven, int nFrom, int nSpace, int nSize)
{
    // Given coordinates count from the item's edge: 5 in an item whose left side is at 20 gives
    // 25. As -1 stands for centred, it cannot serve as a coordinate.
    return nGiven == kImageButtonCentred ? CentredStart(nFrom, nSpace, nSize) : nFrom + nGiven;
}

void DeleteBitmapHandle(HBITMAP& hBitmap)
{
    if (hBitmap != nullptr)
        DeleteObject(hBitmap);
    // The null lets FreeImages run again, as it does on each load and in the destructor, without
    // deleting a handle twice.
    hBitmap = nullptr;
}

} // namespace

// Automatic layout puts the image at the left margin and centres the text in the space that
// remains; the given points count only without it, the margins only with it. In an item of 100 by
// 30 with margins of 4, an image of 16 by 16 lands at (4, 7). The text space starts at 4 + 16 + 4
// = 24, so a text of 40 by 12 lands at (42, 9).
ImageButtonLayout LayoutImageButton(const CRect& rcItem, CSize sizeImage, CSize sizeText, BOOL bAutoLayout,
                                    CPoint ptImage, CPoint ptText, int nImageMargin, int nTextMargin)
{
    ImageButtonLayout layout;
    const bool bHasImage = sizeImage.cx > 0 && sizeImage.cy > 0;
    const bool bHasText = sizeText.cx > 0;
    if (!bAutoLayout) {
        layout.ptImage = {PlacedAt(ptImage.x, rcItem.left, rcItem.Width(), sizeImage.cx),
                          PlacedAt(ptImage.y, rcItem.top, rcItem.Height(), sizeImage.cy)};
        layout.ptText = {PlacedAt(ptText.x, rcItem.left, rcItem.Width(), sizeText.cx),
                         PlacedAt(ptText.y, rcItem.top, rcItem.Height(), sizeText.cy)};
        return layout;
    }
    layout.ptImage.y = CentredStart(rcItem.top, rcItem.Height(), sizeImage.cy);
    layout.ptImage.x = bHasText ? rcItem.left + nImageMargin : CentredStart(rcItem.left, rcItem.Width(), sizeImage.cx);
    // Without an image the text has the full width and no margins: in the same item of 100 it
    // would start at 30.
    const int nTextLeft = bHasImage ? rcItem.left + nImageMargin + sizeImage.cx + nTextMargin : rcItem.left;
    layout.ptText = {CentredStart(nTextLeft, rcItem.right - nTextLeft, sizeText.cx),
                     CentredStart(rcItem.top, rcItem.Height(), sizeText.cy)};
    return layout;
}

CRect ImageButtonFocusRect(const CRect& rcItem)
{
    const int nSmaller = std::min(rcItem.Width(), rcItem.Height());
    // A smaller side of 12 gives an inset of 3 and one of 8 an inset of 2; from 16 up it stays at
    // 3. The inset shrinks with the button so that a rectangle remains to be drawn.
    const int nInset = nSmaller < kSmallButtonSide ? nSmaller / 4 : kFocusInset;
    CRect rect(rcItem);
    rect.DeflateRect(nInset, nInset);
    return rect;
}

CImageButton::CImageButton()
    : m_bAutoLayout(1), m_ptImage(kImageButtonCentred, kImageButtonCentred),
      m_ptText(kImageButtonCentred, kImageButtonCentred), m_nImageMargin(kDefaultMargin),
      m_nTextMargin(kDefaultMargin), m_bCornerMark(FALSE), m_crCornerMark(kBlack), m_bDefault(FALSE),
      m_nLastAction(0), m_nLastState(0)
{
}

CImageButton::~CImageButton()
{
    FreeImages();
}

void CImageButton::FreeImages()
{
    DeleteBitmapHandle(m_hBitmap);
    DeleteBitmapHandle(m_hBitmapDisabled);
    m_sizeImage = CSize(0, 0);
}

// Icons are registered as images like bitmaps; the disabled state draws the same image.
BOOL CImageButton::LoadIcon(UINT nIDResource, int nWidth, int nHeight)
{
    FreeImages();
    m_hBitmap = platform::ui::RenderBitmapResource(nIDResource, nWidth, nHeight, GetSysColor(COLOR_BTNFACE));
    if (m_hBitmap == nullptr)
        return FALSE;
    m_sizeImage = CSize(nWidth, nHeight);
    Redraw();
    return TRUE;
}

BOOL CImageButton::LoadBitmaps(UINT nIDResource, int nWidth, int nHeight, COLORREF crMapped, BOOL bMapped)
{
    FreeImages();
    const COLORREF crFace = bMapped ? GetSysColor(COLOR_BTNFACE) : crMapped;
    const COLORREF crDisabled = bMapped ? kWhite : crMapped;
    m_hBitmap = platform::ui::RenderBitmapResource(nIDResource, nWidth, nHeight, crFace);
    m_hBitmapDisabled = platform::ui::RenderBitmapResource(nIDResource, nWidth, nHeight, crDisabled);
    // It takes both images or none: when one fails, the other is released too, and the size stays
    // 0, which the layout reads as no image. The former images are gone by then as well.
    if (m_hBitmap == nullptr || m_hBitmapDisabled == nullptr) {
        FreeImages();
        return FALSE;
    }
    m_sizeImage = CSize(nWidth, nHeight);
    Redraw();
    return TRUE;
}

void CImageButton::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

int CImageButton::SetImageMargin(int nMargin)
{
    return ReplaceAndRedraw(m_nImageMargin, nMargin);
}

int CImageButton::SetTextMargin(int nMargin)
{
    return ReplaceAndRedraw(m_nTextMargin, nMargin);
}

BOOL CImageButton::SetAutoLayout(BOOL bAuto)
{
    return ReplaceAndRedraw(m_bAutoLayout, bAuto);
}

CPoint CImageButton::SetImagePos(CPoint pt)
{
    return ReplaceAndRedraw(m_ptImage, pt);
}

CPoint CImageButton::SetTextPos(CPoint pt)
{
    return ReplaceAndRedraw(m_ptText, pt);
}

BOOL CImageButton::SetCornerMark(BOOL bMark, COLORREF crMark)
{
    // The colour is stored first, so that the redraw already finds it.
    m_crCornerMark = crMark;
    return ReplaceAndRedraw(m_bCornerMark, bMark);
}

BOOL CImageButton::SetDefault(BOOL bDefault)
{
    return ReplaceAndRedraw(m_bDefault, bDefault);
}

// ---------------------------------------------------------------------------- drawing

void CImageButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const UINT nState = lpDrawItemStruct->itemState;
    m_nLastAction = lpDrawItemStruct->itemAction;
    m_nLastState = nState;
    const BOOL bDisabled = (nState & ODS_DISABLED) != 0;
    // DrawFocusRect inverts pixels, so a second call on the same rectangle takes it away. A change
    // of focus therefore needs just this one call, and the rectangle must match the one drawn at
    // the end of a full painting.
    if (lpDrawItemStruct->itemAction == ODA_FOCUS) {
        if (!bDisabled) {
            const CRect rcFocus = ImageButtonFocusRect(rcItem);
            pDC->DrawFocusRect(&rcFocus);
        }
        return;
    }
    const BOOL bPressed = (nState & ODS_SELECTED) != 0;
    const int nShift = bPressed ? 1 : 0;
    CRect rcFrame(rcItem);
    if (m_bDefault) {
        CBrush black(kBlack);
        pDC->FrameRect(&rcFrame, &black);
        rcFrame.DeflateRect(1, 1);
    }
    DrawFrame(pDC, rcFrame, bPressed);
    if (m_bCornerMark)
        DrawCornerMark(pDC, rcFrame, nShift);

    CString strText;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strText);
    const CSize sizeText = strText.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strText);
    // The layout uses the full item, not the frame shrunk by the default ring, so image and text
    // keep their places when the button becomes the default.
    ImageButtonLayout layout = LayoutImageButton(rcItem, m_sizeImage, sizeText, m_bAutoLayout, m_ptImage, m_ptText,
                                                 m_nImageMargin, m_nTextMargin);
    layout.ptImage.Offset(nShift, nShift);
    layout.ptText.Offset(nShift, nShift);
    DrawImage(pDC, layout.ptImage, bDisabled);
    if (!strText.IsEmpty())
        DrawLabel(pDC, layout.ptText, strText, bDisabled);
    if ((nState & ODS_FOCUS) && !bDisabled) {
        const CRect rcFocus = ImageButtonFocusRect(rcItem);
        pDC->DrawFocusRect(&rcFocus);
    }
}

// A push button's frame: raised, or sunken while pressed, over the button face.
void CImageButton::DrawFrame(CDC* pDC, const CRect& rect, BOOL bPressed) const
{
    CBrush face(GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&rect, &face);
    // Raised, the top and left edges are white and the others black; pressed, the top and left
    // take the shadow colour and the others white.
    const COLORREF crLight = bPressed ? GetSysColor(COLOR_BTNSHADOW) : kWhite;
    const COLORREF crDark = bPressed ? kWhite : GetSysColor(COLOR_BTNSHADOW);
    CPen light(PS_SOLID, 0, crLight);
    CPen dark(PS_SOLID, 0, bPressed ? crDark : kBlack);
    CPen* pOld = pDC->SelectObject(&light);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->SelectObject(&dark);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    // LineTo leaves out its end point, so the line aims one pixel past the left edge to cover the
    // corner.
    pDC->LineTo(rect.left - 1, rect.bottom - 1);
    pDC->SelectObject(pOld);
}

// A right triangle of eight lines in the top-left corner, one pixel inside the frame.
void CImageButton::DrawCornerMark(CDC* pDC, const CRect& rect, int nShift) const
{
    const int x0 = rect.left + 1 + nShift;
    const int y0 = rect.top + 1 + nShift;
    CPen pen(PS_SOLID, 0, m_crCornerMark);
    CPen* pOld = pDC->SelectObject(&pen);
    // Whole pixels, as the mark is meant to be seen.
    const BOOL bAntialias = pDC->GetAntialias();
    pDC->SetAntialias(FALSE);
    for (int i = 0; i < kCornerMarkLines; ++i) {
        pDC->MoveTo(x0, y0 + i);
        // With the end point left out, the rows shrink from 7 pixels to 1, and the eighth has no
        // length.
        pDC->LineTo(x0 - i + kCornerMarkLines - 1, y0 + i);
    }
    pDC->SetAntialias(bAntialias);
    pDC->SelectObject(pOld);
}

void CImageButton::DrawImage(CDC* pDC, CPoint pt, BOOL bDisabled) const
{
    HBITMAP hImage = (bDisabled && m_hBitmapDisabled != nullptr) ? m_hBitmapDisabled : m_hBitmap;
    if (hImage == nullptr)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(CBitmap::FromHandle(hImage));
    pDC->BitBlt(pt.x, pt.y, m_sizeImage.cx, m_sizeImage.cy, &memDC, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // and leaves the image free for FreeImages.
    memDC.SelectObject(pOld);
}

// Disabled text is embossed: white one pixel down and right, then grey.
void CImageButton::DrawLabel(CDC* pDC, CPoint pt, const CString& strText, BOOL bDisabled) const
{
    pDC->SetBkMode(TRANSPARENT);
    if (bDisabled) {
        pDC->SetTextColor(kWhite);
        // The white copy comes first, so that the grey text lies over it and leaves only a bright
        // edge showing.
        pDC->TextOut(pt.x + 1, pt.y + 1, strText);
        pDC->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    } else {
        pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    }
    pDC->TextOut(pt.x, pt.y, strText);
}
