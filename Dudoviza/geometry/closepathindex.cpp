#include "Dudoviza/geometry/closepathindex.h"

#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/scalar.h"
#include "Dudoviza/geometry/vectorroom.h"

#include <algorithm>
#include <cmath>

namespace {

// A Bezier is counted by the roots of y(t) = y in [-1e-6, 1.000001] that the cubic solver
// reports, a near-double root among them; a tenth of the control hull's size beyond the hull
// is far beyond any of them (and costs nothing on the fine segments of dense artwork).
constexpr double kRayHullRelative = 0.1;
// Rounding of a line's crossing with the ray.
constexpr double kRayLineRelative = 1e-9;
constexpr double kRayAbsolute = 1e-6;

double MaxAbs(const CFRect& r)
{
    return std::max({std::fabs(r.left), std::fabs(r.right), std::fabs(r.top), std::fabs(r.bottom)});
}

CFRect RayBox(BOOL bLine, const CBezierCtrlPts& b)
{
    CFRect r;
    r.SetRectPoints(b.p0, b.p1);
    if (!bLine) {
        r.IncludePoint(b.p2.x, b.p2.y);
        r.IncludePoint(b.p3.x, b.p3.y);
    }
    const double m = kRayAbsolute + kRayLineRelative * MaxAbs(r) + (bLine ? 0.0 : kRayHullRelative * (r.Width() + r.Height()));
    r.left -= m;
    r.right += m;
    r.top -= m;
    r.bottom += m;
    return r;
}

// At least as many as the path's nodes (and so its edges): every point but the first two of a
// Bezier triple may be one.
size_t NodeRoom(const CClosePath& path)
{
    size_t nBeziers = 0;
    for (const CPLPoint& p : path)
        nBeziers += p.type == PL_BEZIERTO ? 1 : 0;
    return static_cast<size_t>(path.GetSize()) - nBeziers + nBeziers / 3 + 1;
}

} // namespace

CClosePathIndex::CClosePathIndex(CClosePath& path)
{
    AddPath(path, 0);
    Finish();
}

void CClosePathIndex::Clear()
{
    m_Edges.clear();
    m_Beziers.clear();
    m_Boxes.clear();
    m_Tree.Build(m_Boxes);
    m_Sums.Clear();
    m_Nodes.Clear();
}

void CClosePathIndex::AddPath(CClosePath& path, int nOwner)
{
    // The edges as GetRayCrossingSum walks them: every edge once before the walk comes round
    // to point 0 again, the step count bounding the walk on a path that does not close.
    CClosePathWalker walker(&path, 0, kWalkForward);
    // Room is taken at once (vectorroom.h), for the nodes and for as many edges as are still
    // to come when the first edge of a kind arrives: a dense path's edges are mostly of one
    // kind, so each array takes about the room it fills.
    const int n = static_cast<int>(path.GetSize());
    size_t nLeft = NodeRoom(path);
    m_Nodes.Reserve(nLeft);
    bool bSumsRoom = false, bBeziersRoom = false, bEdgesRoom = false;
    const auto takeRoom = [&](bool& bTaken, const auto& reserve) {
        if (!bTaken)
            reserve(nLeft);
        bTaken = true;
    };
    int nPasses = 0;
    for (INT_PTR nSteps = 0; nSteps <= path.GetSize(); ++nSteps, nLeft = std::max<size_t>(nLeft - 1, 1)) {
        if (walker.GetIndex() == 0 && ++nPasses == 2)
            break;
        int nKind = CPathEdge::kEnd;
        CBezierCtrlPts points;
        walker.GetEdgeForward(&nKind, &points.p0, &points.p1, &points.p2, &points.p3);
        if (nKind == CPathEdge::kEnd)
            break;
        walker.NextNode();
        NormalizeEdgeKind(nKind);
        const BOOL bLine = nKind == CPathEdge::kLine;
        Edge e;
        e.p0 = points.p0;
        e.p1 = points.p1;
        if (!bLine) {
            const CRayBezier bezier(points);
            if (bezier.CanSumAhead()) {
                takeRoom(bSumsRoom, [&](size_t nMore) { m_Sums.Reserve(nMore); });
                m_Sums.Add(bezier);
                continue;
            }
            takeRoom(bBeziersRoom, [&](size_t nMore) { ReserveMore(m_Beziers, nMore); });
            e.nBezier = static_cast<int>(m_Beziers.size());
            m_Beziers.push_back(bezier);
        }
        takeRoom(bEdgesRoom, [&](size_t nMore) {
            ReserveMore(m_Edges, nMore);
            ReserveMore(m_Boxes, nMore);
        });
        m_Edges.push_back(e);
        m_Boxes.push_back(RayBox(bLine, points));
    }
    for (int i = 0; i < n; NextClosePathNode(&path, &i))
        m_Nodes.Add(path[i], nOwner, i);
}

void CClosePathIndex::Finish()
{
    m_Tree.Build(m_Boxes);
    m_Sums.Finish();
    m_Nodes.Finish();
}

int CClosePathIndex::GetRayCrossingSum(const CFPoint& point) const
{
    m_Tree.FindOnRay(point, m_Near);
    int nSum = m_Sums.GetRayCrossingSum(point);
    for (const int i : m_Near) {
        const Edge& e = m_Edges[static_cast<size_t>(i)];
        if (e.nBezier < 0)
            nSum += SegmentRayCrossings(point.x, point.y, e.p0.x, e.p0.y, e.p1.x, e.p1.y);
        else
            nSum += m_Beziers[static_cast<size_t>(e.nBezier)].RayCrossings(point);
    }
    return nSum;
}

void CClosePathIndex::FindNodes(const CFPoint& point, std::vector<SNodeRef>& out) const
{
    m_Nodes.Find(point, out);
}

BOOL CClosePathIndex::FindNodes(const CFPoint& point, int nOwner, CArray<int>* pIndices) const
{
    pIndices->RemoveAll();
    m_Nodes.Find(point, m_Found);
    for (const SNodeRef& r : m_Found)
        if (r.nOwner == nOwner)
            pIndices->Add(r.nIndex);
    return !pIndices->IsEmpty();
}
