// The selection handles of an item: where they sit on the view, which one a point hits, the
// cursor each shows, the frame a drag makes, and the parts of the view they repaint.
#include "Dudoviza/items/gitem.h"

#include "Dudoviza/items/itemview.h"
#include "platform/core/debug.h"
#include "Dudoviza/geometry/intrange.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the repainted bands reach beyond the frame's one-pixel sides, for the rounding of
// the DC's mapping.
constexpr long long kTrackerSlack = 1;

// The part of the client area inside [left, right) x [top, bottom); reckoned wide, as the
// bounds of a damaged item map to the ends of int's range.
CRect ClientPart(const CRect& client, long long left, long long top, long long right, long long bottom)
{
    const auto clamp = [](long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); };
    return CRect(clamp(left, client.left, client.right), clamp(top, client.top, client.bottom),
                 clamp(right, client.left, client.right), clamp(bottom, client.top, client.bottom));
}

} // namespace

CFPoint CGItem::GetRotateCenter()
{
    return GetCenter(1) + m_ptRotateOffset;
}

CRect CGItem::GetHandleFrame(CItemView* pView, int& cxp, int& cyp)
{
    CRect r = pView->DocToClientRect(GetBoundRect(0));
    r.InflateRect(4, 4);
    cxp = TruncToInt((static_cast<double>(r.left) + r.right) * 0.5);
    cyp = TruncToInt((static_cast<double>(r.top) + r.bottom) * 0.5);
    return r;
}

CPoint CGItem::GetHandlePoint(int nHandle, CItemView* pView)
{
    ASSERT(nHandle >= 1 && nHandle <= 9);
    if (nHandle < 1 || nHandle > 9)
        nHandle = 1;
    int cxp = 0, cyp = 0;
    const CRect r = GetHandleFrame(pView, cxp, cyp);
    // Client y grows downwards: the document's top is the frame's bottom.
    switch (nHandle) {
    case 1: return CPoint(r.left, r.bottom);
    case 2: return CPoint(cxp, r.bottom);
    case 3: return CPoint(r.right, r.bottom);
    case 4: return CPoint(r.right, cyp);
    case 5: return CPoint(r.right, r.top);
    case 6: return CPoint(cxp, r.top);
    case 7: return CPoint(r.left, r.top);
    case 8: return CPoint(r.left, cyp);
    default: return CPoint(cxp, cyp);
    }
}

int CGItem::HitTestHandle(CPoint point, CItemView* pView, int nMode)
{
    ASSERT(pView != nullptr);
    if (!m_bSelected || nMode == kHandleModeNone || pView == nullptr)
        return kNoHandle;
    const int nHandles = nMode == kHandleModeFrame ? kFrameHandleCount : GetHandleCount();
    for (int h = 1; h <= nHandles; ++h) {
        const CPoint p = h == kRotateCentreHandle ? pView->DocToClient(GetRotateCenter()) : GetHandlePoint(h, pView);
        if (p.x - 3 <= point.x && point.x < p.x + 3 && p.y - 3 <= point.y && point.y < p.y + 3)
            return h;
    }
    return kNoHandle;
}

UINT CGItem::GetHandleCursor(int nHandle, int nMode) const
{
    if (nMode != kHandleModeFrame)
        return kCursorArrow;
    switch (nHandle) {
    case 2:
    case 6: return kCursorSizeNS;
    case 3:
    case 7: return kCursorSizeNWSE;
    case 4:
    case 8: return kCursorSizeWE;
    case 1:
    case 5: return kCursorSizeNESW;
    default: ASSERT(!"GetHandleCursor: no frame handle"); return kCursorSizeNESW;
    }
}

CFRect CGItem::CalcHandleRect(int nHandle, double dx, double dy, BOOL bProportional)
{
    ASSERT(nHandle != kNoHandle);
    if (nHandle == kNoHandle)
        nHandle = 1;
    const CFRect b = GetBoundRect(0);
    double L = b.left, T = b.top, R = b.right, Bo = b.bottom;
    const double W = R - L, H = Bo - T;
    const BOOL bKeepRatio = bProportional && W > 1e-9 && H > 1e-9;
    const double k = bKeepRatio ? H / W : 0.0;
    switch (nHandle) {
    case 1:
        if (!bKeepRatio) { L += dx; T += dy; }
        else if (dx * k < dy) { L += dx; T += dx * k; }
        else { L += dy / k; T += dy; }
        break;
    case 2: T += dy; break;
    case 3:
        if (!bKeepRatio) { R += dx; T += dy; }
        else if (dx * k < -dy) { R += dx; T -= dx * k; }
        else { R -= dy / k; T += dy; }
        break;
    case 4: R += dx; break;
    case 5:
        if (!bKeepRatio) { R += dx; Bo += dy; }
        else if (dx * k < dy) { R += dx; Bo += dx * k; }
        else { R += dy / k; Bo += dy; }
        break;
    case 6: Bo += dy; break;
    case 7:
        if (!bKeepRatio) { L += dx; Bo += dy; }
        else if (-dx * k < dy) { L += dx; Bo -= dx * k; }
        else { L -= dy / k; Bo += dy; }
        break;
    case 8: L += dx; break;
    default: break;
    }
    if (std::fabs(R - L) < 1e-6)
        R = L + 0.001;
    if (std::fabs(Bo - T) < 1e-6)
        Bo = T + 0.001;
    // Built field by field: dragging a handle across the opposite side must stay visible in
    // the result, which the normalizing constructor would hide.
    CFRect result;
    result.left = L;
    result.top = T;
    result.right = R;
    result.bottom = Bo;
    return result;
}

void CGItem::Invalidate(CItemView* pView, BOOL bErase)
{
    ASSERT(pView != nullptr);
    if (pView == nullptr)
        return;
    CRect r = pView->DocToClientRect(GetBoundRect(0));
    r.InflateRect(16, 16);
    pView->InvalidateViewRect(r, bErase);
}

void CGItem::InvalidateTracker(CItemView* pView)
{
    CRect client;
    if (pView == nullptr || !pView->GetViewClientRect(&client))
        return;
    // The frame lights the outline of the mapped bounds without their right and bottom edges.
    const CRect r = pView->DocToClientRect(GetBoundRect(0));
    const long long s = kTrackerSlack;
    const long long l = r.left, t = r.top, rr = r.right - 1LL, b = r.bottom - 1LL;
    const CRect sides[] = {ClientPart(client, l - s, t - s, rr + s + 1, t + s + 1),
                           ClientPart(client, l - s, b - s, rr + s + 1, b + s + 1),
                           ClientPart(client, l - s, t - s, l + s + 1, b + s + 1),
                           ClientPart(client, rr - s, t - s, rr + s + 1, b + s + 1)};
    for (const CRect& side : sides)
        if (!side.IsRectEmpty())
            pView->InvalidateViewRect(side, TRUE);
}

void CGItem::InvalidateHandles(CItemView* pView, BOOL bErase)
{
    Invalidate(pView, bErase);
    if (pView == nullptr)
        return;
    const CPoint c = pView->DocToClient(GetRotateCenter());
    CRect r(c, c);
    r.InflateRect(10, 10);
    pView->InvalidateViewRect(r, bErase);
}

void CGItem::InvalidateRotateCenter(CItemView* pView)
{
    const CPoint c = pView->DocToClient(GetRotateCenter());
    CRect r(c, c);
    r.InflateRect(10, 10);
    pView->InvalidateViewRect(r, TRUE);
}
