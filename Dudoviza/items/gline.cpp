/*
 * Keeps a straight segment as two end points and moves, measures, draws, stores and exports it
 * from them. The transforms change the points in place and return the same object, since a segment
 * stays a segment under each of them. The bounds are a cached rectangle that RecalcBoundRect fills
 * from the points, so a method that changes a point must follow with InvalidateBounds, or with
 * OffsetBounds for a plain move. Drawing, path building and PostScript output only read the
 * points.
 */
#include "Dudoviza/items/gline.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

#include <cmath>

IMPLEMENT_SERIAL(CLine, CGItem, 1)

namespace {

double Dot(const CFPoint& a, const CFPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

CLine::CLine()
{
    m_nType = ITEM_LINE;
}

CLine::CLine(CFPoint start, CFPoint end) : m_ptStart(start), m_ptEnd(end)
{
    m_nType = ITEM_LINE;
}

CLine::CLine(int x1, int y1, int x2, int y2) : CLine(CFPoint(x1, y1), CFPoint(x2, y2))
{
}

CLine::CLine(const CLine& other) : CGItem(other), m_ptStart(other.m_ptStart), m_ptEnd(other.m_ptEnd)
{
}

CLine& CLine::operator=(const CLine& other)
{
    CopyFrom(other);
    SetPoints(other.m_ptStart, other.m_ptEnd);
    return *this;
}

void CLine::SetStartPoint(CFPoint p)
{
    m_ptStart = p;
    InvalidateBounds();
}

void CLine::SetEndPoint(CFPoint p)
{
    m_ptEnd = p;
    InvalidateBounds();
}

void CLine::SetPoints(CFPoint start, CFPoint end)
{
    m_ptStart = start;
    m_ptEnd = end;
    InvalidateBounds();
}

void CLine::MoveStartPoint(CFPoint v)
{
    m_ptStart += v;
    InvalidateBounds();
}

void CLine::MoveEndPoint(CFPoint v)
{
    m_ptEnd += v;
    InvalidateBounds();
}

void CLine::Serialize(CArchive& ar)
{
    // Loading and storing use the same order, the base part before the points; changing one branch
    // alone would misread existing archives.
    CGItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptStart << m_ptEnd;
    else
        ar >> m_ptStart >> m_ptEnd;
}

CGItem* CLine::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CLine(*this);
}

void CLine::Offset(double dx, double dy)
{
    m_ptStart += CFPoint(dx, dy);
    m_ptEnd += CFPoint(dx, dy);
    // A move keeps the size of the rectangle, so the bounds are shifted along instead of being
    // invalidated.
    OffsetBounds(dx, dy);
}

CGItem* CLine::Rotate(CFPoint centre, double angle)
{
    m_ptStart.Rotate(centre, angle);
    m_ptEnd.Rotate(centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CLine::RotateCS(CFPoint centre, CFComplex cs)
{
    m_ptStart.RotateCS(centre, cs);
    m_ptEnd.RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CLine::Scale(double sx, double sy)
{
    // Read before the loop, because moving the first point would shift the midpoint. Scaling (0,
    // 0)-(10, 4) by 2 and 1 keeps the midpoint (5, 2) and gives (-5, 0)-(15, 4).
    const CFPoint m = GetMidPoint();
    for (CFPoint* p : {&m_ptStart, &m_ptEnd})
        *p = CFPoint(m.x + (p->x - m.x) * sx, m.y + (p->y - m.y) * sy);
    InvalidateBounds();
}

// Maps both end points directly instead of going through the base's chain of offsets, rotations
// and Scale.
CGItem* CLine::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    m_ptStart.AxisScaleCS(centre, direction, factor);
    m_ptEnd.AxisScaleCS(centre, direction, factor);
    InvalidateBounds();
    return this;
}

CGItem* CLine::AxisScale(CFPoint centre, double angle, double factor)
{
    m_ptStart.AxisScale(centre, angle, factor);
    m_ptEnd.AxisScale(centre, angle, factor);
    InvalidateBounds();
    return this;
}

CGItem* CLine::Transform(const CFMatrix& matrix)
{
    m_ptStart = matrix.TransformPoint(m_ptStart);
    m_ptEnd = matrix.TransformPoint(m_ptEnd);
    InvalidateBounds();
    return this;
}

void CLine::RecalcBoundRect()
{
    // The points alone, without the line width. A horizontal or vertical line gets a zero height
    // or width, for which CorrectForLineWidth returns the factor unchanged.
    m_rcBounds.SetRectPoints(m_ptStart, m_ptEnd);
    m_bBoundsValid = 1;
}

// A segment encloses no area, so nothing is added to the list.
void CLine::GetClosePaths(CClosePathList& /*list*/)
{
}

void CLine::GetPath(CPath& path)
{
    CFigure figure;
    figure.m_PointArray.Add(CPLPoint(m_ptStart, PL_MOVETO));
    figure.m_PointArray.Add(CPLPoint(m_ptEnd, PL_LINETO));
    path.m_FigureArray.Add(figure);
}

BOOL CLine::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    // In a path bracket of its own, as every other shape: the painting operations after it
    // (stroke with the line's pen, clip, erase) all work on a path.
    pDC->BeginPath();
    pView->DrawClippedLine(pDC, matrix.TransformPoint(m_ptStart), matrix.TransformPoint(m_ptEnd));
    pDC->EndPath();
    return TRUE;
}

BOOL CLine::DrawPath(CDC* pDC, CItemView* pView)
{
    return DrawPathMatrix(pDC, pView, CFMatrix());
}

double CLine::GetDistance(CFPoint point)
{
    const CFPoint& S = m_ptStart;
    const CFPoint& E = m_ptEnd;
    // A line of zero length also ends here, as the product is then 0, so the division further down
    // never meets a zero length.
    if (Dot(point - S, E - S) <= 0.0)
        return std::hypot(point.x - S.x, point.y - S.y);
    const double along = Dot(point - E, S - E);
    if (along <= 0.0)
        return std::hypot(point.x - E.x, point.y - E.y);
    // Pythagoras from the end point: for (0, 0)-(10, 0) and the point (3, 4), along is 70, the
    // square is 65 - 4900 / 100 = 16 and the distance 4.
    const CFPoint pe = point - E, se = S - E;
    // Rounding may leave a tiny negative square for a point on the line.
    const double sq = Dot(pe, pe) - along * along / Dot(se, se);
    return sq > 0.0 ? std::sqrt(sq) : 0.0;
}

BOOL CLine::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    pExport->WriteNewPath(pFile);
    pExport->WriteMoveTo(pFile, m_ptStart);
    pExport->WriteLineTo(pFile, m_ptEnd);
    // The style must be set before the stroke, which paints with the graphics state of that
    // moment; the save and restore around it keep the style from reaching later output.
    OutputPSLineStyle(pFile, nUnused, pExport);
    pExport->WriteStroke(pFile);
    pExport->WriteGRestore(pFile);
    return TRUE;
}
