// CDistortDlg's mathematics: the five mappings of the plane, their derivatives along a cubic,
// node insertion, and the scalings that take the selection into a mapping's domain and back.
#include "Dudoviza/dialogs/distortdlg.h"
#include "Dudoviza/effects/pointmapping.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"

#include <algorithm>
#include <cmath>

const char kFilterSizeText[] = "对象尺寸不合法!";
const char kFilterNarrowText[] = "宽度相对于高度太小!";

namespace {

// The axis kinds' coefficient is ten times the panel's value.
constexpr double kAxisCoefFactor = 10.0;
// Within this of the centre line, or at 1 or more from it, the axis kinds move nothing.
constexpr double kAxisCentreTolerance = 1e-6;
// Below this a size counts as empty.
constexpr double kFilterTinySize = 1e-6;
// The complex kinds take at most this width; e^x and x^2 grow too fast beyond.
constexpr double kComplexMaxWidth = 21.4;
// The trigonometric kind refuses a selection whose height x pi / this exceeds its width.
constexpr double kSineHeightRatio = 42.8;

// u -> k u / ((k - 1) u + 1) on 1e-6 < |u| < 1, the sign kept; 0 and 1 stay, slope k at 0.
double AxisProfile(double u, double k)
{
    const double a = std::fabs(u);
    if (a <= kAxisCentreTolerance || a >= 1.0)
        return u;
    return k * a / ((k - 1.0) * a + 1.0) * (u / a);
}

double Cosh(double y)
{
    return (std::exp(y) + std::exp(-y)) / 2.0;
}

double Sinh(double y)
{
    return (std::exp(y) - std::exp(-y)) / 2.0;
}

void ReportFilterRefusal(const char* pszText)
{
    AfxMessageBox(platform::ui::TemplateText(pszText, pszText), MB_OK);
}

CFPoint CentreOf(const CFRect& r)
{
    return CFPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

// Every path offset by (dx, dy), then scaled by s about the origin.
void MoveAndScale(CPolyLineArray& paths, double dx, double dy, double s)
{
    for (CPolyLine* pLine : paths.m_Array) {
        pLine->Offset(dx, dy);
        pLine->ScaleFromOrigin(s, s, FALSE);
    }
}

void OffsetAll(CPolyLineArray& paths, double dx, double dy)
{
    for (CPolyLine* pLine : paths.m_Array)
        pLine->Offset(dx, dy);
}

// The n pieces of equal parameter length after the first, each as its start and controls.
void InsertCurvePieces(CPLPointList& points, POSITION posEnd, const CBezierCoefs& coefs, int nPieces)
{
    for (int j = 2; j <= nPieces; ++j) {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(coefs, double(j - 1) / nPieces, double(j) / nPieces, q0, q1, q2, q3);
        points.InsertBefore(posEnd, CPLPoint(q0, PL_BEZIERTO));
        points.InsertBefore(posEnd, CPLPoint(q1, PL_BEZIERTO));
        points.InsertBefore(posEnd, CPLPoint(q2, PL_BEZIERTO));
    }
}

void SplitCurve(CPLPointList& points, POSITION posC1, const CPathEdge& edge, int nPieces)
{
    POSITION pos = posC1;
    points.GetNext(pos);
    const POSITION posC2 = pos;
    points.GetNext(pos);
    const POSITION posEnd = pos;
    CBezierCoefs coefs;
    BezierToCoefs(edge.p0, edge.p1, edge.p2, edge.p3, &coefs);
    CFPoint q0, q1, q2, q3;
    BezierPieceFromCoefs(coefs, 0.0, 1.0 / nPieces, q0, q1, q2, q3);
    static_cast<CFPoint&>(points.GetAt(posC1)) = q1;
    static_cast<CFPoint&>(points.GetAt(posC2)) = q2;
    InsertCurvePieces(points, posEnd, coefs, nPieces);
}

void SplitLine(CPLPointList& points, POSITION posEnd, const CPathEdge& edge, int nPieces)
{
    for (int i = 1; i < nPieces; ++i) {
        const double f = double(i) / nPieces;
        const CFPoint p(edge.p0.x + (edge.p1.x - edge.p0.x) * f, edge.p0.y + (edge.p1.y - edge.p0.y) * f);
        points.InsertBefore(posEnd, CPLPoint(p, PL_LINETO));
    }
}

// The larger factor that still fits b into target, from the sides both have; 1 without any.
double FitRatio(const CFRect& target, const CFRect& b)
{
    double f = 0.0;
    bool bAny = false;
    if (b.Width() > kFilterTinySize && target.Width() > kFilterTinySize) {
        f = target.Width() / b.Width();
        bAny = true;
    }
    if (b.Height() > kFilterTinySize && target.Height() > kFilterTinySize) {
        const double fy = target.Height() / b.Height();
        f = bAny ? std::min(f, fy) : fy;
        bAny = true;
    }
    return bAny ? f : 1.0;
}

} // namespace

double CDistortDlg::GetCoef() const
{
    if (m_nFilter == kFilterHorizontal || m_nFilter == kFilterVertical)
        return kAxisCoefFactor * m_dCoef;
    return m_dCoef;
}

CFPoint CDistortDlg::MapPoint(CFPoint pt, double k) const
{
    const double x = pt.x;
    const double y = pt.y;
    switch (m_nFilter) {
    case kFilterHorizontal:
        return CFPoint(AxisProfile(x, k), y);
    case kFilterVertical:
        return CFPoint(x, AxisProfile(y, k));
    case kFilterDivergent:
        return CFPoint(x + 1.0 + std::exp(x) * std::cos(y), y + std::exp(x) * std::sin(y));
    case kFilterHyperbolic:
        return CFPoint(x * x - y * y, 2.0 * x * y);
    case kFilterTrigonometric:
        return CFPoint(std::sin(x) * Cosh(y), std::cos(x) * Sinh(y));
    default:
        return pt;
    }
}

CFVector CDistortDlg::MapTangent(const CBezierCoefs& coefs, double t) const
{
    const double x = BezierX(coefs, t);
    const double y = BezierY(coefs, t);
    const CFVector d = BezierTangent(coefs, t);
    double a = 0.0;
    double b = 0.0;
    if (m_nFilter == kFilterDivergent) {
        a = 1.0 + std::exp(x) * std::cos(y);
        b = std::exp(x) * std::sin(y);
    } else if (m_nFilter == kFilterTrigonometric) {
        a = std::cos(x) * Cosh(y);
        b = -std::sin(x) * Sinh(y);
    } else {
        ASSERT(FALSE);
        return CFVector(0.0, 0.0);
    }
    // The derivative of an analytic map is multiplication by w'(z) = a + ib.
    return CFVector(a * d.x - b * d.y, b * d.x + a * d.y);
}

void CDistortDlg::MapPathByPoints(CPolyLine* pLine, double k) const
{
    MapPolyLineThrough(pLine, [this, k](const CFPoint& p) { return MapPoint(p, k); });
}

void CDistortDlg::MapPath(CPolyLine* pLine, double k) const
{
    const PlanePointMap map = [this, k](const CFPoint& p) { return MapPoint(p, k); };
    if (m_nFilter == kFilterDivergent || m_nFilter == kFilterTrigonometric) {
        const PlaneTangentMap tangent = [this](const CBezierCoefs& c, double t) { return MapTangent(c, t); };
        MapPolyLineThrough(pLine, map, &tangent);
    } else {
        MapPolyLineThrough(pLine, map);
    }
    if (pLine != nullptr)
        pLine->SetBoundsValid(FALSE);
}

void CDistortDlg::InsertNodes(CPolyLine* pLine, int n)
{
    if (pLine == nullptr || n < 1)
        return;
    const int nPieces = n + 1;
    CPLPointList& points = pLine->m_PointList;
    CPointListEdgeCursor cursor(points, CPathEdgeGrammar::kTriplesStrict);
    CPathEdge edge;
    for (;;) {
        const POSITION pos = cursor.GetIndex();
        const int step = cursor.Next(edge);
        if (step == CPathEdgeGrammar::kStepEnd || step == CPathEdgeGrammar::kStepCutShort)
            break;
        if (step != CPathEdgeGrammar::kStepEdge)
            continue;
        if (edge.kind == CPathEdge::kLine)
            SplitLine(points, pos, edge, nPieces);
        else if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier)
            SplitCurve(points, pos, edge, nPieces);
    }
    pLine->InvalidateBounds();
}

void CDistortDlg::MapInto(CPolyLineArray& paths, CGroupItem* pGroup, double k) const
{
    for (CPolyLine* pLine : paths.m_Array) {
        if (!m_bKeepLine)
            pLine->LinesToCurves();
        MapPath(pLine, k);
        pGroup->AddItem(CGExtItem(pLine));
    }
    // The group owns them now.
    paths.m_Array.RemoveAll();
    pGroup->InvalidateBounds();
}

CGroupItem* CDistortDlg::FilterAxis(CPolyLineArray& paths, double dSize)
{
    if (dSize < kFilterTinySize) {
        ReportFilterRefusal(kFilterSizeText);
        return nullptr;
    }
    CFRect r;
    paths.GetBoundRect(r);
    const CFPoint c = CentreOf(r);
    // The chosen dimension then spans -1 to 1.
    MoveAndScale(paths, -c.x, -c.y, 2.0 / dSize);
    auto* pGroup = new CGroupItem;
    MapInto(paths, pGroup, GetCoef());
    pGroup->ScaleFromOrigin(dSize / 2.0, dSize / 2.0, FALSE);
    pGroup->Offset(c.x, c.y);
    return pGroup;
}

CGroupItem* CDistortDlg::FilterComplex(CPolyLineArray& paths)
{
    CFRect r;
    paths.GetBoundRect(r);
    const double w = r.Width();
    const double h = r.Height();
    if (std::max(w, h) < kFilterTinySize) {
        ReportFilterRefusal(kFilterSizeText);
        return nullptr;
    }
    const double k = GetCoef();
    // The height spans at most 2 k pi (a whole turn of the angle at k = 1), the width at most
    // what e^x and x^2 stand.
    double s = h > kFilterTinySize ? 2.0 * k * kFilterPi / h : kComplexMaxWidth / w;
    if (w > kFilterTinySize)
        s = std::min(s, kComplexMaxWidth / w);
    const CFPoint c = CentreOf(r);
    MoveAndScale(paths, -c.x, -c.y, s);
    CFRect scaled;
    paths.GetBoundRect(scaled);
    OffsetAll(paths, -scaled.left, -CentreOf(scaled).y);
    auto* pGroup = new CGroupItem;
    MapInto(paths, pGroup, k);
    const CFRect b = pGroup->GetBoundRect(TRUE);
    // A side the selection does not have (a straight line) sets no ratio: it would shrink
    // the result to nothing.
    const double f = FitRatio(m_rcSelection, b);
    pGroup->ScaleContents(f, f);
    const CFRect placed = pGroup->GetBoundRect(TRUE);
    pGroup->Offset(m_rcSelection.left - placed.left, m_rcSelection.top - placed.top);
    return pGroup;
}

CGroupItem* CDistortDlg::FilterSine(CPolyLineArray& paths)
{
    CFRect r;
    paths.GetBoundRect(r);
    const double w = r.Width();
    const double h = r.Height();
    if (h * kFilterPi / kSineHeightRatio > w) {
        ReportFilterRefusal(kFilterNarrowText);
        return nullptr;
    }
    // A selection without width (nothing, or one point) would divide by zero below.
    if (w < kFilterTinySize) {
        ReportFilterRefusal(kFilterSizeText);
        return nullptr;
    }
    const double k = GetCoef();
    const CFPoint c = CentreOf(r);
    MoveAndScale(paths, -c.x, -c.y, k * kFilterPi / w);
    auto* pGroup = new CGroupItem;
    MapInto(paths, pGroup, k);
    pGroup->Offset(c.x, c.y);
    const double f = FitRatio(r, pGroup->GetBoundRect(TRUE));
    pGroup->ScaleContents(f, f);
    return pGroup;
}
