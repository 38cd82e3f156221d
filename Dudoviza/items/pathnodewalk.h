// The walk of a path item's point list by node, with list positions: node editing keeps
// positions, so its hit tests, rectangle selection and relocation need, beside each edge of
// the path walk (pathedgecursor.h), where its points sit and which figure they belong to.
//
// A close point is never a node: it ends its figure and is reported only as the end of a
// closing edge.
#pragma once

#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "platform/core/types.h"

// One edge of the walk. For a Bezier the controls are at posFirst and the point after it.
class CNodeWalkStep {
public:
    CPathEdge edge;
    // The first and the last point of the edge: the moveto for a move; the node (or the close
    // point of a closing edge) is posLast.
    POSITION posFirst = nullptr;
    POSITION posLast = nullptr;
    // The node where the edge starts (null for a move) and the figure's moveto.
    POSITION posStartNode = nullptr;
    POSITION posFigureStart = nullptr;

    BOOL IsMove() const { return edge.kind == CPathEdge::kMove; }
    BOOL IsClosing() const { return edge.kind == CPathEdge::kClosingLine || edge.kind == CPathEdge::kClosingBezier; }
    BOOL IsBezier() const { return edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier; }
    // The node the edge ends at, null for a closing edge (it ends at the figure's moveto).
    POSITION EndNode() const { return IsClosing() ? nullptr : posLast; }
    // The document point of that node (a move's own point).
    const CFPoint& EndPoint() const;
};

// A figure as it ended: its moveto, its last point (the close point of a closed figure) and
// its last node before the closing segment.
class CNodeWalkFigure {
public:
    POSITION posStart = nullptr;
    POSITION posEnd = nullptr;
    POSITION posLastNode = nullptr;
};

// visitor.Edge(const CNodeWalkStep&) for every edge, and visitor.FigureEnd(const
// CNodeWalkFigure&) after each figure's last edge (also at the end of the list). A visitor
// with a Done() member ends the walk at a figure's end once Done() is true. Damaged triples
// end the walk, points of no meaning are skipped, as every path item walk does.
template <class Visitor>
void WalkPathNodes(const CPLPointList& list, Visitor& visitor)
{
    CPointListEdgeCursor cursor(list, CPathEdgeGrammar::kTriplesStrict);
    CNodeWalkStep step;
    CNodeWalkFigure figure;
    POSITION posNode = nullptr;
    auto endFigure = [&]() {
        if (figure.posStart != nullptr)
            visitor.FigureEnd(figure);
        figure = CNodeWalkFigure();
    };
    for (;;) {
        const POSITION at = cursor.GetIndex();
        const int nStep = cursor.Next(step.edge);
        if (nStep == CPathEdgeGrammar::kStepEnd || nStep == CPathEdgeGrammar::kStepCutShort)
            break;
        if (nStep != CPathEdgeGrammar::kStepEdge)
            continue;
        POSITION last = cursor.GetIndex();
        if (last != nullptr)
            list.GetPrev(last);
        else
            last = list.GetTailPosition();
        if (step.edge.kind == CPathEdge::kMove) {
            endFigure();
            if constexpr (requires { visitor.Done(); }) {
                if (visitor.Done())
                    return;
            }
            figure.posStart = at;
            figure.posEnd = at;
            figure.posLastNode = at;
            posNode = nullptr;
        }
        step.posFirst = at;
        step.posLast = last;
        step.posStartNode = posNode;
        step.posFigureStart = figure.posStart;
        visitor.Edge(step);
        figure.posEnd = last;
        if (!step.IsClosing()) {
            posNode = last;
            figure.posLastNode = last;
        }
    }
    endFigure();
}
