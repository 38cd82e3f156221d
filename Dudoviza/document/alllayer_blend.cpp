// The blend between two outlines: intermediate path items made by pairing the points of the
// two outlines and interpolating each pair, turned step by step or strung along a guide path.
//
// Both outlines are made all-curve first: every straight segment becomes its equivalent
// Bezier, so the pairs always interpolate point triples of the same meaning and every step is
// a well-formed run of Bezier triples.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/blendpairs.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/messages.h"
#include "platform/core/debug.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr char kBlendNoMemoryText[] = "没有足够的内存空间";
// A tangent shorter than this has no direction; the segment's chord stands in for it.
constexpr double kBlendTangentEpsilon = 1e-12;

// The outline with every straight segment as a Bezier.
void ToAllCurves(const CPath& source, CPath& out)
{
    CPolyLine poly;
    PathToPolyLine(source, &poly);
    poly.LinesToCurves();
    poly.GetPath(out);
}

bool HasFirstSegment(const CPath& path)
{
    return path.m_FigureArray.GetSize() > 0 && path.m_FigureArray[0].m_PointArray.GetSize() >= 2;
}

// The position of a paired point: a closepath point stands for its subpath's start.
CFPoint PairPoint(const CPath& path, int nFigure, int nPoint)
{
    const CArray<CPLPoint>& points = path.m_FigureArray[nFigure].m_PointArray;
    const CPLPoint& p = points[nPoint];
    if (p.type == PL_CLOSEFIGURE)
        return CFPoint(points[0].x, points[0].y);
    return CFPoint(p.x, p.y);
}

bool IsClosePoint(const CPath& path, int nFigure, int nPoint)
{
    return path.m_FigureArray[nFigure].m_PointArray[nPoint].type == PL_CLOSEFIGURE;
}

// The paired positions of one output subpath, looked up once for all steps, and whether the
// subpath closes.
struct BlendRun {
    CArray<CFPoint> from;
    CArray<CFPoint> to;
    bool bClosed = false;
};

void MakeBlendRun(const CPath& a, const CPath& b, const CPosMapArray& pairs, BlendRun& run)
{
    const INT_PTR n = pairs.GetSize();
    run.from.SetSize(n);
    run.to.SetSize(n);
    for (INT_PTR k = 0; k < n; ++k) {
        run.from[k] = PairPoint(a, pairs[k].nFigureA, pairs[k].nPointA);
        run.to[k] = PairPoint(b, pairs[k].nFigureB, pairs[k].nPointB);
    }
    const CPosMap& first = pairs[0];
    const CPosMap& end = pairs[n - 1];
    const bool bOneSubpath = first.nPointA == 0 && first.nPointB == 0 && first.nFigureA == end.nFigureA &&
                             first.nFigureB == end.nFigureB;
    run.bClosed = n > 1 && bOneSubpath && IsClosePoint(a, end.nFigureA, end.nPointA) &&
                  IsClosePoint(b, end.nFigureB, end.nPointB);
}

// One step's points of one subpath.
void AppendStepFigure(const BlendRun& run, double t, CPLPointList& out)
{
    const INT_PTR n = run.from.GetSize();
    const CFPoint* pFrom = run.from.GetData();
    const CFPoint* pTo = run.to.GetData();
    for (INT_PTR k = 0; k < n; ++k) {
        const CFPoint p((1.0 - t) * pFrom[k].x + t * pTo[k].x, (1.0 - t) * pFrom[k].y + t * pTo[k].y);
        out.AddTail(CPLPoint(p, k == 0 ? PL_MOVETO : PL_BEZIERTO));
    }
    // Uneven subpaths can leave a triple short; the last point repeated completes it.
    const CPLPoint last = out.GetTail();
    for (INT_PTR k = n - 1; k % 3 != 0; ++k)
        out.AddTail(CPLPoint(last, PL_BEZIERTO));
    if (run.bClosed)
        out.GetTail().type = PL_CLOSEFIGURE;
}

CFVector SegmentDirection(const CBezierCtrlPts& seg, double f)
{
    CBezierCoefs coefs;
    BezierToCoefs(seg.p0, seg.p1, seg.p2, seg.p3, &coefs);
    CFVector v = BezierTangent(coefs, f);
    if (std::fabs(v.x) + std::fabs(v.y) < kBlendTangentEpsilon)
        v = CFVector(seg.p3.x - seg.p0.x, seg.p3.y - seg.p0.y);
    return v;
}

// The guide path as cubic segments: lines as Beziers with their controls on their ends.
void GuideSegments(const CPath& guide, CArray<CBezierCtrlPts>& segs)
{
    for (INT_PTR f = 0; f < guide.m_FigureArray.GetSize(); ++f) {
        CPathEdgeCursor cursor(guide.m_FigureArray[f].m_PointArray);
        CPathEdge edge;
        for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
            if (step != CPathEdgeCursor::kStepEdge)
                continue;
            switch (edge.kind) {
            case CPathEdge::kLine:
            case CPathEdge::kClosingLine:
                segs.Add(CBezierCtrlPts(edge.p0, edge.p0, edge.p1, edge.p1));
                break;
            case CPathEdge::kBezier:
            case CPathEdge::kClosingBezier:
                segs.Add(CBezierCtrlPts(edge.p0, edge.p1, edge.p2, edge.p3));
                break;
            default:
                break;
            }
        }
    }
}

} // namespace

CGroupItem* CAllLayer::Blend(const CPath& start, const CPath& end, int nSteps, double dRotation)
{
    if (nSteps <= 0)
        return nullptr;
    ASSERT(HasFirstSegment(start) && HasFirstSegment(end));
    if (!HasFirstSegment(start) || !HasFirstSegment(end))
        return nullptr;
    CPath a;
    CPath b;
    CPosMapLists lists;
    CGroupItem* pGroup = nullptr;
    try {
        ToAllCurves(start, a);
        ToAllCurves(end, b);
        if (!HasFirstSegment(a) || !HasFirstSegment(b))
            return nullptr;
        PairBlendPoints(a, b, lists);
        std::vector<BlendRun> runs(static_cast<size_t>(lists.GetSize()));
        for (INT_PTR k = 0; k < lists.GetSize(); ++k) {
            if (lists[k].GetSize() > 0)
                MakeBlendRun(a, b, lists[k], runs[static_cast<size_t>(k)]);
        }
        pGroup = new CGroupItem;
        for (int s = 0; s < nSteps; ++s) {
            const double t = static_cast<double>(s + 1) / static_cast<double>(nSteps + 1);
            CPolyLine* pStep = new CPolyLine;
            pGroup->AddItem(CGExtItem(pStep));
            for (const BlendRun& run : runs) {
                if (run.from.GetSize() > 0)
                    AppendStepFigure(run, t, pStep->m_PointList);
            }
            pStep->InvalidateBounds();
            if (dRotation != 0.0) {
                CGItem* pTurned = pStep->Rotate(pStep->GetCenter(1), t * dRotation);
                ASSERT(pTurned == pStep);
            }
        }
    } catch (CMemoryException* e) {
        e->Delete();
        GShowMessage(kBlendNoMemoryText);
        delete pGroup;
        return nullptr;
    } catch (const std::bad_alloc&) {
        GShowMessage(kBlendNoMemoryText);
        delete pGroup;
        return nullptr;
    }
    pGroup->InvalidateBounds();
    return pGroup;
}

CGroupItem* CAllLayer::BlendAlongPath(const CPath& start, const CPath& end, const CPath& guide, BOOL bTurn, int nSteps)
{
    CGroupItem* pGroup = Blend(start, end, nSteps, 0.0);
    if (pGroup == nullptr)
        return nullptr;
    CArray<CBezierCtrlPts> segs;
    GuideSegments(guide, segs);
    ASSERT(segs.GetSize() > 0);
    if (segs.GetSize() == 0)
        return pGroup;
    const double nSegs = static_cast<double>(segs.GetSize());
    int j = 1;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr; ++j) {
        CGItem* pMember = pGroup->GetNext(pos).m_pItem;
        const double u = j * nSegs / static_cast<double>(nSteps + 1);
        const INT_PTR k = static_cast<INT_PTR>(u);
        const double f = u - static_cast<double>(k);
        const CBezierCtrlPts& seg = segs[k];
        CBezierCoefs coefs;
        BezierToCoefs(seg.p0, seg.p1, seg.p2, seg.p3, &coefs);
        const CFPoint p = BezierPoint(coefs, f);
        pMember->MoveCenterTo(p.x, p.y);
        if (bTurn) {
            const CFVector v = SegmentDirection(seg, f);
            CGItem* pTurned = pMember->Rotate(p, std::atan2(v.y, v.x));
            ASSERT(pTurned == pMember);
        }
    }
    pGroup->InvalidateBounds();
    return pGroup;
}
