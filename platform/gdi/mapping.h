// The window-to-viewport mapping of a device context, with GDI's rules for the mapping
// modes: MM_TEXT is one pixel per unit with y down; the metric and English modes and
// MM_TWIPS have fixed extents with y up; MM_ISOTROPIC keeps one logical unit the same
// physical size in x and y by shrinking a viewport extent; MM_ANISOTROPIC takes the
// extents as given. Negative extents flip an axis.
#pragma once

#include "platform/core/pointrect.h"

#include <climits>
#include <cmath>

namespace platform::gdi {

// GDI's rounding of mapped coordinates: half up (floor of x + 0.5), clamped to the int range.
// Inline: every point a DC draws is rounded through it.
inline int RoundToInt(double value)
{
    const double v = value + 0.5;
    // Inside int's range the floor is the truncation, less one below a negative fraction:
    // cheaper than std::floor where the processor has no rounding instruction of its own.
    if (v > double(INT_MIN) && v < double(INT_MAX)) {
        const int t = static_cast<int>(v);
        return v < double(t) ? t - 1 : t;
    }
    return v > 0 ? INT_MAX : INT_MIN; // NaN too goes to INT_MIN
}

// The mapping of logical points to device space taken apart once, for a call that maps many
// points: each comes out exactly as DcMapping::ToDevice gives it.
struct DeviceMap {
    double dWindowX = 0, dWindowY = 0;
    double dScaleX = 1, dScaleY = 1;
    double dViewportX = 0, dViewportY = 0;
    void Apply(double lx, double ly, double& dx, double& dy) const
    {
        dx = (lx - dWindowX) * dScaleX + dViewportX;
        dy = (ly - dWindowY) * dScaleY + dViewportY;
    }
};

class DcMapping {
public:
    // The device's pixels per inch decide the fixed modes and the isotropic adjustment.
    DcMapping(int nDpiX, int nDpiY);

    int GetMapMode() const { return m_nMapMode; }
    // Returns the previous mode, or 0 (nothing changed) for an unknown mode. Switching to
    // MM_ISOTROPIC starts from the MM_LOMETRIC extents; MM_ANISOTROPIC keeps the extents of
    // the mode before it; asking for the isotropic or anisotropic mode already set changes
    // nothing. The origins are kept.
    int SetMapMode(int nMapMode);

    CPoint GetWindowOrg() const { return m_ptWindowOrg; }
    CPoint GetViewportOrg() const { return m_ptViewportOrg; }
    CSize GetWindowExt() const { return m_sizeWindowExt; }
    CSize GetViewportExt() const { return m_sizeViewportExt; }
    void SetWindowOrg(int x, int y) { m_ptWindowOrg = CPoint(x, y); }
    void SetViewportOrg(int x, int y) { m_ptViewportOrg = CPoint(x, y); }
    // Extents change only in the isotropic and anisotropic modes; a zero extent is refused.
    // FALSE when nothing was changed.
    BOOL SetWindowExt(int cx, int cy);
    BOOL SetViewportExt(int cx, int cy);

    // Device units per logical unit, signed (negative where an axis is flipped).
    double ScaleX() const;
    double ScaleY() const;
    // The geometric mean of both scales' sizes: how a logical length such as a pen width
    // becomes device units.
    double LengthScale() const;

    // Exact mappings, without rounding.
    DeviceMap GetDeviceMap() const;
    void ToDevice(double lx, double ly, double& dx, double& dy) const;
    void ToLogical(double dx, double dy, double& lx, double& ly) const;
    // Rounded as GDI rounds.
    POINT LPtoDP(POINT pt) const;
    POINT DPtoLP(POINT pt) const;

private:
    BOOL SetExtent(CSize& extent, int cx, int cy);
    void FixIsotropic();

    int m_nMapMode = 1;
    CPoint m_ptWindowOrg;
    CPoint m_ptViewportOrg;
    CSize m_sizeWindowExt{1, 1};
    CSize m_sizeViewportExt{1, 1};
    int m_nDpiX;
    int m_nDpiY;
};

} // namespace platform::gdi
