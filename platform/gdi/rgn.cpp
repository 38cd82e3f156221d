/*
 * Each region is a RegionObject in the handle table, and the free functions look it up with
 * FindRegion and work on its QRegion. The CRgn creators attach the handle that a free function
 * made, and the other members mostly pass their own handle on to the free function of the same
 * name. Rectangles go through RegionRect and polygons through RegionFromPath, so right and bottom
 * edges are outside in both creation and tests. Combining, moving and measuring answer with the
 * kind of the region, or ERROR when a needed handle is no region.
 */
#include "platform/gdi/rgn.h"

#include "platform/gdi/objecttable.h"
#include "platform/gdi/rasterregion.h"

#include <algorithm>

using namespace platform::gdi;

namespace {

// Rectangles are normalized; the right and bottom edges are outside.
QRect RegionRect(int x1, int y1, int x2, int y2)
{
    // Held to 2^30 so that taking 1 from a corner cannot overflow, as it would at the smallest
    // int.
    static constexpr int kLimit = 1 << 30;
    auto clamp = [](int v) { return std::clamp(v, -kLimit, kLimit); };
    // QRect takes its last pixel inside, hence the minus 1: x values 10 and 4 give left 4, right
    // 9, width 6. Equal values give width 0, an empty rectangle.
    return QRect(QPoint(clamp(std::min(x1, x2)), clamp(std::min(y1, y2))),
                 QPoint(clamp(std::max(x1, x2)) - 1, clamp(std::max(y1, y2)) - 1));
}

HRGN NewRegion(const QRegion& region)
{
    // The table takes ownership; the caller holds just the handle.
    auto p = std::make_unique<RegionObject>();
    p->region = region;
    return static_cast<HRGN>(AddObject(std::move(p)));
}

} // namespace

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    // The cast gives null when the handle belongs to some other kind of GDI object.
    return dynamic_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return lpRect != nullptr && CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nPolyFillMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nPolyFillMode));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    // Replaces the contents under the same handle, so whoever holds the handle sees the new
    // rectangle. Without a region nothing happens.
    if (RegionObject* p = FindRegion(m_hObject))
        p->region = QRegion(RegionRect(x1, y1, x2, y2));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // A null object becomes a null handle, which the free function accepts only as the second
    // source of RGN_COPY.
    return ::CombineRgn(*this, pRgn1 != nullptr ? HRGN(*pRgn1) : nullptr, pRgn2 != nullptr ? HRGN(*pRgn2) : nullptr,
                        nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(*this, x, y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox(*this, lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return ::RectInRegion(*this, lpRect);
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(QRegion(RegionRect(x1, y1, x2, y2)));
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    if (pptl == nullptr || cPoint < 2 || (iMode != ALTERNATE && iMode != WINDING))
        return nullptr;
    QPainterPath path;
    // The modes differ where edges cross: the middle of a five-pointed star drawn in one stroke is
    // outside with ALTERNATE and inside with WINDING.
    path.setFillRule(iMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    path.moveTo(pptl[0].x, pptl[0].y);
    for (int i = 1; i < cPoint; ++i)
        path.lineTo(pptl[i].x, pptl[i].y);
    path.closeSubpath();
    // A polygon wholly beyond the bounds still gives a handle, to an empty region.
    return NewRegion(RegionFromPath(path, FreeRegionBounds()));
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    RegionObject* pDst = FindRegion(hrgnDst);
    const RegionObject* p1 = FindRegion(hrgnSrc1);
    const RegionObject* p2 = FindRegion(hrgnSrc2);
    // The destination must already be a region, as it is overwritten and not created.
    if (pDst == nullptr || p1 == nullptr || (iMode != RGN_COPY && p2 == nullptr))
        return ERROR;
    // Each result is worked out before it is assigned, so the destination may also be a source.
    // The order matters for RGN_DIFF: columns 0 to 9 less 0 to 3 leave 4 to 9. An unknown mode
    // leaves the destination as it was.
    switch (iMode) {
    case RGN_COPY: pDst->region = p1->region; break;
    case RGN_AND: pDst->region = p1->region & p2->region; break;
    case RGN_OR: pDst->region = p1->region | p2->region; break;
    case RGN_XOR: pDst->region = p1->region ^ p2->region; break;
    case RGN_DIFF: pDst->region = p1->region - p2->region; break;
    default: return ERROR;
    }
    return RegionKind(pDst->region);
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    RegionObject* p = FindRegion(hrgn);
    if (p == nullptr)
        return ERROR;
    // Region corners stay within 2^30 (see RegionRect); so do offsets.
    constexpr int kLimit = 1 << 30;
    p->region.translate(std::clamp(x, -kLimit, kLimit), std::clamp(y, -kLimit, kLimit));
    return RegionKind(p->region);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    const RegionObject* p = FindRegion(hrgn);
    if (p == nullptr || lprc == nullptr)
        return ERROR;
    // QRect's right and bottom are the last pixels inside, so 1 is added for RECT: columns 4 to 9
    // give left 4, right 10. An empty region gives all zeros.
    const QRect box = p->region.boundingRect();
    *lprc = p->region.isEmpty() ? RECT() : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return RegionKind(p->region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    const RegionObject* p = FindRegion(hrgn);
    return p != nullptr && p->region.contains(QPoint(x, y));
}

BOOL RectInRegion(HRGN hrgn, LPCRECT lprect)
{
    const RegionObject* p = FindRegion(hrgn);
    if (p == nullptr || lprect == nullptr)
        return FALSE;
    // The same normalizing as at creation, so swapped corners test alike and a rectangle without
    // width or height hits nothing.
    const QRect rect = RegionRect(lprect->left, lprect->top, lprect->right, lprect->bottom);
    return !rect.isEmpty() && p->region.intersects(rect);
}
