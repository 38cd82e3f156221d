/*
 * Pulls points onto item outlines, guidelines or grid nodes, and draws the grid and the
 * guidelines. Geometry is worked out in document points; the view's zoom turns distances into
 * pixels wherever a reach is tested. Drawing goes the other way: the visible area is fetched in
 * document points, lines are clipped to it, and the results are mapped to client pixels last.
 * Snapping, hit testing and drawing share one guideline list, whose entries the tool owns, and
 * pass over null entries and lines without a direction.
 */
#include "Dudoviza/document/locatetool.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/papersize.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemview.h"
#include "platform/core/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(GUIDELINE, CObject, 1)

namespace {

double ZoomOf(CItemView* pView)
{
    return pView->GetViewZoom().m_dZoom;
}

// The nearest multiple of the cell, an exact half away from zero.
double NearestNode(double v, double cell)
{
    // trunc cuts toward zero, so the half is added with the sign of v. With a cell of 10, 15 gives
    // trunc(2.0) and 20, -15 gives -20, and -14 gives trunc(-1.9) and -10.
    return v >= 0.0 ? std::trunc(v / cell + 0.5) * cell : std::trunc(v / cell - 0.5) * cell;
}

// The view's client area in document points (y up): bottom-left to top-right.
bool VisibleRect(CItemView* pView, CFRect* pVisible, CRect* pClient)
{
    if (!pView->GetViewClientRect(pClient))
        return false;
    // Client y grows downward and document y upward, so the client's bottom-left becomes the
    // corner with the smallest coordinates. In the resulting rectangle top is therefore the lower
    // y and bottom the higher one, as the code below relies on.
    const CFPoint bl = pView->ClientToDoc(CPoint(pClient->left, pClient->bottom));
    const CFPoint tr = pView->ClientToDoc(CPoint(pClient->right, pClient->top));
    pVisible->SetRectPoints(bl, tr);
    return true;
}

// A rectangle 10 pixels along the line and 6 across, centred on the end.
void DrawEndMarker(CDC* pDC, CPoint end, CPoint other)
{
    // This test also catches two ends on the same pixel, so the length further down is never zero
    // when it divides.
    if (end.y == other.y) {
        pDC->MoveTo(end.x - 5, end.y - 3);
        pDC->LineTo(end.x + 5, end.y - 3);
        pDC->LineTo(end.x + 5, end.y + 3);
        pDC->LineTo(end.x - 5, end.y + 3);
        pDC->LineTo(end.x - 5, end.y - 3);
        return;
    }
    if (end.x == other.x) {
        pDC->MoveTo(end.x - 3, end.y - 5);
        pDC->LineTo(end.x + 3, end.y - 5);
        pDC->LineTo(end.x + 3, end.y + 5);
        pDC->LineTo(end.x - 3, end.y + 5);
        pDC->LineTo(end.x - 3, end.y - 5);
        return;
    }
    const double len = std::hypot(double(other.x - end.x), double(other.y - end.y));
    const double ux = (other.x - end.x) / len, uy = (other.y - end.y) / len;
    const double along[4] = {-5, 5, 5, -5}, across[4] = {-3, -3, 3, 3};
    POINT corners[5];
    for (int i = 0; i < 4; ++i) {
        // Turns the offsets into the line's direction, cutting fractions toward zero. With the
        // other end 30 right and 40 down, ux is 0.6 and uy 0.8, so the second corner (5, -3) lands
        // at 5.4, 2.2, drawn at 5, 2.
        corners[i].x = end.x + static_cast<int>(along[i] * ux - across[i] * uy);
        corners[i].y = end.y + static_cast<int>(along[i] * uy + across[i] * ux);
    }
    corners[4] = corners[0];
    pDC->Polyline(corners, 5);
}

void DrawOneGuideLine(CDC* pDC, CItemView* pView, const CFRect& visible, CFPoint origin, CFVector direction)
{
    CFPoint p1, p2;
    if (!ClipGuideLine(visible, origin, direction, &p1, &p2))
        return;
    const CPoint d1 = pView->DocToClient(p1);
    const CPoint d2 = pView->DocToClient(p2);
    pDC->MoveTo(d1);
    pDC->LineTo(d2);
    DrawEndMarker(pDC, d1, d2);
    DrawEndMarker(pDC, d2, d1);
}

} // namespace

void GUIDELINE::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The kind passes through an unsigned 16-bit word and is cast back on reading, so a
        // negative value survives. The reading order must stay the same as this one.
        ar << m_ptOrigin << m_vDirection << static_cast<WORD>(m_nType);
    } else {
        WORD wType = 0;
        ar >> m_ptOrigin >> m_vDirection >> wType;
        m_nType = static_cast<short>(wType);
    }
}

CLocateTool::~CLocateTool()
{
    while (!m_GuideLineList.IsEmpty())
        delete m_GuideLineList.RemoveHead();
}

double CLocateTool::GetCellWidth() const
{
    // 1000 / cells per metre is the cell in millimetres, which 72 points to the inch turns into
    // points. The default of 1000 cells gives 1 mm, about 2.83 points.
    return 1000.0 / m_dGridX * 72.0 / kMillimetresPerInch;
}

double CLocateTool::GetCellHeight() const
{
    return 1000.0 / m_dGridY * 72.0 / kMillimetresPerInch;
}

BOOL CLocateTool::IsSnapOff() const
{
    return !m_bSnapToGuideLines && !m_bSnapToGrid && !m_bSnapToObjects;
}

// The aids are tried in a fixed order and the first that succeeds ends the search, even if a later
// one would have been nearer.
BOOL CLocateTool::SnapPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nField)
{
    *pOut = point;
    if (pView == nullptr)
        return FALSE;
    const double z = ZoomOf(pView);
    CAllLayer* pDrawing = m_pOwner != nullptr ? m_pOwner->GetCurrentDrawing() : nullptr;
    if (m_bSnapToObjects && pDrawing != nullptr && z > 0.0) {
        double best = 32767.0;
        // The pixel field in document units: 8 pixels at zoom 2 are 4 units. The z > 0 test above
        // keeps this division valid.
        const double grow = nField / z;
        for (POSITION layerPos = pDrawing->m_LayerList.GetHeadPosition(); layerPos != nullptr;) {
            CLayer* pLayer = pDrawing->m_LayerList.GetNext(layerPos);
            // Locked layers are still there to be aligned with; hidden ones are not.
            if (pLayer == nullptr || !pLayer->IsVisible())
                continue;
            CList<CGExtItem, CGExtItem>& items = pLayer->m_Graphes.m_ItemList;
            for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
                CGItem* pItem = items.GetNext(pos).m_pItem;
                if (pItem == nullptr)
                    continue;
                CFRect box = pItem->GetBoundRect(0);
                box.InflateRect(grow, grow);
                // The grown box drops items out of reach before their nearest point is worked out.
                if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom)
                    continue;
                CFPoint candidate;
                const double d = pItem->GetNearestPoint(pView, point, &candidate, nField);
                // Both tests are strict: of two items equally near, the one met first stays, and a
                // distance of exactly nField pixels is out of reach.
                if (d < best && d * z < nField) {
                    best = d;
                    *pOut = candidate;
                }
            }
        }
        // best still at its starting value means that no item was accepted.
        if (best < 32766.0)
            return TRUE;
    }
    if (m_bSnapToGuideLines && SnapToGuideLines(pView, point, pOut, nField))
        return TRUE;
    // The grid has no reach: once the switch is on, this step succeeds however far the node is.
    if (m_bSnapToGrid) {
        SnapToGrid(pView, point, pOut);
        return TRUE;
    }
    *pOut = point;
    return FALSE;
}

// One pass keeps the two nearest guidelines in reach; their crossing, if it is near enough,
// replaces the foot on the nearest. *pOut is written only on success.
BOOL CLocateTool::SnapToGuideLines(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nField)
{
    if (pView == nullptr)
        return FALSE;
    const double z = ZoomOf(pView);
    const GUIDELINE* pNearest = nullptr;
    const GUIDELINE* pSecond = nullptr;
    double dNearest = 0.0, dSecond = 0.0;
    CFPoint footNearest;
    for (POSITION pos = m_GuideLineList.GetHeadPosition(); pos != nullptr;) {
        const GUIDELINE* pGuide = m_GuideLineList.GetNext(pos);
        // A line without a direction is no line to snap to.
        const double len = pGuide != nullptr ? std::hypot(pGuide->m_vDirection.x, pGuide->m_vDirection.y) : 0.0;
        if (len == 0.0)
            continue;
        const double ux = pGuide->m_vDirection.x / len, uy = pGuide->m_vDirection.y / len;
        // t is the signed distance from the origin along the unit direction to the foot of the
        // perpendicular. For origin (0, 0), direction (3, 4) and point (5, 0), t is 3, the foot
        // (1.8, 2.4) and the distance 4.
        const double t = (point.x - pGuide->m_ptOrigin.x) * ux + (point.y - pGuide->m_ptOrigin.y) * uy;
        const CFPoint foot(pGuide->m_ptOrigin.x + t * ux, pGuide->m_ptOrigin.y + t * uy);
        const double d = std::hypot(foot.x - point.x, foot.y - point.y);
        // Negated so that a distance that is no number is skipped too.
        if (!(d * z < nField))
            continue;
        if (pNearest == nullptr || d < dNearest) {
            // The former nearest becomes the second and must be saved before it is overwritten.
            // Distances 5, 3, 4 end with 3 as nearest and 4 as second.
            pSecond = pNearest;
            dSecond = dNearest;
            pNearest = pGuide;
            dNearest = d;
            footNearest = foot;
        } else if (pSecond == nullptr || d < dSecond) {
            pSecond = pGuide;
            dSecond = d;
        }
    }
    if (pNearest == nullptr)
        return FALSE;
    *pOut = footNearest;
    if (pSecond != nullptr) {
        CFPoint crossing;
        // Two lines in reach may still cross far away when they are nearly parallel, so the
        // crossing must pass the same pixel test; otherwise the foot stands.
        if (LineLineIntersectParam(pNearest->m_ptOrigin, pNearest->m_vDirection, pSecond->m_ptOrigin, pSecond->m_vDirection,
                                   crossing) &&
            std::hypot(crossing.x - point.x, crossing.y - point.y) * z < nField)
            *pOut = crossing;
    }
    return TRUE;
}

void CLocateTool::SnapToGrid(CItemView* /*pView*/, CFPoint point, CFPoint* pOut)
{
    // Each axis is rounded on its own, on a grid that has a node at the document's origin.
    pOut->x = NearestNode(point.x, GetCellWidth());
    pOut->y = NearestNode(point.y, GetCellHeight());
}

BOOL CLocateTool::HitTestGuideLine(CItemView* pView, CFPoint point, POSITION* pPos)
{
    *pPos = nullptr;
    if (pView == nullptr)
        return FALSE;
    const double z = ZoomOf(pView);
    double best = 32767.0;
    for (POSITION pos = m_GuideLineList.GetHeadPosition(); pos != nullptr;) {
        // GetNext advances pos, so the position of this entry is kept for the result.
        const POSITION at = pos;
        const GUIDELINE* pGuide = m_GuideLineList.GetNext(pos);
        const double len = pGuide != nullptr ? std::hypot(pGuide->m_vDirection.x, pGuide->m_vDirection.y) : 0.0;
        if (len == 0.0)
            continue;
        // The cross product of the offset and the direction, divided by the direction's length, is
        // the distance to the line, with no foot needed: point (5, 0) and direction (3, 4) from
        // (0, 0) give 20 / 5 = 4.
        const double d = std::fabs((point.x - pGuide->m_ptOrigin.x) * pGuide->m_vDirection.y -
                                   (point.y - pGuide->m_ptOrigin.y) * pGuide->m_vDirection.x) /
                         len;
        if (d < best && d * z < 8.0) {
            best = d;
            *pPos = at;
        }
    }
    return *pPos != nullptr;
}

void CLocateTool::DrawGrid(CDC* pDC, CItemView* pView)
{
    // Written as what must hold, so that a grid size that is no number draws no grid.
    if (!m_bShowGrid || !(m_dGridX >= 1.0 && m_dGridY >= 1.0) || pDC == nullptr || pView == nullptr)
        return;
    const double cx = GetCellWidth(), cy = GetCellHeight();
    CFRect visible;
    CRect client;
    if (!VisibleRect(pView, &visible, &client))
        return;
    // A fine grid over a far scrolled view may count more nodes than an int holds: held in
    // range, the step below still shows a few nodes across.
    const int i0 = TruncToInt(visible.left / cx - 0.5), i1 = TruncToInt(visible.right / cx + 0.5);
    // top is the lower y, so j0 is the smaller index. With a cell of 10, an area from 23 to 87
    // gives trunc(1.8) = 1 to trunc(9.2) = 9.
    const int j0 = TruncToInt(visible.top / cy - 0.5), j1 = TruncToInt(visible.bottom / cy + 0.5);
    // Nodes beyond int's range cannot be counted: none is drawn.
    if (i0 <= INT_MIN + 1 || j0 <= INT_MIN + 1 || i1 >= INT_MAX - 1 || j1 >= INT_MAX - 1)
        return;
    const int px = pDC->GetDeviceCaps(LOGPIXELSX), py = pDC->GetDeviceCaps(LOGPIXELSY);
    // The client width in quarter inches: 960 pixels at 96 per inch make 40.
    const double qx = px > 0 ? client.Width() * 4.0 / px : 0.0;
    const int qy = py > 0 ? client.Height() * 4 / py : 0;
    // A client area under a quarter inch shows every node; there are few.
    const double sx = qx > 0.0 ? (double(i1) - i0) / qx : 1.0;
    const double sy = qy > 0 ? double((static_cast<long long>(j1) - j0) / qy) : 1.0;
    // sx and sy are nodes per quarter inch, and the larger thins both axes alike: 400 nodes over
    // 40 quarter inches draw every tenth.
    int step = TruncToInt(sy < sx ? sx : sy);
    // Fewer nodes than quarter inches truncate to 0, which would divide by zero in the loops.
    if (step <= 0)
        step = 1;
    // Counting in whole steps keeps the drawn nodes on multiples of step, so they stay the same
    // ones when the view scrolls at a given step. The extra step at each end covers the
    // truncation: 23 to 87 by 10 runs from node 10 to node 90.
    for (int i = i0 / step - 1; i <= i1 / step + 1; ++i) {
        for (int j = j0 / step - 1; j <= j1 / step + 1; ++j)
            pDC->SetPixel(pView->DocToClient(CFPoint(double(i) * step * cx, double(j) * step * cy)), RGB(0, 0, 255));
    }
}

void CLocateTool::DrawGuideLines(CDC* pDC, CItemView* pView)
{
    if (!m_bShowGuideLines || m_GuideLineList.IsEmpty() || pDC == nullptr || pView == nullptr)
        return;
    CFRect visible;
    CRect client;
    if (!VisibleRect(pView, &visible, &client))
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pOld = pDC->SelectObject(&pen);
    for (POSITION pos = m_GuideLineList.GetHeadPosition(); pos != nullptr;) {
        const GUIDELINE* pGuide = m_GuideLineList.GetNext(pos);
        if (pGuide != nullptr)
            DrawOneGuideLine(pDC, pView, visible, pGuide->m_ptOrigin, pGuide->m_vDirection);
    }
    // The old pen goes back before the local one is destroyed, since GDI must not delete a pen
    // that is still selected.
    pDC->SelectObject(pOld);
}

// Draws a line that need not be in the list, whatever the guideline switch says.
void CLocateTool::DrawNewGuideLine(CDC* pDC, CItemView* pView, CFPoint point, CFVector direction)
{
    if (pDC == nullptr || pView == nullptr)
        return;
    CFRect visible;
    CRect client;
    if (!VisibleRect(pView, &visible, &client))
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pOld = pDC->SelectObject(&pen);
    DrawOneGuideLine(pDC, pView, visible, point, direction);
    pDC->SelectObject(pOld);
}

BOOL ClipGuideLine(const CFRect& visible, CFPoint origin, CFVector direction, CFPoint* p1, CFPoint* p2)
{
    if (direction.x == 0.0 && direction.y == 0.0)
        return FALSE;
    // A vertical line has no slope, and a level one would divide by a slope of zero below, so both
    // are answered before the general case.
    if (direction.x == 0.0) {
        *p1 = CFPoint(origin.x, visible.top);
        *p2 = CFPoint(origin.x, visible.bottom);
        return TRUE;
    }
    if (direction.y == 0.0) {
        *p1 = CFPoint(visible.left, origin.y);
        *p2 = CFPoint(visible.right, origin.y);
        return TRUE;
    }
    // The line as y = k * x + b. Direction (1, 1) through (0, -10) in an area 100 wide and 50 high
    // from (0, 0) meets the edges at x = 10 and 60, giving (10, 0) to (60, 50).
    const double k = direction.y / direction.x;
    const double b = origin.y - k * origin.x;
    // x where the line meets the bottom and the top edge.
    double xa = (visible.top - b) / k, xb = (visible.bottom - b) / k;
    // A falling line meets the top edge at the smaller x; the overlap below needs the two in
    // ascending order.
    if (xa > xb)
        std::swap(xa, xb);
    const double x1 = std::max(visible.left, xa), x2 = std::min(visible.right, xb);
    if (x1 > x2)
        return FALSE;
    *p1 = CFPoint(x1, k * x1 + b);
    *p2 = CFPoint(x2, k * x2 + b);
    return TRUE;
}

// *p1 and *p2 keep their values when there is no view, no guideline or no visible part, so the
// caller must set them beforehand.
void GetGuideLineSegment(CItemView* pView, GUIDELINE* pGuide, CFPoint* p1, CFPoint* p2)
{
    if (pView == nullptr || pGuide == nullptr)
        return;
    CFRect visible;
    CRect client;
    if (VisibleRect(pView, &visible, &client))
        ClipGuideLine(visible, pGuide->m_ptOrigin, pGuide->m_vDirection, p1, p2);
}
