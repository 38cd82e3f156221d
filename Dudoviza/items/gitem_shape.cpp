// The shape operations every item has through the base: cutting and splitting its outline,
// turning, scaling about an axis or to a frame, moving its centre.
#include "Dudoviza/items/gitem.h"

#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathcut.h"
#include "Dudoviza/items/gpolyline.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {

// Geometry narrower than this is not stretched to make up for the line width.
constexpr double kMinCorrectedSize = 1e-6;

// The pieces of a split or cut outline as a new path item with this item's attributes; null
// when nothing results.
CGItem* PathItemOf(const CPath& pieces, const CGItem& item)
{
    if (pieces.m_FigureArray.IsEmpty())
        return nullptr;
    CPolyLine* pPath = new CPolyLine;
    PathToPolyLine(pieces, pPath);
    pPath->m_FillStruct = item.m_FillStruct;
    pPath->m_LineCharacter.Copy(item.m_LineCharacter);
    return pPath;
}

} // namespace

CGItem* CGItem::SplitBy(const CFigure* pCutter)
{
    CPath outline, pieces;
    GetPath(outline);
    for (INT_PTR i = 0; i < outline.m_FigureArray.GetSize(); ++i) {
        CFigure split;
        SplitFigureByFigure(&outline.m_FigureArray[i], pCutter, &split);
        if (!split.m_PointArray.IsEmpty())
            pieces.m_FigureArray.Add(split);
    }
    return PathItemOf(pieces, *this);
}

CGItem* CGItem::CutBy(const CFigure* pCutter, int nKeepSide, int bJoin)
{
    CPath outline, pieces;
    GetPath(outline);
    CutPathByFigure(&outline, pCutter, &pieces, nKeepSide, bJoin);
    return PathItemOf(pieces, *this);
}

// The shape operations of the base stand for those every shape provides; an item that
// reaches them keeps its shape.
void CGItem::Offset(double /*dx*/, double /*dy*/)
{
    ASSERT(!"CGItem::Offset: the item has no shape of its own");
}

CGItem* CGItem::Rotate(CFPoint centre, double angle)
{
    return RotateCS(centre, CFComplex(std::cos(angle), std::sin(angle)));
}

CGItem* CGItem::RotateCS(CFPoint /*centre*/, CFComplex /*cs*/)
{
    ASSERT(!"CGItem::RotateCS: the item has no shape of its own");
    return this;
}

void CGItem::Scale(double /*sx*/, double /*sy*/)
{
    ASSERT(!"CGItem::Scale: the item has no shape of its own");
}

void CGItem::ScaleContents(double sx, double sy)
{
    Scale(sx, sy);
}

void CGItem::ScaleFromOrigin(double sx, double sy, BOOL bExactOuter)
{
    if (!bExactOuter) {
        CFPoint c = GetCenter(0);
        ScaleContents(sx, sy);
        c.Scale(sx, sy);
        MoveCenterTo(c.x, c.y);
        return;
    }
    const CFRect outer = GetBoundRect(0);
    CFPoint c = GetCenter(1);
    c.Scale(sx, sy);
    // A group's members keep their own line widths.
    if (m_nType != ITEM_GROUP)
        CorrectForLineWidth(outer, sx, sy);
    Scale(sx, sy);
    MoveCenterTo(c.x, c.y);
}

void CGItem::CorrectForLineWidth(const CFRect& outer, double& sx, double& sy) const
{
    const double w = m_LineCharacter.m_dWidth;
    const auto correct = [w](double f, double outerSize, double geometrySize) {
        if (!(geometrySize > kMinCorrectedSize))
            return f;
        const double s = f <= 0.0 ? -1.0 : 1.0;
        const double g = (outerSize * f - s * w) / geometrySize;
        // Shrinking below the line width itself would turn the factor round and mirror the
        // item; it is then scaled as asked, without the correction.
        if (!(s * g > 0.0))
            return f;
        return g;
    };
    sx = correct(sx, outer.Width(), m_rcBounds.Width());
    sy = correct(sy, outer.Height(), m_rcBounds.Height());
}

CGItem* CGItem::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    direction.Unitize();
    // The rotations may put another item in this one's place; the rest goes on that one.
    CGItem* pItem = this;
    pItem->Offset(-centre.x, -centre.y);
    pItem = pItem->RotateCS(CFPoint(0.0, 0.0), Conjugate(direction));
    pItem->Scale(1.0, factor);
    pItem = pItem->RotateCS(CFPoint(0.0, 0.0), direction);
    pItem->Offset(centre.x, centre.y);
    return pItem;
}

CGItem* CGItem::AxisScale(CFPoint centre, double angle, double factor)
{
    return AxisScaleCS(centre, CFComplex(std::cos(angle), std::sin(angle)), factor);
}

CGItem* CGItem::Transform(const CFMatrix& /*matrix*/)
{
    ASSERT(!"CGItem::Transform: the item has no shape of its own");
    return this;
}

void CGItem::MoveCenterTo(double x, double y)
{
    const CFPoint c = GetCenter(1);
    Offset(x - c.x, y - c.y);
}

void CGItem::FitToRect(const CFRect& r)
{
    const CFRect outer = GetBoundRect(0);
    const CFPoint c = r.CenterPoint();
    MoveCenterTo(c.x, c.y);
    Inflate(r.Width() - outer.Width(), r.Height() - outer.Height());
}

void CGItem::Inflate(double dw, double dh)
{
    const CFRect outer = GetBoundRect(0);
    const double wo = outer.right - outer.left, ho = outer.bottom - outer.top;
    if (!(wo >= kMinCorrectedSize && ho >= kMinCorrectedSize))
        return;
    double sx = dw / wo + 1.0, sy = dh / ho + 1.0;
    if (m_nType != ITEM_GROUP)
        CorrectForLineWidth(outer, sx, sy);
    Scale(sx, sy);
}
