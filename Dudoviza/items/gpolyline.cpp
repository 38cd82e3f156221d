#include "Dudoviza/items/gpolyline.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pointbounds.h"
#include "Dudoviza/geometry/pspathsink.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/linepencache.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <climits>
#include <optional>

IMPLEMENT_SERIAL(CPolyLine, CGItem, 1)

namespace {

// Open paths are stroked in pieces of about this many segments, which keeps each GDI path
// small; a filled path is always one GDI path.
constexpr int kSegmentsPerStroke = 50;

// The walk shared by the path item's operations: fn(edge, first, next) for every edge of the
// list, first the position of the edge's first point and next the one after its last. The list may have been built by any
// editor, so its triples are read strictly; a point of a type with no meaning is skipped and
// a Bezier triple cut short ends the walk, each reported.
template <class Fn>
void WalkEdges(const CPLPointList& list, Fn&& fn)
{
    CPointListEdgeCursor cursor(list, CPointListEdgeCursor::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        const POSITION at = cursor.GetIndex();
        switch (cursor.Next(edge)) {
        case CPointListEdgeCursor::kStepEnd:
            return;
        case CPointListEdgeCursor::kStepCutShort:
            ASSERT(!"path item: Bezier triple cut short");
            return;
        case CPointListEdgeCursor::kStepNoMeaning:
            ASSERT(!"path item: point of an unknown type");
            continue;
        default:
            fn(edge, at, cursor.GetIndex());
            break;
        }
    }
}

// The visitor walk: Move(point), Line(from, to), Bezier(from, control 1, control 2, end,
// closing) and CloseLine(from, start); a closing Bezier and a standalone close end at the
// figure's moveto whatever the close point's own coordinates.
template <class Visitor>
void WalkPoints(const CPLPointList& list, Visitor& visitor)
{
    WalkEdges(list, [&visitor](const CPathEdge& edge, POSITION, POSITION) { VisitPathEdge(edge, visitor); });
}

// The type a point of an edge of this kind gives the point before it when a list is reversed.
int HeadTypeOf(int nEdgeKind)
{
    switch (nEdgeKind) {
    case CPathEdge::kMove:
        return PL_MOVETO;
    case CPathEdge::kLine:
    case CPathEdge::kClosingLine:
        return PL_LINETO;
    default:
        return PL_BEZIERTO;
    }
}

// The points of an outline on their way into a DC, handed over in PolyDraw calls of many
// points instead of one call per point: a picture draws many small items, and each DC call
// costs more than the mapping of its point. The DC gets the same figures as from MoveTo,
// LineTo, PolyBezierTo and CloseFigure, each point mapped as CDCPathSink maps it.
class CPolyDrawBatch {
public:
    CPolyDrawBatch(CDC* pDC, CItemView* pView, const CFMatrix& matrix) : m_pDC(pDC), m_pView(pView), m_matrix(matrix)
    {
        // The view's conversion taken once, when it can be had as numbers.
        CDocToLogical map(CViewZoom(), INT_MAX);
        if (pView->GetDocToLogical(&map))
            m_map = map;
    }
    ~CPolyDrawBatch() { Flush(); }
    CPolyDrawBatch(const CPolyDrawBatch&) = delete;
    CPolyDrawBatch& operator=(const CPolyDrawBatch&) = delete;

    void Add(const CPathEdge& edge)
    {
        switch (edge.kind) {
        case CPathEdge::kMove:
            Put(edge.p0, PT_MOVETO);
            break;
        case CPathEdge::kLine:
            Put(edge.p1, PT_LINETO);
            break;
        case CPathEdge::kBezier:
        case CPathEdge::kClosingBezier:
            // A triple is never split between two calls: PolyDraw refuses a part of one.
            if (m_nCount + 3 > kBatchPoints)
                Flush();
            Put(edge.p1, PT_BEZIERTO);
            Put(edge.p2, PT_BEZIERTO);
            Put(edge.p3, PT_BEZIERTO);
            if (edge.kind == CPathEdge::kClosingBezier)
                Close();
            break;
        case CPathEdge::kClosingLine:
            Close();
            break;
        default:
            break;
        }
    }

    // Hands the points gathered so far to the DC.
    void Flush()
    {
        if (m_nCount > 0)
            m_pDC->PolyDraw(m_store.points, m_types, m_nCount);
        m_nCount = 0;
    }

private:
    static constexpr int kBatchPoints = 64;

    void Put(const CFPoint& point, BYTE type)
    {
        if (m_nCount == kBatchPoints)
            Flush();
        const CFPoint p = m_matrix.TransformPoint(point);
        m_store.points[m_nCount] = m_map ? m_map->Map(p) : m_pView->DocToLogical(p);
        m_types[m_nCount++] = type;
    }

    // The figure is closed after the last segment gathered, or, when none is waiting (the
    // figure is a lone moveto, or its segments went out already), by a call of its own.
    void Close()
    {
        if (m_nCount > 0 && m_types[m_nCount - 1] != PT_MOVETO) {
            m_types[m_nCount - 1] |= PT_CLOSEFIGURE;
            return;
        }
        Flush();
        m_pDC->CloseFigure();
    }

    CDC* m_pDC;
    CItemView* m_pView;
    std::optional<CDocToLogical> m_map;
    const CFMatrix& m_matrix;
    // Written before they are read: left uninitialized, as a batch is made for every item
    // drawn and POINT clears itself.
    union PointStore {
        PointStore() {}
        POINT points[kBatchPoints];
    } m_store;
    BYTE m_types[kBatchPoints];
    int m_nCount = 0;
};

// Puts the list into a DC as a path, each point through the matrix and the view. With
// bPieces, the path is stroked and begun again at the first moveto after more than
// kSegmentsPerStroke segments.
void DrawPoints(const CPLPointList& list, CDC* pDC, CItemView* pView, const CFMatrix& matrix, BOOL bPieces)
{
    CPolyDrawBatch batch(pDC, pView, matrix);
    int nSegments = 0;
    WalkEdges(list, [&](const CPathEdge& edge, POSITION, POSITION) {
        if (edge.kind == CPathEdge::kMove && bPieces && nSegments > kSegmentsPerStroke) {
            batch.Flush();
            pDC->EndPath();
            pDC->StrokePath();
            pDC->BeginPath();
            nSegments = 0;
        }
        batch.Add(edge);
        ++nSegments;
    });
}

// Files are outside input: a stored list may break the point grammar every walker relies on.
// The repair keeps every well-formed part and drops or retypes only what no walker could read:
// points of a type with no meaning, Bezier triples cut short (by the end of the list or by a
// point of another type), and, before the first moveto, a lineto (which becomes the moveto)
// or a close or triple (dropped; a triple's end becomes the moveto). Returns the number of
// points dropped or retyped.
int RepairPointGrammar(CPLPointList& list)
{
    int nRepaired = 0;
    BOOL bHaveMove = FALSE;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        const POSITION at = pos;
        CPLPoint& p = list.GetNext(pos);
        switch (p.type) {
        case PL_MOVETO:
            bHaveMove = TRUE;
            break;
        case PL_LINETO:
            if (!bHaveMove) {
                p.type = PL_MOVETO;
                bHaveMove = TRUE;
                ++nRepaired;
            }
            break;
        case PL_BEZIERTO: {
            POSITION next = pos;
            const CPLPoint* pControl2 = next != nullptr ? &list.GetNext(next) : nullptr;
            const POSITION endAt = next;
            CPLPoint* pEnd = next != nullptr ? &list.GetNext(next) : nullptr;
            if (!CPathEdgeGrammar::IsWholeTriple(pControl2, pEnd, CPathEdgeGrammar::kTriplesStrict)) {
                // Only this point goes; the rest of the run is looked at again from the next.
                list.RemoveAt(at);
                ++nRepaired;
                break;
            }
            if (!bHaveMove) {
                // pos is control 2's position here.
                list.RemoveAt(at);
                list.RemoveAt(pos);
                if (pEnd->type == PL_CLOSEFIGURE) {
                    list.RemoveAt(endAt);
                } else {
                    pEnd->type = PL_MOVETO;
                    bHaveMove = TRUE;
                }
                nRepaired += 3;
            }
            pos = next;
            break;
        }
        case PL_CLOSEFIGURE:
            if (!bHaveMove) {
                list.RemoveAt(at);
                ++nRepaired;
            }
            break;
        default:
            list.RemoveAt(at);
            ++nRepaired;
            break;
        }
    }
    return nRepaired;
}

} // namespace

CPolyLine::CPolyLine()
{
    m_nType = ITEM_POLYLINE;
}

CPolyLine::CPolyLine(const CPolyLine& other) : CGItem(other), m_PointList(other.m_PointList)
{
}

CPolyLine::~CPolyLine() = default;

void CPolyLine::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        m_PointList.Serialize(ar);
        return;
    }
    m_PointList.RemoveAll();
    m_PointList.Serialize(ar);
    if (const int nRepaired = RepairPointGrammar(m_PointList))
        TRACE("path item: %d damaged points of a stored path dropped or retyped\n", nRepaired);
}

CGItem* CPolyLine::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CPolyLine(*this);
}

void CPolyLine::Offset(double dx, double dy)
{
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;) {
        CPLPoint& p = m_PointList.GetNext(pos);
        p.x += dx;
        p.y += dy;
    }
    OffsetBounds(dx, dy);
}

CGItem* CPolyLine::Rotate(CFPoint centre, double angle)
{
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;)
        m_PointList.GetNext(pos).Rotate(centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CPolyLine::RotateCS(CFPoint centre, CFComplex cs)
{
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;)
        m_PointList.GetNext(pos).RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CPolyLine::Scale(double sx, double sy)
{
    const CFPoint c = GetCenter(1);
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;) {
        CPLPoint& p = m_PointList.GetNext(pos);
        p.x = c.x + (p.x - c.x) * sx;
        p.y = c.y + (p.y - c.y) * sy;
    }
    InvalidateBounds();
}

CGItem* CPolyLine::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;)
        m_PointList.GetNext(pos).AxisScaleCS(centre, direction, factor);
    InvalidateBounds();
    return this;
}

CGItem* CPolyLine::AxisScale(CFPoint centre, double angle, double factor)
{
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;)
        m_PointList.GetNext(pos).AxisScale(centre, angle, factor);
    InvalidateBounds();
    return this;
}

CGItem* CPolyLine::Transform(const CFMatrix& matrix)
{
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;) {
        CPLPoint& p = m_PointList.GetNext(pos);
        const CFPoint q = matrix.TransformPoint(p);
        p.x = q.x;
        p.y = q.y;
    }
    InvalidateBounds();
    return this;
}

void CPolyLine::RecalcBoundRect()
{
    if (m_bBoundsValid)
        return;
    m_bBoundsValid = 1;
    CPathPointBounds bounds;
    WalkPoints(m_PointList, bounds);
    m_rcBounds = bounds.Rect();
}

void CPolyLine::GetClosePaths(CClosePathList& list)
{
    CPath path;
    GetPath(path);
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CArray<CPLPoint>& points = path.m_FigureArray[i].m_PointArray;
        const INT_PTR n = points.GetSize();
        if (n <= 1 || points[n - 1].type != PL_CLOSEFIGURE)
            continue;
        CClosePath closed;
        closed.Append(points);
        list.AddTail(closed);
    }
}

void CPolyLine::GetPath(CPath& path)
{
    CFigure figure;
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;) {
        const CPLPoint& p = m_PointList.GetNext(pos);
        if (p.type == PL_MOVETO && !figure.m_PointArray.IsEmpty()) {
            path.m_FigureArray.Add(figure);
            figure.m_PointArray.RemoveAll();
        }
        figure.m_PointArray.Add(p);
    }
    path.m_FigureArray.Add(figure);
}

BOOL CPolyLine::Draw(CDC* pDC, CItemView* pView)
{
    DrawTracker(pView, pDC);
    const BOOL bFill = m_FillStruct.m_nKind != FILL_NONE;
    const BOOL bStroke = m_LineCharacter.m_dWidth > 1e-6;
    if (!bFill && !bStroke)
        return TRUE;
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    CBrush brush;
    CBrush* pOldBrush = nullptr;
    if (bFill) {
        brush.CreateSolidBrush(m_FillStruct.m_Color.GetCachedRGB());
        pOldBrush = pDC->SelectObject(&brush);
        pDC->SetPolyFillMode(m_FillStruct.m_nKind == FILL_EVENODD ? ALTERNATE : WINDING);
    }
    // A drawing pass that keeps pens lends this item one of them.
    CPen ownPen;
    CPen* pOldPen = pDC->SelectObject(LinePenFor(&m_LineCharacter, pView, &ownPen));

    pDC->BeginPath();
    DrawPoints(m_PointList, pDC, pView, CFMatrix(), !bFill);
    pDC->EndPath();
    if (bFill && bStroke)
        pDC->StrokeAndFillPath();
    else if (bStroke)
        pDC->StrokePath();
    else
        pDC->FillPath();

    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    return TRUE;
}

BOOL CPolyLine::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    pDC->BeginPath();
    DrawPoints(m_PointList, pDC, pView, matrix, FALSE);
    pDC->EndPath();
    return TRUE;
}

BOOL CPolyLine::DrawPath(CDC* pDC, CItemView* pView)
{
    return DrawPathMatrix(pDC, pView, CFMatrix());
}

double CPolyLine::GetDistance(CFPoint point)
{
    struct Nearest {
        CFPoint p;
        double d = kNoHitDistance;
        void Move(const CFPoint&) {}
        void Line(const CFPoint& a, const CFPoint& b) { d = std::min(d, DistanceToSegment(p, a, b)); }
        void Bezier(const CFPoint& from, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, BOOL)
        {
            d = std::min(d, BezierAxisDistance(p, from, c1, c2, end));
        }
        void CloseLine(const CFPoint& a, const CFPoint& b) { Line(a, b); }
    } nearest{point};
    WalkPoints(m_PointList, nearest);
    return nearest.d;
}

double CPolyLine::GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels)
{
    struct Snap {
        CFPoint query;
        double zoom;
        unsigned int nField;
        double best = kNoHitDistance;
        CFPoint found;
        void Try(const CFPoint& candidate)
        {
            const double d = PointDistance(candidate, query);
            if (d * zoom < nField && d < best) {
                best = d;
                found = candidate;
            }
        }
        void Move(const CFPoint& p) { Try(p); }
        void Line(const CFPoint& a, const CFPoint& b)
        {
            Try(b);
            Try(0.5 * (a + b));
        }
        void Bezier(const CFPoint&, const CFPoint&, const CFPoint&, const CFPoint& end, BOOL bClosing)
        {
            if (!bClosing)
                Try(end);
        }
        void CloseLine(const CFPoint& a, const CFPoint& b) { Try(0.5 * (a + b)); }
    } snap{point, pView->GetViewZoom().m_dZoom, nMaxPixels};
    WalkPoints(m_PointList, snap);
    if (snap.best < 32766.0) {
        *pOut = snap.found;
        return snap.best;
    }
    *pOut = point;
    return kNoHitDistance;
}

BOOL CPolyLine::OutputPSPath(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    pExport->WriteNewPath(pFile);
    CPSPathSink sink(pFile, pExport);
    WalkEdges(m_PointList, [&sink](const CPathEdge& edge, POSITION, POSITION) { FeedEdge(edge, sink); });
    return TRUE;
}

void CPolyLine::CopyPolyLine(const CPolyLine& other)
{
    CopyFrom(other);
    m_PointList.RemoveAll();
    for (POSITION pos = other.m_PointList.GetHeadPosition(); pos != nullptr;)
        m_PointList.AddTail(other.m_PointList.GetNext(pos));
}

BOOL CPolyLine::HasSeveralFigures() const
{
    int nMoves = 0;
    for (POSITION pos = m_PointList.GetHeadPosition(); pos != nullptr;)
        if (m_PointList.GetNext(pos).type == PL_MOVETO && ++nMoves > 1)
            return TRUE;
    return FALSE;
}

void CPolyLine::GetReversedPoints(CPLPointList& out) const
{
    // Copies go in at the head; before each, the head takes the type of the point that now
    // precedes it, so that every segment keeps its kind running the other way. A closing
    // edge's last point is the subpath start, and its moveto becomes a close.
    out.RemoveAll();
    const auto insert = [&out](const CPLPoint& p, int nHeadType) {
        if (!out.IsEmpty())
            out.GetHead().type = nHeadType;
        return out.AddHead(p);
    };
    CPLPoint start;
    POSITION oldMove = nullptr;
    WalkEdges(m_PointList, [&](const CPathEdge& edge, POSITION pos, POSITION next) {
        const BOOL bClosing = edge.kind == CPathEdge::kClosingLine || edge.kind == CPathEdge::kClosingBezier;
        const int nHeadType = HeadTypeOf(edge.kind);
        while (pos != next) {
            const CPLPoint& p = m_PointList.GetNext(pos);
            const POSITION inserted = insert(bClosing && pos == next ? start : p, nHeadType);
            if (edge.kind == CPathEdge::kMove) {
                start = p;
                oldMove = inserted;
            }
        }
        if (bClosing && oldMove != nullptr)
            out.GetAt(oldMove).type = PL_CLOSEFIGURE;
    });
    if (!out.IsEmpty())
        out.GetHead().type = PL_MOVETO;
}

void CPolyLine::LinesToCurves()
{
    const auto controls = [this](POSITION before, const CFPoint& a, const CFPoint& b) {
        m_PointList.InsertBefore(before, CPLPoint((2.0 / 3.0) * a + (1.0 / 3.0) * b, PL_BEZIERTO));
        m_PointList.InsertBefore(before, CPLPoint((1.0 / 3.0) * a + (2.0 / 3.0) * b, PL_BEZIERTO));
    };
    // Points go in before the one just read, behind the cursor, so the walk reads on unmoved.
    CPointListEdgeCursor cursor(m_PointList, CPointListEdgeCursor::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        const POSITION at = cursor.GetIndex();
        const int step = cursor.Next(edge);
        if (step == CPointListEdgeCursor::kStepEnd)
            break;
        if (step == CPointListEdgeCursor::kStepCutShort) {
            ASSERT(!"path item: Bezier triple cut short");
            break;
        }
        if (step != CPointListEdgeCursor::kStepEdge)
            continue;
        if (edge.kind == CPathEdge::kLine) {
            controls(at, edge.p0, edge.p1);
            m_PointList.GetAt(at).type = PL_BEZIERTO;
        } else if (edge.kind == CPathEdge::kClosingLine) {
            // Two controls before a standalone close make it the end of a closing Bezier.
            controls(at, edge.p0, edge.p1);
        }
    }
    InvalidateBounds();
}

void FigureToPolyLine(const CFigure& figure, CPolyLine* pTarget)
{
    pTarget->m_PointList.RemoveAll();
    for (INT_PTR i = 0; i < figure.m_PointArray.GetSize(); ++i)
        pTarget->m_PointList.AddTail(figure.m_PointArray[i]);
}

void PathToPolyLine(const CPath& path, CPolyLine* pTarget)
{
    pTarget->m_PointList.RemoveAll();
    for (INT_PTR f = 0; f < path.m_FigureArray.GetSize(); ++f) {
        const CArray<CPLPoint>& points = path.m_FigureArray[f].m_PointArray;
        for (INT_PTR i = 0; i < points.GetSize(); ++i)
            pTarget->m_PointList.AddTail(points[i]);
    }
}
