/*
 * Records a stroke as document points and turns it into a path item. A press on a visible,
 * unlocked layer restarts the shared point list, each held move to a new pixel draws a segment and
 * appends a point, and the release builds the path and gives it to AddCreatedItem. s_bButtonDown
 * gates moves and releases, while m_bStrokeDone stays 0 until a path is made or a right click
 * drops the stroke.
 */
#include "Dudoviza/tools/freehandtool.h"

#include <cstdlib>
#include <vector>

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/geometry/fitcurve.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/newitemrecord.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/gdi/dc.h"
#include "platform/ui/capture.h"
#include "platform/ui/wnd.h"
#include "platform/ui/cursor.h"
#include "platform/ui/windefs.h"

namespace {

constexpr int kDefaultTolerance = 1;
// A stroke released this close to its start (pixels, each direction) closes on it.
constexpr int kCloseReach = 3;
constexpr int kMinStrokePoints = 3;

BOOL CanDrawOnCurrentLayer(CToolView* pView)
{
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->m_pCurLayer == nullptr)
        return FALSE;
    return pDrawing->m_pCurLayer->IsVisible() && !pDrawing->m_pCurLayer->IsLocked();
}

} // namespace

int CFreeHandTool::s_nFreeHandTolerance = kDefaultTolerance;
CArray<CFPoint> CFreeHandTool::s_FreeHandPoints;

// The caller owns the returned path and must expect null, which also comes back when the fit
// yields no segments.
CPolyLine* MakeFreeHandPath(const CFPoint* pPoints, int nCount, double dTolerance)
{
    if (nCount < kMinStrokePoints)
        return nullptr;
    auto* pPath = new CPolyLine;
    CPLPointList& list = pPath->m_PointList;
    if (dTolerance <= 0.0) {
        list.AddTail(CPLPoint(pPoints[0], PL_MOVETO));
        for (int i = 1; i < nCount; ++i)
            list.AddTail(CPLPoint(pPoints[i], PL_LINETO));
        return pPath;
    }
    CArray<CCurveSeg> segs;
    FitCurveToPoints(pPoints, nCount, dTolerance, segs);
    if (segs.GetSize() == 0) {
        delete pPath;
        return nullptr;
    }
    // Only the first segment's start is written. Each later segment continues from the previous
    // end, so the segments must come in order and joined.
    list.AddTail(CPLPoint(segs[0].start, PL_MOVETO));
    for (const CCurveSeg& seg : segs) {
        // A curve takes three nodes in a row, both control points and then its end.
        if (seg.kind == CCurveSeg::kBezier) {
            list.AddTail(CPLPoint(seg.ctrl1, PL_BEZIERTO));
            list.AddTail(CPLPoint(seg.ctrl2, PL_BEZIERTO));
            list.AddTail(CPLPoint(seg.end, PL_BEZIERTO));
        } else {
            list.AddTail(CPLPoint(seg.end, PL_LINETO));
        }
    }
    return pPath;
}

CFreeHandTool::CFreeHandTool() : CDrawTool(kShapeFreeHand)
{
    // The tolerance is static, so constructing the tool again discards a changed value.
    s_nFreeHandTolerance = kDefaultTolerance;
}

void CFreeHandTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (!CanDrawOnCurrentLayer(pView)) {
        // With the flag clear, the moves and release that follow a refused press cannot extend or
        // finish the previous stroke's points.
        s_bButtonDown = 0;
        return;
    }
    s_FreeHandPoints.RemoveAll();
    s_FreeHandPoints.Add(pView->ClientToDoc(point));
    m_bStrokeDone = 0;
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CFreeHandTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    const BOOL bHeld = pView->GetViewWindow() != nullptr && GetCapture() == pView->GetViewWindow()->GetSafeHwnd();
    if (!s_bButtonDown || !bHeld || (nFlags & MK_LBUTTON) == 0)
        return;
    // The first segment starts at the press point, later ones at s_ptLast. A move within the same
    // pixel adds no point.
    const CPoint from = s_bFirstMove ? s_ptDown : s_ptLast;
    s_bFirstMove = 0;
    if (point == from)
        return;
    if (CDC* pDC = pView->GetViewDC(); pDC != nullptr) {
        pDC->MoveTo(from);
        pDC->LineTo(point);
        pView->ReleaseViewDC(pDC);
    }
    s_FreeHandPoints.Add(pView->ClientToDoc(point));
    CDrawTool::OnMouseMove(pView, nFlags, point);
}

void CFreeHandTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (!s_bButtonDown || pView->GetCurrentDrawing() == nullptr || pView->GetCurrentDrawing()->m_pCurLayer == nullptr) {
        CDrawTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    s_bButtonDown = 0;
    CPoint end = point;
    // The reach is exclusive: after a press at (100, 100), a release at (102, 98) ends on the
    // start, one at (103, 100) does not. Strokes of one or two recorded points are never closed.
    if (s_FreeHandPoints.GetSize() > 2 && std::abs(end.x - s_ptDown.x) < kCloseReach &&
        std::abs(end.y - s_ptDown.y) < kCloseReach)
        end = s_ptDown;
    if (end != s_ptLast)
        s_FreeHandPoints.Add(pView->ClientToDoc(end));
    // Pixels become document units, so the fit looks equally close at each zoom: tolerance 1 at
    // zoom 2 gives 0.5.
    const double dTolerance = s_nFreeHandTolerance / pView->GetViewZoom().m_dZoom;
    CPolyLine* pPath = MakeFreeHandPath(s_FreeHandPoints.GetData(), static_cast<int>(s_FreeHandPoints.GetSize()),
                                        s_nFreeHandTolerance == 0 ? 0.0 : dTolerance);
    // Without a path m_bStrokeDone stays 0, so a right click can still redraw the trail in
    // inverting mode and empty the list.
    if (pPath != nullptr) {
        AddCreatedItem(pView, pPath);
        m_bStrokeDone = 1;
    }
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}

void CFreeHandTool::OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (!m_bStrokeDone) {
        m_bStrokeDone = 1;
        std::vector<POINT> trail;
        for (const CFPoint& p : s_FreeHandPoints)
            trail.push_back(pView->DocToClient(p));
        if (CDC* pDC = pView->GetViewDC(); pDC != nullptr && trail.size() > 1) {
            const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
            pDC->Polyline(trail.data(), static_cast<int>(trail.size()));
            pDC->SetROP2(nOldRop);
            pView->ReleaseViewDC(pDC);
        } else if (pDC != nullptr) {
            // The DC must be given back even when the trail is too short to draw.
            pView->ReleaseViewDC(pDC);
        }
        s_FreeHandPoints.RemoveAll();
    }
    CDrawTool::OnRButtonDown(pView, nFlags, point);
}
