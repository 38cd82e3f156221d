// Reading a point array of several closed subpaths edge by edge, the point test on such an
// array, and the check of its point types. A subpath is a moveto, lines (one point each) and
// Beziers (three points), and a closepath point: right after the last node for a closing
// line, or in place of the end of a closing Bezier. The closepath point's coordinates are
// never read; a closing edge ends at the subpath's first point.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"

class CPathEdgeWalker {
public:
    // The report kinds are the edge kinds; a subpath start is reported as a moveto.
    enum {
        kEnd = CPathEdge::kEnd,
        kStart = CPathEdge::kMove,
        kLine = CPathEdge::kLine,
        kBezier = CPathEdge::kBezier,
        kClosingLine = CPathEdge::kClosingLine,
        kClosingBezier = CPathEdge::kClosingBezier
    };

    explicit CPathEdgeWalker(const CArray<CPLPoint>* pPoints);

    // 1 with the next report: kStart a subpath start (p0), kLine (p0, p1), kBezier (p0 ..
    // p3), kClosingLine and kClosingBezier (ending at the subpath's first point). 0 with kind
    // kEnd at the end, and, reported, where the point types break off.
    int GetEdge(int& nKind, CFPoint& p0, CFPoint& p1, CFPoint& p2, CFPoint& p3);
    // Moves to the next node as the closed-path walker does (back to 0 after a closing
    // segment); returns the index it stood on.
    int Next();

private:
    // Reads the edge after node i and moves onto its end; FALSE, reported, where there is none.
    BOOL ReadEdgeAfter(int i, CPathEdge& edge);

public:
    const CArray<CPLPoint>* m_pPoints;
    int m_nIndex = 0;
    // The next report at a moveto is a subpath start.
    int m_bAtSubpathStart = 1;
    CFPoint m_ptSubpathStart;
};

// 1 when the point lies outside the figure: the signed ray crossings of all its subpaths add
// up to zero (the nonzero rule).
int IsPointOutsideFigure(const CArray<CPLPoint>& points, const CFPoint& point);
// 1 when the point types form a sequence of closed subpaths; an empty array is valid. A
// subpath closed without any segment passes, reported.
int IsValidPathPoints(const CArray<CPLPoint>& points);
