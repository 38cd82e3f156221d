/*
 * Takes changes to whole items back and applies them again on the live items, which stay in their
 * layers throughout. The move, rotation, scaling, transform and alignment records keep the
 * parameters of the operation and run one shared helper, with those parameters for Redo and with
 * their opposite for Undo. The rotation-centre and same-size records instead exchange a stored
 * value with the item's present one, so their Redo is simply Undo. Views are told through
 * UpdateViews, mostly before and again after the change, so that both the place left and the place
 * taken are reported.
 */
#include "Dudoviza/document/undoplaceparams.h"

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/moveditemshint.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

#include <cmath>
#include <utility>

namespace {

// Below this determinant a transform has no inverse (the kernel's guard).
constexpr double kMinDeterminant = 1e-9;

} // namespace

// ---- kind 8

void CUndoMoveParam::Undo(CUndoManager* pManager)
{
    MoveBy(pManager, -m_dOffsetX, -m_dOffsetY);
}

void CUndoMoveParam::Redo(CUndoManager* pManager)
{
    MoveBy(pManager, m_dOffsetX, m_dOffsetY);
}

void CUndoMoveParam::MoveBy(CUndoManager* pManager, double dx, double dy)
{
    // One walk moves the items and notes the areas the views repaint (moveditemshint.h).
    CMovedItemsHint moved;
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;)
        moved.Move(m_AffectedList.GetNext(pos), dx, dy);
    // The hint is a local object, so no view may keep its address beyond this call.
    UpdateViews(pManager, HINT_ITEMSMOVED, &moved);
}

// ---- kind 9

namespace {

// Rectangles turn into paths before they are rotated or transformed, so the items a record
// holds stay themselves.
void RotateItems(CTypedPtrList<CPtrList, CGItem*>& items, CFPoint centre, CFComplex rotation)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = items.GetNext(pos);
        CGItem* pResult = pItem->RotateCS(centre, rotation);
        // Were another item returned, the list would go on pointing at the old one and the next
        // Undo or Redo would turn the wrong object.
        ASSERT(pResult == pItem);
        (void)pResult;
    }
}

} // namespace

void CUndoRotateParam::Undo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    // The conjugate has the same cosine and the opposite sine, so it turns backwards about the
    // same centre: a quarter turn (0, 1) becomes (0, -1).
    RotateItems(m_AffectedList, m_ptCenter, CFComplex(m_Rotation.re, -m_Rotation.im));
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

void CUndoRotateParam::Redo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    RotateItems(m_AffectedList, m_ptCenter, m_Rotation);
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

// ---- kind 12

namespace {

// The centre is not stored but taken afresh from the present bounds, which works both ways because
// scaling keeps the centre in place and the offset only carries it along. With x bounds 0 to 10,
// factor 2 and offset 3, Redo scales about 5 to get -5 to 15 and moves that to -2 to 18; Undo
// scales by 0.5 about 8 to get 3 to 13, and moving by -3 gives 0 to 10 again.
void ScaleItems(CTypedPtrList<CPtrList, CGItem*>& items, double sx, double sy, CFPoint offset)
{
    CFRect bounds;
    BOOL bFirst = TRUE;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const CFRect r = items.GetNext(pos)->GetBoundRect(0);
        // The first rectangle is copied, not merged, so that the starting value of bounds has no
        // part in the union.
        if (bFirst)
            bounds = r;
        else
            bounds.IncludeRect(r);
        bFirst = FALSE;
    }
    const CFPoint c((bounds.left + bounds.right) / 2.0, (bounds.top + bounds.bottom) / 2.0);
    // A second walk, because the common centre is known only after every item has been measured,
    // and moving any item earlier would shift it.
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = items.GetNext(pos);
        // ScaleFromOrigin scales about (0, 0), so the common centre is brought there first and
        // taken back afterwards.
        pItem->Offset(-c.x, -c.y);
        pItem->ScaleFromOrigin(sx, sy, TRUE);
        pItem->Offset(c.x, c.y);
        pItem->Offset(offset.x, offset.y);
    }
}

} // namespace

void CUndoScaleParam::Undo(CUndoManager* pManager)
{
    // Without items there are no bounds to take a centre from.
    if (m_AffectedList.IsEmpty())
        return;
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    // Neither factor may be zero here, since each is inverted.
    ScaleItems(m_AffectedList, 1.0 / m_dScaleX, 1.0 / m_dScaleY, CFPoint(-m_ptOffset.x, -m_ptOffset.y));
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

void CUndoScaleParam::Redo(CUndoManager* pManager)
{
    if (m_AffectedList.IsEmpty())
        return;
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    ScaleItems(m_AffectedList, m_dScaleX, m_dScaleY, m_ptOffset);
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

// ---- kind 13

namespace {

void TransformItems(CTypedPtrList<CPtrList, CGItem*>& items, const CFMatrix& matrix)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = items.GetNext(pos);
        CGItem* pResult = pItem->Transform(matrix);
        ASSERT(pResult == pItem);
        (void)pResult;
    }
}

} // namespace

BOOL CUndoTransformParam::IsUndoable() const
{
    // The magnitude is compared, so mirroring matrices pass too: a = -1, d = 1 with b = c = 0
    // gives -1 and can be undone, while a = 1, b = 2, c = 2, d = 4 gives 0 and cannot.
    return std::fabs(m_Matrix.a * m_Matrix.d - m_Matrix.c * m_Matrix.b) >= kMinDeterminant;
}

void CUndoTransformParam::Undo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    // Without an inverse the identity stands in, leaving the items as they are.
    CFMatrix inverse;
    if (IsUndoable())
        m_Matrix.GetInverse(inverse);
    TransformItems(m_AffectedList, inverse);
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

void CUndoTransformParam::Redo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    TransformItems(m_AffectedList, m_Matrix);
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

// ---- kind 14

void CUndoMoveRotateCenterParam::Undo(CUndoManager* pManager)
{
    ASSERT(m_AffectedList.GetCount() == 1);
    // The record holds a single offset, so with any other number of items nothing is exchanged.
    if (m_AffectedList.GetCount() != 1)
        return;
    CGItem* pItem = m_AffectedList.GetHead();
    UpdateViews(pManager, HINT_ROTATECENTER, pItem);
    // After the exchange the record holds the offset just replaced, ready for the opposite step.
    std::swap(pItem->m_ptRotateOffset, m_ptOffset);
    UpdateViews(pManager, HINT_ROTATECENTER, pItem);
}

void CUndoMoveRotateCenterParam::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}

// ---- kind 23

void CUndoPositionChangeParam::MoveItems(CUndoManager* pManager, double dSign)
{
    POSITION offset = m_OffsetList.GetHeadPosition();
    // Both lists are walked in step, and the shorter one ends the walk. An offset of (4, -2) moves
    // its item by (-4, 2) on Undo.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr && offset != nullptr;) {
        CGItem* pItem = m_AffectedList.GetNext(pos);
        const CFPoint d = m_OffsetList.GetNext(offset);
        UpdateViews(pManager, HINT_ITEMAREA, pItem);
        pItem->Offset(dSign * d.x, dSign * d.y);
        UpdateViews(pManager, HINT_ITEMAREA, pItem);
    }
}

void CUndoPositionChangeParam::Undo(CUndoManager* pManager)
{
    MoveItems(pManager, -1.0);
}

void CUndoPositionChangeParam::Redo(CUndoManager* pManager)
{
    MoveItems(pManager, 1.0);
}

// ---- kind 24

void CUndoPositionBoundRectChange::Undo(CUndoManager* pManager)
{
    POSITION rect = m_RectList.GetHeadPosition();
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr && rect != nullptr;) {
        CGItem* pItem = m_AffectedList.GetNext(pos);
        // A reference into the list, so that the assignment below replaces the stored rectangle
        // itself.
        CFRect& stored = m_RectList.GetNext(rect);
        // Read before FitToRect changes the item, as these are the bounds the next call has to
        // restore.
        const CFRect now = pItem->GetBoundRect(0);
        UpdateViews(pManager, HINT_ITEMAREA, pItem);
        pItem->FitToRect(stored);
        stored = now;
        UpdateViews(pManager, HINT_ITEMAREA, pItem);
    }
}

void CUndoPositionBoundRectChange::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}
