// CMeshFill: the cell of a mesh of crossing curves that a pick rectangle encloses, as a closed
// path item. The curves are cut at their crossings into pieces; the pieces that lie inside the
// pick rectangle, freed of those with a loose end, are chained into the cell. The crossings on
// the cell's boundary then become nodes of the curves, so that curves and cell share corners.
//
// Every level of the crossing search is filtered by bounds against the pick rectangle, so the
// work grows with the part of the mesh near the rectangle, not with the square of the mesh.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/gpolyline.h"
#include "platform/core/list.h"
#include "platform/core/types.h"

class CDrawingView;
class CPath;
class CFigure;

// TRUE when b encloses a with no side touching.
BOOL RectStrictlyInside(const CFRect& a, const CFRect& b);
// The point identity of the mesh fill: |dx| < 1e-6 and |dy| < 1e-6.
BOOL IsNearPoint(const CFPoint& a, const CFPoint& b);
// The parameter of q on the segment p0 -> p1, measured along its larger extent; 0 for a
// segment without length.
double SegmentParam(const CFPoint& p0, const CFPoint& p1, const CFPoint& q);
// (1 - t) p0 + t p1.
CFPoint PointAtParam(const CFPoint& p0, const CFPoint& p1, double t);
// Makes a closed single-figure path item start (and end) at the point at pos, drawing the
// same outline; pos then names the new head. An open figure is left alone.
void RestartClosedPolyLine(CPolyLine* pPath, POSITION& pos);

// A crossing on one figure: the segment (index of its start point in the figure) and the
// parameter on it.
class CSectPoint {
public:
    int figure = 0;
    int used = 0;
    int segment = 0;
    double t = 0.0;

    CSectPoint() = default;
    CSectPoint(int nFigure, int nSegment, double dT) : figure(nFigure), segment(nSegment), t(dT) {}
    BOOL IsSame(const CSectPoint& other) const;
};

// A piece of a figure between two consecutive crossings. bClosing marks the piece over a
// closed figure's start, which runs from the last crossing to the first.
class CEdge {
public:
    int figure = 0;
    POSITION end = nullptr;
    BOOL bClosing = FALSE;
    CPolyLine piece;

    CEdge() = default;
    CEdge(const CEdge& other);
    CEdge& operator=(const CEdge& other);
};

class CMeshFill {
public:
    CMeshFill(CDrawingView* pView, const CFRect& rcPick);
    ~CMeshFill();
    CMeshFill(const CMeshFill&) = delete;
    CMeshFill& operator=(const CMeshFill&) = delete;

    // The cell (a new path item, the caller's) or null. The path's figures receive nodes at
    // the cell's crossings.
    CPolyLine* FindCell(CPath& path);

    // One segment of a figure as the search reads it.
    struct Segment {
        int start = 0;
        BOOL bBezier = FALSE;
        CFPoint p[4];
        CFRect bounds;
    };

private:
    void FindCrossings(const CPath& path);
    void AddSegmentCrossings(const CPath& path, int i, const Segment& seg);
    void AddLineCrossings(int i, const Segment& seg, int k, const Segment& other);
    void AddBezierCrossings(int i, const Segment& seg, int k, const Segment& other);
    void AddCrossing(int i, int segI, double tI, int k, int segK, double tK);
    const std::vector<Segment>& SegmentsOf(const CPath& path, int i);
    static void SortCrossings(CList<CSectPoint>& list);
    void BuildEdges(const CPath& path, int i);
    BOOL EdgeWithinSegment(const Segment& seg, const CSectPoint& B, const CSectPoint& C, CPolyLine& piece) const;
    BOOL EdgeAcrossSegments(int i, const CSectPoint& B, const CSectPoint& C, CPolyLine& piece);
    BOOL EdgeAcrossClosing(int i, const CSectPoint& last, const CSectPoint& first, CPolyLine& piece);
    BOOL StartPieceAt(const Segment& seg, double t, CPolyLine& piece) const;
    void EndPieceAt(const Segment& seg, double t, CPolyLine& piece) const;
    BOOL PieceInsidePick(CPolyLine& piece) const;
    void AddEdge(int i, POSITION end, BOOL bClosing, const CPolyLine& piece);
    void PruneDanglingEdges();
    CPolyLine* TraceCell();
    void MarkEdgeUsed(const CEdge& edge);
    void InsertCrossingNodes(CPath& path);
    void InsertFigureNodes(CFigure& figure, int i);
    // Look-up of the edges' end points, so that pruning and tracing need not scan the list.
    using EndKey = std::pair<long long, long long>;
    static EndKey KeyOf(const CFPoint& p);
    void IndexEdgeEnds();
    // The live edges other than nSkip with an end near p, ascending by their place in the list.
    void EdgesNear(const CFPoint& p, int nSkip, std::vector<int>& out) const;
    void RemoveEdge(int nEdge);

    CSectPoint m_current;
    CDrawingView* m_pView = nullptr;
    CFRect m_rcSegment;
    CFRect m_rcFigure;
    CFRect m_rcPick;
    int m_nFigure = 0;
    std::vector<CList<CSectPoint>*> m_Crossings;
    std::vector<CEdge> m_Edges;
    std::vector<BOOL> m_EdgeAlive;
    std::vector<std::vector<Segment>> m_Segments;
    std::vector<BOOL> m_SegmentsRead;
    std::vector<CFRect> m_FigureBounds;
    std::map<EndKey, std::vector<int>> m_EndIndex;
};
