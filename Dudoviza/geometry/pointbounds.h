// The bounds a path item's points give (CPolyLine's, and the curves a text would become): the
// first moveto opens them, each further moveto and line end and each Bezier curve's exact
// extent widen them, and a closing line adds nothing (it ends at the figure's start). Before
// the first moveto the bounds are the empty rectangle at 0, 0, which a line end still widens
// and the first moveto replaces.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/pathedgecursor.h"

#include <vector>

// A visitor of the path walk (VisitPathEdge).
class CPathPointBounds {
public:
    void Move(const CFPoint& p)
    {
        if (m_bFirst)
            m_rect.SetRect(p.x, p.y, p.x, p.y);
        else
            m_rect.IncludePoint(p.x, p.y);
        m_bFirst = FALSE;
    }
    void Line(const CFPoint&, const CFPoint& p) { m_rect.IncludePoint(p.x, p.y); }
    void Bezier(const CFPoint& from, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, BOOL)
    {
        m_rect.IncludeRect(BezierBoundingRect(from, c1, c2, end));
    }
    void CloseLine(const CFPoint&, const CFPoint&) {}

    const CFRect& Rect() const { return m_rect; }
    // Whether a moveto has opened the bounds.
    BOOL HasMoved() const { return !m_bFirst; }

private:
    CFRect m_rect;
    BOOL m_bFirst = TRUE;
};

// Hands the edges of points gathered in a vector to the visitor, read as the path item reads
// its list: triples strictly, a point of a type with no meaning stepped over, a Bezier triple
// cut short ending the walk.
template <class Visitor>
void VisitPathItemPoints(const std::vector<CPLPoint>& points, Visitor& visitor)
{
    CPointVectorEdgeCursor cursor(points, CPointVectorEdgeCursor::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        const int step = cursor.Next(edge);
        if (step == CPointVectorEdgeCursor::kStepEnd || step == CPointVectorEdgeCursor::kStepCutShort)
            return;
        if (step == CPointVectorEdgeCursor::kStepEdge)
            VisitPathEdge(edge, visitor);
    }
}
