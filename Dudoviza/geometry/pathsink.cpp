/*
 * Turns one walked edge into sink operators; only a moveto passes on p0, so edges must be fed in
 * walk order.
 */
#include "Dudoviza/geometry/pathsink.h"

void FeedEdge(const CPathEdge& edge, CPathSink& sink)
{
    switch (edge.kind) {
    case CPathEdge::kMove:
        sink.MoveTo(edge.p0);
        break;
    case CPathEdge::kLine:
        sink.LineTo(edge.p1);
        break;
    case CPathEdge::kBezier:
        sink.CurveTo(edge.p1, edge.p2, edge.p3);
        break;
    case CPathEdge::kClosingBezier:
        sink.CurveTo(edge.p1, edge.p2, edge.p3);
        sink.ClosePath();
        break;
    case CPathEdge::kClosingLine:
        // No LineTo goes first: ClosePath itself stands for the closing line.
        sink.ClosePath();
        break;
    default:
        break;
    }
}
