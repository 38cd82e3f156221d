/*
 * Keeps hatch lines as one flat point list and moves, measures, draws and exports them from it.
 * Geometry changes rewrite the points directly and then shift or discard the cached bounds, which
 * hit testing relies on. Bounds, screen drawing and PostScript output read the list through
 * WalkEdges, so they treat damaged data alike; GetPath and DrawPath go over the raw points
 * themselves. Output is stroked only, and the white fills are empty.
 */
#include "Dudoviza/items/relief.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathsinkdc.h"
#include "Dudoviza/geometry/pspathsink.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/polydraw.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <vector>

IMPLEMENT_SERIAL(CRelief, CGItem, 1)

namespace {

// The screen path is stroked and begun anew at the first moveto after this many points.
constexpr int kStrokeChunk = 50;

// Walks the flat point list edge by edge: fn(edge, index of the point it was read from). The
// list may come from a file: a Bezier cut short by the end of the list ends the walk, and
// points of no known type are skipped.
template <class Fn>
void WalkEdges(const CArray<CPLPoint>& points, Fn&& fn)
{
    CPathEdgeCursor cursor(points);
    CPathEdge edge;
    for (;;) {
        // Read before Next moves the cursor on; Draw measures its pieces by this index.
        const INT_PTR i = cursor.GetIndex();
        const int step = cursor.Next(edge);
        if (step == CPathEdgeCursor::kStepEnd || step == CPathEdgeCursor::kStepCutShort)
            return;
        if (step == CPathEdgeCursor::kStepEdge)
            fn(edge, i);
    }
}

} // namespace

CRelief::CRelief()
{
    m_nType = ITEM_RELIEF;
}

CRelief::CRelief(const CPath& path)
{
    m_nType = ITEM_RELIEF;
    path.GetAllPoints(m_Points);
}

CRelief::CRelief(const CRelief& other) : CGItem(other)
{
    // Clone relies on this copy: the new item gets its own points, and changing one relief leaves
    // the other alone.
    m_Points.Copy(other.m_Points);
}

CRelief::~CRelief() = default;

void CRelief::SetPath(const CPath& path)
{
    m_Points.RemoveAll();
    path.GetAllPoints(m_Points);
}

void CRelief::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    // The same order serves storing and loading, so moving this ahead of the item part would make
    // existing files unreadable.
    m_Points.Serialize(ar);
}

CGItem* CRelief::Clone(int /*nFlag*/)
{
    return new CRelief(*this);
}

double CRelief::GetHitDistance(CFPoint point, CItemView* pView)
{
    // The exact comparison holds because GetDistance returns either the literal 0.0 or
    // kNoHitDistance. At zoom 2 a hit gives 3.5.
    if (GetDistance(point) == 0.0)
        return 7.0 / pView->GetViewZoom().m_dZoom;
    return kNoHitDistance;
}

void CRelief::Offset(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i)
        m_Points[i] += CFPoint(dx, dy);
    // A move keeps the shape of the bounds, so the cached rectangle is shifted instead of being
    // worked out again.
    OffsetBounds(dx, dy);
}

CGItem* CRelief::RotateCS(CFPoint centre, CFComplex cs)
{
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i)
        m_Points[i].RotateCS(centre, cs);
    // The box of a turned shape is not the turned box, so the cached one cannot be carried along.
    InvalidateBounds();
    return this;
}

void CRelief::Scale(double sx, double sy)
{
    // Taken once, before any point moves. With c.x 10 and sx 0.5, a point at 14 goes to 12.
    // Control points are scaled the same way, which scales the curves exactly.
    const CFPoint c = GetCenter(1);
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i) {
        CPLPoint& p = m_Points[i];
        p.x = c.x + (p.x - c.x) * sx;
        p.y = c.y + (p.y - c.y) * sy;
    }
    InvalidateBounds();
}

CGItem* CRelief::Transform(const CFMatrix& matrix)
{
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i) {
        const CFPoint p = matrix.TransformPoint(m_Points[i]);
        // Only the coordinates are written, so the point keeps its type and the figures stay
        // intact.
        m_Points[i].x = p.x;
        m_Points[i].y = p.y;
    }
    InvalidateBounds();
    return this;
}

void CRelief::RecalcBoundRect()
{
    if (m_Points.GetSize() == 0)
        return;
    const CFPoint first = m_Points[0];
    // Starts from a real point, so that the origin is not drawn into the bounds.
    CFRect r(first.x, first.y, first.x, first.y);
    WalkEdges(m_Points, [&r](const CPathEdge& edge, INT_PTR) {
        switch (edge.kind) {
        case CPathEdge::kMove:
            r.IncludePoint(edge.p0.x, edge.p0.y);
            break;
        case CPathEdge::kLine:
            // The end is enough: the line's start came in as the end of the edge before it.
            r.IncludePoint(edge.p1.x, edge.p1.y);
            break;
        // Ends at the figure's moveto, which is already included.
        case CPathEdge::kClosingLine:
            break;
        default:
            r.IncludeRect(BezierBoundingRect(edge.p0, edge.p1, edge.p2, edge.p3));
            break;
        }
    });
    m_rcBounds = r;
    m_bBoundsValid = 1;
}

void CRelief::GetPath(CPath& path)
{
    CFigure figure;
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i) {
        const CPLPoint& p = m_Points[i];
        if (p.type == PL_MOVETO) {
            // A moveto finishes the figure before it. Figures are appended and path is not
            // cleared, so a caller can gather several items in one path.
            if (figure.m_PointArray.GetSize() > 0)
                path.m_FigureArray.Add(figure);
            figure.m_PointArray.RemoveAll();
            figure.m_PointArray.Add(p);
        } else if (p.type == PL_LINETO || p.type == PL_BEZIERTO || p.type == PL_CLOSEFIGURE) {
            figure.m_PointArray.Add(p);
        }
        // Any other type can only come from a damaged file; the point is left out.
    }
    // No moveto follows the last figure, so it is added here.
    if (figure.m_PointArray.GetSize() > 0)
        path.m_FigureArray.Add(figure);
}

BOOL CRelief::Draw(CDC* pDC, CItemView* pView)
{
    // Leaves before the tracker as well, so a relief this small shows no selection marks from
    // here.
    if (m_Points.GetSize() < 2)
        return FALSE;
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    CPen pen;
    CreateLineCharacterPen(&pen, &m_LineCharacter, pView);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->BeginPath();

    CDCPathSink sink(pDC, pView);
    INT_PTR nFlushed = 0;
    WalkEdges(m_Points, [&](const CPathEdge& edge, INT_PTR i) {
        // Cutting only at a moveto keeps every figure whole. With lines of two points the movetos
        // stand at 0, 2, 4 and so on, so the first cut comes at 52 and the next at 104.
        if (edge.kind == CPathEdge::kMove && i - nFlushed > kStrokeChunk) {
            pDC->EndPath();
            pDC->StrokePath();
            // StrokePath uses up the path, so the next piece needs a new one.
            pDC->BeginPath();
            nFlushed = i;
        }
        FeedEdge(edge, sink);
    });

    pDC->EndPath();
    pDC->StrokePath();
    // The pen must leave the device context before its destructor deletes it.
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
    DrawTracker(pView, pDC);
    return TRUE;
}

BOOL CRelief::DrawPath(CDC* pDC, CItemView* pView)
{
    const INT_PTR n = m_Points.GetSize();
    if (n < 2)
        return FALSE;
    std::vector<POINT> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    for (INT_PTR i = 0; i < n; ++i) {
        points[static_cast<size_t>(i)] = pView->DocToLogical(m_Points[i]);
        // An unknown type still takes its slot, keeping both arrays in step; PolyDrawPoints skips
        // it.
        types[static_cast<size_t>(i)] = PLTypeToPolyDrawType(m_Points[i].type);
    }
    pDC->BeginPath();
    PolyDrawPoints(pDC, points.data(), types.data(), static_cast<int>(n));
    // The finished path stays in the device context, unstroked, for the caller to use.
    pDC->EndPath();
    return TRUE;
}

void CRelief::FillWhite(CDC* /*pDC*/, CItemView* /*pView*/, const CFMatrix& /*matrix*/)
{
}

double CRelief::GetDistance(CFPoint point)
{
    const CFRect r = GetBoundRect(0);
    // Strict on all four sides: a point on the border misses, and bounds without width or height
    // have no inside. Top is taken as the smaller y.
    if (point.x > r.left && point.x < r.right && point.y > r.top && point.y < r.bottom)
        return 0.0;
    return kNoHitDistance;
}

BOOL CRelief::OutputPSPath(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    // Starts an empty path, so that nothing built earlier is stroked along with the relief.
    pExport->WriteNewPath(pFile);
    CPSPathSink sink(pFile, pExport);
    WalkEdges(m_Points, [&sink](const CPathEdge& edge, INT_PTR) { FeedEdge(edge, sink); });
    return TRUE;
}

BOOL CRelief::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    const BOOL bResult = OutputPSPath(pFile, nUnused, pExport);
    // May follow the path, because stroke reads the line settings when it runs. It must stay
    // between the save and the restore, or the settings would carry over to later output.
    OutputPSLineStyle(pFile, nUnused, pExport);
    pExport->WriteStroke(pFile);
    pExport->WriteGRestore(pFile);
    return bResult;
}

void CRelief::OutputPSFillWhite(CFile* /*pFile*/, int /*nUnused*/, CPSExport* /*pExport*/)
{
}
