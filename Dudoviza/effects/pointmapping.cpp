/*
 * Bends paths in place by a mapping of the plane, builds the square grid that makes such a bend
 * visible, and draws a group over the area of a dialog control. The path walk takes the geometry
 * from the cursor's edges and writes the images back into the same point list; only coordinates
 * change, so the number, order and types of the points stay. The preview borrows the view's zoom
 * record and restores it after drawing.
 */
#include "Dudoviza/effects/pointmapping.h"

#include <algorithm>

#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/itemview.h"
#include "platform/gdi/brush.h"
#include "platform/ui/wnd.h"
#include "platform/ui/windc.h"

namespace {

constexpr double kGridLineWidth = 0.001;
// Below this a preview's side counts as empty and keeps the scale 1.
constexpr double kFlatPreviewSide = 1e-6;
// A preview keeps this many pixels of the control free around it (one on each side).
constexpr int kPreviewInset = 2;
// The preview's isotropic mapping: one logical unit a pixel, y up.
constexpr int kPreviewMappingExtent = 1000;
constexpr BYTE kAllLineAttributes = 3;

// The points of the Bezier triple that starts at pos: control 1, control 2, end.
struct TriplePositions {
    POSITION c1, c2, end;
};

// Needs two more points after pos. GetNext moves pos on by one point at each call, and its
// returned point is not used.
TriplePositions TripleAt(const CPLPointList& points, POSITION pos)
{
    TriplePositions triple{pos, pos, pos};
    points.GetNext(pos);
    triple.c2 = pos;
    points.GetNext(pos);
    triple.end = pos;
    return triple;
}

// The image of the cubic p0..p3 as control points of a cubic through the images of the curve
// at t = 0, 1/3, 2/3, 1 (or from the mapped end derivatives).
void MapCubic(const CPathEdge& edge, const PlanePointMap& map, const PlaneTangentMap* pTangent, CFPoint& c1,
              CFPoint& c2, CFPoint& end)
{
    CBezierCoefs coefs;
    BezierToCoefs(edge.p0, edge.p1, edge.p2, edge.p3, &coefs);
    const CFPoint m0 = map(edge.p0);
    const CFPoint m3 = map(edge.p3);
    // The end derivative of a cubic is three times the vector between the end and its control,
    // hence the thirds: m0 = (0, 0) with d0 = (3, 6) puts c1 at (1, 2).
    if (pTangent != nullptr) {
        const CFVector d0 = (*pTangent)(coefs, 0.0);
        const CFVector d1 = (*pTangent)(coefs, 1.0);
        c1 = CFPoint(m0.x + d0.x / 3.0, m0.y + d0.y / 3.0);
        c2 = CFPoint(m3.x - d1.x / 3.0, m3.y - d1.y / 3.0);
        end = m3;
        return;
    }
    const CFPoint m1 = map(BezierPoint(coefs, 1.0 / 3.0));
    const CFPoint m2 = map(BezierPoint(coefs, 2.0 / 3.0));
    // The fitted start is dropped, because that point belongs to the edge before and was written
    // there.
    CFPoint p0;
    BezierThroughFourPoints(m0, m1, m2, m3, p0, c1, c2, end);
}

void SetPointAt(CPLPointList& points, POSITION pos, const CFPoint& p)
{
    CPLPoint& point = points.GetAt(pos);
    point.x = p.x;
    point.y = p.y;
}

// Counts in thirds of a step: from (0, 0) with step (3, 0) and two segments, the points lie at x =
// 0, 1, 2 up to 6. Each segment is thus a cubic that runs straight until it is mapped.
CPolyLine* NewGridLine(CFPoint start, CFVector step, int nSegments)
{
    auto* pLine = new CPolyLine;
    pLine->m_PointList.AddTail(CPLPoint(start, PL_MOVETO));
    for (int i = 1; i <= 3 * nSegments; ++i)
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(start.x + step.x * i / 3.0, start.y + step.y * i / 3.0), PL_BEZIERTO));
    pLine->InvalidateBounds();
    return pLine;
}

// For 50 pixels and a side of 4 this gives (50 - 2) / 4 = 12. A flat side would divide by zero or
// nearly so, and gets 1.
double FitFactor(int nPixels, double dSide)
{
    return dSide > kFlatPreviewSide ? (nPixels - kPreviewInset) / dSide : 1.0;
}

}  // namespace

void MapPolyLineThrough(CPolyLine* pLine, const PlanePointMap& map, const PlaneTangentMap* pTangent)
{
    if (pLine == nullptr)
        return;
    CPLPointList& points = pLine->m_PointList;
    CPointListEdgeCursor cursor(points, CPathEdgeGrammar::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        // Taken before Next moves the cursor on, so that it names the first point of the edge
        // about to be read.
        const POSITION pos = cursor.GetIndex();
        const int step = cursor.Next(edge);
        // A path cut short ends the walk too; the points not reached keep their places.
        if (step == CPathEdgeGrammar::kStepEnd || step == CPathEdgeGrammar::kStepCutShort)
            break;
        if (step != CPathEdgeGrammar::kStepEdge)
            continue;
        switch (edge.kind) {
        case CPathEdge::kMove:
            SetPointAt(points, pos, map(edge.p0));
            break;
        case CPathEdge::kLine:
            SetPointAt(points, pos, map(edge.p1));
            break;
        case CPathEdge::kBezier:
        case CPathEdge::kClosingBezier: {
            const TriplePositions triple = TripleAt(points, pos);
            CFPoint c1, c2, end;
            MapCubic(edge, map, pTangent, c1, c2, end);
            SetPointAt(points, triple.c1, c1);
            SetPointAt(points, triple.c2, c2);
            SetPointAt(points, triple.end, end);
            break;
        }
        default:
            // A lone close goes back to the moveto, which is already mapped.
            break;
        }
    }
    pLine->InvalidateBounds();
}

CGroupItem* BuildSquareGrid(int nLines, CFPoint origin, double dSide)
{
    auto* pGroup = new CGroupItem;
    // At least one segment, so the division below is sound. Five lines over a side of 1 give 4
    // segments, a step of 0.25 and 10 paths.
    const int nSegments = std::max(nLines, 2) - 1;
    const double step = dSide / nSegments;
    for (int i = 0; i <= nSegments; ++i)
        pGroup->AddItem(CGExtItem(NewGridLine(CFPoint(origin.x, origin.y + i * step), CFVector(step, 0.0), nSegments)));
    for (int i = 0; i <= nSegments; ++i)
        pGroup->AddItem(CGExtItem(NewGridLine(CFPoint(origin.x + i * step, origin.y), CFVector(0.0, step), nSegments)));
    CLineCharacter line = pGroup->m_LineCharacter;
    line.m_dWidth = kGridLineWidth;
    pGroup->SetLineCharacter(line, kAllLineAttributes);
    pGroup->InvalidateBounds();
    return pGroup;
}

void DrawPreviewInControl(CWnd* pPanel, int nIDControl, CItemView* pView, CGItem* pGroup, COLORREF background)
{
    CWnd* pControl = pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr ? pPanel->GetDlgItem(nIDControl) : nullptr;
    if (pControl == nullptr)
        return;
    // The control only marks the place: shown, it would paint over the preview.
    if ((pControl->GetStyle() & WS_VISIBLE) != 0)
        pControl->ShowWindow(SW_HIDE);
    CRect rc;
    // The window rectangle is also valid for a hidden control. It is turned into panel coordinates
    // because the drawing goes to the panel's context.
    pControl->GetWindowRect(&rc);
    pPanel->ScreenToClient(&rc);
    CClientDC dc(pPanel);
    CBrush brush(background);
    dc.FillRect(&rc, &brush);
    CBrush frame(RGB(0, 0, 0));
    dc.FrameRect(&rc, &frame);
    rc.DeflateRect(1, 1);
    if (pView == nullptr || pGroup == nullptr)
        return;
    const CFRect bounds = pGroup->GetBoundRect(TRUE);
    // A reference to the view's own record: after the changes below, every way out has to pass the
    // restoring line at the end.
    CViewZoom& zoom = pView->GetViewZoom();
    const CViewZoom saved = zoom;
    zoom.m_ptDocOrigin = CFPoint((bounds.left + bounds.right) / 2.0, (bounds.top + bounds.bottom) / 2.0);
    // The smaller factor lets both sides fit: 50 x 30 pixels for a 4 x 4 group give min(12, 7) =
    // 7.
    zoom.m_dZoom = std::min(FitFactor(rc.Width(), bounds.Width()), FitFactor(rc.Height(), bounds.Height()));
    // Clipping comes before the mapping mode is changed, since the rectangle is in pixels and
    // IntersectClipRect takes logical units.
    dc.IntersectClipRect(&rc);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    // With MM_ISOTROPIC the window extent has to be set before the viewport extent. The negative
    // viewport height turns y upwards.
    dc.SetWindowExt(kPreviewMappingExtent, kPreviewMappingExtent);
    dc.SetViewportExt(kPreviewMappingExtent, -kPreviewMappingExtent);
    // The logical origin goes to the middle of the area, to match m_ptDocOrigin at the middle of
    // the group's bounds.
    dc.SetViewportOrg(rc.CenterPoint());
    pGroup->Draw(&dc, pView);
    zoom = saved;
}
