// One closed subpath as the region engine, the cutting operations and the items' closed
// outlines hold it: a point array from a moveto to a closepath point, with two marks of the
// region engine. CClosePath::IsPointOutside is the point-in-path test of the whole program.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/walkdirection.h"
#include "platform/core/array.h"
#include "platform/core/list.h"

#include <vector>

class CPathEdge;
class CPathSink;

class CClosePath : public CArray<CPLPoint> {
public:
    CClosePath() = default;
    // Copying takes the points and the used mark; the walk direction is the region engine's
    // working state and stays as it was.
    CClosePath(const CClosePath& other);
    CClosePath& operator=(const CClosePath& other);

    // TRUE for an empty array or a well-formed closed subpath.
    BOOL IsValidClosedFigure() const;
    // TRUE when the point is not enclosed: its signed ray crossings over all edges add up to
    // zero (the nonzero winding rule). A point on the outline may come out either way.
    BOOL IsPointOutside(const CFPoint& point);
    // The signed ray crossings of the point over all edges: twice its winding number.
    int GetRayCrossingSum(const CFPoint& point);
    // The edges that count goes over, in its order, each closing edge as the line or Bezier it
    // is (out is replaced): for a caller that counts many rays over the same path by
    // EdgeRayCrossings, reading the points once.
    void GetRayEdges(std::vector<CPathEdge>& out);
    BOOL FindNodes(const CFPoint& point, CArray<int>* pIndices);
    // Appends one edge as the walker hands edges out (CPathEdge kinds): kMove a moveto at
    // start, kLine a line to p1, kBezier a Bezier to p3, kClosingLine the closing line,
    // kClosingBezier the closing Bezier (controls p1, p2).
    void AppendEdge(int nKind, const CFPoint& start, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);
    // Makes the last point a closepath point; a single point is no path and is removed.
    void Close();
    // Hands the outline to the sink as a figure of the same points does.
    void FeedPath(CPathSink& sink) const;

    int m_nUsed = 0;
    // 1 forward, 0 backward.
    int m_nDirection = kWalkForward;
};

// The closed subpaths of an outline or of the region engine.
class CClosePathList : public CList<CClosePath> {
public:
    CClosePathList() : CList(10) {}
};

// The last point becomes a closepath point; an array of one point is no path and is emptied.
// CClosePath::Close on any point array.
void ClosePointArray(CArray<CPLPoint>* pPoints);

// The signed ray crossings of the point over one edge of CClosePath::GetRayEdges.
int EdgeRayCrossings(const CFPoint& point, const CPathEdge& edge);

// Advances *pIndex to the next node of a closed path; the point count at the end.
void NextClosePathNode(const CArray<CPLPoint>* pPoints, int* pIndex);
