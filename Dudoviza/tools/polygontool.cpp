/*
 * Builds polygons and stars as point lists on the unit circle and creates the item dragged out
 * with the mouse. BuildPolygonModel places the corners and the nodes between them. On release the
 * tool erases the temporary figure, applies Shift and then Ctrl to the box, and maps the unit
 * model onto it. Sides, ratio and mode are static and shared by the temporary figure and the
 * finished item.
 */
#include "Dudoviza/tools/polygontool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/tools/newitemrecord.h"
#include "Dudoviza/tools/shapebox.h"
#include "Dudoviza/tools/tempshapes.h"
#include "Dudoviza/tools/toolview.h"

namespace {

constexpr int kDefaultSides = 5;
constexpr int kDefaultRatio = 50;
constexpr int kPlainRatio = 100;

CFPoint RotatedUnit(double angle)
{
    // (0, 1) turned about the origin.
    return CFPoint(-std::sin(angle), std::cos(angle));
}

// Only k = 0.5 gives the true midpoint; a smaller k pulls it towards the origin. Corners (0, 1)
// and (1, 0) with k = 0.25 give (0.25, 0.25).
CFPoint Midpoint(const CFPoint& a, const CFPoint& b, double k)
{
    return CFPoint(k * (a.x + b.x), k * (a.y + b.y));
}

// One closed figure through the corners, a node between each two.
void AppendFigure(const std::vector<CFPoint>& corners, double k, CPLPointList& points)
{
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        points.AddTail(CPLPoint(corners[i], i == 0 ? PL_MOVETO : PL_LINETO));
        points.AddTail(CPLPoint(Midpoint(corners[i], corners[(i + 1) % n], k), PL_LINETO));
    }
    // The closing point repeats the first corner, so n corners make 2n + 1 points, 11 for a
    // pentagon.
    points.AddTail(CPLPoint(corners[0], PL_CLOSEFIGURE));
}

std::vector<CFPoint> Corners(int nCount, int nStride, int nFirst, double step)
{
    std::vector<CFPoint> corners;
    for (int k = 0; k < nCount; ++k)
        corners.push_back(RotatedUnit((nStride * k + nFirst) * step));
    return corners;
}

} // namespace

int CPolygonTool::s_nPolygonSides = kDefaultSides;
int CPolygonTool::s_nPolygonRatio = kDefaultRatio;
int CPolygonTool::s_nPolygonMode = kPolygonStarLike;

void BuildPolygonModel(int nVertex, BOOL bStar, int nPercent, CPLPointList& points)
{
    // Too small a count is raised to the minimum rather than refused.
    const int n = std::max(nVertex, bStar ? kStarMinVertices : kPolygonMinVertices);
    const double step = 2.0 * std::numbers::pi / n;
    points.RemoveAll();
    // At 100 percent k is 0.5 and the sides are straight; at 50 it is 0.25 and they bend inwards.
    // Stars ignore the percentage.
    if (!bStar)
        AppendFigure(Corners(n, 1, 0, step), nPercent * 0.5 / 100.0, points);
    else if (n % 2 != 0)
        AppendFigure(Corners(n, 2, 0, step), 0.5, points);
    else {
        // With an even count, steps of two return to the start halfway, so two figures are needed:
        // for 6 vertices, corners 0, 2, 4 and 1, 3, 5.
        AppendFigure(Corners(n / 2, 2, 0, step), 0.5, points);
        AppendFigure(Corners(n / 2, 2, 1, step), 0.5, points);
    }
}

CPolygonTool::CPolygonTool() : CBoxDragTool(kShapePolygon)
{
    s_nPolygonSides = kDefaultSides;
    s_nPolygonRatio = kDefaultRatio;
    s_nPolygonMode = kPolygonStarLike;
}

CTempBoxFigure* CPolygonTool::NewFigure()
{
    return new CTempPolygon(this, s_nPolygonSides, s_nPolygonMode, s_nPolygonRatio);
}

void CPolygonTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (!s_bButtonDown) {
        CDrawTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    s_bButtonDown = 0;
    CFPoint q = pView->ClientToDoc(point);
    pView->SnapPoint(q, &q);
    if (m_pTemp != nullptr)
        EraseFigure(pView);
    // A drag that ends on its anchor has no box to fill, so nothing is created.
    if (IsSamePoint(q, s_fptAnchor)) {
        CDrawTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    const int nRatio = s_nPolygonMode == kPolygonPlain ? kPlainRatio : s_nPolygonRatio;
    if (m_bShift)
        ConstrainToSquare(s_fptAnchor, q);
    if (m_bCtrl)
        ReflectPoint(s_fptAnchor, q);
    // Anchor (0, 0) and q (10, 4) give centre (5, 2) and half sizes -5 and -2, which put the
    // vertex (0, 1) at (5, 0).
    const CFPoint centre((s_fptAnchor.x + q.x) / 2.0, (s_fptAnchor.y + q.y) / 2.0);
    // The unit model's half sizes become the box's: the first vertex (0, 1) lands on the
    // anchor's side of the box.
    const CFMatrix matrix((s_fptAnchor.x - q.x) / 2.0, 0.0, centre.x, 0.0, (s_fptAnchor.y - q.y) / 2.0, centre.y);
    // The polygon keeps its unit model's placement, so node editing keeps its symmetry.
    const BOOL bStar = s_nPolygonMode == kPolygonStar;
    const int nVertex = std::max(s_nPolygonSides, bStar ? kStarMinVertices : kPolygonMinVertices);
    auto* pPolygon = new CPolygon(nVertex, bStar, nRatio);
    pPolygon->Transform(matrix);
    // The polygon may already be deleted after this call, so it must be fully transformed before
    // it and left alone afterwards.
    AddCreatedItem(pView, pPolygon);
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}
