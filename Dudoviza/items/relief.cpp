#include "Dudoviza/items/relief.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/path.h"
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

// Hands one edge of the walk to the visitor; i is the index of the point it was read from.
template <class Visitor>
void VisitEdge(const CPathEdge& edge, INT_PTR i, Visitor& v)
{
    switch (edge.kind) {
    case CPathEdge::kMove:
        v.Move(edge.p0, i);
        break;
    case CPathEdge::kLine:
        v.Line(edge.p1);
        break;
    case CPathEdge::kClosingLine:
        v.Close();
        break;
    default:
        v.Bezier(edge.p0, edge.p1, edge.p2, edge.p3, edge.kind == CPathEdge::kClosingBezier);
        break;
    }
}

// Walks the flat point list segment by segment. The list may come from a file: a Bezier cut
// short by the end of the list ends the walk, and points of no known type are skipped.
template <class Visitor>
void WalkPoints(const CArray<CPLPoint>& points, Visitor& v)
{
    CPathEdgeCursor cursor(points);
    CPathEdge edge;
    for (;;) {
        const INT_PTR i = cursor.GetIndex();
        const int step = cursor.Next(edge);
        if (step == CPathEdgeCursor::kStepEnd || step == CPathEdgeCursor::kStepCutShort)
            return;
        if (step == CPathEdgeCursor::kStepEdge)
            VisitEdge(edge, i, v);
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
    m_Points.Serialize(ar);
}

CGItem* CRelief::Clone(int /*nFlag*/)
{
    return new CRelief(*this);
}

double CRelief::GetHitDistance(CFPoint point, CItemView* pView)
{
    if (GetDistance(point) == 0.0)
        return 7.0 / pView->GetViewZoom().m_dZoom;
    return kNoHitDistance;
}

void CRelief::Offset(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i)
        m_Points[i] += CFPoint(dx, dy);
    InvalidateBounds();
}

CGItem* CRelief::RotateCS(CFPoint centre, CFComplex cs)
{
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i)
        m_Points[i].RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CRelief::Scale(double sx, double sy)
{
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
    struct Bounds {
        CFRect r;
        void Move(const CFPoint& p, INT_PTR) { r.IncludePoint(p.x, p.y); }
        void Line(const CFPoint& p) { r.IncludePoint(p.x, p.y); }
        void Bezier(const CFPoint& from, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, BOOL)
        {
            r.IncludeRect(BezierBoundingRect(from, c1, c2, end));
        }
        void Close() {}
    } bounds;
    const CFPoint first = m_Points[0];
    bounds.r = CFRect(first.x, first.y, first.x, first.y);
    WalkPoints(m_Points, bounds);
    m_rcBounds = bounds.r;
    m_bBoundsValid = 1;
}

void CRelief::GetPath(CPath& path)
{
    CFigure figure;
    for (INT_PTR i = 0; i < m_Points.GetSize(); ++i) {
        const CPLPoint& p = m_Points[i];
        if (p.type == PL_MOVETO) {
            if (figure.m_PointArray.GetSize() > 0)
                path.m_FigureArray.Add(figure);
            figure.m_PointArray.RemoveAll();
            figure.m_PointArray.Add(p);
        } else if (p.type == PL_LINETO || p.type == PL_BEZIERTO || p.type == PL_CLOSEFIGURE) {
            figure.m_PointArray.Add(p);
        }
        // Any other type can only come from a damaged file; the point is left out.
    }
    if (figure.m_PointArray.GetSize() > 0)
        path.m_FigureArray.Add(figure);
}

BOOL CRelief::Draw(CDC* pDC, CItemView* pView)
{
    if (m_Points.GetSize() < 2)
        return FALSE;
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    CPen pen;
    CreateLineCharacterPen(&pen, &m_LineCharacter, pView);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->BeginPath();

    struct Drawer {
        CDC* pDC;
        CItemView* pView;
        INT_PTR nFlushed = 0;
        void Move(const CFPoint& p, INT_PTR i)
        {
            if (i - nFlushed > kStrokeChunk) {
                pDC->EndPath();
                pDC->StrokePath();
                pDC->BeginPath();
                nFlushed = i;
            }
            pDC->MoveTo(pView->DocToLogical(p));
        }
        void Line(const CFPoint& p) { pDC->LineTo(pView->DocToLogical(p)); }
        void Bezier(const CFPoint&, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, BOOL bClosing)
        {
            const POINT points[3] = {pView->DocToLogical(c1), pView->DocToLogical(c2), pView->DocToLogical(end)};
            pDC->PolyBezierTo(points, 3);
            if (bClosing)
                pDC->CloseFigure();
        }
        void Close() { pDC->CloseFigure(); }
    } drawer{pDC, pView};
    WalkPoints(m_Points, drawer);

    pDC->EndPath();
    pDC->StrokePath();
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
        types[static_cast<size_t>(i)] = PLTypeToPolyDrawType(m_Points[i].type);
    }
    pDC->BeginPath();
    PolyDrawPoints(pDC, points.data(), types.data(), static_cast<int>(n));
    pDC->EndPath();
    return TRUE;
}

void CRelief::FillWhite(CDC* /*pDC*/, CItemView* /*pView*/, const CFMatrix& /*matrix*/)
{
}

double CRelief::GetDistance(CFPoint point)
{
    const CFRect r = GetBoundRect(0);
    if (point.x > r.left && point.x < r.right && point.y > r.top && point.y < r.bottom)
        return 0.0;
    return kNoHitDistance;
}

BOOL CRelief::OutputPSPath(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    pExport->WriteNewPath(pFile);
    struct Writer {
        CFile* pFile;
        CPSExport* pExport;
        void Move(const CFPoint& p, INT_PTR) { pExport->WriteMoveTo(pFile, p); }
        void Line(const CFPoint& p) { pExport->WriteLineTo(pFile, p); }
        void Bezier(const CFPoint&, const CFPoint& c1, const CFPoint& c2, const CFPoint& end, BOOL bClosing)
        {
            pExport->WriteCurveTo(pFile, c1, c2, end);
            if (bClosing)
                pExport->WriteClosePath(pFile);
        }
        void Close() { pExport->WriteClosePath(pFile); }
    } writer{pFile, pExport};
    WalkPoints(m_Points, writer);
    return TRUE;
}

BOOL CRelief::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    const BOOL bResult = OutputPSPath(pFile, nUnused, pExport);
    OutputPSLineStyle(pFile, nUnused, pExport);
    pExport->WriteStroke(pFile);
    pExport->WriteGRestore(pFile);
    return bResult;
}

void CRelief::OutputPSFillWhite(CFile* /*pFile*/, int /*nUnused*/, CPSExport* /*pExport*/)
{
}
