#include "Dudoviza/geometry/pointsteps.h"

#include "platform/core/debug.h"

int NextNodeOf(const CArray<CPLPoint>& points, int i)
{
    const int n = static_cast<int>(points.GetSize());
    ASSERT(i >= 0 && i + 1 < n);
    if (i < 0 || i + 1 >= n)
        return -1;
    switch (points[i + 1].type) {
    case PL_LINETO:
        return i + 1;
    case PL_BEZIERTO:
        ASSERT(i + 3 < n);
        if (i + 3 >= n)
            return -1;
        return points[i + 3].type == PL_CLOSEFIGURE ? n : i + 3;
    case PL_CLOSEFIGURE:
        return n;
    default:
        ASSERT(!"path point of an unknown type");
        return -1;
    }
}

BOOL GetSegmentAt(const CArray<CPLPoint>& points, int i, int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3)
{
    const int n = static_cast<int>(points.GetSize());
    if (i < 0 || i + 1 >= n)
        return FALSE;
    switch (points[i + 1].type) {
    case PL_LINETO:
        *pKind = 2;
        *p1 = points[i + 1];
        break;
    case PL_CLOSEFIGURE:
        *pKind = 4;
        *p1 = points[0];
        break;
    case PL_BEZIERTO:
        ASSERT(i + 3 < n);
        if (i + 3 >= n)
            return FALSE;
        *p1 = points[i + 1];
        *p2 = points[i + 2];
        if (points[i + 3].type == PL_CLOSEFIGURE) {
            *pKind = 5;
            *p3 = points[0];
        } else {
            *pKind = 3;
            *p3 = points[i + 3];
        }
        break;
    default:
        ASSERT(!"path point of an unknown type");
        return FALSE;
    }
    *pStart = points[i];
    return TRUE;
}
