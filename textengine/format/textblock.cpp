/*
 * Gives a block's bounding rectangle: the stored frame when it is neither rotated, skewed nor
 * scaled, otherwise the box around its polygon's points.
 */
#include "textengine/include/textblock.h"

#include "platform/core/globalmem.h"
#include "textengine/include/textcell.h"

#include <algorithm>

RECT BLOCK::GetOrgFrame() const
{
    if (m_nRotate == 0 && m_nSkew == 0 && m_fScaleX == 1.0f && m_fScaleY == 1.0f)
        return m_rcFrame;
    const auto* pPoints = m_hPolygon ? static_cast<const POINT*>(GlobalLock(m_hPolygon)) : nullptr;
    if (!pPoints)
        return m_rcFrame;
    // The count may not promise more points than the block holds.
    const int count = int(std::min<size_t>(size_t(std::max(m_nPolyCount, 0)), GlobalSize(m_hPolygon) / sizeof(POINT)));
    // Without usable points the stored frame stands, since MakePolyAround needs at least one.
    RECT rc = m_rcFrame;
    if (count >= 1)
        MakePolyAround(pPoints, count, &rc);
    GlobalUnlock(m_hPolygon);
    return rc;
}
