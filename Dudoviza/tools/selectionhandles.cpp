/*
 * Draws the inverting marks around a selected item, together with the masked blits they need. The
 * class checks that it is shown and holds an item, then hands the item's bounds to a free function
 * chosen by the mode, which places either eight handles, or eight marks and the rotation centre,
 * using a frame set out from the client bounds. A rotate mark is turned into a one-bit mask, whose
 * set pixels are then blitted run by run. Positions are worked out afresh from the item and the
 * view on each draw, so the draw that takes the marks off must come before either changes.
 */
#include "Dudoviza/tools/selectionhandles.h"

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/nodemark.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/bitmapresource.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The marks sit with their upper left corner this far above and left of their position.
constexpr int kMarkHalf = kMarkSize / 2;
// White has the same value as a COLORREF and as a 32-bit DIB pixel, though the two order red and
// blue differently, so pixels can be compared with it directly.
constexpr COLORREF kMarkBackground = RGB(255, 255, 255);

// The handles stand kHandleOutset pixels out of the item's client bounds.
struct CHandleFrame {
    int L, T, R, B;
    int MidX() const { return (L + R) / 2; }
    int MidY() const { return (T + B) / 2; }
};

CHandleFrame HandleFrameOf(CItemView* pView, const CFRect& bounds)
{
    // Without normalizing, a reversed rectangle would be shrunk by the outset instead of grown.
    // Client bounds of 100 to 200 across give L 96, R 204 and MidX 150.
    CRect r = pView->DocToClientRect(bounds);
    r.NormalizeRect();
    return {r.left - kHandleOutset, r.top - kHandleOutset, r.right + kHandleOutset, r.bottom + kHandleOutset};
}

// A mark image as a one bit per pixel bitmap: a set bit wherever the registered image is not
// the background. Null when the image is not registered.
HBITMAP LoadMarkBitmap(UINT nID)
{
    HBITMAP hColour = platform::ui::RenderBitmapResource(nID, kMarkSize, kMarkSize, kMarkBackground);
    if (hColour == nullptr)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kMarkSize;
    // The negative height asks for the top row first, so pixel (x, y) is at y * kMarkSize + x;
    // rows of 32-bit pixels have no padding.
    info.bmiHeader.biHeight = -kMarkSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(kMarkSize * kMarkSize);
    const int nRows = GetDIBits(nullptr, hColour, 0, kMarkSize, pixels.data(), &info, DIB_RGB_COLORS);
    // The pixels are copied by now, so the colour bitmap is released before the row count is
    // checked and neither way out leaks it.
    DeleteObject(hColour);
    if (nRows != kMarkSize)
        return nullptr;
    // CreateBitmap takes rows padded to 16 bits.
    constexpr int kStride = (kMarkSize + 15) / 16 * 2;
    std::array<BYTE, kStride * kMarkSize> bits{};
    for (int y = 0; y < kMarkSize; ++y) {
        for (int x = 0; x < kMarkSize; ++x) {
            // The top byte of a DIB pixel is not colour and is masked off. The leftmost pixel
            // takes the highest bit: x = 10 sets 0x20 in the row's second byte.
            if ((pixels[size_t(y * kMarkSize + x)] & 0x00FFFFFF) != kMarkBackground)
                bits[size_t(y * kStride + x / 8)] |= BYTE(0x80 >> (x % 8));
        }
    }
    // The caller owns the returned bitmap and must delete it.
    return CreateBitmap(kMarkSize, kMarkSize, 1, 1, bits.data());
}

void BlitMark(CDC* pDC, HDC hdcSrc, UINT nID, int x, int y, DWORD dwRop)
{
    HBITMAP hMask = LoadMarkBitmap(nID);
    if (hMask == nullptr)
        return;
    MaskedBitBlt(pDC->GetSafeHdc(), x - kMarkHalf, y - kMarkHalf, kMarkSize, kMarkSize, hdcSrc, 0, 0, hMask, 0, 0,
                 dwRop);
    DeleteObject(hMask);
}

// One run of set bits of a mask row, blitted as a one-pixel-high strip.
void BlitRuns(CDC* pDest, CDC* pSrc, const BYTE* pRow, int xMask, int nWidth, int x, int y, int xSrc, int ySrc,
              DWORD dwRop)
{
    int nRunStart = -1;
    // The loop takes one step past the width, where bSet is false without the row being read, to
    // close a run that reaches the edge. A row byte of 0x38 over 8 pixels starts a run at 2 and
    // closes it at 5: one blit, 3 pixels wide.
    for (int i = 0; i <= nWidth; ++i) {
        const int col = xMask + i;
        const bool bSet = i < nWidth && (pRow[col / 8] & (0x80 >> (col % 8))) != 0;
        if (bSet && nRunStart < 0) {
            nRunStart = i;
        } else if (!bSet && nRunStart >= 0) {
            pDest->BitBlt(x + nRunStart, y, i - nRunStart, 1, pSrc, xSrc + nRunStart, ySrc, dwRop);
            nRunStart = -1;
        }
    }
}

} // namespace

void CSelectionHandles::Draw(CItemView* pView)
{
    if (!m_bShown || m_Item.m_pItem == nullptr)
        return;
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    Draw(pDC, pView);
    pView->ReleaseViewDC(pDC);
}

void CSelectionHandles::Draw(CDC* pDC, CItemView* pView)
{
    CGItem* pItem = m_Item.m_pItem;
    // Tested again here because this overload can also be called directly with a DC.
    if (!m_bShown || pItem == nullptr)
        return;
    // R2_NOT and DSTINVERT both invert what is on the screen, so a second identical draw restores
    // it.
    if (m_nMode == kHandlesScale)
        DrawScaleHandles(pDC, pView, pItem->GetBoundRect(FALSE), R2_NOT);
    else if (m_nMode == kHandlesRotate)
        DrawRotateMarks(pDC, pView, pItem->GetBoundRect(FALSE), pItem->GetRotateCenter(), DSTINVERT);
}

void DrawScaleHandles(CDC* pDC, CItemView* pView, const CFRect& bounds, int nRop2)
{
    const CHandleFrame f = HandleFrameOf(pView, bounds);
    const int nOldRop = pDC->SetROP2(nRop2);
    const CPoint positions[] = {
        {f.L, f.T}, {f.L, f.B}, {f.R, f.T}, {f.R, f.B}, {f.L, f.MidY()}, {f.R, f.MidY()}, {f.MidX(), f.T}, {f.MidX(), f.B},
    };
    for (const CPoint& q : positions)
        DrawHandleBoxAt(pDC, nullptr, CFPoint(q.x, q.y), kScaleHandleHalf, kScaleHandleHalf, TRUE);
    pDC->SetROP2(nOldRop);
}

void DrawRotateMarks(CDC* pDC, CItemView* pView, const CFRect& bounds, const CFPoint& centre, DWORD dwRop)
{
    const CHandleFrame f = HandleFrameOf(pView, bounds);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    // The marks are still blitted when this image is not registered; the memory DC then keeps the
    // bitmap it was created with.
    HBITMAP hSource = LoadMarkBitmap(kMarkSource);
    CBitmap* pOld = hSource != nullptr ? memDC.SelectObject(CBitmap::FromHandle(hSource)) : nullptr;
    const HDC hSrc = memDC.GetSafeHdc();
    const CPoint c = pView->DocToClient(centre);
    struct Mark {
        UINT nID;
        int x, y;
    };
    // The side images serve two opposite sides each, and the centre mark stands at the converted
    // point itself, without the outset.
    const Mark marks[] = {
        {kMarkUpperLeft, f.L, f.T},          {kMarkUpperRight, f.R, f.T},         {kMarkLowerLeft, f.L, f.B},
        {kMarkLowerRight, f.R, f.B},         {kMarkLeftRightSide, f.L, f.MidY()}, {kMarkLeftRightSide, f.R, f.MidY()},
        {kMarkUpperLowerSide, f.MidX(), f.T}, {kMarkUpperLowerSide, f.MidX(), f.B}, {kMarkCentre, c.x, c.y},
    };
    for (const Mark& m : marks)
        BlitMark(pDC, hSrc, m.nID, m.x, m.y, dwRop);
    // GDI does not delete a bitmap that is selected into a DC, so the old one goes back first.
    if (pOld != nullptr)
        memDC.SelectObject(pOld);
    if (hSource != nullptr)
        DeleteObject(hSource);
}

BOOL MaskedBitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc,
                  HBITMAP hMaskBitmap, int xMask, int yMask, DWORD dwRop)
{
    BITMAPINFO info{};
    // With a bit count of zero and no buffer, GetDIBits only fills in the header, which gives the
    // mask's depth and size.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    if (GetDIBits(hdcDest, hMaskBitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) == 0)
        return FALSE;
    const BITMAPINFOHEADER& header = info.bmiHeader;
    // These limits keep the row and column indexes below inside the buffer; the casts to unsigned
    // rely on the values not being negative.
    if (header.biBitCount != 1 || nWidth < 0 || nHeight < 0 || xMask < 0 || yMask < 0 ||
        header.biWidth < xMask + nWidth || header.biHeight < yMask + nHeight)
        return FALSE;
    CDC* pDest = CDC::FromHandle(hdcDest);
    if (pDest == nullptr)
        return FALSE;
    CDC* pSrc = hdcSrc != nullptr ? CDC::FromHandle(hdcSrc) : nullptr;
    // DIB rows are padded to 32 bits, so a 16-pixel mask takes 4 bytes a row here, against the 2
    // that CreateBitmap takes.
    const size_t stride = size_t(header.biWidth + 31) / 32 * 4;
    std::vector<BYTE> rows(stride * size_t(nHeight));
    // The rows come in the order the bitmap stores them, bottom row first; row i goes to
    // destination row y + i, as the marks' images are drawn for.
    const int nRead = GetDIBits(hdcDest, hMaskBitmap, UINT(yMask), UINT(nHeight), rows.data(), &info, DIB_RGB_COLORS);
    for (int i = 0; i < nRead; ++i)
        BlitRuns(pDest, pSrc, rows.data() + size_t(i) * stride, xMask, nWidth, x, y + i, xSrc, ySrc + i, dwRop);
    return TRUE;
}
