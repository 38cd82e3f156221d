// Where two figures cross, and a figure split at those crossings. A figure is cut into a flat
// array of S_EnvSect records; two such arrays are crossed record against record, each
// crossing written into both records that meet (a point on a straight segment, a parameter on
// a Bezier); the crossings of each record are then ordered and cleaned of those on its ends,
// and the figure is rebuilt with a node at every crossing left. The shape does not change.
//
// The split of every drawing object, the cutting operations and the region engine build on
// these records.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

// One record of a figure cut into segments. A segment starts where the record before it ends
// (m_ptMoveTo of a start record, m_ptLineEnd of a line, m_ptCurveEnd of a Bezier); a closing
// segment ends at m_ptMoveTo. Only the fields of a record's own kind mean anything: the others
// hold what an earlier record of the same figure left there.
class S_EnvSect {
public:
    enum { kStart = 0, kLine = 1, kClosingLine = 2, kBezier = 3, kClosingBezier = 4 };

    int m_nKind = kStart;
    // The figure's first point, in every record of the figure.
    CFPoint m_ptMoveTo;
    CFPoint m_ptLineEnd;
    CFPoint m_ptCtrl1, m_ptCtrl2, m_ptCurveEnd;
    CFPoint m_ptCloseCtrl1, m_ptCloseCtrl2;
    // The region engine's mark of records whose crossings it has computed; the splitting
    // code leaves it alone.
    int m_bCrossDone = 0;
    // Crossings on a straight segment (kLine, kClosingLine) and on a Bezier (kBezier,
    // kClosingBezier).
    CArray<CFPoint> m_CrossPoints;
    CArray<double> m_CrossParams;

    S_EnvSect() = default;
    // A copy starts with m_bCrossDone 0.
    S_EnvSect(const S_EnvSect& other);
    // Takes the kind and the points and appends the other's crossings to its own; the cross
    // mark stays. Every record the splitting code assigns to is new, so this is a copy there.
    S_EnvSect& operator=(const S_EnvSect& other);
    // Moving hands over the whole record, mark included: the record arrays move their
    // elements when they grow or close a gap.
    S_EnvSect(S_EnvSect&& other);
    S_EnvSect& operator=(S_EnvSect&& other);

    // The end of a start record, a line or a Bezier. A closing record ends at its figure's
    // first point, which a record cannot tell reliably: that is reported, and so is an unknown
    // kind, and both give the point of the largest finite coordinates.
    CFPoint GetEndPoint() const;

private:
    // The kind and the seven points.
    void CopyShape(const S_EnvSect& other);
};

// Makes the record the segment of one edge as the walkers hand edges out: 2 line to p1, 3
// Bezier (p1, p2, p3), 4 closing line, 5 closing Bezier (controls p1, p2). FALSE, the record
// as it was, for any other kind.
BOOL SetSectFromEdge(S_EnvSect& record, int nEdgeKind, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);

// Has the record array take room for nRecords more at its next growth instead of growing by
// half its size again and again (each growth moves every record); 0 gives the array back its
// own growth.
void ReserveRecords(CArray<S_EnvSect>& records, INT_PTR nRecords);

// Appends the records of one figure: a start record, then one per segment. A figure without
// points adds nothing.
void FigureToSects(const CFigure* pFigure, CArray<S_EnvSect>* pRecords);
void SetSectsFromFigure(const CFigure* pFigure, CArray<S_EnvSect>* pRecords);
// Every figure in order, each beginning with its own start record.
void PathToSects(const CPath* pPath, CArray<S_EnvSect>* pRecords);

// The pair rules of the crossing searches. Line AB of S against line CD of T: a crossing goes
// to both; along one line each gets the other's ends that lie strictly inside it.
void CrossLineLine(const CFPoint& A, const CFPoint& B, S_EnvSect& S, const CFPoint& C, const CFPoint& D, S_EnvSect& T);
// The curve point of each crossing to the line's points, its parameter to the Bezier's.
void CrossLineBezier(const CFPoint& P0, const CFPoint& P1, const CBezierCoefs& bezier, CArray<CFPoint>& linePoints,
                     CArray<double>& bezierParams);

// Adds every crossing of a segment of a with a segment of b to both records; crossings already
// there are kept. Collinear overlaps give each segment the other's ends that lie strictly
// inside it.
void IntersectSects(CArray<S_EnvSect>* pA, CArray<S_EnvSect>* pB);

// Orders the crossing points of the segment start-end along it and cleans them: none within
// 1e-6 in parameter of another or of an end. Without bDropEnds, points within 1e-10 of an end
// are kept and put exactly on it. A segment without length loses all its points.
void SortSectParams(CFPoint start, CFPoint end, CArray<CFPoint>* pPoints, BOOL bDropEnds);
// The same on the crossing parameters of a Bezier.
void CleanSectParams(CArray<double>* pParams, BOOL bDropEnds);

// Rebuilds the figure(s) of the records with a node at every inner crossing (ordering and
// cleaning each record's crossings in place). out is emptied first.
void SectsToPath(CArray<S_EnvSect>* pRecords, CPath* pOut);

// out receives figure split at its crossings with cutter; with fewer than two points in
// either, out is left as it is.
void SplitFigureByFigure(const CFigure* pFigure, const CFigure* pCutter, CFigure* pOut);

// Reports every non-empty figure of path that does not end with a closepath point.
void CheckPathClosed(const CPath* pPath);
