// The array along a curve: copies of the selected items strung along each subpath of a guide
// path, each item taking its width plus the gap, cycling through the selection.
//
// Neighbouring copies stand one step apart measured as a straight chord; on a Bezier the
// chord is taken from the curvature so that on a circle it equals the arc of that length.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/arraycurvepos.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gitem.h"
#include "outside/general/progress.h"

#include <cmath>

namespace {

constexpr char kArrayCurveProgressText[] = "沿曲线排列,请等待...";
// No item may take less room along the curve than this.
constexpr double kMinArrayStep = 0.001;
// Position modes: the copy's box above the path, centred on it, below it.
constexpr int kAlignAbove = 0;
constexpr int kAlignMiddle = 1;
constexpr int kAlignBelow = 2;
constexpr int kProgressRange = 1000;

// Where copy c's box goes for position P: the anchor is its least-x corner (mode 0), middle
// of its least-x side (mode 1) or its least-x, greatest-y corner (mode 2).
CFPoint CopyCentre(const CFPoint& p, double w, double h, int nAlign)
{
    CFPoint anchor = p;
    if (nAlign == kAlignMiddle)
        anchor.y -= h / 2.0;
    else if (nAlign == kAlignBelow)
        anchor.y -= h;
    return CFPoint(anchor.x + w / 2.0, anchor.y + h / 2.0);
}

CFComplex TurnAt(const CArray<ArrayCurve_Pos>& positions, INT_PTR k)
{
    CFComplex cs;
    if (k + 1 < positions.GetSize())
        cs = CFComplex(positions[k + 1].pt.x - positions[k].pt.x, positions[k + 1].pt.y - positions[k].pt.y);
    else
        cs = CFComplex(positions[k].dx, positions[k].dy);
    return cs.Modulus() > 0.0 ? UnitComplex(cs) : CFComplex(1.0, 0.0);
}

} // namespace

BOOL CAllLayer::ArrayAlongCurve(const CPath& guide, double dGap, BOOL bRotate, int nAlign, double dScale)
{
    if (m_SelectedList.IsEmpty())
        return TRUE;
    CArray<CGItem*> sources;
    CArray<double> widths;
    CArray<double> heights;
    CArray<double> steps;
    CArray<CFPoint> centres;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        const CFRect r = pItem->GetBoundRect(0);
        sources.Add(pItem);
        centres.Add(pItem->GetCenter(1));
        widths.Add(r.Width());
        heights.Add(r.Height());
        steps.Add(r.Width() + dGap);
        if (steps[steps.GetSize() - 1] < kMinArrayStep)
            return FALSE;
    }
    ProgressBegin(kArrayCurveProgressText);
    const INT_PTR nFigures = guide.m_FigureArray.GetSize();
    CArray<CGItem*> copies;
    for (INT_PTR f = 0; f < nFigures; ++f) {
        CArray<ArrayCurve_Pos> positions;
        double dFigureScale = dScale;
        FindArrayCurvePositions(guide.m_FigureArray[f], steps, dFigureScale, positions);
        double dRunning = 1.0;
        for (INT_PTR k = 0; k < positions.GetSize(); ++k) {
            const INT_PTR c = k % sources.GetSize();
            const CFPoint p = positions[k].pt;
            const CFPoint centre = CopyCentre(p, widths[c], heights[c], nAlign);
            CGItem* pCopy = sources[c]->Clone(1);
            if (pCopy == nullptr)
                continue;
            // Scaled about its centre, the copy keeps its source's centre, so it moves by the
            // difference without being measured again.
            if (dRunning != 1.0)
                pCopy->Scale(dRunning, dRunning);
            dRunning *= dFigureScale;
            const double dx = centre.x - centres[c].x;
            const double dy = centre.y - centres[c].y;
            if (bRotate) {
                // The move and the turn about P in one pass over the copy's points.
                const CFComplex cs = TurnAt(positions, k);
                pCopy = pCopy->Transform(CFMatrix(cs.re, -cs.im, cs.re * (dx - p.x) - cs.im * (dy - p.y) + p.x, cs.im,
                                                  cs.re, cs.im * (dx - p.x) + cs.re * (dy - p.y) + p.y));
            } else {
                pCopy->Offset(dx, dy);
            }
            if (pCopy == nullptr)
                continue;
            AddItem(pCopy);
            copies.Add(pCopy);
        }
        ProgressSetPos(static_cast<int>((f + 1) * kProgressRange / nFigures));
    }
    ProgressEnd();
    if (copies.GetSize() == 0)
        return TRUE;
    m_SelectedList.RemoveAllSelected();
    for (CGItem* pCopy : copies)
        m_SelectedList.AddSelectedItem(CGExtItem(pCopy));
    CGItem* pResult = copies[0];
    if (copies.GetSize() > 1) {
        Group();
        pResult = m_SelectedList.GetHead().m_pItem;
    }
    for (CGItem* pSource : sources)
        m_SelectedList.AddSelectedItem(CGExtItem(pSource));
    CUndoCreateParam* pParam = new CUndoCreateParam;
    pParam->m_nKind = UNDO_CURVEARRAY;
    pParam->m_AffectedList.AddTail(pResult);
    if (m_pDoc != nullptr)
        m_pDoc->GetUndoManager().AddUndo(pParam);
    else
        delete pParam;
    return TRUE;
}
