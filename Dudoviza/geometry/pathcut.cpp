#include "Dudoviza/geometry/pathcut.h"

#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/edgeappend.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

namespace {

BOOL CutEdgeAt(const CFigureIterator& it, CPathEdge& e)
{
    return it.GetSegment(&e.kind, &e.p0, &e.p1, &e.p2, &e.p3);
}

BOOL GetPrevEdge(CFigureIterator& it, CPathEdge& e)
{
    return it.GetPrevSegment(&e.kind, &e.p0, &e.p1, &e.p2, &e.p3);
}

void Reverse(CPathEdge& e)
{
    ReverseEdge(e.kind, e.p0, e.p1, e.p2, e.p3);
}

CFPoint FirstPoint(const CFigure& f)
{
    return f.m_PointArray[0];
}

CFPoint LastPoint(const CFigure& f)
{
    return f.m_PointArray[f.m_PointArray.GetSize() - 1];
}

// The points of piece from its second point on: piece starts where target ends.
void AppendTail(CFigure& target, const CFigure& piece)
{
    for (INT_PTR i = 1; i < piece.m_PointArray.GetSize(); ++i)
        target.m_PointArray.Add(piece.m_PointArray[i]);
}

// The last piece of a figure. When the figure is closed and its first stretch was kept, the
// piece ends on the figure's first point where this figure's first piece begins: the two are
// one stretch over the first point and become one piece in the first one's place.
void FinishPieces(const CFigure& F, CFigure& piece, CPath* pOut, INT_PTR nFirst, BOOL bStartKept)
{
    if (piece.m_PointArray.IsEmpty())
        return;
    if (bStartKept && F.IsClosed() && pOut->m_FigureArray.GetSize() > nFirst) {
        CFigure& first = pOut->m_FigureArray[nFirst];
        const CFPoint start = FirstPoint(F);
        const BOOL bEndsAtStart = IsSamePoint(LastPoint(piece), start);
        const BOOL bFirstBegins = IsSamePoint(FirstPoint(first), start);
        // A figure that starts on an open cutter may end its last kept stretch elsewhere:
        // pieces that do not meet there are not one stretch and stay apart.
        if (bEndsAtStart && bFirstBegins) {
            AppendTail(piece, first);
            first = piece;
            return;
        }
    }
    pOut->m_FigureArray.Add(piece);
}

// The last point of a joined figure becomes its closepath point.
void CloseJoined(CFigure& R)
{
    CArray<CPLPoint>& pts = R.m_PointArray;
    pts[pts.GetSize() - 1].type = PL_CLOSEFIGURE;
}

BOOL EndsOnStart(const CFigure& R)
{
    return IsSamePoint(LastPoint(R), FirstPoint(R));
}

// The side of an edge E that leaves a node of an open cutter, from the cutter's edge arriving
// there (reversed, pP) and the one leaving it (pN): 1 or 2, 3 or 4 along the arriving or the
// leaving edge, 0 when it cannot be told.
int SideAtCutterNode(const CPathEdge* pP, const CPathEdge* pN, const CPathEdge& E)
{
    if (pP != nullptr && pN != nullptr)
        return EdgeSideOfPair(*pP, *pN, E);
    if (pP != nullptr) {
        switch (CompareEdges(*pP, E)) {
        case 1:
            return 1;
        case -1:
            return 2;
        case 0:
            return 3;
        default:
            return 0;
        }
    }
    if (pN != nullptr) {
        switch (CompareEdges(*pN, E)) {
        case -1:
            return 1;
        case 1:
            return 2;
        case 0:
            return 4;
        default:
            return 0;
        }
    }
    ASSERT(!"a cutter node without edges");
    return 0;
}

} // namespace

void CutPathByFigure(const CPath* pPath, const CFigure* pCutter, CPath* pOut, int nKeepSide, int bJoin)
{
    if (pPath->m_FigureArray.IsEmpty())
        return;
    pOut->m_FigureArray.RemoveAll();
    for (INT_PTR i = 0; i < pPath->m_FigureArray.GetSize(); ++i)
        CutFigureByFigure(&pPath->m_FigureArray[i], pCutter, pOut, nKeepSide, bJoin);
}

void CutFigureByFigure(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide, int bJoin)
{
    ASSERT(nKeepSide == 0 || nKeepSide == 1);
    if (pFigure->m_PointArray.GetSize() < 2 || pCutter->m_PointArray.GetSize() < 2)
        return;
    CArray<S_EnvSect> figureRecords, cutterRecords;
    FigureToSects(pFigure, &figureRecords);
    FigureToSects(pCutter, &cutterRecords);
    IntersectSects(&figureRecords, &cutterRecords);
    CPath splitFigure, splitCutter;
    SectsToPath(&figureRecords, &splitFigure);
    SectsToPath(&cutterRecords, &splitCutter);
    ASSERT(splitFigure.m_FigureArray.GetSize() == 1 && splitCutter.m_FigureArray.GetSize() == 1);
    if (splitFigure.m_FigureArray.GetSize() != 1 || splitCutter.m_FigureArray.GetSize() != 1)
        return;
    const CFigure& F = splitFigure.m_FigureArray[0];
    const CFigure& C = splitCutter.m_FigureArray[0];

    if (C.IsClosed()) {
        CClosePath cutter;
        cutter.Copy(C.m_PointArray);
        // An open figure has no inside to close along the cutter.
        if (!F.IsClosed())
            bJoin = 0;
        if (bJoin && nKeepSide == 1)
            JoinOutsidePieces(&F, &cutter, pOut);
        else if (bJoin && nKeepSide == 0)
            JoinInsidePieces(&F, &cutter, pOut);
        else if (!bJoin)
            CutFigureByClosePath(&F, &cutter, pOut, nKeepSide);
        return;
    }
    if (bJoin)
        JoinOpenCutPieces(&F, &C, pOut, nKeepSide);
    else
        CutFigureByOpenFigure(&F, &C, pOut, nKeepSide);
}

void CutFigureByClosePath(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut, int nKeepSide)
{
    const INT_PTR nFirst = pOut->m_FigureArray.GetSize();
    CFigure piece;
    BOOL bFirstKept = TRUE;
    BOOL bFirstEdge = TRUE;
    CFigureIterator it(pFigure, 0);
    CPathEdge e;
    while (CutEdgeAt(it, e)) {
        const int nOutside = pCutter->IsPointOutside(EdgeMidPoint(e)) ? 1 : 0;
        if (nOutside == nKeepSide) {
            AppendEdgeToFigure(&piece, e);
        } else {
            if (bFirstEdge)
                bFirstKept = FALSE;
            if (!piece.m_PointArray.IsEmpty()) {
                pOut->m_FigureArray.Add(piece);
                piece.m_PointArray.RemoveAll();
                // A kept stretch ends where the figure crosses into the cutter or out of it.
                CArray<int> nodes;
                ASSERT(pCutter->FindNodes(e.p0, &nodes));
            }
        }
        bFirstEdge = FALSE;
        if (!it.Next())
            break;
    }
    FinishPieces(*pFigure, piece, pOut, nFirst, bFirstKept);
}

void TraceAlongClosePath(CFigure* pPiece, CClosePath* pRegion, CClosePath* pCutter, CFPoint from, CFPoint to)
{
    CArray<int> toNodes, fromNodes;
    if (!pCutter->FindNodes(to, &toNodes) || !pCutter->FindNodes(from, &fromNodes))
        return;
    CClosePathWalker walker(pCutter, 0, 1);
    BOOL bFound = FALSE;
    for (INT_PTR i = 0; i < fromNodes.GetSize() && !bFound; ++i) {
        const int k = fromNodes[i];
        walker.Init(pCutter, k, 1);
        CPathEdge e;
        e.kind = CPathEdge::kEnd;
        walker.GetEdgeForward(&e.kind, &e.p0, &e.p1, &e.p2, &e.p3);
        if (e.kind != CPathEdge::kEnd && !pRegion->IsPointOutside(EdgeMidPoint(e))) {
            bFound = TRUE;
            break;
        }
        e.kind = CPathEdge::kEnd;
        walker.GetEdgeBackward(&e.kind, &e.p0, &e.p1, &e.p2, &e.p3);
        if (e.kind != CPathEdge::kEnd && !pRegion->IsPointOutside(EdgeMidPoint(e))) {
            walker.Init(pCutter, k, 0);
            bFound = TRUE;
        }
    }
    if (!bFound)
        return;
    // Every edge of the cutter is passed at most once before the walk comes to to.
    for (INT_PTR nSteps = 0; nSteps <= pCutter->GetSize(); ++nSteps) {
        CPathEdge e;
        e.kind = CPathEdge::kEnd;
        walker.GetEdge(&e.kind, &e.p0, &e.p1, &e.p2, &e.p3);
        if (e.kind == CPathEdge::kEnd || IsSamePoint(e.p0, to))
            return;
        AppendEdgeToFigure(pPiece, e);
        walker.Step();
    }
}

void JoinOutsidePieces(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut)
{
    ASSERT(pFigure->IsClosed());
    CPath pieces;
    CutFigureByClosePath(pFigure, pCutter, &pieces, 1);
    const INT_PTR n = pieces.m_FigureArray.GetSize();
    if (n == 0)
        return;
    CFigure R = pieces.m_FigureArray[0];
    CClosePath region;
    region.Copy(pFigure->m_PointArray);
    for (INT_PTR i = 0; i < n; ++i) {
        const BOOL bLast = i == n - 1;
        const CFPoint target = bLast ? FirstPoint(R) : FirstPoint(pieces.m_FigureArray[i + 1]);
        TraceAlongClosePath(&R, &region, pCutter, LastPoint(R), target);
        if (!bLast)
            AppendTail(R, pieces.m_FigureArray[i + 1]);
    }
    ASSERT(R.m_PointArray[R.m_PointArray.GetSize() - 1].type == PL_CLOSEFIGURE || EndsOnStart(R));
    CloseJoined(R);
    pOut->m_FigureArray.Add(R);
}

void JoinInsidePieces(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut)
{
    ASSERT(pFigure->IsClosed());
    CPath pieces;
    CutFigureByClosePath(pFigure, pCutter, &pieces, 0);
    const INT_PTR n = pieces.m_FigureArray.GetSize();
    if (n == 0)
        return;
    CFigure R = pieces.m_FigureArray[0];
    CFPoint last = LastPoint(R);
    CClosePath region;
    region.Copy(pFigure->m_PointArray);
    for (INT_PTR i = 1; i < n; ++i) {
        const CFigure& piece = pieces.m_FigureArray[i];
        if (piece.m_PointArray.GetSize() < 2)
            continue;
        TraceAlongClosePath(&R, &region, pCutter, last, FirstPoint(piece));
        AppendTail(R, piece);
        last = LastPoint(piece);
    }
    if (EndsOnStart(R))
        CloseJoined(R);
    if (R.m_PointArray[R.m_PointArray.GetSize() - 1].type != PL_CLOSEFIGURE)
        TraceAlongClosePath(&R, &region, pCutter, LastPoint(R), FirstPoint(R));
    if (R.m_PointArray.GetSize() < 2)
        return;
    if (EndsOnStart(R))
        CloseJoined(R);
    pOut->m_FigureArray.Add(R);
}

void CutFigureByOpenFigure(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide)
{
    if (pFigure->m_PointArray.GetSize() < 2)
        return;
    const int nKeptSide = nKeepSide == 1 ? 1 : nKeepSide == 0 ? 2 : -1;
    const INT_PTR nFirst = pOut->m_FigureArray.GetSize();
    CFigure piece;
    BOOL bStartKept = TRUE;
    BOOL bFirstNode = TRUE;
    BOOL bDropping = FALSE;
    CFigureIterator it(pFigure, 0);
    CPathEdge E;
    for (; CutEdgeAt(it, E); it.Next()) {
        CArray<int, int> nodes;
        if (!pCutter->FindNodes(E.p0.x, E.p0.y, nodes)) {
            if (!bDropping)
                AppendEdgeToFigure(&piece, E);
            continue;
        }
        // The cutter's edges at its lowest node here, both leaving the node.
        const int k = nodes[0];
        CPathEdge P, N;
        CFigureIterator ci(pCutter, k);
        const BOOL bP = GetPrevEdge(ci, P);
        if (bP)
            Reverse(P);
        ci.Init(pCutter, k);
        const BOOL bN = CutEdgeAt(ci, N);
        const CPathEdge* pP = bP ? &P : nullptr;
        const CPathEdge* pN = bN ? &N : nullptr;

        if (bFirstNode) {
            // The side on which the figure arrives at its first crossing tells whether the
            // stretch before it is kept.
            bFirstNode = FALSE;
            CFigureIterator fi(pFigure, it.GetIndex());
            CPathEdge B;
            if (GetPrevEdge(fi, B)) {
                Reverse(B);
                const int s = SideAtCutterNode(pP, pN, B);
                if ((s == 1 && nKeepSide == 0) || (s == 2 && nKeepSide == 1)) {
                    piece.m_PointArray.RemoveAll();
                    bStartKept = FALSE;
                } else if (s != 1 && s != 2) {
                    // Arriving along the cutter says nothing about the side.
                    if (!bDropping)
                        AppendEdgeToFigure(&piece, E);
                    continue;
                }
            }
        }

        const int s = SideAtCutterNode(pP, pN, E);
        if (s == nKeptSide) {
            bDropping = FALSE;
            if (!piece.m_PointArray.IsEmpty()) {
                pOut->m_FigureArray.Add(piece);
                piece.m_PointArray.RemoveAll();
            }
            AppendEdgeToFigure(&piece, E);
        } else if (s == 1 || s == 2) {
            bDropping = TRUE;
        } else if (!bDropping) {
            AppendEdgeToFigure(&piece, E);
        }
    }
    FinishPieces(*pFigure, piece, pOut, nFirst, bStartKept);
}

void TraceAlongOpenFigure(CFigure* pPiece, const CFigure* /*pFigure*/, const CFigure* pCutter, CFPoint from, CFPoint to)
{
    CArray<int, int> fromNodes, toNodes;
    const BOOL bFrom = pCutter->FindNodes(from.x, from.y, fromNodes);
    const BOOL bTo = pCutter->FindNodes(to.x, to.y, toNodes);
    ASSERT(bFrom && bTo);
    if (!bFrom || !bTo)
        return;
    const int i1 = fromNodes[0], i2 = toNodes[0];
    if (i1 <= i2) {
        CFigureIterator it(pCutter, i1);
        CPathEdge e;
        while (it.GetIndex() < i2 && CutEdgeAt(it, e)) {
            AppendEdgeToFigure(pPiece, e);
            if (!it.Next())
                break;
        }
        return;
    }
    // Backwards: each step goes to the start of the edge that ends at the current node, so
    // the index falls with every step.
    for (int nCurrent = i1; nCurrent > i2;) {
        CFigureIterator it(pCutter, nCurrent);
        CPathEdge e;
        const int nPrev = it.GetPrevIndex();
        if (nPrev < 0 || !GetPrevEdge(it, e))
            return;
        Reverse(e);
        AppendEdgeToFigure(pPiece, e);
        nCurrent = nPrev;
    }
}

void JoinOpenCutPieces(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide)
{
    CPath pieces;
    CutFigureByOpenFigure(pFigure, pCutter, &pieces, nKeepSide);
    const INT_PTR n = pieces.m_FigureArray.GetSize();
    if (n == 0)
        return;
    CFigure R = pieces.m_FigureArray[0];
    CFPoint last = LastPoint(R);
    for (INT_PTR i = 1; i < n; ++i) {
        const CFigure& piece = pieces.m_FigureArray[i];
        if (piece.m_PointArray.GetSize() < 2)
            continue;
        TraceAlongOpenFigure(&R, pFigure, pCutter, last, FirstPoint(piece));
        AppendTail(R, piece);
        last = LastPoint(piece);
    }
    if (pFigure->IsClosed()) {
        if (EndsOnStart(R))
            CloseJoined(R);
        if (R.m_PointArray[R.m_PointArray.GetSize() - 1].type != PL_CLOSEFIGURE)
            TraceAlongOpenFigure(&R, pFigure, pCutter, LastPoint(R), FirstPoint(R));
    }
    if (R.m_PointArray.GetSize() < 2)
        return;
    if (EndsOnStart(R))
        CloseJoined(R);
    pOut->m_FigureArray.Add(R);
}
