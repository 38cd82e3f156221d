/*
 * Picks a walk step's end point out of the edge's four by its kind.
 */
#include "Dudoviza/items/pathnodewalk.h"

const CFPoint& CNodeWalkStep::EndPoint() const
{
    switch (edge.kind) {
    case CPathEdge::kMove:
        return edge.p0;
    case CPathEdge::kLine:
    case CPathEdge::kClosingLine:
        return edge.p1;
    default:
        return edge.p3;
    }
}
