#include "Dudoviza/geometry/region/mutualcrossings.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgewalker.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

void FigureToEnvSects(const CArray<CPLPoint>& points, CArray<S_EnvSect>& out)
{
    CPathEdgeWalker walker(&points);
    // One working record, as a figure's records are made: the start point stays in it for
    // the subpath's edges.
    S_EnvSect record;
    // A record per point at most: a start record per subpath, one per segment.
    ReserveRecords(out, points.GetSize());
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
    out.RemoveAll();
    // The records are rebuilt as a split figure's are, each subpath as a figure of its own;
    // here they follow each other in one array.
    CPath path;
    SectsToPath(&sects, &path);
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        out.Append(path.m_FigureArray[i].m_PointArray);
}

void InsertMutualCrossings(CArray<CPLPoint>& A, CArray<CPLPoint>& B)
{
    if (A.IsEmpty() || B.IsEmpty())
        return;
    CArray<S_EnvSect> SA, SB;
    FigureToEnvSects(A, SA);
    FigureToEnvSects(B, SB);
    IntersectSects(&SA, &SB);
    EnvSectsToFigure(SA, A);
    EnvSectsToFigure(SB, B);
}
