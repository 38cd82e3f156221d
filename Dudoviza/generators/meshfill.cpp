/*
 * Finds a closed cell among the curves of a path inside a pick rectangle and returns it as a new
 * polyline. FindCell runs the stages in a fixed order: record where different figures cross, cut
 * the figures into edges between neighbouring crossings, drop edges with a loose end, chain the
 * rest until the chain closes, then add nodes to the path at the crossings used. Edges hold
 * positions in the crossing lists, so those lists must live, unsorted and unshortened, until the
 * nodes are in. Segment indexes refer to the path before that last stage.
 */
#include "Dudoviza/generators/meshfill.h"

#include <algorithm>
#include <cmath>

#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/generators/laceunit.h"
#include "outside/general/colorstruct.h"
#include "outside/general/progress.h"
#include "platform/core/debug.h"

namespace {

// Serves both as a distance in coordinates and as a difference between curve parameters.
constexpr double kNear = 1e-6;
// Crossings this close to a segment's end add no piece and no node there.
constexpr double kParamEnd = 0.999999;
// Rounding may push a parameter slightly past 0 or 1; this much is tolerated.
constexpr double kParamLow = -1e-6;
constexpr double kParamHigh = 1.000001;
constexpr INT_PTR kCrossingBlock = 10;

double CheckedParam(double t)
{
    ASSERT(t >= kParamLow && t <= kParamHigh);
    // An overshoot within the tolerance is pulled back, so 1.0000005 becomes 1.
    return std::clamp(t, 0.0, 1.0);
}

void AddPoint(CPolyLine& piece, const CFPoint& p, int nType)
{
    piece.m_PointList.AddTail(CPLPoint(p, nType));
}

// Adds no start point: the piece must already end at seg.p[0].
void AddWholeSegment(CPolyLine& piece, const CMeshFill::Segment& seg)
{
    if (!seg.bBezier) {
        AddPoint(piece, seg.p[1], PL_LINETO);
        return;
    }
    AddPoint(piece, seg.p[1], PL_BEZIERTO);
    AddPoint(piece, seg.p[2], PL_BEZIERTO);
    AddPoint(piece, seg.p[3], PL_BEZIERTO);
}

// The binary search needs segments in ascending order of start, which is the order ReadSegments
// appends them in. The result is null when no segment begins exactly at that index.
const CMeshFill::Segment* FindSegmentAt(const std::vector<CMeshFill::Segment>& segments, int start)
{
    auto it = std::lower_bound(segments.begin(), segments.end(), start,
                               [](const CMeshFill::Segment& s, int n) { return s.start < n; });
    return it != segments.end() && it->start == start ? &*it : nullptr;
}

void ReadSegments(const CFigure& figure, std::vector<CMeshFill::Segment>& out)
{
    const CArray<CPLPoint>& pts = figure.m_PointArray;
    ASSERT(pts.IsEmpty() || pts[0].type == PL_MOVETO);
    CPathEdgeCursor cursor(pts);
    CPathEdge edge;
    int nMoves = 0;
    for (;;) {
        // Taken before Next moves the cursor on, so it is the index of the first point the edge
        // adds; the edge starts one point earlier. After a move at 0, a curve at points 1 to 3 has
        // start 0 and the segment behind it has start 3.
        const INT_PTR index = cursor.GetIndex();
        const int step = cursor.Next(edge);
        if (step == CPathEdgeCursor::kStepEnd || step == CPathEdgeCursor::kStepCutShort)
            break;
        if (step != CPathEdgeCursor::kStepEdge) {
            ASSERT(FALSE);
            continue;
        }
        if (edge.kind == CPathEdge::kMove) {
            // Reading stops at a second move, so segments come from the first run of the figure
            // alone.
            if (++nMoves > 1)
                break;
            continue;
        }
        CMeshFill::Segment seg;
        seg.start = static_cast<int>(index - 1);
        seg.p[0] = edge.p0;
        seg.p[1] = edge.p1;
        if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier) {
            seg.bBezier = TRUE;
            seg.p[2] = edge.p2;
            seg.p[3] = edge.p3;
            seg.bounds = BezierBoundingRect(edge.p0, edge.p1, edge.p2, edge.p3);
        } else {
            seg.bounds.SetRectPoints(edge.p0, edge.p1);
        }
        out.push_back(seg);
    }
}

BOOL IsFigureClosed(const CFigure& figure)
{
    const CArray<CPLPoint>& pts = figure.m_PointArray;
    return !pts.IsEmpty() && pts[pts.GetSize() - 1].type == PL_CLOSEFIGURE;
}

// Parameters of the used crossings of one segment, ascending, those within 1e-6 merged.
void UniqueAscending(std::vector<double>& ts)
{
    std::sort(ts.begin(), ts.end());
    ts.erase(std::unique(ts.begin(), ts.end(), [](double a, double b) { return std::fabs(a - b) < kNear; }), ts.end());
}

// The parameters come by value because they are sorted, merged and extended here. The segment's
// indexes must still match the point array.
void InsertSegmentNodes(CArray<CPLPoint>& pts, const CMeshFill::Segment& seg, std::vector<double> ts)
{
    UniqueAscending(ts);
    if (!seg.bBezier) {
        // Each point goes in at the same index, so the largest parameter must go first: 0.75 is
        // inserted, then 0.25 lands in front of it.
        for (auto it = ts.rbegin(); it != ts.rend(); ++it)
            pts.InsertAt(seg.start + 1, CPLPoint(PointAtParam(seg.p[0], seg.p[1], *it), PL_LINETO));
        return;
    }
    CBezierCoefs coefs;
    BezierToCoefs(seg.p[0], seg.p[1], seg.p[2], seg.p[3], &coefs);
    // Saved before the three old points are removed, because the last part takes it over.
    const CPLPoint end = pts[seg.start + 3];
    CArray<CPLPoint> parts;
    double t0 = 0.0;
    // The closing 1.0 makes the last part reach the segment's end. Parameters 0.25 and 0.75 give
    // the parts 0 to 0.25, 0.25 to 0.75 and 0.75 to 1, nine points in place of three.
    ts.push_back(1.0);
    for (double t1 : ts) {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(coefs, t0, t1, q0, q1, q2, q3);
        parts.Add(CPLPoint(q1, PL_BEZIERTO));
        parts.Add(CPLPoint(q2, PL_BEZIERTO));
        parts.Add(CPLPoint(q3, PL_BEZIERTO));
        t0 = t1;
    }
    // The last part ends exactly where the segment ended, with its kind (a closing curve stays
    // closing).
    parts[parts.GetSize() - 1] = end;
    pts.RemoveAt(seg.start + 1, 3);
    for (INT_PTR j = 0; j < parts.GetSize(); ++j)
        pts.InsertAt(seg.start + 1 + j, parts[j]);
}

} // namespace

// A shared border is enough to fail: a must keep clear of b on all four sides.
BOOL RectStrictlyInside(const CFRect& a, const CFRect& b)
{
    return b.left < a.left && b.top < a.top && b.right > a.right && b.bottom > a.bottom;
}

// Compares the axes separately, so it tests a small square around the point, not a circle.
BOOL IsNearPoint(const CFPoint& a, const CFPoint& b)
{
    return std::fabs(a.x - b.x) < kNear && std::fabs(a.y - b.y) < kNear;
}

double SegmentParam(const CFPoint& p0, const CFPoint& p1, const CFPoint& q)
{
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    if (std::fabs(dx) < kNear && std::fabs(dy) < kNear)
        return 0.0;
    // Dividing by the larger extent keeps the quotient steady on nearly vertical or horizontal
    // segments. From (0,0) to (10,2) the point (5,1) gives 5 / 10 = 0.5. A segment without extent
    // has already returned 0.
    const double t = std::fabs(dx) > std::fabs(dy) ? (q.x - p0.x) / dx : (q.y - p0.y) / dy;
    ASSERT(t >= kParamLow && t <= kParamHigh);
    return t;
}

CFPoint PointAtParam(const CFPoint& p0, const CFPoint& p1, double t)
{
    ASSERT(t >= kParamLow && t <= kParamHigh);
    // The weighted form gives exactly p0 at 0 and exactly p1 at 1.
    return CFPoint((1.0 - t) * p0.x + t * p1.x, (1.0 - t) * p0.y + t * p1.y);
}

// Rotates the list of a closed polyline so that the point at pos comes first, and sets pos to the
// new head. The point must be a node rather than a curve's control point, since it becomes both
// the start and the closing end. The shape is kept on condition that the old closing point repeats
// the old first point, because the old head takes over its role.
void RestartClosedPolyLine(CPolyLine* pPath, POSITION& pos)
{
    CPLPointList& list = pPath->m_PointList;
    ASSERT(!list.IsEmpty() && list.GetTail().type == PL_CLOSEFIGURE);
    if (list.IsEmpty() || list.GetTail().type != PL_CLOSEFIGURE || pos == nullptr)
        return;
    // Head and tail both stand for the present starting point, so nothing needs to move.
    if (pos == list.GetTailPosition() || pos == list.GetHeadPosition()) {
        pos = list.GetHeadPosition();
        return;
    }
    CArray<CPLPoint> after;
    POSITION walk = pos;
    list.GetNext(walk);
    while (walk != nullptr) {
        POSITION here = walk;
        after.Add(list.GetNext(walk));
        list.RemoveAt(here);
    }
    const POSITION oldHead = list.GetHeadPosition();
    CPLPoint& P = list.GetAt(pos);
    // If a curve ended here, it now becomes the closing curve, as its third point carries the
    // closing type.
    P.type = PL_CLOSEFIGURE;
    POSITION insertAfter = list.AddHead(CPLPoint(P, PL_MOVETO));
    const POSITION newHead = insertAfter;
    for (INT_PTR j = 0; j < after.GetSize(); ++j) {
        const CPLPoint& p = after[j];
        // A curve's three points are handled together; otherwise a closing third point would reach
        // the next branch and turn the old head into the end of a line.
        if (p.type == PL_BEZIERTO && j + 2 < after.GetSize()) {
            insertAfter = list.InsertAfter(insertAfter, p);
            insertAfter = list.InsertAfter(insertAfter, after[j + 1]);
            if (after[j + 2].type == PL_CLOSEFIGURE)
                list.GetAt(oldHead).type = PL_BEZIERTO; // the curve now ends at the old first point
            else
                insertAfter = list.InsertAfter(insertAfter, after[j + 2]);
            j += 2;
        } else if (p.type == PL_CLOSEFIGURE) {
            list.GetAt(oldHead).type = PL_LINETO; // the closing line now ends at the old first point
        } else {
            insertAfter = list.InsertAfter(insertAfter, p);
        }
    }
    pPath->InvalidateBounds();
    pos = newHead;
}

// The used mark plays no part in the comparison.
BOOL CSectPoint::IsSame(const CSectPoint& other) const
{
    return figure == other.figure && segment == other.segment && std::fabs(t - other.t) < kNear;
}

// The piece gets its own copy of the points through CopyPolyLine, while end still refers to the
// same entry of the figure's crossing list. push_back in AddEdge goes through here.
CEdge::CEdge(const CEdge& other) : figure(other.figure), end(other.end), bClosing(other.bClosing)
{
    piece.CopyPolyLine(other.piece);
}

CEdge& CEdge::operator=(const CEdge& other)
{
    figure = other.figure;
    end = other.end;
    bClosing = other.bClosing;
    piece.CopyPolyLine(other.piece);
    return *this;
}

CMeshFill::CMeshFill(CDrawingView* pView, const CFRect& rcPick) : m_pView(pView), m_rcPick(rcPick)
{
}

CMeshFill::~CMeshFill()
{
    // A completed FindCell leaves m_Crossings empty, so the loop below then has nothing to delete.
    m_Edges.clear();
    for (CList<CSectPoint>* pList : m_Crossings)
        delete pList;
}

// Segments are read on the first request, so a figure that no stage asks about is not read.
// FindCell must have sized both vectors, and must not resize them while a returned reference is in
// use.
const std::vector<CMeshFill::Segment>& CMeshFill::SegmentsOf(const CPath& path, int i)
{
    if (!m_SegmentsRead[i]) {
        ReadSegments(path.m_FigureArray[i], m_Segments[i]);
        m_SegmentsRead[i] = TRUE;
    }
    return m_Segments[i];
}

// The caller owns the returned cell; null means that the path has no figures or that no chain
// closed. The path itself may gain nodes.
CPolyLine* CMeshFill::FindCell(CPath& path)
{
    m_Edges.clear();
    m_EdgeAlive.clear();
    m_EndIndex.clear();
    const int n = static_cast<int>(path.m_FigureArray.GetSize());
    if (n < 1)
        return nullptr;
    for (CList<CSectPoint>* pList : m_Crossings)
        delete pList;
    // One list per figure, at the figure's own index; later stages rely on that match.
    m_Crossings.assign(n, nullptr);
    for (int i = 0; i < n; ++i)
        m_Crossings[i] = new CList<CSectPoint>(kCrossingBlock);
    m_Segments.assign(n, {});
    m_SegmentsRead.assign(n, FALSE);
    m_FigureBounds.resize(n);
    for (int i = 0; i < n; ++i)
        m_FigureBounds[i] = path.m_FigureArray[i].GetBoundRect();

    FindCrossings(path);
    for (int i = 0; i < n; ++i)
        BuildEdges(path, i);
    PruneDanglingEdges();
    // Pruning only clears alive flags, so this holds as soon as one edge was built. Which nodes
    // are inserted depends on the marks that TraceCell sets.
    const BOOL bTraced = !m_Edges.empty();
    CPolyLine* pCell = TraceCell();
    // Must follow tracing, which sets the marks, and precede the deletion of the lists that carry
    // them.
    if (bTraced)
        InsertCrossingNodes(path);
    for (CList<CSectPoint>* pList : m_Crossings)
        delete pList;
    m_Crossings.clear();
    return pCell;
}

// Pairs each figure with the later ones, so a pair is examined once and a figure is not tested
// against itself. Segments away from the pick rectangle are skipped, as their pieces could not
// form an edge inside it.
void CMeshFill::FindCrossings(const CPath& path)
{
    const int n = static_cast<int>(path.m_FigureArray.GetSize());
    ProgressBegin();
    int nLower = 0, nUpper = 0;
    ProgressGetSubRange(nLower, nUpper);
    const int nWidth = ProgressGetSubWidth();
    for (int i = 0; i + 1 < n; ++i) {
        // The product is formed in long long to avoid overflowing int. With n = 4, a width of 100
        // and a lower bound of 0, figure 2 reports 50.
        ProgressSetPos(static_cast<int>(static_cast<long long>(i) * nWidth / n + nLower));
        m_nFigure = i;
        m_rcFigure = m_FigureBounds[i];
        if (!RectsOverlap(m_rcFigure, m_rcPick))
            continue;
        for (const Segment& seg : SegmentsOf(path, i)) {
            if (!RectsOverlap(seg.bounds, m_rcPick))
                continue;
            m_rcSegment = seg.bounds;
            m_current = CSectPoint(i, seg.start, 0.0);
            AddSegmentCrossings(path, i, seg);
        }
    }
    ProgressSetPos(nLower + nWidth);
    ProgressEnd();
}

void CMeshFill::AddSegmentCrossings(const CPath& path, int i, const Segment& seg)
{
    const int n = static_cast<int>(path.m_FigureArray.GetSize());
    for (int k = i + 1; k < n; ++k) {
        // The cheap test on the whole figure comes first and may spare reading its segments.
        if (!RectsOverlap(m_FigureBounds[k], seg.bounds))
            continue;
        for (const Segment& other : SegmentsOf(path, k)) {
            if (!RectsOverlap(other.bounds, seg.bounds))
                continue;
            if (seg.bBezier)
                AddBezierCrossings(i, seg, k, other);
            else
                AddLineCrossings(i, seg, k, other);
        }
    }
}

void CMeshFill::AddLineCrossings(int i, const Segment& seg, int k, const Segment& other)
{
    if (!other.bBezier) {
        CFPoint x;
        if (!RectsOverlap(other.bounds, m_rcPick))
            return;
        // Results other than a proper crossing add nothing.
        if (SegmentIntersect(seg.p[0], seg.p[1], other.p[0], other.p[1], x) != kSegmentsCross)
            return;
        // The crossing is a point, so its parameter is worked out separately on each of the two
        // lines.
        AddCrossing(i, seg.start, SegmentParam(seg.p[0], seg.p[1], x), k, other.start,
                    SegmentParam(other.p[0], other.p[1], x));
        return;
    }
    const CBezierCtrlPts ctrl(other.p[0], other.p[1], other.p[2], other.p[3]);
    CBezierCoefs coefs;
    BezierToCoefs(other.p[0], other.p[1], other.p[2], other.p[3], &coefs);
    int nCount = 0;
    double params[3];
    // The parameters belong to the curve; a line meets a cubic at most three times unless it lies
    // along it. The line's own parameter is then derived from the point on the curve.
    LineBezierIntersect(seg.p[0], seg.p[1], &ctrl, nCount, params);
    for (int j = 0; j < nCount; ++j) {
        const CFPoint x = BezierPoint(coefs, CheckedParam(params[j]));
        AddCrossing(i, seg.start, SegmentParam(seg.p[0], seg.p[1], x), k, other.start, params[j]);
    }
}

void CMeshFill::AddBezierCrossings(int i, const Segment& seg, int k, const Segment& other)
{
    CBezierCoefs coefs;
    BezierToCoefs(seg.p[0], seg.p[1], seg.p[2], seg.p[3], &coefs);
    if (!other.bBezier) {
        int nCount = 0;
        double params[3];
        // The roles are reversed here: the parameters belong to seg, and the point gives the
        // parameter on the other, straight segment.
        LineBezierIntersect2(other.p[0], other.p[1], &coefs, nCount, params);
        for (int j = 0; j < nCount; ++j) {
            const CFPoint x = BezierPoint(coefs, CheckedParam(params[j]));
            AddCrossing(i, seg.start, params[j], k, other.start, SegmentParam(other.p[0], other.p[1], x));
        }
        return;
    }
    CBezierCoefs otherCoefs;
    BezierToCoefs(other.p[0], other.p[1], other.p[2], other.p[3], &otherCoefs);
    int nCount = 0;
    S_CrossParam found[kMaxBezierCrossings];
    // Two curves yield both parameters directly, so no point has to be projected back.
    IntersectBezierCoefs(coefs, seg.bounds, otherCoefs, other.bounds, &nCount, found);
    for (int j = 0; j < nCount; ++j)
        AddCrossing(i, seg.start, found[j].tA, k, other.start, found[j].tB);
}

// Enters one crossing twice, once in each figure's list, so that both curves are cut there.
void CMeshFill::AddCrossing(int i, int segI, double tI, int k, int segK, double tK)
{
    m_Crossings[i]->AddTail(CSectPoint(i, segI, CheckedParam(tI)));
    m_Crossings[k]->AddTail(CSectPoint(k, segK, CheckedParam(tK)));
}

void CMeshFill::SortCrossings(CList<CSectPoint>& list)
{
    // This is the order along the curve: segment 0 at 0.9 comes before segment 3 at 0.2.
    auto before = [](const CSectPoint& a, const CSectPoint& b) {
        return a.segment < b.segment || (a.segment == b.segment && a.t < b.t);
    };
    // Exchange sort: each element against all later ones. The lists are short: the crossings
    // of one curve near the pick rectangle.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        POSITION later = pos;
        list.GetNext(later);
        while (later != nullptr) {
            CSectPoint& a = list.GetAt(pos);
            CSectPoint& b = list.GetNext(later);
            if (before(b, a))
                std::swap(a, b);
        }
    }
}

// Crossings A, B and C give the edges A-B and B-C, plus C-A over the starting point when the
// figure is closed. A single crossing gives none, since first and last are then the same.
void CMeshFill::BuildEdges(const CPath& path, int i)
{
    CList<CSectPoint>& list = *m_Crossings[i];
    SortCrossings(list);
    if (list.IsEmpty())
        return;
    const std::vector<Segment>& segments = SegmentsOf(path, i);
    POSITION posB = list.GetHeadPosition();
    POSITION posC = posB;
    list.GetNext(posC);
    while (posC != nullptr) {
        const CSectPoint& B = list.GetAt(posB);
        const CSectPoint& C = list.GetAt(posC);
        ASSERT(B.segment <= C.segment);
        CPolyLine piece;
        BOOL bTaken = FALSE;
        if (B.segment == C.segment) {
            const Segment* pSeg = FindSegmentAt(segments, B.segment);
            bTaken = pSeg != nullptr && EdgeWithinSegment(*pSeg, B, C, piece);
        } else if (B.segment < C.segment) {
            bTaken = EdgeAcrossSegments(i, B, C, piece);
        }
        if (bTaken)
            AddEdge(i, posC, FALSE, piece);
        posB = posC;
        list.GetNext(posC);
    }
    const CSectPoint& first = list.GetHead();
    const CSectPoint& last = list.GetTail();
    if (IsFigureClosed(path.m_FigureArray[i]) && !first.IsSame(last)) {
        CPolyLine piece;
        if (EdgeAcrossClosing(i, last, first, piece))
            AddEdge(i, list.GetTailPosition(), TRUE, piece);
    }
}

// Crossings at the same parameter enclose nothing. A straight piece is inside the convex rectangle
// when both its ends are, but a curve can bulge out between them, so its bounds are tested
// instead.
BOOL CMeshFill::EdgeWithinSegment(const Segment& seg, const CSectPoint& B, const CSectPoint& C, CPolyLine& piece) const
{
    if (std::fabs(C.t - B.t) < kNear)
        return FALSE;
    if (!seg.bBezier) {
        const CFPoint a = PointAtParam(seg.p[0], seg.p[1], B.t);
        const CFPoint b = PointAtParam(seg.p[0], seg.p[1], C.t);
        if (!m_rcPick.PtInRect(a) || !m_rcPick.PtInRect(b))
            return FALSE;
        AddPoint(piece, a, PL_MOVETO);
        AddPoint(piece, b, PL_LINETO);
        return TRUE;
    }
    CFPoint q0, q1, q2, q3;
    BezierSplit(seg.p[0], seg.p[1], seg.p[2], seg.p[3], B.t, C.t, q0, q1, q2, q3);
    AddPoint(piece, q0, PL_MOVETO);
    AddPoint(piece, q1, PL_BEZIERTO);
    AddPoint(piece, q2, PL_BEZIERTO);
    AddPoint(piece, q3, PL_BEZIERTO);
    return PieceInsidePick(piece);
}

// Begins a piece at a crossing and runs it to the end of that segment, ready for whole segments or
// EndPieceAt to continue from there.
BOOL CMeshFill::StartPieceAt(const Segment& seg, double t, CPolyLine& piece) const
{
    if (!seg.bBezier) {
        const CFPoint a = PointAtParam(seg.p[0], seg.p[1], t);
        if (!m_rcPick.PtInRect(a))
            return FALSE;
        AddPoint(piece, a, PL_MOVETO);
        AddPoint(piece, seg.p[1], PL_LINETO);
        return TRUE;
    }
    if (t >= kParamEnd)
        return FALSE;
    CFPoint q0, q1, q2, q3;
    BezierSplit(seg.p[0], seg.p[1], seg.p[2], seg.p[3], t, 1.0, q0, q1, q2, q3);
    AddPoint(piece, q0, PL_MOVETO);
    AddPoint(piece, q1, PL_BEZIERTO);
    AddPoint(piece, q2, PL_BEZIERTO);
    AddPoint(piece, q3, PL_BEZIERTO);
    return TRUE;
}

void CMeshFill::EndPieceAt(const Segment& seg, double t, CPolyLine& piece) const
{
    // A crossing at the segment's start is the joint where the piece already ends, so nothing is
    // added.
    if (t < kNear)
        return;
    if (!seg.bBezier) {
        AddPoint(piece, PointAtParam(seg.p[0], seg.p[1], t), PL_LINETO);
        return;
    }
    CFPoint q0, q1, q2, q3;
    BezierSplit(seg.p[0], seg.p[1], seg.p[2], seg.p[3], 0.0, t, q0, q1, q2, q3);
    AddPoint(piece, q1, PL_BEZIERTO);
    AddPoint(piece, q2, PL_BEZIERTO);
    AddPoint(piece, q3, PL_BEZIERTO);
}

BOOL CMeshFill::EdgeAcrossSegments(int i, const CSectPoint& B, const CSectPoint& C, CPolyLine& piece)
{
    // Read directly, without SegmentsOf: BuildEdges has already had this figure's segments read.
    const std::vector<Segment>& segments = m_Segments[i];
    const Segment* pSegB = FindSegmentAt(segments, B.segment);
    const Segment* pSegC = FindSegmentAt(segments, C.segment);
    if (pSegB == nullptr || pSegC == nullptr || !StartPieceAt(*pSegB, B.t, piece))
        return FALSE;
    // With B in the segment starting at 0 and C in the one starting at 6, a segment starting at 3
    // is taken whole.
    for (const Segment& seg : segments) {
        if (seg.start > B.segment && seg.start < C.segment)
            AddWholeSegment(piece, seg);
    }
    EndPieceAt(*pSegC, C.t, piece);
    return PieceInsidePick(piece);
}

// Goes from the last crossing to the figure's end and on from its start to the first crossing. Two
// passes over the segments are needed to get them in that order.
BOOL CMeshFill::EdgeAcrossClosing(int i, const CSectPoint& last, const CSectPoint& first, CPolyLine& piece)
{
    const std::vector<Segment>& segments = m_Segments[i];
    const Segment* pSegLast = FindSegmentAt(segments, last.segment);
    const Segment* pSegFirst = FindSegmentAt(segments, first.segment);
    if (pSegLast == nullptr || pSegFirst == nullptr || !StartPieceAt(*pSegLast, last.t, piece))
        return FALSE;
    for (const Segment& seg : segments) {
        if (seg.start > last.segment)
            AddWholeSegment(piece, seg);
    }
    for (const Segment& seg : segments) {
        if (seg.start < first.segment)
            AddWholeSegment(piece, seg);
    }
    EndPieceAt(*pSegFirst, first.t, piece);
    return piece.m_PointList.GetCount() > 1 && PieceInsidePick(piece);
}

BOOL CMeshFill::PieceInsidePick(CPolyLine& piece) const
{
    // Points were appended since the piece was created, so bounds computed earlier must not be
    // reused.
    piece.InvalidateBounds();
    return RectStrictlyInside(piece.GetBoundRect(FALSE), m_rcPick);
}

void CMeshFill::AddEdge(int i, POSITION end, BOOL bClosing, const CPolyLine& piece)
{
    // A piece without extent (two crossings at one point, where a curve passes a joint of
    // another) joins nothing and would close a chain at once.
    const CFRect b = const_cast<CPolyLine&>(piece).GetBoundRect(TRUE);
    // Both extents must vanish: a vertical line has no width but is kept for its height.
    if (b.Width() < kNear && b.Height() < kNear)
        return;
    CEdge edge;
    edge.figure = i;
    edge.end = end;
    edge.bClosing = bClosing;
    edge.piece.CopyPolyLine(piece);
    m_Edges.push_back(edge);
    // Grows in step with m_Edges, so one index serves both.
    m_EdgeAlive.push_back(TRUE);
}

// Maps a point to a square grid cell of side 1e-6. floor keeps the cells equally wide across zero:
// an x of 2.5e-6 falls in cell 2, one of -0.5e-6 in cell -1.
CMeshFill::EndKey CMeshFill::KeyOf(const CFPoint& p)
{
    return EndKey(static_cast<long long>(std::floor(p.x / kNear)), static_cast<long long>(std::floor(p.y / kNear)));
}

// Lists an edge under both of its ends. The index is built once and outlives later changes:
// removed edges are filtered by their flag, and reversing a piece swaps its ends without moving
// them.
void CMeshFill::IndexEdgeEnds()
{
    m_EndIndex.clear();
    for (int e = 0; e < static_cast<int>(m_Edges.size()); ++e) {
        const CPLPointList& pts = m_Edges[e].piece.m_PointList;
        m_EndIndex[KeyOf(pts.GetHead())].push_back(e);
        m_EndIndex[KeyOf(pts.GetTail())].push_back(e);
    }
}

void CMeshFill::EdgesNear(const CFPoint& p, int nSkip, std::vector<int>& out) const
{
    out.clear();
    const EndKey key = KeyOf(p);
    // Near points can lie in neighbouring cells: 0.9e-6 and 1.1e-6 fall in cells 0 and 1. The nine
    // cells around the key therefore cover the whole tolerance, and IsNearPoint then decides.
    for (long long dx = -1; dx <= 1; ++dx) {
        for (long long dy = -1; dy <= 1; ++dy) {
            auto it = m_EndIndex.find(EndKey(key.first + dx, key.second + dy));
            if (it == m_EndIndex.end())
                continue;
            for (int e : it->second) {
                if (e == nSkip || !m_EdgeAlive[e])
                    continue;
                const CPLPointList& pts = m_Edges[e].piece.m_PointList;
                if (IsNearPoint(pts.GetHead(), p) || IsNearPoint(pts.GetTail(), p))
                    out.push_back(e);
            }
        }
    }
    // An edge with both ends near p is found twice, hence the removal of duplicates. Ascending
    // order also makes the choice in TraceCell repeatable.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void CMeshFill::RemoveEdge(int nEdge)
{
    // The edge stays in place, because m_EndIndex refers to edges by their index in m_Edges.
    m_EdgeAlive[nEdge] = FALSE;
}

void CMeshFill::PruneDanglingEdges()
{
    // Removing an edge with a loose end can only loosen others, so the edges that survive do
    // not depend on the order of removal: a work list reaches the same set as rescanning the
    // list from its start after every removal, without the quadratic rescans.
    IndexEdgeEnds();
    std::vector<int> work;
    // Pushed in reverse, so that edge 0 is taken first from the back.
    for (int e = static_cast<int>(m_Edges.size()) - 1; e >= 0; --e)
        work.push_back(e);
    std::vector<int> atStart, atEnd;
    while (!work.empty()) {
        const int e = work.back();
        work.pop_back();
        if (!m_EdgeAlive[e])
            continue;
        const CPLPointList& pts = m_Edges[e].piece.m_PointList;
        // The edge itself is skipped, so it takes another live edge at each end to survive.
        EdgesNear(pts.GetHead(), e, atStart);
        EdgesNear(pts.GetTail(), e, atEnd);
        if (!atStart.empty() && !atEnd.empty())
            continue;
        RemoveEdge(e);
        // The neighbours may just have lost their only partner and are examined again. Edges are
        // queued again only after a removal, and an edge is removed once, so the loop ends.
        work.insert(work.end(), atStart.begin(), atStart.end());
        work.insert(work.end(), atEnd.begin(), atEnd.end());
    }
}

void CMeshFill::MarkEdgeUsed(const CEdge& edge)
{
    CList<CSectPoint>& list = *m_Crossings[edge.figure];
    POSITION pos = edge.end;
    list.GetAt(pos).used = 1;
    if (edge.bClosing) {
        // A closing edge runs from the last crossing to the first, so its other end is the head,
        // not a predecessor.
        list.GetHead().used = 1;
        return;
    }
    // Moves pos to the preceding crossing, where the edge begins.
    list.GetPrev(pos);
    if (pos != nullptr)
        list.GetAt(pos).used = 1;
}

CPolyLine* CMeshFill::TraceCell()
{
    int nFirst = -1;
    for (int e = 0; e < static_cast<int>(m_Edges.size()) && nFirst < 0; ++e) {
        if (m_EdgeAlive[e])
            nFirst = e;
    }
    if (nFirst < 0)
        return nullptr;
    auto* pCell = new CPolyLine;
    AppendPolyLinePoints(pCell, &m_Edges[nFirst].piece);
    // The head of the first edge becomes the starting point that the end of the chain is compared
    // with.
    pCell->m_PointList.AddHead(m_Edges[nFirst].piece.m_PointList.GetHead());
    MarkEdgeUsed(m_Edges[nFirst]);
    // Taken out at once, so that the chain cannot run back along it.
    RemoveEdge(nFirst);
    std::vector<int> near;
    for (;;) {
        const CFPoint start = pCell->m_PointList.GetHead();
        const CFPoint end = pCell->m_PointList.GetTail();
        if (IsNearPoint(end, start)) {
            pCell->m_LineCharacter.m_dWidth = 0.0;
            SetColorRGB(&pCell->m_LineCharacter.m_Color, "", 0, 255, 0);
            // The end is near the start but perhaps not equal to it; taking over the exact
            // coordinates closes the gap. Changing the type alone keeps a final curve as a closing
            // curve.
            CPLPoint& last = pCell->m_PointList.GetTail();
            last.x = start.x;
            last.y = start.y;
            last.type = PL_CLOSEFIGURE;
            pCell->InvalidateBounds();
            return pCell;
        }
        // No edge has to be skipped, since those already in the chain are no longer alive. That
        // also bounds the loop: each further round uses up one edge.
        EdgesNear(end, -1, near);
        if (near.empty()) {
            delete pCell;
            return nullptr;
        }
        // Where several edges meet, the one with the lowest index is followed; there is no
        // backtracking if that choice leads to a dead end.
        CEdge& next = m_Edges[near.front()];
        if (!IsNearPoint(next.piece.m_PointList.GetHead(), end))
            ReversePolyLine(&next.piece);
        AppendPolyLinePoints(pCell, &next.piece);
        MarkEdgeUsed(next);
        RemoveEdge(near.front());
    }
}

// Crossing list and figure share an index, so figures must not have been added or removed since
// the search began.
void CMeshFill::InsertCrossingNodes(CPath& path)
{
    for (int i = 0; i < static_cast<int>(m_Crossings.size()); ++i) {
        if (!m_Crossings[i]->IsEmpty())
            InsertFigureNodes(path.m_FigureArray[i], i);
    }
}

void CMeshFill::InsertFigureNodes(CFigure& figure, int i)
{
    // From the last crossing back to the first: nodes inserted into a later segment leave the
    // point indexes of the earlier segments valid.
    CList<CSectPoint>& list = *m_Crossings[i];
    std::vector<double> ts;
    int nSegment = -1;
    // Inserts the parameters gathered for one segment in a single call, which has to happen before
    // the next segment's are collected. The first call, with segment -1, finds no segment and
    // inserts nothing.
    auto flush = [&]() {
        const Segment* pSeg = FindSegmentAt(m_Segments[i], nSegment);
        if (pSeg != nullptr && !ts.empty())
            InsertSegmentNodes(figure.m_PointArray, *pSeg, ts);
        ts.clear();
    };
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        const CSectPoint& c = list.GetPrev(pos);
        // Unused crossings leave the path as it was, and at either end of a segment a node already
        // exists.
        if (!c.used || c.t <= kNear || c.t >= kParamEnd)
            continue;
        if (c.segment != nSegment) {
            flush();
            nSegment = c.segment;
        }
        ts.push_back(c.t);
    }
    // The loop flushes on a change of segment, so the last group is still waiting here.
    flush();
}
