/*
 * Puts a 24-bit picture on a device context, either with one stretch onto an upright rectangle or
 * row by row for other quadrilaterals. The stretch needs side lengths that fit in int, which can
 * be tested beforehand. The row path takes a window, the overlap of item and clip box in inclusive
 * logical pixels, and hands it to the scanner, which calls back into a sink that sets each
 * finished span.
 */
#include "Dudoviza/linked/quaddraw.h"

#include "Dudoviza/items/itemview.h"
#include "outside/general/messages.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr int kBitsPerPixel = 24;
constexpr int kPixelsPerMetreAt72Dpi = 72;

BITMAPINFO DibHeader(int nWidth, int nHeight)
{
    BITMAPINFO bmi;
    BITMAPINFOHEADER& h = bmi.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    // A positive height tells GDI that the bottom row comes first, as the source buffers are laid
    // out.
    h.biWidth = nWidth;
    h.biHeight = nHeight;
    h.biPlanes = 1;
    h.biBitCount = kBitsPerPixel;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD((static_cast<long long>(nHeight) * kBitsPerPixel * nWidth + 31) / 32 * 4);
    h.biXPelsPerMeter = kPixelsPerMetreAt72Dpi;
    h.biYPelsPerMeter = kPixelsPerMetreAt72Dpi;
    return bmi;
}

// Sets each span as a one-row picture.
class CDeviceSpanSink : public CQuadSpanSink {
public:
    explicit CDeviceSpanSink(CDC* pDC) : m_pDC(pDC), m_bPrinting(pDC->IsPrinting()) {}
    void PutSpan(int x, int y, const BYTE* pPixels, int nCount) override
    {
        const BITMAPINFO bmi = DibHeader(nCount, 1);
        const HDC hdc = m_pDC->GetSafeHdc();
        if (m_bPrinting) {
            // StretchDIBits takes its target size in logical units, SetDIBitsToDevice below in
            // device pixels; only the origin is logical in both.
            const int nOldMode = SetStretchBltMode(hdc, COLORONCOLOR);
            StretchDIBits(hdc, x, y, nCount, 1, 0, 0, nCount, 1, pPixels, &bmi, DIB_RGB_COLORS, SRCCOPY);
            SetStretchBltMode(hdc, nOldMode);
            return;
        }
        SetDIBitsToDevice(hdc, x, y, DWORD(nCount), 1, 0, 0, 0, 1, pPixels, &bmi, DIB_RGB_COLORS);
    }

private:
    CDC* m_pDC;
    bool m_bPrinting;
};

} // namespace

BOOL StretchWholePicture(CDC* pDC, const QuadSource& source, const CPoint& p0, const CPoint& p2)
{
    const int nOldRop = pDC->SetROP2(R2_COPYPEN);
    const HDC hdc = pDC->GetSafeHdc();
    const int nOldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    const BITMAPINFO bmi = DibHeader(source.nWidth, source.nHeight);
    // The differences are taken in int, so corners must have passed StretchFits.
    const int nRows = StretchDIBits(hdc, p0.x, p0.y, p2.x - p0.x, p2.y - p0.y, 0, 0, source.nWidth, source.nHeight,
                                    source.pBits, &bmi, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(hdc, nOldMode);
    pDC->SetROP2(nOldRop);
    return nRows != 0;
}

bool StretchFits(const CPoint& p0, const CPoint& p2)
{
    // Widened before subtracting: from -2000000000 to 2000000000 is 4000000000, which would
    // overflow an int and is refused here.
    const auto fits = [](long long v) { return v >= INT_MIN && v <= INT_MAX; };
    return fits(static_cast<long long>(p2.x) - p0.x) && fits(static_cast<long long>(p2.y) - p0.y);
}

namespace {

// The clip box's pixels in logical units, first to last. The box runs to its device right and
// bottom exclusive; under a mapping that turns y over, the device bottom is the logical top, so
// the last pixels are found in device units and taken back. Empty (right before left) when
// nothing is visible.
CRect ClipPixels(CDC* pDC)
{
    CRect box;
    if (pDC->GetClipBox(&box) == NULLREGION)
        return CRect(0, 0, -1, -1);
    pDC->LPtoDP(&box);
    box.NormalizeRect();
    // The exclusive edge is stepped back while still in device units: a box from 0 to 100 ends at
    // pixel 99, whichever way the logical y axis runs.
    CPoint pixels[2] = {box.TopLeft(), CPoint(box.right - 1, box.bottom - 1)};
    pDC->DPtoLP(pixels, 2);
    CRect rect(pixels[0], pixels[1]);
    rect.NormalizeRect();
    return rect;
}

} // namespace

QuadWindow VisibleWindow(CDC* pDC, CItemView* pView, const CFRect& rcBounds)
{
    CRect rcItem(pView->DocToLogical(CFPoint(rcBounds.left, rcBounds.top)),
                 pView->DocToLogical(CFPoint(rcBounds.right, rcBounds.bottom)));
    rcItem.NormalizeRect();
    const CRect rcClip = ClipPixels(pDC);
    if (rcClip.right < rcClip.left)
        return QuadWindow{0, -1, 0, -1};
    QuadWindow window;
    // Item 10 to 50 and clip 30 to 200 give 30 to 50. Without overlap the ends cross, as in 60 to
    // 50, which DrawQuadScanned takes as empty.
    window.xLeft = std::max(rcItem.left, rcClip.left);
    window.xRight = std::min(rcItem.right, rcClip.right);
    window.yTop = std::max(rcItem.top, rcClip.top);
    window.yBottom = std::min(rcItem.bottom, rcClip.bottom);
    return window;
}

BOOL DrawQuadScanned(CDC* pDC, const QuadSource& source, const QuadWindow& window, const CPoint* pPoints, int nThreads)
{
    // Nothing visible counts as success, not as a failed drawing.
    if (window.xRight < window.xLeft || window.yBottom < window.yTop)
        return TRUE;
    try {
        CQuadScanner scanner(source, window);
        scanner.SetThreadCount(nThreads);
        // Spans arrive on the calling thread even when several threads fill rows, so the DC is
        // used from one thread only.
        CDeviceSpanSink sink(pDC);
        return scanner.Scan(pPoints, sink);
    } catch (const std::bad_alloc&) {
        GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
        return FALSE;
    }
}
