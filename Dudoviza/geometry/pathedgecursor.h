// The one walk over typed points. Every walker of the program reads its points through it:
// it hands out each point (or Bezier triple) as a CPathEdge and applies the damage rules of
// point sequences that come from files in one place. A Bezier triple cut short ends the walk;
// a point of a type with no meaning is stepped over. Which of these a caller reports, or
// treats as the end of its own walk, is the caller's choice.
//
// The walk reads an array (CPathEdgeCursor, positions are indexes), a vector
// (CPointVectorEdgeCursor, indexes too) or a list of path points (CPointListEdgeCursor,
// positions are list positions) with the same grammar.
//
//     CPathEdgeCursor cursor(points);
//     CPathEdge edge;
//     for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) { ... }
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/pointrun.h"
#include "Dudoviza/geometry/segments.h"

// What a step of the walk reads, and how strictly it reads a Bezier triple; the same for
// every point sequence.
class CPathEdgeGrammar {
public:
    // What one step read.
    enum { kStepEnd = 0, kStepEdge = 1, kStepNoMeaning = 2, kStepCutShort = 3 };
    // Loose: any two points after a Bezier point complete its triple. Strict (the path item's
    // lists): control 2 must be a Bezier point and the end a Bezier or closepath point.
    enum { kTriplesLoose = 0, kTriplesStrict = 1 };

    // Whether control 2 and the end (nullptr where the sequence ended) complete a triple.
    static BOOL IsWholeTriple(const CPLPoint* pControl2, const CPLPoint* pEnd, int nTriples);
};

template <class Run>
class TPathEdgeCursor : public CPathEdgeGrammar {
public:
    using Position = typename Run::Position;

    explicit TPathEdgeCursor(const typename Run::Points& points, int nTriples = kTriplesLoose)
        : m_run(points), m_pos(m_run.Begin()), m_nTriples(nTriples)
    {
    }

    // Moves the cursor onto the point at pos of a walk that stands at current in a subpath
    // that began at start.
    void Seek(Position pos, const CFPoint& start, const CFPoint& current);

    // Reads the point at the cursor and moves past it. kStepEdge with the edge it adds: a
    // moveto gives kind kMove (p0 the point); a line, a Bezier and the closing ones start at
    // the current point, and the closing ones end at the subpath start. kStepNoMeaning past a
    // point of a type with no meaning, the edge untouched. kStepEnd past the last point, and
    // kStepCutShort at a Bezier triple cut short, after which the walk is at its end.
    int Next(CPathEdge& edge);

    // The position of the next point to read.
    Position GetIndex() const { return m_pos; }

private:
    int ReadBezier(const CPLPoint& control1, CPathEdge& edge);

    Run m_run;
    Position m_pos;
    int m_nTriples;
    CFPoint m_ptStart;
    CFPoint m_ptCurrent;
};

// Inline: every point a picture draws takes a step.
template <class Run>
inline int TPathEdgeCursor<Run>::Next(CPathEdge& edge)
{
    const CPLPoint* pPoint = m_run.At(m_pos);
    if (pPoint == nullptr)
        return kStepEnd;
    const CPLPoint& p = *pPoint;
    switch (p.type) {
    case PL_MOVETO:
        edge.SetEdge(CPathEdge::kMove, p, CFPoint(), CFPoint(), CFPoint());
        m_ptStart = m_ptCurrent = p;
        break;
    case PL_LINETO:
        edge.SetEdge(CPathEdge::kLine, m_ptCurrent, p, CFPoint(), CFPoint());
        m_ptCurrent = p;
        break;
    case PL_BEZIERTO:
        return ReadBezier(p, edge);
    case PL_CLOSEFIGURE:
        edge.SetEdge(CPathEdge::kClosingLine, m_ptCurrent, m_ptStart, CFPoint(), CFPoint());
        m_ptCurrent = m_ptStart;
        break;
    default:
        m_pos = m_run.After(m_pos);
        return kStepNoMeaning;
    }
    m_pos = m_run.After(m_pos);
    return kStepEdge;
}

using CPathEdgeCursor = TPathEdgeCursor<CPointArrayRun>;
using CPointListEdgeCursor = TPathEdgeCursor<CPointListRun>;
using CPointVectorEdgeCursor = TPathEdgeCursor<CPointVectorRun>;

extern template class TPathEdgeCursor<CPointArrayRun>;
extern template class TPathEdgeCursor<CPointListRun>;
extern template class TPathEdgeCursor<CPointVectorRun>;

// Hands one edge of the walk to a visitor with Move(p), Line(from, to), CloseLine(from, start)
// and Bezier(from, c1, c2, end, bClosing).
template <class Visitor>
void VisitPathEdge(const CPathEdge& edge, Visitor& visitor)
{
    switch (edge.kind) {
    case CPathEdge::kMove:
        visitor.Move(edge.p0);
        break;
    case CPathEdge::kLine:
        visitor.Line(edge.p0, edge.p1);
        break;
    case CPathEdge::kClosingLine:
        visitor.CloseLine(edge.p0, edge.p1);
        break;
    default:
        visitor.Bezier(edge.p0, edge.p1, edge.p2, edge.p3, edge.kind == CPathEdge::kClosingBezier);
        break;
    }
}
