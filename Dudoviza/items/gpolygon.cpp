/*
 * Builds a regular polygon or star as an embedded outline and keeps a placement matrix in step
 * with it. The constructor lays corners and edge middles on a unit model; from then on Offset,
 * RotateCS, Scale and Transform must change both outline and matrix, or node editing would repeat
 * its changes about the wrong place. Drawing, distance and path queries go to the outline alone.
 * Loading checks the point count against the vertex count and marks the item invalid when they
 * disagree.
 */
#include "Dudoviza/items/gpolygon.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/placement.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <cmath>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CPolygon, CGItem, 1)

namespace {

CFPoint RotatedAboutOrigin(const CFPoint& p, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return CFPoint(p.x * c - p.y * s, p.x * s + p.y * c);
}

// With a scale of 0.5 this is the true midpoint; a smaller scale pulls it towards the origin, the
// centre of the unit model. In a square at 50 percent the scale is 0.25, so (0, 1) and (-1, 0)
// give (-0.25, 0.25) instead of (-0.5, 0.5).
CFPoint Midpoint(const CFPoint& a, const CFPoint& b, double scale)
{
    return CFPoint(scale * (a.x + b.x), scale * (a.y + b.y));
}

// One figure: a moveto at the first point, linetos at the others, the close at the first.
void AppendOutlineFigure(CPLPointList& list, const std::vector<CFPoint>& points, size_t first, size_t count)
{
    list.AddTail(CPLPoint(points[first], PL_MOVETO));
    for (size_t i = first + 1; i < first + count; ++i)
        list.AddTail(CPLPoint(points[i], PL_LINETO));
    list.AddTail(CPLPoint(points[first], PL_CLOSEFIGURE));
}

} // namespace

CPolygon::CPolygon(int nVertex, int bStar, int nPercent) : m_nVertex(nVertex), m_bStar(bStar)
{
    m_nType = ITEM_POLYGON;
    m_bBoundsValid = 0;
    const int nMin = bStar ? kStarMinVertices : kPolygonMinVertices;
    ASSERT(nVertex >= nMin);
    // A count below the minimum is raised, so the step below never divides by zero.
    if (m_nVertex < nMin)
        m_nVertex = nMin;
    const int n = m_nVertex;
    const double step = 2.0 * std::numbers::pi / n;
    // Even slots hold corners and odd slots the middles between them; the extra last slot repeats
    // a first corner, so that the last middle has a neighbour on both sides.
    std::vector<CFPoint> p(size_t(2 * n + 1));
    p[0] = CFPoint(0.0, 1.0);
    if (!bStar) {
        for (int k = 0; 2 * k < 2 * n; ++k)
            p[size_t(2 * k)] = RotatedAboutOrigin(p[0], k * step);
        p[size_t(2 * n)] = p[0];
        const double scale = nPercent * 0.5 / 100.0;
        for (int i = 1; i < 2 * n; i += 2)
            p[size_t(i)] = Midpoint(p[size_t(i - 1)], p[size_t(i + 1)], scale);
        AppendOutlineFigure(m_Outline.m_PointList, p, 0, size_t(2 * n));
    } else if (n % 2 != 0) {
        // The vertices two steps apart: the star's points are visited in drawing order.
        for (int i = 0; i < 2 * n; i += 2)
            p[size_t(i)] = RotatedAboutOrigin(p[0], i * step);
        // For n = 5 the corners lie at 0, 144, 288, 72 and 216 degrees: two turns reach each
        // vertex once because n is odd. With an even n the walk would close after n / 2 corners,
        // hence the two figures of the next branch.
        p[size_t(2 * n)] = p[0];
        for (int i = 1; i < 2 * n; i += 2)
            p[size_t(i)] = Midpoint(p[size_t(i - 1)], p[size_t(i + 1)], 0.5);
        AppendOutlineFigure(m_Outline.m_PointList, p, 0, size_t(2 * n));
    } else {
        // Two polygons of n / 2 vertices, the second turned by one step.
        for (int i = 0; i < n; i += 2)
            p[size_t(i)] = RotatedAboutOrigin(p[0], i * step);
        p[size_t(n)] = p[0];
        for (int i = 1; i < n; i += 2)
            p[size_t(i)] = Midpoint(p[size_t(i - 1)], p[size_t(i + 1)], 0.5);
        AppendOutlineFigure(m_Outline.m_PointList, p, 0, size_t(n));
        // Slot n held the closing copy of the first figure's corner and now becomes the second
        // figure's first corner, so the first figure must already be in the list. For n = 6 the
        // corners lie at 0, 120 and 240 degrees, then at 60, 180 and 300.
        p[size_t(n)] = RotatedAboutOrigin(p[0], step);
        for (int i = n + 2; i < 2 * n; i += 2)
            p[size_t(i)] = RotatedAboutOrigin(p[size_t(n)], (i - n) * step);
        p[size_t(2 * n)] = p[size_t(n)];
        for (int i = n + 1; i < 2 * n; i += 2)
            p[size_t(i)] = Midpoint(p[size_t(i - 1)], p[size_t(i + 1)], 0.5);
        AppendOutlineFigure(m_Outline.m_PointList, p, size_t(n), size_t(n));
    }
}

CPolygon::CPolygon(const CPolygon& other)
    : CGItem(other), m_Matrix(other.m_Matrix), m_nVertex(other.m_nVertex), m_bStar(other.m_bStar)
{
    // The outline member is default-constructed here, not copied; just its points are taken over,
    // into a list of this item's own.
    m_Outline.m_PointList.RemoveAll();
    m_Outline.m_PointList.AddTail(const_cast<CPLPointList*>(&other.m_Outline.m_PointList));
}

CPolygon::~CPolygon() = default;

void CPolygon::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        m_Outline.Serialize(ar);
        ar << m_Matrix << static_cast<LONG>(m_nVertex) << static_cast<LONG>(m_bStar);
        return;
    }
    // The default constructor has already built a five-vertex outline, whose points must not stay
    // among the loaded ones.
    m_Outline.m_PointList.RemoveAll();
    m_Outline.Serialize(ar);
    LONG nVertex = 0;
    LONG bStar = 0;
    ar >> m_Matrix >> nVertex >> bStar;
    m_nVertex = static_cast<int>(nVertex);
    m_bStar = static_cast<int>(bStar);
    m_bBoundsValid = 0;
    // The symmetry rules divide by the sector length and walk sectors by count: a polygon
    // whose count or outline breaks them cannot be drawn or edited, so the layer drops it.
    if (!HasValidShape()) {
        TRACE("polygon item: stored vertex count %d does not fit its %d outline points\n", m_nVertex,
              int(m_Outline.m_PointList.GetCount()));
        m_bValid = 0;
    }
}

BOOL CPolygon::HasValidShape() const
{
    // The minimum is tested first, which also keeps a zero count out of the remainders below. A
    // new pentagon has 2 * 5 + 1 = 11 points, remainder 1; a new six-pointed star has two figures
    // of 7, so 14 points and remainder 2.
    const int nMin = m_bStar ? kStarMinVertices : kPolygonMinVertices;
    if (m_nVertex < nMin)
        return FALSE;
    const INT_PTR nCount = m_Outline.m_PointList.GetCount();
    if (m_bStar && m_nVertex % 2 == 0)
        return nCount > m_nVertex && nCount % m_nVertex == 2;
    return nCount > m_nVertex && nCount % m_nVertex == 1;
}

CGItem* CPolygon::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CPolygon(*this);
}

void CPolygon::Offset(double dx, double dy)
{
    OffsetPlacement(m_Matrix, dx, dy);
    m_Outline.Offset(dx, dy);
    OffsetBounds(dx, dy);
}

// Rotate and the axis scalings of the base end up here and in Offset and Scale, so they keep
// matrix and outline together without overrides of their own.
CGItem* CPolygon::RotateCS(CFPoint centre, CFComplex cs)
{
    RotatePlacementCS(m_Matrix, centre, cs);
    m_Outline.RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CPolygon::Scale(double sx, double sy)
{
    // Taken before anything changes, so that matrix and outline scale about the same point.
    const CFPoint c = GetCenter(1);
    ScalePlacement(m_Matrix, c, sx, sy);
    // The outline scales about its own centre, the same point as the polygon's geometry.
    m_Outline.Scale(sx, sy);
    InvalidateBounds();
}

CGItem* CPolygon::Transform(const CFMatrix& matrix)
{
    TransformPlacement(m_Matrix, matrix);
    m_Outline.Transform(matrix);
    InvalidateBounds();
    return this;
}

void CPolygon::RecalcBoundRect()
{
    // Node editing writes straight into the outline's point list and invalidates the polygon's
    // bounds, not the outline's, so the outline's cached rectangle may be stale.
    m_Outline.InvalidateBounds();
    m_rcBounds = m_Outline.GetBoundRect(0);
    m_bBoundsValid = 1;
}

void CPolygon::GetPath(CPath& path)
{
    // The outline is already in document coordinates; applying m_Matrix here would place it twice.
    m_Outline.GetPath(path);
}

BOOL CPolygon::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    ASSERT(m_nVertex >= kPolygonMinVertices);
    m_Outline.DrawPathMatrix(pDC, pView, matrix);
    return TRUE;
}

BOOL CPolygon::DrawPath(CDC* pDC, CItemView* pView)
{
    ASSERT(m_nVertex >= kPolygonMinVertices);
    m_Outline.DrawPath(pDC, pView);
    return TRUE;
}

double CPolygon::GetDistance(CFPoint point)
{
    return m_Outline.GetDistance(point);
}

double CPolygon::GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels)
{
    return m_Outline.GetNearestPoint(pView, point, pOut, nMaxPixels);
}
