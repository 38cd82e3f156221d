/*
 * Implements a container that shows a list of items only inside the area of one clip path item.
 * Changes of geometry go to the items and the clip path alike, while fill and line go to the clip
 * path, with the container keeping a matching copy. Bounds and the area test come from the clip
 * path alone. Screen drawing and PostScript output share one order: clip path, clipped items, then
 * the clip path's line again. Most methods use m_pClipPath untested, so a default-constructed
 * container must first be loaded with one.
 */
#include "Dudoviza/items/clipitem.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/ownedlist.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

IMPLEMENT_SERIAL(CGClipItem, CGItem, 1)

namespace {

constexpr double kNearZero = 1e-6;

// The item's outer bounds as a logical rectangle of the view.
CRect LogicalRectOf(CGItem* pItem, CItemView* pView)
{
    const CFRect outer = pItem->GetBoundRect(0);
    const CPoint p1 = pView->DocToLogical(CFPoint(outer.left, outer.top));
    const CPoint p2 = pView->DocToLogical(CFPoint(outer.right, outer.bottom));
    CRect rect(p1.x, p1.y, p2.x, p2.y);
    // The view's mapping may turn an axis over, which would leave top and bottom swapped.
    rect.NormalizeRect();
    return rect;
}

void DeleteClipPaths(CTypedPtrList<CObList, CGItem*>& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

} // namespace

CGClipItem::CGClipItem()
{
    m_nType = ITEM_CLIP;
    m_LineCharacter.m_dWidth = 0.0;
}

// The base part is copied from the clip path, so the container starts with the same attributes;
// the type is set afterwards to replace whatever was copied. The pointer must not be null.
CGClipItem::CGClipItem(CGItem* pClipPath) : CGItem(*pClipPath), m_pClipPath(pClipPath)
{
    m_nType = ITEM_CLIP;
}

CGClipItem::CGClipItem(const CGClipItem& other) : CGItem(other)
{
    m_pClipPath = other.m_pClipPath != nullptr ? other.m_pClipPath->Clone(1) : nullptr;
    if (m_pClipPath == nullptr) {
        // Clone gives the container up.
        m_nType = 0;
        return;
    }
    m_nClipRule = other.m_nClipRule;
    for (POSITION pos = other.m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        CGItem* pClone = other.m_ClippedItems.GetNext(pos)->Clone(1);
        // The first item that cannot be cloned ends the copying: if the third of five fails, the
        // copy holds two.
        if (pClone == nullptr)
            break;
        m_ClippedItems.AddTail(pClone);
    }
}

CGClipItem::~CGClipItem()
{
    while (!m_ClippedItems.IsEmpty())
        delete m_ClippedItems.RemoveHead();
    delete m_pClipPath;
}

void CGClipItem::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_byFlag << m_nClipRule;
        m_ClippedItems.Serialize(ar);
        // Written as a list because LoadClipPath reads one. The list only borrows the pointer; its
        // end does not delete the clip path.
        CTypedPtrList<CObList, CGItem*> clipPath;
        clipPath.AddTail(m_pClipPath);
        clipPath.Serialize(ar);
    } else {
        ar >> m_byFlag >> m_nClipRule;
        LoadOwnedList(ar, m_ClippedItems);
        LoadClipPath(ar);
    }
    // Runs after both lists are in place, and only ever clears the flag. A null entry counts as
    // invalid.
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ClippedItems.GetNext(pos);
        if (pItem == nullptr || pItem->m_bValid == 0)
            m_bValid = 0;
    }
    if (m_pClipPath == nullptr || m_pClipPath->m_bValid == 0)
        m_bValid = 0;
}

void CGClipItem::LoadClipPath(CArchive& ar)
{
    CTypedPtrList<CObList, CGItem*> clipPath;
    try {
        LoadOwnedList(ar, clipPath);
    } catch (...) {
        // Nothing owns the paths read before the failure but this list.
        DeleteClipPaths(clipPath);
        throw;
    }
    // The old clip path goes only after the new list was read, so a failed load leaves the
    // container with the one it had.
    delete m_pClipPath;
    m_pClipPath = clipPath.IsEmpty() ? nullptr : clipPath.RemoveHead();
    // A damaged file may hold more than the one clip path; the rest cannot be placed.
    if (!clipPath.IsEmpty()) {
        m_bValid = 0;
        DeleteClipPaths(clipPath);
    }
}

CGItem* CGClipItem::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    CGClipItem* pCopy = new CGClipItem(*this);
    // A constructor cannot return null, so the copy constructor reports failure through type 0,
    // and the half-made copy is deleted here.
    if (pCopy->m_nType == 0) {
        delete pCopy;
        return nullptr;
    }
    return pCopy;
}

double CGClipItem::GetHitDistance(CFPoint point, CItemView* pView)
{
    // The result is the smallest distance among the clip path and the items: 5.0 for the path and
    // 3.0 and 7.0 for two items give 3.0. Anything below kNearZero is a hit and ends the search
    // with 0.
    double d = m_pClipPath->GetHitDistance(point, pView);
    if (d < kNearZero)
        return 0.0;
    // Items count wherever they lie, also outside the clip area.
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        const double g = m_ClippedItems.GetNext(pos)->GetHitDistance(point, pView);
        if (g < d)
            d = g;
        if (d < kNearZero)
            return 0.0;
    }
    return d;
}

BOOL CGClipItem::PtInArea(CItemView* pView, CFPoint point)
{
    return m_pClipPath->PtInArea(pView, point);
}

void CGClipItem::Offset(double dx, double dy)
{
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;)
        m_ClippedItems.GetNext(pos)->Offset(dx, dy);
    m_pClipPath->Offset(dx, dy);
    // A move does not change the size, so the cached bounds are shifted along instead of being
    // invalidated.
    m_rcBounds.OffsetRect(dx, dy);
}

CGItem* CGClipItem::RotateCS(CFPoint centre, CFComplex cs)
{
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the item's own position is kept for SetAt. Both the conversion
        // and the rotation may hand back another object; comparing with the original pointer
        // catches either, and the list must then hold the new one.
        const POSITION at = pos;
        CGItem* pItem = m_ClippedItems.GetNext(pos);
        CGItem* pResult = CGroupItem::ConvertRectangleMember(pItem, GetGraphes())->RotateCS(centre, cs);
        if (pResult != pItem)
            m_ClippedItems.SetAt(at, pResult);
    }
    m_pClipPath = CGroupItem::ConvertRectangleMember(m_pClipPath, GetGraphes())->RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CGClipItem::Scale(double sx, double sy)
{
    // The whole container is moved so that the clip path's centre lies at the origin, which lets
    // the items scale about that same point. With centre (100, 50) and factor 2, an item point at
    // (110, 50) goes to (10, 0), then (20, 0), and ends at (120, 50).
    const CFPoint c = m_pClipPath->GetCenter(1);
    Offset(-c.x, -c.y);
    m_pClipPath->Scale(sx, sy);
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;)
        m_ClippedItems.GetNext(pos)->ScaleFromOrigin(sx, sy, 1);
    Offset(c.x, c.y);
    // Offset only shifted the cached bounds, so they still have the size from before the scaling.
    InvalidateBounds();
}

CGItem* CGClipItem::Transform(const CFMatrix& matrix)
{
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CGItem* pItem = m_ClippedItems.GetNext(pos);
        // Results that are new objects replace the old list entries, as in RotateCS.
        CGItem* pResult = CGroupItem::ConvertRectangleMember(pItem, GetGraphes())->Transform(matrix);
        if (pResult != pItem)
            m_ClippedItems.SetAt(at, pResult);
    }
    m_pClipPath = CGroupItem::ConvertRectangleMember(m_pClipPath, GetGraphes())->Transform(matrix);
    InvalidateBounds();
    return this;
}

void CGClipItem::RecalcBoundRect()
{
    // The flag stays clear: the clip path's line width may change under the container.
    m_pClipPath->RefreshMovedBounds();
    m_pClipPath->RecalcBoundRect();
    m_rcBounds = m_pClipPath->GetBoundRect(0);
}

void CGClipItem::GetPath(CPath& path)
{
    m_pClipPath->GetPath(path);
}

void CGClipItem::DrawClipPath(CDC* pDC, CItemView* pView)
{
    CPath path;
    m_pClipPath->GetPath(path);
    path.Draw(pDC, pView);
}

void CGClipItem::DrawClipped(CDC* pDC, CItemView* pView, const CFRect* pUpdate, BOOL bTestVisible)
{
    // Drawn before the clip is set, so the fill lies under the items and the outline is not cut.
    if (pUpdate != nullptr)
        m_pClipPath->DrawInRect(pDC, pView, *pUpdate);
    else
        m_pClipPath->Draw(pDC, pView);
    // RestoreDC undoes both the fill mode and the clip region; without the pair, whatever is drawn
    // next would stay clipped to this path.
    pDC->SaveDC();
    // The fill mode must be set before SelectClipPath, which uses it to decide what is inside. For
    // two nested outlines running the same way, ALTERNATE leaves the inner one as a hole and
    // WINDING fills it.
    pDC->SetPolyFillMode(m_nClipRule == 1 ? ALTERNATE : WINDING);
    pDC->BeginPath();
    DrawClipPath(pDC, pView);
    pDC->EndPath();
    // RGN_AND narrows the clip already in force, so a container inside another stays within the
    // outer one's area.
    pDC->SelectClipPath(RGN_AND);
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ClippedItems.GetNext(pos);
        // Tested with the new clip in force, so items wholly outside the clip path are skipped
        // too.
        if (bTestVisible) {
            const CRect rect = LogicalRectOf(pItem, pView);
            if (!pDC->RectVisible(&rect))
                continue;
        }
        if (pUpdate != nullptr)
            pItem->DrawInRect(pDC, pView, *pUpdate);
        else
            pItem->Draw(pDC, pView);
    }
    pDC->RestoreDC(-1);
    // The clip path's line goes over the items.
    CGItem* pLine = m_pClipPath->Clone(1);
    // The default fill is set on a clone so that the clip path keeps its own. If cloning fails,
    // only this second drawing of the line is left out.
    if (pLine != nullptr) {
        pLine->SetFillStruct(CFillStruct());
        if (pUpdate != nullptr)
            pLine->DrawInRect(pDC, pView, *pUpdate);
        else
            pLine->Draw(pDC, pView);
        delete pLine;
    }
}

BOOL CGClipItem::Draw(CDC* pDC, CItemView* pView)
{
    // When printing, the visibility test is off and every item is sent to the device.
    DrawClipped(pDC, pView, nullptr, !pDC->IsPrinting());
    DrawTracker(pView, pDC);
    return 1;
}

BOOL CGClipItem::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    // Bounds that a geometry change left stale are computed first: an item never asked
    // for its bounds would otherwise be left out of every picture.
    if (!RectsOverlap(GetBoundRect(TRUE), rcUpdate))
        return 1;
    DrawClipped(pDC, pView, &rcUpdate, TRUE);
    return 1;
}

BOOL CGClipItem::DrawPath(CDC* pDC, CItemView* pView)
{
    DrawTracker(pView, pDC);
    return Draw(pDC, pView);
}

void CGClipItem::SetFillStruct(const CFillStruct& fill)
{
    m_FillStruct = fill;
    m_pClipPath->SetFillStruct(fill);
}

void CGClipItem::SetLineCharacter(const CLineCharacter& line, BYTE nMode)
{
    // The clip path applies the mode first and the container copies the outcome, so the two agree
    // whatever the mode let through.
    m_pClipPath->SetLineCharacter(line, nMode);
    m_LineCharacter.Copy(m_pClipPath->m_LineCharacter);
}

void CGClipItem::RestoreFillStruct(CFillUndoRecord& record, POSITION& pos)
{
    // The base takes one fill from the record for the container, and the clip path then gets that
    // same fill; it has no entry of its own to read.
    CGItem::RestoreFillStruct(record, pos);
    m_pClipPath->SetFillStruct(m_FillStruct);
}

void CGClipItem::RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& pos)
{
    CGItem::RestoreLineCharacter(record, pos);
    m_pClipPath->SetLineCharacter(m_LineCharacter, 3);
}

BOOL CGClipItem::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    // Every part is written even after a failure, so the page stays balanced; the caller
    // learns of any failure through the result.
    BOOL bOK = TRUE;
    pExport->WriteGSave(pFile);
    // The call stands left of &&, so it runs even when bOK is already FALSE; the other way round a
    // failure would skip every later part.
    bOK = m_pClipPath->OutputPS(pFile, nUnused, pExport) && bOK;
    pExport->WriteGRestore(pFile);

    pExport->WriteGSave(pFile);
    pExport->WriteNewPath(pFile);
    bOK = m_pClipPath->OutputPSPath(pFile, nUnused, pExport) && bOK;
    if (m_nClipRule == 1)
        pExport->WriteClipProc(pFile);
    else
        pExport->WriteClip(pFile);
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ClippedItems.GetNext(pos);
        // The PostScript clip operator does not clear the current path, so text starts from a new
        // one instead of the clip outline.
        if (pItem->GetItemType() == ITEM_TEXT)
            pExport->WriteNewPath(pFile);
        bOK = pItem->OutputPS(pFile, nUnused, pExport) && bOK;
    }
    pExport->WriteGRestore(pFile);

    // Written after the clip was undone, since half of a stroke's width lies outside the path and
    // would be cut off. Lines of 0.001 or thinner are left out here.
    if (m_pClipPath->m_LineCharacter.m_dWidth > 0.001) {
        pExport->WriteGSave(pFile);
        bOK = m_pClipPath->OutputPSPath(pFile, nUnused, pExport) && bOK;
        bOK = m_pClipPath->OutputPSLineStyle(pFile, nUnused, pExport) && bOK;
        pExport->WriteStroke(pFile);
        pExport->WriteGRestore(pFile);
    }
    return bOK;
}

void CGClipItem::GetItemsByType(int nType, CPtrList& list)
{
    ASSERT(nType >= 1 && nType <= 19);
    const auto visit = [&](CGItem* pItem) {
        // A match is listed without being searched: asking for ITEM_GROUP gives an outer group but
        // not the groups inside it. The list receives borrowed pointers; the items stay with their
        // containers.
        if (pItem->GetItemType() == nType)
            list.AddTail(pItem);
        else if (pItem->GetItemType() == ITEM_GROUP)
            static_cast<CGroupItem*>(pItem)->GetItemsByType(nType, list);
        else if (pItem->GetItemType() == ITEM_CLIP)
            static_cast<CGClipItem*>(pItem)->GetItemsByType(nType, list);
    };
    visit(m_pClipPath);
    for (POSITION pos = m_ClippedItems.GetHeadPosition(); pos != nullptr;)
        visit(m_ClippedItems.GetNext(pos));
}
