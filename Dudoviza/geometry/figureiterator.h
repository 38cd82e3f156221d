// The segment walker over a figure:
//
//     CFigureIterator it(&figure, 0);
//     while (it.GetSegment(&kind, &start, &p1, &p2, &p3)) { ...; it.Next(); }
//
// Segment kinds are those of CPathEdge: kLine (p1 its end), kBezier (p1, p2 controls, p3
// end), kClosingLine (p1 = pt[0]), kClosingBezier (p3 = pt[0]). The steps are those of
// pointsteps.h, read through the one path walk.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/types.h"

class CFigure;

class CFigureIterator {
public:
    CFigureIterator() = default;
    CFigureIterator(const CFigure* pFigure, int nIndex) { Init(pFigure, nIndex); }
    void Init(const CFigure* pFigure, int nIndex);

    // The segment that starts at the current point; FALSE past the last one.
    BOOL GetSegment(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3) const;
    // Moves to the start of the next segment (the point count after the closing one).
    BOOL Next();
    int GetIndex() const { return m_nIndex; }
    // The start of the segment that ends at the current point, or -1.
    int GetPrevIndex();
    BOOL GetPrevSegment(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3);
    // The same two as CPathEdge records.
    BOOL GetEdge(CPathEdge& out) const { return GetSegment(&out.kind, &out.p0, &out.p1, &out.p2, &out.p3); }
    BOOL GetPrevEdge(CPathEdge& out) { return GetPrevSegment(&out.kind, &out.p0, &out.p1, &out.p2, &out.p3); }

private:
    const CFigure* m_pFigure = nullptr;
    int m_nIndex = 0;
    int m_nPrevIndex = -1;
};
