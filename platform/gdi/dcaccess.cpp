/*
 * Maps both corners of a logical rectangle to device pixels, then sorts and clamps them, so a
 * mapping that flips an axis still yields a normalized rectangle.
 */
#include "platform/gdi/dcaccess.h"

#include <algorithm>

namespace platform::gdi {

QRect DeviceRect(DeviceContext* pDC, int x1, int y1, int x2, int y2)
{
    static constexpr LONG kLimit = 1 << 30;
    auto clamp = [](LONG v) { return std::clamp(v, -kLimit, kLimit); };
    const POINT a = pDC->m_state.mapping.LPtoDP(POINT{x1, y1});
    const POINT b = pDC->m_state.mapping.LPtoDP(POINT{x2, y2});
    // QRect's corner is inclusive, hence the - 1: corners at 10 and 20 give pixels 10 to 19.
    return QRect(QPoint(clamp(std::min(a.x, b.x)), clamp(std::min(a.y, b.y))),
                 QPoint(clamp(std::max(a.x, b.x)) - 1, clamp(std::max(a.y, b.y)) - 1));
}

} // namespace platform::gdi
