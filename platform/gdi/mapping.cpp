/*
 * Derives a scale for each axis from the window and viewport extents, and converts points both
 * ways with these scales and the two origins. Setting a mode or an extent rewrites only the stored
 * values, and the scales are worked out anew at each use, so none can go stale. Neither extent is
 * ever zero, which the divisions rely on.
 */
#include "platform/gdi/mapping.h"

#include "platform/gdi/gdidefs.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {

// A resolution of zero or less becomes 96, so that no fixed mode stores a zero extent and
// FixIsotropic has no zero divisor.
DcMapping::DcMapping(int nDpiX, int nDpiY)
    : m_nDpiX(nDpiX > 0 ? nDpiX : 96), m_nDpiY(nDpiY > 0 ? nDpiY : 96)
{
}

int DcMapping::SetMapMode(int nMapMode)
{
    const int nOld = m_nMapMode;
    if (nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    // Without this, asking for MM_ISOTROPIC again would throw away the caller's extents for the
    // metric ones.
    if (nMapMode == nOld && (nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC))
        return nOld;
    // Logical units per inch of the fixed modes; the isotropic mode starts as MM_LOMETRIC.
    int nUnitsPerInch = 0;
    switch (nMapMode) {
    case MM_TEXT:
        m_sizeWindowExt = CSize(1, 1);
        m_sizeViewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC:
    case MM_ISOTROPIC:
        nUnitsPerInch = 254;
        break;
    case MM_HIMETRIC:
        nUnitsPerInch = 2540;
        break;
    case MM_LOENGLISH:
        nUnitsPerInch = 100;
        break;
    case MM_HIENGLISH:
        nUnitsPerInch = 1000;
        break;
    case MM_TWIPS:
        nUnitsPerInch = 1440;
        break;
    case MM_ANISOTROPIC:
        break;
    }
    if (nUnitsPerInch != 0) {
        // One inch of units maps to one inch of pixels, the negative height turning y upward: in
        // MM_LOMETRIC at 96 dpi, 254 units become 96 pixels across and -96 down. MM_ANISOTROPIC
        // leaves nUnitsPerInch at 0 and so keeps the extents it finds.
        m_sizeWindowExt = CSize(nUnitsPerInch, nUnitsPerInch);
        m_sizeViewportExt = CSize(m_nDpiX, -m_nDpiY);
    }
    m_nMapMode = nMapMode;
    return nOld;
}

BOOL DcMapping::SetWindowExt(int cx, int cy)
{
    return SetExtent(m_sizeWindowExt, cx, cy);
}

BOOL DcMapping::SetViewportExt(int cx, int cy)
{
    return SetExtent(m_sizeViewportExt, cx, cy);
}

BOOL DcMapping::SetExtent(CSize& extent, int cx, int cy)
{
    if (m_nMapMode != MM_ISOTROPIC && m_nMapMode != MM_ANISOTROPIC)
        return FALSE;
    if (cx == 0 || cy == 0)
        return FALSE;
    extent = CSize(cx, cy);
    // This overwrites the stored viewport extent, and a later call starts from the shrunk one; the
    // order in which the two extents are set can therefore change the result.
    FixIsotropic();
    return TRUE;
}

// One logical unit must have the same physical size both ways: the viewport extent of the
// larger direction shrinks to match the smaller one, keeping its sign.
void DcMapping::FixIsotropic()
{
    if (m_nMapMode != MM_ISOTROPIC)
        return;
    const double xInches = std::fabs(double(m_sizeViewportExt.cx)) / (std::fabs(double(m_sizeWindowExt.cx)) * m_nDpiX);
    const double yInches = std::fabs(double(m_sizeViewportExt.cy)) / (std::fabs(double(m_sizeWindowExt.cy)) * m_nDpiY);
    // With a window of 100 by 100, a viewport of 200 by 100 and equal resolutions, xInches is
    // twice yInches and cx becomes 200 * 0.5 = 100. The minimum of 1 stops a thin result from
    // rounding to a zero extent.
    if (xInches > yInches) {
        int cx = RoundToInt(std::fabs(double(m_sizeViewportExt.cx)) * yInches / xInches);
        cx = cx < 1 ? 1 : cx;
        m_sizeViewportExt.cx = m_sizeViewportExt.cx < 0 ? -cx : cx;
    } else if (yInches > xInches) {
        int cy = RoundToInt(std::fabs(double(m_sizeViewportExt.cy)) * xInches / yInches);
        cy = cy < 1 ? 1 : cy;
        m_sizeViewportExt.cy = m_sizeViewportExt.cy < 0 ? -cy : cy;
    }
}

double DcMapping::ScaleX() const { return double(m_sizeViewportExt.cx) / double(m_sizeWindowExt.cx); }
double DcMapping::ScaleY() const { return double(m_sizeViewportExt.cy) / double(m_sizeWindowExt.cy); }

// The product is negative when just one axis is flipped, as in the metric modes, so its sign goes
// before the root is taken.
double DcMapping::LengthScale() const { return std::sqrt(std::fabs(ScaleX() * ScaleY())); }

DeviceMap DcMapping::GetDeviceMap() const
{
    DeviceMap map;
    map.dWindowX = m_ptWindowOrg.x;
    map.dWindowY = m_ptWindowOrg.y;
    map.dScaleX = ScaleX();
    map.dScaleY = ScaleY();
    map.dViewportX = m_ptViewportOrg.x;
    map.dViewportY = m_ptViewportOrg.y;
    return map;
}

void DcMapping::ToDevice(double lx, double ly, double& dx, double& dy) const
{
    GetDeviceMap().Apply(lx, ly, dx, dy);
}

void DcMapping::ToLogical(double dx, double dy, double& lx, double& ly) const
{
    lx = (dx - m_ptViewportOrg.x) / ScaleX() + m_ptWindowOrg.x;
    ly = (dy - m_ptViewportOrg.y) / ScaleY() + m_ptWindowOrg.y;
}

POINT DcMapping::LPtoDP(POINT pt) const
{
    double dx, dy;
    ToDevice(pt.x, pt.y, dx, dy);
    return POINT{RoundToInt(dx), RoundToInt(dy)};
}

POINT DcMapping::DPtoLP(POINT pt) const
{
    double lx, ly;
    ToLogical(pt.x, pt.y, lx, ly);
    return POINT{RoundToInt(lx), RoundToInt(ly)};
}

} // namespace platform::gdi
