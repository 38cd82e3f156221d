// COrvantaView: printing the drawing at its real size, and drawing the selection into any DC.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/printinfo.h"

namespace {

// Logical units per point on the printer: the page is drawn in twentieths of a point
// (1440 to the inch), which the printer DC maps to its own dots.
constexpr double kPrintZoom = 20.0;
constexpr int kTwipsPerInch = 1440;
// The logical clip rectangle reaches this far past the page.
constexpr int kClipMargin = 5;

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
    pAll->Draw(pDC, this);
}

void COrvantaView::RenderToDC(CDC* pDC, const COutputArea& area)
{
    const CSavedPlacing saved(m_Coords);
    ::RenderToDC(GetCurrentDrawing(), pDC, area, OutputItems::Selection);
}
