// A list of path points with a run-time class of its own; stored as the count and then
// every point (x, y, type).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/list.h"

class CPLPointList : public CList<CPLPoint> {
    DECLARE_DYNAMIC(CPLPointList)
public:
    explicit CPLPointList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    // Empties itself, then appends every point of other in order.
    CPLPointList(const CPLPointList& other);
};
