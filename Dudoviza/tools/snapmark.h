// CSnapMark: the small square a pending command shows at the snapped mouse point. It is
// inverting: Draw, move, Draw.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/types.h"

class CDC;
class CItemView;

class CSnapMark {
public:
    // The square's outline around the point's client position, when shown.
    void Draw(CDC* pDC, CItemView* pView) const;

    int m_bShown = 0;
    CFPoint m_ptDoc;
};
