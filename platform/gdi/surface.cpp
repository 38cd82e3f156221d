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
    DeviceContext* p = DeviceContext::Find(hDC);
    if (p == nullptr || p->m_kind != DcKind::Surface)
        return;
    // A region that leaves the whole image visible (the paint of a window invalidated as a
    // whole) is kept as none: the DC then draws as on a memory DC without a clip, by the same
    // calls and to the same pixels, and may write its lines straight into the image.
    const QRegion whole(p->m_pSurface->rect());
    if (whole.subtracted(region).isEmpty())
        p->m_systemRegion.reset();
    else
        p->m_systemRegion = region;
}

void BeginSurfacePass(HDC hDC)
{
    if (DeviceContext* p = DeviceContext::Find(hDC); p != nullptr && p->m_kind == DcKind::Surface)
        p->m_bKeepPainter = true;
}

void EndSurfacePass(HDC hDC)
{
    DeviceContext* p = DeviceContext::Find(hDC);
    if (p == nullptr || p->m_kind != DcKind::Surface)
        return;
    p->EndPainting();
    p->m_bKeepPainter = false;
}

} // namespace platform::gdi
