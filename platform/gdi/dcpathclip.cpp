/*
 * Records paths on a device context, paints them or turns them into a clip, and combines and
 * queries the clip region. A path moves from None to Open with BeginPath and to Closed with
 * EndPath; the calls that paint or clip with it require Closed and return it to None through
 * UsedPath. Clip changes meet in CombineClip, which works in device pixels and reports the kind of
 * region left visible. The queries look at that visible region rather than at the stored clip.
 */
#include "platform/gdi/dc.h"

#include "platform/gdi/dcaccess.h"
#include "platform/gdi/figures.h"
#include "platform/gdi/rasterregion.h"
#include "platform/gdi/rgn.h"

#include <QPainterPath>
#include <QRegion>

#include <utility>

using namespace platform::gdi;

namespace {

// Each open figure closed, as FillPath and StrokeAndFillPath close them.
QPainterPath CloseFigures(const QPainterPath& src)
{
    QPainterPath out;
    QPointF start, last;
    bool bAny = false;
    for (int i = 0; i < src.elementCount(); ++i) {
        const QPainterPath::Element e = src.elementAt(i);
        if (e.isMoveTo()) {
            // A figure that does not end at its start gets a closing line before the next one
            // begins. Figures (0,0), (10,0), (10,10) gain a line back to (0,0); one that already
            // returned there gains nothing.
            if (bAny && last != start)
                out.lineTo(start);
            start = last = e;
            bAny = true;
            out.moveTo(e);
        } else if (e.isLineTo()) {
            out.lineTo(e);
            last = e;
        } else if (e.isCurveTo() && i + 2 < src.elementCount()) {
            // QPainterPath stores a curve as three elements: the first control point, the second
            // and the end. The two extra ones are read here and skipped below, so they are not
            // taken for elements of their own.
            const QPointF c2 = src.elementAt(i + 1), end = src.elementAt(i + 2);
            out.cubicTo(e, c2, end);
            last = end;
            i += 2;
        }
    }
    // No further move follows the last figure, so it is closed here.
    if (bAny && last != start)
        out.lineTo(start);
    return out;
}

} // namespace

// ---- Paths ---------------------------------------------------------------------------

BOOL CDC::BeginPath()
{
    // Starting again is allowed in any state and drops whatever was recorded or finished before.
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    p->ClearPath();
    p->m_pathState = DeviceContext::PathState::Open;
    return TRUE;
}

BOOL CDC::EndPath()
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || p->m_pathState != DeviceContext::PathState::Open)
        return FALSE;
    p->m_pathState = DeviceContext::PathState::Closed;
    return TRUE;
}

// Unlike EndPath, works in any state and fails only without a DC.
BOOL CDC::AbortPath()
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    p->ClearPath();
    p->m_pathState = DeviceContext::PathState::None;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || p->m_pathState != DeviceContext::PathState::Open)
        return FALSE;
    Figures(p).Close();
    return TRUE;
}

namespace {

// The finished path of a DC, used up by painting it: it is painted where it stands and
// emptied when the painting ends, so that its memory serves the next path.
class UsedPath {
public:
    // Stays empty unless the path is Closed, so a call made without a DC or before EndPath fails
    // and leaves an open path as it was.
    explicit UsedPath(DeviceContext* p)
        : m_p(p != nullptr && p->m_pathState == DeviceContext::PathState::Closed ? p : nullptr)
    {
    }
    // Runs on every way out of the calls that hold a UsedPath, so the path must not be needed
    // after they return.
    ~UsedPath()
    {
        if (m_p == nullptr)
            return;
        m_p->ClearPath();
        m_p->m_pathState = DeviceContext::PathState::None;
    }
    // A copy would clear the path a second time, possibly while the first holder still uses it.
    UsedPath(const UsedPath&) = delete;
    UsedPath& operator=(const UsedPath&) = delete;

    // False when the DC has no finished path.
    explicit operator bool() const { return m_p != nullptr; }
    // Must not be used unless the bool test succeeded, since m_p is null otherwise.
    QPainterPath& operator*() const { return m_p->UsePath(); }

private:
    DeviceContext* m_p;
};

} // namespace

BOOL CDC::StrokePath()
{
    DeviceContext* p = Impl(this);
    const UsedPath path(p);
    if (!path)
        return FALSE;
    // StrokePointPath gets the first try; when it returns true the stroke is done and the general
    // route is skipped.
    if (p->StrokePointPath(p->m_state.pen.as<PenObject>(), p->m_state.nRop2))
        return TRUE;
    p->StrokeDevicePath(*path, p->m_state.pen.as<PenObject>(), p->m_state.nRop2, &*path);
    return TRUE;
}

BOOL CDC::FillPath()
{
    DeviceContext* p = Impl(this);
    const UsedPath path(p);
    if (!path)
        return FALSE;
    (*path).setFillRule(FillRuleOf(p->m_state.nPolyFillMode));
    p->FillDevicePath(*path, p->m_state.brush.as<BrushObject>(), p->m_state.nRop2);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    DeviceContext* p = Impl(this);
    const UsedPath used(p);
    if (!used)
        return FALSE;
    const QPainterPath& path = *used;
    // Works on a closed copy so that the pen also draws the closing edges, not just the recorded
    // segments.
    QPainterPath closed = CloseFigures(path);
    closed.setFillRule(FillRuleOf(p->m_state.nPolyFillMode));
    // The fill goes first, so that it does not cover the inner half of the outline.
    p->FillDevicePath(closed, p->m_state.brush.as<BrushObject>(), p->m_state.nRop2);
    p->StrokeDevicePath(closed, p->m_state.pen.as<PenObject>(), p->m_state.nRop2);
    return TRUE;
}

namespace {

// Combines a region (device pixels) into the clip region; no clip region counts as the
// whole surface. Returns the kind of what is then visible, or ERROR for a bad mode.
int CombineClip(DeviceContext* p, const QRegion& region, int nMode)
{
    // With no clip set, RGN_DIFF takes the region out of the whole target and RGN_OR adds to it.
    // Every accepted mode leaves an explicit clip behind; a bad mode changes nothing.
    const QRegion current = p->m_state.clip ? *p->m_state.clip : QRegion(p->TargetRect());
    switch (nMode) {
    case RGN_COPY: p->m_state.clip = region; break;
    case RGN_AND: p->m_state.clip = current & region; break;
    case RGN_OR: p->m_state.clip = current | region; break;
    case RGN_XOR: p->m_state.clip = current ^ region; break;
    case RGN_DIFF: p->m_state.clip = current - region; break;
    default: return ERROR;
    }
    return RegionKind(p->Visible());
}

} // namespace

BOOL CDC::SelectClipPath(int nMode)
{
    DeviceContext* p = Impl(this);
    // The mode is checked before the UsedPath exists, so a bad mode leaves the finished path in
    // place for another call.
    if (p == nullptr || nMode < RGN_AND || nMode > RGN_COPY)
        return FALSE;
    const UsedPath path(p);
    if (!path)
        return FALSE;
    (*path).setFillRule(FillRuleOf(p->m_state.nPolyFillMode));
    return CombineClip(p, RegionFromPath(*path, p->TargetRect()), nMode) != ERROR;
}

// ---- Clipping ------------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpRect == nullptr)
        return ERROR;
    const QRegion visible = p->Visible();
    if (visible.isEmpty()) {
        *lpRect = RECT();
        return NULLREGION;
    }
    const QRect box = visible.boundingRect();
    // QRect's right and bottom are the last pixels inside, while a RECT's lie one past them:
    // pixels 0 to 9 give a right edge of 10.
    CRect rect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    DPtoLP(&rect);
    // Mapping back to logical units can swap the edges when an axis is flipped, so they are sorted
    // before the caller sees them.
    rect.NormalizeRect();
    *lpRect = rect;
    return RegionKind(visible);
}

BOOL CDC::PtVisible(int x, int y) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    const POINT dev = p->m_state.mapping.LPtoDP(POINT{x, y});
    return p->Visible().contains(QPoint(dev.x, dev.y));
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpRect == nullptr)
        return FALSE;
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // One shared pixel is enough; the rectangle need not be wholly visible.
    return !rect.isEmpty() && p->Visible().intersects(rect);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return ERROR;
    // A rectangle that maps to no pixels makes an empty region, and the intersection then leaves
    // nothing visible.
    return CombineClip(p, QRegion(DeviceRect(p, x1, y1, x2, y2)), RGN_AND);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return lpRect != nullptr ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return ERROR;
    return CombineClip(p, QRegion(DeviceRect(p, x1, y1, x2, y2)), RGN_DIFF);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return lpRect != nullptr ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return SelectClipRgn(pRgn, RGN_COPY);
}

// The region is taken as device pixels and not mapped, unlike the rectangles of IntersectClipRect
// and ExcludeClipRect.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return ERROR;
    if (pRgn == nullptr) {
        // A null region means "no clip", which makes sense only as a replacement, so the combining
        // modes are refused.
        if (nMode != RGN_COPY)
            return ERROR;
        p->m_state.clip.reset();
        return RegionKind(p->Visible());
    }
    const RegionObject* pRegion = FindRegion(pRgn->m_hObject);
    if (pRegion == nullptr)
        return ERROR;
    return CombineClip(p, pRegion->region, nMode);
}
