#include "platform/gdi/surface.h"

#include "platform/gdi/devicecontext.h"

namespace platform::gdi {

HDC CreateSurfaceDC(QImage* pSurface, CWnd* pWnd)
{
    // Raster operations work on whole 32-bit pixels; another format would break them.
    if (pSurface == nullptr || pSurface->format() != QImage::Format_RGB32)
        return nullptr;
    auto pDC = std::make_unique<DeviceContext>(DcKind::Surface, pSurface);
    pDC->m_pWnd = pWnd;
    return DeviceContext::Add(std::move(pDC));
}

void SetSurfaceVisibleRegion(HDC hDC, const QRegion& region)
{
    if (DeviceContext* p = DeviceContext::Find(hDC); p != nullptr && p->m_kind == DcKind::Surface)
        p->m_systemRegion = region;
}

} // namespace platform::gdi
