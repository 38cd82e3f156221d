// Fill with curves (see curvefill.h).
//
// How the unit's bounding rectangle R lands on the ring: both halves' frames keep R as their
// set-up rectangle, and the envelope ties R's (left, top) to anchor 0, (right, top) to anchor
// 1, (right, bottom) to 2 and (left, bottom) to 3 (top the smaller y). With the anchor order of
// the halves, R's top edge runs along the region's first figure and its bottom edge along the
// second; in half 0 R's left end lies on the upper cut, in half 1 on the lower cut. A unit
// curve from R's left to its right side thus comes out of half 0 running from the upper cut to
// the lower one, and out of half 1 back from the lower cut to the upper one: the two halves
// meet end to end on both cuts.
#include "Dudoviza/effects/curvefill.h"

#include "Dudoviza/effects/ringsplit.h"
#include "Dudoviza/effects/envelope.h"
#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/progress.h"
#include "platform/core/debug.h"
#include "platform/ui/msgbox.h"

#include <cmath>
#include <vector>

const char kCurveFillBadRegionText[] = "充区域不合法";
const char kCurveFillFlatUnitText[] = "填充单元的高度或宽度为零,无法填充";

namespace {

const char kCurveFillProgressText[] = "曲线填充...";

// The region's bounds are grown by this before the cut line is placed, and the line reaches
// this much further beyond them at both ends.
constexpr double kFillCutMargin = 10.0;
constexpr double kFillCutOvershoot = 5.0;
// Outline centres closer than this in x already lie one above the other.
constexpr double kFillCentreTolerance = 1e-6;
// SetLineCharacter's mode that takes every attribute.
constexpr BYTE kFillAllLineAttributes = 3;
// The halves of the ring.
constexpr int kFillHalfCount = 2;

// Every return ends the progress display that the fill opened.
class CFillProgressScope {
public:
    CFillProgressScope()
    {
        ProgressBegin();
        ProgressSetString(kCurveFillProgressText);
    }
    ~CFillProgressScope() { ProgressEnd(); }
    CFillProgressScope(const CFillProgressScope&) = delete;
    CFillProgressScope& operator=(const CFillProgressScope&) = delete;
};

// One half of the ring: its frame (set-up rectangle R, outline the half) and the envelope
// built from it.
struct SFillHalf {
    CEnvelopeFrame frame;
    CEnvelope envelope;
};

CFPoint FillMidpoint(const CFPoint& a, const CFPoint& b)
{
    return 0.5 * (a + b);
}

void FillMovePoint(CPLPoint& p, const CFPoint& to)
{
    p.SetPoint(to.x, to.y);
}

// The vertical line through the middle of the region that reaches past it at both ends.
CFigure FillCutLine(const CPath& region)
{
    CFRect bounds = region.GetBoundRect();
    bounds.InflateRect(kFillCutMargin, kFillCutMargin);
    const CFPoint centre = bounds.CenterPoint();
    const double reach = 0.5 * bounds.Height() + kFillCutOvershoot;
    CFigure cut;
    cut.m_PointArray.Add(CPLPoint(CFPoint(centre.x, centre.y - reach), PL_MOVETO));
    cut.m_PointArray.Add(CPLPoint(CFPoint(centre.x, centre.y + reach), PL_LINETO));
    return cut;
}

// The rotation that turns the vector from figure 1's centre to figure 0's to point along +y;
// (1, 0) when the centres share their x.
CFComplex FillAutoRotation(const CPath& region)
{
    const CFPoint c0 = region.m_FigureArray[0].GetBoundRect().CenterPoint();
    const CFPoint c1 = region.m_FigureArray[1].GetBoundRect().CenterPoint();
    if (!(std::fabs(c0.x - c1.x) > kFillCentreTolerance))
        return CFComplex(1.0, 0.0);
    const CFPoint d = c0 - c1;
    return UnitComplex(CFComplex(0.0, 1.0) / CFComplex(d.x, d.y));
}

// Frames both halves (each keeps R as its set-up rectangle) and builds their envelopes.
BOOL FillSetUpHalves(const CPath& halves, const CFRect& unitRect, BOOL bEven, SFillHalf half[kFillHalfCount])
{
    for (int i = 0; i < kFillHalfCount; ++i) {
        // The frame is set up for the unit's rectangle without hanging it on the unit: its
        // outline is the half, and the outline it maps is each unit figure in turn.
        half[i].frame.m_rcOrig = unitRect;
        half[i].frame.m_bActive = 1;
        FigureToPolyLine(halves.m_FigureArray[i], &half[i].frame);
        half[i].envelope.m_bEven = bEven ? TRUE : FALSE;
        if (!half[i].envelope.SetFrame(&half[i].frame))
            return FALSE;
    }
    return TRUE;
}

// The figure bent into one half: lines become curves first, so that they follow the ring.
void FillBendFigure(const CFigure& figure, CEnvelope& envelope, CPolyLine& bent)
{
    for (INT_PTR i = 0; i < figure.m_PointArray.GetSize(); ++i)
        bent.m_PointList.AddTail(figure.m_PointArray[i]);
    EnvTransPolyLine(&bent, &envelope, FALSE, kEnvelopeMapRefit);
}

// The list's points in an empty array whose one block, taken by the first Add, has room for
// nRoom points. A dense unit bends into arrays of many thousand points; grown step by step
// they would be moved into ever larger blocks, each one fresh pages from the system.
void FillPointsToArray(const CPLPointList& list, INT_PTR nRoom, CArray<CPLPoint>& points)
{
    ASSERT(points.IsEmpty() && nRoom >= list.GetCount());
    points.SetSize(0, nRoom);
    for (const CPLPoint& p : list)
        points.Add(p);
}

void FillAppendPoints(const CPLPointList& from, CPLPointList& out)
{
    for (const CPLPoint& p : from)
        out.AddTail(p);
}

// The two halves of an open curve meet on the upper cut (a's first and b's last point) and
// on the lower cut (a's last and b's first): each pair is moved to its midpoint.
void FillMeetOnCuts(CArray<CPLPoint>& a, CArray<CPLPoint>& b)
{
    CPLPoint& aFirst = a[0];
    CPLPoint& aLast = a[a.GetSize() - 1];
    CPLPoint& bFirst = b[0];
    CPLPoint& bLast = b[b.GetSize() - 1];
    FillMovePoint(aFirst, FillMidpoint(aFirst, bLast));
    FillMovePoint(aLast, FillMidpoint(bFirst, aLast));
    FillMovePoint(bFirst, aLast);
    FillMovePoint(bLast, aFirst);
}

// One unit figure bent around the ring, appended to out: a closed figure as two loops, one in
// each half; an open one as one loop joined on both cuts.
void FillBendAround(const CFigure& figure, SFillHalf half[kFillHalfCount], BOOL bSimple, CPLPointList& out)
{
    // A lone moveto has no segment to bend and would come out as a broken figure.
    if (figure.m_PointArray.GetSize() < 2)
        return;
    CPolyLine bentA, bentB;
    FillBendFigure(figure, half[0].envelope, bentA);
    FillBendFigure(figure, half[1].envelope, bentB);
    const INT_PTR nA = bentA.m_PointList.GetCount();
    const INT_PTR nB = bentB.m_PointList.GetCount();
    if (nA < 2 || nB < 2)
        return;
    if (bentA.m_PointList.GetTail().type == PL_CLOSEFIGURE) {
        FillAppendPoints(bentA.m_PointList, out);
        FillAppendPoints(bentB.m_PointList, out);
        return;
    }
    // A has room for B from the start, so that joining them moves nothing.
    CFigure A, B;
    FillPointsToArray(bentA.m_PointList, nA + nB, A.m_PointArray);
    FillPointsToArray(bentB.m_PointList, nB, B.m_PointArray);
    FillMeetOnCuts(A.m_PointArray, B.m_PointArray);
    JoinRingHalves(&A, &B, bSimple);
    for (const CPLPoint& p : A.m_PointArray)
        out.AddTail(p);
}

// One unit part bent around the ring as a new path item with the part's line and fill; the
// item may be empty when no figure gave points.
CPolyLine* FillBendPart(CGItem* pPart, SFillHalf half[kFillHalfCount], BOOL bSimple)
{
    auto* pResult = new CPolyLine;
    CPath path;
    pPart->GetPath(path);
    float& ratio = ProgressSubRatio();
    const float saved = ratio;
    const INT_PTR nFigures = path.m_FigureArray.GetSize();
    if (nFigures > 0)
        ratio /= static_cast<float>(nFigures);
    for (INT_PTR f = 0; f < nFigures; ++f) {
        ProgressSetSubPos(static_cast<int>(f));
        FillBendAround(path.m_FigureArray[f], half, bSimple, pResult->m_PointList);
    }
    ratio = saved;
    pResult->InvalidateBounds();
    pResult->SetLineCharacter(pPart->m_LineCharacter, kFillAllLineAttributes);
    pResult->SetFillStruct(pPart->m_FillStruct);
    return pResult;
}

// The parts that each give one path: a group's members when it has two or more, the group
// itself with one, nothing when empty; any other item is its own only part.
std::vector<CGItem*> FillUnitParts(CGItem* pUnit)
{
    std::vector<CGItem*> parts;
    if (pUnit->GetItemType() != ITEM_GROUP) {
        parts.push_back(pUnit);
        return parts;
    }
    auto* pGroup = static_cast<CGroupItem*>(pUnit);
    if (pGroup->GetCount() == 1) {
        parts.push_back(pUnit);
        return parts;
    }
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = pGroup->GetNext(pos).m_pItem;
        if (pMember != nullptr)
            parts.push_back(pMember);
    }
    return parts;
}

// A unit rectangle without width or height gives the envelopes no u or v to map by.
bool FillUnitIsFlat(const CFRect& rect)
{
    return !(rect.Width() >= kEnvelopeMinExtent) || !(rect.Height() >= kEnvelopeMinExtent);
}

} // namespace

void FillWithCurves(CDrawingView* pView, CGItem* pUnit, CGItem* pRegion, CGItem** ppResult, BOOL bSimple, BOOL bEven,
                    BOOL bAutoRotate)
{
    ASSERT(pUnit != nullptr && pRegion != nullptr && ppResult != nullptr);
    if (pUnit == nullptr || pRegion == nullptr || ppResult == nullptr)
        return;
    CFillProgressScope progress;
    int nLower = 0, nUpper = 0;
    ProgressGetSubRange(nLower, nUpper);
    const int nWidth = ProgressGetSubWidth();

    CPath region;
    pRegion->GetPath(region);
    if (region.m_FigureArray.GetSize() != 2) {
        AfxMessageBox(kCurveFillBadRegionText, MB_OK);
        return;
    }
    const CFPoint centre = region.GetBoundRect().CenterPoint();
    const CFComplex rotation = bAutoRotate ? FillAutoRotation(region) : CFComplex(1.0, 0.0);
    if (!(rotation == 1.0))
        region.RotateCS(centre, rotation);
    const CFigure cut = FillCutLine(region);

    const CFRect unitRect = pUnit->GetBoundRect(FALSE);
    if (FillUnitIsFlat(unitRect)) {
        AfxMessageBox(kCurveFillFlatUnitText, MB_OK);
        return;
    }
    CPath halves;
    if (!SplitFillRegion(pView, &region, &cut, &halves))
        return;
    SFillHalf half[kFillHalfCount];
    if (!FillSetUpHalves(halves, unitRect, bEven, half))
        return;

    auto* pGroup = new CGroupItem;
    const std::vector<CGItem*> parts = FillUnitParts(pUnit);
    const int nParts = static_cast<int>(parts.size());
    if (nParts > 0)
        ProgressSubRatio() /= static_cast<float>(nParts);
    for (int k = 0; k < nParts; ++k) {
        ProgressSetPos(k * nWidth / nParts);
        pGroup->AddItem(CGExtItem(FillBendPart(parts[static_cast<size_t>(k)], half, bSimple)));
    }
    CGItem* pResult = nullptr;
    pGroup->Simplify(&pResult, 0);
    if (pResult == nullptr)
        return;
    if (!(rotation == 1.0))
        pResult = pResult->RotateCS(centre, Conjugate(rotation));
    *ppResult = pResult;
}

namespace {

// B after A's last point, in one step of A's size: B's moveto is dropped, and at a smooth
// joint of two curves B's first handle gives way to one mirrored from A's last.
void FillAppendRingHalf(CArray<CPLPoint>& A, CArray<CPLPoint>& B, BOOL bSimple)
{
    const INT_PTR n = A.GetSize() - 1;
    const CFPoint m = FillMidpoint(A[n], B[0]);
    FillMovePoint(A[n], m);
    FillMovePoint(B[0], m);
    const bool bSmooth = !bSimple && A[n].type == PL_BEZIERTO && B[1].type == PL_BEZIERTO;
    A.SetSize(n + B.GetSize());
    INT_PTR k = n + 1;
    INT_PTR nFrom = 1;
    if (bSmooth) {
        // The handles on both sides of the joint collinear and equally long.
        const CFPoint d = 0.5 * (A[n - 1] - B[1]);
        FillMovePoint(A[n - 1], m + d);
        A[k++] = CPLPoint(2.0 * m - A[n - 1], PL_BEZIERTO);
        nFrom = 2;
    }
    for (INT_PTR i = nFrom; i < B.GetSize(); ++i)
        A[k++] = B[i];
}

} // namespace

void JoinRingHalves(CFigure* pA, CFigure* pB, BOOL bSimple)
{
    ASSERT(pA != nullptr && pB != nullptr);
    CArray<CPLPoint>& A = pA->m_PointArray;
    CArray<CPLPoint>& B = pB->m_PointArray;
    // A figure of one point has no segment to close with.
    if (A.GetSize() < 2)
        return;
    if (B.GetSize() > 1)
        FillAppendRingHalf(A, B, bSimple);
    const INT_PTR n = A.GetSize() - 1;
    if (bSimple) {
        FillMovePoint(A[0], FillMidpoint(A[n], A[0]));
        A[n].type = PL_CLOSEFIGURE;
        return;
    }
    if (A[n].type == PL_CLOSEFIGURE)
        return;
    const CFPoint m = FillMidpoint(A[n], A[0]);
    FillMovePoint(A[n], m);
    FillMovePoint(A[0], m);
    if (n >= 2 && A[n].type == PL_BEZIERTO && A[1].type == PL_BEZIERTO) {
        const CFPoint d = 0.5 * (A[n - 1] - A[1]);
        FillMovePoint(A[n - 1], m + d);
        FillMovePoint(A[1], 2.0 * m - A[n - 1]);
    }
    A[n].type = PL_CLOSEFIGURE;
}
