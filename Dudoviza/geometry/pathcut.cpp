#include "Dudoviza/geometry/pathcut.h"

#include "Dudoviza/geometry/closepathqueries.h"
#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/edgeappend.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/nodemap.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

#include <memory>
#include <vector>

namespace {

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
// there (reversed, pP) and the one leaving it (pN): side 1 (kSideOutOfSector) or side 2
// (kSideInSector), kSideAlongFirst or kSideAlongSecond along the arriving or the leaving
// edge, kSideUnknown when it cannot be told.
// No side of an open cutter: what an nKeepSide of no meaning keeps and drops.
constexpr int kNoCutterSide = -1;

// The side of an open cutter that nKeepSide keeps (side 1 outside, side 2 inside), and the
// one it drops.
int KeptSideOf(int nKeepSide)
{
    if (nKeepSide == kKeepOutside)
        return kSideOutOfSector;
    return nKeepSide == kKeepInside ? kSideInSector : kNoCutterSide;
}

int DroppedSideOf(int nKeepSide)
{
    if (nKeepSide == kKeepOutside)
        return kSideInSector;
    return nKeepSide == kKeepInside ? kSideOutOfSector : kNoCutterSide;
}

// Whether a side is one of the cutter's two sides, not along it or unknown.
BOOL IsCutterSide(int nSide)
{
    return nSide == kSideOutOfSector || nSide == kSideInSector;
}

int SideAtCutterNode(const CPathEdge* pP, const CPathEdge* pN, const CPathEdge& E)
{
    if (pP != nullptr && pN != nullptr)
        return EdgeSideOfPair(*pP, *pN, E);
    if (pP != nullptr) {
        switch (CompareEdges(*pP, E)) {
        case kEdgeAFirst:
            return kSideOutOfSector;
        case kEdgeBFirst:
            return kSideInSector;
        case kEdgesAlike:
            return kSideAlongFirst;
        default:
            return kSideUnknown;
        }
    }
    if (pN != nullptr) {
        switch (CompareEdges(*pN, E)) {
        case kEdgeBFirst:
            return kSideOutOfSector;
        case kEdgeAFirst:
            return kSideInSector;
        case kEdgesAlike:
            return kSideAlongSecond;
        default:
            return kSideUnknown;
        }
    }
    ASSERT(!"a cutter node without edges");
    return kSideUnknown;
}

// The nodes of an open cutter by position, as CFigure::FindNodes finds them.
void MapFigureNodes(const CFigure& figure, CNodeMap& map)
{
    const int n = static_cast<int>(figure.m_PointArray.GetSize());
    for (int i = 0; i < n; NextNodeIndex(figure, i))
        map.Add(figure.m_PointArray[i], 0, i);
    map.Finish();
}

BOOL FindMappedNodes(const CNodeMap& map, const CFPoint& point, CArray<int, int>& indices)
{
    std::vector<SNodeRef> found;
    map.Find(point, found);
    indices.RemoveAll();
    for (const SNodeRef& r : found)
        indices.Add(r.nIndex);
    return !indices.IsEmpty();
}

bool IsBezierKind(int nKind)
{
    return nKind == CPathEdge::kBezier || nKind == CPathEdge::kClosingBezier;
}

// Two edges from one point that are one curve: lines to the same end, or Beziers with the same
// controls and end.
BOOL IsSameEdge(const CPathEdge& a, const CPathEdge& b)
{
    if (IsBezierKind(a.kind) != IsBezierKind(b.kind) || !IsSamePoint(a.p0, b.p0))
        return FALSE;
    if (!IsBezierKind(a.kind))
        return IsSamePoint(a.p1, b.p1);
    return IsSamePoint(a.p1, b.p1) && IsSamePoint(a.p2, b.p2) && IsSamePoint(a.p3, b.p3);
}

// An edge of a split figure that is an edge of a split closed path, either way round, where
// nodes holds the path's nodes at the edge's start: it lies on that path's boundary, where the
// inside test of its middle may answer either way.
BOOL RunsAlongFrom(const CPathEdge& e, const CClosePathQueries& path, const CArray<int>& nodes)
{
    for (INT_PTR i = 0; i < nodes.GetSize(); ++i) {
        CClosePathWalker walker(&path.GetPath(), nodes[i], kWalkForward);
        CPathEdge along;
        if (walker.GetEdgeForward(along) && IsSameEdge(e, along))
            return TRUE;
        if (walker.GetEdgeBackward(along) && IsSameEdge(e, along))
            return TRUE;
    }
    return FALSE;
}

// The same, the nodes found here.
BOOL RunsAlong(const CPathEdge& e, const CClosePathQueries& path, CArray<int>& nodes)
{
    if (!path.FindNodes(e.p0, &nodes))
        return FALSE;
    return RunsAlongFrom(e, path, nodes);
}

// The two sides of an edge are probed this far from its middle, in parts of its tangent there:
// near enough that no other edge of a figure drawn on any sensible grid comes between.
constexpr double kSideProbeRelative = 1e-4;

// A cubic Bezier's derivative at t = 0.5 is this part of (p3 + p2) - (p1 + p0).
constexpr double kMidDerivative = 0.75;

// The direction of an edge at its middle (a Bezier's derivative at t = 0.5; its chord where
// that vanishes).
CFPoint MidTangent(const CPathEdge& e)
{
    if (IsBezierKind(e.kind)) {
        const CFPoint d = kMidDerivative * ((e.p3 + e.p2) - (e.p1 + e.p0));
        if (d.x != 0.0 || d.y != 0.0)
            return d;
        return e.p3 - e.p0;
    }
    return e.p1 - e.p0;
}

// Which side of a closed cutter each edge of a split figure belongs to. An edge off the cutter
// lies wholly on one side and its middle tells which. An edge along the cutter belongs to the
// side where the figure's own area lies next to it: for a closed figure the side its inside
// faces, so that a cutter sharing sides with the figure cuts as one that only crosses it. An
// open figure has no area; its edges along the cutter go by the inside test of their middle,
// one answer for both sides. A figure that runs wholly along the cutter is the cut itself (the
// clip item among the items it clips) and is kept whole on either side.
class CEdgeSides {
public:
    CEdgeSides(const CFigure& F, const CClosePathQueries& cutter) : m_F(F), m_Cutter(cutter) {}

    // The side of the figure's edges one after another, from its first: kKeepOutside or
    // kKeepInside. The figure meets the cutter only at the cutter's nodes (both are split at
    // every crossing), so an edge that starts off them lies on the side of the edge before it.
    int NextSide(const CPathEdge& e)
    {
        const BOOL bOnCutter = m_Cutter.FindNodes(e.p0, &m_Nodes);
        if (bOnCutter || m_nSide < 0)
            m_nSide = SideOf(e, bOnCutter);
        return m_nSide;
    }

    // Every edge of the figure runs along the cutter.
    BOOL RunsWhollyAlong()
    {
        CFigureIterator it(&m_F, 0);
        CPathEdge e;
        BOOL bAny = FALSE;
        while (it.GetEdge(e)) {
            if (!RunsAlong(e, m_Cutter, m_Nodes))
                return FALSE;
            bAny = TRUE;
            if (!it.Next())
                break;
        }
        return bAny;
    }

private:
    // The side of an edge, bOnCutter when it starts on a node of the cutter (m_Nodes).
    int SideOf(const CPathEdge& e, BOOL bOnCutter)
    {
        const CFPoint mid = EdgeMidPoint(e);
        const int nByMiddle = m_Cutter.IsPointOutside(mid) ? kKeepOutside : kKeepInside;
        if (!bOnCutter || !m_F.IsClosed() || !RunsAlongFrom(e, m_Cutter, m_Nodes))
            return nByMiddle;
        const CFPoint t = MidTangent(e);
        const CFPoint beside = kSideProbeRelative * CFPoint(-t.y, t.x);
        const CFPoint left = mid + beside, right = mid - beside;
        const BOOL bLeftIn = !FigureIndex().IsPointOutside(left);
        const BOOL bRightIn = !FigureIndex().IsPointOutside(right);
        // The figure's area on both sides of the edge, or on neither: no side to go by.
        if (bLeftIn == bRightIn)
            return nByMiddle;
        return m_Cutter.IsPointOutside(bLeftIn ? left : right) ? kKeepOutside : kKeepInside;
    }

    // The figure's own inside test, made at the first edge along the cutter.
    const CClosePathQueries& FigureIndex()
    {
        if (!m_pFigureIndex) {
            m_FigurePath.Copy(m_F.m_PointArray);
            m_pFigureIndex = std::make_unique<CClosePathQueries>(m_FigurePath);
        }
        return *m_pFigureIndex;
    }

    const CFigure& m_F;
    const CClosePathQueries& m_Cutter;
    // The side of the last edge; -1 before the first.
    int m_nSide = -1;
    CClosePath m_FigurePath;
    std::unique_ptr<CClosePathQueries> m_pFigureIndex;
    CArray<int> m_Nodes;
};

// The cut of a split figure by a closed cutter whose queries are set up.
void CutByIndexedClosePath(const CFigure* pFigure, const CClosePathQueries& cutter, CPath* pOut, int nKeepSide)
{
    const INT_PTR nFirst = pOut->m_FigureArray.GetSize();
    CEdgeSides sides(*pFigure, cutter);
    const BOOL bWhole = sides.RunsWhollyAlong();
    CFigure piece;
    BOOL bFirstKept = TRUE;
    BOOL bFirstEdge = TRUE;
    CFigureIterator it(pFigure, 0);
    CPathEdge e;
    while (it.GetEdge(e)) {
        if (sides.NextSide(e) == nKeepSide || bWhole) {
            AppendEdgeToFigure(&piece, e);
        } else {
            if (bFirstEdge)
                bFirstKept = FALSE;
            if (!piece.m_PointArray.IsEmpty()) {
                pOut->m_FigureArray.Add(piece);
                piece.m_PointArray.RemoveAll();
                // A kept stretch ends where the figure crosses into the cutter or out of it.
                CArray<int> nodes;
                ASSERT(cutter.FindNodes(e.p0, &nodes));
            }
        }
        bFirstEdge = FALSE;
        if (!it.Next())
            break;
    }
    FinishPieces(*pFigure, piece, pOut, nFirst, bFirstKept);
}

// The closed figure whose pieces a join closes along the cutter, with its index. The cutter's
// edges a join runs along are those inside the figure: an edge that is one of the figure's own
// lies on its boundary, not inside, whatever the test of its middle says; it is either in a
// piece already (the figure's area lies on the kept side of it) or bounds nothing kept.
class CJoinRegion {
public:
    explicit CJoinRegion(const CFigure& F) : m_Path(PathOf(F)), m_Queries(m_Path) {}
    BOOL HasInside(const CPathEdge& e) const
    {
        return !m_Queries.IsPointOutside(EdgeMidPoint(e)) && !RunsAlong(e, m_Queries, m_Nodes);
    }

private:
    static CClosePath PathOf(const CFigure& F)
    {
        CClosePath path;
        path.Copy(F.m_PointArray);
        return path;
    }

    CClosePath m_Path;
    const CClosePathQueries m_Queries;
    mutable CArray<int> m_Nodes;
};

// TraceAlongClosePath with the region's and the cutter's indexes built.
void TraceAlongIndexed(CFigure* pPiece, const CJoinRegion& region, CClosePath* pCutter, const CClosePathQueries& cutter,
                       CFPoint from, CFPoint to)
{
    CArray<int> toNodes, fromNodes;
    if (!cutter.FindNodes(to, &toNodes) || !cutter.FindNodes(from, &fromNodes))
        return;
    CClosePathWalker walker(pCutter, 0, kWalkForward);
    BOOL bFound = FALSE;
    for (INT_PTR i = 0; i < fromNodes.GetSize() && !bFound; ++i) {
        const int k = fromNodes[i];
        walker.Init(pCutter, k, kWalkForward);
        CPathEdge e;
        if (walker.GetEdgeForward(e) && region.HasInside(e)) {
            bFound = TRUE;
            break;
        }
        if (walker.GetEdgeBackward(e) && region.HasInside(e)) {
            walker.Init(pCutter, k, kWalkBackward);
            bFound = TRUE;
        }
    }
    if (!bFound)
        return;
    // Every edge of the cutter is passed at most once before the walk comes to to.
    for (INT_PTR nSteps = 0; nSteps <= pCutter->GetSize(); ++nSteps) {
        CPathEdge e;
        if (!walker.GetEdge(e) || IsSamePoint(e.p0, to))
            return;
        AppendEdgeToFigure(pPiece, e);
        walker.Step();
    }
}

// TraceAlongOpenFigure with the cutter's nodes mapped.
void TraceAlongMappedOpenFigure(CFigure* pPiece, const CFigure* pCutter, const CNodeMap& nodes, CFPoint from, CFPoint to)
{
    CArray<int, int> fromNodes, toNodes;
    const BOOL bFrom = FindMappedNodes(nodes, from, fromNodes);
    const BOOL bTo = FindMappedNodes(nodes, to, toNodes);
    ASSERT(bFrom && bTo);
    if (!bFrom || !bTo)
        return;
    const int i1 = fromNodes[0], i2 = toNodes[0];
    if (i1 <= i2) {
        CFigureIterator it(pCutter, i1);
        CPathEdge e;
        while (it.GetIndex() < i2 && it.GetEdge(e)) {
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
        if (nPrev < 0 || !it.GetPrevEdge(e))
            return;
        Reverse(e);
        AppendEdgeToFigure(pPiece, e);
        nCurrent = nPrev;
    }
}

// The kept pieces of a cut with their first points filed, for closing them into outlines: the
// part outside a cutter may fall apart into several regions (petal tips cut off by a circle),
// and each region's outline runs through its own pieces only.
class CPieceRing {
public:
    explicit CPieceRing(const CPath& pieces) : m_Pieces(pieces), m_Used(pieces.m_FigureArray.GetSize(), false)
    {
        for (INT_PTR i = 0; i < pieces.m_FigureArray.GetSize(); ++i)
            m_Starts.Add(FirstPoint(pieces.m_FigureArray[i]), 0, static_cast<int>(i));
        m_Starts.Finish();
    }

    INT_PTR GetCount() const { return m_Pieces.m_FigureArray.GetSize(); }
    const CFigure& Piece(INT_PTR i) const { return m_Pieces.m_FigureArray[i]; }
    void Use(INT_PTR i) { m_Used[static_cast<size_t>(i)] = true; }
    bool IsUsed(INT_PTR i) const { return m_Used[static_cast<size_t>(i)]; }

    // The first unused piece after nAfter, in edge order; -1 when all are used.
    INT_PTR NextUnused(INT_PTR nAfter) const
    {
        for (INT_PTR i = nAfter + 1; i < GetCount(); ++i)
            if (!IsUsed(i))
                return i;
        return -1;
    }

    // The piece an outline at point p goes on with: among the pieces that start there, the
    // next one in edge order, else the outline's own first piece (it closes), else any unused
    // one; -1 when none starts there.
    INT_PTR PieceAt(const CFPoint& p, INT_PTR nCurrent, INT_PTR nFirst) const
    {
        m_Found.clear();
        m_Starts.Find(p, m_Found);
        INT_PTR nAny = -1;
        bool bFirst = false;
        for (const SNodeRef& r : m_Found) {
            if (r.nIndex == nCurrent + 1 && !IsUsed(r.nIndex))
                return r.nIndex;
            bFirst = bFirst || r.nIndex == nFirst;
            if (nAny < 0 && !IsUsed(r.nIndex))
                nAny = r.nIndex;
        }
        return bFirst ? nFirst : nAny;
    }

private:
    const CPath& m_Pieces;
    std::vector<bool> m_Used;
    CNodeMap m_Starts;
    mutable std::vector<SNodeRef> m_Found;
};

// Appends to R the cutter's edges from R's last point, in the direction whose first edge runs
// inside region, up to the first point where a piece goes on; that piece, or -1 when no
// direction qualifies or no piece starts on the way.
INT_PTR TraceToNextPiece(CFigure& R, const CPieceRing& ring, INT_PTR nCurrent, INT_PTR nFirst, const CJoinRegion& region,
                         CClosePath* pCutter, const CClosePathQueries& cutter)
{
    CArray<int> fromNodes;
    if (!cutter.FindNodes(LastPoint(R), &fromNodes))
        return -1;
    CClosePathWalker walker(pCutter, 0, kWalkForward);
    BOOL bFound = FALSE;
    for (INT_PTR i = 0; i < fromNodes.GetSize() && !bFound; ++i) {
        walker.Init(pCutter, fromNodes[i], kWalkForward);
        CPathEdge e;
        if (walker.GetEdgeForward(e) && region.HasInside(e)) {
            bFound = TRUE;
            break;
        }
        if (walker.GetEdgeBackward(e) && region.HasInside(e)) {
            walker.Init(pCutter, fromNodes[i], kWalkBackward);
            bFound = TRUE;
        }
    }
    if (!bFound)
        return -1;
    // Every edge of the cutter is passed at most once before a piece goes on.
    for (INT_PTR nSteps = 0; nSteps <= pCutter->GetSize(); ++nSteps) {
        CPathEdge e;
        if (!walker.GetEdge(e))
            return -1;
        const INT_PTR nNext = ring.PieceAt(e.p0, nCurrent, nFirst);
        if (nNext >= 0)
            return nNext;
        AppendEdgeToFigure(&R, e);
        walker.Step();
    }
    return -1;
}

// One outline from piece nFirst: each piece is followed along the cutter to the next piece met
// there, until the walk comes back to nFirst (the outline's last point is then its first). Where no piece is met, the next unused
// piece in edge order follows directly.
CFigure JoinOneOutline(CPieceRing& ring, INT_PTR nFirst, const CJoinRegion& region, CClosePath* pCutter,
                       const CClosePathQueries& cutter)
{
    CFigure R = ring.Piece(nFirst);
    ring.Use(nFirst);
    for (INT_PTR nCurrent = nFirst;;) {
        INT_PTR nNext = TraceToNextPiece(R, ring, nCurrent, nFirst, region, pCutter, cutter);
        if (nNext < 0)
            nNext = ring.NextUnused(nCurrent);
        if (nNext < 0 || nNext == nFirst)
            break;
        AppendTail(R, ring.Piece(nNext));
        ring.Use(nNext);
        nCurrent = nNext;
    }
    return R;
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
    ASSERT(nKeepSide == kKeepInside || nKeepSide == kKeepOutside);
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
        if (bJoin && nKeepSide == kKeepOutside)
            JoinOutsidePieces(&F, &cutter, pOut);
        else if (bJoin && nKeepSide == kKeepInside)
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
    CutByIndexedClosePath(pFigure, CClosePathQueries(*pCutter), pOut, nKeepSide);
}

void TraceAlongClosePath(CFigure* pPiece, CClosePath* pRegion, CClosePath* pCutter, CFPoint from, CFPoint to)
{
    CFigure region;
    region.m_PointArray.Copy(*pRegion);
    TraceAlongIndexed(pPiece, CJoinRegion(region), pCutter, CClosePathQueries(*pCutter), from, to);
}

void JoinOutsidePieces(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut)
{
    ASSERT(pFigure->IsClosed());
    CPath pieces;
    const CClosePathQueries cutter(*pCutter);
    CutByIndexedClosePath(pFigure, cutter, &pieces, kKeepOutside);
    if (pieces.m_FigureArray.IsEmpty())
        return;
    const CJoinRegion inRegion(*pFigure);
    CPieceRing ring(pieces);
    for (INT_PTR nStart = ring.NextUnused(-1); nStart >= 0; nStart = ring.NextUnused(nStart)) {
        CFigure R = JoinOneOutline(ring, nStart, inRegion, pCutter, cutter);
        ASSERT(R.m_PointArray[R.m_PointArray.GetSize() - 1].type == PL_CLOSEFIGURE || EndsOnStart(R));
        CloseJoined(R);
        pOut->m_FigureArray.Add(R);
    }
}

void JoinInsidePieces(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut)
{
    ASSERT(pFigure->IsClosed());
    CPath pieces;
    const CClosePathQueries cutter(*pCutter);
    CutByIndexedClosePath(pFigure, cutter, &pieces, kKeepInside);
    if (pieces.m_FigureArray.IsEmpty())
        return;
    const CJoinRegion inRegion(*pFigure);
    CPieceRing ring(pieces);
    // Pieces of a single point join nothing.
    for (INT_PTR i = 1; i < ring.GetCount(); ++i)
        if (ring.Piece(i).m_PointArray.GetSize() < 2)
            ring.Use(i);
    for (INT_PTR nStart = ring.NextUnused(-1); nStart >= 0; nStart = ring.NextUnused(nStart)) {
        CFigure R = JoinOneOutline(ring, nStart, inRegion, pCutter, cutter);
        if (R.m_PointArray.GetSize() < 2)
            continue;
        if (EndsOnStart(R))
            CloseJoined(R);
        pOut->m_FigureArray.Add(R);
    }
}

namespace {

// CutFigureByOpenFigure with the cutter's nodes mapped.
void CutByMappedOpenFigure(const CFigure* pFigure, const CFigure* pCutter, const CNodeMap& cutterNodes, CPath* pOut, int nKeepSide)
{
    if (pFigure->m_PointArray.GetSize() < 2)
        return;
    const int nKeptSide = KeptSideOf(nKeepSide);
    const INT_PTR nFirst = pOut->m_FigureArray.GetSize();
    CFigure piece;
    BOOL bStartKept = TRUE;
    BOOL bFirstNode = TRUE;
    BOOL bDropping = FALSE;
    CFigureIterator it(pFigure, 0);
    CPathEdge E;
    for (; it.GetEdge(E); it.Next()) {
        CArray<int, int> nodes;
        if (!FindMappedNodes(cutterNodes, E.p0, nodes)) {
            if (!bDropping)
                AppendEdgeToFigure(&piece, E);
            continue;
        }
        // The cutter's edges at its lowest node here, both leaving the node.
        const int k = nodes[0];
        CPathEdge P, N;
        CFigureIterator ci(pCutter, k);
        const BOOL bP = ci.GetPrevEdge(P);
        if (bP)
            Reverse(P);
        ci.Init(pCutter, k);
        const BOOL bN = ci.GetEdge(N);
        const CPathEdge* pP = bP ? &P : nullptr;
        const CPathEdge* pN = bN ? &N : nullptr;

        if (bFirstNode) {
            // The side on which the figure arrives at its first crossing tells whether the
            // stretch before it is kept.
            bFirstNode = FALSE;
            CFigureIterator fi(pFigure, it.GetIndex());
            CPathEdge B;
            if (fi.GetPrevEdge(B)) {
                Reverse(B);
                const int s = SideAtCutterNode(pP, pN, B);
                if (s == DroppedSideOf(nKeepSide)) {
                    piece.m_PointArray.RemoveAll();
                    bStartKept = FALSE;
                } else if (!IsCutterSide(s)) {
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
        } else if (IsCutterSide(s)) {
            bDropping = TRUE;
        } else if (!bDropping) {
            AppendEdgeToFigure(&piece, E);
        }
    }
    FinishPieces(*pFigure, piece, pOut, nFirst, bStartKept);
}

} // namespace

void CutFigureByOpenFigure(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide)
{
    CNodeMap nodes;
    MapFigureNodes(*pCutter, nodes);
    CutByMappedOpenFigure(pFigure, pCutter, nodes, pOut, nKeepSide);
}

void TraceAlongOpenFigure(CFigure* pPiece, const CFigure* /*pFigure*/, const CFigure* pCutter, CFPoint from, CFPoint to)
{
    CNodeMap nodes;
    MapFigureNodes(*pCutter, nodes);
    TraceAlongMappedOpenFigure(pPiece, pCutter, nodes, from, to);
}

void JoinOpenCutPieces(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide)
{
    CPath pieces;
    CNodeMap nodes;
    MapFigureNodes(*pCutter, nodes);
    CutByMappedOpenFigure(pFigure, pCutter, nodes, &pieces, nKeepSide);
    const INT_PTR n = pieces.m_FigureArray.GetSize();
    if (n == 0)
        return;
    CFigure R = pieces.m_FigureArray[0];
    CFPoint last = LastPoint(R);
    for (INT_PTR i = 1; i < n; ++i) {
        const CFigure& piece = pieces.m_FigureArray[i];
        if (piece.m_PointArray.GetSize() < 2)
            continue;
        TraceAlongMappedOpenFigure(&R, pCutter, nodes, last, FirstPoint(piece));
        AppendTail(R, piece);
        last = LastPoint(piece);
    }
    if (pFigure->IsClosed()) {
        if (EndsOnStart(R))
            CloseJoined(R);
        if (R.m_PointArray[R.m_PointArray.GetSize() - 1].type != PL_CLOSEFIGURE)
            TraceAlongMappedOpenFigure(&R, pCutter, nodes, LastPoint(R), FirstPoint(R));
    }
    if (R.m_PointArray.GetSize() < 2)
        return;
    if (EndsOnStart(R))
        CloseJoined(R);
    pOut->m_FigureArray.Add(R);
}
