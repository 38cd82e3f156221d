// The one walk over a typed point array. Every walker of the program reads its points through
// it: it hands out each point (or Bezier triple) as a CPathEdge and applies the damage rules
// of point arrays that come from files in one place. A Bezier triple cut short by the end of
// the array ends the walk; a point of a type with no meaning is stepped over. Which of these
// a caller reports, or treats as the end of its own walk, is the caller's choice.
//
//     CPathEdgeCursor cursor(points);
//     CPathEdge edge;
//     for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) { ... }
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"

class CPathEdgeCursor {
public:
    // What one step read.
    enum { kStepEnd = 0, kStepEdge = 1, kStepNoMeaning = 2, kStepCutShort = 3 };

    explicit CPathEdgeCursor(const CArray<CPLPoint>& points) : m_pPoints(&points) {}

    // Moves the cursor onto point i of a walk that stands at current in a subpath that began
    // at start.
    void Seek(INT_PTR i, const CFPoint& start, const CFPoint& current);

    // Reads the point at the cursor and moves past it. kStepEdge with the edge it adds: a
    // moveto gives kind kMove (p0 the point); a line, a Bezier and the closing ones start at
    // the current point, and the closing ones end at the subpath start. kStepNoMeaning past a
    // point of a type with no meaning, the edge untouched. kStepEnd past the last point, and
    // kStepCutShort at a Bezier triple cut short, after which the walk is at its end.
    int Next(CPathEdge& edge);

    // The index of the next point to read.
    INT_PTR GetIndex() const { return m_nIndex; }

private:
    void ReadBezier(CPathEdge& edge);

    const CArray<CPLPoint>* m_pPoints;
    INT_PTR m_nIndex = 0;
    CFPoint m_ptStart;
    CFPoint m_ptCurrent;
};
