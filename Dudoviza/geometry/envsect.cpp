#include "Dudoviza/geometry/envsect.h"

#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/bezierpieces.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/sectsegments.h"
#include "Dudoviza/geometry/segments.h"
#include "Dudoviza/geometry/boxtree.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Room for the crossings of one Bezier pair; the search reports at most 9.
constexpr int kCrossRoom = 20;

// X lies strictly inside the segment S-E; its ends do not count.
BOOL StrictlyInside(const CFPoint& X, const CFPoint& S, const CFPoint& E)
{
    const CFPoint a = X - S, b = X - E;
    return a.x * b.x + a.y * b.y < 0.0;
}

// The stretches of p are those whose reach boxes met q's (none: all of p).
void CrossSegments(S_EnvSect& P, const SSectSegment& p, S_EnvSect& Q, const SSectSegment& q, const SParamStretch* pStretches,
                   int nStretches)
{
    if (p.bLine && q.bLine) {
        CrossLineLine(p.Start(), p.End(), P, q.Start(), q.End(), Q);
    } else if (p.bLine) {
        CrossLineBezier(p.Start(), p.End(), q.coefs, P.m_CrossPoints, Q.m_CrossParams);
    } else if (q.bLine) {
        CrossLineBezier(q.Start(), q.End(), p.coefs, Q.m_CrossPoints, P.m_CrossParams);
    } else if (BezierStretchesMayCross(p, pStretches, nStretches, q)) {
        int n = 0;
        S_CrossParam cross[kCrossRoom];
        IntersectBezierCoefs(p.coefs, p.exact, q.coefs, q.exact, &n, cross);
        for (int i = 0; i < n; ++i) {
            Q.m_CrossParams.Add(cross[i].tB);
            P.m_CrossParams.Add(cross[i].tA);
        }
    }
}

// The end-zone rule of both cleaning operations on one parameter: FALSE when the value is
// dropped, otherwise t as kept (snapped onto an end without bDropEnds).
BOOL KeepParam(double& t, BOOL bDropEnds)
{
    if (1e-6 <= t && t <= 0.999999)
        return TRUE;
    if (bDropEnds)
        return FALSE;
    if (-1e-10 < t && t < 1e-10) {
        t = 0.0;
        return TRUE;
    }
    if (0.9999999999 < t && t < 1.0000000001) {
        t = 1.0;
        return TRUE;
    }
    return FALSE;
}

// The most points the records of the figure starting at record nStart give: a line its
// crossings and its end, a Bezier three points per piece (cleaning only drops crossings).
INT_PTR FigurePointRoom(const CArray<S_EnvSect>& records, INT_PTR nStart)
{
    INT_PTR nRoom = 1;
    for (INT_PTR i = nStart + 1; i < records.GetSize() && records[i].m_nKind != S_EnvSect::kStart; ++i) {
        const S_EnvSect& r = records[i];
        if (r.m_nKind == S_EnvSect::kLine || r.m_nKind == S_EnvSect::kClosingLine)
            nRoom += r.m_CrossPoints.GetSize() + 1;
        else if (r.m_nKind == S_EnvSect::kBezier || r.m_nKind == S_EnvSect::kClosingBezier)
            nRoom += 3 * (r.m_CrossParams.GetSize() + 1);
    }
    return nRoom;
}

void AddPoint(CFigure& figure, const CFPoint& p, int type)
{
    figure.m_PointArray.Add(CPLPoint(p, type));
}

// A Bezier record rebuilt with a node at each of its (cleaned) parameters. The last piece
// ends at the segment's own end, not at a computed one; a closing Bezier's last point is a
// closepath point carrying the coordinates of the control before it.
void AddSplitBezier(CFigure& figure, const CBezierCtrlPts& bezier, const CArray<double>& params, BOOL bClosing)
{
    CFPoint c1 = bezier.p1, c2 = bezier.p2;
    if (!params.IsEmpty()) {
        double t0 = 0.0;
        for (INT_PTR k = 0; k < params.GetSize(); ++k) {
            CBezierCtrlPts piece;
            BezierCtrlPiece(&bezier, t0, params[k], &piece);
            AddPoint(figure, piece.p1, PL_BEZIERTO);
            AddPoint(figure, piece.p2, PL_BEZIERTO);
            AddPoint(figure, piece.p3, PL_BEZIERTO);
            t0 = params[k];
        }
        CBezierCtrlPts last;
        BezierCtrlPiece(&bezier, t0, 1.0, &last);
        c1 = last.p1;
        c2 = last.p2;
    }
    AddPoint(figure, c1, PL_BEZIERTO);
    AddPoint(figure, c2, PL_BEZIERTO);
    if (bClosing)
        AddPoint(figure, c2, PL_CLOSEFIGURE);
    else
        AddPoint(figure, bezier.p3, PL_BEZIERTO);
}

// Begins the figure of the start record at nStart: its first point, with room for every point
// its records can give at once (growing by halves copies a figure of many thousand points
// again and again).
void StartSplitFigure(const CArray<S_EnvSect>& records, INT_PTR nStart, CFigure& figure, CFPoint& figureStart, CFPoint& current)
{
    figureStart = current = records[nStart].m_ptMoveTo;
    figure.m_PointArray.SetSize(figure.m_PointArray.GetSize(), FigurePointRoom(records, nStart));
    AddPoint(figure, figureStart, PL_MOVETO);
}

// Adds the segment of one record with a node at each of its crossings (ordered and cleaned in
// place); current moves to the segment's end.
void AddSplitRecord(S_EnvSect& r, const CFPoint& figureStart, CFigure& figure, CFPoint& current)
{
    switch (r.m_nKind) {
    case S_EnvSect::kLine:
        SortSectParams(current, r.m_ptLineEnd, &r.m_CrossPoints, TRUE);
        for (INT_PTR k = 0; k < r.m_CrossPoints.GetSize(); ++k)
            AddPoint(figure, r.m_CrossPoints[k], PL_LINETO);
        AddPoint(figure, r.m_ptLineEnd, PL_LINETO);
        current = r.m_ptLineEnd;
        break;
    case S_EnvSect::kClosingLine: {
        SortSectParams(current, figureStart, &r.m_CrossPoints, TRUE);
        for (INT_PTR k = 0; k < r.m_CrossPoints.GetSize(); ++k)
            AddPoint(figure, r.m_CrossPoints[k], PL_LINETO);
        const CArray<CPLPoint>& pts = figure.m_PointArray;
        AddPoint(figure, pts.IsEmpty() ? figureStart : CFPoint(pts[pts.GetSize() - 1]), PL_CLOSEFIGURE);
        current = figureStart;
        break;
    }
    case S_EnvSect::kBezier:
        CleanSectParams(&r.m_CrossParams, TRUE);
        AddSplitBezier(figure, CBezierCtrlPts(current, r.m_ptCtrl1, r.m_ptCtrl2, r.m_ptCurveEnd), r.m_CrossParams, FALSE);
        current = r.m_ptCurveEnd;
        break;
    case S_EnvSect::kClosingBezier:
        CleanSectParams(&r.m_CrossParams, TRUE);
        AddSplitBezier(figure, CBezierCtrlPts(current, r.m_ptCloseCtrl1, r.m_ptCloseCtrl2, figureStart), r.m_CrossParams, TRUE);
        current = figureStart;
        break;
    default:
        ASSERT(!"a record of an unknown kind");
        break;
    }
}

} // namespace

void CrossLineLine(const CFPoint& A, const CFPoint& B, S_EnvSect& S, const CFPoint& C, const CFPoint& D, S_EnvSect& T)
{
    CFPoint x;
    switch (SegmentIntersect(A, B, C, D, x)) {
    case kSegmentsCross:
        S.m_CrossPoints.Add(x);
        T.m_CrossPoints.Add(x);
        break;
    case kSegmentsOverlap:
        // Along one line: each segment is cut where the other one ends inside it.
        if (StrictlyInside(C, A, B))
            S.m_CrossPoints.Add(C);
        if (StrictlyInside(D, A, B))
            S.m_CrossPoints.Add(D);
        if (StrictlyInside(A, C, D))
            T.m_CrossPoints.Add(A);
        if (StrictlyInside(B, C, D))
            T.m_CrossPoints.Add(B);
        break;
    default:
        break;
    }
}

void CrossLineBezier(const CFPoint& P0, const CFPoint& P1, const CBezierCoefs& bezier, CArray<CFPoint>& linePoints,
                     CArray<double>& bezierParams)
{
    int n = 0;
    double params[3];
    LineBezierIntersect2(P0, P1, &bezier, n, params);
    for (int i = 0; i < n; ++i) {
        linePoints.Add(BezierPoint(bezier, params[i]));
        bezierParams.Add(params[i]);
    }
}

S_EnvSect::S_EnvSect(const S_EnvSect& other)
{
    CopyShape(other);
    m_CrossPoints.Copy(other.m_CrossPoints);
    m_CrossParams.Copy(other.m_CrossParams);
}

S_EnvSect& S_EnvSect::operator=(const S_EnvSect& other)
{
    CopyShape(other);
    m_CrossPoints.Append(other.m_CrossPoints);
    m_CrossParams.Append(other.m_CrossParams);
    return *this;
}

S_EnvSect::S_EnvSect(S_EnvSect&& other)
{
    *this = std::move(other);
}

S_EnvSect& S_EnvSect::operator=(S_EnvSect&& other)
{
    if (this == &other)
        return *this;
    CopyShape(other);
    m_bCrossDone = other.m_bCrossDone;
    m_CrossPoints.Copy(other.m_CrossPoints);
    m_CrossParams.Copy(other.m_CrossParams);
    other.m_CrossPoints.RemoveAll();
    other.m_CrossParams.RemoveAll();
    return *this;
}

void S_EnvSect::CopyShape(const S_EnvSect& other)
{
    m_nKind = other.m_nKind;
    m_ptMoveTo = other.m_ptMoveTo;
    m_ptLineEnd = other.m_ptLineEnd;
    m_ptCtrl1 = other.m_ptCtrl1;
    m_ptCtrl2 = other.m_ptCtrl2;
    m_ptCurveEnd = other.m_ptCurveEnd;
    m_ptCloseCtrl1 = other.m_ptCloseCtrl1;
    m_ptCloseCtrl2 = other.m_ptCloseCtrl2;
}

CFPoint S_EnvSect::GetEndPoint() const
{
    switch (m_nKind) {
    case kStart:
        return m_ptMoveTo;
    case kLine:
        return m_ptLineEnd;
    case kBezier:
        return m_ptCurveEnd;
    default:
        TRACE0("You should use the moveto point of this figure as EndPoint,\nplease refer to calls of this fuction!\thanks for using");
        ASSERT(!"the end of a closing or unknown record");
        return CFPoint(DBL_MAX, DBL_MAX);
    }
}

BOOL SetSectFromEdge(S_EnvSect& record, int nEdgeKind, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    switch (nEdgeKind) {
    case CPathEdge::kLine:
        record.m_nKind = S_EnvSect::kLine;
        record.m_ptLineEnd = p1;
        return TRUE;
    case CPathEdge::kBezier:
        record.m_nKind = S_EnvSect::kBezier;
        record.m_ptCtrl1 = p1;
        record.m_ptCtrl2 = p2;
        record.m_ptCurveEnd = p3;
        return TRUE;
    case CPathEdge::kClosingLine:
        record.m_nKind = S_EnvSect::kClosingLine;
        return TRUE;
    case CPathEdge::kClosingBezier:
        record.m_nKind = S_EnvSect::kClosingBezier;
        record.m_ptCloseCtrl1 = p1;
        record.m_ptCloseCtrl2 = p2;
        return TRUE;
    default:
        return FALSE;
    }
}

void ReserveRecords(CArray<S_EnvSect>& records, INT_PTR nRecords)
{
    records.SetSize(records.GetSize(), nRecords);
}

namespace {

// Appends a record as it stands, made in its place: a record is large, and copying it in and
// moving it into the grown array costs more than reading its segment.
void AddRecord(CArray<S_EnvSect>& records, const S_EnvSect& record)
{
    const INT_PTR n = records.GetSize();
    records.SetSize(n + 1);
    records[n] = record;
}

// The records a figure's points give at most: a start record, one per line or closing point,
// one per Bezier triple (a triple cut short or a point of no meaning gives none).
INT_PTR RecordRoom(const CFigure& figure)
{
    INT_PTR nOthers = 0, nBezierPoints = 0;
    for (const CPLPoint& p : figure.m_PointArray) {
        if (p.type == PL_BEZIERTO)
            ++nBezierPoints;
        else
            ++nOthers;
    }
    return 1 + nOthers + (nBezierPoints + 2) / 3;
}

} // namespace

void FigureToSects(const CFigure* pFigure, CArray<S_EnvSect>* pRecords)
{
    if (pFigure->m_PointArray.IsEmpty())
        return;
    // Room for every record at once (a start record, then one per line or closing point and
    // one per Bezier triple, rounded up): the records are large, and moving them as the array
    // grows costs more than the rest, as does room left untouched between them.
    ReserveRecords(*pRecords, RecordRoom(*pFigure));
    S_EnvSect record;
    record.m_nKind = S_EnvSect::kStart;
    record.m_ptMoveTo = pFigure->m_PointArray[0];
    AddRecord(*pRecords, record);
    CFigureIterator it(pFigure, 0);
    int nKind = CPathEdge::kEnd;
    CFPoint start, p1, p2, p3;
    while (it.GetSegment(&nKind, &start, &p1, &p2, &p3)) {
        if (SetSectFromEdge(record, nKind, p1, p2, p3))
            AddRecord(*pRecords, record);
        else
            ASSERT(!"a segment of an unknown kind");
        if (!it.Next())
            break;
    }
    ReserveRecords(*pRecords, 0);
}

void SetSectsFromFigure(const CFigure* pFigure, CArray<S_EnvSect>* pRecords)
{
    pRecords->RemoveAll();
    FigureToSects(pFigure, pRecords);
}

void PathToSects(const CPath* pPath, CArray<S_EnvSect>* pRecords)
{
    for (INT_PTR i = 0; i < pPath->m_FigureArray.GetSize(); ++i)
        FigureToSects(&pPath->m_FigureArray[i], pRecords);
}

void IntersectSects(CArray<S_EnvSect>* pA, CArray<S_EnvSect>* pB)
{
    SSectCrossRoom room;
    IntersectSects(pA, pB, room);
}

void IntersectSects(CArray<S_EnvSect>* pA, CArray<S_EnvSect>* pB, SSectCrossRoom& room)
{
    CArray<S_EnvSect>& a = *pA;
    CArray<S_EnvSect>& b = *pB;
    // a's segments are made one at a time as its records are crossed: only b's are kept.
    SSectSegments& sb = room.segmentsB;
    GetSectSegments(b, sb);
    // The tree holds the reach boxes of b's segments (of their pieces, for long ones), each
    // filed under its record.
    const double pieceSize = ReachPieceSize(MedianSegmentSize(a, room.exactA), MedianSegmentSize(sb));
    std::vector<int>& records = room.records;
    std::vector<CFRect>& boxes = room.boxes;
    records.clear();
    boxes.clear();
    // Boxes no piece of a can meet are left out: a cutter that crosses a large figure in one
    // place would otherwise file its every segment. A pair that can cross meets in both reach
    // boxes, so it is met all the same.
    CFRect reachA;
    const bool bClearOfA = GetReachBounds(a, room.exactA, reachA);
    for (size_t j = 0; j < sb.size(); ++j) {
        if (!sb[j].bSegment)
            continue;
        size_t nKept = boxes.size();
        GetReachPieces(sb[j], pieceSize, boxes);
        for (size_t k = nKept; k < boxes.size(); ++k) {
            const CFRect& r = boxes[k];
            // A box that is not a number stays: the tree hands it to every piece.
            const bool bClear = r.right < reachA.left || r.left > reachA.right || r.bottom < reachA.top || r.top > reachA.bottom;
            if (!bClearOfA || !bClear)
                boxes[nKept++] = r;
        }
        boxes.resize(nKept);
        records.resize(boxes.size(), static_cast<int>(j));
    }
    CBoxTree& tree = room.tree;
    tree.Build(boxes);
    // Pairs in the order of a full scan (a's records, then b's), so that every record
    // collects its crossings in the same order as ever.
    std::vector<std::pair<int, CReachPiece>> found;
    // b's records that a piece of p met, each with the stretch of p that met it.
    std::vector<std::pair<int, SParamStretch>> near;
    CSectSegmentReader reader;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        const SSectSegment p = reader.Next(a[i], &room.exactA[static_cast<size_t>(i)]);
        if (!p.bSegment) {
            ASSERT(a[i].m_nKind == S_EnvSect::kStart || !"a record of an unknown kind");
            continue;
        }
        found.clear();
        tree.FindNearPiece(CReachPiece(p), found);
        near.clear();
        for (const auto& [k, piece] : found)
            near.push_back({records[static_cast<size_t>(k)], SParamStretch{piece.T0(), piece.T1()}});
        std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) {
            return x.first != y.first ? x.first < y.first : x.second.t0 < y.second.t0;
        });
        for (size_t k = 0; k < near.size();) {
            const int j = near[k].first;
            SParamStretch stretches[kMaxSeedStretches];
            int nStretches = 0;
            for (; k < near.size() && near[k].first == j; ++k) {
                // The same stretch met several of j's boxes: once is enough.
                if (nStretches > 0 && stretches[nStretches - 1].t0 == near[k].second.t0 && stretches[nStretches - 1].t1 == near[k].second.t1)
                    continue;
                if (nStretches < kMaxSeedStretches)
                    stretches[nStretches] = near[k].second;
                ++nStretches;
            }
            CrossSegments(a[i], p, b[j], sb[static_cast<size_t>(j)], stretches, nStretches);
        }
    }
}

void SortSectParams(CFPoint start, CFPoint end, CArray<CFPoint>* pPoints, BOOL bDropEnds)
{
    CArray<CFPoint>& pts = *pPoints;
    if (IsSamePoint(start, end)) {
        pts.RemoveAll();
        return;
    }
    if (pts.IsEmpty())
        return;
    INT_PTR n = pts.GetSize();
    for (INT_PTR i = 0; i < n;) {
        double t = ParamOnSegment(start, end, pts[i]);
        if (!KeepParam(t, bDropEnds)) {
            pts[i] = pts[--n];
            continue;
        }
        if (t == 0.0)
            pts[i] = start;
        else if (t == 1.0)
            pts[i] = end;
        ++i;
    }
    for (INT_PTR i = 0; i < n; ++i) {
        for (INT_PTR j = i + 1; j < n;) {
            const double ti = ParamOnSegment(start, end, pts[i]);
            const double tj = ParamOnSegment(start, end, pts[j]);
            if (std::fabs(ti - tj) < 1e-6) {
                pts[j] = pts[--n];
                continue;
            }
            if (ti > tj) {
                const CFPoint t = pts[i];
                pts[i] = pts[j];
                pts[j] = t;
            }
            ++j;
        }
    }
    pts.SetSize(n);
}

void CleanSectParams(CArray<double>* pParams, BOOL bDropEnds)
{
    CArray<double>& params = *pParams;
    if (params.IsEmpty())
        return;
    INT_PTR n = params.GetSize();
    for (INT_PTR i = 0; i < n;) {
        double t = params[i];
        if (!KeepParam(t, bDropEnds)) {
            params[i] = params[--n];
            continue;
        }
        params[i] = t;
        ++i;
    }
    params.SetSize(n);
    SortUniqueParams(params, 1e-6);
}

void SectsToPath(CArray<S_EnvSect>* pRecords, CPath* pOut)
{
    pOut->m_FigureArray.RemoveAll();
    CArray<S_EnvSect>& records = *pRecords;
    if (records.IsEmpty())
        return;
    // Each figure is made in its place in the array: a finished figure added to it would be
    // copied, its points with it (a figure of many thousand points, up to three times as the
    // array makes room). A figure of one point or none is no figure: its place is taken by the
    // next one, or given up at the end.
    CArray<CFigure>& figures = pOut->m_FigureArray;
    figures.Add(CFigure());
    const auto last = [&]() -> CFigure& { return figures[figures.GetSize() - 1]; };
    CFPoint figureStart, current;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        CFigure& figure = last();
        if (records[i].m_nKind == S_EnvSect::kStart) {
            CFigure& next = figure.m_PointArray.GetSize() > 1 ? figures[figures.Add(CFigure())] : figure;
            StartSplitFigure(records, i, next, figureStart, current);
        } else {
            AddSplitRecord(records[i], figureStart, figure, current);
        }
    }
    if (last().m_PointArray.GetSize() <= 1)
        figures.RemoveAt(figures.GetSize() - 1);
}

void SplitFigureByFigure(const CFigure* pFigure, const CFigure* pCutter, CFigure* pOut)
{
    if (pFigure->m_PointArray.GetSize() < 2 || pCutter->m_PointArray.GetSize() < 2)
        return;
    CArray<S_EnvSect> figureRecords, cutterRecords;
    FigureToSects(pFigure, &figureRecords);
    FigureToSects(pCutter, &cutterRecords);
    // One start record and no segment would rebuild a figure of one point: no figure.
    if (figureRecords.GetSize() < 2)
        return;
    IntersectSects(&figureRecords, &cutterRecords);
    // The figure is rebuilt right in out's points, not in a path of its own that is then copied
    // (tens of thousands of points for dense figures, in memory touched afresh).
    ASSERT(figureRecords[0].m_nKind == S_EnvSect::kStart);
    CFPoint figureStart, current;
    pOut->m_PointArray.RemoveAll();
    StartSplitFigure(figureRecords, 0, *pOut, figureStart, current);
    for (INT_PTR i = 1; i < figureRecords.GetSize(); ++i) {
        ASSERT(figureRecords[i].m_nKind != S_EnvSect::kStart);
        AddSplitRecord(figureRecords[i], figureStart, *pOut, current);
    }
    // The room was taken as the array's step: later additions grow it the usual way.
    pOut->m_PointArray.SetSize(pOut->m_PointArray.GetSize(), 0);
}

void CheckPathClosed(const CPath* pPath)
{
    for (INT_PTR i = 0; i < pPath->m_FigureArray.GetSize(); ++i) {
        const CArray<CPLPoint>& pts = pPath->m_FigureArray[i].m_PointArray;
        if (!pts.IsEmpty())
            ASSERT(pts[pts.GetSize() - 1].type == PL_CLOSEFIGURE);
    }
}
