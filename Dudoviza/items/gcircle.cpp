#include "Dudoviza/items/gcircle.h"

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_SERIAL(CCircle, CGItem, 1)

namespace {

void CircleOutline(const CFPoint& c, double r, CArray<CPLPoint>& points)
{
    const double k = kBezierCircleFactor * r;
    const CFPoint outline[] = {
        CFPoint(c.x + r, c.y),
        CFPoint(c.x + r, c.y + k), CFPoint(c.x + k, c.y + r), CFPoint(c.x, c.y + r),
        CFPoint(c.x - k, c.y + r), CFPoint(c.x - r, c.y + k), CFPoint(c.x - r, c.y),
        CFPoint(c.x - r, c.y - k), CFPoint(c.x - k, c.y - r), CFPoint(c.x, c.y - r),
        CFPoint(c.x + k, c.y - r), CFPoint(c.x + r, c.y - k), CFPoint(c.x + r, c.y),
    };
    points.Add(CPLPoint(outline[0], PL_MOVETO));
    for (size_t i = 1; i < std::size(outline); ++i)
        points.Add(CPLPoint(outline[i], PL_BEZIERTO));
    points.Add(CPLPoint(outline[0], PL_CLOSEFIGURE));
}

} // namespace

CCircle::CCircle()
{
    m_nType = ITEM_CIRCLE;
}

CCircle::CCircle(CFPoint centre, double dRadius) : m_ptCenter(centre), m_dRadius(dRadius)
{
    m_nType = ITEM_CIRCLE;
}

CCircle::CCircle(const CCircle& other) : CGItem(other), m_ptCenter(other.m_ptCenter), m_dRadius(other.m_dRadius)
{
}

void CCircle::SetCenter(CFPoint centre)
{
    m_ptCenter = centre;
    InvalidateBounds();
}

void CCircle::MoveBy(CFPoint offset)
{
    m_ptCenter += offset;
    InvalidateBounds();
}

void CCircle::SetRadius(double dRadius)
{
    m_dRadius = dRadius;
    InvalidateBounds();
}

void CCircle::Copy(const CCircle& other)
{
    CopyFrom(other);
    m_ptCenter = other.m_ptCenter;
    m_dRadius = other.m_dRadius;
    InvalidateBounds();
}

void CCircle::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptCenter << m_dRadius;
    else
        ar >> m_ptCenter >> m_dRadius;
}

CGItem* CCircle::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CCircle(*this);
}

void CCircle::Offset(double dx, double dy)
{
    m_ptCenter += CFPoint(dx, dy);
    OffsetBounds(dx, dy);
}

CGItem* CCircle::Rotate(CFPoint centre, double angle)
{
    m_ptCenter.Rotate(centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CCircle::RotateCS(CFPoint centre, CFComplex cs)
{
    m_ptCenter.RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

CGItem* CCircle::Transform(const CFMatrix& /*matrix*/)
{
    return this;
}

namespace {

// The larger factor, compared with its sign (sy on a tie). Two mirrors at once are a half turn
// of the positive scale, so they take the larger magnitude: a negative radius is never hit.
double CircleScaleFactor(double sx, double sy)
{
    if (sx < 0 && sy < 0)
        return std::max(-sx, -sy);
    return sx > sy ? sx : sy;
}

} // namespace

void CCircle::Scale(double sx, double sy)
{
    m_dRadius *= CircleScaleFactor(sx, sy);
    InvalidateBounds();
}

void CCircle::RecalcBoundRect()
{
    const double r = m_dRadius;
    m_rcBounds.SetRect(m_ptCenter.x - r, m_ptCenter.y - r, m_ptCenter.x + r, m_ptCenter.y + r);
    m_bBoundsValid = 1;
}

void CCircle::GetClosePaths(CClosePathList& list)
{
    CClosePath closed;
    CircleOutline(m_ptCenter, m_dRadius, closed);
    list.AddTail(closed);
}

void CCircle::GetPath(CPath& path)
{
    CFigure figure;
    CircleOutline(m_ptCenter, m_dRadius, figure.m_PointArray);
    path.m_FigureArray.Add(figure);
}

BOOL CCircle::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    const bool bIdentity = matrix.a == 1.0 && matrix.b == 0.0 && matrix.tx == 0.0 && matrix.c == 0.0 &&
                           matrix.d == 1.0 && matrix.ty == 0.0;
    if (!bIdentity) {
        // Under a transform (a member of a transformed group or guilloche) the circle is
        // drawn as its transformed outline, which the arc of the screen cannot show.
        return CGItem::DrawPathMatrix(pDC, pView, matrix);
    }
    const CPoint c = pView->DocToLogical(m_ptCenter);
    // Truncated to whole logical units, held where the box's corners stay ints (a damaged
    // file may hold any radius).
    const double r = m_dRadius * pView->GetViewZoom().m_dZoom;
    constexpr double kLimit = INT_MAX / 4;
    const long long R = std::isnan(r) ? 0 : static_cast<long long>(std::clamp(r, -kLimit, kLimit));
    // The box's sides in 64 bits: a centre clamped near int's ends plus the radius leaves it.
    const int nLeft = ClampToInt(c.x - R), nRight = ClampToInt(c.x + R);
    const int nTop = ClampToInt(c.y - R), nBottom = ClampToInt(c.y + R);
    pDC->BeginPath();
    pDC->Arc(nLeft, nTop, nRight, nBottom, nRight, c.y, nRight, c.y);
    pDC->CloseFigure();
    pDC->EndPath();
    return TRUE;
}

BOOL CCircle::DrawPath(CDC* pDC, CItemView* pView)
{
    return DrawPathMatrix(pDC, pView, CFMatrix());
}

double CCircle::GetDistance(CFPoint point)
{
    // Drawings stored by earlier versions may hold circles that two mirrors left with a
    // negative radius; they are the same circle and must be hit like it.
    return std::fabs(std::hypot(point.x - m_ptCenter.x, point.y - m_ptCenter.y) - std::fabs(m_dRadius));
}

BOOL CCircle::OutputPSPath(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    pExport->WriteNewPath(pFile);
    pExport->WriteEllipse(pFile, m_ptCenter.x, m_ptCenter.y, m_dRadius, m_dRadius, 0.0, 360.0);
    pExport->WriteClosePath(pFile);
    return TRUE;
}
