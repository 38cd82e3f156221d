// COrvantaView: printing the drawing at its real size, and drawing the selection into any DC.
// The printer DC takes the items' paths, fills, text and pictures as they are; an item that
// draws by combining with what lies beneath it (an inverting raster operation, which paper
// cannot do) goes to the page as a picture of the page up to that item, over its bounds.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/printerdc.h"
#include "platform/ui/printinfo.h"

#include <algorithm>
#include <vector>

namespace {

// Logical units per point on the printer: the page is drawn in twentieths of a point
// (1440 to the inch), which the printer DC maps to its own dots.
constexpr double kPrintZoom = 20.0;
constexpr int kTwipsPerInch = 1440;
// The logical clip rectangle reaches this far past the page.
constexpr int kClipMargin = 5;
constexpr double kPagePointsPerInch = 72.0;
constexpr int kBitsPerPixel = 24;

// What printing and picture drawing change of the view's placing, put back when they end.
class CSavedPlacing {
public:
    explicit CSavedPlacing(CViewCoords& coords)
        : m_Coords(coords), m_dZoom(coords.m_Zoom.m_dZoom), m_ptOrigin(coords.m_Zoom.m_ptDocOrigin),
          m_rcScreen(coords.m_rcScreenLogical)
    {
    }
    ~CSavedPlacing()
    {
        m_Coords.m_Zoom.m_dZoom = m_dZoom;
        m_Coords.m_Zoom.m_ptDocOrigin = m_ptOrigin;
        m_Coords.m_rcScreenLogical = m_rcScreen;
    }
    CSavedPlacing(const CSavedPlacing&) = delete;
    CSavedPlacing& operator=(const CSavedPlacing&) = delete;

private:
    CViewCoords& m_Coords;
    double m_dZoom;
    CFPoint m_ptOrigin;
    CRect m_rcScreen;
};

} // namespace

void COrvantaView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CAllLayer* pAll = GetCurrentDrawing();
    if (pDC == nullptr || pInfo == nullptr || pAll == nullptr)
        return;
    // Twips with y up, kept when the mode becomes anisotropic; the page's bottom edge is
    // logical 0.
    pDC->SetMapMode(MM_TWIPS);
    pDC->SetMapMode(MM_ANISOTROPIC);
    const int nPageBottom = pDC->GetDeviceCaps(VERTRES);
    pDC->SetViewportOrg(0, pInfo->m_rectDraw.bottom);
    const CSavedPlacing saved(m_Coords);
    m_Coords.m_Zoom.m_dZoom = kPrintZoom;
    m_Coords.m_Zoom.m_ptDocOrigin = CFPoint(0.0, 0.0);
    // Lines are clipped to the printed page, not to the screen.
    const int nDpiX = pDC->GetDeviceCaps(LOGPIXELSX), nDpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    const int nWidth = nDpiX > 0 ? int(double(pDC->GetDeviceCaps(HORZRES)) * kTwipsPerInch / nDpiX) : 0;
    const int nHeight = nDpiY > 0 ? int(double(nPageBottom) * kTwipsPerInch / nDpiY) : 0;
    m_Coords.m_rcScreenLogical = CRect(-kClipMargin, -kClipMargin, nWidth + kClipMargin, nHeight + kClipMargin);
    PrintLayers(pDC, pAll);
}

void COrvantaView::PrintLayers(CDC* pDC, CAllLayer* pAll)
{
    const HDC hDC = pDC->GetSafeHdc();
    platform::gdi::TakePixelOpRefused(hDC);
    for (POSITION pos = pAll->m_LayerList.GetHeadPosition(); pos != nullptr;) {
        CLayer* pLayer = pAll->m_LayerList.GetNext(pos);
        if (pLayer->m_bVisible != 1)
            continue;
        // As a layer draws itself: an item that fails ends the layer.
        for (POSITION item = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); item != nullptr;) {
            CGItem* pItem = pLayer->m_Graphes.m_ItemList.GetNext(item).m_pItem;
            const BOOL bDrawn = pItem->Draw(pDC, this);
            if (platform::gdi::TakePixelOpRefused(hDC))
                PrintItemAsPicture(pDC, pAll, pItem);
            if (!bDrawn)
                break;
        }
    }
}

void COrvantaView::PrintItemAsPicture(CDC* pDC, CAllLayer* pAll, CGItem* pItem)
{
    // The item's bounds on the page, at the printer's resolution.
    CFRect rc = pItem->GetBoundRect(0);
    rc.NormalizeRect();
    rc.left = std::max(rc.left, 0.0);
    rc.top = std::max(rc.top, 0.0);
    rc.right = std::min(rc.right, GetPageWidth() * kPagePointsPerInch);
    rc.bottom = std::min(rc.bottom, GetPageHeight() * kPagePointsPerInch);
    const double dScale = pDC->GetDeviceCaps(LOGPIXELSX) / kPagePointsPerInch;
    const int nWidth = TruncToInt(rc.Width() * dScale + 0.5), nHeight = TruncToInt(rc.Height() * dScale + 0.5);
    if (!(rc.Width() > 0) || !(rc.Height() > 0) || nWidth <= 0 || nHeight <= 0)
        return;
    const std::vector<BYTE> rows = RenderVisibleToRows(pAll, COutputArea(rc, dScale), pItem, nWidth, nHeight);
    if (rows.empty())
        return;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = kBitsPerPixel;
    bmi.bmiHeader.biCompression = BI_RGB;
    // From the area's upper left corner (the largest y, the page being y up) down and right.
    const CPoint upperLeft = DocToLogical(rc.left, rc.bottom), lowerRight = DocToLogical(rc.right, rc.top);
    StretchDIBits(pDC->GetSafeHdc(), upperLeft.x, upperLeft.y, lowerRight.x - upperLeft.x, lowerRight.y - upperLeft.y, 0,
                  0, nWidth, nHeight, rows.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
}

void COrvantaView::RenderToDC(CDC* pDC, const COutputArea& area)
{
    const CSavedPlacing saved(m_Coords);
    ::RenderToDC(GetCurrentDrawing(), pDC, area, OutputItems::Selection);
}
