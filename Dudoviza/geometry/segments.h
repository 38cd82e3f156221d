// The segment and edge records in which the geometry kernel passes one piece of path. They
// are plain values, copied by assignment and never stored; every point starts at (0, 0).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"

// One cubic Bezier: start, control 1, control 2, end.
class CBezierCtrlPts {
public:
    CFPoint p0, p1, p2, p3;

    CBezierCtrlPts() = default;
    CBezierCtrlPts(const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3)
        : p0(pt0), p1(pt1), p2(pt2), p3(pt3) {}
    CBezierCtrlPts SetPoints(const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3);
};

// A segment of the contour, envelope and curve approximation code.
class CCurveSeg {
public:
    enum { kLine = 0, kBezier = 1 };
    // 0 line (start to end) or 1 Bezier (start, ctrl1, ctrl2, end). Producers set it.
    int kind = kLine;
    CFPoint start, end, ctrl1, ctrl2;

    // The point at t in [0, 1] (1e-9 slack); another kind gives (0, 0).
    CFPoint PointAt(double t) const;
    // The direction in which the segment leaves its start.
    CFVector GetStartTangent() const;
    // The direction from the end back along the segment.
    CFVector GetEndTangent() const;
    // A Bezier's length is measured in 128 steps.
    double GetLength() const;
};

// A piece of path as the path walkers report it: a line, a Bezier, the line that closes the
// subpath or the Bezier that closes it. p0 is the start; a line ends at p1; a Bezier has the
// controls p1, p2 and ends at p3. Points a kind does not use stay (0, 0). The walks also
// report a subpath's moveto (kMove, p0 the point), and kEnd stands for no edge at all. The
// kind values are those the walkers have always handed out through their int out-parameters.
class CPathEdge {
public:
    enum { kEnd = 0, kMove = 1, kLine = 2, kBezier = 3, kClosingLine = 4, kClosingBezier = 5 };
    int kind = kLine;
    CFPoint p0, p1, p2, p3;

    CPathEdge() = default;
    CPathEdge(int nKind, const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3)
        : kind(nKind), p0(pt0), p1(pt1), p2(pt2), p3(pt3) {}
    void SetEdge(int nKind, const CFPoint& pt0, const CFPoint& pt1, const CFPoint& pt2, const CFPoint& pt3)
    {
        kind = nKind;
        p0 = pt0;
        p1 = pt1;
        p2 = pt2;
        p3 = pt3;
    }
};
