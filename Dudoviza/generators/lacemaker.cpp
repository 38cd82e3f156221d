/*
 * Builds a lace border around a rectangular frame from the selected path units. MakeLace first
 * measures a throwaway copy of the units to fix the period and the frame, then takes the selected
 * items again one at a time: open units become a mitred ring, closed units become repeated sides.
 * PrepareTurn has to run between the two, because decorations are placed by the turned corner
 * points it stores. Closed units cut at a miter share one collector, m_pCorners, which is turned
 * back and split after the last item. A failed strand sets m_bFailed, which stops the remaining
 * items and discards the result.
 */
#include "Dudoviza/generators/lacemaker.h"

#include <cmath>

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/generators/fractalmessages.h"
#include "Dudoviza/generators/lacecut.h"
#include "Dudoviza/generators/lacemessages.h"
#include "Dudoviza/generators/laceunit.h"
#include "Dudoviza/generators/laceunitarray.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/general/messages.h"
#include "platform/core/debug.h"

namespace {

CPolyLine* NewCopyOf(const CPolyLine& unit)
{
    auto* pCopy = new CPolyLine;
    pCopy->CopyPolyLine(unit);
    pCopy->InvalidateBounds();
    return pCopy;
}

// Points go over with their types, so a move-to in the source still starts a separate figure in
// the destination.
void AppendAllPoints(CPolyLine* pDest, const CPolyLine& source)
{
    for (const CPLPoint& p : source.m_PointList)
        pDest->m_PointList.AddTail(p);
    pDest->InvalidateBounds();
}

CSELECTEDITEMLIST* SelectionOf(CDrawingView* pView)
{
    CAllLayer* pDrawing = pView != nullptr ? pView->GetCurrentDrawing() : nullptr;
    return pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr;
}

// One path item per figure of every selected item, group members included.
void SelectionUnits(const CSELECTEDITEMLIST& selection, CPolyLineArray& units)
{
    for (const CGExtItem& link : selection) {
        CPolyLineArray itemUnits;
        itemUnits.SetFromItem(link.m_pItem);
        for (CPolyLine* pUnit : itemUnits.m_Array)
            units.Add(pUnit);
        // The units now belong to the caller's array, which frees them with FreeAll; the local
        // array only lets go of its pointers.
        itemUnits.m_Array.RemoveAll();
    }
}

// The largest j >= 0 with start - j * step still above limit, plus one: the count of steps that
// takes start to limit or below. Closed form, so that a frame of very many periods costs no
// loop; the boundary is checked the way a stepping loop would see it.
double StepsToReach(double start, double limit, double step)
{
    if (start <= limit)
        return 0.0;
    // Start 10, limit -25, step 10: 35 / 10 rounds up to 4 steps, which land on -30. The two loops
    // after it only correct a rounding error in the division.
    double j = std::ceil((start - limit) / step);
    while (start - j * step > limit)
        j += 1.0;
    while (j > 0.0 && start - (j - 1.0) * step <= limit)
        j -= 1.0;
    return j;
}

// The copy grown along one direction: copies of the moving template (one per period w) with
// the unit's own copies (period d) between them, as long as those end less than d/2 beyond
// the next period's start. sign and axis choose the direction.
struct GrowStep {
    double dx;
    double dy;
};

// TRUE while the band's last point is still short of the limit; a point exactly on it ends the
// growth. Vertical growth is taken to run toward smaller y.
BOOL EndBeyond(const CPolyLine& band, const GrowStep& dir, double limit)
{
    const CPLPoint& end = band.m_PointList.GetTail();
    if (dir.dx > 0.0)
        return end.x < limit;
    if (dir.dx < 0.0)
        return end.x > limit;
    return end.y > limit;
}

// The coordinate along the direction, signed so that it grows along it.
double Along(const CFPoint& p, const GrowStep& dir)
{
    return dir.dx != 0.0 ? (dir.dx > 0.0 ? p.x : -p.x) : (dir.dy > 0.0 ? p.y : -p.y);
}

// Grows at the tail, so the band and the template must both already run in the direction of
// growth. With w = 100, d = 30 and a template at 0 to 30, the template moves to 100 and copies
// ending at 60 and 90 go in; the next would end at 120, past 100 + 15, and is left out. The
// template stays at its last position, so a later call can continue from there.
void GrowBand(CPolyLine* pBand, CPolyLine& tmpl, const GrowStep& dir, double w, double d, double limit)
{
    while (EndBeyond(*pBand, dir, limit)) {
        CPolyLine copy;
        copy.CopyPolyLine(tmpl);
        tmpl.Offset(dir.dx * w, dir.dy * w);
        copy.Offset(dir.dx * d, dir.dy * d);
        while (Along(tmpl.m_PointList.GetHead(), dir) + d / 2.0 > Along(copy.m_PointList.GetTail(), dir)) {
            AppendPolyLinePoints(pBand, &copy);
            copy.Offset(dir.dx * d, dir.dy * d);
        }
        AppendPolyLinePoints(pBand, &tmpl);
    }
    pBand->InvalidateBounds();
}

} // namespace

CGItem* SimplifyGroup(CGroupItem* pGroup)
{
    if (pGroup == nullptr)
        return nullptr;
    CGItem* pOut = nullptr;
    pGroup->Simplify(&pOut, 0);
    return pOut;
}

CLaceMaker::CLaceMaker(CDrawingView* pView, double dWidth, double dHeight)
    : m_pView(pView), m_pSelection(SelectionOf(pView)), m_dWidth(dWidth), m_dHeight(dHeight)
{
}

// The list is borrowed, not copied: MakeLace reads it when called, so it must still exist then.
CLaceMaker::CLaceMaker(CSELECTEDITEMLIST* pSelection, double dWidth, double dHeight)
    : m_pSelection(pSelection), m_dWidth(dWidth), m_dHeight(dHeight)
{
}

CLaceMaker::~CLaceMaker()
{
    delete m_pCorners;
}

// Uses the centre and height measured over the whole selection, so items built one by one keep
// their places relative to each other. MeasureUnits must have run before.
BOOL CLaceMaker::SymmetrizeUnits(CPolyLineArray& units)
{
    return SymmetrizeUnitsAbout(units, m_rcUnit.CenterPoint().x, m_rcUnit.Height(), m_dMinOpening);
}

BOOL CLaceMaker::SnapOpeningsToMultiple(CPolyLineArray& units)
{
    SnapOpeningsTo(units, m_dMinOpening);
    return TRUE;
}

BOOL CLaceMaker::MeasureUnits(CPolyLineArray& units)
{
    m_dMinOpening = GetMinOpening(units);
    // A value within 10 of kNoOpening counts as no opening at all, which avoids an exact
    // comparison of doubles.
    if (std::fabs(m_dMinOpening - kNoOpening) < 10.0 || m_dMinOpening < kLaceMinOpening) {
        GShowMessage(kMsgLaceOpeningTooSmall);
        return FALSE;
    }
    // The global function is meant here; the member of the same name needs the centre and height
    // that are only set further down.
    if (!::SymmetrizeUnits(units))
        return FALSE;
    const int nWidest = FindWidestOpening(units);
    if (nWidest < 0) {
        GShowMessage(kMsgLaceNoWideOpening);
        return FALSE;
    }
    m_dPeriod = UnitOpening(units.GetAt(nWidest));
    // Measured again because the units have just been changed; the frame and the later per-item
    // calls must use the opening as it is now.
    m_dMinOpening = GetMinOpening(units);
    CFRect all;
    units.GetBoundRect(all);
    if (2.0 * all.Height() > m_dWidth) {
        GShowMessage(kMsgLaceWidthTooSmall);
        return FALSE;
    }
    if (!FrameFitsInMemory(units))
        return FALSE;
    // The horizontal extent, and with it the frame's centre, comes from the open units where there
    // are some; the vertical extent is taken from all units.
    if (!units.GetOpenBoundRect(m_rcUnit))
        m_rcUnit = all;
    m_rcUnit.top = all.top;
    m_rcUnit.bottom = all.bottom;
    m_ptCentre.x = m_rcUnit.CenterPoint().x;
    m_dLeft = m_ptCentre.x - m_dWidth / 2.0;
    m_dRight = m_ptCentre.x + m_dWidth / 2.0;
    m_dBottom = m_rcUnit.bottom;
    m_dTop = m_dBottom - m_dHeight;
    if (!FitFrame())
        return FALSE;
    // Set only after FitFrame, which may move the top edge. The centre's x needs no update, since
    // FitFrame keeps left and right symmetrical about it.
    m_ptCentre.y = (m_dTop + m_dBottom) / 2.0;
    return TRUE;
}

BOOL CLaceMaker::FrameFitsInMemory(const CPolyLineArray& units) const
{
    // Every unit is repeated at least once per smallest opening along the border (the frame
    // grows by at most a period when it is fitted), so this bounds the points of the lace. A
    // size that is no finite number is refused the same way.
    double dUnitPoints = 0.0;
    for (const CPolyLine* pUnit : units.m_Array)
        dUnitPoints += static_cast<double>(pUnit->m_PointList.GetCount());
    // Width 400, height 300 and period 50 give a border of 1600; at a smallest opening of 25 and
    // 20 points per unit that is 65 * 20 = 1300 points. The absolute values keep a negative size
    // from lowering the estimate.
    const double dBorder = 2.0 * (std::fabs(m_dWidth) + std::fabs(m_dHeight) + 2.0 * m_dPeriod);
    const double dPoints = (dBorder / m_dMinOpening + 1.0) * dUnitPoints;
    if (dPoints <= static_cast<double>(kLaceMaxPoints))
        return TRUE;
    GShowMessage(LaceTooLargeText(kLaceMaxPoints));
    return FALSE;
}

BOOL CLaceMaker::FitFrame()
{
    const double w = m_dPeriod;
    if (m_dWidth >= m_dHeight) {
        // Left moves to the nearest half period counted from where a square frame would have it,
        // and right mirrors it. Centre 0, width 490, height 200, w = 40: start is -100, 8 half
        // steps reach -260, which is 15 off and more than w / 4, so left becomes -240. The width
        // is then 480 = 200 + 7 * 40. The middle of the right side thus reflects onto a whole
        // number of half periods from the centre.
        const double start = m_ptCentre.x - m_dHeight / 2.0;
        double D = start - StepsToReach(start, m_dLeft, w / 2.0) * (w / 2.0);
        while (m_dLeft - D > w / 4.0)
            D += w / 2.0;
        m_dLeft = D;
        m_dRight = 2.0 * m_ptCentre.x - m_dLeft;
        if (2.0 * m_rcUnit.Width() > m_dRight - m_dLeft) {
            GShowMessage(kMsgLaceWidthTooSmall);
            return FALSE;
        }
        return TRUE;
    }
    // For a tall frame only the top moves, in whole periods, while the bottom stays. Bottom 0,
    // width 200, height 490, w = 40: -520 is 30 off, more than w / 2, so the top becomes -480.
    const double start = m_dBottom - m_dWidth;
    double D = start - StepsToReach(start, m_dTop, w) * w;
    while (m_dTop - D > w / 2.0)
        D += w;
    m_dTop = D;
    if (2.0 * m_rcUnit.Height() > m_dBottom - m_dTop) {
        GShowMessage(kMsgLaceHeightTooSmall);
        return FALSE;
    }
    return TRUE;
}

CFPoint CLaceMaker::Turn(const CFPoint& p) const
{
    return RotatePointCS(p, CFPoint(m_dLeft, m_dBottom), CFComplex(m_dS, -m_dS));
}

// The frame must be final and m_dS set before Turn is used. Afterwards the bottom-left miter is
// the line x = m_dLeft, the bottom-right one y = m_ptTurnedBottomRight.y, and the top-right one x
// = m_ptTurnedTopRight.x. A period to the right becomes the step (m_dDiag, -m_dDiag), a period
// toward smaller y the step (-m_dDiag, -m_dDiag).
void CLaceMaker::PrepareTurn()
{
    m_dS = std::sqrt(2.0) / 2.0;
    m_dDiag = m_dPeriod * m_dS;
    m_ptTurnedTopRight = Turn(CFPoint(m_dRight, m_dTop));
    m_ptTurnedBottomRight = Turn(CFPoint(m_dRight, m_dBottom));
    m_ptTurnedCentre = Turn(m_ptCentre);
}

CGItem* CLaceMaker::MakeLace()
{
    if (m_pSelection == nullptr)
        return nullptr;
    CPolyLineArray units;
    SelectionUnits(*m_pSelection, units);
    if (units.GetSize() == 0)
        return nullptr;
    const BOOL bMeasured = MeasureUnits(units);
    // These units served only for measuring; MakeLaceOfItem extracts each item's units afresh.
    units.FreeAll();
    if (!bMeasured)
        return nullptr;
    PrepareTurn();
    if (m_pSelection->IsEmpty())
        return nullptr;
    delete m_pCorners;
    m_pCorners = new CPolyLine;
    m_bFailed = FALSE;
    auto* pResult = new CGroupItem;
    for (POSITION pos = m_pSelection->GetTailPosition(); pos != nullptr && !m_bFailed;)
        pResult->AddItem(CGExtItem(MakeLaceOfItem(m_pSelection->GetPrev(pos).m_pItem)));
    if (m_bFailed) {
        delete pResult;
        delete m_pCorners;
        m_pCorners = nullptr;
        return nullptr;
    }
    AddCornerPieces(pResult);
    pResult->InvalidateBounds();
    return SimplifyGroup(pResult);
}

// Takes the collector out of the member first, so the destructor and a later MakeLace cannot
// delete it again. The pieces were gathered in turned coordinates and are turned back by +45
// degrees before they are split.
void CLaceMaker::AddCornerPieces(CGroupItem* pGroup)
{
    CPolyLine* pCorners = m_pCorners;
    m_pCorners = nullptr;
    if (pCorners->m_PointList.IsEmpty()) {
        delete pCorners;
        return;
    }
    pCorners->RotateCS(CFPoint(m_dLeft, m_dBottom), CFComplex(m_dS, m_dS));
    CPolyLineArray pieces;
    SplitIntoUnits(pCorners, pieces);
    for (CPolyLine* pPiece : pieces.m_Array) {
        CloseIfEndsMeet(pPiece);
        pGroup->AddItem(CGExtItem(pPiece));
    }
    pieces.m_Array.RemoveAll();
}

CGItem* CLaceMaker::MakeLaceOfItem(CGItem* pItem)
{
    if (pItem == nullptr || m_bFailed)
        return nullptr;
    if (pItem->GetItemType() == ITEM_GROUP) {
        auto* pSource = static_cast<CGroupItem*>(pItem);
        auto* pGroup = new CGroupItem;
        for (POSITION pos = pSource->GetHeadPosition(); pos != nullptr;) {
            CGItem* pMember = pSource->GetNext(pos).m_pItem;
            ASSERT(pMember != nullptr);
            pGroup->AddItem(CGExtItem(MakeLaceOfItem(pMember)));
        }
        return SimplifyGroup(pGroup);
    }
    CPolyLineArray units;
    units.SetFromItem(pItem);
    CGItem* pResult = nullptr;
    // Units that cannot be symmetrized give null for this item alone; m_bFailed stays unset and
    // the other items go on.
    if (SymmetrizeUnits(units))
        pResult = BuildLace(units);
    units.FreeAll();
    return pResult;
}

// Needs the sized frame, the turned corners and the corner collector, which MakeLace prepares. The
// units are altered in place but remain the caller's to free.
CGItem* CLaceMaker::BuildLace(CPolyLineArray& units)
{
    auto* pGroup = new CGroupItem;
    for (CPolyLine* pUnit : units.m_Array) {
        if (pUnit->m_PointList.IsEmpty())
            continue;
        OrientUnitLeftToRight(pUnit);
        if (IsPolyLineClosed(pUnit)) {
            BuildDecoration(pUnit, pGroup);
        } else if (!BuildStrand(pUnit, pGroup)) {
            m_bFailed = TRUE;
            delete pGroup;
            return nullptr;
        }
    }
    pGroup->InvalidateBounds();
    return SimplifyGroup(pGroup);
}

BOOL CLaceMaker::BuildStrand(CPolyLine* pUnit, CGroupItem* pGroup)
{
    const double d = pUnit->m_PointList.GetTail().x - pUnit->m_PointList.GetHead().x;
    ASSERT(d > kLaceMinOpening);
    // A unit this narrow is skipped as a success, so it does not abandon the lace; d is also the
    // step of GrowBand's inner loop and must be positive.
    if (d <= kLaceMinOpening)
        return TRUE;
    const double w = m_dPeriod;
    CPolyLine* pBand = NewCopyOf(*pUnit);
    OrientUnitLeftToRight(pBand);
    CPolyLine tmpl;
    tmpl.CopyPolyLine(*pUnit);
    GrowBand(pBand, tmpl, GrowStep{1.0, 0.0}, w, d, m_dRight);
    // GrowBand appends at the tail, so the band is reversed to make its left end the tail, and the
    // left growth starts from a fresh template in the unit's original place.
    OrientUnitRightToLeft(pBand);
    tmpl.CopyPolyLine(*pUnit);
    OrientUnitRightToLeft(&tmpl);
    GrowBand(pBand, tmpl, GrowStep{-1.0, 0.0}, w, d, m_dLeft);

    const CFPoint bottomRight(m_dRight, m_dBottom);
    CutUnitAlongDiagonal(&pBand, bottomRight);
    if (pBand == nullptr) {
        GShowMessage(kMsgLaceBandLost);
        return FALSE;
    }
    // Copied between the two cuts: the right side needs the band with its bottom-right miter but
    // without the bottom-left one.
    CPolyLine* pRight = NewCopyOf(*pBand);
    CutUnitAlongAntiDiagonal(&pBand, CFPoint(m_dLeft, m_dBottom));
    if (pBand == nullptr) {
        delete pRight;
        GShowMessage(kMsgLaceBandLost);
        return FALSE;
    }
    // The bottom band becomes the right side by reflection across the miter: with the corner at
    // (260, 0), the point (160, 10) goes to (270, -100). The template is reflected too, so growth
    // toward the top continues in the same rhythm where the side is longer than the reflected
    // band.
    ReflectAcrossDiagonal(pRight, bottomRight);
    OrientUnitRightToLeft(&tmpl);
    ReflectAcrossDiagonal(&tmpl, bottomRight);
    GrowBand(pRight, tmpl, GrowStep{0.0, -1.0}, w, d, m_dTop);
    CutUnitAlongAntiDiagonal(&pRight, CFPoint(m_dRight, m_dTop));
    if (pRight == nullptr) {
        delete pBand;
        GShowMessage(kMsgLaceBandLost);
        return FALSE;
    }

    // Top and left are copied before pBand is reversed, because the joining below relies on their
    // directions. The outline runs along the bottom to the right, up the right side, back along
    // the top and down the left side.
    CPolyLine top;
    top.CopyPolyLine(*pBand);
    FlipPolyLineY(&top, m_ptCentre.y);
    CPolyLine left;
    left.CopyPolyLine(*pRight);
    MirrorPointsAcross(&left, m_ptCentre);
    ReversePolyLine(pBand);
    AppendPolyLinePoints(pBand, pRight);
    AppendPolyLinePoints(pBand, &top);
    ReversePolyLine(&left);
    AppendPolyLinePoints(pBand, &left);
    pBand->InvalidateBounds();
    delete pRight;

    CPolyLineArray pieces;
    SplitIntoUnits(pBand, pieces);
    for (CPolyLine* pPiece : pieces.m_Array) {
        CloseIfEndsMeet(pPiece);
        pGroup->AddItem(CGExtItem(pPiece));
    }
    // The group holds the pieces now; the array drops its pointers without deleting them.
    pieces.m_Array.RemoveAll();
    return TRUE;
}

// In turned coordinates this is the frame's top-to-bottom mirror. With c = 10 the point (3, 4)
// goes to (6, 7). Source and destination must differ, since the loop would otherwise walk a list
// it is lengthening.
BOOL CLaceMaker::ReflectAntiDiagonalInto(CPolyLine* pDest, const CPolyLine* pSource) const
{
    ASSERT(pDest != nullptr && pSource != nullptr && pDest != pSource);
    if (pDest == nullptr || pSource == nullptr || pDest == pSource)
        return FALSE;
    const double c = m_ptTurnedCentre.x + m_ptTurnedCentre.y;
    for (const CPLPoint& p : pSource->m_PointList)
        pDest->m_PointList.AddTail(CPLPoint(CFPoint(c - p.y, c - p.x), p.type));
    pDest->InvalidateBounds();
    return TRUE;
}

// In turned coordinates this is the frame's left-to-right mirror.
BOOL CLaceMaker::ReflectDiagonalInto(CPolyLine* pDest, const CPolyLine* pSource) const
{
    ASSERT(pDest != nullptr && pSource != nullptr && pDest != pSource);
    if (pDest == nullptr || pSource == nullptr || pDest == pSource)
        return FALSE;
    const double e = m_ptTurnedCentre.x - m_ptTurnedCentre.y;
    for (const CPLPoint& p : pSource->m_PointList)
        pDest->m_PointList.AddTail(CPLPoint(CFPoint(p.y + e, p.x - e), p.type));
    pDest->InvalidateBounds();
    return TRUE;
}

void CLaceMaker::CollectWithReflection(const CPolyLine* pPiece, BOOL bAntiDiagonal)
{
    if (pPiece == nullptr || pPiece->m_PointList.IsEmpty())
        return;
    AppendAllPoints(m_pCorners, *pPiece);
    if (bAntiDiagonal)
        ReflectAntiDiagonalInto(m_pCorners, pPiece);
    else
        ReflectDiagonalInto(m_pCorners, pPiece);
}

void CLaceMaker::CollectCutAtX(CPolyLine* pCopy, double X, BOOL bAntiDiagonal)
{
    CPolyLine* pPiece = CutUnitAtX(pCopy, X);
    // A copy that only touches the miter leaves nothing beyond it: there is no corner piece.
    CollectWithReflection(pPiece, bAntiDiagonal);
    delete pPiece;
}

// Handles a copy crossing the bottom-right miter. The part kept on the bottom side gets its
// top-side twin; flipped across the miter it becomes the right side's part and gets its left-side
// twin. The bounds taken before the cut serve both tests, because the flip leaves x unchanged. A
// large copy may also cross the second miter on either side and is cut there as well.
void CLaceMaker::CollectBottomRightCorner(CPolyLine* pCopy)
{
    const double Yb = m_ptTurnedBottomRight.y;
    const double Xt = m_ptTurnedTopRight.x;
    const CFRect b = pCopy->GetBoundRect(TRUE);
    CPolyLine* pCut = CutUnitAtY(pCopy, Yb);
    if (pCut == nullptr)
        return;
    if (b.left < m_dLeft)
        CollectCutAtX(pCut, m_dLeft, TRUE);
    else
        CollectWithReflection(pCut, TRUE);
    FlipPolyLineY(pCut, Yb);
    if (b.left < Xt)
        CollectCutAtX(pCut, Xt, FALSE);
    else
        CollectWithReflection(pCut, FALSE);
    delete pCut;
}

// Steps right by one period until the copy lies wholly past the miter. Copies wholly beyond the
// bottom-left miter are passed over, crossing ones go to the corner collector, and whole ones to
// the side.
void CLaceMaker::PassToBottomRight(CPolyLine* pCopy, CPolyLine* pBottom)
{
    const double Yb = m_ptTurnedBottomRight.y;
    for (CFRect b = pCopy->GetBoundRect(TRUE); b.bottom > Yb; b = pCopy->GetBoundRect(TRUE)) {
        if (b.top < Yb) {
            CollectBottomRightCorner(pCopy);
        } else if (b.right > m_dLeft) {
            if (b.left < m_dLeft)
                CollectCutAtX(pCopy, m_dLeft, TRUE);
            else
                AppendAllPoints(pBottom, *pCopy);
        }
        pCopy->Offset(m_dDiag, -m_dDiag);
    }
}

// Leaves the copy at the first position wholly beyond the bottom-left miter; BuildDecoration
// counts on from there.
void CLaceMaker::PassToBottomLeft(CPolyLine* pCopy, CPolyLine* pBottom)
{
    for (CFRect b = pCopy->GetBoundRect(TRUE); b.right > m_dLeft; b = pCopy->GetBoundRect(TRUE)) {
        if (b.left < m_dLeft)
            CollectCutAtX(pCopy, m_dLeft, TRUE);
        else
            AppendAllPoints(pBottom, *pCopy);
        pCopy->Offset(-m_dDiag, m_dDiag);
    }
}

void CLaceMaker::PassAlongRight(CPolyLine* pCopy, CPolyLine* pRight)
{
    const double Xt = m_ptTurnedTopRight.x;
    for (CFRect b = pCopy->GetBoundRect(TRUE); b.right > Xt; b = pCopy->GetBoundRect(TRUE)) {
        if (b.left < Xt)
            CollectCutAtX(pCopy, Xt, FALSE);
        else
            AppendAllPoints(pRight, *pCopy);
        pCopy->Offset(-m_dDiag, -m_dDiag);
    }
}

// Takes over pSide: it goes to the group or is deleted when empty. The mirror is made after
// turning back, because m_ptCentre is in unturned coordinates.
void CLaceMaker::AddSideWithMirror(CPolyLine* pSide, BOOL bMirrorY, CGroupItem* pGroup)
{
    if (pSide->m_PointList.IsEmpty()) {
        delete pSide;
        return;
    }
    pSide->RotateCS(CFPoint(m_dLeft, m_dBottom), CFComplex(m_dS, m_dS));
    pGroup->AddItem(CGExtItem(pSide));
    auto* pMirror = new CPolyLine;
    pMirror->CopyFrom(*pSide);
    AppendAllPoints(pMirror, *pSide);
    if (bMirrorY)
        FlipPolyLineY(pMirror, m_ptCentre.y);
    else
        MirrorPointsAcross(pMirror, m_ptCentre);
    pGroup->AddItem(CGExtItem(pMirror));
}

void CLaceMaker::BuildDecoration(CPolyLine* pUnit, CGroupItem* pGroup)
{
    // The ends may meet only approximately, so the last point is set exactly onto the first.
    CPLPoint& last = pUnit->m_PointList.GetTail();
    last.x = pUnit->m_PointList.GetHead().x;
    last.y = pUnit->m_PointList.GetHead().y;
    pUnit->InvalidateBounds();
    // Only the copies' points reach the output: the sides and corner pieces are new path items.
    CPolyLine start;
    AppendAllPoints(&start, *pUnit);
    start.RotateCS(CFPoint(m_dLeft, m_dBottom), CFComplex(m_dS, -m_dS));
    CPolyLine copy;
    copy.CopyPolyLine(start);
    auto* pBottom = new CPolyLine;
    auto* pRight = new CPolyLine;

    PassToBottomRight(&copy, pBottom);
    copy.CopyPolyLine(start);
    // Starts one period to the left, since the first pass has already dealt with the starting
    // position.
    copy.Offset(-m_dDiag, m_dDiag);
    PassToBottomLeft(&copy, pBottom);

    const double Yb = m_ptTurnedBottomRight.y;
    // Finds the last copy still wholly on the bottom side of the bottom-right miter. With the top
    // 70 above Yb and a step of 28, k counts 70, 42 and 14, and the copy moves k - 1 = 2 steps.
    // Flipped across the miter, it is the right side's first whole copy.
    int k = 0;
    for (double t = copy.GetBoundRect(TRUE).top; t > Yb; t -= m_dDiag)
        ++k;
    if (k > 1)
        copy.Offset((k - 1) * m_dDiag, -(k - 1) * m_dDiag);
    FlipPolyLineY(&copy, Yb);
    PassAlongRight(&copy, pRight);

    AddSideWithMirror(pBottom, TRUE, pGroup);
    AddSideWithMirror(pRight, FALSE, pGroup);
}
