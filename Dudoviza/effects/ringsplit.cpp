// Ring splitting for the fill with curves (see ringsplit.h).
#include "Dudoviza/effects/ringsplit.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"
#include "platform/ui/msgbox.h"

#include <cfloat>
#include <cmath>
#include <vector>

const char kRingSplitUnfitText[] = "填充区域不适合,请旋转填充区域或选择自动旋转再重试!";

namespace {

// The points a withdrawn vertex takes with it: a line's end, or the joint and the controls
// around it when two curve parts are merged.
constexpr int kLineVertexPoints = 1;
constexpr int kCurvePartPoints = 3;

// Straight segments insert a crossing only beyond the reach of both ends; curves insert one
// unless it is nearer than the reach to either end.
bool RingFarFromLineEnds(const CFPoint& p, const CFPoint& a, const CFPoint& b)
{
    return std::fabs(p.x - a.x) > kCutEndReach && std::fabs(p.x - b.x) > kCutEndReach;
}

bool RingNearCurveEnds(const CFPoint& p, const CFPoint& a, const CFPoint& b)
{
    return std::fabs(p.x - a.x) < kCutEndReach || std::fabs(p.x - b.x) < kCutEndReach;
}

// The end of the segment a-b nearer to p in x; a tie goes to b.
CFPoint RingNearerEnd(const CFPoint& p, const CFPoint& a, const CFPoint& b)
{
    return std::fabs(p.x - b.x) > std::fabs(p.x - a.x) ? a : b;
}

void RingAddPoint(CFigure& figure, const CFPoint& p, int nType)
{
    figure.m_PointArray.Add(CPLPoint(p, nType));
}

// One part of the curve being rebuilt that ends at an inserted vertex: the index of its first
// control point and the parameter the part starts at.
struct SRingCurvePart {
    int nFirst;
    double tStart;
};

// The walk of MarkCutCrossings over both figures' segments.
class CCutCrossingWalk {
public:
    CCutCrossingWalk(CPath* pOut, CFPoint* pExtremes) : m_pOut(pOut), m_pExt(pExtremes) {}

    BOOL Run(CArray<S_EnvSect>& sects)
    {
        for (INT_PTR i = 0; i < sects.GetSize(); ++i) {
            // The first crossing of the figure serves both extremes with one vertex.
            if (m_nEvents == 2 && m_nFigure >= 0) {
                m_qL = m_qU;
                Lower() = Upper();
            }
            if (!OnSegment(sects[i]))
                return FALSE;
        }
        FinishFigure();
        return m_pOut->m_FigureArray.GetSize() == 2;
    }

private:
    CFPoint& Upper() { return m_pExt[m_nFigure]; }
    CFPoint& Lower() { return m_pExt[m_nFigure + kLowerExtremes]; }
    int PointCount() const { return static_cast<int>(m_F.m_PointArray.GetSize()); }

    BOOL OnSegment(S_EnvSect& r)
    {
        if (r.m_nKind == S_EnvSect::kStart)
            return OnStart(r);
        // A segment before any figure began has no extremes to compare against.
        if (m_nFigure < 0)
            return FALSE;
        switch (r.m_nKind) {
        case S_EnvSect::kLine:
        case S_EnvSect::kClosingLine:
            OnLine(r, r.m_nKind == S_EnvSect::kClosingLine);
            return TRUE;
        case S_EnvSect::kBezier:
        case S_EnvSect::kClosingBezier:
            OnBezier(r, r.m_nKind == S_EnvSect::kClosingBezier);
            return TRUE;
        default:
            return FALSE;
        }
    }

    BOOL OnStart(const S_EnvSect& r)
    {
        if (++m_nFigure >= 2)
            return FALSE;
        FinishFigure();
        m_F.m_PointArray.RemoveAll();
        m_current = m_start = r.m_ptMoveTo;
        m_qU = m_qL = -1;
        m_nEvents = 0;
        RingAddPoint(m_F, m_start, PL_MOVETO);
        return TRUE;
    }

    void FinishFigure()
    {
        if (m_F.m_PointArray.GetSize() > 1)
            m_pOut->m_FigureArray.Add(m_F);
        m_F.m_PointArray.RemoveAll();
    }

    void OnLine(S_EnvSect& r, bool bClosing)
    {
        const CFPoint a = m_current;
        const CFPoint b = bClosing ? m_start : r.m_ptLineEnd;
        SortSectParams(a, b, &r.m_CrossPoints, FALSE);
        for (INT_PTR k = 0; k < r.m_CrossPoints.GetSize(); ++k)
            LineCrossing(r.m_CrossPoints[k], a, b);
        RingAddPoint(m_F, b, bClosing ? PL_CLOSEFIGURE : PL_LINETO);
        m_current = b;
    }

    void LineCrossing(const CFPoint& p, const CFPoint& a, const CFPoint& b)
    {
        if (p.y > Upper().y) {
            ++m_nEvents;
            Upper() = p;
            if (m_nEvents != 3)
                Withdraw(m_qU, m_qL);
            if (RingFarFromLineEnds(p, a, b)) {
                m_qU = PointCount();
                RingAddPoint(m_F, p, PL_LINETO);
            } else {
                Upper() = RingNearerEnd(p, a, b);
                m_qU = -1;
            }
        }
        if (p.y < Lower().y) {
            ++m_nEvents;
            Lower() = p;
            if (m_nEvents != 3)
                Withdraw(m_qL, m_qU);
            if (m_nEvents == 2) {
                m_qL = m_qU;
                Lower() = Upper();
            } else if (RingFarFromLineEnds(p, a, b)) {
                m_qL = PointCount();
                RingAddPoint(m_F, p, PL_LINETO);
            } else {
                Lower() = RingNearerEnd(p, a, b);
                m_qL = -1;
            }
        }
    }

    void OnBezier(S_EnvSect& r, bool bClosing)
    {
        m_curve = CBezierCtrlPts(m_current, bClosing ? r.m_ptCloseCtrl1 : r.m_ptCtrl1, bClosing ? r.m_ptCloseCtrl2 : r.m_ptCtrl2,
                                 bClosing ? m_start : r.m_ptCurveEnd);
        m_s = 0.0;
        m_parts.clear();
        CleanSectParams(&r.m_CrossParams, FALSE);
        for (INT_PTR k = 0; k < r.m_CrossParams.GetSize(); ++k)
            CurveCrossing(r.m_CrossParams[k]);
        // The rest of the curve after the last split (the whole curve, exactly, without one).
        CFPoint c1 = m_curve.p1, c2 = m_curve.p2;
        if (m_s > 0.0) {
            CBezierCtrlPts rest;
            BezierCtrlPiece(&m_curve, m_s, 1.0, &rest);
            c1 = rest.p1;
            c2 = rest.p2;
        }
        RingAddPoint(m_F, c1, PL_BEZIERTO);
        RingAddPoint(m_F, c2, PL_BEZIERTO);
        if (bClosing)
            RingAddPoint(m_F, c2, PL_CLOSEFIGURE);
        else
            RingAddPoint(m_F, m_curve.p3, PL_BEZIERTO);
        m_current = m_curve.p3;
        m_parts.clear();
    }

    void CurveCrossing(double t)
    {
        const bool bSnapped = t < kCutParamSnap || t > 1.0 - kCutParamSnap;
        CFPoint p;
        if (t < kCutParamSnap)
            p = m_curve.p0;
        else if (t > 1.0 - kCutParamSnap)
            p = m_curve.p3;
        else
            p = PieceTo(t).p3;
        if (p.y > Upper().y) {
            ++m_nEvents;
            Upper() = p;
            // The first crossing's vertex stays at the first replacement: it is the other
            // extreme now. Whatever happens next, qU no longer names the upper extreme.
            if (m_nEvents != 3)
                Withdraw(m_qU, m_qL);
            m_qU = -1;
            if (!bSnapped) {
                if (RingNearCurveEnds(p, m_curve.p0, m_curve.p3))
                    Upper() = RingNearerEnd(p, m_curve.p0, m_curve.p3);
                else
                    m_qU = SplitAt(t);
            }
        }
        if (p.y < Lower().y) {
            ++m_nEvents;
            Lower() = p;
            if (m_nEvents != 3)
                Withdraw(m_qL, m_qU);
            m_qL = -1;
            if (m_nEvents == 2) {
                m_qL = m_qU;
                Lower() = Upper();
            } else if (!bSnapped) {
                if (RingNearCurveEnds(p, m_curve.p0, m_curve.p3))
                    Lower() = RingNearerEnd(p, m_curve.p0, m_curve.p3);
                else
                    m_qL = SplitAt(t);
            }
        }
    }

    CBezierCtrlPts PieceTo(double t) const
    {
        CBezierCtrlPts piece;
        BezierCtrlPiece(&m_curve, m_s, t, &piece);
        return piece;
    }

    // Appends the part of the curve from the last split to t; returns its first control's
    // index.
    int SplitAt(double t)
    {
        const CBezierCtrlPts piece = PieceTo(t);
        const int nFirst = PointCount();
        m_parts.push_back({nFirst, m_s});
        RingAddPoint(m_F, piece.p1, PL_BEZIERTO);
        RingAddPoint(m_F, piece.p2, PL_BEZIERTO);
        RingAddPoint(m_F, piece.p3, PL_BEZIERTO);
        m_s = t;
        return nFirst;
    }

    // Takes back vertex q (with the other extreme's index kept right) and forgets it. A vertex
    // that ends the part of the curve still being rebuilt has no curve after it yet to merge
    // with: the part goes and the rest of the curve is split again from where it began, so
    // the figure keeps one continuous curve and no stray node.
    void Withdraw(int& q, int& other)
    {
        if (q == -1)
            return;
        const int nBefore = PointCount();
        size_t nPart = m_parts.size();
        for (size_t i = 0; i < m_parts.size(); ++i) {
            if (m_parts[i].nFirst == q)
                nPart = i;
        }
        if (nPart + 1 == m_parts.size() && q + kCurvePartPoints == nBefore) {
            m_F.m_PointArray.RemoveAt(q, kCurvePartPoints);
            m_s = m_parts[nPart].tStart;
            m_parts.pop_back();
            if (other > q)
                other -= kCurvePartPoints;
            q = -1;
            return;
        }
        WithdrawCutVertex(&m_F, q, other);
        const int nRemoved = nBefore - PointCount();
        if (nPart < m_parts.size() && nRemoved == kCurvePartPoints) {
            // The merged part starts where the withdrawn one did.
            if (nPart + 1 < m_parts.size())
                m_parts[nPart + 1].tStart = m_parts[nPart].tStart;
            m_parts.erase(m_parts.begin() + static_cast<std::ptrdiff_t>(nPart));
        }
        for (SRingCurvePart& part : m_parts) {
            if (part.nFirst > q)
                part.nFirst -= nRemoved;
        }
        q = -1;
    }

    CPath* m_pOut;
    CFPoint* m_pExt;
    CFigure m_F;
    int m_nFigure = -1;
    CFPoint m_current, m_start;
    int m_qU = -1, m_qL = -1;
    int m_nEvents = 0;
    // The curve segment being rebuilt, the parameter of its last split and its parts so far.
    CBezierCtrlPts m_curve;
    double m_s = 0.0;
    std::vector<SRingCurvePart> m_parts;
};

// The smallest indexes of the figure's points that match the upper and the lower extreme;
// -1 where none does.
void FindExtremeIndexes(const CFigure& figure, const CFPoint& upper, const CFPoint& lower, int& nTop, int& nBottom)
{
    nTop = nBottom = -1;
    for (INT_PTR i = figure.m_PointArray.GetSize() - 1; i >= 0; --i) {
        const CPLPoint& p = figure.m_PointArray[i];
        if (std::fabs(p.x - lower.x) < kCutMatchTolerance && std::fabs(p.y - lower.y) < kCutMatchTolerance)
            nBottom = static_cast<int>(i);
        if (std::fabs(p.x - upper.x) < kCutMatchTolerance && std::fabs(p.y - upper.y) < kCutMatchTolerance)
            nTop = static_cast<int>(i);
    }
}

// Whether the figure must be reversed for its upper crossing (index nTop) to lead towards
// larger x (bTowardsLarger) or smaller x.
bool NeedsReversal(const CFigure& figure, int nTop, bool bTowardsLarger)
{
    const CArray<CPLPoint>& pts = figure.m_PointArray;
    const int n = static_cast<int>(pts.GetSize());
    const double x = pts[nTop].x;
    if (nTop < n - 1) {
        const int nStep = pts[nTop + 1].type == PL_BEZIERTO ? 3 : 1;
        const int nNext = nTop + nStep < n ? nTop + nStep : n - 1;
        return bTowardsLarger ? pts[nNext].x < x : pts[nNext].x > x;
    }
    // The upper crossing ends the figure: the points before it show where the figure came from.
    for (int i = nTop - 1; i >= 0 && i >= nTop - 3; --i) {
        if (bTowardsLarger ? pts[i].x > x : pts[i].x < x)
            return true;
    }
    return false;
}

void OrientRingFigure(CFigure& figure, int& nTop, int& nBottom, bool bTowardsLarger)
{
    if (!NeedsReversal(figure, nTop, bTowardsLarger))
        return;
    ReversePointArray(figure.m_PointArray);
    const int nLast = static_cast<int>(figure.m_PointArray.GetSize()) - 1;
    nTop = nLast - nTop;
    nBottom = nLast - nBottom;
}

// A segment that goes nowhere: its points (a line's end, or a curve's controls and end) all
// lie on the point it starts from.
bool IsNullSegment(const CFPoint& from, const CArray<CPLPoint>& pts, INT_PTR i, INT_PTR nPoints)
{
    for (INT_PTR k = i; k < i + nPoints; ++k)
        if (!(pts[k].x == from.x && pts[k].y == from.y))
            return false;
    return true;
}

// Appends the walked points segment by segment, leaving out the segments that go nowhere (an
// ellipse turned into curves closes with a line back to the point it ends on): unless the
// mapping measures lengths, each segment of a side takes an equal share of the unit, and one
// of no length would stall the unit at its point. A walk of nothing else keeps its last one.
void AppendWalkedSegments(const CArray<CPLPoint>& walked, CFigure& out)
{
    const INT_PTR n = walked.GetSize();
    CFPoint from = out.m_PointArray[out.m_PointArray.GetSize() - 1];
    const INT_PTR nStart = out.m_PointArray.GetSize();
    for (INT_PTR i = 0; i < n;) {
        const bool bCurve = walked[i].type == PL_BEZIERTO && i + kCurvePartPoints <= n;
        const INT_PTR nPoints = bCurve ? kCurvePartPoints : kLineVertexPoints;
        const bool bLast = i + nPoints >= n;
        if (!IsNullSegment(from, walked, i, nPoints) || (bLast && out.m_PointArray.GetSize() == nStart)) {
            for (INT_PTR k = i; k < i + nPoints; ++k)
                out.m_PointArray.Add(walked[k]);
            from = walked[i + nPoints - 1];
        }
        i += nPoints;
    }
}

// Copies the figure's points after index a up to index b, wrapping past the end (and over the
// moveto) when b is not beyond a. A closepath becomes the figure's start point, reached by
// the closing segment's kind. The last point copied gets the anchor mark. FALSE when nothing
// was copied.
BOOL WalkRingFigure(const CFigure& figure, int a, int b, CFigure& out)
{
    const CArray<CPLPoint>& pts = figure.m_PointArray;
    const int n = static_cast<int>(pts.GetSize());
    CArray<CPLPoint> walked;
    auto copy = [&](int i) {
        CPLPoint p = pts[i];
        if (p.type == PL_CLOSEFIGURE)
            p = CPLPoint(pts[0], figure.GetClosingKind());
        p.mark = 0;
        walked.Add(p);
    };
    if (b > a) {
        for (int i = a + 1; i <= b; ++i)
            copy(i);
    } else {
        for (int i = a + 1; i < n; ++i)
            copy(i);
        for (int i = 1; i <= b; ++i)
            copy(i);
    }
    if (walked.IsEmpty())
        return FALSE;
    AppendWalkedSegments(walked, out);
    out.m_PointArray[out.m_PointArray.GetSize() - 1].mark = 1;
    return TRUE;
}

void AddAnchor(CFigure& out, const CFPoint& p, int nType)
{
    CPLPoint anchor(p, nType);
    anchor.mark = 1;
    out.m_PointArray.Add(anchor);
}

// One half: from outer vertex a along the outer to b, across to inner vertex c, along the
// inner to d, closed.
BOOL AssembleRingHalf(const CFigure& outer, int a, int b, const CFigure& inner, int c, int d, CFigure& half)
{
    CFigure work;
    AddAnchor(work, outer.m_PointArray[a], PL_MOVETO);
    if (!WalkRingFigure(outer, a, b, work))
        return FALSE;
    AddAnchor(work, inner.m_PointArray[c], PL_LINETO);
    if (!WalkRingFigure(inner, c, d, work))
        return FALSE;
    const CPLPoint last = work.m_PointArray[work.m_PointArray.GetSize() - 1];
    work.m_PointArray.Add(CPLPoint(last, PL_CLOSEFIGURE));
    half.m_PointArray.Copy(work.m_PointArray);
    return TRUE;
}

} // namespace

BOOL SplitFillRegion(CDrawingView* /*pView*/, const CPath* pRegion, const CFigure* pCutLine, CPath* pHalves)
{
    ASSERT(pRegion != nullptr && pCutLine != nullptr && pHalves != nullptr);
    if (pRegion->m_FigureArray.GetSize() < 2)
        return FALSE;
    CArray<S_EnvSect> cut;
    FigureToSects(pCutLine, &cut);
    // Every figure goes in, so that a region of more than two is refused by the walk.
    CArray<S_EnvSect> sects;
    PathToSects(pRegion, &sects);
    IntersectSects(&sects, &cut);
    CPath rebuilt;
    CFPoint extremes[kCutExtremeCount];
    if (!MarkCutCrossings(&sects, &rebuilt, extremes))
        return FALSE;
    CFigure half0, half1;
    if (!BuildRingHalves(&rebuilt, extremes, &half0, &half1))
        return FALSE;
    pHalves->m_FigureArray.Add(half0);
    pHalves->m_FigureArray.Add(half1);
    return TRUE;
}

BOOL MarkCutCrossings(CArray<S_EnvSect>* pSects, CPath* pOut, CFPoint extremes[kCutExtremeCount])
{
    extremes[kUpperExtreme0] = extremes[kUpperExtreme1] = CFPoint(-DBL_MAX, -DBL_MAX);
    extremes[kLowerExtreme0] = extremes[kLowerExtreme1] = CFPoint(DBL_MAX, DBL_MAX);
    if (pSects->IsEmpty())
        return FALSE;
    pOut->m_FigureArray.RemoveAll();
    CCutCrossingWalk walk(pOut, extremes);
    return walk.Run(*pSects);
}

BOOL BuildRingHalves(CPath* pRebuilt, const CFPoint extremes[kCutExtremeCount], CFigure* pHalf0, CFigure* pHalf1)
{
    int nTop[2] = {-1, -1}, nBottom[2] = {-1, -1};
    const bool bTwo = pRebuilt->m_FigureArray.GetSize() == 2;
    for (int e = 0; bTwo && e < 2; ++e)
        FindExtremeIndexes(pRebuilt->m_FigureArray[e], extremes[e], extremes[e + kLowerExtremes], nTop[e], nBottom[e]);
    for (int e = 0; e < 2; ++e) {
        if (nTop[e] < 0 || nBottom[e] < 0 || nTop[e] == nBottom[e]) {
            AfxMessageBox(kRingSplitUnfitText, MB_OK);
            return FALSE;
        }
    }
    CFigure& outer = pRebuilt->m_FigureArray[0];
    CFigure& inner = pRebuilt->m_FigureArray[1];
    OrientRingFigure(outer, nTop[0], nBottom[0], true);
    OrientRingFigure(inner, nTop[1], nBottom[1], false);
    CFigure half0, half1;
    if (!AssembleRingHalf(outer, nTop[0], nBottom[0], inner, nBottom[1], nTop[1], half0) ||
        !AssembleRingHalf(outer, nBottom[0], nTop[0], inner, nTop[1], nBottom[1], half1)) {
        AfxMessageBox(kRingSplitUnfitText, MB_OK);
        return FALSE;
    }
    pHalf0->m_PointArray.Copy(half0.m_PointArray);
    pHalf1->m_PointArray.Copy(half1.m_PointArray);
    return TRUE;
}

void WithdrawCutVertex(CFigure* pFigure, int i, int& j)
{
    if (i == -1)
        return;
    const int nRemoved = RemoveCutVertex(pFigure, i);
    if (j > i)
        j -= nRemoved;
}

int RemoveCutVertex(CFigure* pFigure, int i)
{
    CArray<CPLPoint>& pts = pFigure->m_PointArray;
    const int n = static_cast<int>(pts.GetSize());
    if (i <= 0 || i >= n)
        return 0;
    if (pts[i].type == PL_LINETO) {
        pts.RemoveAt(i);
        return kLineVertexPoints;
    }
    if (pts[i].type != PL_BEZIERTO || i + 5 >= n)
        return 0;
    for (int k = i + 1; k <= i + 4; ++k) {
        if (pts[k].type != PL_BEZIERTO)
            return 0;
    }
    const int nEnd = pts[i + 5].type;
    if (nEnd != PL_BEZIERTO && nEnd != PL_CLOSEFIGURE)
        return 0;
    // A closing curve ends at the figure's start, not at its closepath point's coordinates.
    const CFPoint end = nEnd == PL_CLOSEFIGURE ? CFPoint(pts[0]) : CFPoint(pts[i + 5]);
    CBezierCtrlPts merged;
    if (!MergeBezierPair(pts[i - 1], pts[i], pts[i + 1], pts[i + 2], pts[i + 2], pts[i + 3], pts[i + 4], end, &merged))
        return 0;
    pts[i] = CPLPoint(merged.p1, PL_BEZIERTO);
    pts[i + 1] = CPLPoint(merged.p2, PL_BEZIERTO);
    pts.RemoveAt(i + 2, kCurvePartPoints);
    if (nEnd == PL_CLOSEFIGURE)
        pts[i + 2].SetPoint(merged.p2.x, merged.p2.y);
    return kCurvePartPoints;
}
