/*
 * Keeps a vein's line work as one path and answers the item interface by passing each request on
 * to that path. A plain move shifts the cached bounds with the figures; turning, scaling,
 * transforming or replacing the path marks them stale, and RecalcBoundRect takes them from the
 * path again.
 */
#include "Dudoviza/items/vein.h"

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/items/itemview.h"
#include "platform/core/archive.h"
#include "platform/gdi/dc.h"

IMPLEMENT_SERIAL(CVein, CGItem, 1)

CVein::CVein()
{
    m_nType = ITEM_VEIN;
}

CVein::CVein(const CPath& path) : m_VeinPath(path)
{
    m_nType = ITEM_VEIN;
}

CVein::CVein(const CVein& other) : CGItem(other)
{
    m_nType = ITEM_VEIN;
    SetPath(other.m_VeinPath);
}

CVein::~CVein() = default;

void CVein::SetPath(const CPath& path)
{
    m_VeinPath.m_FigureArray.RemoveAll();
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        m_VeinPath.m_FigureArray.Add(path.m_FigureArray[i]);
    InvalidateBounds();
}

void CVein::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    m_VeinPath.Serialize(ar);
}

CGItem* CVein::Clone(int /*nFlag*/)
{
    return new CVein(*this);
}

void CVein::Offset(double dx, double dy)
{
    m_VeinPath.Offset(dx, dy);
    OffsetBounds(dx, dy);
}

CGItem* CVein::RotateCS(CFPoint centre, CFComplex cs)
{
    m_VeinPath.RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CVein::Scale(double sx, double sy)
{
    // The centre is read before the path moves. The path is carried to the origin and back around
    // the scaling: with centre x 10 and sx 2, a point at 12 goes to 2, then 4, then 14.
    const CFPoint c = GetCenter(1);
    m_VeinPath.Offset(-c.x, -c.y);
    m_VeinPath.Scale(sx, sy);
    m_VeinPath.Offset(c.x, c.y);
    InvalidateBounds();
}

CGItem* CVein::Transform(const CFMatrix& matrix)
{
    m_VeinPath.Transform(matrix);
    InvalidateBounds();
    return this;
}

void CVein::RecalcBoundRect()
{
    m_rcBounds = m_VeinPath.GetBoundRect();
    m_bBoundsValid = 1;
}

void CVein::GetClosePaths(CClosePathList& list)
{
    for (INT_PTR i = 0; i < m_VeinPath.m_FigureArray.GetSize(); ++i) {
        const CArray<CPLPoint>& points = m_VeinPath.m_FigureArray[i].m_PointArray;
        const INT_PTR n = points.GetSize();
        // Only the last point tells whether a figure is closed. The size is tested first, since an
        // empty figure has no last point to look at.
        if (n == 0 || points[n - 1].type != PL_CLOSEFIGURE)
            continue;
        CClosePath closed;
        closed.Append(points);
        list.AddTail(closed);
    }
}

void CVein::GetPath(CPath& path)
{
    // The figures are added after those the caller's path already holds; nothing is cleared here.
    for (INT_PTR i = 0; i < m_VeinPath.m_FigureArray.GetSize(); ++i)
        path.m_FigureArray.Add(m_VeinPath.m_FigureArray[i]);
}

BOOL CVein::DrawPath(CDC* pDC, CItemView* pView)
{
    // Between BeginPath and EndPath the figures are recorded as the device context's path, so
    // nothing shows until the caller strokes or fills it.
    pDC->BeginPath();
    const BOOL bDrawn = m_VeinPath.Draw(pDC, pView);
    pDC->EndPath();
    return bDrawn;
}

double CVein::GetDistance(CFPoint point)
{
    return m_VeinPath.GetDistance(point.x, point.y);
}
