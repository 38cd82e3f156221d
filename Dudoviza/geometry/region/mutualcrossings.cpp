#include "Dudoviza/geometry/region/mutualcrossings.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgewalker.h"
#include "Dudoviza/geometry/region/unionworkspace.h"
#include "Dudoviza/geometry/sectsegments.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

#include <algorithm>

namespace {

// At least as many records as the figure's edges take: a start record and a closing edge per
// subpath, a record per other point, and one per Bezier, whose three points are Bezier points
// but for a last one of another kind. A close count keeps the block small enough to be filled
// from memory the union's other steps gave back.
INT_PTR CountEdgeRecords(const CArray<CPLPoint>& points)
{
    const auto count = [&](int nType) {
        return static_cast<INT_PTR>(std::count_if(points.begin(), points.end(), [&](const CPLPoint& p) { return p.type == nType; }));
    };
    const INT_PTR nMoves = count(PL_MOVETO), nBeziers = count(PL_BEZIERTO);
    const INT_PTR nOthers = points.GetSize() - nMoves - nBeziers;
    return 2 * nMoves + nOthers + (nBeziers + nOthers + 2) / 3 + 1;
}

} // namespace

void FigureToEnvSects(const CArray<CPLPoint>& points, CArray<S_EnvSect>& out)
{
    CPathEdgeWalker walker(&points);
    // One working record, as a figure's records are made: the start point stays in it for
    // the subpath's edges.
    S_EnvSect record;
    ReserveRecords(out, CountEdgeRecords(points));
    int nKind = CPathEdge::kEnd;
    CFPoint p0, p1, p2, p3;
    for (INT_PTR nGuard = 0; nGuard <= 2 * points.GetSize() && walker.GetEdge(nKind, p0, p1, p2, p3); ++nGuard) {
        if (nKind == CPathEdgeWalker::kStart) {
            record.m_nKind = S_EnvSect::kStart;
            record.m_ptMoveTo = p0;
        } else if (!SetSectFromEdge(record, nKind, p1, p2, p3)) {
            ASSERT(!"an edge of an unknown kind");
            continue;
        }
        out.Add(record);
    }
    ReserveRecords(out, 0);
}

void EnvSectsToFigure(CArray<S_EnvSect>& sects, CArray<CPLPoint>& out)
{
    // The records are rebuilt as a split figure's are, each subpath as a figure of its own;
    // here they follow each other in one array, written into out's block where it is large
    // enough.
    CPath path;
    SectsToPath(&sects, &path);
    INT_PTR nPoints = 0;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        nPoints += path.m_FigureArray[i].m_PointArray.GetSize();
    if (nPoints == 0) {
        out.RemoveAll();
        return;
    }
    out.SetSize(nPoints);
    INT_PTR nAt = 0;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CArray<CPLPoint>& points = path.m_FigureArray[i].m_PointArray;
        for (INT_PTR j = 0; j < points.GetSize(); ++j)
            out[nAt++] = points[j];
    }
}

void InsertMutualCrossings(CArray<CPLPoint>& A, CArray<CPLPoint>& B)
{
    CUnionWorkspace room(CUnionWorkspace::kOneUnion);
    InsertMutualCrossings(A, B, room);
}

void InsertMutualCrossings(CArray<CPLPoint>& A, CArray<CPLPoint>& B, CUnionWorkspace& room)
{
    CArray<S_EnvSect>& SA = room.m_SectsA;
    CArray<S_EnvSect>& SB = room.m_SectsB;
    EmptyKeepingRoom(SA);
    EmptyKeepingRoom(SB);
    if (A.IsEmpty() || B.IsEmpty())
        return;
    FigureToEnvSects(A, SA);
    FigureToEnvSects(B, SB);
    IntersectSects(&SA, &SB, room.m_Crossing);
    room.SearchDone();
    EnvSectsToFigure(SA, A);
    EnvSectsToFigure(SB, B);
    room.CrossingsDone();
}
