#include "Dudoviza/geometry/mutualcrossings.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgewalker.h"
#include "platform/core/debug.h"

void FigureToEnvSects(const CArray<CPLPoint>& points, CArray<S_EnvSect>& out)
{
    CPathEdgeWalker walker(&points);
    // One working record, as a figure's records are made: the start point stays in it for
    // the subpath's edges.
    S_EnvSect record;
    int nKind = 0;
    CFPoint p0, p1, p2, p3;
    for (INT_PTR nGuard = 0; nGuard <= 2 * points.GetSize() && walker.GetEdge(nKind, p0, p1, p2, p3); ++nGuard) {
        switch (nKind) {
        case CPathEdgeWalker::kStart:
            record.m_nKind = S_EnvSect::kStart;
            record.m_ptMoveTo = p0;
            break;
        case CPathEdgeWalker::kLine:
            record.m_nKind = S_EnvSect::kLine;
            record.m_ptLineEnd = p1;
            break;
        case CPathEdgeWalker::kBezier:
            record.m_nKind = S_EnvSect::kBezier;
            record.m_ptCtrl1 = p1;
            record.m_ptCtrl2 = p2;
            record.m_ptCurveEnd = p3;
            break;
        case CPathEdgeWalker::kClosingLine:
            record.m_nKind = S_EnvSect::kClosingLine;
            break;
        case CPathEdgeWalker::kClosingBezier:
            record.m_nKind = S_EnvSect::kClosingBezier;
            record.m_ptCloseCtrl1 = p1;
            record.m_ptCloseCtrl2 = p2;
            break;
        default:
            ASSERT(!"an edge of an unknown kind");
            continue;
        }
        out.Add(record);
    }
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
