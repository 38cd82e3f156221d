// CGuideDrag: a guideline being dragged with the mouse, and the geometry of the drop. The
// select tool fills it when it grabs a guideline (the whole line or one of its ends within the
// client area) and makes the view's guideline drag pending.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/types.h"

class GUIDELINE;

// m_nGrabMode: the whole line moves along, or it turns about the end not grabbed.
constexpr int kGrabWholeLine = 1;
constexpr int kGrabFirstEnd = 2;
constexpr int kGrabSecondEnd = 3;

// The guideline kinds a drop gives (GUIDELINE::m_nType): one through two points.
constexpr short kGuideThroughTwoPoints = 2;

class CGuideDrag {
public:
    // The direction of the dragged line through q.
    CFVector DirectionThrough(const CFPoint& q) const;

    // The dragged guideline's place in the document's list; null when none.
    POSITION m_posGuide = nullptr;
    // The guideline's ends within the client area, in document points.
    CFPoint m_ptEnd1;
    CFPoint m_ptEnd2;
    int m_nGrabMode = kGrabWholeLine;
    CFPoint m_ptDragStart;
    CFPoint m_ptDragCurrent;
};

// The line through origin along direction is the guideline itself (within 0.001 both in
// direction and in place).
BOOL IsSameGuideLine(const GUIDELINE& guide, const CFPoint& origin, const CFVector& direction);
