// The one way the kernel hands an outline to whoever draws or writes it: a receiver of path
// operators in document coordinates. Figures, paths and closed paths feed their outlines into
// a sink (FeedPath), so that the screen, the PostScript writer and anything else that wants an
// outline need no walk of their own over the typed point arrays.
//
// The operators come in the order of the outline: every subpath begins with MoveTo; CurveTo
// takes the two controls and the end; ClosePath closes the current subpath after its last
// segment (a subpath that closes with a Bezier gets the Bezier to its start, then ClosePath).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/segments.h"

class CPathSink {
public:
    virtual void MoveTo(const CFPoint& point) = 0;
    virtual void LineTo(const CFPoint& point) = 0;
    virtual void CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end) = 0;
    virtual void ClosePath() = 0;

protected:
    ~CPathSink() = default;
};

// Hands one edge of a path walk to the sink: a moveto, a line, a Bezier, and the closing
// ones as their segment (a closing Bezier) and then ClosePath.
void FeedEdge(const CPathEdge& edge, CPathSink& sink);
