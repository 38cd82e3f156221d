// Array copies of the selection: multi-copy chains, rectangle arrays (and their continuous
// stripes), circle and ellipse arrays. Each replaces the selection by one group of its copies
// and records one change.
//
// Copies that are made but not yet in the drawing's history belong to the operation: when
// memory runs out they are taken out of the layer and deleted, so a failed array leaves the
// drawing as it was.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/arraycolors.h"
#include "Dudoviza/document/arrayparams.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/stripeunit.h"
#include "outside/general/messages.h"
#include "platform/core/exception.h"

#include <cmath>
#include <new>
#include <unistd.h>

namespace {

constexpr char kNoMemoryText[] = "没有足够的内存空间";
// Copies whose bounds reach beyond this drop out of a multi-copy chain.
constexpr double kArrayCoordLimit = 32767.0;
// A copy takes at least this much memory with its list node; a count that cannot fit in the
// machine's memory at that rate is refused before anything is made.
constexpr double kMinBytesPerCopy = 512.0;
constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;

// The ratio of copy i of n: 0 for the first, 1 for the last, 0 throughout for one copy.
double BlendRatio(long long i, long long n)
{
    // The cast comes before the division, which would otherwise cut every ratio but the last to 0.
    // Five copies get 0, 0.25, 0.5, 0.75 and 1.
    return n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
}

// Whether nCopies copies can fit in the machine's memory at all.
bool CopiesMayFit(double nCopies)
{
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long nPageSize = sysconf(_SC_PAGESIZE);
    // When the system cannot tell its memory size the count is let through, and a failed
    // allocation later does the refusing.
    if (nPages <= 0 || nPageSize <= 0)
        return true;
    // Computed in double so that large counts do not overflow. With 8 GiB of memory the limit is
    // 8589934592 / 512 = 16777216 copies.
    return nCopies * kMinBytesPerCopy <= static_cast<double>(nPages) * static_cast<double>(nPageSize);
}

bool ReachesBeyondCoordRange(CGItem* pItem)
{
    const CFRect r = pItem->GetBoundRect(0);
    // One side beyond the limit is enough. The comparisons are strict, so a bound of exactly 32767
    // still counts as inside.
    return r.left < -kArrayCoordLimit || r.top < -kArrayCoordLimit || r.right > kArrayCoordLimit ||
           r.bottom > kArrayCoordLimit;
}

// The colour blend of one operation: the end colours prepared in one working model. The
// preparation runs whether or not blending is on.
class CCopyBlend {
public:
    CCopyBlend(const COLORSTRUCT& from, const COLORSTRUCT& to, BOOL bColor, BOOL bWidth, double w0, double w1)
        : m_bColor(bColor), m_bWidth(bWidth), m_w0(w0), m_w1(w1)
    {
        // One model is chosen for both ends together, so that both are prepared in the same
        // components before they are blended.
        const COLORSTRUCT* colors[] = {&from, &to};
        const SHORT nModel = ChooseArrayColorModel(colors, 2);
        m_From = PrepareArrayColor(from, nModel);
        m_To = PrepareArrayColor(to, nModel);
    }
    void Apply(CGItem* pCopy, double t) const
    {
        const ArrayColor color = BlendArrayColor(m_From, m_To, t);
        // Runs from m_w0 at t = 0 to m_w1 at t = 1: widths 1 and 3 give 1.5 at t = 0.25.
        const double w = (1.0 - t) * m_w0 + t * m_w1;
        // Null stands for a blend that is switched off, so colour and width can be set
        // independently of each other.
        SetCopyLine(pCopy, m_bColor ? &color : nullptr, m_bWidth ? &w : nullptr);
    }

private:
    BOOL m_bColor;
    BOOL m_bWidth;
    double m_w0;
    double m_w1;
    ArrayColor m_From;
    ArrayColor m_To;
};

// The selected items in selection order.
void CollectSelection(CSELECTEDITEMLIST& list, CArray<CGItem*>& items)
{
    // Takes a snapshot of the pointers, because callers change the selection while they work
    // through the items. Null links are left out.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (CGItem* pItem = list.GetNext(pos).m_pItem)
            items.Add(pItem);
    }
}

CGItem* CloneItem(CGItem* pItem)
{
    return pItem->Clone(1);
}

// A turn that may hand back another item in the copy's place (the copy is then gone). The
// rotation is taken apart once, not once per point.
CGItem* TurnCopy(CGItem* pCopy, CFPoint centre, double angle)
{
    // The first copy of an array has angle 0 and comes back as it is. Callers must go on with the
    // returned pointer, which can be null, and not with the one they passed.
    return angle != 0.0 ? pCopy->RotateCS(centre, CFComplex(std::cos(angle), std::sin(angle))) : pCopy;
}

} // namespace

// The frame shared by the multi-copy, rectangle, circle and ellipse arrays. make must note each
// copy it puts into the layer in the array it is given, as cleanup and grouping know only the
// copies noted there. The selection stays untouched while make runs, so a failure has only copies
// to undo.
BOOL CAllLayer::RunArray(int nKind, double nCopies, const std::function<BOOL(CArray<CGItem*>&)>& make)
{
    if (m_SelectedList.IsEmpty())
        return TRUE;
    if (!CopiesMayFit(nCopies)) {
        GShowMessage(kNoMemoryText);
        return FALSE;
    }
    CArray<CGItem*> copies;
    BOOL bMade = FALSE;
    try {
        // When make throws, bMade keeps its FALSE, so an exception and a FALSE result both end in
        // DropCopies. A make that returns FALSE has already shown its own message.
        bMade = make(copies);
    } catch (CMemoryException* e) {
        e->Delete();
        GShowMessage(kNoMemoryText);
    } catch (const std::bad_alloc&) {
        GShowMessage(kNoMemoryText);
    }
    if (!bMade) {
        DropCopies(copies);
        return FALSE;
    }
    FinishArray(copies, nKind);
    return TRUE;
}

void CAllLayer::DropCopies(CArray<CGItem*>& copies)
{
    // The newest copy goes first. Each is detached before it is deleted, so that neither its layer
    // nor the selection keeps a pointer to freed memory.
    for (INT_PTR i = copies.GetSize() - 1; i >= 0; --i) {
        if (copies[i]->GetGraphes() != nullptr)
            DetachItem(copies[i]);
        delete copies[i];
    }
    copies.RemoveAll();
}

// Leaves the selection empty and returns a record that lists the removed items in selection order.
// The caller adds the new items and then either files the record or deletes it.
CUndoChangeParam* CAllLayer::TakeSelectionAway(int nKind)
{
    // Allocated before anything else, so a failure here leaves selection and layers as they were.
    CUndoChangeParam* pParam = new CUndoChangeParam;
    pParam->m_nKind = nKind;
    CArray<CGItem*> sources;
    CollectSelection(m_SelectedList, sources);
    // The trash takes the items over without freeing them, so the next loop can still record them
    // and take them out of their layers.
    for (INT_PTR i = 0; i < sources.GetSize(); ++i)
        TrashItem(sources[i]);
    for (INT_PTR i = 0; i < sources.GetSize(); ++i) {
        pParam->m_AffectedList.AddTail(sources[i]);
        RemoveItem(sources[i]);
    }
    // RemoveItem has already taken out the collected items; this also clears links that
    // CollectSelection passed over as null.
    m_SelectedList.RemoveAllSelected();
    return pParam;
}

void CAllLayer::FinishArray(CArray<CGItem*>& copies, int nKind)
{
    // The sources must leave the selection before the copies enter it, because Group works on
    // whatever is selected.
    CUndoChangeParam* pParam = TakeSelectionAway(nKind);
    CGItem* pResult = nullptr;
    // A single copy needs no group. With no copies at all, for instance when each one dropped out,
    // the record holds only the replaced items.
    if (copies.GetSize() == 1) {
        pResult = copies[0];
        m_SelectedList.AddSelectedItem(CGExtItem(pResult));
    } else if (copies.GetSize() > 1) {
        for (INT_PTR i = 0; i < copies.GetSize(); ++i)
            m_SelectedList.AddSelectedItem(CGExtItem(copies[i]));
        Group();
        // Group leaves its result selected, so the new group is read back from the head of the
        // selection.
        pResult = m_SelectedList.IsEmpty() ? nullptr : m_SelectedList.GetHead().m_pItem;
    }
    if (pResult != nullptr)
        pParam->m_NewList.AddTail(pResult);
    // The undo manager takes the record over; without a document nobody would own it, so it is
    // deleted here.
    if (m_pDoc != nullptr)
        m_pDoc->GetUndoManager().AddUndo(pParam);
    else
        delete pParam;
}

BOOL CAllLayer::MultiCopy(const CMultiCopyParam& param)
{
    const int n = param.m_nNum;
    // Multiplied as doubles because the product can exceed an int: 100000 copies of 100000 items
    // are 10 billion.
    const double nCopies = static_cast<double>(n) * static_cast<double>(m_SelectedList.GetCount());
    const CCopyBlend blend(param.m_colorFrom, param.m_colorTo, param.m_bColorBlend, param.m_bWidthBlend,
                           param.GetLineFrom(), param.GetLineTo());
    // The lambda captures by reference, which holds because RunArray calls it before returning,
    // while blend and param still exist.
    return RunArray(UNDO_MULTICOPY, nCopies, [&](CArray<CGItem*>& copies) {
        CArray<CGItem*> sources;
        CollectSelection(m_SelectedList, sources);
        const double angle = param.m_fAngle * kDegreesToRadians;
        for (INT_PTR s = 0; s < sources.GetSize(); ++s) {
            for (int i = 0; i < n; ++i) {
                CGItem* pCopy = CloneItem(sources[s]);
                if (pCopy == nullptr) {
                    GShowMessage(kNoMemoryText);
                    return FALSE;
                }
                // The gap between neighbours starts at the first offset and grows by the
                // increment from copy to copy.
                const double k = static_cast<double>(i);
                // The sum 0 + 1 + ... + (k - 1), the number of increments gathered up to copy k.
                // With an offset of 10 and an increment of 2, copies 0 to 3 move by 0, 10, 22 and
                // 36, so the gaps are 10, 12 and 14.
                const double steps = k * (k - 1.0) / 2.0;
                pCopy->Offset(k * param.GetOffsetX() + steps * param.GetOffsetXInc(),
                              k * param.GetOffsetY() + steps * param.GetOffsetYInc());
                // Scaling multiplies from copy to copy, while the other mode adds a fixed amount:
                // a factor of 0.5 gives 1, 0.5 and 0.25 of the source size. Copy 0 keeps its size
                // either way, since any factor to the power 0 is 1.
                if (param.m_bEquMultipy)
                    pCopy->Scale(std::pow(param.GetScaleX(), k), std::pow(param.GetScaleY(), k));
                else if (i > 0)
                    pCopy->Inflate(k * param.GetWidthInc(), k * param.GetHeightInc());
                // The centre is measured after the move and the resize, so the copy turns in place
                // and keeps its spot in the chain.
                pCopy = TurnCopy(pCopy, pCopy->GetCenter(1), k * angle);
                if (pCopy == nullptr)
                    continue;
                if (ReachesBeyondCoordRange(pCopy)) {
                    // This copy is in no layer and not yet in copies, so nothing else would free
                    // it. The chain goes on with the next one.
                    delete pCopy;
                    continue;
                }
                // The ratio follows i and not the number of copies kept, so a dropped copy leaves
                // a step out of the blend instead of shifting the rest.
                blend.Apply(pCopy, BlendRatio(i, n));
                AddItem(pCopy);
                copies.Add(pCopy);
            }
        }
        return TRUE;
    });
}

BOOL CAllLayer::RectangleArray(const CRectArrayParam& param)
{
    const int nRows = param.m_nRowNum;
    const int nColumns = param.m_nColumnNum;
    const double nCopies =
        static_cast<double>(nRows) * static_cast<double>(nColumns) * static_cast<double>(m_SelectedList.GetCount());
    // All three end colours share one model, because the loop below mixes them component by
    // component.
    const COLORSTRUCT* colors[] = {&param.m_colorFrom, &param.m_colorToX, &param.m_colorToY};
    const SHORT nModel = ChooseArrayColorModel(colors, 3);
    const ArrayColor from = PrepareArrayColor(param.m_colorFrom, nModel);
    const ArrayColor toX = PrepareArrayColor(param.m_colorToX, nModel);
    const ArrayColor toY = PrepareArrayColor(param.m_colorToY, nModel);
    const ArrayColor corner = ArrayCornerColor(from, toX, toY);
    const double w0 = param.GetLineFrom();
    const double wX = param.GetLineToX();
    const double wY = param.GetLineToY();
    const double w4 = ArrayCornerWidth(w0, wX, wY);
    return RunArray(UNDO_RECTARRAY, nCopies, [&](CArray<CGItem*>& copies) {
        CArray<CGItem*> sources;
        CollectSelection(m_SelectedList, sources);
        for (INT_PTR s = 0; s < sources.GetSize(); ++s) {
            for (int i = 0; i < nRows; ++i) {
                const double r = BlendRatio(i, nRows);
                for (int j = 0; j < nColumns; ++j) {
                    const double c = BlendRatio(j, nColumns);
                    CGItem* pCopy = CloneItem(sources[s]);
                    if (pCopy == nullptr) {
                        GShowMessage(kNoMemoryText);
                        return FALSE;
                    }
                    // Row and column offsets are full vectors, so the grid may be slanted. With a
                    // column offset of (20, 0) and a row offset of (5, 30), row 2 and column 1 lie
                    // at (30, 60) from the source.
                    pCopy->Offset(j * param.GetColumnOffsetX() + i * param.GetRowOffsetX(),
                                  j * param.GetColumnOffsetY() + i * param.GetRowOffsetY());
                    ArrayColor color;
                    color.nModel = nModel;
                    for (int k = 0; k < 4; ++k) {
                        // Weights the four corners by the copy's place in the grid; the weights
                        // add up to 1. In the middle each counts a quarter, so components 0, 100,
                        // 200 and 300 give 150. The cast drops the fraction.
                        color.nValue[k] = static_cast<int>((1 - c) * (1 - r) * from.nValue[k] +
                                                           (1 - r) * c * toX.nValue[k] +
                                                           (1 - c) * r * toY.nValue[k] + c * r * corner.nValue[k]);
                    }
                    // The first form adds the growth along both directions and reaches wX + wY -
                    // w0 in the far corner, which the condition keeps from going below zero.
                    // Widths 1, 2 and 3 end at 4 there. For 5, 2 and 2 it would end at -1, so the
                    // second form blends towards the separate corner width w4.
                    const double w = wX + wY >= w0
                                         ? w0 + (wX - w0) * c + (wY - w0) * r
                                         : (1 - c) * (1 - r) * w0 + (1 - r) * c * wX + (1 - c) * r * wY + c * r * w4;
                    SetCopyLine(pCopy, param.m_bColorBlend ? &color : nullptr, param.m_bWidthBlend ? &w : nullptr);
                    AddItem(pCopy);
                    copies.Add(pCopy);
                }
            }
        }
        return TRUE;
    });
}

BOOL CAllLayer::ContinuousRectangleArray(const CRectArrayParam& param)
{
    // This array builds its group outside the drawing and does not use RunArray, so it makes the
    // tests for an empty selection and for memory itself.
    if (m_SelectedList.IsEmpty())
        return TRUE;
    const int nRows = param.m_nRowNum;
    // Rows and columns are added and not multiplied: the columns are joined into one polyline, and
    // only the rows are cloned.
    const double nCopies = static_cast<double>(nRows) + static_cast<double>(param.m_nColumnNum);
    if (!CopiesMayFit(nCopies)) {
        GShowMessage(kNoMemoryText);
        return FALSE;
    }
    // A stripe is a single item with one line style, so colour and width change only from row to
    // row, towards the Y end values.
    const CCopyBlend blend(param.m_colorFrom, param.m_colorToY, param.m_bColorBlend, param.m_bWidthBlend,
                           param.GetLineFrom(), param.GetLineToY());
    CStripeUnitPath unit;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        CPath path;
        pItem->GetPath(path);
        // The outlines of all selected items are gathered into one unit, which is then repeated as
        // a whole.
        unit.m_UnitPath.m_FigureArray.Append(path.m_FigureArray);
    }
    unit.m_UnitPath.OrientLeftToRight();
    // The stripes need an open figure to run along. Without one the call ends here, before the
    // drawing has been touched.
    if (!unit.FindLongestOpenFigure())
        return FALSE;
    unit.PrepareThroughFigures();
    // Both pointers are declared outside the try and start as null, so the handlers can delete
    // them however far the work got.
    CGroupItem* pGroup = nullptr;
    CPolyLine* pTemplate = nullptr;
    try {
        CPath stripes;
        // All columns are laid out here, once; the rows below only clone and shift the result.
        BuildStripeArray(unit, param.m_nColumnNum, stripes);
        pTemplate = new CPolyLine;
        PathToPolyLine(stripes, pTemplate);
        pTemplate->InvalidateBounds();
        pGroup = new CGroupItem;
        pGroup->m_nGroupMode = 1;
        for (int i = 0; i < nRows; ++i) {
            CGItem* pCopy = pTemplate->Clone(1);
            // Row 0 is not shifted, so the first stripe stays where the unit was built.
            pCopy->Offset(i * param.GetRowOffsetX(), i * param.GetRowOffsetY());
            blend.Apply(pCopy, BlendRatio(i, nRows));
            pGroup->AddItem(CGExtItem(pCopy));
        }
    } catch (CMemoryException* e) {
        e->Delete();
        GShowMessage(kNoMemoryText);
        delete pTemplate;
        delete pGroup;
        return FALSE;
    } catch (const std::bad_alloc&) {
        GShowMessage(kNoMemoryText);
        delete pTemplate;
        delete pGroup;
        return FALSE;
    }
    // The template only served as the pattern for the rows and never entered a layer or the group.
    delete pTemplate;
    pGroup->InvalidateBounds();
    // The selection is given up only now that the group is complete, so the failures handled above
    // leave the drawing unchanged.
    CUndoChangeParam* pParam = TakeSelectionAway(UNDO_RECTARRAY);
    AddItem(pGroup);
    pParam->m_NewList.AddTail(pGroup);
    if (m_pDoc != nullptr)
        m_pDoc->GetUndoManager().AddUndo(pParam);
    else
        delete pParam;
    return TRUE;
}

BOOL CAllLayer::CircleArray(CFPoint centre, const CArrayCircleParam& param)
{
    const int n = param.m_nNum;
    const double nCopies = static_cast<double>(n) * static_cast<double>(m_SelectedList.GetCount());
    const CCopyBlend blend(param.m_colorFrom, param.m_colorTo, param.m_bColorBlend, param.m_bWidthBlend,
                           param.GetLineFrom(), param.GetLineTo());
    return RunArray(UNDO_CIRCLEARRAY, nCopies, [&](CArray<CGItem*>& copies) {
        CArray<CGItem*> sources;
        CollectSelection(m_SelectedList, sources);
        // The angle is the step between neighbours and not the whole sweep: 30 degrees and four
        // copies give 0, 30, 60 and 90.
        const double angle = param.m_fAngle * kDegreesToRadians;
        for (INT_PTR s = 0; s < sources.GetSize(); ++s) {
            const CFPoint p0 = sources[s]->GetCenter(1);
            for (int i = 0; i < n; ++i) {
                CGItem* pCopy = CloneItem(sources[s]);
                if (pCopy == nullptr) {
                    GShowMessage(kNoMemoryText);
                    return FALSE;
                }
                // With rotation the whole copy turns about the array's centre and changes its
                // direction too. Without it only the copy's centre travels round the circle and
                // the shape keeps its direction.
                if (param.m_bRotate) {
                    pCopy = TurnCopy(pCopy, centre, i * angle);
                    if (pCopy == nullptr)
                        continue;
                } else {
                    // A clone's centre is its source's: moving it by the difference is moving
                    // its centre there, without measuring the copy again.
                    const CFPoint p = RotatePointAbout(p0, centre, i * angle);
                    // About the centre (0, 0), a source at (10, 0) turned by 180 degrees belongs
                    // at (-10, 0), so the copy moves by (-20, 0).
                    pCopy->Offset(p.x - p0.x, p.y - p0.y);
                }
                blend.Apply(pCopy, BlendRatio(i, n));
                AddItem(pCopy);
                copies.Add(pCopy);
            }
        }
        return TRUE;
    });
}

BOOL CAllLayer::EllipseArray(CFPoint centre, double dAxisAngle, double dRatio, const CArrayEllipseParam& param)
{
    // The ratio is inverted below, and an ellipse without a second axis could not be undone into a
    // circle.
    if (dRatio == 0.0)
        return FALSE;
    const int n = param.m_nNum;
    const double nCopies = static_cast<double>(n) * static_cast<double>(m_SelectedList.GetCount());
    const CCopyBlend blend(param.m_colorFrom, param.m_colorTo, param.m_bColorBlend, param.m_bWidthBlend,
                           param.GetLineFrom(), param.GetLineTo());
    return RunArray(UNDO_ELLIPSEARRAY, nCopies, [&](CArray<CGItem*>& copies) {
        CArray<CGItem*> sources;
        CollectSelection(m_SelectedList, sources);
        const double angle = param.m_fAngle * kDegreesToRadians;
        for (INT_PTR s = 0; s < sources.GetSize(); ++s) {
            const CFPoint p0 = sources[s]->GetCenter(1);
            // Scaling by 1 / dRatio turns the ellipse into a circle, where equal steps are plain
            // rotations; scaling by dRatio turns the result back. The source's centre is carried
            // over once for all its copies.
            const CFPoint p0Circle = AxisScalePoint(p0, centre, dAxisAngle, 1.0 / dRatio);
            // The squeezed item is prepared once per source, as each compact copy starts from it.
            // It belongs to this loop and is never noted in copies.
            CGItem* pTemplate = CloneItem(sources[s]);
            if (pTemplate != nullptr)
                pTemplate = pTemplate->AxisScale(centre, dAxisAngle, 1.0 / dRatio);
            if (pTemplate == nullptr) {
                GShowMessage(kNoMemoryText);
                return FALSE;
            }
            BOOL bOK = TRUE;
            try {
                for (int i = 0; i < n && bOK; ++i) {
                    CGItem* pCopy = MakeEllipseCopy(sources[s], pTemplate, p0, p0Circle, centre, dAxisAngle, dRatio,
                                                    i * angle, param);
                    if (pCopy == nullptr)
                        continue;
                    blend.Apply(pCopy, BlendRatio(i, n));
                    AddItem(pCopy);
                    copies.Add(pCopy);
                }
            } catch (...) {
                // RunArray frees only what is noted in copies, so the template has to go here
                // before the exception travels on.
                delete pTemplate;
                throw;
            }
            delete pTemplate;
        }
        return TRUE;
    });
}

// Places one copy at the angle dStep on the ellipse. The plain way keeps the source's shape and
// moves only its centre; the compact way moves and turns the squeezed template on the circle and
// then stretches it, so the shape is distorted along with the ellipse. Returns null when no copy
// results, and the caller skips that place.
CGItem* CAllLayer::MakeEllipseCopy(CGItem* pSource, CGItem* pTemplate, CFPoint p0, CFPoint p0Circle, CFPoint centre,
                                   double dAxisAngle, double dRatio, double dStep, const CArrayEllipseParam& param)
{
    if (!param.m_bCompact) {
        CGItem* pCopy = CloneItem(pSource);
        if (pCopy == nullptr)
            return nullptr;
        // With ratio 0.5, first axis along x and centre (0, 0), a source at (0, 10) is at (0, 20)
        // on the circle. A quarter turn puts it 20 away on the first axis, where the stretch
        // leaves it: the ellipse has half axes 20 and 10.
        CFPoint p = RotatePointAbout(p0Circle, centre, dStep);
        p = AxisScalePoint(p, centre, dAxisAngle, dRatio);
        pCopy->MoveCenterTo(p.x, p.y);
        if (param.m_bRotate) {
            // On an ellipse the direction seen from the centre does not turn by dStep, so the turn
            // is taken from the old and the new position. The quotient of the two vectors carries
            // the angle between them.
            const CFComplex from(p0.x - centre.x, p0.y - centre.y);
            const CFComplex to(p.x - centre.x, p.y - centre.y);
            // A point on the centre has no direction and would mean dividing by zero, so such a
            // copy is left unturned.
            if (from.Modulus() > 0.0 && to.Modulus() > 0.0)
                pCopy = pCopy->RotateCS(p, UnitComplex(to / from));
        }
        return pCopy;
    }
    CGItem* pCopy = CloneItem(pTemplate);
    if (pCopy == nullptr)
        return nullptr;
    const CFPoint c = RotatePointAbout(pTemplate->GetCenter(1), centre, dStep);
    pCopy->MoveCenterTo(c.x, c.y);
    // The copy already stands at c, so it turns about its own centre; move and turn together equal
    // one rotation about the ellipse's centre.
    if (param.m_bRotate)
        pCopy = TurnCopy(pCopy, c, dStep);
    if (pCopy == nullptr)
        return nullptr;
    pCopy = pCopy->AxisScale(centre, dAxisAngle, dRatio);
    if (pCopy == nullptr)
        return nullptr;
    // Some items stretch their shape about their own centre; the centre still goes where the
    // stretch about the ellipse's centre takes it.
    const CFPoint target = AxisScalePoint(c, centre, dAxisAngle, dRatio);
    const CFPoint now = pCopy->GetCenter(1);
    // Corrects the position only when the stretch should have moved the centre and did not. An
    // item already moved, or one whose target is c itself, such as a point on the first axis, is
    // left alone.
    if (!IsSamePoint(target, c) && IsSamePoint(now, c))
        pCopy->MoveCenterTo(target.x, target.y);
    return pCopy;
}
