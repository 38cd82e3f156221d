#include "Dudoviza/geometry/figure.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "Dudoviza/geometry/pathsinkdc.h"
#include "Dudoviza/geometry/pspathsink.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFigure, CObject, 1)

namespace {

// The point walk shared by the figure operations. The visitor has Move(point),
// Line(from, to), Bezier(start, control 1, control 2, end, closing) and CloseLine(from,
// start). A closing Bezier (third point a closepath point) ends at the start, whatever the
// closepath point's own coordinates are. Figures come from files too, so a damaged sequence
// ends the walk or skips the point instead of being read past, each reported. FALSE when the
// figure held a second moveto (the walk still goes on through it).
template <class Visitor>
BOOL WalkFigurePoints(const CArray<CPLPoint>& points, Visitor& visitor)
{
    BOOL bSingleSubpath = TRUE;
    CPathEdgeCursor cursor(points);
    CPathEdge edge;
    for (;;) {
        const INT_PTR i = cursor.GetIndex();
        switch (cursor.Next(edge)) {
        case CPathEdgeCursor::kStepEnd:
            return bSingleSubpath;
        case CPathEdgeCursor::kStepCutShort:
            ASSERT(!"a Bezier triple cut short");
            return bSingleSubpath;
        case CPathEdgeCursor::kStepNoMeaning:
            ASSERT(!"path point of an unknown type");
            continue;
        default:
            break;
        }
        if (edge.kind == CPathEdge::kMove) {
            ASSERT(i == 0);
            if (i != 0)
                bSingleSubpath = FALSE;
        }
        VisitPathEdge(edge, visitor);
    }
}

CFPoint Mirror(const CFPoint& centre, const CFPoint& p)
{
    return 2.0 * centre - p;
}

} // namespace

CFigure::CFigure(const CFigure& other) : CObject()
{
    m_PointArray.Copy(other.m_PointArray);
}

CFigure& CFigure::operator=(const CFigure& other)
{
    m_PointArray.Copy(other.m_PointArray);
    return *this;
}

void CFigure::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    m_PointArray.Serialize(ar);
}

void FeedPointArray(const CArray<CPLPoint>& points, CPathSink& sink)
{
    struct Feeder {
        CPathSink& sink;
        void Move(const CFPoint& p) { sink.MoveTo(p); }
        void Line(const CFPoint&, const CFPoint& p) { sink.LineTo(p); }
        void Bezier(const CFPoint&, const CFPoint& c1, const CFPoint& c2, const CFPoint& e, BOOL bClosing)
        {
            sink.CurveTo(c1, c2, e);
            if (bClosing)
                sink.ClosePath();
        }
        void CloseLine(const CFPoint&, const CFPoint&) { sink.ClosePath(); }
    } feeder{sink};
    WalkFigurePoints(points, feeder);
}

void CFigure::FeedPath(CPathSink& sink) const
{
    FeedPointArray(m_PointArray, sink);
}

BOOL CFigure::Draw(CDC* pDC, CViewMapping* pView)
{
    CDCPathSink sink(pDC, pView);
    FeedPath(sink);
    return TRUE;
}

BOOL CFigure::IsClosed() const
{
    const INT_PTR n = m_PointArray.GetSize();
    return n > 0 && m_PointArray[n - 1].type == PL_CLOSEFIGURE;
}

BOOL CFigure::WritePostScript(CFile* pFile, int /*nUnused*/, CPSPathWriter* pExport) const
{
    CPSPathSink sink(pFile, pExport);
    FeedPath(sink);
    return TRUE;
}

CFRect CFigure::GetBoundRect() const
{
    if (m_PointArray.IsEmpty())
        return CFRect();
    struct Bounds {
        CFRect rect;
        void Move(const CFPoint& p) { rect.IncludePoint(p.x, p.y); }
        void Line(const CFPoint&, const CFPoint& p) { rect.IncludePoint(p.x, p.y); }
        void Bezier(const CFPoint& s, const CFPoint& c1, const CFPoint& c2, const CFPoint& e, BOOL)
        {
            rect.IncludeRect(BezierBoundingRect(s, c1, c2, e));
        }
        // Ends at the start, which is in already.
        void CloseLine(const CFPoint&, const CFPoint&) {}
    } bounds;
    const CFPoint& first = m_PointArray[0];
    bounds.rect.SetRect(first.x, first.y, first.x, first.y);
    WalkFigurePoints(m_PointArray, bounds);
    return bounds.rect;
}

CFRect CFigure::GetPointsBoundRect() const
{
    if (m_PointArray.IsEmpty())
        return CFRect();
    const CFPoint& first = m_PointArray[0];
    CFRect rect(first.x, first.y, first.x, first.y);
    for (INT_PTR i = 1; i < m_PointArray.GetSize(); ++i)
        rect.IncludePoint(m_PointArray[i].x, m_PointArray[i].y);
    return rect;
}

double CFigure::GetDistance(double x, double y) const
{
    struct Nearest {
        CFPoint p;
        double d = kNoHitDistance;
        void Move(const CFPoint&) {}
        void Line(const CFPoint& a, const CFPoint& b) { d = std::min(d, DistanceToSegment(p, a, b)); }
        void Bezier(const CFPoint& s, const CFPoint& c1, const CFPoint& c2, const CFPoint& e, BOOL)
        {
            d = std::min(d, BezierAxisDistance(p, s, c1, c2, e));
        }
        void CloseLine(const CFPoint& a, const CFPoint& b) { Line(a, b); }
    } nearest{CFPoint(x, y)};
    WalkFigurePoints(m_PointArray, nearest);
    return nearest.d;
}

double CFigure::GetLength() const
{
    struct Length {
        double sum = 0.0;
        void Move(const CFPoint&) {}
        void Line(const CFPoint& a, const CFPoint& b) { sum += PointDistance(a, b); }
        void Bezier(const CFPoint& s, const CFPoint& c1, const CFPoint& c2, const CFPoint& e, BOOL)
        {
            CBezierCoefs coefs;
            BezierToCoefs(s, c1, c2, e, &coefs);
            sum += BezierArcLength(&coefs, 128);
        }
        void CloseLine(const CFPoint& a, const CFPoint& b) { Line(a, b); }
    } length;
    // Several subpaths in one figure have no single length.
    if (!WalkFigurePoints(m_PointArray, length))
        return 0.0;
    return length.sum;
}

void CFigure::Offset(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_PointArray.GetSize(); ++i) {
        m_PointArray[i].x += dx;
        m_PointArray[i].y += dy;
    }
}

void CFigure::RotateCS(const CFPoint& centre, const CFComplex& cs)
{
    for (INT_PTR i = 0; i < m_PointArray.GetSize(); ++i)
        m_PointArray[i].RotateCS(centre, cs);
}

void CFigure::Scale(double sx, double sy)
{
    for (INT_PTR i = 0; i < m_PointArray.GetSize(); ++i)
        m_PointArray[i].Scale(sx, sy);
}

void CFigure::Transform(const CFMatrix& matrix)
{
    for (INT_PTR i = 0; i < m_PointArray.GetSize(); ++i) {
        const CFPoint p = matrix.TransformPoint(m_PointArray[i]);
        m_PointArray[i].SetPoint(p.x, p.y);
    }
}

BOOL CFigure::FindNodes(double x, double y, CArray<int, int>& indices) const
{
    indices.RemoveAll();
    const CFPoint point(x, y);
    const int n = static_cast<int>(m_PointArray.GetSize());
    for (int i = 0; i < n; NextNodeIndex(*this, i))
        if (IsSamePoint(m_PointArray[i], point))
            indices.Add(i);
    return !indices.IsEmpty();
}

int CFigure::GetClosingKind() const
{
    ASSERT(IsClosed());
    const INT_PTR n = m_PointArray.GetSize();
    // The closing point is the third of a Bezier when the two points before it are controls
    // that follow a node; a lone closing point follows a node itself.
    CFigureIterator it(this, 0);
    int kind = CPathEdge::kEnd;
    CFPoint s, p1, p2, p3;
    while (it.GetSegment(&kind, &s, &p1, &p2, &p3)) {
        if (kind == CPathEdge::kClosingLine)
            return PL_LINETO;
        if (kind == CPathEdge::kClosingBezier)
            return PL_BEZIERTO;
        it.Next();
    }
    // An open or damaged figure: judged by the last point's neighbour as the closing kinds are.
    return n >= 2 && m_PointArray[n - 2].type == PL_BEZIERTO ? PL_BEZIERTO : PL_LINETO;
}

BOOL CFigure::StartAtPoint(const CPLPoint& point)
{
    for (INT_PTR i = 0; i < m_PointArray.GetSize(); ++i) {
        const CPLPoint& p = m_PointArray[i];
        if (p.type == point.type && IsSamePoint(p, point))
            return StartAtNode(static_cast<int>(i));
    }
    return FALSE;
}

BOOL CFigure::StartAtNode(int a)
{
    const int n = static_cast<int>(m_PointArray.GetSize());
    if (n == 0 || !IsClosed())
        return FALSE;
    ASSERT(a > 0 && a < n);
    if (a < 0 || a >= n)
        return FALSE;
    if (m_PointArray[a].type == PL_MOVETO)
        return TRUE;

    // a must end a segment: the point of a line, or the third point of a Bezier, or the
    // closing point (which ends the closing segment of either kind).
    BOOL bNode = a == n - 1;
    for (int i = 0; i < a && !bNode;) {
        NextNodeIndex(*this, i);
        bNode = i == a;
    }
    if (!bNode)
        return FALSE;

    const int nClosingKind = GetClosingKind();
    ASSERT(m_PointArray[n - 1].type == PL_CLOSEFIGURE);
    CArray<CPLPoint> rebuilt;
    rebuilt.SetSize(0, n + 1);
    for (int i = a; i < n; ++i)
        rebuilt.Add(m_PointArray[i]);
    // The old closing point is now an ordinary segment end at the old start.
    CPLPoint& oldClose = rebuilt[n - 1 - a];
    oldClose.type = nClosingKind;
    oldClose.SetPoint(m_PointArray[0].x, m_PointArray[0].y);
    rebuilt[0].type = PL_MOVETO;
    for (int i = 1; i < a; ++i)
        rebuilt.Add(m_PointArray[i]);
    rebuilt.Add(CPLPoint(m_PointArray[a], PL_CLOSEFIGURE));
    m_PointArray.Copy(rebuilt);
    return TRUE;
}

void CFigure::CloseIfEndsAtStart()
{
    const INT_PTR n = m_PointArray.GetSize();
    if (n > 1 && IsSamePoint(m_PointArray[n - 1], m_PointArray[0]))
        m_PointArray[n - 1].type = PL_CLOSEFIGURE;
}

void CFigure::CloseFigure(BOOL bForce)
{
    const INT_PTR n = m_PointArray.GetSize();
    if (n < 2 || IsClosed())
        return;
    const CFPoint p0 = m_PointArray[0];
    const CFPoint p1 = m_PointArray[1];
    const int t1 = m_PointArray[1].type;
    CPLPoint& last = m_PointArray[n - 1];

    if (IsSamePoint(last, p0)) {
        if (last.type == PL_LINETO && t1 == PL_LINETO) {
            last.type = PL_CLOSEFIGURE;
        } else if (last.type == PL_LINETO && t1 == PL_BEZIERTO) {
            // The last line becomes a Bezier from the node before it that arrives along the
            // tangent of the first Bezier.
            last.type = PL_BEZIERTO;
            last.SetPoint(m_PointArray[n - 2].x, m_PointArray[n - 2].y);
            m_PointArray.Add(CPLPoint(Mirror(p0, p1), PL_BEZIERTO));
            m_PointArray.Add(CPLPoint(p0, PL_BEZIERTO));
            m_PointArray.Add(CPLPoint(p0, PL_CLOSEFIGURE));
        } else if (last.type == PL_BEZIERTO && t1 == PL_LINETO) {
            last.type = PL_CLOSEFIGURE;
        } else if (last.type == PL_BEZIERTO && t1 == PL_BEZIERTO && n >= 4) {
            // Two Beziers meet at the start: their controls are made symmetric about it. (A
            // shorter figure has no whole triple to smooth.)
            CPLPoint& c2 = m_PointArray[n - 2];
            const CFPoint c = CFPoint(last) + 0.5 * (CFPoint(c2) - p1);
            c2.SetPoint(c.x, c.y);
            const CFPoint m = Mirror(p0, c);
            m_PointArray[1].SetPoint(m.x, m.y);
            m_PointArray[n - 1].type = PL_CLOSEFIGURE;
        }
        return;
    }
    if (!bForce)
        return;

    CFPoint A;
    if (last.type == PL_LINETO)
        A = last;
    else if (last.type == PL_BEZIERTO)
        A = Mirror(last, m_PointArray[n - 2]);
    else
        return;
    CFPoint B;
    if (t1 == PL_LINETO) {
        B = p0;
    } else if (t1 == PL_BEZIERTO) {
        B = Mirror(p0, p1);
    } else {
        ASSERT(!"the first segment is neither a line nor a Bezier");
        return;
    }
    m_PointArray.Add(CPLPoint(A, PL_BEZIERTO));
    m_PointArray.Add(CPLPoint(B, PL_BEZIERTO));
    m_PointArray.Add(CPLPoint(B, PL_CLOSEFIGURE));
}

void CFigure::AppendFigure(const CFigure& other)
{
    const INT_PTR nOther = other.m_PointArray.GetSize();
    if (nOther < 2 || IsClosed())
        return;
    const INT_PTR n = m_PointArray.GetSize();
    ASSERT(n > 0 && IsSamePoint(m_PointArray[n - 1], other.m_PointArray[0]));
    // Without a moveto of its own the appended segments would start nowhere.
    if (n == 0)
        return;
    // Copied first: other may be this figure.
    CArray<CPLPoint> tail;
    tail.Copy(other.m_PointArray);
    for (INT_PTR i = 1; i < nOther; ++i)
        m_PointArray.Add(tail[i]);
}

BOOL CFigure::IsRayFree(const CFPoint& P) const
{
    const INT_PTR n = m_PointArray.GetSize();
    ASSERT(n > 0 && !IsClosed());
    if (n == 0)
        return TRUE;
    const CFPoint F = m_PointArray[0];
    const CFPoint L = m_PointArray[n - 1];
    const CFPoint toMid = 0.5 * (F + L) - P;
    const CFComplex u = UnitComplex(CFComplex(toMid.x, toMid.y));
    const CFPoint f = F - P, l = L - P;
    const double z = f.x * l.y - f.y * l.x;
    const CFComplex rotation = z >= 0.0 ? Conjugate(u) : CFComplex(-u.re, u.im);

    CFigure turned(*this);
    turned.RotateCS(P, rotation);
    struct Crossings {
        CFPoint p;
        int sum = 0;
        void Move(const CFPoint&) {}
        void Line(const CFPoint& a, const CFPoint& b) { sum += SegmentRayCrossings(p.x, p.y, a.x, a.y, b.x, b.y); }
        void Bezier(const CFPoint& s, const CFPoint& c1, const CFPoint& c2, const CFPoint& e, BOOL)
        {
            const CBezierCtrlPts bezier(s, c1, c2, e);
            sum += BezierRayCrossings(p, &bezier);
        }
        void CloseLine(const CFPoint& a, const CFPoint& b) { Line(a, b); }
    } crossings{P};
    WalkFigurePoints(turned.m_PointArray, crossings);
    return crossings.sum == 0;
}

void NextNodeIndex(const CFigure& figure, int& i)
{
    const CArray<CPLPoint>& pt = figure.m_PointArray;
    const int n = static_cast<int>(pt.GetSize());
    if (i >= n - 1) {
        i = n;
        return;
    }
    // A negative index has no node to move from.
    if (i < 0) {
        ASSERT(i >= 0);
        i = n;
        return;
    }
    ASSERT(IsNodeType(pt[i].type));
    // The nodes after a damaged segment cannot be told: the walk ends, so that no caller's
    // loop can stand still on it.
    const int next = NextNodeOf(pt, i);
    i = next < 0 ? n : next;
}

void ReversePointArray(CArray<CPLPoint>& points)
{
    const INT_PTR n = points.GetSize();
    if (n == 0)
        return;
    // Each point takes the type of the segment that followed it; the types are worked out on
    // a copy in source order and the copy is then read backwards.
    CArray<CPLPoint> typed;
    typed.Copy(points);
    INT_PTR start = 0;
    for (INT_PTR i = 0; i < n;) {
        switch (points[i].type) {
        case PL_MOVETO:
            if (i > 0)
                typed[i - 1].type = PL_MOVETO;
            start = i;
            ++i;
            break;
        case PL_LINETO:
            if (i > 0)
                typed[i - 1].type = PL_LINETO;
            ++i;
            break;
        case PL_BEZIERTO:
            if (i + 2 >= n) {
                ASSERT(i + 2 < n);
                i = n;
                break;
            }
            if (i > 0)
                typed[i - 1].type = PL_BEZIERTO;
            typed[i].type = PL_BEZIERTO;
            typed[i + 1].type = PL_BEZIERTO;
            if (points[i + 2].type == PL_CLOSEFIGURE) {
                // The closing Bezier's end slot is where the reversed subpath starts: at the
                // old start, whose own place now closes it.
                typed[i + 2].SetPoint(points[start].x, points[start].y);
                typed[start].type = PL_CLOSEFIGURE;
            }
            i += 3;
            break;
        case PL_CLOSEFIGURE:
            if (i > 0)
                typed[i - 1].type = PL_LINETO;
            typed[i].SetPoint(points[start].x, points[start].y);
            typed[start].type = PL_CLOSEFIGURE;
            ++i;
            break;
        default:
            ASSERT(!"path point of an unknown type");
            ++i;
            break;
        }
    }
    for (INT_PTR i = 0; i < n; ++i)
        points[i] = typed[n - 1 - i];
    points[0].type = PL_MOVETO;
}

template <>
void SerializeElements<CFigure>(CArchive& ar, CFigure* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->Serialize(ar);
}
