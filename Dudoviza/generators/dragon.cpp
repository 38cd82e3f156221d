/*
 * Turns a selected two-point polyline into a fractal curve. The command checks the selection,
 * passes its end points to the builder that runs the dialog, and adds the finished polyline to the
 * drawing together with its undo record. The engine starts from a single segment and runs one
 * insertion pass per step over the same point list, which grows in place. The step count is
 * checked before any point is made, because the list about doubles with each pass.
 */
#include "Dudoviza/generators/dragon.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/generators/dragondlg.h"
#include "Dudoviza/generators/fractalmessages.h"
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/core/messagehook.h"
#include "platform/ui/dialog.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kDragonMinDistance = 0.001;
constexpr int kDragonLinePoints = 2;

void InsertApexes(CPLPointList& points, const CFComplex& left, const CFComplex& right,
                  platform::CRandom15& random)
{
    // The legs of the triangle are 1 / sqrt(2) of the segment; the unit complex number r supplies
    // only the turn.
    const double s = 1.0 / std::sqrt(2.0);
    POSITION pos = points.GetHeadPosition();
    while (pos != nullptr) {
        const CPLPoint p = points.GetAt(pos);
        POSITION posNext = pos;
        points.GetNext(posNext);
        if (posNext == nullptr)
            break;
        const CPLPoint& q = points.GetAt(posNext);
        // A value is drawn even when the direction is fixed, since left and right are then equal
        // and the choice has no effect.
        const CFComplex& r = random.Next() > kDragonRightThreshold ? right : left;
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        // A complex product turns the segment, and s shortens it. From (0, 0) to (2, 0) the left
        // turn gives (1, 1) and the right turn (1, -1).
        const CFPoint apex(p.x + s * (dx * r.re - dy * r.im), p.y + s * (dx * r.im + dy * r.re));
        points.InsertBefore(posNext, CPLPoint(apex, PL_LINETO));
        // The next pair starts at Q: the apex just inserted is not visited in this pass.
        pos = posNext;
    }
}

} // namespace

int MaxDragonSteps()
{
    int n = 0;
    // Tests the next pass before counting it. Were the limit 1000, 2^9 + 1 = 513 would fit and
    // 2^10 + 1 = 1025 would not, giving 9. The shift is done in 64 bits so that it cannot overflow
    // an int.
    while ((std::int64_t(1) << (n + 1)) + 1 <= kMaxFractalLength)
        ++n;
    return n;
}

// Returns null for a step count outside 1 to MaxDragonSteps; otherwise the caller takes over the
// new polyline.
CPolyLine* MakeDragonPolyLine(const CPLPoint& start, const CPLPoint& end, int nSteps, BOOL bRandom,
                              platform::CRandom15& random)
{
    if (nSteps <= 0 || nSteps > MaxDragonSteps())
        return nullptr;
    const double s = 1.0 / std::sqrt(2.0);
    const CFComplex left(s, s);
    const CFComplex right = bRandom ? CFComplex(s, -s) : left;
    auto* pLine = new CPolyLine;
    pLine->m_PointList.AddTail(CPLPoint(start, PL_MOVETO));
    pLine->m_PointList.AddTail(CPLPoint(end, PL_LINETO));
    for (int i = 0; i < nSteps; ++i)
        InsertApexes(pLine->m_PointList, left, right, random);
    return pLine;
}

CPolyLine* BuildDragonCurve(const CPLPoint& start, const CPLPoint& end)
{
    CCFractalDlg dlg;
    if (dlg.DoModal() != IDOK)
        return nullptr;
    const int nSteps = dlg.GetSteps();
    // These refusals are silent, while too many steps is reported, with the limit in the message.
    if (nSteps <= 0 || dlg.m_dDistance < kDragonMinDistance)
        return nullptr;
    if (nSteps > MaxDragonSteps()) {
        platform::ReportMessage(DragonTooManyStepsText(MaxDragonSteps(), kMaxFractalLength), 0);
        return nullptr;
    }
    platform::CRandom15 random = platform::CRandom15::FromClock();
    return MakeDragonPolyLine(start, end, nSteps, dlg.m_bRandom, random);
}

void MakeDragonCurve(CDrawingView* pView)
{
    CAllLayer* pDrawing = pView != nullptr ? pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    // An empty or multiple selection becomes null and so gets the same message as an item of the
    // wrong type.
    CGItem* pSelected = pDrawing->m_SelectedList.GetCount() == 1 ? pDrawing->m_SelectedList.GetHead().m_pItem : nullptr;
    if (pSelected == nullptr || pSelected->GetItemType() != ITEM_POLYLINE) {
        platform::ReportMessage("Please select a line segment as the initial step!", 0);
        return;
    }
    const CPLPointList& points = static_cast<CPolyLine*>(pSelected)->m_PointList;
    if (points.GetCount() != kDragonLinePoints) {
        platform::ReportMessage("请您选中一条直线段以确定起止点!", 0);
        return;
    }
    CPolyLine* pCurve = BuildDragonCurve(points.GetHead(), points.GetTail());
    if (pCurve == nullptr)
        return;
    pDrawing->AddItem(pCurve);
    COrvantaDoc* pDoc = pView->GetDrawingDocument();
    // The curve is a step of its own, so that Undo takes the curve back and leaves the seed line.
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_AffectedList.AddTail(pCurve);
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr, HINT_ITEMAREA, pCurve);
}
