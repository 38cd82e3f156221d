#include "Dudoviza/geometry/segments.h"

CBezierCtrlPts CBezierCtrlPts::SetPoints(const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3)
{
    p0 = pt0;
    p1 = pt1;
    p2 = pt2;
    p3 = pt3;
    return *this;
}

void CPathEdge::SetEdge(int nKind, const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3)
{
    kind = nKind;
    p0 = pt0;
    p1 = pt1;
    p2 = pt2;
    p3 = pt3;
}
