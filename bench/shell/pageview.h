// What the view benchmarks share: a drawing of one layer shown at page zoom in a client area of
// a usual window's size, and the DC over an image that the view paints into.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/view/coordsitemview.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

#include <memory>

namespace pageview {

constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 900;
constexpr double kPageWidth = 8.27;
constexpr double kPageHeight = 11.69;
constexpr double kPointsPerInch = 72.0;

struct Drawing {
    COrvantaDoc doc;
    CAllLayer* pAll = nullptr;
    CCoordsItemView view;
};

// An empty drawing of one layer, its view at page zoom: the page framed in the client area,
// centred.
inline std::unique_ptr<Drawing> NewDrawing()
{
    auto d = std::make_unique<Drawing>();
    d->pAll = new CAllLayer;
    d->pAll->m_pDoc = &d->doc;
    d->pAll->AddLayer(kFirstLayerName);
    d->doc.m_AllLayerList.AddTail(d->pAll);
    d->doc.m_pAllLayer = d->pAll;
    CViewCoords& coords = d->view.m_Coords;
    coords.PlaceViewportOrigin(kClientWidth, kClientHeight, kPageWidth, kPageHeight);
    const CFRect page(0.0, 0.0, kPageWidth * kPointsPerInch, kPageHeight * kPointsPerInch);
    coords.m_Zoom.m_dZoom = FramingZoom(kClientWidth, kClientHeight, page);
    coords.m_Zoom.m_ptDocOrigin =
        OriginForCentre(page.CenterPoint(), kClientWidth, kClientHeight, coords.m_ptViewportOrg, coords.m_Zoom.m_dZoom);
    return d;
}

// A DC over a 32-bit image of the client area's size.
struct Surface {
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
    Surface()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kClientWidth, kClientHeight, 1, 32, nullptr);
        pOld = dc.SelectObject(&bitmap);
    }
    ~Surface() { dc.SelectObject(pOld); }
};

} // namespace pageview
