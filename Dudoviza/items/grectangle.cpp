/*
 * Implements a rectangle held as two ordered corners, a radius and a corner style, with its
 * drawing, storage and editing. The outline is rebuilt from these fields whenever it is needed.
 * Changes the fields cannot hold go through ConvertToPolyLine, which ends the rectangle's own
 * life, so its callers touch only locals afterwards. Radius editing runs press, move, release: the
 * press puts a handle index into the view's drag state, moves change the radius, and the release
 * hands the earlier radius to the undo history.
 */
#include "Dudoviza/items/grectangle.h"

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/keptblocks.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodemark.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/profile.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

IMPLEMENT_SERIAL(CRectangle, CGItem, 1)

void* CRectangle::operator new(std::size_t nSize)
{
    return itemblocks::TakeBlock(itemblocks::BlockKind::Rectangle, nSize);
}

void CRectangle::operator delete(void* p, std::size_t nSize) noexcept
{
    itemblocks::GiveBlock(itemblocks::BlockKind::Rectangle, p, nSize);
}

// These const arrays can be used from other files only because the header declares them extern.
// The texts are the stored names of the setting; under another name a saved style would not be
// found and 0 would apply.
const char kRectProfileSection[] = "矩形参数";
const char kRectCornerStyleKey[] = "园角";

namespace {

// Below this a radius is no radius, and a side this close to twice the radius has no
// straight part.
constexpr double kRadiusEpsilon = 1e-6;
// The hit index of each handle, in the order they are drawn and tested.
constexpr BYTE kHandleIndex[8] = {5, 1, 3, 6, 8, 4, 2, 7};
// A direction this close to an axis is that axis.
constexpr double kAxisEpsilon = 1e-12;

// Read once and kept until the profile changes, as the default line style is: a barcode or
// an opened drawing makes rectangle after rectangle, and reading the file for each would take
// most of their time.
int CornerStyleFromProfile()
{
    static int cached = 0;
    // Empty until the first call. An empty optional differs from any count, so the first call
    // reads the profile even at change count 0.
    static std::optional<unsigned> readAt;
    CProfile& profile = platform::AppProfile();
    const unsigned nChanges = profile.GetChangeCount();
    if (readAt != nChanges) {
        cached = static_cast<int>(profile.GetProfileInt(kRectProfileSection, kRectCornerStyleKey, 0));
        readAt = nChanges;
    }
    return cached;
}

void AddPoint(CFigure& figure, double x, double y, int type)
{
    figure.m_PointArray.Add(CPLPoint(CFPoint(x, y), type));
}

} // namespace

CRectangle::CRectangle() : m_nCornerStyle(CornerStyleFromProfile())
{
    m_nType = ITEM_RECTANGLE;
}

CRectangle::CRectangle(CFPoint c1, CFPoint c2, double dRadius)
    : m_nCornerStyle(CornerStyleFromProfile()), m_ptCorner1(c1), m_ptCorner2(c2), m_dRadius(dRadius)
{
    m_nType = ITEM_RECTANGLE;
    NormalizeCorners();
}

CRectangle::CRectangle(const CRectangle& other)
    : CGItem(other), m_nCornerStyle(other.m_nCornerStyle), m_ptCorner1(other.m_ptCorner1),
      m_ptCorner2(other.m_ptCorner2), m_dRadius(other.m_dRadius)
{
}

CRectangle::CRectangle(const CRectangle& prototype, CFPoint c1, CFPoint c2)
    : CGItem(prototype), m_nCornerStyle(prototype.m_nCornerStyle), m_ptCorner1(c1), m_ptCorner2(c2)
{
    NormalizeCorners();
    InvalidateBounds();
}

CRectangle& CRectangle::operator=(const CRectangle& other)
{
    if (this == &other)
        return *this;
    CopyFrom(other);
    m_ptCorner1 = other.m_ptCorner1;
    m_ptCorner2 = other.m_ptCorner2;
    m_dRadius = other.m_dRadius;
    m_nCornerStyle = other.m_nCornerStyle;
    InvalidateBounds();
    return *this;
}

CFPoint CRectangle::GetCenterPoint() const
{
    return 0.5 * (m_ptCorner1 + m_ptCorner2);
}

// Orders x and y separately, so the points may trade just one coordinate: (8, 2) and (3, 6) become
// (3, 2) and (8, 6), the same rectangle. The outline and the radius handles count on this order.
void CRectangle::NormalizeCorners()
{
    if (m_ptCorner1.x > m_ptCorner2.x)
        std::swap(m_ptCorner1.x, m_ptCorner2.x);
    if (m_ptCorner1.y > m_ptCorner2.y)
        std::swap(m_ptCorner1.y, m_ptCorner2.y);
}

// The point need not read back as corner 1. With corners (0, 0) and (10, 10), setting (15, 5)
// gives (10, 5) and (15, 10), as the x values trade places.
void CRectangle::SetCorner1(CFPoint p)
{
    m_ptCorner1 = p;
    NormalizeCorners();
    InvalidateBounds();
}

void CRectangle::SetCorner2(CFPoint p)
{
    m_ptCorner2 = p;
    NormalizeCorners();
    InvalidateBounds();
}

int CRectangle::SetShape(CFPoint c1, CFPoint c2, double dRadius, int nCornerStyle)
{
    m_ptCorner1 = c1;
    m_ptCorner2 = c2;
    m_dRadius = dRadius;
    m_nCornerStyle = nCornerStyle;
    NormalizeCorners();
    InvalidateBounds();
    return m_nCornerStyle;
}

void CRectangle::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        // Storing writes version 1 whatever number was loaded. The order of the fields is the file
        // format and has to match the reading line below.
        m_byVersion = 1;
        ar << m_byVersion << m_dRadius << m_ptCorner1 << m_ptCorner2 << m_nCornerStyle;
        return;
    }
    ar >> m_byVersion >> m_dRadius >> m_ptCorner1 >> m_ptCorner2 >> m_nCornerStyle;
    // A damaged file may hold what no outline can be built from; the layer drops the item.
    const double values[] = {m_dRadius, m_ptCorner1.x, m_ptCorner1.y, m_ptCorner2.x, m_ptCorner2.y};
    // Needed beside the sign test: a NaN radius compares false with 0.0 and would pass as not
    // negative.
    const BOOL bFinite = std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
    if (!bFinite || m_dRadius < 0.0) {
        TRACE("CRectangle: stored corners or radius unusable, the rectangle is dropped\n");
        m_bValid = 0;
    }
}

CGItem* CRectangle::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CRectangle(*this);
}

void CRectangle::Offset(double dx, double dy)
{
    m_ptCorner1 += CFPoint(dx, dy);
    m_ptCorner2 += CFPoint(dx, dy);
    OffsetBounds(dx, dy);
}

// The conversion may delete this rectangle, so nothing after it reads a member. The rotation runs
// on the new path, and the item that call returns is the one the caller keeps.
CGItem* CRectangle::Rotate(CFPoint centre, double angle)
{
    CGItem* pPath = nullptr;
    ConvertToPolyLine(&pPath, 0);
    ASSERT(pPath != nullptr);
    return pPath != nullptr ? pPath->Rotate(centre, angle) : nullptr;
}

CGItem* CRectangle::RotateCS(CFPoint centre, CFComplex cs)
{
    CGItem* pPath = nullptr;
    ConvertToPolyLine(&pPath, 0);
    ASSERT(pPath != nullptr);
    return pPath != nullptr ? pPath->RotateCS(centre, cs) : nullptr;
}

void CRectangle::Scale(double sx, double sy)
{
    ASSERT(m_dRadius > -kRadiusEpsilon);
    const CFPoint m = GetCenterPoint();
    for (CFPoint* p : {&m_ptCorner1, &m_ptCorner2}) {
        CFPoint d = *p - m;
        *p = m + d.Scale(sx, sy);
    }
    NormalizeCorners();
    // A factor of 1 or -1 on one axis leaves the other to set the radius; otherwise the mean of
    // both is used. A 40 by 20 rectangle with radius 5 under Scale(3, 1) gets f = 3 and radius 15.
    double f;
    if (std::fabs(std::fabs(sx) - 1.0) < kRadiusEpsilon)
        f = std::fabs(sy);
    else if (std::fabs(std::fabs(sy) - 1.0) <= kRadiusEpsilon)
        f = std::fabs(sx);
    else
        f = (std::fabs(sx) + std::fabs(sy)) / 2.0;
    m_dRadius *= f;
    const CFPoint mNew = GetCenterPoint();
    // The 15 of that example is cut to 10, half the unchanged height, so that arcs on one side can
    // meet but not overlap.
    m_dRadius = std::min({m_dRadius, std::fabs(mNew.x - m_ptCorner1.x), std::fabs(mNew.y - m_ptCorner1.y)});
    ASSERT(m_dRadius > -kRadiusEpsilon);
    InvalidateBounds();
}

CGItem* CRectangle::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    // Only a stretch along a side keeps the sides axis-parallel; any other tilts them.
    if (std::fabs(direction.im) > kAxisEpsilon && std::fabs(direction.re) > kAxisEpsilon) {
        CGItem* pPath = nullptr;
        ConvertToPolyLine(&pPath, 0);
        ASSERT(pPath != nullptr);
        return pPath != nullptr ? pPath->AxisScaleCS(centre, direction, factor) : nullptr;
    }
    m_ptCorner1.AxisScaleCS(centre, direction, factor);
    m_ptCorner2.AxisScaleCS(centre, direction, factor);
    // A negative factor swaps the sides.
    NormalizeCorners();
    InvalidateBounds();
    return this;
}

CGItem* CRectangle::AxisScale(CFPoint centre, double angle, double factor)
{
    // The cosine of a right angle does not come out as exactly 0 but near 6e-17. That is below
    // kAxisEpsilon, so a vertical axis given as an angle still keeps the rectangle.
    return AxisScaleCS(centre, CFComplex(std::cos(angle), std::sin(angle)), factor);
}

CGItem* CRectangle::Transform(const CFMatrix& matrix)
{
    CGItem* pPath = nullptr;
    ConvertToPolyLine(&pPath, 0);
    ASSERT(pPath != nullptr);
    return pPath != nullptr ? pPath->Transform(matrix) : nullptr;
}

void CRectangle::RecalcBoundRect()
{
    m_rcBounds.SetRectPoints(m_ptCorner1, m_ptCorner2);
    m_bBoundsValid = 1;
}

void CRectangle::GetClosePaths(CClosePathList& list)
{
    ASSERT(m_dRadius > -kRadiusEpsilon);
    CPath path;
    GetPath(path);
    CClosePath closed;
    closed.Copy(path.m_FigureArray[0].m_PointArray);
    list.AddTail(closed);
}

// Appends one closed figure to the path: the plain corners when there is no radius, otherwise
// straight sides alternating with one Bezier curve per corner, starting at (L + r, B) and going
// first towards R.
void CRectangle::GetPath(CPath& path)
{
    ASSERT(m_dRadius > -kRadiusEpsilon);
    const double L = m_ptCorner1.x, T = m_ptCorner1.y, R = m_ptCorner2.x, B = m_ptCorner2.y, r = m_dRadius;
    CFigure figure;
    if (r <= kRadiusEpsilon) {
        AddPoint(figure, L, T, PL_MOVETO);
        AddPoint(figure, R, T, PL_LINETO);
        AddPoint(figure, R, B, PL_LINETO);
        AddPoint(figure, L, B, PL_LINETO);
        AddPoint(figure, L, B, PL_CLOSEFIGURE);
        path.m_FigureArray.Add(figure);
        return;
    }
    const double c = kBezierCircleFactor * r;
    // A side exactly twice the radius long has no straight part between its corners.
    const BOOL bHorizontal = std::fabs(std::fabs(R - L) - 2.0 * r) >= kRadiusEpsilon;
    // With corners (0, 0) and (40, 20) and radius 10, the height is twice the radius, so bVertical
    // is false and the two arcs at R meet directly at (40, 10). The sides along B and T still run
    // between x = 10 and 30.
    const BOOL bVertical = std::fabs(std::fabs(B - T) - 2.0 * r) >= kRadiusEpsilon;
    AddPoint(figure, L + r, B, PL_MOVETO);
    if (m_nCornerStyle == 0) {
        if (bHorizontal)
            AddPoint(figure, R - r, B, PL_LINETO);
        AddPoint(figure, R - r + c, B, PL_BEZIERTO), AddPoint(figure, R, B - r + c, PL_BEZIERTO), AddPoint(figure, R, B - r, PL_BEZIERTO);
        if (bVertical)
            AddPoint(figure, R, T + r, PL_LINETO);
        AddPoint(figure, R, T + r - c, PL_BEZIERTO), AddPoint(figure, R - r + c, T, PL_BEZIERTO), AddPoint(figure, R - r, T, PL_BEZIERTO);
        if (bHorizontal)
            AddPoint(figure, L + r, T, PL_LINETO);
        AddPoint(figure, L + r - c, T, PL_BEZIERTO), AddPoint(figure, L, T + r - c, PL_BEZIERTO), AddPoint(figure, L, T + r, PL_BEZIERTO);
        if (bVertical)
            AddPoint(figure, L, B - r, PL_LINETO);
        // The last curve ends on the starting point, and that point carries the closing type in
        // place of PL_BEZIERTO, so no further closing point follows.
        AddPoint(figure, L, B - r + c, PL_BEZIERTO), AddPoint(figure, L + r - c, B, PL_BEZIERTO), AddPoint(figure, L + r, B, PL_CLOSEFIGURE);
    } else {
        if (bHorizontal)
            AddPoint(figure, R - r, B, PL_LINETO);
        // Same end points as the convex arc, but the control points follow the tangents of a
        // circle about (R, B), which bends the curve inward.
        AddPoint(figure, R - r, B - c, PL_BEZIERTO), AddPoint(figure, R - c, B - r, PL_BEZIERTO), AddPoint(figure, R, B - r, PL_BEZIERTO);
        if (bVertical)
            AddPoint(figure, R, T + r, PL_LINETO);
        AddPoint(figure, R - c, T + r, PL_BEZIERTO), AddPoint(figure, R - r, T + c, PL_BEZIERTO), AddPoint(figure, R - r, T, PL_BEZIERTO);
        if (bHorizontal)
            AddPoint(figure, L + r, T, PL_LINETO);
        AddPoint(figure, L + r, T + c, PL_BEZIERTO), AddPoint(figure, L + c, T + r, PL_BEZIERTO), AddPoint(figure, L, T + r, PL_BEZIERTO);
        if (bVertical)
            AddPoint(figure, L, B - r, PL_LINETO);
        AddPoint(figure, L + c, B - r, PL_BEZIERTO), AddPoint(figure, L + r, B - c, PL_BEZIERTO), AddPoint(figure, L + r, B, PL_CLOSEFIGURE);
    }
    path.m_FigureArray.Add(figure);
}

BOOL CRectangle::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    pDC->SelectStockObject(NULL_BRUSH);
    const CFPoint p1 = matrix.TransformPoint(m_ptCorner1);
    const CFPoint p2 = matrix.TransformPoint(m_ptCorner2);
    pView->DrawClippedLine(pDC, CFPoint(p1.x, p1.y), CFPoint(p2.x, p1.y));
    pView->DrawClippedLine(pDC, CFPoint(p2.x, p1.y), CFPoint(p2.x, p2.y));
    pView->DrawClippedLine(pDC, CFPoint(p2.x, p2.y), CFPoint(p1.x, p2.y));
    pView->DrawClippedLine(pDC, CFPoint(p1.x, p2.y), CFPoint(p1.x, p1.y));
    return TRUE;
}

BOOL CRectangle::DrawPath(CDC* pDC, CItemView* pView)
{
    CPath path;
    GetPath(path);
    pDC->BeginPath();
    const BOOL bResult = path.Draw(pDC, pView);
    pDC->EndPath();
    return bResult;
}

double CRectangle::GetDistance(CFPoint point)
{
    CPolyLine outline;
    CopyPathToPolyLine(&outline);
    return outline.GetDistance(point);
}

// Writes the outline from the fields and not through GetPath, so a change to the shape of the
// corners has to be made in both places.
BOOL CRectangle::OutputPSPath(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    const double L = m_ptCorner1.x, T = m_ptCorner1.y, R = m_ptCorner2.x, B = m_ptCorner2.y, r = m_dRadius;
    pExport->WriteNewPath(pFile);
    if (r <= kRadiusEpsilon) {
        pExport->WriteRect(pFile, L, T, R, B);
    } else if (m_nCornerStyle == 0) {
        pExport->WriteRoundRect(pFile, L, T, R, B, r);
    } else {
        // Each corner an arc about the corner itself, anticlockwise through the inside.
        pExport->WriteMoveTo(pFile, L, T + r);
        pExport->WriteLineTo(pFile, L, B - r);
        // With y growing upward, 270 to 360 degrees about (L, B) starts at (L, B - r), where the
        // line before ended, and stops at (L + r, B), where the next one begins. The other corners
        // join up the same way.
        pExport->WriteArc(pFile, L, B, r, 270, 360);
        pExport->WriteLineTo(pFile, R - r, B);
        pExport->WriteArc(pFile, R, B, r, 180, 270);
        pExport->WriteLineTo(pFile, R, T + r);
        pExport->WriteArc(pFile, R, T, r, 90, 180);
        pExport->WriteLineTo(pFile, L + r, T);
        pExport->WriteArc(pFile, L, T, r, 0, 90);
        pExport->WriteClosePath(pFile);
    }
    return TRUE;
}

// The order is tied to kHandleIndex: points[0] has index 5, points[1] index 1. By index, 1 and 2
// measure the radius from L, 3 and 4 from R, 5 and 6 from B, 7 and 8 from T, and the switch in
// OnEditMouseMove relies on it.
void CRectangle::GetRadiusHandles(CFPoint points[8]) const
{
    const double L = m_ptCorner1.x, T = m_ptCorner1.y, R = m_ptCorner2.x, B = m_ptCorner2.y, r = m_dRadius;
    points[0] = CFPoint(L, B - r);
    points[1] = CFPoint(L + r, B);
    points[2] = CFPoint(R - r, B);
    points[3] = CFPoint(R, B - r);
    points[4] = CFPoint(R, T + r);
    points[5] = CFPoint(R - r, T);
    points[6] = CFPoint(L + r, T);
    points[7] = CFPoint(L, T + r);
}

void CRectangle::DrawRadiusHandles(CDC* pDC, CItemView* pView)
{
    // Without a radius the handles sit in pairs on the corners, where inverting twice would
    // clear them.
    const int nOldRop = pDC->SetROP2(m_dRadius > kRadiusEpsilon ? R2_NOTXORPEN : R2_COPYPEN);
    CFPoint points[8];
    GetRadiusHandles(points);
    for (const CFPoint& p : points) {
        const CPoint q = pView->DocToClient(p);
        DrawNodeMark(pDC, q.x, q.y, FALSE);
    }
    pDC->SetROP2(nOldRop);
}

void CRectangle::HitTestRadiusHandle(CItemView* pView, CPoint point, BYTE& nIndex)
{
    CFPoint points[8];
    GetRadiusHandles(points);
    double best = kNoHitDistance;
    for (int i = 0; i < 8; ++i) {
        const CPoint q = pView->DocToClient(points[i]);
        const double d = PointDistanceInt(point.x, point.y, q.x, q.y);
        // The comparison is strict, so of several handles at one spot the first in the list wins.
        // With radius 0, points[0] and points[1] both lie on (L, B), and index 5 is reported.
        if (d < kHandleReach && d < best) {
            best = d;
            nIndex = kHandleIndex[i];
        }
    }
}

void CRectangle::OnEditLButtonDown(CItemView* pView, UINT /*nFlags*/, CPoint point)
{
    const CFPoint p = pView->ClientToDoc(point);
    BYTE& nHandle = pView->DragState().m_nRadiusHandle;
    // nHandle refers to the view's own drag state. Without this reset, a press that hits no handle
    // would go on with an older index.
    nHandle = kNoRadiusHandle;
    HitTestRadiusHandle(pView, point, nHandle);
    if (nHandle == kNoRadiusHandle)
        return;
    pView->DragState().s_fptAnchor = p;
    pView->DragState().s_fptLastSnapped = p;
    const CPoint q = pView->DocToClient(p);
    pView->DragState().s_ptAnchorClient = q;
    pView->DragState().s_ptTrackClient = q;
    m_dRadiusAtPress = m_dRadius;
}

void CRectangle::OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point)
{
    const BYTE nHandle = pView->DragState().m_nRadiusHandle;
    if (nHandle == kNoRadiusHandle)
        return;
    CDC* pDC = pView->GetViewDC();
    // With a radius set the handles are drawn inverting, so drawing them again at the unchanged
    // radius takes them off the screen. This has to come before m_dRadius changes.
    DrawRadiusHandles(pDC, pView);
    if (nFlags & kLeftButton) {
        const CFPoint p = pView->ClientToDoc(point);
        const CFPoint m = GetCenterPoint();
        const double L = m_ptCorner1.x, T = m_ptCorner1.y, R = m_ptCorner2.x, B = m_ptCorner2.y;
        // Half the shorter side. With corners (0, 0) and (40, 20) the limit is 10: handle 1
        // dragged to x = 13 asks for 13 and gets 10, while handle 3 at x = 34 gives 40 - 34 = 6.
        const double limit = std::min(std::fabs(m.x - L), std::fabs(m.y - T));
        double r = m_dRadius;
        // The pointer is held between the side and the centre, so dragging out past the side gives
        // radius 0, not a negative one.
        switch (nHandle) {
        case 1:
        case 2: r = std::max(std::min(p.x, m.x), L) - L; break;
        case 3:
        case 4: r = R - std::min(std::max(p.x, m.x), R); break;
        case 5:
        case 6: r = B - std::min(std::max(p.y, m.y), B); break;
        case 7:
        case 8: r = std::max(std::min(p.y, m.y), T) - T; break;
        default: ASSERT(!"CRectangle: radius handle out of range"); break;
        }
        m_dRadius = std::min(r, limit);
        ASSERT(m_dRadius > -kRadiusEpsilon);
        DrawRadiusHandles(pDC, pView);
    }
    pView->ReleaseViewDC(pDC);
}

void CRectangle::OnEditLButtonUp(CItemView* pView, UINT /*nFlags*/, CPoint /*point*/)
{
    BYTE& nHandle = pView->DragState().m_nRadiusHandle;
    if (nHandle == kNoRadiusHandle)
        return;
    nHandle = kNoRadiusHandle;
    ASSERT(m_dRadiusAtPress > -kRadiusEpsilon);
    // Node editing takes its items from a drawing, whose history takes the record.
    if (m_pGraphes != nullptr)
        m_pGraphes->AddRectShapeUndo(this, m_dRadiusAtPress);
    Invalidate(pView, TRUE);
}

// Outline and attributes are read from this object, so the path is finished before the rectangle
// is given up. The rectangle must come from new, because it may delete itself here.
int CRectangle::ConvertToPolyLine(CGItem** ppOut, int /*nUnused*/)
{
    CPath path;
    GetPath(path);
    CPolyLine* pPath = new CPolyLine;
    PathToPolyLine(path, pPath);
    pPath->m_FillStruct = m_FillStruct;
    pPath->m_LineCharacter.Copy(m_LineCharacter);
    *ppOut = pPath;
    // Nothing but the caller knows a rectangle outside every drawing.
    if (m_pGraphes == nullptr) {
        delete this;
        return 1;
    }
    // A nonzero result means that the undo history has taken the rectangle over and keeps it.
    // Otherwise nobody owns it any more and it is deleted here.
    if (!m_pGraphes->ReplaceConvertedItem(this, pPath))
        delete this;
    return 1;
}
