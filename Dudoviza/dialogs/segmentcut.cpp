/*
 * Splits lines and Beziers of a point list where the segment from a to b crosses them.
 * CutPointsBySegment reads the path edge by edge and passes each drawn edge, with the list
 * position noted before the read, to CutLine or CutBezier, which change the list while the cursor
 * is still walking it.
 */
#include "Dudoviza/dialogs/segmentcut.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/plpointlist.h"

namespace {

void InsertBezierPoint(CPLPointList& points, POSITION posBefore, const CFPoint& point)
{
    points.InsertBefore(posBefore, CPLPoint(point, PL_BEZIERTO));
}

void CutLine(CPLPointList& points, POSITION posEnd, const CPathEdge& edge, const CFPoint& a, const CFPoint& b)
{
    CFPoint cross;
    if (SegmentIntersect(a, b, edge.p0, edge.p1, cross) != kSegmentsCross)
        return;
    if (IsSamePoint(cross, edge.p0) || IsSamePoint(cross, edge.p1))
        return;
    points.InsertBefore(posEnd, CPLPoint(cross, PL_LINETO));
}

// posControl1 holds the Bezier's first control, the end follows two points later.
void CutBezier(CPLPointList& points, POSITION posControl1, const CPathEdge& edge, const CFPoint& a, const CFPoint& b)
{
    CBezierCoefs coefs;
    BezierToCoefs(edge.p0, edge.p1, edge.p2, edge.p3, &coefs);
    int nCount = 0;
    double params[3];
    LineBezierIntersect2(a, b, &coefs, nCount, params);
    if (nCount == 0)
        return;
    POSITION posControl2 = posControl1;
    points.GetNext(posControl2);
    POSITION posEnd = posControl2;
    points.GetNext(posEnd);

    // The end parameter of the last piece taken. The loop relies on the parameters rising: one
    // that lies behind prev, or repeats it, is skipped.
    double prev = 0.0;
    bool bTaken = false;
    // With a single cut at 0.4 the first call overwrites the two old controls with those of 0 to
    // 0.4. Its end point q3 is not stored; the call for 0.4 to 1 inserts it as its own q0,
    // followed by its two controls.
    auto takePiece = [&](double t) {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(coefs, prev, t, q0, q1, q2, q3);
        if (!bTaken) {
            static_cast<CFPoint&>(points.GetAt(posControl1)) = q1;
            static_cast<CFPoint&>(points.GetAt(posControl2)) = q2;
            bTaken = true;
        } else {
            InsertBezierPoint(points, posEnd, q0);
            InsertBezierPoint(points, posEnd, q1);
            InsertBezierPoint(points, posEnd, q2);
        }
        prev = t;
    };
    for (int i = 0; i < nCount; ++i) {
        const double t = params[i];
        if (t - prev < kCurveCutEndSlack)
            continue;
        if (1.0 - t < kCurveCutEndSlack)
            break;
        takePiece(t);
    }
    // The closing piece brings in the last cut's node, so it may not be left out once a piece was
    // taken.
    if (bTaken && 1.0 - prev > kCurveCutEndSlack)
        takePiece(1.0);
}

} // namespace

void CutPointsBySegment(CPLPointList& points, const CFPoint& a, const CFPoint& b)
{
    CPointListEdgeCursor cursor(points, CPathEdgeGrammar::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        // Insertions go in front of points still to be read, so the cursor's next position
        // stays where it was.
        const POSITION pos = cursor.GetIndex();
        const int nStep = cursor.Next(edge);
        if (nStep == CPathEdgeGrammar::kStepEnd || nStep == CPathEdgeGrammar::kStepCutShort)
            return;
        if (nStep != CPathEdgeGrammar::kStepEdge)
            continue;
        if (edge.kind == CPathEdge::kLine)
            CutLine(points, pos, edge, a, b);
        else if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier)
            CutBezier(points, pos, edge, a, b);
    }
}
